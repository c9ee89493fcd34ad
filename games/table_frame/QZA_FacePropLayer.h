#pragma once

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace eng {
class FiniteTimeAction;
}

class SkeletonAnimationExtends;

// The layer above the seats on which a thrown face prop (gift, kiss, shoe, egg) flies from
// one seat to another and plays its hit.
class QZA_FacePropLayer : public TKGameLayer {
public:
    enum Effect { FACE_GIFT = 0, FACE_KISS = 1, FACE_KISSES = 2, FACE_SHOE = 3, FACE_EGG = 4, FACE_EGGS = 5 };
    static constexpr int kEffectCount = 6;
    static constexpr int kZOrder = 101;
    static constexpr float kSpeed = 2700; // points a second
    static constexpr float kMinFlight = 0.2f;
    static constexpr float kMaxFlight = 0.4f;
    static constexpr float kItemGap = 0.05f;
    static constexpr int kScatter = 70;

    QZA_FacePropLayer();
    static QZA_FacePropLayer* create();

    void onEnter() override;
    const char* GetLogClassName() const override { return "QZA_FacePropLayer"; }
    // A throw between two world points with effect 0..5; other numbers are ignored.
    void PlayFaceEffect(const eng::Vec2& from, const eng::Vec2& to, int number);
    void CallBackMoveEnd(eng::Ref*) {}
    void CallBackAniEnd() {}

    static float FlightTime(const eng::Vec2& from, const eng::Vec2& to);
    static int ItemCount(int number);
    const eng::Vec2& GetStartPos() const { return m_StartPos; }
    const eng::Vec2& GetEndPos() const { return m_EndPos; }

private:
    SkeletonAnimationExtends* MakeItem(int number, const eng::Vec2& from, const eng::Vec2& to);
    void AddTrail(const eng::Vec2& from, const eng::Vec2& to);
    eng::FiniteTimeAction* Flight(int number, const eng::Vec2& to, float seconds);

    eng::Vec2 m_StartPos;
    eng::Vec2 m_EndPos;
};
