#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/TKMutexLock.h"
#include "framework/TKThread.h"
#include "lobby/social/CM_ChatMsgInfo.h"
#include "net/INetLogic.h"
#include "scene/GameViewBase.h"
#include "scene/VexaBigPrizeBullInfo.h"

class ChatContactLists;
class ChatTextFilter;
class IWorldChatCallBack;
struct CM_BlacklistUserInfo;
class TcpClientSock;
class TKByteReader;

// The world-chat client: two sockets to the chat server (the second on the next port), a worker
// that connects and authenticates them when asked, the world message list with its bound, the
// send cool-down and the queue of big-prize bulletins. One object, reached by shared(); all but
// the worker's connect runs on the main thread.
class Lobby_ChatManage : public INetLogic, public TKThread {
public:
    // Events posted on the engine's dispatcher.
    static constexpr const char* kAddNewChatMessageEvent = "EVENT_ADD_NEW_CHAT_MESSAGE"; // data: CM_ChatMsgInfo*
    static constexpr const char* kConnectChatServerEvent = "EVENT_CONNECT_CHAT_SERVER";
    static constexpr const char* kRecvNewBigPrizeBullEvent = "EVENT_RECV_NEW_BIG_PRIZE_BULL";
    static constexpr const char* kNetTestNumKey = "key_chat_net_test_num";

    static constexpr int kChatGameId = 9999;
    static constexpr int kLobbyLocation = 999;
    static constexpr int kReadSize = 10240;
    static constexpr int kWriteSize = 4096;
    static constexpr int kBufferSize = 4096;
    static constexpr int kHeadSize = 12;
    static constexpr int kMassHeadSize = 44;
    static constexpr int kMaxSentText = kBufferSize - kMassHeadSize;
    static constexpr int kMaxNetTests = 20;
    static constexpr uint32_t kKeepAliveMs = 10000;
    static constexpr int kLocationRepeatSeconds = 300;
    static constexpr int kDefaultMsgBound = 100;
    static constexpr int kAuthenReqSize = 80;
    static constexpr int kNetTestSize = 20;
    static constexpr int kMyselfOnlineSize = 24;
    static constexpr int kRefreshReqSize = 40;
    static constexpr int kUpdateUserSize = 176;
    static constexpr std::size_t kServerListHead = 16;
    static constexpr std::size_t kServerEntrySize = 16;

    // Message ids.
    static constexpr uint16_t kKeepAlive = 0xFF01;
    static constexpr uint16_t kKickOut = 0xFF04;
    static constexpr uint16_t kNetTest = 0xFF05;
    static constexpr uint16_t kServerList = 0xFF12;
    static constexpr uint16_t kBigPrizeBull = 0xFF30;
    static constexpr uint16_t kAuthenReq = 0xFFA0;
    static constexpr uint16_t kAuthenRes = 0xFFA1;
    static constexpr uint16_t kPlayerInfo = 0xC001;
    static constexpr uint16_t kChatMass = 0xC002;
    static constexpr uint16_t kChatContent = 0xC004;
    static constexpr uint16_t kRefreshUserInfo = 0xC010;
    static constexpr uint16_t kMyselfOnline = 0xC022;
    static constexpr uint16_t kHistoryMsg = 0xC029;
    static constexpr uint16_t kUpdateUser = 0xC031;

    // The client; the first call makes it and starts its worker.
    static Lobby_ChatManage* shared();
    // Stops the worker and drops the client (tests; the app keeps it to the end).
    static void destroyInstance();
    static bool hasInstance();

    // ---- connection ----
    // Asks for a connection to the data model's chat server; async hands it to the worker.
    void IniMainSocketAuthen(bool async);
    // The connect sequence on the caller's thread (blocks for the connect time-outs).
    void ConnectMainSocketAuthen();
    // Takes the data model's chat server as the current server; false when there is none.
    bool GetEnterServerInfo();
    void CloseAllSocketConnect(bool notify);
    bool IsMainSocketConnect() const;
    // Authenticated once and the main socket open.
    bool HasLogined() const;
    // Once per frame: takes a finished connect, reads both sockets, keeps them alive.
    void ReadMsgUpdate();
    void SendAuthenReq(int index);
    bool SendTestNetReq();
    // The logout reset of the message state.
    void ClearChatData();
    void SendMsgToMainSocket(void* message, unsigned short id, int length);
    void SendMsgToALLSocket(void* message, unsigned short id, int length);
    // Nothing calls these; network-test replies are not read.
    void CallBackGameError(int, int, const char*) {}
    void HandleTestNetNotice(char*, int) {}
    void LoadLocalInfo() {}
    // A connect is asked for or running on the worker.
    static bool IsAsyncConnectPending() { return m_bAsyncMainSocketAuthen.load(); }

    void CallbackDelSocketNode(int index, int reason) override;
    bool CallbackTCPReadData(int index, char* data, int length) override;

    // ---- messages ----
    // A text (at most kMaxSentText bytes) or an emote, echoed into the list.
    void SendChatContentMassReq(char* text, int length, int value);
    void SendChatFaceMassReq(int face, int value);
    // Where the user is; without force a repeat of the same place within 300 s is skipped.
    void SendToChatServerMyselfOnline(int gameId, int value, bool force);
    void SendRefreshUserInfo(int reason);
    void SendToChatUpdateUser();
    void SendToChatUpdateUserShowPropID(int frameId, int bubbleId);
    // The sender is not blacklisted.
    bool JudgeReceiveChatContentNotice(int userId) const;
    // Removes every record of a kind from the list.
    void DeleteChatMsgData(int kind);
    static bool SortMsgByLocalTime(const CM_ChatMsgInfo& a, const CM_ChatMsgInfo& b) { return a.iTime < b.iTime; }

    // Send cool-down: seconds, the last own send (seconds since 1970), and the seconds left now
    // (0 when a send is allowed).
    int GetCoolDown() const { return m_iCoolDown; }
    int GetLastSendTime() const { return m_iLastSendTime; }
    int GetCoolDownLeft(int now) const;
    bool IsInCoolDown(int now) const { return GetCoolDownLeft(now) > 0; }
    // The bound of the world list for server messages.
    int GetMsgBound() const { return m_iMsgBound; }
    int GetChatUserID() const { return m_iChatUserID; }
    // The nickname as own echoes show it, cut to 200 points; filled on first use.
    const std::string& GetCutNickName();
    int GetLastLocationGameID() const { return m_iLastLocationGameID; }

    // ---- text filter ----
    void LoadLocalSensitiveText();
    void ReplaceSensitiveText(char* text, int size, bool ignoreSeparators);
    bool IsTextSensitive(const char* text, bool ignoreSeparators);
    void ReplaceMoreNewline(char* text, int size);

    // ---- contact lists ----
    void ReadAllBlacklistUserInfo(int userId);
    bool AddBlacklistUserInfo(int userId, CM_BlacklistUserInfo& record);
    bool DeleteBlacklistUserInfo(int userId, int blockedId);
    void ReadAllPrivateUserInfo(int userId);
    // The sender's file record of a received message; false for the user's own.
    bool WritePrivateUserInfo(int userId, CM_ChatMsgInfo& message);
    bool DeletePrivateUserInfo(int userId, int contactId);
    void ReadAllBlockWord(int userId);
    bool AddBlackWord(int userId, const std::string& word);
    bool DeleteBlackWord(int userId, const std::string& word);
    ChatContactLists& GetContactLists();
    ChatTextFilter& GetTextFilter();

    // Handlers of messages the server does not send today: a system line of kind -1 from +12,
    // the two bulletins handed to their callbacks, a channel change.
    void HandleChatSysNotice(char* message, int length);
    void HandleFriendSendPropBull(char* message, int length);
    void HandleSendLobbyBull(char* message, int length);
    void HandleDiscussChangeChannel(char* message, int length);
    int GetChannel() const { return m_iChannel; }

    // ---- callbacks ----
    void registerPrivateCallBack(IWorldChatCallBack* callback);
    void unregisterPrivateCallBack(IWorldChatCallBack* callback);
    void registerSendPropBullCallBack(IWorldChatCallBack* callback);
    void unregisterSendPropBullCallBack(IWorldChatCallBack* callback);
    void registerSendBullCallBack(IWorldChatCallBack* callback);
    void unregisterSendBullCallBack(IWorldChatCallBack* callback);

    // The world messages, oldest first.
    std::vector<CM_ChatMsgInfo> m_vcChatMsgDate;
    // Big-prize bulletins, oldest first; the banner takes them from the front.
    std::deque<VexaBigPrizeBullInfo> m_dqBigPrizeBull;

    // Test views of the connection.
    const ClientServerInfo& GetCurrentServer() const { return m_CurServer; }
    const std::vector<ClientServerInfo>& GetRedirectList() const { return m_vcRedirect; }
    int GetNetTestNum() const { return m_iNetTestNum; }
    TcpClientSock* GetMainSocket() const { return m_pMainSocket.get(); }
    TcpClientSock* GetSecondSocket() const { return m_pSecondSocket.get(); }

protected:
    void Run() override;

private:
    struct ConnectRequest;
    struct ConnectResult;
    struct Impl;

    Lobby_ChatManage();
    ~Lobby_ChatManage() override;

    ConnectRequest MakeConnectRequest();
    // Connects and authenticates a pair of sockets of its own (the worker's, or the caller's).
    ConnectResult RunConnectSequence(const ConnectRequest& request);
    // A connect runs, or its result waits to be taken.
    bool IsConnectPending();
    void BuildAuthenReq(unsigned char* request) const;
    void StartAsyncConnect();
    void TakeConnectResult();
    void InstallConnectResult(ConnectResult& result);

    void HandleMainSocketNetMsg(char* message, int length);
    void HandleALLSocketNetMsg(char* message, int length);
    void HandleAuthenRes(TKByteReader& reader);
    void HandleGetCServerListMsg(TKByteReader& reader);
    void HandleKickOutServer(TKByteReader& reader);
    void HandleChatPlayerInfo(TKByteReader& reader);
    void HandleRefreshUserInfoRes(TKByteReader& reader);
    void HandleChatContentNotice(TKByteReader& reader);
    void HandleHistoryMsg(TKByteReader& reader);
    void HandleServerBullMsg(TKByteReader& reader);
    // Reads one socket; what a handler's close leaves in that read is dropped.
    void ReadSocket(TcpClientSock* socket);
    void SendKeepAlive();
    // A received text copied into the work buffer, filtered for kind 0.
    std::string TakeReceivedText(TKByteReader& reader, std::size_t offset, int length, bool worldKind);
    // One history record at `start`; false when it does not fit. `next` follows its text.
    bool ReadHistoryRecord(TKByteReader& reader, std::size_t start, CM_ChatMsgInfo& info, std::size_t& next);
    bool IsBlacklisted(int userId) const;
    // The logout reset of the contact lists: trimmed for the same user, else emptied.
    void ClearContacts(bool sameUser);
    // Appends a server message of kind 0 under the bound.
    void AddBoundedMsg(const CM_ChatMsgInfo& info);
    void PostNewMessage(CM_ChatMsgInfo& info);
    void SendOn(TcpClientSock* socket, void* message, unsigned short id, int length);
    void SendMass(int face, int value, const char* text, int length);
    void CloseSockets();

    static std::atomic<bool> m_bAsyncMainSocketAuthen;
    static TKMutexLock m_ConnectMainSocketLock;

    ClientServerInfo m_CurServer{};
    uint8_t m_cProtocolVer = 2;
    int32_t m_iServerListID = 0;

    int32_t m_iChatUserID = 0;
    std::string m_strCutNickName;
    int32_t m_iCoolDown = 0;
    int32_t m_iLastSendTime = 0;
    int32_t m_iMsgBound = kDefaultMsgBound;
    int32_t m_iLastLocationGameID = kChatGameId;
    int32_t m_iLastLocationTime = 0;

    std::unique_ptr<TcpClientSock> m_pMainSocket;
    std::unique_ptr<TcpClientSock> m_pSecondSocket;
    std::unique_ptr<char[]> m_szRecvBuffer;
    std::vector<ClientServerInfo> m_vcRedirect;
    std::unique_ptr<char[]> m_szTextBuffer;
    std::unique_ptr<char[]> m_szSendBuffer;
    int32_t m_iNetTestNum = 0;
    bool m_bAuthened = false;
    char m_szConnectIP[32] = {};
    int32_t m_iConnectPort = 0;
    int32_t m_iChannel = 0;
    bool m_bKeepAliveStarted = false;
    uint32_t m_uKeepAliveTime = 0;

    // The socket the pump is reading, while it reads.
    TcpClientSock* m_pReading = nullptr;
    std::unique_ptr<Impl> m_pImpl;
    std::atomic<bool> m_bStopWorker{false};
    std::atomic<bool> m_bWorkerDone{false};
};
