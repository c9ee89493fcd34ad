/*
 * Runs the connection side of the world chat. A connect starts from a snapshot request and runs
 * either on the caller's thread or on the worker, which polls a flag, builds a fresh pair of
 * sockets and leaves them in a result slot. ReadMsgUpdate, called once per frame, moves that
 * result into the member sockets, reads them and sends the periodic keep-alive. Received data
 * comes back through CallbackTCPReadData, which picks a handler by socket index and message id. A
 * server list message closes the pair and starts a new connect with the listed servers as
 * redirects.
 */
#include "lobby/social/Lobby_ChatManage.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include "backend/DataModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKLocalData.h"
#include "lobby/social/Lobby_ChatManageImpl.h"
#include "scene/GameRecords.h"
#include "scene/GameSceneBase.h"

namespace {
Lobby_ChatManage* g_pChatManage = nullptr;

constexpr int kConnectTimeout = 5;
constexpr int kProxyTimeout = 3;
constexpr int kSecondProxyTimeout = 5;

// Writes the low byte first whatever the platform's byte order: 0xFFA0 becomes A0 FF.
void PutU16(unsigned char* at, uint16_t value)
{
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void PutU32(unsigned char* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// Sets only bytes 0, 4 and 5 of the 12-byte head; the other head bytes stay as the caller left
// them, so buffers are zeroed before they get here.
void WriteHead(unsigned char* message, uint16_t id)
{
    message[0] = 3;
    PutU16(message + 4, id);
}

std::string DottedAddress(uint32_t address)
{
    in_addr in{};
    in.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &in, text, sizeof(text));
    return text;
}

// The index given here comes back in CallbackTCPReadData and selects the handler: 0 for the main
// socket, 1 for the second.
std::unique_ptr<TcpClientSock> NewSocket(int index, INetLogic* owner)
{
    auto socket = std::make_unique<TcpClientSock>(index, owner, Lobby_ChatManage::kReadSize,
                                                  Lobby_ChatManage::kWriteSize);
    socket->ClearProxyInfo();
    return socket;
}

// Accepts null, which both members hold until a first connect succeeds.
bool IsOpen(const std::unique_ptr<TcpClientSock>& socket) { return socket && socket->IsSocketConnectOK(); }
} // namespace

// Raised by StartAsyncConnect and lowered by the worker. Being static, it outlives the client, so
// destroyInstance has to reset it.
std::atomic<bool> Lobby_ChatManage::m_bAsyncMainSocketAuthen{false};
// Guards the request slot. The worker holds it for a whole connect, so the main thread should take
// it only when no connect is pending.
TKMutexLock Lobby_ChatManage::m_ConnectMainSocketLock;

Lobby_ChatManage* Lobby_ChatManage::shared()
{
    if (!g_pChatManage) {
        g_pChatManage = new Lobby_ChatManage();
        // Started only after the constructor has finished, because Run uses m_pImpl at once.
        g_pChatManage->Start();
    }
    return g_pChatManage;
}

bool Lobby_ChatManage::hasInstance() { return g_pChatManage != nullptr; }

void Lobby_ChatManage::destroyInstance()
{
    if (!g_pChatManage)
        return;
    Lobby_ChatManage* chat = g_pChatManage;
    chat->m_bStopWorker.store(true);
    // The worker checks the stop flag only between connects, so this wait can last as long as a
    // connect in progress. The done flag stays false until Run ends, which also covers a thread
    // that has not reached Run yet.
    while (!chat->m_bWorkerDone.load() || chat->IsRunning())
        usleep(1000);
    // A request raised just before the stop may never have been picked up; left set, it would make
    // the next client's worker connect with an empty request.
    m_bAsyncMainSocketAuthen.store(false);
    g_pChatManage = nullptr;
    delete chat;
}

Lobby_ChatManage::Lobby_ChatManage()
    : m_szRecvBuffer(new char[kReadSize]), m_szTextBuffer(new char[kBufferSize]()),
      m_szSendBuffer(new char[kBufferSize]()), m_pImpl(std::make_unique<Impl>())
{
    // Continues the stored count, so the limit of kMaxNetTests spans launches and not just one
    // run.
    m_iNetTestNum = TKLocalData::sharedLocalData()->getIntegerForKey(kNetTestNumKey, 0);
    std::srand(static_cast<unsigned>(eng::Clock::getInstance().nowTimeT()));
}

// Defined here because the header only forward-declares Impl and TcpClientSock, and unique_ptr
// needs complete types to delete them.
Lobby_ChatManage::~Lobby_ChatManage() = default;

// ---------------------------------------------------------------- worker

void Lobby_ChatManage::Run()
{
    while (!m_bStopWorker.load()) {
        if (!m_bAsyncMainSocketAuthen.load()) {
            usleep(1000);
            continue;
        }
        // StartAsyncConnect raises the flag while holding this lock, so getting it here means the
        // request is completely written.
        m_ConnectMainSocketLock.Lock();
        ConnectResult result = RunConnectSequence(m_pImpl->request);
        {
            // A separate lock, held just for the move, so the main thread can collect a result
            // without waiting behind the connect lock.
            std::lock_guard<TKMutexLock> handOff(m_pImpl->handOffLock);
            m_pImpl->result = std::move(result);
            m_pImpl->hasResult = true;
        }
        // Lowered only after hasResult is set. In the opposite order IsConnectPending could
        // briefly see neither, and a second connect could start over an uncollected result.
        m_bAsyncMainSocketAuthen.store(false);
        m_ConnectMainSocketLock.UnLock();
    }
    m_bWorkerDone.store(true);
}

// Works on the request and local sockets and leaves the connection members alone, which lets it
// run on either thread. On failure the result carries no sockets, only the last server tried.
Lobby_ChatManage::ConnectResult Lobby_ChatManage::RunConnectSequence(const ConnectRequest& request)
{
    ConnectResult result;
    result.server = request.server;
    std::unique_ptr<TcpClientSock> mainSocket = NewSocket(0, this);
    std::size_t next = 0;
    for (;;) {
        // Redirects replace the requested server rather than follow it: with redirects A and B the
        // loop tries A, then B, then gives up. With none, the requested server is tried once.
        if (next < request.redirects.size()) {
            result.server = request.redirects[next++];
            result.usedRedirect = true;
        }
        result.address = DottedAddress(result.server.uIP);
        result.port = result.server.iPort;
        eng::log("Connect room socket. IP:%s Port:%d", result.address.c_str(), result.port);
        if (mainSocket->ConnectServer(result.address.c_str(), static_cast<unsigned short>(result.port),
                                      kConnectTimeout, kProxyTimeout) >= 0)
            break;
        if (next >= request.redirects.size())
            return result;
    }
    result.connected = true;
    mainSocket->SendMsg(reinterpret_cast<const char*>(request.authen), kAuthenReqSize);
    std::unique_ptr<TcpClientSock> secondSocket = NewSocket(1, this);
    // The second socket uses the same address on the next port: main port 7000 gives 7001.
    const auto secondPort = static_cast<unsigned short>(result.port + 1);
    // A failure here does not fail the connect; the unopened socket is still handed over, and
    // SendOn skips it.
    if (secondSocket->ConnectServer(result.address.c_str(), secondPort, kConnectTimeout, kSecondProxyTimeout) >= 0)
        secondSocket->SendMsg(reinterpret_cast<const char*>(request.authen), kAuthenReqSize);
    result.mainSocket = std::move(mainSocket);
    result.secondSocket = std::move(secondSocket);
    return result;
}

// ---------------------------------------------------------------- connection

bool Lobby_ChatManage::GetEnterServerInfo()
{
    const ServerInfoRes server = DataModel::getInstance()->FindCanPlayServerInfo(kChatGameId, 0);
    if (server.iGameId <= 0)
        return false;
    m_CurServer.uIP = server.iServerIP;
    m_CurServer.iPort = server.iServerPort;
    m_CurServer.uProxyIP = server.iServerIP2;
    m_CurServer.iProxyPort = server.iServerPort2;
    return true;
}

// The flag is read before hasResult, matching the worker's order of setting hasResult first, so a
// connect that finishes between the two reads is still seen as pending.
bool Lobby_ChatManage::IsConnectPending()
{
    return m_bAsyncMainSocketAuthen.load() || m_pImpl->hasResult.load();
}

void Lobby_ChatManage::IniMainSocketAuthen(bool async)
{
    // The server lookup runs first, so m_CurServer is refreshed even when a pending connect ends
    // the call; that connect is unaffected, as it uses its own copy.
    if (!GetEnterServerInfo() || IsConnectPending())
        return;
    if (async)
        StartAsyncConnect();
    else
        ConnectMainSocketAuthen();
}

// Gathers on the calling thread all that the connect needs, so the worker reads neither the user
// model nor the current server. The swap empties m_vcRedirect, so a redirect list serves one
// connect, successful or not.
Lobby_ChatManage::ConnectRequest Lobby_ChatManage::MakeConnectRequest()
{
    ConnectRequest request;
    request.server = m_CurServer;
    request.redirects.swap(m_vcRedirect);
    BuildAuthenReq(request.authen);
    return request;
}

// Callers check IsConnectPending first; otherwise the lock would block the main thread until the
// running connect ended.
void Lobby_ChatManage::StartAsyncConnect()
{
    // Nothing reads or sends on the old pair while the worker connects a new one.
    CloseSockets();
    std::lock_guard<TKMutexLock> lock(m_ConnectMainSocketLock);
    m_pImpl->request = MakeConnectRequest();
    m_bAsyncMainSocketAuthen.store(true);
}

// Must not be called from a message handler: a successful connect replaces the member sockets,
// destroying the one still being read.
void Lobby_ChatManage::ConnectMainSocketAuthen()
{
    CloseSockets();
    ConnectResult result = RunConnectSequence(MakeConnectRequest());
    InstallConnectResult(result);
}

void Lobby_ChatManage::TakeConnectResult()
{
    if (!m_pImpl->hasResult.load())
        return;
    ConnectResult result;
    {
        std::lock_guard<TKMutexLock> handOff(m_pImpl->handOffLock);
        if (!m_pImpl->hasResult)
            return;
        result = std::move(m_pImpl->result);
        // Resets the moved-from slot so that nothing of this connect is left for the next one.
        m_pImpl->result = ConnectResult();
        m_pImpl->hasResult = false;
    }
    InstallConnectResult(result);
}

void Lobby_ChatManage::InstallConnectResult(ConnectResult& result)
{
    // Done before the success check, so after a failed redirect round the current server is the
    // last redirect tried.
    if (result.usedRedirect)
        m_CurServer = result.server;
    if (!result.connected) {
        eng::log("Lobby_ChatManage: no chat server answered");
        if (GameSceneBase::m_pGameScene) {
            char empty[1] = {};
            GameSceneBase::m_pGameScene->CallBackProxyNotConnectIP(empty);
        }
        return;
    }
    m_vcRedirect.clear();
    std::snprintf(m_szConnectIP, sizeof(m_szConnectIP), "%s", result.address.c_str());
    m_iConnectPort = result.port;
    // Destroys the previous pair. On the asynchronous path this happens at the start of
    // ReadMsgUpdate, before either socket is read.
    m_pMainSocket = std::move(result.mainSocket);
    m_pSecondSocket = std::move(result.secondSocket);
}

// Disconnects but keeps the socket objects, so a handler may call this while ReadSocket is still
// inside one of them.
void Lobby_ChatManage::CloseSockets()
{
    if (IsOpen(m_pMainSocket))
        m_pMainSocket->DisconnectServer(1, false);
    if (IsOpen(m_pSecondSocket))
        m_pSecondSocket->DisconnectServer(1, false);
}

void Lobby_ChatManage::CloseAllSocketConnect(bool notify)
{
    if (IsOpen(m_pMainSocket))
        m_pMainSocket->DisconnectServer(1, notify);
    if (IsOpen(m_pSecondSocket))
        m_pSecondSocket->DisconnectServer(1, notify);
}

bool Lobby_ChatManage::IsMainSocketConnect() const { return IsOpen(m_pMainSocket); }

bool Lobby_ChatManage::HasLogined() const { return m_bAuthened && IsMainSocketConnect(); }

void Lobby_ChatManage::BuildAuthenReq(unsigned char* request) const
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    const GlobalGameInfo& game = GameSceneBase::m_GlobalGameInfo;
    // The gaps between the fields below are never written, so this is what makes them zero.
    std::memset(request, 0, kAuthenReqSize);
    WriteHead(request, kAuthenReq);
    PutU32(request + 12, static_cast<uint32_t>(user->m_iUserID));
    CopyTextField(reinterpret_cast<char*>(request + 20), 32, user->m_szToken, sizeof(user->m_szToken));
    std::memcpy(request + 52, "v1.0.0", 6);
    request[64] = m_cProtocolVer;
    request[65] = static_cast<unsigned char>(user->m_iVipType);
    request[66] = 1;
    request[67] = static_cast<unsigned char>(game.cClientKind);
    request[68] = static_cast<unsigned char>(game.iLanguage);
    PutU32(request + 72, static_cast<uint32_t>(game.iAuthenExtra));
    // Returns the id taken from the latest accepted server list, 0 before that. It fills bytes 76
    // to 79, the end of the 80-byte request.
    PutU32(request + 76, static_cast<uint32_t>(m_iServerListID));
}

void Lobby_ChatManage::SendAuthenReq(int index)
{
    if (index != 0 && index != 1)
        return;
    unsigned char request[kAuthenReqSize];
    BuildAuthenReq(request);
    SendOn(index == 0 ? m_pMainSocket.get() : m_pSecondSocket.get(), request, kAuthenReq, kAuthenReqSize);
}

// Drops the message silently if the socket is not open or the length is outside 12 to 4096. The
// head is written into the caller's buffer, which must therefore be writable.
void Lobby_ChatManage::SendOn(TcpClientSock* socket, void* message, unsigned short id, int length)
{
    if (!socket || !socket->IsSocketConnectOK() || !message || length < kHeadSize || length > kBufferSize)
        return;
    auto* bytes = static_cast<unsigned char*>(message);
    WriteHead(bytes, id);
    socket->SendMsg(reinterpret_cast<const char*>(bytes), length);
}

void Lobby_ChatManage::SendMsgToMainSocket(void* message, unsigned short id, int length)
{
    SendOn(m_pMainSocket.get(), message, id, length);
}

// Sends on the second socket only, despite the name.
void Lobby_ChatManage::SendMsgToALLSocket(void* message, unsigned short id, int length)
{
    SendOn(m_pSecondSocket.get(), message, id, length);
}

// ---------------------------------------------------------------- per frame

void Lobby_ChatManage::ReadMsgUpdate()
{
    // Must come before the reads, since it may replace both sockets.
    TakeConnectResult();
    if (!IsConnectPending()) {
        ReadSocket(m_pMainSocket.get());
        ReadSocket(m_pSecondSocket.get());
    }
    const uint32_t now = GetTime();
    if (!m_bKeepAliveStarted) {
        m_bKeepAliveStarted = true;
        m_uKeepAliveTime = now;
    }
    // Unsigned subtraction survives the wrap of the clock: a last time of 4294960000 and a now of
    // 500 give 7796, still under the 10000 limit. The first call only starts the clock, so nothing
    // is sent until a full interval has passed.
    if (now - m_uKeepAliveTime < kKeepAliveMs)
        return;
    m_uKeepAliveTime = now;
    SendKeepAlive();
    SendTestNetReq();
}

void Lobby_ChatManage::ReadSocket(TcpClientSock* socket)
{
    if (!socket)
        return;
    // Lets CallbackTCPReadData notice that a handler closed this socket in the middle of the read.
    m_pReading = socket;
    socket->ReadSocketNodeData();
    m_pReading = nullptr;
}

void Lobby_ChatManage::SendKeepAlive()
{
    unsigned char keepAlive[kHeadSize] = {};
    SendOn(m_pMainSocket.get(), keepAlive, kKeepAlive, kHeadSize);
    unsigned char second[kHeadSize] = {};
    SendOn(m_pSecondSocket.get(), second, kKeepAlive, kHeadSize);
}

// Called with each keep-alive, so it runs at most once per interval until the limit of 20. The
// count is saved after each request, since the constructor reads it back.
bool Lobby_ChatManage::SendTestNetReq()
{
    if (!IsMainSocketConnect() || GameSceneBase::m_GlobalGameInfo.iCountry < 1 || m_iNetTestNum >= kMaxNetTests)
        return false;
    unsigned char request[kNetTestSize] = {};
    SendOn(m_pMainSocket.get(), request, kNetTest, kNetTestSize);
    ++m_iNetTestNum;
    TKLocalData* store = TKLocalData::sharedLocalData();
    store->setIntegerForKey(kNetTestNumKey, m_iNetTestNum);
    store->flush();
    return true;
}

// ---------------------------------------------------------------- socket callbacks

void Lobby_ChatManage::CallbackDelSocketNode(int index, int reason)
{
    (void)index;
    // Open state is asked of the socket itself, so no member is updated, and no reconnect starts
    // from here.
    eng::log("Lobby_ChatManage::CallbackDelSocketNode Type[%d]", reason);
}

bool Lobby_ChatManage::CallbackTCPReadData(int index, char* data, int length)
{
    // A length of exactly kReadSize still fits the receive buffer. Zero passes here and is dropped
    // by the head check in the handler.
    if (length > kReadSize || length < 0 || !data) {
        eng::log("Lobby_ChatManage: message of %d bytes refused", length);
        return false;
    }
    if (m_pReading && !m_pReading->IsSocketConnectOK()) {
        // A message before this one in the same read closed the connection.
        eng::log("Lobby_ChatManage: message on a closed socket dropped");
        return false;
    }
    std::memcpy(m_szRecvBuffer.get(), data, static_cast<std::size_t>(length));
    if (index == 0)
        HandleMainSocketNetMsg(m_szRecvBuffer.get(), length);
    else if (index == 1)
        HandleALLSocketNetMsg(m_szRecvBuffer.get(), length);
    return true;
}

void Lobby_ChatManage::HandleMainSocketNetMsg(char* message, int length)
{
    TKByteReader reader(message, static_cast<std::size_t>(length));
    // The id at offset 4 and the handlers' reads within the first 12 bytes rely on this check.
    if (!reader.has(0, kHeadSize)) {
        eng::log("Lobby_ChatManage: message of %d bytes without its head dropped", length);
        return;
    }
    switch (reader.u16(4)) {
    case kPlayerInfo: HandleChatPlayerInfo(reader); break;
    case kChatContent: HandleChatContentNotice(reader); break;
    case kRefreshUserInfo: HandleRefreshUserInfoRes(reader); break;
    case kHistoryMsg:
        eng::log(" CHAT_HISTORY_MSG_NOTICE iLen = %d", length);
        HandleHistoryMsg(reader);
        break;
    case kKickOut: HandleKickOutServer(reader); break;
    case kServerList: HandleGetCServerListMsg(reader); break;
    case kAuthenRes: HandleAuthenRes(reader); break;
    default: break;
    }
}

// Handles nothing but the big-prize bulletin. An authentication reply on this socket is ignored,
// so the login state rests on the main socket's reply alone.
void Lobby_ChatManage::HandleALLSocketNetMsg(char* message, int length)
{
    TKByteReader reader(message, static_cast<std::size_t>(length));
    if (!reader.has(0, kHeadSize)) {
        eng::log("Lobby_ChatManage: message of %d bytes without its head dropped", length);
        return;
    }
    const uint16_t id = reader.u16(4);
    eng::log("%x", id);
    if (id == kBigPrizeBull)
        HandleServerBullMsg(reader);
}

// ---------------------------------------------------------------- system messages

void Lobby_ChatManage::HandleAuthenRes(TKByteReader& reader)
{
    if (!reader.has(12, 1)) {
        eng::log("HandleAuthenRes: message of %zu bytes dropped", reader.size());
        return;
    }
    // Read as signed: 0 and negative values such as 0xFF (-1) count as accepted, 1 to 127 as
    // refused.
    const auto result = static_cast<int8_t>(reader.u8(12));
    if (result >= 1) {
        eng::log("HandleAuthenRes: refused [%d]", result);
        CloseSockets();
        return;
    }
    // Set before the event goes out, so that listeners already find HasLogined true.
    m_bAuthened = true;
    // Forced, because a repeat of the same place within 300 seconds would otherwise be skipped
    // after a quick reconnect.
    SendToChatServerMyselfOnline(kLobbyLocation, 0, true);
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kConnectChatServerEvent, nullptr);
}

void Lobby_ChatManage::HandleGetCServerListMsg(TKByteReader& reader)
{
    if (!reader.has(0, kServerListHead)) {
        eng::log("HandleGetCServerListMsg: message of %zu bytes dropped", reader.size());
        return;
    }
    m_vcRedirect.clear();
    // Happens before the count is examined, so a count of -2, -1 or 0 leaves the client
    // disconnected with no new connect.
    CloseSockets();
    const int32_t count = reader.i32(12);
    if (count >= -2 && count <= 0)
        return;
    // Cannot underflow, as the head check guarantees 16 bytes. A 48-byte message holds (48 - 16) /
    // 16 = 2 entries, so a count of 3 is cut to 2.
    const std::size_t present = (reader.size() - kServerListHead) / kServerEntrySize;
    // Counts below -2 get here as 0 wanted entries: no redirects are stored, and the connect goes
    // to the current server.
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (wanted > present)
        eng::log("HandleGetCServerListMsg: count %d cut to the %zu entries present", count, present);
    for (std::size_t i = 0; i < wanted && i < present; ++i) {
        const std::size_t at = kServerListHead + i * kServerEntrySize;
        ClientServerInfo entry{};
        entry.uIP = reader.u32(at);
        entry.iPort = reader.i32(at + 4);
        entry.uProxyIP = reader.u32(at + 8);
        entry.iProxyPort = reader.i32(at + 12);
        m_vcRedirect.push_back(entry);
    }
    // Must be stored before StartAsyncConnect, which copies it into the authentication request.
    m_iServerListID = reader.i32(8);
    GetEnterServerInfo();
    if (!IsConnectPending())
        StartAsyncConnect();
}

void Lobby_ChatManage::HandleKickOutServer(TKByteReader& reader)
{
    if (!reader.has(12, 2)) {
        eng::log("HandleKickOutServer: message of %zu bytes dropped", reader.size());
        return;
    }
    // Reason 2 keeps the connection; any other value closes both sockets, and no reconnect is
    // started here.
    if (reader.u16(12) != 2)
        CloseSockets();
}
