#pragma once

#include <cstdint>

#include "engine/2d/Node.h"

class SkeletonAnimationExtends;

namespace eng {
class Sprite;
}

namespace ns_snake_chess {

// The emote sticker beside a piece: a bubble in the seat's colour with a king or queen face
// and its voice, above the piece or mirrored below it.
class Snake_ChessFace : public eng::Node {
public:
    static constexpr const char* kAtlas = "spine/sal_eff_game_chess_sticker.atlas";
    static constexpr const char* kSkeleton = "spine/sal_eff_game_chess_sticker.skel";
    static constexpr const char* kTexture = "spine/sal_eff_game_chess_sticker.png";
    static constexpr int kFaces = 5;

    static Snake_ChessFace* create();
    bool init() override;
    void onEnter() override;
    void CreateFace();
    void CreateFaceDown();
    // Faces 1..5; any other number is ignored with a log line.
    void ShowFace(int face, int down);

    // The face's animation name and sound; null outside 1..5.
    static const char* FaceName(int face, bool queen, bool down);
    static const char* FaceSound(int face, bool female);

    int32_t m_iSeat = -1;
    SkeletonAnimationExtends* GetFace(bool down) const { return down ? m_pDownFace : m_pUpFace; }
    SkeletonAnimationExtends* GetFrame(bool down) const { return down ? m_pDownFrame : m_pUpFrame; }
    SkeletonAnimationExtends* GetBubble(bool down) const { return down ? m_pDownBubble : m_pUpBubble; }
    eng::Sprite* GetFrameSprite(bool down) const { return down ? m_pDownFrameSprite : m_pUpFrameSprite; }

private:
    // One sticker; its container node.
    eng::Node* BuildSticker(bool down);

    SkeletonAnimationExtends* m_pUpFace = nullptr;
    SkeletonAnimationExtends* m_pUpFrame = nullptr;
    SkeletonAnimationExtends* m_pUpBubble = nullptr;
    SkeletonAnimationExtends* m_pDownFace = nullptr;
    SkeletonAnimationExtends* m_pDownFrame = nullptr;
    SkeletonAnimationExtends* m_pDownBubble = nullptr;
    eng::Sprite* m_pUpFrameSprite = nullptr;
    eng::Sprite* m_pDownFrameSprite = nullptr;
};

} // namespace ns_snake_chess
