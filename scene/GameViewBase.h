#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "framework/SaturatingNumbers.h"
#include "framework/TKGameLayer.h"
#include "net/INetLogic.h"
#include "scene/GameRecords.h"
#include "scene/TLuaInterface.h"

class GameSceneBase;
class TKLoadingBase;
class TcpClientSock;
class TKDataForLua;
class AniManage;

namespace eng {
class Label;
}

// One entry of a server list (16 bytes on the wire).
struct ClientServerInfo {
    uint32_t uIP;       // network byte order
    int32_t iPort;
    uint32_t uProxyIP;  // network byte order
    int32_t iProxyPort; // <= 0: none
};

// Kinds of the Lua functions a game view calls back (one per callback operation).
enum GameViewBaseHandlerType : int {
    GVB_SHOW_MASK_LAYER = 0,
    GVB_QUIT_GAME_LOG = 1,
    GVB_NO_MONEY_KICK = 2,
    GVB_NET_DELAY_TIME = 3,
    GVB_MAIN_SOCKET_MSG = 4,
    GVB_FIRST_MAIN_SOCKET_MSG = 5,
    GVB_ALL_SOCKET_MSG = 6,
    GVB_AUTHEN_RES_OK = 7,
    GVB_KICK_OUT_SERVER_NOTICE = 8,
    GVB_SHOW_BULL_INFO = 9,
    GVB_UPDATE = 10,
    GVB_ENTER_BACKGROUND = 11,
    GVB_ENTER_FOREGROUND = 12,
    GVB_ACTIVE_MONEY = 13,
    GVB_TASK_INFO = 14,
    GVB_TASK_TIPS = 15,
    GVB_GET_LIBAO = 16,
    GVB_NET_WORK_TEST_NOTICE = 17,
    GVB_KEY_PRESS = 18,
    GVB_USER_PROP_INFO_RES = 19,
};

// The data buffers a game view shares with Lua.
enum GameGCDataForLuaType : int { GC_DATA_SEND_MSG = 0, GC_DATA_REC_MSG = 1, GC_DATA_INTERACTIVE = 2 };

// Base of every game view: two server sockets (main and second), authentication, the paced
// queue of main-socket messages and the system messages of every game server. Every callback's
// base body hands the event to the Lua function registered for its kind, if any.
class GameViewBase : public TKGameLayer, public INetLogic, public TLuaInterface<GameViewBaseHandlerType> {
public:
    static constexpr const char* kSettingFile = "setting.conf";
    static constexpr int kMsgBufferSize = 4096;
    static constexpr int kHeadSize = 12;
    static constexpr int kAuthenReqSize = 80;
    static constexpr int kAuthenResSize = 68;
    static constexpr uint16_t kHeartbeat = 0xFF01;
    static constexpr uint16_t kKickOut = 0xFF04;
    static constexpr uint16_t kNetTest = 0xFF05;
    static constexpr int kNetTestSize = 20;
    static constexpr int kKickOutSize = 528;
    static constexpr uint16_t kServerList = 0xFF12;
    static constexpr uint16_t kAuthenReq = 0xFFA0;
    static constexpr uint16_t kAuthenRes = 0xFFA1;
    static constexpr uint16_t kActiveMoney = 0xFFA3;
    static constexpr uint16_t kTaskInfo = 0xFFA4;
    static constexpr uint16_t kTaskTips = 0xFFA5;
    static constexpr uint16_t kGiftPackage = 0xFFA6;
    static constexpr uint16_t kPropInfo = 0xFFB2;
    enum ErrorCode { kNoServer = 125, kListFailed = 126, kListEmpty = 128, kListRefused = 129, kMainDropped = 1001,
                     kSecondDropped = 1002 };

    GameViewBase(GameSceneBase* scene, TKLoadingBase* loading);
    ~GameViewBase() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // The per-frame pass: socket reads, silence fallback, heartbeat, time lock, one release.
    virtual void GameUpdate(float dt);
    // Background: a Lua function may take it over (non-zero result); else, with
    // m_bCloseSocketInBg, both connections drop silently (the sockets stay) and the queue
    // empties; then music and sounds stop. The foreground only tells Lua.
    virtual void CallBackGameEnterBackGround();
    virtual void CallBackGameEnterForeGround();
    // Leaving: music and sounds stop, then the scene leaves the view (to the room list, the
    // lobby or the login).
    virtual void QuitGame(eng::Ref* sender);
    void QuitGameToLobby(eng::Ref* sender);
    virtual void QuitGameToLogin(eng::Ref* sender);
    // A purchase result: 1 (first purchase done) and 0 leave the game; others do nothing.
    virtual void CallBackFirstVacResult(int result, int);
    // A game's button that turns the screen: the scene turns the device and makes the view again.
    void ChangeDeviceOrientation(eng::Ref* sender);
    const char* GetLogClassName() const override { return "GameViewBase"; }

    // Sending: the marker and id are written into the caller's message (length <= 4096).
    virtual void SendMsgToMainSocket(void* message, unsigned short id, int length);
    virtual void SendMsgToAllSocket(void* message, unsigned short id, int length);
    virtual void AuthenResultOtherError(int code);
    // An authentication or connection result for the room list.
    virtual void ReportAuthenResult(int result, int serverId, int lockServerId, int gameId);

    // Connection and authentication.
    void IniMainSocketAuthen();
    void ConnectProxy();
    void SendAuthenReq(int which);
    void CloseAllSocketConnect(bool notify);
    bool IsMainSocketConnect() const;
    bool IsNeedConProcy() const;
    bool IsLongTimsNoRecv(float dt);
    // Nothing came yet on a connection that may switch to the proxy: the silence is timed.
    bool IsWaitingFirstRecv() const;
    virtual void HandleAuthenRes(char* message, int length);
    void HandleServerList(char* message, int length);
    void DebugMessageBox(const char* text);

    // INetLogic: both sockets report here, from inside their read and write steps.
    void CallbackDelSocketNode(int index, int reason) override;
    bool CallbackTCPReadData(int index, char* message, int length) override;

    // Message lock, shared with the animation queue and the games.
    static void LockMainMsg();
    static void UnLockMainMsg();
    static void ClearMainMsgLock() { m_iLockMainMsgCount = 0; }
    static void LockMainMsgTimer(int ms) { m_iLockMainMsgTime += ms; }
    // Debug check of the message lock: raises through LockMainMsg and the releases through
    // UnLockMainMsg that lowered the count, since the last reset of the tally.
    struct LockTally {
        int raised = 0;
        int released = 0;
        bool Balanced() const { return raised == released; }
    };
    static const LockTally& GetLockTally() { return s_lockTally; }
    static void ResetLockTally() { s_lockTally = LockTally(); }
    AniManage* GetAniManage() const { return m_pAniManage; }

    // Message pump.
    bool FirstHandleMainSocketNetMsg(char* message, int length);
    void HandleMainSocketNetMsg(char* message, int length);
    void ClearDataBeforeEnter();
    // Drops the queued main-socket messages (the locks stay).
    void ClearQueuedMessages() { m_vcMainMsg.clear(); }
    void HandleKickOutServer(char* message, int length);
    void HandleTestNetNotice(char* message, int length);
    void DelayCloseAllSocketConnect(float dt);

    // Network test: `count` requests `interval` seconds apart, then CallBackNetDelayTime.
    void StartNetTest(float interval, int count);
    void StopNetTest();
    void SendTestNetReq(float dt);
    std::size_t GetQueuedMsgCount() const { return m_vcMainMsg.size(); }

    // Game callbacks; the base bodies forward to Lua.
    virtual void ShowMaskLayer(bool show);
    virtual void CallBackNoMoneyKick();
    virtual void CallBackHandleMainSocketNetMsg(char* message, int length);
    virtual bool CallBackFirstHandleMainSocketNetMsg(char* message, int length);
    virtual void CallBackHandleAllSocketNetMsg(char* message, int length);
    virtual void CallBackAuthenResOK(int again);
    // With a message: the 528-byte kick-out record, its text zero-terminated; else null.
    virtual void CallBackKickOutServerNotice(int code, const char* record);
    virtual void CallBackHandleNetWorkTestNotice(char* message, int length, int own);
    virtual void CallBackNetDelayTime();
    virtual void CallBackShowBullInfo(char* message, int length);
    virtual void CallBackUpdate(unsigned now);
    virtual void CallBackQuitGameLog();
    // System messages handed on whole (at least their head).
    virtual void CallBackHandleActiveMoney(char* message, int length);
    virtual void CallBackHandleActGameBaseTaskInfo(char* message, int length);
    virtual void CallBackHandleActGameBaseTaskTips(char* message, int length);
    virtual void CallBackHandleActGameGetLiBao(char* message, int length);
    virtual void CallBackHandleUserPropInfoRes(char* message, int length);
    // The back key and other keys go to Lua.
    void onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event* event) override;

    // A message treated as arrived on the main socket (a server spoken to without sockets).
    void SingleServerCallbackTCPReadData(char* message, int length);
    // Routing of a second-socket message, as at arrival.
    void HandleAllSocketNetMsg(char* message, int length);
    // Scales the view so that `width` x `height` fills the window.
    void ScalelScreen(float width, float height);

    // Lua functions and the data buffers handed to them.
    void RegisterLuaHandlerBase(GameViewBaseHandlerType type, int luaFunction) { AddHandler(type, luaFunction); }
    void UnregisterLuaHandlerBase(GameViewBaseHandlerType type) { RemoveHandler(type); }
    // Null for an unknown kind.
    static TKDataForLua* GetGameGCDataWithType(GameGCDataForLuaType type);
    static TKDataForLua* GetGameGCDataWithType(int type);

    uint8_t GetLoginType() const { return m_cLoginType; }
    void SetLoginType(uint8_t type) { m_cLoginType = type; }
    TcpClientSock* GetMainSocket() const { return m_pMainSocket.get(); }
    TcpClientSock* GetAllSocket() const { return m_pAllSocket.get(); }
    const std::vector<ClientServerInfo>& GetServerList() const { return m_vcServerList; }
    // The servers to try from now on, from the first.
    void SetServerList(std::vector<ClientServerInfo> list)
    {
        m_vcServerList = std::move(list);
        m_iServerIndex = 0;
    }
    int GetServerIndex() const { return m_iServerIndex; }

    static void IniParaInfo(UserLoginData* login);
    static void ReadLocalSetting();
    static void WriteSettingInfo();
    static void AddAllWinNum(int count)
    {
        m_GlobalInfo.m_iAllWinNum = SaturatingAdd<int32_t>(m_GlobalInfo.m_iAllWinNum, count);
    }

    static int SetLobbyPropTips(int lobby, int prop);
    static void SetLobbyShowGamePavilion();
    // Level of an experience value: 1 below 120, up to 100, 0 from 20,010,000 on.
    static int GetNetExpLevel(int exp);
    // The pass clocks shared by all views start again at the next pass.
    static void ResetPassClocks();

    static GlobalInfo m_GlobalInfo;
    static int m_iLockMainMsgCount;
    static int m_iLockMainMsgTime;
    static LockTally s_lockTally;
    // 0 after each entry, 3 after a successful first purchase.
    static int m_iRoomShowDuiHuanBox;
    // Read and written by scripts only.
    static bool m_bNeedSendPushMsg;
    static TKDataForLua m_stGCDataSocketSendMsg;
    static TKDataForLua m_stGCDataSocketRecMsg;
    static TKDataForLua m_stGCDataInteractive;

protected:
    GameSceneBase* m_pScene = nullptr;
    uint8_t m_cNowGameVer = 0;
    uint8_t m_cLoginType = 255;
    bool m_bCloseSocketInBg = true;

private:
    bool ConnectMainSocket();
    void ChooseTarget();
    void CheckProxyMode();
    void CreateSockets();
    void SwitchToProxy();
    void ReportConnectError(int code);
    bool ConnectAllSocket();
    void ReadStep(std::unique_ptr<TcpClientSock>& socket);
    void SendOn(TcpClientSock* socket, void* message, unsigned short id, int length);
    void SendHeartbeat();
    void RunTimeLock(uint32_t now);
    void ReleaseOneMsg();
    void StopGameSounds();
    using SystemMsgCallback = void (GameViewBase::*)(char*, int);
    void HandleSystemMsg(const char* name, SystemMsgCallback callback, char* message, int length);
    bool ProxyConfigured() const;
    // The Lua function of a kind, called with the buffers filled; its result, 0 without one.
    struct LuaEvent {
        const char* message = nullptr;
        int length = 0;
        bool hasInteractive = false;
        int interactive = 0;
    };
    int CallLuaHandler(GameViewBaseHandlerType type, const LuaEvent& event);
    void ForwardMessage(GameViewBaseHandlerType type, const char* message, int length);

    AniManage* m_pAniManage = nullptr;
    eng::Label* m_pDebugLabel = nullptr; // a child of the view
    std::unique_ptr<TcpClientSock> m_pMainSocket;
    std::unique_ptr<TcpClientSock> m_pAllSocket;
    // Sockets closed while a read step runs; deleted after the pass.
    std::vector<std::unique_ptr<TcpClientSock>> m_vcClosedSockets;
    int m_iSocketStepDepth = 0;
    char m_szMsgBuffer[kMsgBufferSize] = {};
    int m_iMsgLength = 0;
    std::deque<std::vector<char>> m_vcMainMsg;
    std::vector<ClientServerInfo> m_vcServerList;
    int m_iServerIndex = 0;
    int m_iRecvBytes = 0;
    float m_fNoRecvTime = 0.0f;
    double m_dLastTestReqTime = 0;
    double m_dLastTestResTime = 0;
    int m_iTestCount = 0;
    int m_iTestTotal = 0;
};
