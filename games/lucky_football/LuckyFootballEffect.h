#pragma once

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace ns_bgame_qz_game {
class QZBIGameCallBack;
}

namespace ns_lucky_football {

// The full-screen celebrations of the lucky-football screen: the trophy at the top of the bar,
// the coin flight to the coin display, the ribbons after a goal and the flight of a task
// reward. Each effect starts and returns; the trophy reports CallBackGameAni(2, 0), the coin
// flight (3, 0) and the task reward (7, 0) when they end. Points are in window coordinates.
class LuckyFootballEffect : public TKGameLayer {
public:
    enum Report : int { kReportTrophy = 2, kReportCoins = 3, kReportTaskReward = 7 };
    static constexpr int kCoinCount = 11;
    static constexpr int kTaskIconCount = 6;

    LuckyFootballEffect();
    ~LuckyFootballEffect() override;
    static LuckyFootballEffect* create();
    const char* GetLogClassName() const override { return "LuckyFootballEffect"; }
    void onEnter() override;
    void onExit() override;
    void OnTimer(int) override {}

    void SetOwner(ns_bgame_qz_game::QZBIGameCallBack* owner) { m_pOwner = owner; }
    void PlayPutUpTrophyAni();
    void PlayCollectCoinAni(eng::Vec2 from, eng::Vec2 to);
    void PlayRibonAni(int step);
    void PlayGetTaskReward(eng::Vec2 target);

    // A coin's wait before it leaves and its flight time, for coin 0 to 10.
    static float CoinWait(int coin);
    static float CoinFlightTime(int coin);
    // "caidai1", "caidai2" or "caidai3" for a reached step.
    static const char* RibbonAnimation(int step);

private:
    void Report(int type);
    eng::Vec2 Centre();

    ns_bgame_qz_game::QZBIGameCallBack* m_pOwner = nullptr;
};

} // namespace ns_lucky_football
