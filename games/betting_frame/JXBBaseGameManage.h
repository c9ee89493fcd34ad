#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "games/betting_frame/IBGameCallBack.h"
#include "net/INetLogic.h"
#include "scene/GameViewBase.h"

class TcpClientSock;

namespace ns_bgame_qz_game {

// The network part of a betting game: the main socket (index 0) and the second socket
// (index 1), authentication, server list, keep-alive, and the paced queue of main-socket
// messages. Runs on the main thread, stepped by ReadMsgUpdate.
class JXBBaseGameManage : public INetLogic {
public:
    static constexpr int kMsgBufferSize = 4096;
    static constexpr int kHeadSize = 12;
    static constexpr int kAuthenReqSize = 80;
    static constexpr int kAuthenResSize = 68;
    static constexpr uint32_t kKeepAliveMs = 20000;
    static constexpr uint16_t kKeepAlive = 0xFF01;
    static constexpr uint16_t kKickOut = 0xFF04;
    static constexpr uint16_t kServerList = 0xFF12;
    static constexpr uint16_t kAuthenReq = 0xFFA0;
    static constexpr uint16_t kAuthenRes = 0xFFA1;
    static constexpr uint16_t kActiveMoney = 0xFFA3;
    static constexpr uint16_t kTaskInfo = 0xFFA4;
    static constexpr uint16_t kTaskTips = 0xFFA5;
    static constexpr uint16_t kGiftPackage = 0xFFA6;
    enum ErrorCode { kNoServer = 125, kListFailed = 126, kListEmpty = 128, kListRefused = 129, kSecondFailed = 225,
                     kMainDropped = 1001, kSecondDropped = 1002 };

    explicit JXBBaseGameManage(IBGameCallBack* owner);
    virtual ~JXBBaseGameManage();
    JXBBaseGameManage(const JXBBaseGameManage&) = delete;
    JXBBaseGameManage& operator=(const JXBBaseGameManage&) = delete;

    // INetLogic.
    void CallbackDelSocketNode(int index, int reason) override;
    bool CallbackTCPReadData(int index, char* data, int len) override;

    // The marker and id are written into the caller's message; 0 when not sent.
    virtual int SendMsgToMainSocket(void* msg, unsigned short id, int len, std::string key = std::string());
    virtual int SendMsgToAllSocket(void* msg, unsigned short id, int len, std::string key = std::string());
    virtual void SendAuthenReq(int index, bool again = false);
    // The fields of an authentication request (0xFFA0).
    struct AuthenFields {
        int32_t userId = 0;
        int32_t lockServerId = 0;
        const char* token = "";
        std::size_t tokenSize = 0;
        const char* version = "";
        std::size_t versionSize = 0;
        uint8_t gameVersion = 0;
        int32_t vipType = 0;
        uint8_t clientKind = 0;
        uint8_t language = 0;
        int32_t extra = 0;
    };
    // Builds the request from the fields and sends it on the main socket (0) or the second one (1).
    void SendAuthenRecord(int index, const AuthenFields& fields);
    virtual void SendKeepAliveMsg(int index);
    virtual bool FirstHandleMainSocketNetMsg(char* msg, int len);
    virtual void HandleMainSocketNetMsg(char* msg, int len);
    virtual void HandleAllSocketNetMsg(char* msg, int len);

    // The first server of the game from the lobby's list: 1 when there is one.
    int GetEnterServerInfo(int gameId, long long coins);
    void SetCurrentServer(const ClientServerInfo& server) { m_stCurServer = server; }
    const ClientServerInfo& GetCurrentServer() const { return m_stCurServer; }
    void IniMainSocketAuthen(bool withSecond);
    void IniAllSocketAuthen();
    void ReadMsgUpdate(float dt);
    void CloseAllSocketConnect(bool notify);
    bool IsMainSocketConnect() const;
    bool IsAllSocketConnect() const;
    void CallGameError(int type, int code, int code2, std::string text);
    void ClearDataBeforeEnter();
    // Empties the queue of main-socket messages; the holds stay as they are.
    void ClearMainMsgQueue() { m_vcMainMsg.clear(); }
    uint8_t GetGameVersion() const { return m_cGameVer; }
    std::size_t GetQueuedMsgCount() const { return m_vcMainMsg.size(); }
    const std::vector<ClientServerInfo>& GetServerList() const { return m_vcServerList; }
    TcpClientSock* GetMainSocket() const { return m_pTcpMainSock.get(); }
    TcpClientSock* GetAllSocket() const { return m_pTcpAllSock.get(); }
    // The shared keep-alive clock starts again at the next update.
    static void ResetKeepAliveClock() { s_bKeepAliveStarted = false; }

    void HandleKickOutServer(char* msg, int len);
    void HandleGetCServerListMsg(char* msg, int len);
    void HandleAuthenRes(char* msg, int len);
    void HandleActiveMoney(char* msg, int len);
    void HandleActGameBaseTaskInfo(char* msg, int len);
    void HandleActGameBaseTaskTips(char* msg, int len);
    void HandleActGameGetLiBao(char*, int) {}

    int m_iLockServerID = 0;
    int m_iLockMainMsgTime = 0;
    int m_iLockMainMsgCount = 0;

protected:
    uint8_t m_cGameVer = 0;
    bool m_bUseProxy = false;
    char m_szProxyHost[64] = {};
    int m_iProxyPort = 0;
    int m_iProxyStart = 0;

private:
    struct QueuedMsg {
        char data[kMsgBufferSize];
        int length;
    };

    bool ProxyUsable() const { return m_szProxyHost[0] != '\0' && m_iProxyPort >= 1; }
    void PrepareProxy();
    void CreateSockets(bool withSecond);
    bool ConnectMainOnce(ClientServerInfo& used);
    int SendOn(TcpClientSock* socket, void* msg, unsigned short id, int len);
    void KeepAliveStep();
    void ReleaseStep(float dt);

    IBGameCallBack* m_pOwner;
    ClientServerInfo m_stCurServer{};
    std::unique_ptr<TcpClientSock> m_pTcpMainSock;
    std::unique_ptr<TcpClientSock> m_pTcpAllSock;
    char m_szMainRecv[kMsgBufferSize] = {};
    char m_szAllRecv[kMsgBufferSize] = {};
    std::vector<ClientServerInfo> m_vcServerList;
    std::deque<QueuedMsg> m_vcMainMsg;

    static bool s_bKeepAliveStarted;
    static uint32_t s_uLastKeepAlive;
};

} // namespace ns_bgame_qz_game
