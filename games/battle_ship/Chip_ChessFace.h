#pragma once

#include <cstdint>
#include <string>

#include "engine/2d/Node.h"

class SkeletonAnimationExtends;

namespace ns_battle_ship {

// A king or queen sticker in one of ten poses (five moods, each also won) in a ring, with a
// voice line. Nothing in a match creates it.
class Chip_ChessFace : public eng::Node {
public:
    static constexpr const char* kSkeleton = "rexersi_eff_game_chess_sticker";
    static constexpr const char* kTexture = "rexersi_eff_game_chess_sticker.png";
    static constexpr const char* kRing = "flip_game_quan2.png";
    static constexpr int kRows = 10;

    static Chip_ChessFace* create(int value = 0);
    bool init(int value);
    void onEnter() override;
    void CreateFace();
    void CreateFaceDown() {}
    // Rows 1..10; any other row shows nothing (logged).
    void ShowFace(int index);

    // Row 1..10 of the pose table; "" outside.
    static std::string FaceName(int index, bool queen);
    // The voice of row 1..10; "" outside (the king's won rows have none).
    static std::string Voice(int index);

    SkeletonAnimationExtends* GetFace() const { return m_pFace; }
    SkeletonAnimationExtends* GetFrame(int which) const { return which == 0 ? m_pFrame1 : m_pFrame2; }

    int32_t m_iSeat = -1;

private:
    SkeletonAnimationExtends* m_pFace = nullptr;
    SkeletonAnimationExtends* m_pFrame1 = nullptr;
    SkeletonAnimationExtends* m_pFrame2 = nullptr;
};

} // namespace ns_battle_ship
