#pragma once

#include <cstdint>

#include "games/betting_frame/QZB_GameView.h"

namespace ns_bgame_qz_game {
class QZB_TaskStripLayer;
}

namespace ns_lucky_football {

class LuckyFootballGameLogic;
class LuckyFootballRoomInfo;

// The lucky-football screen's round flow: the table notice, shots and collects sent, bet
// results applied to the coins and the series, and the series advanced as each animation
// reports its end through CallBackGameAni. Each bet result takes one hold on the message lock
// and releases it once.
class LuckyFootballGameView : public ns_bgame_qz_game::QZB_GameView {
public:
    static constexpr int kGameId = 1001;
    static constexpr int kTableNoticeSize = 40 + 3 * 768;
    static constexpr int kBetResSize = 40;
    static constexpr const char* kStakeKey = "LUCKY_FOOTBALL_TOTALMONEY";
    static constexpr const char* kModeKey = "LUCKY_FOOTBALL_TOTALMODE";
    enum Ani : int { kAniAuto = 0, kAniShotOver = 1, kAniTrophy = 2, kAniCoinsArrived = 3, kAniBallEnd = 4,
                     kAniFaceEnd = 5, kAniTaskReward = 7 };
    enum TextLine : int { kTextRechargeInAuto = 2, kTextLeaveInAuto = 3, kTextNoCoins = 4 };

    LuckyFootballGameView();
    ~LuckyFootballGameView() override;
    const char* GetLogClassName() const override { return "LuckyFootballGameView"; }

    ns_bgame_qz_game::QZB_GameLogic* createGameLogicAndRoomInfo() override;
    void onExit() override;

    void HandleTableInfoNotice(char* msg, int len);
    void HandleBetRes(char* msg, int len);

    // A spot pressed: shot at it when it lies in the current grid.
    bool ShootAt(int spot);
    void CallBackBetReq(int mode, long long stake) override;
    // The collect button.
    void OnClickCollect();
    void CallBackGameAni(int type, int param) override;
    void CallBackQuitGame() override;
    void CallBackShowChargeLayer() override;
    void CallbackGetReliefMoney(long long amount) override;
    bool CheckCanRecharge() override;

    void SetTotalBetNum(bool restore);
    void SetTotalRecommend(bool restore);
    void ClearResultUi();
    bool CheckReqMoney(int64_t stake) const;

    bool IsCollectReq() const { return m_bCollectReq; }
    bool IsBankrupt() const { return m_bBankrupt; }
    bool IsSeriesEnd() const { return m_bSeriesEnd; }
    bool IsCollectEnabled() const { return m_bCollectEnabled; }
    bool IsResultHeld() const { return m_bResultHeld; }
    int64_t ShownStake() const { return m_llShownStake; }

private:
    static LuckyFootballRoomInfo* Model();
    void ShotOver();
    void CoinsArrived();
    void SetCollectBtnState(bool enable);
    void TakeResultHold();
    void ReleaseResultHold();
    void Toast(int line) const;
    void StopAutoBet();
    void StoreChoices();

    enum Shown { kShownNone, kShownShot, kShownCollect, kShownSeriesEnd };

    LuckyFootballGameLogic* m_pGameLogic = nullptr;
    Shown m_eShown = kShownNone;
    bool m_bCollectReq = false;
    bool m_bBankrupt = false;
    bool m_bShopFromGold = false;
    bool m_bSeriesEnd = false;
    bool m_bTaskRewardShow = false;
    bool m_bCollectEnabled = false;
    bool m_bResultHeld = false;
    bool m_bShotPending = false;
    int64_t m_llShownStake = 0;

    // ---- the daily-task strip (LuckyFootballGameViewTask.cpp)
public:
    static constexpr int kTaskZOrder = 20;
    static constexpr int kTaskRewardZOrder = 100;
    static constexpr int kRewardPopUpZOrder = 99;
    static constexpr int kTaskDoneLine = 5;
    static constexpr int kTaskLogCategory = 208;

    void CallbackGetDailyTask(ns_bgame_qz_game::ActGameSendDailyTaskToClient task) override;
    void CallbackGetNewDailyTask(int taskId) override;
    void CallbackUpdateDailyTask(int taskId) override;
    void CallBackRefreshTaskInfo() override;
    void ShowGetRewardLayer();
    ns_bgame_qz_game::QZB_TaskStripLayer* GetTaskLayer() const { return m_pTaskLayer; }
    bool IsTaskRewardShown() const { return m_bTaskRewardShow; }

private:
    void TakeUserDailyTask(int taskId);
    void SendTaskLog();
    // The end of a coin flight: a reward held back by a finished series is shown now.
    void ShowWaitingTaskReward();
    // Animation type 7: the reward has flown; its hold goes.
    void TaskRewardFlown();

    ns_bgame_qz_game::QZB_TaskStripLayer* m_pTaskLayer = nullptr;
    bool m_bTaskRewardWaiting = false;
    unsigned m_uTaskRewardGeneration = 0; // the hold generation the reward's hold was taken in
};

} // namespace ns_lucky_football
