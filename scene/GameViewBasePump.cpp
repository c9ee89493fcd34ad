// The per-frame pass of the game view: socket reads, heartbeat, time lock and the paced release
// of queued main-socket messages.
#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "framework/SoundManage.h"
#include "framework/TKCommonFunc.h"
#include "net/TcpClientSock.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"

namespace {

constexpr uint32_t kHeartbeatMs = 10000;
constexpr uint32_t kTimeLockStepMs = 100;
constexpr uint16_t kBulletin = 0xFF30;

// These values belong to the file, not to one view, so a new view goes on with the old clocks
// until ResetPassClocks runs.
bool s_heartbeatStarted = false;
uint32_t s_heartbeatStamp = 0;
uint32_t s_timeLockStamp = 0;

uint16_t MessageId(const char* message, int length)
{
    TKByteReader reader(message, static_cast<std::size_t>(length));
    return reader.u16(4);
}

// The least length of a system message the base reads itself; 0 for every other id.
int SystemMsgMinLength(uint16_t id)
{
    switch (id) {
    case GameViewBase::kNetTest:
        return GameViewBase::kNetTestSize;
    case GameViewBase::kAuthenRes:
        return GameViewBase::kAuthenResSize;
    // The kick-out handlers read 16-bit fields at offsets 12 and 14, which end at byte 16.
    case GameViewBase::kKickOut:
    case GameViewBase::kServerList:
        return 16;
    default:
        return 0;
    }
}

} // namespace

// Queued messages wait while either value is above zero. Both are static, so a lock raised through
// one view holds back the others too.
int GameViewBase::m_iLockMainMsgCount = 0;
int GameViewBase::m_iLockMainMsgTime = 0;
GameViewBase::LockTally GameViewBase::s_lockTally;

void GameViewBase::LockMainMsg()
{
    eng::log("m_iLockMainMsgCount++ = %d", m_iLockMainMsgCount);
    ++m_iLockMainMsgCount;
    ++s_lockTally.raised;
}

// An unlock without a matching lock leaves the count at 0, so it can't cancel a later lock, and it
// isn't tallied as released.
void GameViewBase::UnLockMainMsg()
{
    eng::log("m_iLockMainMsgCount-- = %d", m_iLockMainMsgCount);
    if (m_iLockMainMsgCount > 0) {
        --m_iLockMainMsgCount;
        ++s_lockTally.released;
    } else {
        eng::log("m_iLockMainMsgCount already = 0");
    }
}

// Level n ends below 20 * n * (n * n + 5): 120 for level 1, 360 for level 2, 840 for level 3. So
// 400 fails the test for 2 and returns 3. From 20010000, the limit of level 100, the result is 0.
int GameViewBase::GetNetExpLevel(int exp)
{
    if (exp < 120)
        return 1;
    for (int64_t n = 2; n <= 100; ++n) {
        if (exp < 20 * n * (n * n + 5))
            return static_cast<int>(n);
    }
    return 0;
}

// The next GameUpdate then starts a fresh ten-second wait instead of sending a heartbeat at once.
void GameViewBase::ResetPassClocks()
{
    s_heartbeatStarted = false;
    s_heartbeatStamp = 0;
    s_timeLockStamp = 0;
}

void GameViewBase::ReadStep(std::unique_ptr<TcpClientSock>& socket)
{
    ++m_iSocketStepDepth;
    socket->ReadSocketNodeData();
    --m_iSocketStepDepth;
}

// The order matters. Reading comes first, so a message that arrives now can be released in the
// same frame if no lock is up and nothing is queued ahead of it. The time lock runs before the
// release, so a lock that expires in this pass already lets a message through.
void GameViewBase::GameUpdate(float dt)
{
    const uint32_t now = GetTime();
    if (!s_heartbeatStarted) {
        s_heartbeatStarted = true;
        s_heartbeatStamp = now;
    }
    bool passEnded = false;
    if (m_pMainSocket) {
        ReadStep(m_pMainSocket);
        // The cheap test first: a view that has received reads no socket state here.
        if (IsWaitingFirstRecv() && IsMainSocketConnect() && IsLongTimsNoRecv(dt)) {
            SwitchToProxy();
            // The second read, the heartbeat and the release then wait for the next frame.
            passEnded = true;
        }
    }
    if (!passEnded) {
        if (m_pAllSocket)
            ReadStep(m_pAllSocket);
        if (GetTimeElapsed(now, s_heartbeatStamp) >= kHeartbeatMs) {
            s_heartbeatStamp = now;
            SendHeartbeat();
        }
        RunTimeLock(now);
        ReleaseOneMsg();
        CallBackUpdate(now);
    }
    // Emptied last, also after a switch to the proxy, so entries added during the pass stay until
    // its reads and handlers have returned.
    m_vcClosedSockets.clear();
}

void GameViewBase::SendHeartbeat()
{
    char heartbeat[kHeadSize] = {};
    SendMsgToMainSocket(heartbeat, kHeartbeat, kHeadSize);
    // The send gets a writable buffer; zeroing it again keeps anything the first send may have put
    // there out of the second.
    std::memset(heartbeat, 0, sizeof(heartbeat));
    SendMsgToAllSocket(heartbeat, kHeartbeat, kHeadSize);
}

// Takes off one step of 100 at most once per 100 ms, however long the frame was: 250 goes to 150,
// 50 and then 0, never below.
void GameViewBase::RunTimeLock(uint32_t now)
{
    if (GetTimeElapsed(now, s_timeLockStamp) < kTimeLockStepMs)
        return;
    s_timeLockStamp = now;
    if (m_iLockMainMsgTime >= 1)
        m_iLockMainMsgTime = m_iLockMainMsgTime > static_cast<int>(kTimeLockStepMs)
                                 ? m_iLockMainMsgTime - static_cast<int>(kTimeLockStepMs)
                                 : 0;
}

// At most one message leaves per pass, so a handler that raises a lock holds back the very next
// message.
void GameViewBase::ReleaseOneMsg()
{
    if (m_iLockMainMsgCount > 0 || m_iLockMainMsgTime > 0)
        return;
    m_iLockMainMsgCount = 0;
    m_iLockMainMsgTime = 0;
    if (m_vcMainMsg.empty())
        return;
    // The message leaves the queue before its handler runs, because the handler may clear or
    // extend m_vcMainMsg; the moved-out bytes stay valid until it returns.
    std::vector<char> message = std::move(m_vcMainMsg.front());
    m_vcMainMsg.pop_front();
    HandleMainSocketNetMsg(message.data(), static_cast<int>(message.size()));
}

// Index 0 is the main socket and 1 the other; messages with any other index are ignored. A
// main-socket message is offered to FirstHandleMainSocketNetMsg at once, whatever the locks, and
// joins the queue only if declined there. Dropped messages return true as well.
bool GameViewBase::CallbackTCPReadData(int index, char* message, int length)
{
    // Frames may carry more than the buffer holds; the servers' messages fit.
    if (length > kMsgBufferSize || length < kHeadSize) {
        eng::log("CallbackTCPReadData: message of %d bytes on socket %d dropped", length, index);
        return true;
    }
    std::memcpy(m_szMsgBuffer, message, static_cast<std::size_t>(length));
    m_iMsgLength = length;
    if (index == 1) {
        HandleAllSocketNetMsg(m_szMsgBuffer, length);
    } else if (index == 0) {
        // A system message too short for its layout is dropped and counts as nothing received.
        const uint16_t id = MessageId(m_szMsgBuffer, length);
        if (length < SystemMsgMinLength(id)) {
            eng::log("CallbackTCPReadData: message 0x%04X of %d bytes dropped", id, length);
            return true;
        }
        if (!FirstHandleMainSocketNetMsg(m_szMsgBuffer, length))
            m_vcMainMsg.emplace_back(m_szMsgBuffer, m_szMsgBuffer + length);
        m_iRecvBytes += length;
    }
    return true;
}

void GameViewBase::SingleServerCallbackTCPReadData(char* message, int length)
{
    CallbackTCPReadData(0, message, length);
}

void GameViewBase::HandleAllSocketNetMsg(char* message, int length)
{
    // A bulletin never reaches the general callback; with m_bIOSReviewControl set it is dropped.
    if (MessageId(message, length) != kBulletin)
        CallBackHandleAllSocketNetMsg(message, length);
    else if (!m_GlobalInfo.m_bIOSReviewControl)
        CallBackShowBullInfo(message, length);
}

// True means the message is used up, false sends it to the queue. A kick-out is handled here only
// if its field at 14 is 1; otherwise it waits its turn and reaches HandleKickOutServer through
// HandleMainSocketNetMsg.
bool GameViewBase::FirstHandleMainSocketNetMsg(char* message, int length)
{
    const uint16_t id = MessageId(message, length);
    if (id == kNetTest) {
        HandleTestNetNotice(message, length);
        return true;
    }
    if (id == kKickOut) {
        TKByteReader reader(message, static_cast<std::size_t>(length));
        if (reader.has(0, 16) && static_cast<int16_t>(reader.u16(14)) == 1) {
            HandleKickOutServer(message, length);
            return true;
        }
        return false;
    }
    return CallBackFirstHandleMainSocketNetMsg(message, length);
}

void GameViewBase::HandleKickOutServer(char* message, int length)
{
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, 16)) {
        eng::log("HandleKickOutServer: message of %d bytes dropped", length);
        return;
    }
    const int16_t kind = static_cast<int16_t>(reader.u16(12));
    // The game reads the whole record: a shorter message is padded, the text always ends.
    char record[kKickOutSize] = {};
    std::memcpy(record, message, static_cast<std::size_t>(std::min(length, kKickOutSize - 1)));
    // Kind 2 leaves the sockets and the net test alone and goes only to the callback. For other
    // kinds a running view closes 0.1 s later, outside the message handling that led here.
    if (kind != 2) {
        if (isRunning())
            scheduleOnce([this](float dt) { DelayCloseAllSocketConnect(dt); }, 0.1f, "DelayCloseAllSocketConnect");
        else
            CloseAllSocketConnect(false);
        StopNetTest();
    }
    CallBackKickOutServerNotice(0, record);
}

void GameViewBase::DelayCloseAllSocketConnect(float)
{
    CloseAllSocketConnect(false);
}

// Kind 1 is just passed on. For kind 0 the time since the last request goes back in a message of
// kind 2, and the count of requests starts again at 0.
void GameViewBase::HandleTestNetNotice(char* message, int length)
{
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, kNetTestSize)) {
        eng::log("HandleTestNetNotice: message of %d bytes dropped", length);
        return;
    }
    const uint8_t kind = reader.u8(12);
    if (kind == 1) {
        CallBackHandleNetWorkTestNotice(message, kNetTestSize, 0);
    } else if (kind == 0) {
        m_iTestCount = 0;
        m_dLastTestResTime = GetTime();
        const uint32_t since = static_cast<uint32_t>(m_dLastTestResTime) - static_cast<uint32_t>(m_dLastTestReqTime);
        char reply[kNetTestSize] = {};
        reply[12] = 2;
        // Lowest byte first: 300 ms is 0x012C and gives 2C 01 00 00 at offsets 16 to 19.
        for (int i = 0; i < 4; ++i)
            reply[16 + i] = static_cast<char>(since >> (8 * i));
        SendMsgToMainSocket(reply, kNetTest, kNetTestSize);
        CallBackHandleNetWorkTestNotice(reply, kNetTestSize, 1);
    }
}

// A refused call leaves a test that is already running unchanged.
void GameViewBase::StartNetTest(float interval, int count)
{
    if (interval <= 0.5f || count <= 0)
        return;
    m_iTestTotal = count;
    m_iTestCount = 0;
    m_dLastTestReqTime = 0;
    schedule([this](float dt) { SendTestNetReq(dt); }, interval, "SendTestNetReq");
}

void GameViewBase::StopNetTest()
{
    m_iTestCount = 0;
    unschedule("SendTestNetReq");
}

void GameViewBase::SendTestNetReq(float)
{
    char request[kNetTestSize] = {};
    SendMsgToMainSocket(request, kNetTest, kNetTestSize);
    m_dLastTestReqTime = GetTime();
    // An answer of kind 0 resets the count, so only requests in a row without one reach the limit:
    // with a total of 3, sending the third ends the test. Stopping before the callback means a
    // test started by the callback isn't unscheduled.
    if (++m_iTestCount >= m_iTestTotal) {
        StopNetTest();
        CallBackNetDelayTime();
    }
}

// kNetTest has no case here, since FirstHandleMainSocketNetMsg uses it up before the queue.
void GameViewBase::HandleMainSocketNetMsg(char* message, int length)
{
    switch (MessageId(message, length)) {
    case kKickOut:
        HandleKickOutServer(message, length);
        break;
    case kServerList:
        HandleServerList(message, length);
        break;
    case kAuthenRes:
        HandleAuthenRes(message, length);
        break;
    case kActiveMoney:
        HandleSystemMsg("CallBackHandleActiveMoney", &GameViewBase::CallBackHandleActiveMoney, message, length);
        break;
    case kTaskInfo:
        HandleSystemMsg("CallBackHandleActGameBaseTaskInfo", &GameViewBase::CallBackHandleActGameBaseTaskInfo, message,
                        length);
        break;
    case kTaskTips:
        HandleSystemMsg("CallBackHandleActGameBaseTaskTips", &GameViewBase::CallBackHandleActGameBaseTaskTips, message,
                        length);
        break;
    case kGiftPackage:
        HandleSystemMsg("CallBackHandleActGameGetLiBao", &GameViewBase::CallBackHandleActGameGetLiBao, message, length);
        break;
    case kPropInfo:
        HandleSystemMsg("CallBackHandleUserPropInfoRes", &GameViewBase::CallBackHandleUserPropInfoRes, message, length);
        break;
    default:
        CallBackHandleMainSocketNetMsg(message, length);
        break;
    }
}

// The callback can rely on kHeadSize bytes and no more; the name serves only the log.
void GameViewBase::HandleSystemMsg(const char* name, SystemMsgCallback callback, char* message, int length)
{
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!reader.has(0, kHeadSize)) {
        eng::log("%s: message of %d bytes dropped", name, length);
        return;
    }
    (this->*callback)(message, length);
}

void GameViewBase::ClearDataBeforeEnter()
{
    m_vcMainMsg.clear();
    m_iLockMainMsgCount = 0;
    m_iLockMainMsgTime = 0;
}

void GameViewBase::StopGameSounds()
{
    SoundManage::shareSoundManage()->StopBackgroundMusic();
    SoundManage::shareSoundManage()->StopAllSound();
}

void GameViewBase::CallBackGameEnterBackGround()
{
    // A nonzero result from the Lua handler replaces the whole step: sockets, queue and sounds
    // stay as they are.
    if (CallLuaHandler(GVB_ENTER_BACKGROUND, LuaEvent()) != 0)
        return;
    if (m_bCloseSocketInBg) {
        for (TcpClientSock* socket : {m_pMainSocket.get(), m_pAllSocket.get()}) {
            if (socket)
                socket->DisconnectServer(1, false);
        }
        // Otherwise messages of the closed connection would still be released in later passes.
        m_vcMainMsg.clear();
    }
    StopGameSounds();
}

void GameViewBase::CallBackGameEnterForeGround()
{
    CallLuaHandler(GVB_ENTER_FOREGROUND, LuaEvent());
}

// The scene gets 1 for game type 0 and 0 for other types, while QuitGameToLobby passes 0 whatever
// the type.
void GameViewBase::QuitGame(eng::Ref*)
{
    StopGameSounds();
    CallBackQuitGameLog();
    if (m_pScene)
        m_pScene->QuitGameView(m_GlobalInfo.m_iGameType == 0 ? 1 : 0);
}

void GameViewBase::QuitGameToLobby(eng::Ref*)
{
    StopGameSounds();
    if (m_pScene)
        m_pScene->QuitGameView(0);
}

void GameViewBase::QuitGameToLogin(eng::Ref*)
{
    StopGameSounds();
    if (m_pScene)
        m_pScene->QuitGameView(-1);
}

void GameViewBase::CallBackFirstVacResult(int result, int)
{
    if (result != 0 && result != 1)
        return;
    // Set before QuitGame, so that anything the quit sets off already finds the 3.
    if (result == 1)
        m_iRoomShowDuiHuanBox = 3;
    QuitGame(nullptr);
}
