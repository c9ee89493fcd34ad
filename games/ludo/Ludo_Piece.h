#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Label;
class Sprite;
} // namespace eng

class SkeletonAnimationExtends;

namespace ns_ludo {

extern const char* const g_vcPieceSkin[4];         // body skin by UI position
extern const eng::Vec2 g_vcPieceStackOffset[4];    // body offset of stack slots 0-3

// One Ludo piece: a 44 x 44 touch widget anchored at its bottom centre; the body, the ring
// under a movable piece and the count badge sit on an inner holder that the stack layout
// scales and shifts.
class Ludo_Piece : public eng::ui::Widget {
public:
    static constexpr float kSmallScale = 0.66f;
    static constexpr int kMovingDepth = 9999;

    static Ludo_Piece* create();
    Ludo_Piece();
    ~Ludo_Piece() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Piece number 0-3 and UI position; the body takes the colour of the UI position.
    void Init(int piece, int uiPos);
    // Stores the step and loops the resting animation, after the running one when queued.
    void SetPiecePos(int step, bool queued);
    void SetPieceAnimation(const std::string& name, bool loop);
    void AddPieceAnimation(const std::string& name, bool loop);
    // The highlight of a movable piece; the ring only for the local player's corner.
    void PlayIdleAnim(bool on);
    // Stack slot 0-3 on a shared square; nothing for other slots or a piece at home.
    void ScaleToSmall(int slot, float seconds);
    void ScaleToBig(float seconds);
    // The count badge, shown from 2 on.
    void SetNum(int count);
    void SetRingVisible(bool visible);

    int GetPieceIdx() const { return m_iPieceIdx; }
    int GetStep() const { return m_iStep; }
    int GetUIPos() const { return m_iUIPos; }
    // The depth of a piece at rest at its position.
    int RestDepth() const;

    eng::Node* GetBodyNode() const { return m_pBodyNode; }
    SkeletonAnimationExtends* GetBody() const { return m_pBody; }
    SkeletonAnimationExtends* GetRing() const { return m_pRing; }
    eng::Sprite* GetNumBg() const { return m_pNumBg; }
    eng::Label* GetNumText() const { return m_pNumText; }

private:
    std::string RestAnimation() const;

    int m_iPieceIdx = -1;
    int m_iStep = -1;
    int m_iUIPos = -1;
    eng::Sprite* m_pNumBg = nullptr;
    eng::Label* m_pNumText = nullptr;
    eng::Node* m_pBodyNode = nullptr;
    SkeletonAnimationExtends* m_pRing = nullptr;
    SkeletonAnimationExtends* m_pBody = nullptr;
};

} // namespace ns_ludo
