#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/GameViewBase.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
struct Vec2;
} // namespace eng

class TKByteReader;
class QZA_GameTopLayer;
class QZA_FacePropLayer;
class VexaBigPrizeBull;

// Base view of the online table games: turns the game server's connection into a table
// (the frame's messages 0xE001..0xE021 and the daily-task messages), sends the table
// requests, and calls the hooks each game overrides to draw and play. The game's layers call
// it through QZIGameCallBack.
class QZA_GameView : public GameViewBase, public QZIGameCallBack {
public:
    // Frame messages.
    enum : uint16_t {
        kTableInfoRes = 0xE001,
        kPlayerInfo = 0xE002,
        kLeaveTableReq = 0xE003,
        kLeaveNotice = 0xE004,
        kReadyReq = 0xE005,
        kReadyNotice = 0xE006,
        kReloginRes = 0xE007,
        kSitDownReq = 0xE008,
        kSitDownRes = 0xE009,
        kIntoMoney = 0xE00B,
        kFaceProp = 0xE014,
        kChat = 0xE015,
        kAutoPlay = 0xE016,
        kLevelUp = 0xE017,
        kRefreshUser = 0xE018,
        kOneTask = 0xE019,
        kFacePropPrices = 0xE020,
        kBingoProgress = 0xE021,
        kDailyTaskRewardReq = 0xFFAB,
        kDailyTaskRewardRes = 0xFFAC,
        kDailyTaskUpdate = 0xFFAD,
    };
    enum LeaveKind { kLeaveChangeTable = 2, kLeaveStandUp = 99 };
    static constexpr std::size_t kTableInfoSize = 124; // the bytes of 0xE001 its handler reads
    static constexpr int kChatCoolDown = 4; // seconds between two sent chat messages
    static constexpr int kChatSize = 272;

    QZA_GameView(GameSceneBase* scene, TKLoadingBase* loading);
    ~QZA_GameView() override;

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "QZA_GameView"; }

    // Requests.
    void SendSitReq(int tableNumber, int serverSeat, int reserved);
    void SendReadyReq();
    void SendLeaveTableReq(int kind);
    void SendSitNowTable();
    void SendTuoGuanReq(char on);
    void SendRefreshUserInfo(int reason);
    void SendGameIntoMoneyReq(long long coins, bool flag, char value, int seat);
    void onAddLocalEventListener(const std::string& name, const std::function<void(eng::EventCustom*)>& callback);
    void onRemoveLocalLogicEventListener();

    // GameViewBase.
    void AuthenResultOtherError(int code) override;
    void CallBackNetDelayTime() override;
    void CallBackHandleMainSocketNetMsg(char* message, int length) override;
    bool CallBackFirstHandleMainSocketNetMsg(char* message, int length) override;
    void CallBackHandleAllSocketNetMsg(char*, int) override {}
    void CallBackAuthenResOK(int again) override;
    void CallBackKickOutServerNotice(int code, const char* record) override;
    void CallBackShowBullInfo(char*, int) override {}
    void CallBackUpdate(unsigned) override {}
    void CallBackGameEnterBackGround() override;
    void CallBackGameEnterForeGround() override;
    void CallBackHandleActiveMoney(char*, int) override {}
    void CallBackHandleActGameBaseTaskInfo(char*, int) override {}
    void CallBackHandleActGameBaseTaskTips(char*, int) override {}
    void CallBackHandleActGameGetLiBao(char*, int) override {}
    void CallBackHandleNetWorkTestNotice(char* message, int length, int own) override;
    void CallBackHandleUserPropInfoRes(char*, int) override {}

    // Interface operations served by the frame.
    void CallBackSetTuoGuan(char on) override;
    void CallBackQuitGame() override;
    void CallBackChangeTable(int kind) override;
    void CallBackStandUp() override;
    void CallBackShowRule() override;
    void CallBackShowAwardChange() override {}
    void CallBackGameEndAuto(int action) override;
    bool CallBackSendFaceAni(int prop, int targetClientSeat) override;
    void CallBackGetAward(int kind, long long amount) override;
    void CallBackRefreshMoney(long long) override;
    void CallBackCloseShop(int, int, int, int) override;
    void CallBackSendMyFace(int emoji) override;
    void CallBackSendQuickChat(int, int index, const char* text) override;
    void CallBackShowActiGuideLayer(std::string) override {}
    void CallBackSetGameSound(bool on) override;
    void CallBackSetGameFace(bool on) override;
    void CallbackClickChat() override {}
    void CallBackChangeMusicState() override;
    void CallbackGetDailyTaskReward(int taskId) override;

    // Hooks of the games.
    virtual void CallbackGetNewDailyTask(int taskId);
    virtual void SetAuthenPlayerInfo(char* record, int length);
    virtual void AddPlayerToTable(int) {}
    virtual void SubPlayerToTable(int clientSeat);
    virtual void MySelfAgainBack() {}
    virtual void OtherPlayerAgainBack(int clientSeat);
    virtual void OtherPlayerDisconnect(int) {}
    virtual void PlayerReadyOK(int) {}
    virtual void PlayerSitDownOK(char result);
    virtual void PlayerStandUp();
    virtual void PlayerTuoGuan(int, char) {}
    // The game's part of a relogin answer, `length` bytes; checked whole before the frame applies
    // anything of the answer.
    virtual bool IsAgainLoginPartValid(char*, int) { return true; }
    virtual void PlayerAgainLoginRes(char*, int) {}
    virtual void AutoConnetGameServer(eng::Ref* sender);
    virtual void ResetAllGameInfo();
    virtual void OneGameResetGameInfo();
    virtual void InitGameElement() {}
    virtual void AddGameElement() {}
    virtual void PlayGameStartTime(int seconds);
    virtual void GetGameInfoOK(char*, int) {}
    virtual void SetGameEndAuto(int) {}
    virtual void PlayFaceAni(int, int, int) {}
    virtual void ShowFaceAni(int, const eng::Vec2&, const eng::Vec2&, int) {}
    virtual void ShowMyDelayTime(int) {}
    virtual void ShowGetAwardAni(int kind, int amount);
    virtual bool ShowLibaoLayer(int, int, int) { return false; }
    virtual void UpdateLobbyUserInfo(QZA_PlayerNode* player, int played);
    virtual void PlayBKMusic() {}
    virtual bool IFContinueGame();
    virtual void RefreshMoney(int) {}
    virtual void ShowTablePlayerNextTime(int) {}
    virtual void ShowPlayerMyFace(int, int) {}
    // Faces 0 up to this count are shown when received; the frame's chat panel has m_iEmojiNums.
    virtual int ReceivedFaceCount() const;
    virtual void ShowPlayerChatText(const char*, int) {}
    virtual bool JudgeSitDown(int);
    virtual void ShowBackUpIntoMoneyTips(long long) {}
    virtual void CloseShowLayer();
    virtual bool IfResetAllGameInfo() { return true; }
    virtual void GetUserPropInfoRes() {}
    virtual void SetGameSoundState(bool) {}
    virtual bool IfQuitToLogin();
    virtual bool CheckCanSendFaceProp(int prop);
    virtual void OpenDailyTaskLayer();
    virtual void StartNewbieGuide() {}

    // Message handlers (each checks the message's length first).
    virtual void HandleGameInfoRes(char* msg, int length);
    virtual void HandlePlayerInfo(char* msg, int length);
    virtual void HandlePlayerLeaveTableNotice(char* msg, int length);
    virtual void HandleSitDownRes(char* msg, int length);
    virtual void HandleReadyNotice(char* msg, int length);
    virtual void HandleAgainLoginRes(char* msg, int length);
    virtual void HandleGameFaceInfo(char* msg, int length);
    virtual void HandleGameChatInfo(char* msg, int length);
    virtual void HandleGameTuoGaun(char* msg, int length);
    virtual void HandlePlayerUpdateLv(char* msg, int length);
    virtual void HandleRefreshUserInfo(char* msg, int length);
    virtual void HandleGameIntoMoneyRes(char* msg, int length);
    virtual void HandleGetFacePropInfo(char* msg, int length);
    virtual void HandleOneTaskMsg(char*, int) {}
    virtual void HandleBingoTaskMsg(char* msg, int length);
    virtual void HandleGetDailyTaskReward(char* msg, int length);
    virtual void HandleUpdateDailyTask(char* msg, int length);

    // Leaving, money checks, change of server.
    void QuitGame(eng::Ref* sender) override;
    void QuitGameToLogin(eng::Ref* sender) override;
    void GameShowShop(eng::Ref* sender, bool);
    void AutoChangeServer(eng::Ref* sender, bool lowest);
    void ChangeServerDelayTimer(float);
    void NextFrameAutoConnect(eng::Ref* sender);
    void NextFrameGetAlms(eng::Ref*) {}
    void NextSendWebRefreshUserInfo(eng::Ref* sender);
    void OnRecvRechargeSuccess(eng::EventCustom* event);
    void OnRecvGetRelief(eng::EventCustom* event);
    void SendGetDailyTaskReward(int taskId);

    QZA_GameTopLayer* GetTopLayer() const { return m_pTopLayer; }
    QZA_FacePropLayer* GetFacePropLayer() const { return m_pFacePropLayer; }
    int IsShowingNetBox() const { return m_iShowNetBox; }
    int IsPurchasing() const { return m_iPurchasing; }

protected:
    static QZA_TableInfo* Table() { return QZA_TableInfo::sharedTableInfo(); }
    // The own seat's player, null when the seat is empty or there is no table.
    static QZA_PlayerNode* OwnPlayer();
    void SendToMain(char* message, uint16_t id, int length) { SendMsgToMainSocket(message, id, length); }
    void SendLeave(int kind);
    void SendSitAnywhere();
    int SeatedCount() const;
    // A login's rebuild: the lock down, and a running view reset and built again.
    void RebuildTableOnLogin();
    // Too few players left to start: no countdown, and whoever stays must get ready again.
    void StopStartBelowMinimum();
    // The room check of the current server for these coins (1 too rich, 0 fits, -1 too poor
    // here, -2 too poor anywhere).
    int RoomCheck(long long compareCoins) const;
    void ShowRechargeBox();
    // The shared box: type 0 shows both buttons (the right one runs `first`), type 1 only the right one.
    void ShowBox(int type, const std::string& text, eng::Node* parent, const std::function<void()>& first,
                 const std::function<void()>& second, const std::string& leftText = "Cancel",
                 const std::string& rightText = "Confirm");
    void LogMatchEvent(const char* event, int value1, int value2);
    void TakeDailyTasks(TKByteReader& reader, std::size_t offset, int count);
    void KickOutWithRecord(const char* record);
    void KickOutWithCode(int code);

    QZA_GameTopLayer* m_pTopLayer = nullptr;
    QZA_FacePropLayer* m_pFacePropLayer = nullptr;
    VexaBigPrizeBull* m_pBigPrizeBull = nullptr;
    int32_t m_iShowNetBox = 0;
    float m_fCenterX = 0.0f;
    float m_fCenterY = 0.0f;
    int32_t m_iPurchasing = 0;
    std::string m_strMusicName;
    std::map<std::string, eng::EventListenerCustom*> m_mapLocalListeners;
};
