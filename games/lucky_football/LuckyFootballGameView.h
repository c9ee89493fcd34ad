#pragma once

#include <cstdint>
#include <string>

#include "games/betting_frame/QZB_GameView.h"

namespace eng {
class Touch;
class Event;
namespace ui {
class Button;
class ImageView;
class TextBMFont;
class Widget;
} // namespace ui
} // namespace eng
namespace ns_bgame_qz_game {
class QZB_TaskStripLayer;
}

namespace ns_lucky_football {

class LuckyFootballDoor;
class LuckyFootballEffect;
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

    static constexpr const char* kLayout = "csb/LuckyFootballGameView.csb";
    static constexpr const char* kMusic = "sound/LuckyShot_game_BGM.mp3";
    static constexpr int kEffectZOrder = 19;
    static constexpr int kEffectRewardZOrder = 30; // above the task reward pop-up

    LuckyFootballGameView();
    ~LuckyFootballGameView() override;
    const char* GetLogClassName() const override { return "LuckyFootballGameView"; }
    // Fills the betting views' creator for game 1001.
    static void RegisterGameView();

    ns_bgame_qz_game::QZB_GameLogic* createGameLogicAndRoomInfo() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void InitGameElement() override;
    void AddGameElement() override;
    void ResetAllGameInfo() override;
    void PlayBKMusic() override;
    void CallBackChangeMusicState() override;
    void CallbackShowSet() override;
    bool IfQuitToLogin() override { return false; }

    void HandleTableInfoNotice(char* msg, int len);
    void HandleBetRes(char* msg, int len);
    // Only logs: no message is routed here.
    void HandleResultNotice(char* msg, int len);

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
    // The stake buttons, "btnAutoBet" and the chooser follow enable; nothing for true while
    // the auto bet runs.
    void SetAllBetBtnAble(bool enable);
    void UpdateWinMoneyTxt(bool withEffect);
    void ResetFootballData();
    void SetShootDoorBtn(int mode);
    void CheckBetBtnState();
    int GetRandShootIndex() const;
    void PlayRibonAni2();
    // The stake buttons: 1 down, 2 up, 3 the highest.
    void OnClickStake(int direction);

    LuckyFootballDoor* GetDoor() const { return m_pDoor; }
    LuckyFootballEffect* GetEffect() const { return m_pEffect; }
    eng::Node* GetLayoutRoot() const { return m_pRootNode; }
    eng::Vec2 GetCollectPos() const { return m_vCollectPos; }
    eng::Vec2 GetGoldPos() const { return m_vGoldPos; }

    bool IsCollectReq() const { return m_bCollectReq; }
    bool IsBankrupt() const { return m_bBankrupt; }
    bool IsSeriesEnd() const { return m_bSeriesEnd; }
    bool IsCollectEnabled() const { return m_bCollectEnabled; }
    bool IsResultHeld() const { return m_bResultHeld; }
    int64_t ShownStake() const { return m_llShownStake; }

private:
    static LuckyFootballRoomInfo* Model();
    void InitGameMainWin();
    void AddEventListeners();
    void OnShootDoorEvent();
    void ShowStake(int64_t stake);
    void ShowMaxPoint();
    void StoreStakeIndex();
    void SetButtonAble(eng::ui::Widget* button, eng::Node* image, bool enable);
    void ShotOver();
    void BallEnded();
    void CoinsArrived();
    void SetCollectBtnState(bool enable);
    void TakeResultHold();
    void ReleaseResultHold();
    void Toast(int line) const;
    void StopAutoBet();
    void StoreChoices();

    enum Shown { kShownNone, kShownShot, kShownCollect, kShownSeriesEnd };

    LuckyFootballGameLogic* m_pGameLogic = nullptr;
    LuckyFootballDoor* m_pDoor = nullptr;
    LuckyFootballEffect* m_pEffect = nullptr;
    eng::ui::TextBMFont* m_pTotalBetNum = nullptr;
    eng::ui::TextBMFont* m_pWinNum = nullptr;
    eng::ui::TextBMFont* m_pCollectNum = nullptr;
    eng::ui::Button* m_pReduceBetBtn = nullptr;
    eng::ui::Button* m_pAddBetBtn = nullptr;
    eng::ui::Button* m_pMaxBetBtn = nullptr;
    eng::ui::Button* m_pAutoBetBtn = nullptr;
    eng::ui::Button* m_pCollectBtn = nullptr;
    eng::Node* m_pStartTip = nullptr;
    eng::Node* m_pMaxBetPoint = nullptr;
    eng::ui::ImageView* m_pStopBtnBG = nullptr;
    eng::Vec2 m_vCollectPos;
    eng::Vec2 m_vGoldPos;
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
    // ---- Bet widgets (multiplier bar, auto bet, mode chooser, menu, rules, coin display) and
    // the auto bet's steps; defined in LuckyFootballGameViewBar.cpp.
public:
    static constexpr const char* kStopBgName = "StopBtnBG";
    // Creates each missing widget under the anchors of root ("imgCenterTop", "imgRightTop",
    // "imgLeftTop", "imgCenterBottom").
    void AddBetWidgets(eng::Node* root);
    // Takes the widgets from their parents and forgets them.
    void RemoveBetWidgets();
    void RefreshMoney(int) override;
    void CallBackShowRule() override;
    void SetGameEndAuto(int) override;
    // After a table notice: the bar relabelled and at the step.
    void RefreshBetBar(int step);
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
    // Binds "btnAutoBet" and "btnStopAuto" and keeps the start text of "btnStopNum".
    void InitAutoButtons();
    void SetSelectAble(bool enable);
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
