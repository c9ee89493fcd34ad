// Connection and authentication of the game view's two sockets.
#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/Settings.h"
#include "framework/SoundManage.h"
#include "framework/TKByteReader.h"
#include "net/TcpClientSock.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"
#include "scene/RoomListLayer.h"

namespace {

constexpr int kConnectTimeout = 5;
constexpr int kProxyTimeout = 3;
// One hour. GameViewBase::onExit tests the same limit with its own literal 3600, so both have to
// change together.
constexpr int kProxyModeSeconds = 3600;

int32_t NowSeconds()
{
    return static_cast<int32_t>(eng::Clock::getInstance().nowSeconds());
}

// inet_ntoa returns a buffer that its next call overwrites, so the text is copied out at once. The
// longest result needs 16 bytes with its final zero; a smaller buffer gets a cut but terminated
// text.
void DottedText(uint32_t networkOrder, char* out, std::size_t size)
{
    in_addr address{};
    address.s_addr = networkOrder;
    std::snprintf(out, size, "%s", inet_ntoa(address));
}

// Writes the lowest byte first whatever the byte order of the machine: 0x01020304 becomes 04 03 02
// 01.
void PutU32(unsigned char* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

// Concerns the proxy from the settings only; the entries of the server list carry proxy addresses
// of their own.
bool GameViewBase::ProxyConfigured() const
{
    return m_GlobalInfo.m_strProxyServer[0] != '\0' && m_GlobalInfo.m_iProxyPort > 0;
}

// Leaves proxy mode when its hour is over or when the settings no longer name a proxy. A start at
// second 1000 still holds at 4600 and ends at 4601. Flag and start time are cleared together.
void GameViewBase::CheckProxyMode()
{
    GlobalInfo& info = m_GlobalInfo;
    const bool expired = info.m_iUseProxyTime >= 1 && NowSeconds() - info.m_iUseProxyTime > kProxyModeSeconds;
    if (expired || (info.m_bUseProxy && !ProxyConfigured())) {
        info.m_bUseProxy = false;
        info.m_iUseProxyTime = 0;
    }
}

void GameViewBase::CreateSockets()
{
    // Existing sockets are kept. The numbers 0 and 1 are the indexes by which
    // CallbackDelSocketNode tells the main socket from the second one.
    if (!m_pMainSocket)
        m_pMainSocket = std::make_unique<TcpClientSock>(0, this, kMsgBufferSize, kMsgBufferSize);
    if (!m_pAllSocket)
        m_pAllSocket = std::make_unique<TcpClientSock>(1, this, kMsgBufferSize, kMsgBufferSize);
    if (m_GlobalInfo.m_bUseProxy && ProxyConfigured()) {
        const auto port = static_cast<unsigned short>(m_GlobalInfo.m_iProxyPort);
        m_pMainSocket->IniProxyInfo(m_GlobalInfo.m_strProxyServer, port, PROXY_TYPE_HTTP, nullptr, nullptr);
        m_pAllSocket->IniProxyInfo(m_GlobalInfo.m_strProxyServer, port, PROXY_TYPE_HTTP, nullptr, nullptr);
    }
}

// Settles address and port in m_GlobalInfo, where ConnectAllSocket reads them again later. The
// server list comes first, then the second address in proxy mode; with neither, the address
// already there stays. A test server overrides them all.
void GameViewBase::ChooseTarget()
{
    GlobalInfo& info = m_GlobalInfo;
    const bool proxy = info.m_bUseProxy && ProxyConfigured();
    if (!m_vcServerList.empty()) {
        // The index must lie inside the list, which is why replacing the list also sets it back to
        // 0.
        const ClientServerInfo& entry = m_vcServerList[static_cast<std::size_t>(m_iServerIndex)];
        // In proxy mode an entry without a proxy port is still tried, at its direct address.
        const bool viaProxy = info.m_bUseProxy && entry.iProxyPort >= 1;
        DottedText(viaProxy ? entry.uProxyIP : entry.uIP, info.m_szServerIP, sizeof(info.m_szServerIP));
        info.m_iServerPort = static_cast<uint16_t>(viaProxy ? entry.iProxyPort : entry.iPort);
    } else if (proxy && info.m_iServerPort2 != 0) {
        // The size is that of the target, so m_szServerIP2 must be at least as large as
        // m_szServerIP.
        std::memcpy(info.m_szServerIP, info.m_szServerIP2, sizeof(info.m_szServerIP));
        info.m_iServerPort = info.m_iServerPort2;
    }
    std::string testAddress;
    int testPort = 0;
    if (m_pScene && m_pScene->GetTestServer(testAddress, testPort)) {
        CopyTextField(info.m_szServerIP, sizeof(info.m_szServerIP), testAddress.c_str(), testAddress.size());
        info.m_iServerPort = static_cast<uint16_t>(testPort);
    }
}

// One connection attempt. Except for game type 1, queued messages and old sockets go first, so
// that nothing of the former connection reaches the new one.
bool GameViewBase::ConnectMainSocket()
{
    if (m_GlobalInfo.m_iGameType != 1) {
        m_vcMainMsg.clear();
        CloseAllSocketConnect(false);
    }
    // Must run before CreateSockets and ChooseTarget, since both decide by the proxy flag that
    // this may clear.
    CheckProxyMode();
    CreateSockets();
    // Type 1 has its sockets created but never connected here, and counts as a success.
    if (m_GlobalInfo.m_iGameType == 1)
        return true;
    ChooseTarget();
    return m_pMainSocket->ConnectServer(m_GlobalInfo.m_szServerIP, m_GlobalInfo.m_iServerPort, kConnectTimeout,
                                        kProxyTimeout) > 0;
}

// Tries the servers in turn, then once more from the first in proxy mode, then gives up. With
// three servers and a configured proxy the indexes run 0, 1, 2 directly, then 0, 1, 2 by proxy,
// then kNoServer is reported. Since each failure advances the index or turns the proxy on, the
// loop comes to an end.
void GameViewBase::IniMainSocketAuthen()
{
    while (!ConnectMainSocket()) {
        if (!m_vcServerList.empty() && m_iServerIndex + 1 < static_cast<int>(m_vcServerList.size())) {
            ++m_iServerIndex;
        } else if (!m_GlobalInfo.m_bUseProxy && ProxyConfigured()) {
            eng::log("Connect fail, use proxy reconnect!!");
            m_GlobalInfo.m_bUseProxy = true;
            m_GlobalInfo.m_iUseProxyTime = NowSeconds();
            m_iServerIndex = 0;
        } else {
            // The next call starts again at the first server instead of the one that failed last.
            m_iServerIndex = 0;
            ReportConnectError(kNoServer);
            if (m_pScene)
                m_pScene->CallBackProxyNotConnectIP(m_GlobalInfo.m_strProxyServer);
            DebugMessageBox("connect main port error");
            return;
        }
    }
    SendAuthenReq(0);
    m_iServerIndex = 0;
    // The silence that IsLongTimsNoRecv measures belongs to one connection, so both the byte count
    // and the timer start over.
    m_iRecvBytes = 0;
    m_fNoRecvTime = 0.0f;
}

void GameViewBase::SwitchToProxy()
{
    m_GlobalInfo.m_bUseProxy = true;
    m_GlobalInfo.m_iUseProxyTime = NowSeconds();
    m_iServerIndex = 0;
    // Sockets take their proxy data only when CreateSockets runs, so the old ones must go after
    // the flag is set and before the reconnect. ConnectMainSocket closes them too, but not for
    // game type 1.
    CloseAllSocketConnect(false);
    IniMainSocketAuthen();
}

void GameViewBase::ConnectProxy()
{
    SwitchToProxy();
}

void GameViewBase::ReportConnectError(int code)
{
    // A view on the stage tells its script; one that is not running yet has its error reported to
    // the room list.
    if (isRunning())
        CallBackKickOutServerNotice(code, nullptr);
    else
        AuthenResultOtherError(code);
}

void GameViewBase::AuthenResultOtherError(int code)
{
    ReportAuthenResult(code, 0, 0, 0);
}

void GameViewBase::ReportAuthenResult(int result, int serverId, int lockServerId, int gameId)
{
    RoomListLayer::shareRoomListLayer(nullptr)->GameViewAuthenResult(result, serverId, lockServerId, gameId);
}

// Builds the 80-byte request for socket 0 or 1; another number sends nothing. The array starts
// zeroed, SendOn writes the marker and id into the head, and bytes 70 and 71 stay 0.
void GameViewBase::SendAuthenReq(int which)
{
    if (which != 0 && which != 1)
        return;
    const GlobalInfo& info = m_GlobalInfo;
    const GlobalGameInfo& game = GameSceneBase::m_GlobalGameInfo;
    unsigned char request[kAuthenReqSize] = {};
    PutU32(request + 12, static_cast<uint32_t>(info.m_iUserID));
    PutU32(request + 16, static_cast<uint32_t>(info.m_iLockServerID));
    // The token fills bytes 20 to 51 and the version 52 to 63, so neither field can grow without
    // moving the ones behind it.
    CopyTokenField(reinterpret_cast<char*>(request + 20), 32, info.m_szUserToken, sizeof(info.m_szUserToken));
    CopyTextField(reinterpret_cast<char*>(request + 52), 12, info.m_szVersion, sizeof(info.m_szVersion));
    request[64] = m_cNowGameVer;
    request[65] = static_cast<unsigned char>(info.m_iVipType);
    // 255 is the initial value of m_cLoginType, meaning not set; it is sent as 1.
    request[66] = m_cLoginType == 255 ? 1 : m_cLoginType;
    request[67] = static_cast<unsigned char>(game.cClientKind);
    request[68] = static_cast<unsigned char>(game.iLanguage);
    request[69] = static_cast<unsigned char>(info.m_iRoomAttr);
    PutU32(request + 72, static_cast<uint32_t>(game.iAuthenExtra));
    PutU32(request + 76, static_cast<uint32_t>(info.m_iServerListID));
    if (which == 0)
        SendMsgToMainSocket(request, kAuthenReq, kAuthenReqSize);
    else
        SendMsgToAllSocket(request, kAuthenReq, kAuthenReqSize);
}

void GameViewBase::SendOn(TcpClientSock* socket, void* message, unsigned short id, int length)
{
    // Without a socket or with a length outside 12 to 4096 the message is dropped silently, and
    // the sender is not told.
    if (!socket || !message || length < kHeadSize || length > kMsgBufferSize)
        return;
    auto* bytes = static_cast<unsigned char*>(message);
    bytes[0] = 3;
    // The id goes low byte first: 0xFFA0 is sent as A0 FF.
    bytes[4] = static_cast<unsigned char>(id & 0xFF);
    bytes[5] = static_cast<unsigned char>(id >> 8);
    std::memcpy(m_szMsgBuffer, bytes, static_cast<std::size_t>(length));
    m_iMsgLength = length;
    // A failed write reports the drop from inside the send: the socket lives until it returns.
    ++m_iSocketStepDepth;
    socket->SendMsg(m_szMsgBuffer, length);
    // A count and not a flag, because sends can nest: a drop reported during a send may lead
    // through SwitchToProxy to a new authentication request. The end of the inner send must not
    // end the outer step.
    --m_iSocketStepDepth;
}

void GameViewBase::SendMsgToMainSocket(void* message, unsigned short id, int length)
{
    SendOn(m_pMainSocket.get(), message, id, length);
}

void GameViewBase::SendMsgToAllSocket(void* message, unsigned short id, int length)
{
    SendOn(m_pAllSocket.get(), message, id, length);
}

// Leaves both pointers null, so later sends do nothing until CreateSockets makes new sockets.
void GameViewBase::CloseAllSocketConnect(bool notify)
{
    for (std::unique_ptr<TcpClientSock>* socket : {&m_pMainSocket, &m_pAllSocket}) {
        if (!*socket)
            continue;
        if ((*socket)->IsSocketConnectOK())
            (*socket)->DisconnectServer(1, notify);
        // A socket may be closed from inside its own read step: it lives until the step returns.
        if (m_iSocketStepDepth > 0)
            m_vcClosedSockets.push_back(std::move(*socket));
        // Deletes the socket at once when no step is running; after the move above the pointer is
        // already empty.
        socket->reset();
    }
}

bool GameViewBase::IsMainSocketConnect() const
{
    return m_pMainSocket && m_pMainSocket->IsSocketConnectOK();
}

// True while a lost direct connection may be replaced by the proxy: a wait time is set, the proxy
// is configured but not in use, and no byte has arrived.
bool GameViewBase::IsNeedConProcy() const
{
    return GameSceneBase::m_iConnectWaitTime > 0 && !m_GlobalInfo.m_bUseProxy && ProxyConfigured() &&
           m_iRecvBytes == 0;
}

bool GameViewBase::IsWaitingFirstRecv() const
{
    return GameSceneBase::m_iConnectWaitTime > 0 && !m_GlobalInfo.m_bUseProxy && m_iRecvBytes == 0;
}

bool GameViewBase::IsLongTimsNoRecv(float dt)
{
    if (!IsWaitingFirstRecv())
        return false;
    // Frame times add up until the limit is passed, not just reached: with a wait time of 8 and
    // frames of 0.5, the 16th gives 8.0 and false, the 17th 8.5 and true.
    m_fNoRecvTime += dt;
    return m_fNoRecvTime > static_cast<float>(GameSceneBase::m_iConnectWaitTime);
}

void GameViewBase::CallbackDelSocketNode(int index, int reason)
{
    // Only reason 0 is handled as a lost connection; any other reason ends here without a notice.
    if (reason != 0)
        return;
    if (index == 1) {
        CallBackKickOutServerNotice(kSecondDropped, nullptr);
    } else if (index == 0) {
        // A main connection lost before its first byte is retried by proxy and the script hears
        // nothing; once data has come, the loss is reported as 1001.
        if (IsNeedConProcy())
            SwitchToProxy();
        else
            CallBackKickOutServerNotice(kMainDropped, nullptr);
    }
}

// Checks the answer, deals with a refusal, and otherwise stores the session values. An online view
// on the stage then connects the second socket before the script is told of the success.
void GameViewBase::HandleAuthenRes(char* message, int length)
{
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, kAuthenResSize)) {
        eng::log("HandleAuthenRes: message of %d bytes dropped", length);
        return;
    }
    // The result is a signed byte: 0xFF is read as -1.
    const int result = static_cast<int8_t>(reader.u8(12));
    const int userId = reader.i32(16);
    const int gameId = reader.i32(20);
    const int lockServerId = reader.i32(24);
    const int serverId = reader.i32(28);
    const int serverTime = reader.i32(64);
    GlobalInfo& info = m_GlobalInfo;
    const bool online = info.m_iGameType == 0;
    // An online view takes 0 and -1; another view refuses only a positive result.
    const bool refused = online ? result != 0 && result != -1 : result > 0;
    if (refused) {
        if (online) {
            if (isRunning()) {
                SoundManage::shareSoundManage()->StopBackgroundMusic();
                SoundManage::shareSoundManage()->StopAllSound();
                // The script is told before the scene leaves the view, while the view is still in
                // place.
                CallBackQuitGameLog();
                if (m_pScene)
                    m_pScene->QuitGameView(1);
            }
            CloseAllSocketConnect(false);
            ReportAuthenResult(result, serverId, lockServerId, gameId);
        }
        if (result > 0) {
            char text[32];
            std::snprintf(text, sizeof(text), "Authen err: %d", result);
            DebugMessageBox(text);
        }
        return;
    }
    // For -1 a running view reports nothing, and a view not yet running reports success with all
    // ids 0. Only a result of 0 passes on the server's ids.
    if (online && (result == 0 || !isRunning()))
        ReportAuthenResult(0, result == 0 ? serverId : 0, result == 0 ? lockServerId : 0, result == 0 ? gameId : 0);
    if (online)
        info.m_iUserID = userId;
    info.m_iServerTime = serverTime;
    info.m_bAuthenOK = true;
    info.m_iServerID = serverId;
    if (online) {
        // A view not on the stage stops here: the main login is recorded, but the second socket
        // stays unconnected and the script is not called.
        if (!isRunning())
            return;
        // If the second connection fails, the script gets no success call, although m_bAuthenOK is
        // already set.
        if (!ConnectAllSocket())
            return;
    }
    CallBackAuthenResOK(result == -1 ? 1 : 0);
    eng::Settings::getInstance()->setBoolForKey("IS_FROM_LOGIN", false);
    eng::Settings::getInstance()->flush();
}

bool GameViewBase::ConnectAllSocket()
{
    if (!m_pAllSocket)
        CreateSockets();
    if (m_pAllSocket->IsSocketConnectOK())
        return true;
    m_pAllSocket->DisconnectServer(1, false);
    // The second connection goes to the same host one port higher: 5000 for the main socket means
    // 5001 here.
    const auto port = static_cast<unsigned short>(m_GlobalInfo.m_iServerPort + 1);
    if (m_pAllSocket->ConnectServer(m_GlobalInfo.m_szServerIP, port, kConnectTimeout, kConnectTimeout) <= 0) {
        DebugMessageBox("connect all port error");
        return false;
    }
    SendAuthenReq(1);
    return true;
}

// Replaces the server list and connects again with it. The list id lies at byte 8, the count at
// 12, and the entries of 16 bytes each start at 16.
void GameViewBase::HandleServerList(char* message, int length)
{
    // A malformed list leaves the one in use.
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, 16)) {
        eng::log("HandleServerList: message of %d bytes dropped", length);
        return;
    }
    const int count = reader.i32(12);
    const bool answer = count == -2 || count == -1 || count == 0;
    // Checked before anything is changed. A count of 3 needs 16 + 48 = 64 bytes; a shorter message
    // is dropped.
    if (!answer && (count < 1 || count > 255 || !reader.has(16, static_cast<std::size_t>(count) * 16))) {
        eng::log("HandleServerList: count %d does not fit %d bytes, dropped", count, length);
        return;
    }
    m_iServerIndex = 0;
    m_vcServerList.clear();
    if (answer) {
        // A count of -2 is reported as 129, -1 as 126 and 0 as 128. The old list has been cleared
        // by then.
        AuthenResultOtherError(count == -2 ? kListRefused : count == -1 ? kListFailed : kListEmpty);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 16 + static_cast<std::size_t>(i) * 16;
        ClientServerInfo entry{};
        // Addresses keep their network byte order: the bytes as they are in memory.
        entry.uIP = reader.u32(at);
        entry.iPort = reader.i32(at + 4);
        entry.uProxyIP = reader.u32(at + 8);
        entry.iProxyPort = reader.i32(at + 12);
        m_vcServerList.push_back(entry);
    }
    // Set before the reconnect, because SendAuthenReq puts this id into the last four bytes of its
    // request.
    m_GlobalInfo.m_iServerListID = reader.i32(8);
    IniMainSocketAuthen();
}
