/*
 * Declares the view that stands between the frame, the logic and the parts on screen. The logic
 * passes raw messages to the Handle methods, which update the room model and start an animation;
 * CallBackGameAni then takes each finished step and starts the next. A step that makes the queue
 * wait takes a hold, and a later step has to let it go, or the messages stay queued.
 */
#pragma once

#include <cstdint>

#include "games/betting_frame/QZB_GameView.h"

class QZBGameMenuFwd;

namespace eng::ui {
class Text;
}

namespace ns_bgame_qz_game {
class QZBGameMenu;
class QZB_TaskStripLayer;
}

namespace ns_bacca_vudu {

class BaccaVuduBanker;
class BaccaVuduEffectLayer;
class BaccaVuduGameLogic;
class BaccaVuduHistory;
class BaccaVuduRoomInfo;
class BaccaVuduSelfChip;
class BaccaVuduTableBetLayer;

// The screen of bacca vudu: builds the table from its components, turns the game's messages
// into the room model and into animations and drives each round through its chain of steps,
// holding the message queue while a step runs.
class BaccaVuduGameView : public ns_bgame_qz_game::QZB_GameView {
public:
    static constexpr int kGameId = 1000;
    static constexpr int kTaskZOrder = 15;
    // Above kRewardPopUpZOrder, so the strip stays visible over the reward pop-up until step 6
    // puts it back to kTaskZOrder.
    static constexpr int kTaskRewardZOrder = 120;
    static constexpr int kRewardPopUpZOrder = 99;

    BaccaVuduGameView();
    ~BaccaVuduGameView() override;
    static BaccaVuduGameView* create();
    // Fills the lobby's creator for game 1000.
    static void RegisterGameView();
    const char* GetLogClassName() const override { return "BaccaVuduGameView"; }

    void onEnter() override;
    void onExit() override;

    // The frame's operations.
    ns_bgame_qz_game::QZB_GameLogic* createGameLogicAndRoomInfo() override;
    // Leaves at once or toggles leaving after the round, depending on whether a bet is running.
    void CallBackQuitGame() override;
    void CallBackShowChargeLayer() override;
    void CallbackGetDailyTask(ns_bgame_qz_game::ActGameSendDailyTaskToClient task) override;
    void CallbackGetNewDailyTask(int taskId) override;
    void CallbackUpdateDailyTask(int taskId) override;
    void CallBackRefreshTaskInfo() override;
    void AddPlayerToRoom(char* record, int len, bool own) override;
    void SetGameEndAuto(int flag) override;
    void ResetAllGameInfo() override;
    void OneGameResetGameInfo() override;
    void InitGameElement() override;
    void AddGameElement() override;
    void GetGameInfoOK(void*) override;
    void RefreshMoney(int) override;
    void PlayBKMusic() override;
    bool IfQuitToLogin() override;
    bool CheckCanRecharge() override;
    void OnRecvRechargeSuccess(eng::EventCustom* event) override;

    // The game's own operations.
    void CallBackGameAni(int type, int state) override;
    void CallBackBetReq(int area, long long amount) override;
    // 0 only redraws the auto selector; 1 places the stored bets if the round allows it.
    void CallBackAuto(char on) override;
    void CallbackShowSet() override;
    void CallBackChangeMusicState() override;
    // The end of the betting countdown releases a stop notice that came too early.
    void CallBackTimeOut(int state, int) override;
    virtual void OnClickShop(eng::Ref* sender);

    void HandleStartBetNotice(char* msg, int len);
    void HandleStopBetNotice(char* msg, int len);
    void HandleGameResultNotice(char* msg, int len);
    void HandleOtherBetNotice(char* msg, int len);
    void HandleTableInfoNotice(char* msg, int len);
    void HandleBetRes(char* msg, int len);
    void UpdateOnlineNum();
    void UpdateSelfInfo();
    // The flag forces a refresh even if the selected chip is still affordable.
    void ReCountChipIndex(bool force);
    void ShowGetRewardLayer();

    BaccaVuduSelfChip* GetChipChooser() const { return m_pSelfChip; }
    BaccaVuduBanker* GetBanker() const { return m_pBanker; }
    BaccaVuduTableBetLayer* GetTable() const { return m_pTable; }
    BaccaVuduEffectLayer* GetEffects() const { return m_pEffects; }
    ns_bgame_qz_game::QZBGameMenu* GetMenu() const { return m_pMenu; }
    BaccaVuduHistory* GetHistory() const { return m_pHistory; }
    ns_bgame_qz_game::QZB_TaskStripLayer* GetTaskLayer() const { return m_pTaskLayer; }
    eng::Node* GetLeaveMarker() const { return m_pLeaveMarker; }
    eng::ui::Text* GetCoinsLabel() const { return m_pCoinsLabel; }
    eng::ui::Text* GetOnlineLabel() const { return m_pOnlineLabel; }

protected:
    // The daily-task strip of the betting games over this game's room model.
    ns_bgame_qz_game::QZB_TaskStripLayer* NewTaskLayer();
    // These three do nothing while there is no strip.
    void UpdateTaskProgress();
    void ShowTaskAllFinish(bool done);
    void OpenTaskDetail();

private:
    static BaccaVuduRoomInfo* GameRoom();
    int Now() const;
    // Expects a notice whose size has been checked, since it reads at fixed offsets.
    void ApplyStopNotice(const char* msg);
    // Lets go the hold taken for the result, unless the player leaves here.
    void EndOfRound();
    void SetTaskShown(bool shown);
    void TakeDailyTask(int taskId);
    void ShowBetRefusal(int result);

    // The pointers from here on own nothing. The parts belong to the node tree, so a pointer has
    // to be nulled when its node is removed.
    BaccaVuduGameLogic* m_pGameLogic = nullptr;
    BaccaVuduSelfChip* m_pSelfChip = nullptr;
    BaccaVuduBanker* m_pBanker = nullptr;
    BaccaVuduTableBetLayer* m_pTable = nullptr;
    BaccaVuduEffectLayer* m_pEffects = nullptr;
    ns_bgame_qz_game::QZBGameMenu* m_pMenu = nullptr;
    BaccaVuduHistory* m_pHistory = nullptr;
    ns_bgame_qz_game::QZB_TaskStripLayer* m_pTaskLayer = nullptr;
    eng::ui::Text* m_pCoinsLabel = nullptr;
    // Shown only while leaving after the round is booked.
    eng::Node* m_pLeaveMarker = nullptr;
    eng::Node* m_pOtherIcon = nullptr;
    eng::ui::Text* m_pOnlineLabel = nullptr;
    // Holds of reward pop-ups whose flight has not ended; a reconnect lets them go with every other.
    int m_iTaskRewardHolds = 0;
};

} // namespace ns_bacca_vudu
