/*
 * Connects a betting game to its server over a main socket and a second one on the next port, and
 * passes messages and errors to the owner. IniMainSocketAuthen() connects and sends the login; a
 * good answer opens the second socket. ReadMsgUpdate() must run regularly: it reads the sockets,
 * sends keep-alives and releases queued messages. Main-socket messages wait in a queue that locks
 * can hold back, unless they are handled on arrival, while those of the second socket go straight
 * to the owner. A server list in reply restarts the connecting with its entries.
 */
#include "games/betting_frame/JXBBaseGameManage.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "backend/DataModel.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "framework/TKCommonFunc.h"
#include "net/TcpClientSock.h"
#include "scene/GameRecords.h"

namespace ns_bgame_qz_game {

namespace {

constexpr int kConnectTimeout = 5;
constexpr int kProxyTimeout = 3;
// Once switched on, the proxy is used for at most an hour before a new connection tries the direct
// way again.
constexpr int kProxyModeSeconds = 3600;
constexpr int kKickOutTextSize = 512;
constexpr int kListEntrySize = 16;

int32_t NowSeconds()
{
    return static_cast<int32_t>(eng::Clock::getInstance().nowSeconds());
}

std::string DottedText(uint32_t networkOrder)
{
    in_addr address{};
    address.s_addr = networkOrder;
    // inet_ntoa returns a static buffer that its next call overwrites; the returned string is a
    // copy.
    return inet_ntoa(address);
}

// Writes the lowest byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void PutU32(unsigned char* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

TKByteReader ReaderOf(const char* msg, int len)
{
    // A negative length becomes 0 instead of turning into a huge unsigned size.
    return TKByteReader(msg, len > 0 ? static_cast<std::size_t>(len) : 0);
}

// True when the message holds `size` bytes; else logs and drops it.
bool Holds(const char* name, int len, int size)
{
    if (len >= size)
        return true;
    eng::log("%s: message of %d bytes dropped", name, len);
    return false;
}

// The id is in bytes 4 and 5, low byte first. The casts to uint8_t keep bytes above 127 from being
// sign-extended into the result. The caller must already have checked that the message has a full
// head.
uint16_t IdOf(const char* msg)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(msg[4]) | (static_cast<uint8_t>(msg[5]) << 8));
}

} // namespace

// Static, so all managers share one keep-alive clock.
bool JXBBaseGameManage::s_bKeepAliveStarted = false;
uint32_t JXBBaseGameManage::s_uLastKeepAlive = 0;

JXBBaseGameManage::JXBBaseGameManage(IBGameCallBack* owner) : m_pOwner(owner)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

// Destroying the owned sockets needs the full TcpClientSock type, which is included here.
JXBBaseGameManage::~JXBBaseGameManage() = default;

// Only loads the addresses and clears the server lock; connecting is a separate step. Returns 0,
// with the current server unchanged, when the game has no server entry.
int JXBBaseGameManage::GetEnterServerInfo(int gameId, long long)
{
    const ServerInfoRes* server = DataModel::getInstance()->getBGameServerInfo(gameId);
    if (!server)
        return 0;
    m_iLockServerID = 0;
    m_stCurServer.uIP = server->iServerIP;
    m_stCurServer.iPort = server->iServerPort;
    m_stCurServer.uProxyIP = server->iServerIP2;
    m_stCurServer.iProxyPort = server->iServerPort2;
    return 1;
}

// Clears the sockets' old proxy settings and decides whether proxy mode still holds. It runs
// before CreateSockets(), which sets the proxy again if the mode is still on.
void JXBBaseGameManage::PrepareProxy()
{
    if (m_pTcpMainSock)
        m_pTcpMainSock->ClearProxyInfo();
    if (m_pTcpAllSock)
        m_pTcpAllSock->ClearProxyInfo();
    if (m_bUseProxy && NowSeconds() - m_iProxyStart > kProxyModeSeconds)
        m_bUseProxy = false;
    if (m_bUseProxy && !ProxyUsable())
        m_bUseProxy = false;
}

// Existing sockets are kept, and withSecond set to false does not remove a second one. The first
// constructor argument, 0 or 1, matches the index that the callbacks test.
void JXBBaseGameManage::CreateSockets(bool withSecond)
{
    if (!m_pTcpMainSock)
        m_pTcpMainSock = std::make_unique<TcpClientSock>(0, this, kMsgBufferSize, kMsgBufferSize);
    if (!m_pTcpAllSock && withSecond)
        m_pTcpAllSock = std::make_unique<TcpClientSock>(1, this, kMsgBufferSize, kMsgBufferSize);
    if (!m_bUseProxy)
        return;
    const auto port = static_cast<unsigned short>(m_iProxyPort);
    for (TcpClientSock* socket : {m_pTcpMainSock.get(), m_pTcpAllSock.get()}) {
        if (socket)
            socket->IniProxyInfo(m_szProxyHost, port, PROXY_TYPE_HTTP, nullptr, nullptr);
    }
}

// Makes one attempt. A waiting list entry becomes the current server and leaves the list, so each
// entry is tried once. The address really dialled goes back in `used`, also on failure, for the
// caller's logs and for the second socket.
bool JXBBaseGameManage::ConnectMainOnce(ClientServerInfo& used)
{
    m_pTcpMainSock->DisconnectServer(1, false);
    if (!m_vcServerList.empty()) {
        m_stCurServer = m_vcServerList.front();
        m_vcServerList.erase(m_vcServerList.begin());
    }
    used = m_stCurServer;
    // The proxy address replaces the normal one only when both its port and its IP are set;
    // otherwise the server's normal address is dialled even in proxy mode.
    if (m_bUseProxy && m_stCurServer.iProxyPort > 0 && m_stCurServer.uProxyIP != 0) {
        used.uIP = m_stCurServer.uProxyIP;
        used.iPort = m_stCurServer.iProxyPort;
    }
    const std::string address = DottedText(used.uIP);
    eng::log("Connect m_pTcpMainSock IP:%s Port:%d", address.c_str(), used.iPort);
    return m_pTcpMainSock->ConnectServer(address.c_str(), static_cast<unsigned short>(used.iPort), kConnectTimeout,
                                         kProxyTimeout) > 0;
}

// Tries the listed servers first, then the last one again through the proxy, then gives up. With A
// and B listed, a usable proxy and proxy mode off, the attempts are A, B, B by proxy, and then the
// error kNoServer. If proxy mode was already on, a failure with an empty list ends at once.
void JXBBaseGameManage::IniMainSocketAuthen(bool withSecond)
{
    ClientServerInfo used{};
    for (;;) {
        PrepareProxy();
        CreateSockets(withSecond);
        if (ConnectMainOnce(used))
            break;
        const std::string address = DottedText(used.uIP);
        if (!m_vcServerList.empty()) {
            withSecond = true;
            continue;
        }
        // Ends the loop: either the proxy has already been tried or there is none to try.
        if (m_bUseProxy || !ProxyUsable()) {
            CallGameError(0, kNoServer, 0, std::string());
            return;
        }
        eng::log("IP:%s Port:%d,Connect fail, use proxy reconnect!!", address.c_str(), used.iPort);
        m_bUseProxy = true;
        m_iProxyStart = NowSeconds();
    }
    // Entries left over after a success are dropped, or a later reconnect would take them instead
    // of the current server.
    m_vcServerList.clear();
    eng::log("send authen  IP:%s Port:%d ", DottedText(used.uIP).c_str(), used.iPort);
    SendAuthenReq(0, false);
    // The second socket dials the current server's IP at its port + 1, so it must find the address
    // that worked here, which may be the proxy one.
    if (m_pTcpAllSock)
        m_stCurServer = used;
}

// Called once the main login has succeeded. If the main socket used port 9000, this one dials
// 9001. Does nothing when there is no second socket or it is already connected.
void JXBBaseGameManage::IniAllSocketAuthen()
{
    if (!m_pTcpAllSock || m_pTcpAllSock->IsSocketConnectOK())
        return;
    m_pTcpAllSock->DisconnectServer(1, false);
    const std::string address = DottedText(m_stCurServer.uIP);
    const int port = m_stCurServer.iPort + 1;
    eng::log("Connect m_pTcpAllSock IP:%s Port:%d", address.c_str(), port);
    if (m_pTcpAllSock->ConnectServer(address.c_str(), static_cast<unsigned short>(port), kConnectTimeout,
                                     kConnectTimeout) <= 0) {
        CallGameError(0, kSecondFailed, 0, std::string());
        return;
    }
    SendAuthenReq(1, false);
}

// Writes the type and the id into the caller's own buffer before sending, so the buffer must be
// writable and start with room for the head. Id 0xE015 is stored as 0x15 in byte 4 and 0xE0 in
// byte 5. A result of 0 covers everything refused here.
int JXBBaseGameManage::SendOn(TcpClientSock* socket, void* msg, unsigned short id, int len)
{
    if (!socket || !socket->IsSocketConnectOK() || !msg)
        return 0;
    if (len < kHeadSize || len > kMsgBufferSize) {
        eng::log("SendMsg: message 0x%X of %d bytes not sent", id, len);
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(msg);
    bytes[0] = 3;
    bytes[4] = static_cast<unsigned char>(id & 0xFF);
    bytes[5] = static_cast<unsigned char>(id >> 8);
    return socket->SendMsg(static_cast<const char*>(msg), len);
}

int JXBBaseGameManage::SendMsgToMainSocket(void* msg, unsigned short id, int len, std::string)
{
    return SendOn(m_pTcpMainSock.get(), msg, id, len);
}

int JXBBaseGameManage::SendMsgToAllSocket(void* msg, unsigned short id, int len, std::string)
{
    return SendOn(m_pTcpAllSock.get(), msg, id, len);
}

void JXBBaseGameManage::SendAuthenReq(int index, bool)
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    static const char kVersion[] = "v1.0.0";
    AuthenFields fields;
    fields.userId = user->m_iUserID;
    fields.lockServerId = m_iLockServerID;
    fields.token = user->m_szToken;
    fields.tokenSize = sizeof(user->m_szToken);
    fields.version = kVersion;
    // sizeof counts the closing zero, so this is 7 for the six characters.
    fields.versionSize = sizeof kVersion;
    fields.gameVersion = m_cGameVer;
    fields.vipType = user->m_iVipType;
    fields.clientKind = static_cast<uint8_t>(BaseLogic::s_cNowVerType);
    fields.language = static_cast<uint8_t>(BaseFunc::getInstance()->getSysLangType());
    SendAuthenRecord(index, fields);
}

// Lays the login out at fixed byte offsets instead of copying a struct, so compiler padding cannot
// shift a field. The texts are copied here, so the pointers in `fields` need to live only until
// this returns.
void JXBBaseGameManage::SendAuthenRecord(int index, const AuthenFields& fields)
{
    if (index != 0 && index != 1)
        return;
    // Starts as zeros, so the bytes that no field fills, such as 69 to 71, go out as 0.
    unsigned char request[kAuthenReqSize] = {};
    PutU32(request + 12, static_cast<uint32_t>(fields.userId));
    PutU32(request + 16, static_cast<uint32_t>(fields.lockServerId));
    // The token and version fields always end in a zero.
    CopyTextField(reinterpret_cast<char*>(request + 20), 32, fields.token, fields.tokenSize);
    CopyTextField(reinterpret_cast<char*>(request + 52), 12, fields.version, fields.versionSize);
    request[64] = fields.gameVersion;
    request[65] = static_cast<unsigned char>(fields.vipType & 0xFF);
    request[66] = 1;
    request[67] = fields.clientKind;
    request[68] = fields.language;
    PutU32(request + 72, static_cast<uint32_t>(fields.extra));
    if (index == 0)
        SendMsgToMainSocket(request, kAuthenReq, kAuthenReqSize);
    else
        SendMsgToAllSocket(request, kAuthenReq, kAuthenReqSize);
}

// The message is a bare head; SendOn() fills in the type and the id.
void JXBBaseGameManage::SendKeepAliveMsg(int index)
{
    char message[kHeadSize] = {};
    if (index == 0)
        SendMsgToMainSocket(message, kKeepAlive, kHeadSize);
    else if (index == 1)
        SendMsgToAllSocket(message, kKeepAlive, kHeadSize);
}

// Only reason 0 is reported to the owner as a dropped connection.
void JXBBaseGameManage::CallbackDelSocketNode(int index, int reason)
{
    if (reason != 0)
        return;
    if (index == 0)
        CallGameError(0, kMainDropped, 0, std::string());
    else if (index == 1)
        CallGameError(0, kSecondDropped, 0, std::string());
}

// Returns false only for a length that is negative or larger than the buffer. A message too short
// for a head is dropped but still answered with true.
bool JXBBaseGameManage::CallbackTCPReadData(int index, char* data, int len)
{
    if (index != 0 && index != 1)
        return true;
    if (len > kMsgBufferSize || len < 0) {
        eng::log("CallbackTCPReadData: message of %d bytes on socket %d refused", len, index);
        return false;
    }
    if (len < kHeadSize) {
        eng::log("CallbackTCPReadData: message of %d bytes on socket %d dropped", len, index);
        return true;
    }
    char* buffer = index == 0 ? m_szMainRecv : m_szAllRecv;
    std::memcpy(buffer, data, static_cast<std::size_t>(len));
    // Clears what a longer earlier message left behind, as the buffer is used again for every
    // message of its socket.
    std::memset(buffer + len, 0, static_cast<std::size_t>(kMsgBufferSize - len));
    if (index == 1) {
        // Handled inside the read, without the queue, so the main-socket locks do not delay it.
        // The buffer is overwritten by the next message, so the owner must copy what it wants to
        // keep.
        HandleAllSocketNetMsg(buffer, len);
        return true;
    }
    if (FirstHandleMainSocketNetMsg(buffer, len))
        return true;
    m_vcMainMsg.emplace_back();
    std::memcpy(m_vcMainMsg.back().data, buffer, kMsgBufferSize);
    m_vcMainMsg.back().length = len;
    return true;
}

// True means the message is finished and must not be queued. A kick-out with code 1 is acted on at
// once, even while the queue is locked; other kick-outs wait their turn, and the owner is asked
// about everything else.
bool JXBBaseGameManage::FirstHandleMainSocketNetMsg(char* msg, int len)
{
    if (IdOf(msg) == kKickOut) {
        TKByteReader reader = ReaderOf(msg, len);
        // The head check alone does not guarantee bytes 14 and 15, so their presence is tested
        // first.
        if (reader.has(14, 2) && reader.u16(14) == 1) {
            HandleKickOutServer(msg, len);
            return true;
        }
        return false;
    }
    return m_pOwner ? m_pOwner->CallBackFirstHandleMainSocketNetMsg(msg, len) : false;
}

void JXBBaseGameManage::ReadMsgUpdate(float dt)
{
    if (IsMainSocketConnect())
        m_pTcpMainSock->ReadSocketNodeData();
    // Tested only after the main read, because a handler run by that read may have closed both
    // sockets.
    if (IsAllSocketConnect())
        m_pTcpAllSock->ReadSocketNodeData();
    KeepAliveStep();
    ReleaseStep(dt);
}

void JXBBaseGameManage::KeepAliveStep()
{
    const uint32_t now = GetTime();
    // The first call only starts the clock, so the first keep-alive goes out a full interval
    // later.
    if (!s_bKeepAliveStarted) {
        s_bKeepAliveStarted = true;
        s_uLastKeepAlive = now;
    }
    if (GetTimeElapsed(now, s_uLastKeepAlive) < kKeepAliveMs)
        return;
    s_uLastKeepAlive = now;
    if (IsMainSocketConnect())
        SendKeepAliveMsg(0);
    if (IsAllSocketConnect())
        SendKeepAliveMsg(1);
}

void JXBBaseGameManage::ReleaseStep(float dt)
{
    const double left = static_cast<double>(m_iLockMainMsgTime) - static_cast<double>(dt) * 1000.0;
    m_iLockMainMsgTime = left > 0 ? static_cast<int>(left) : 0;
    if (m_iLockMainMsgCount > 0 || m_iLockMainMsgTime > 0)
        return;
    m_iLockMainMsgTime = 0;
    // A count below zero is set back to 0, or it would swallow a later lock.
    m_iLockMainMsgCount = 0;
    if (m_vcMainMsg.empty())
        return;
    // The record leaves the queue first: a handler may queue or clear.
    auto record = std::make_unique<QueuedMsg>(m_vcMainMsg.front());
    m_vcMainMsg.pop_front();
    HandleMainSocketNetMsg(record->data, record->length);
}

void JXBBaseGameManage::HandleMainSocketNetMsg(char* msg, int len)
{
    if (!msg || len < kHeadSize) {
        eng::log("HandleMainSocketNetMsg: message of %d bytes dropped", len);
        return;
    }
    switch (IdOf(msg)) {
    case kKickOut: HandleKickOutServer(msg, len); break;
    case kServerList: HandleGetCServerListMsg(msg, len); break;
    case kAuthenRes: HandleAuthenRes(msg, len); break;
    case kActiveMoney: HandleActiveMoney(msg, len); break;
    case kTaskInfo: HandleActGameBaseTaskInfo(msg, len); break;
    case kTaskTips: HandleActGameBaseTaskTips(msg, len); break;
    // Consumed here, so it does not reach the owner through the default case.
    case kGiftPackage: break;
    default:
        if (m_pOwner)
            m_pOwner->CallBackHandleMainSocketNetMsg(msg, len);
        break;
    }
}

void JXBBaseGameManage::HandleAllSocketNetMsg(char* msg, int len)
{
    if (m_pOwner)
        m_pOwner->CallBackHandleAllSocketNetMsg(msg, len);
}

// Replaces the list and closes the main socket before looking at the count, so the error cases
// also leave the manager disconnected with an empty list.
void JXBBaseGameManage::HandleGetCServerListMsg(char* msg, int len)
{
    if (!Holds("HandleGetCServerListMsg", len, 16))
        return;
    TKByteReader reader = ReaderOf(msg, len);
    int count = reader.i32(12);
    m_vcServerList.clear();
    if (m_pTcpMainSock)
        m_pTcpMainSock->DisconnectServer(1, false);
    if (count == -2 || count == -1 || count == 0) {
        CallGameError(0, count == -2 ? kListRefused : count == -1 ? kListFailed : kListEmpty, 0, std::string());
        return;
    }
    // A count above the entries present takes those there are (none: the current server again).
    const int fits = (len - 16) / kListEntrySize;
    if (count > fits) {
        eng::log("HandleGetCServerListMsg: count %d capped to %d", count, fits);
        count = fits;
    }
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 16 + static_cast<std::size_t>(i) * kListEntrySize;
        ClientServerInfo entry{};
        entry.uIP = reader.u32(at);
        entry.iPort = reader.i32(at + 4);
        entry.uProxyIP = reader.u32(at + 8);
        entry.iProxyPort = reader.i32(at + 12);
        m_vcServerList.push_back(entry);
    }
    IniMainSocketAuthen(true);
}

void JXBBaseGameManage::HandleAuthenRes(char* msg, int len)
{
    if (!Holds("HandleAuthenRes", len, kAuthenResSize))
        return;
    TKByteReader reader = ReaderOf(msg, len);
    // The byte is read as signed, so 255 means -1 and counts as success like 0; 1 and above are
    // refusals.
    const int result = static_cast<int8_t>(reader.u8(12));
    if (result < 1)
        IniAllSocketAuthen();
    else
        CloseAllSocketConnect(false);
    if (m_pOwner)
        m_pOwner->CallBackAuthenResult(result, reader.i32(28), reader.i32(24), reader.i32(20), reader.i32(64));
}

void JXBBaseGameManage::HandleKickOutServer(char* msg, int len)
{
    if (!Holds("HandleKickOutServer", len, 16))
        return;
    TKByteReader reader = ReaderOf(msg, len);
    const int kind = reader.u16(12);
    const int code = reader.u16(14);
    const std::string text = reader.text(16, std::min(len - 16, kKickOutTextSize));
    // Kind 2 keeps the connections open. For the others they are closed before the owner is told,
    // so its handler can start a new connection.
    if (kind != 2)
        CloseAllSocketConnect(false);
    CallGameError(1, kind, code, text);
}

void JXBBaseGameManage::HandleActiveMoney(char* msg, int len)
{
    if (!Holds("HandleActiveMoney", len, 20))
        return;
    TKByteReader reader = ReaderOf(msg, len);
    if (m_pOwner)
        m_pOwner->CallBackHandleActiveMoney(reader.i32(12), reader.i32(16));
}

void JXBBaseGameManage::HandleActGameBaseTaskInfo(char* msg, int len)
{
    if (!Holds("HandleActGameBaseTaskInfo", len, 16))
        return;
    TKByteReader reader = ReaderOf(msg, len);
    // A zero in this field means the owner is not told.
    if (reader.i32(12) != 0 && m_pOwner)
        m_pOwner->CallBackHandleActGameBaseTaskInfo(msg, len);
}

void JXBBaseGameManage::HandleActGameBaseTaskTips(char* msg, int len)
{
    if (!Holds("HandleActGameBaseTaskTips", len, 16))
        return;
    TKByteReader reader = ReaderOf(msg, len);
    std::string text = reader.text(16, static_cast<std::size_t>(len - 16));
    // The owner gets a writable pointer into a local string, valid only during the call. An empty
    // text still gives a pointer to a zero.
    if (m_pOwner)
        m_pOwner->CallBackHandleActGameBaseTaskTips(reader.i32(12), &text[0]);
}

void JXBBaseGameManage::CloseAllSocketConnect(bool notify)
{
    for (TcpClientSock* socket : {m_pTcpMainSock.get(), m_pTcpAllSock.get()}) {
        if (socket && socket->IsSocketConnectOK())
            socket->DisconnectServer(1, notify);
    }
}

bool JXBBaseGameManage::IsMainSocketConnect() const
{
    return m_pTcpMainSock && m_pTcpMainSock->IsSocketConnectOK();
}

bool JXBBaseGameManage::IsAllSocketConnect() const
{
    return m_pTcpAllSock && m_pTcpAllSock->IsSocketConnectOK();
}

void JXBBaseGameManage::CallGameError(int type, int code, int code2, std::string text)
{
    if (m_pOwner)
        m_pOwner->CallBackGameError(type, code, code2, std::move(text));
}

// Drops messages and locks left from the previous game, which could otherwise reach the next one
// or hold up its queue. Sockets, server list and proxy mode stay as they are.
void JXBBaseGameManage::ClearDataBeforeEnter()
{
    m_iLockMainMsgTime = 0;
    m_iLockMainMsgCount = 0;
    m_vcMainMsg.clear();
}

} // namespace ns_bgame_qz_game
