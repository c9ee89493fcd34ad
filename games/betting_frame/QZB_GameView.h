/*
 * Declares the abstract base view that a betting game derives from to get its connection, message
 * and money handling. The game supplies its logic and room model through
 * createGameLogicAndRoomInfo and reacts through virtual hooks. The message handlers check the
 * length, write the reported values into the shared room model or the account model, and then call
 * a hook, so an override finds the models already updated. Money paths end in RefreshMoney or in a
 * request for new figures, and the recharge flag keeps a second offer from opening over the first.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "games/betting_frame/BGameRecords.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/betting_frame/QZB_RoomInfo.h"
#include "scene/BaseView.h"

// These are held only as pointers here, so declarations are enough and the header does not pull in
// theirs.
class AniManage;
class VexaBigPrizeBull;

namespace eng {
class EventCustom;
class Label;
} // namespace eng

namespace ns_bgame_qz_game {

class QZB_GameLogic;
class QZB_GameTopLayer;

// The daily-task message 0xFFAE as a whole, head included.
struct ActGameSendDailyTaskToClient {
    // HandleGetDailyTask fills all 232 bytes or drops the message, so a hook never receives a
    // partly filled copy. A longer message is cut to this size.
    char bytes[232];
};

// Base of a betting game's screen: creates the game's logic and room model, turns the
// manager's reports into message boxes, measures the delay with 0xFF05, handles the frame's
// messages and keeps the coins in step (relief, recharge offer, shop). Games override the hooks.
class QZB_GameView : public BaseView, public QZBIGameCallBack {
public:
    // Requests go through SendToMain with one of these ids; kDailyTaskRewardReq carries just the
    // task id after the head.
    enum : uint16_t { kRefreshUserReq = 0xE018, kNetTest = 0xFF05, kDailyTaskRewardReq = 0xFFAB };
    enum : int {
        kCodeNoServer = 125, kCodeListFailed = 126, kCodeListEmpty = 128, kCodeNoOpenServer = 129,
        kCodeMainDropped = 1001, kCodeSecondDropped = 1002,
    };
    // HandleGameInfoRes and HandleAgainLoginRes both restart the probes with the interval and
    // limit below, so a change here affects a first entry and a repeated login alike.
    static constexpr int kProbeTimer = 1;
    static constexpr float kProbeInterval = 5.0f;
    static constexpr int kProbeLimit = 3;
    static constexpr int kBoxZOrder = 10086;
    static constexpr int kRuleZOrder = 101;
    static constexpr int kTopLayerZOrder = 102;
    static constexpr int kWindowZOrder = 300;
    // Reward windows opened by ShowGetAwardAni and by a daily task use this order, above
    // kWindowZOrder, which the relief window takes.
    static constexpr int kRewardZOrder = 1000;
    static constexpr int kReliefMsgType = 10;
    // Index given to SetFlagOne on the account model once relief has been paid out.
    static constexpr int kReliefTakenBit = 4;

    QZB_GameView();
    ~QZB_GameView() override;
    const char* GetLogClassName() const override { return "QZB_GameView"; }

    // Assigns the record into the view's own member, so a later assignment to the caller's
    // variable does not change it.
    void InitBaseInfo(const B_GlobalInfo& info) { m_stGlobalInfo = info; }
    const B_GlobalInfo& GetBaseInfo() const { return m_stGlobalInfo; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void OnTimer(int id) override;

    // The game creates its logic with this view, installs its room model and returns the logic.
    virtual QZB_GameLogic* createGameLogicAndRoomInfo() = 0;

    // Flow.
    void StartUpGame();
    void NextFrameStartUpGame(eng::Ref*);
    void CallbackStartUpGame();
    // The result argument is ignored: the start continues whatever value the resource update
    // reports.
    void CallBackResUpdateEnd(int) { CallbackStartUpGame(); }
    void QuitGame(eng::Ref*);
    void QuitGameToLogin(eng::Ref*);
    virtual void AutoConnetGameServer(eng::Ref*);
    void SendRefreshUserInfo(int reason);
    // The authentication built from the start record and the device record, on socket 0 or 1.
    void SendAuthenReq(int socket);
    void updatePro(float) {}
    // Not virtual and constant, so a game cannot hold back the start by declaring its own version
    // when the call is made through this class.
    bool IFContinueGame() { return true; }
    void DebugMessageBox(const char* text);
    virtual void SetGameActInfo(eng::Vec2& pos, float& scale);

    // Errors and authentication.
    void CallBackGameError(int type, int code, std::string text);
    void CallBackAuthenResult(int result, int a, int b, int c);
    virtual void CallBackKickOutServerNotice(int code, int kind, std::string text);
    void CallBackNetDelayTime();
    virtual void CallBackAuthenResOK(int kind);
    virtual void CallBackShowBullInfo(char*, int) {}

    // Network test.
    void SendTestNetReq(float);
    void HandleTestNetNotice(char* msg, int len);
    void StartNetTest(float interval, int limit);
    void StopNetTest();
    virtual void CallBackHandleNetWorkTestNotice(char* msg, int len, int kind);

    // Background.
    virtual void CallBackEnterBackGround();
    virtual void CallBackEnterForeGround();
    virtual void CallBackGameEnterBackGround();
    virtual void CallBackGameEnterForeGround();

    // Frame messages (each checks its length first).
    virtual void CallBackHandleActGameBaseTaskInfo(char*, int) {}
    virtual void CallBackHandleActiveMoney(int, int) {}
    virtual void HandleGameInfoRes(char* msg, int len);
    virtual void HandlePlayerInfo(char* msg, int len);
    virtual void HandleAgainLoginRes(char* msg, int len);
    virtual void HandleRefreshUserInfo(char* msg, int len);
    virtual void HandlePlayerUpdateLv(char* msg, int len);
    virtual void HandleUserTaskInfo(char* msg, int len);
    virtual void HandleGameChatInfo(char* msg, int len);
    virtual void HandleBingoTaskMsg(char* msg, int len);
    virtual void HandleGetDailyTaskReward(char* msg, int len);
    virtual void HandleUpdateDailyTask(char* msg, int len);
    virtual void HandleGetDailyTask(char* msg, int len);
    // Writes level and coins into the account model, not into the room. HandlePlayerInfo calls it
    // for the player's own record before the room gets the node.
    void SetAuthenPlayerInfo(const char* record, int len);

    // QZBIGameCallBack served by the frame.
    void CallBackQuitGame() override;
    void CallBackShowRule() override;
    void CallBackShowAwardChange() override {}
    void CallBackGameEndAuto(int flag) override;
    void CallBackSendFaceAni(int face, int target) override;
    void CallBackShowChargeLayer() override;
    void CallBackIfCanSendQuickChat(int& ok, char*) override;
    void OpenDailyTaskLayer() override;
    // Runs when a reward window closes. Only kind 1 leads on to CallBackRefreshMoney; other kinds
    // change nothing here.
    void CallBackGetAward(int kind, long long amount) override;
    void CallBackCloseShop(int, int, int, int) override;
    void CallBackSendQuickChat(int kind, int, const char* text) override;
    void CallbackGetDailyTaskReward(int taskId) override;
    void CallBackRefreshMoney(long long) override;

    // Money, relief and recharge.
    virtual void OnRecvRechargeSuccess(eng::EventCustom*);
    virtual void ShowGetAwardAni(int kind, int amount);
    virtual void SelfBankrupt();
    virtual void CallbackGetReliefMoney(long long amount);
    void CallBackAsyncHttpRes(char* reply, int len, char* url, int msgType, int code) override;
    // Sets the flag without opening a window. While it is 1, CallBackShowChargeLayer returns at
    // once.
    void AutoIntoShop(eng::Ref*) { m_iRechargeOpen = 1; }
    void NextSendWebRefreshUserInfo(eng::Ref*);
    void SendGetDailyTaskReward(int taskId);
    virtual void UpdateLobbyUserInfo(QZB_PlayerNode* node, int played);
    // An override returning false stops the recharge offer after the lobby record was updated but
    // before the flag is set, so a later attempt is still possible.
    virtual bool CheckCanRecharge() { return true; }

    // Hooks of the games.
    virtual void CallBackShowActiGuideLayer(std::string) {}
    virtual void HandleTableInfo(char*, int) {}
    virtual void CallBackIfDanMuOver(int&) {}
    // The message arrives by value, so an override may keep it after the network buffer is gone.
    virtual void CallbackGetDailyTask(ActGameSendDailyTaskToClient) {}
    virtual void CallbackGetNewDailyTask(int) {}
    virtual void CallbackUpdateDailyTask(int) {}
    // Called after the room model has taken the record. HandlePlayerInfo passes -1 as the number
    // and true for the player's own record.
    virtual void AddPlayerToRoom(char*, int, bool) {}
    virtual void SubPlayerToRoom(int) {}
    // The pointer leads into the middle of the received message, to the game part, not to the
    // head. It must not be freed or kept, since the buffer belongs to the caller.
    virtual void PlayerAgainLoginRes(char*) {}
    virtual void SetGameEndAuto(int) {}
    virtual void ResetAllGameInfo() {}
    virtual void OneGameResetGameInfo() {}
    virtual void InitGameElement() {}
    virtual void AddGameElement() {}
    // Receives the whole message from its first byte, after the room has stored the general part
    // and before the probes start.
    virtual void GetGameInfoOK(void*) {}
    // Receives 0 when the money was replaced by a reported or account figure, and 1 after a
    // reward. The room's own node is already up to date in the handlers that change it.
    virtual void RefreshMoney(int) {}
    virtual void ShowMyDelayTime(int) {}
    virtual void PlayBKMusic() {}
    virtual bool IfResetAllGameInfo() { return false; }
    virtual void CloseShowLayer() {}
    virtual void LvUpdateLogic() {}
    virtual int AddGameSkinPlist(int) { return 0; }
    virtual bool IfQuitToLogin() { return false; }
    virtual void SetLogic(QZB_GameLogic*) {}
    virtual void PlayFaceAni(int, int, int) {}
    virtual void ShowFaceAni(int, eng::Vec2, eng::Vec2, int) {}
    // Runs once the room's m_stTask is completely filled, so an override reads the task from
    // there.
    virtual void CallBackRefreshTaskInfo() {}

    QZB_GameLogic* GetLogic() const { return m_pLogic; }
    QZB_GameTopLayer* GetTopLayer() const { return m_pTopLayer; }
    // Counts the times every hold was let go at once (an accepted authentication, the return from
    // the background): a hold taken before a change is no longer the view's to release.
    unsigned HoldGeneration() const { return m_uHoldGeneration; }
    int GetUnansweredProbes() const { return m_iUnanswered; }
    int GetProbeLimit() const { return m_iProbeLimit; }
    unsigned GetNetworkLost() const { return m_uNetworkLost; }
    int GetRechargeOpen() const { return m_iRechargeOpen; }
    bool GetReconnectOnReturn() const { return m_bReconnectOnReturn; }

protected:
    // Asks for the shared model on every call instead of keeping a pointer, because the game
    // installs its own model during creation.
    static QZB_RoomInfo* Room() { return QZB_RoomInfo::sharedRoomInfo(); }
    // Points into the room model, which owns the node: do not delete it, and do not keep it across
    // a change of model.
    QZB_PlayerNode* Own() { return &Room()->m_stSelf; }
    // The length covers the whole message, head included. SendGetDailyTaskReward, for instance,
    // passes 16 bytes with 12 zero bytes in front and its value at byte 12.
    int SendToMain(void* msg, uint16_t id, int len);
    void ShowBox(const std::string& text, const std::function<void()>& first,
                 const std::function<void()>& second = std::function<void()>(), eng::Node* parent = nullptr);
    void QuitToLobbyFailed();
    void StartProbes(float interval, int limit);
    // The count must already be capped to the entries that fit, as FittingTasks does; there is no
    // second check on the way.
    void TakeDailyTasks(const char* msg, int len, std::size_t offset, int count);
    void HoldMessages(int delta);
    void CloseConnections();

    double m_dTestSentAt = 0;
    double m_dTestAnsweredAt = 0;
    int32_t m_iUnanswered = 0;
    int32_t m_iProbeLimit = kProbeLimit;
    eng::Label* m_pDebugLabel = nullptr;
    AniManage* m_pAniManage = nullptr;
    // Can be null, so handlers test it before use; HandlePlayerInfo treats every record as another
    // player's until it is set.
    QZB_GameLogic* m_pLogic = nullptr;
    VexaBigPrizeBull* m_pBigPrizeBull = nullptr;
    QZB_GameTopLayer* m_pTopLayer = nullptr;
    B_GlobalInfo m_stGlobalInfo{};
    // Back to 0 when the game info or the repeated login answer arrives, as either shows that the
    // server is answering again.
    uint32_t m_uNetworkLost = 0;
    eng::Vec2 m_ptCenter;
    bool m_bReconnectOnReturn = true;
    // 1 from the moment the recharge offer is requested until the gift offer reports true or the
    // shop closes, otherwise 0.
    int32_t m_iRechargeOpen = 0;
    bool m_bProbing = false;
    unsigned m_uHoldGeneration = 0;
};

} // namespace ns_bgame_qz_game
