#pragma once

#include <cstdint>
#include <string>

#include "framework/TKGameLayer.h"

namespace eng {
class Label;
class Sprite;
} // namespace eng

namespace ns_bgame_qz_game {
class QZBIGameCallBack;
}

namespace ns_crash_game {

// The middle of the crash screen: countdown, rocket, counted-up multiplier, milestone banners,
// figures jumping off and the explosion (which it reports with CallBackGameAni(1, 0)).
class CrashGameEffect : public TKGameLayer {
public:
    // The whole part of a shown ratio, held within the int range.
    static int WholeRatio(float ratio);
    static constexpr int kCountdownTimer = 10, kRatioTimer = 20, kFlightTimer = 30;
    static constexpr int kClimbTime = 1737; // hundredths of a second
    static constexpr int kCruiseTicks = 480;

    static CrashGameEffect* create(ns_bgame_qz_game::QZBIGameCallBack* callback);
    const char* GetLogClassName() const override { return "CrashGameEffect"; }
    void onEnter() override;
    // Drops the children's pointers and what their timers drove; a pending crash is kept.
    void onExit() override;
    void OnTimer(int id) override;

    void SetStartTimeAni(int seconds);
    void CleanTimeAni();
    void SetSocketImage(bool show);
    void SocketStartFlyAni(float seconds);
    void SocketKeepFlyAni();
    void CleanAllRocketEffect();
    void SetRatioTextAni(float ratio, bool running);
    void UpdateRatioText(int shown);
    void CleanRatioText();
    void PlayerRunAni(int count);
    void SocketBoomAni(int crashTime);
    // A crash waits for the count-up; the count-up runs until it has exploded.
    void SetCrashTime(int crashTime);

    // The launch-node position of the explosion and of a figure.
    static eng::Vec2 BoomPosition(int crashTime);
    static eng::Vec2 FigurePosition(int ticks);
    // The milestone animation for a shown multiplier, or "" (updates the last milestone).
    static std::string Milestone(int shown, int& lastMilestone);

    int GetCountdown() const { return m_iCountdown; }
    float GetStep() const { return m_fStep; }
    int GetCrashTime() const { return m_iCrashTime; }
    bool IsTextRunning() const { return m_bTextRunning; }
    int GetFlightTicks() const { return m_iFlightTicks; }
    eng::Label* GetRatioLabel() const { return m_pRatioLabel; }
    eng::Label* GetCountdownLabel() const { return m_pCountdownLabel; }
    eng::Node* GetRocketNode() const { return m_pRocketNode; }
    eng::Node* GetLaunchNode() const { return m_pLaunchNode; }
    eng::Node* GetTextNode() const { return m_pTextNode; }
    eng::Sprite* GetStartPicture() const { return m_pStartPicture; }

private:
    explicit CrashGameEffect(ns_bgame_qz_game::QZBIGameCallBack* callback);
    void CountdownTick();
    void RatioTick();
    void ShowCountdown();
    void ShowRatio(double hundredths);

    ns_bgame_qz_game::QZBIGameCallBack* m_pCallBack;
    eng::Node* m_pRocketNode = nullptr;
    eng::Node* m_pLaunchNode = nullptr;
    eng::Node* m_pCountdownNode = nullptr;
    eng::Node* m_pTextNode = nullptr;
    eng::Label* m_pCountdownLabel = nullptr;
    eng::Label* m_pRatioLabel = nullptr;
    int32_t m_iCountdown = 0;
    float m_fStep = 0;
    int32_t m_iCrashTime = 0;
    bool m_bTextRunning = false;
    eng::Sprite* m_pStartPicture = nullptr;
    int32_t m_iLastMilestone = 0;
    int32_t m_iFlightTicks = 0;
};

} // namespace ns_crash_game
