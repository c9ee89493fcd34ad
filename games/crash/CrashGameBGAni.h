#pragma once

#include "framework/TKGameLayer.h"

namespace eng {
class Sprite;
}

namespace ns_crash_game {

// The sky behind the crash screen: scrolls down without end while the rocket flies, with
// drifting stars started by timers 10, 20 and 30.
class CrashGameBGAni : public TKGameLayer {
public:
    static constexpr int kRightTimer = 10, kLeftTimer = 20, kMiddleTimer = 30;
    static constexpr float kMoveTime = 15;

    static CrashGameBGAni* create();
    const char* GetLogClassName() const override { return "CrashGameBGAni"; }
    void onEnter() override;
    void OnTimer(int id) override;

    void PlayBGAni();
    void StopBGAni();
    void RestBGPos();
    void PlayBG2Ani();
    void PlayBGCycle1();
    void PlayBGCycle2();
    void RandRightAni();
    void RandLeftAni();
    void RandMiddleAni();

    eng::Node* GetStars() const { return m_pStars; }
    eng::Sprite* GetPicture(int i) const { return i == 0 ? m_pBg1 : i == 1 ? m_pBg2 : m_pBg3; }

private:
    CrashGameBGAni() : TKGameLayer(nullptr) {}
    void Cycle(eng::Sprite* moving, eng::Sprite* next, void (CrashGameBGAni::*then)());
    eng::Sprite* Star(const std::string& name, eng::Vec2 anchor, eng::Vec2 at);

    eng::Sprite* m_pBg1 = nullptr;
    eng::Sprite* m_pBg2 = nullptr;
    eng::Sprite* m_pBg3 = nullptr;
    float m_fHeight1 = 0;
    float m_fHeight2 = 0;
    eng::Node* m_pStars = nullptr;
};

} // namespace ns_crash_game
