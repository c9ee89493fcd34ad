#pragma once

#include <cstdint>
#include <string>

#include "games/betting_frame/QZB_GameView.h"

namespace ns_lucky_football {

class LuckyFootballAuto;
class LuckyFootballBetBar;
class LuckyFootballGameLogic;
class LuckyFootballGoldLayer;
class LuckyFootballHelp;
class LuckyFootballMenu;
class LuckyFootballRoomInfo;
class LuckyFootballSelect;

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

    // ---- Bet widgets (multiplier bar, auto bet, mode chooser, menu, rules, coin display) and
    // the auto bet's steps; defined in LuckyFootballGameViewBar.cpp.
public:
    static constexpr const char* kStopBgName = "StopBtnBG";
    // Creates each missing widget under the anchors of root ("imgCenterTop", "imgRightTop",
    // "imgLeftTop", "imgCenterBottom"), binds "btnAutoBet" and "btnStopAuto" and listens to the
    // widgets' events.
    void AddBetWidgets(eng::Node* root);
    // Takes the widgets from their parents and forgets them.
    void RemoveBetWidgets();
    void RefreshMoney(int) override;
    void CallBackShowRule() override;
    void SetGameEndAuto(int) override;
    // The chooser and "btnAutoBet" follow enable; nothing for true while the auto bet runs.
    void SetBetWidgetsAble(bool enable);
    // After a table notice: widgets enabled as restore says, bar relabelled and at the step.
    void RefreshBetWidgets(bool restore, int step);
    void ShowBarStep(int step);
    // "btnAutoBet": the window's pages follow the mode and it is shown.
    void OnClickAutoBtn();
    // "EVENT_LF_START_AUTO_BET".
    void StartAutoBet();
    // "btnStopAuto".
    void OnClickStopBet();
    // One auto step: counts, collects or shoots at the plan's spot.
    void HandleAutoBet();
    // After an animation that leaves the series waiting; seriesOver turns a count of 0 into -1.
    void ContinueAutoBet(bool seriesOver);
    // rand() mod 17, 14 or 11 by mode (the grid's last spot is never drawn).
    static int GetRandShootIndex(int mode);
    LuckyFootballBetBar* GetBetBar() const { return m_pBetBar; }
    LuckyFootballAuto* GetAutoLayer() const { return m_pAutoLayer; }
    LuckyFootballSelect* GetSelectLayer() const { return m_pSelectLayer; }
    LuckyFootballMenu* GetMenu() const { return m_pMenu; }
    LuckyFootballHelp* GetHelpLayer() const { return m_pHelpLayer; }
    LuckyFootballGoldLayer* GetGoldLayer() const { return m_pGoldLayer; }
    bool IsShopFromGold() const { return m_bShopFromGold; }

private:
    void StopAutoBetAtEnd();
    void ShowAutoBetStopped();
    void OnRefreshDoorEvent();
    void ShowStopNum(const std::string& text);
    eng::Node* BarNode(const char* name) const;

    eng::Node* m_pBarRoot = nullptr;
    LuckyFootballBetBar* m_pBetBar = nullptr;
    LuckyFootballAuto* m_pAutoLayer = nullptr;
    LuckyFootballSelect* m_pSelectLayer = nullptr;
    LuckyFootballMenu* m_pMenu = nullptr;
    LuckyFootballHelp* m_pHelpLayer = nullptr;
    LuckyFootballGoldLayer* m_pGoldLayer = nullptr;
    std::string m_szMaxTimesText;
    // ---- end of the bet widgets
};

} // namespace ns_lucky_football
