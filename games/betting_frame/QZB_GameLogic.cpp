/*
 * Picks a server for the game, keeps an estimate of the server's clock and passes network messages
 * on to the view. It hands itself to its network base as the callback, so results and messages
 * from the sockets come back into the CallBack methods here. These read a message id from the head
 * and call the matching view handler, or drop the message when there is no view. InitBaseInfo has
 * to run before a connect method, since the game id, money and lock server are read from the
 * record it copies.
 */
#include "games/betting_frame/QZB_GameLogic.h"

#include <cstring>

#include "backend/DataModel.h"
#include "engine/base/Clock.h"
#include "framework/BaseLogic.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/QZB_GameView.h"

namespace ns_bgame_qz_game {

namespace {

int LocalSeconds() { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }

int LocalHour() { return eng::Clock::getInstance().localNow().tm_hour; }

ClientServerInfo ServerOf(const ServerInfoRes& server)
{
    return ClientServerInfo{server.iServerIP, server.iServerPort, server.iServerIP2, server.iServerPort2};
}

} // namespace

QZB_GameLogic::QZB_GameLogic(QZB_GameView* view)
    : JXBBaseGameManage(static_cast<IBGameCallBack*>(this)), m_pView(view)
{
    std::memset(&m_stGlobalInfo, 0, sizeof m_stGlobalInfo);
    ClearDataBeforeEnter();
}

QZB_GameLogic::~QZB_GameLogic() = default;

// Reads the id as little-endian from bytes 4 and 5: 0x15 followed by 0xE0 gives 0xE015. The casts
// to uint8_t stop a negative char from spreading its sign into the high byte. A null or too short
// message gives 0, which matches no handled id.
uint16_t QZB_GameLogic::MessageId(const char* msg, int len)
{
    if (!msg || len < kHeadSize)
        return 0;
    return static_cast<uint16_t>(static_cast<uint8_t>(msg[4]) | static_cast<uint8_t>(msg[5]) << 8);
}

void QZB_GameLogic::InitBaseInfo(const B_GlobalInfo& info) { m_stGlobalInfo = info; }

// Connects without looking at the lock server or the opening hours, which BlockGetServerInfo
// checks first.
void QZB_GameLogic::ConnectServer()
{
    GetEnterServerInfo(m_stGlobalInfo.m_iEnterGameID, m_stGlobalInfo.m_llSelfMoney);
    IniMainSocketAuthen(true);
}

// Takes the first server of the game whose centre id matches the record. False means that no
// connection was started and the caller has to report it.
bool QZB_GameLogic::ConnectLockedServer()
{
    for (const ServerInfoRes& server :
         DataModel::getInstance()->getServerInfoDataWithGameID(m_stGlobalInfo.m_iEnterGameID)) {
        if (server.iCenterServerId != m_stGlobalInfo.m_iServerID)
            continue;
        // Set before the connection starts, because the view's SendAuthenReq puts this id into the
        // login record.
        m_iLockServerID = m_stGlobalInfo.m_iLockServerID;
        SetCurrentServer(ServerOf(server));
        IniMainSocketAuthen(true);
        return true;
    }
    return false;
}

// Whether a server of one of the game's rooms is open at this hour (none in a room: false).
bool QZB_GameLogic::AnyRoomServerOpen()
{
    DataModel* data = DataModel::getInstance();
    const int hour = LocalHour();
    // Servers are matched to rooms by room id, and the first one open at the local hour settles
    // the answer.
    for (const RoomInfo& room : data->getRoomInfoDataWithGameID(m_stGlobalInfo.m_iEnterGameID))
        for (const ServerInfoRes& server : data->getServerInfoDataWithGameID(m_stGlobalInfo.m_iEnterGameID))
            if (server.iRoomId == room.iRoomId && BaseLogic::CheckRoomTime(server.iOpenHour, server.iOpenHours, hour))
                return true;
    return false;
}

// A lock server id above 0 binds the player to that server: if it is not in the list the entry
// fails with kNoOpenServer, and no other server is tried. Without a lock, at least one room must
// be open before a server is chosen by game and money.
void QZB_GameLogic::BlockGetServerInfo()
{
    if (m_stGlobalInfo.m_iLockServerID > 0) {
        if (!ConnectLockedServer())
            CallGameError(0, kNoOpenServer, 0, std::string());
        return;
    }
    if (!AnyRoomServerOpen()) {
        CallGameError(0, kNoOpenServer, 0, std::string());
        return;
    }
    GetEnterServerInfo(m_stGlobalInfo.m_iEnterGameID, m_stGlobalInfo.m_llSelfMoney);
    IniMainSocketAuthen(true);
}

int QZB_GameLogic::GetCurServerTime() const
{
    // If the server said 1000 when the local clock showed 500, a call at local 530 returns 1030.
    // Only the local difference counts, so a wrong local clock does no harm as long as it is not
    // changed in between.
    return m_stGlobalInfo.m_iServerTime + (LocalSeconds() - m_stGlobalInfo.m_iLocalAuthenTime);
}

void QZB_GameLogic::CallBackGameError(int type, int code, int, std::string text)
{
    if (m_pView)
        m_pView->CallBackGameError(type, code, text);
}

void QZB_GameLogic::CallBackAuthenResult(int result, int a, int b, int c, int serverTime)
{
    // Both times are stored together and before the view is told, so GetCurServerTime is already
    // based on this answer inside the view's handler.
    m_stGlobalInfo.m_iServerTime = serverTime;
    m_stGlobalInfo.m_iLocalAuthenTime = LocalSeconds();
    if (m_pView)
        m_pView->CallBackAuthenResult(result, a, b, c);
    if (BGameLobbyServices::Get().bgameAuthen)
        BGameLobbyServices::Get().bgameAuthen(result, c);
}

void QZB_GameLogic::CallBackHandleMainSocketNetMsg(char* msg, int len)
{
    if (!m_pView)
        return;
    switch (MessageId(msg, len)) {
    case kGameInfo: m_pView->HandleGameInfoRes(msg, len); break;
    case kPlayerInfo: m_pView->HandlePlayerInfo(msg, len); break;
    case kAgainLogin: m_pView->HandleAgainLoginRes(msg, len); break;
    case kRefreshUser: m_pView->HandleRefreshUserInfo(msg, len); break;
    case kUserTask: m_pView->HandleUserTaskInfo(msg, len); break;
    default: break;
    }
}

// True is returned only for the six ids routed here; an unknown id, or a missing view, gives
// false.
bool QZB_GameLogic::CallBackFirstHandleMainSocketNetMsg(char* msg, int len)
{
    if (!m_pView)
        return false;
    switch (MessageId(msg, len)) {
    case kLevelUp: m_pView->HandlePlayerUpdateLv(msg, len); return true;
    case kBingoTask: m_pView->HandleBingoTaskMsg(msg, len); return true;
    case kNetTest: m_pView->HandleTestNetNotice(msg, len); return true;
    case kDailyTaskReward: m_pView->HandleGetDailyTaskReward(msg, len); return true;
    case kDailyTaskUpdate: m_pView->HandleUpdateDailyTask(msg, len); return true;
    case kDailyTaskInfo: m_pView->HandleGetDailyTask(msg, len); return true;
    default: return false;
    }
}

void QZB_GameLogic::CallBackHandleAllSocketNetMsg(char* msg, int len)
{
    if (!m_pView)
        return;
    const uint16_t id = MessageId(msg, len);
    // Bulletins go through CallBackShowBullInfo, which may shorten the name, and are dropped while
    // m_bIOSReviewControl is set.
    if (id == kChat)
        m_pView->HandleGameChatInfo(msg, len);
    else if (id == kBulletin && !m_stGlobalInfo.m_bIOSReviewControl)
        CallBackShowBullInfo(msg, len);
}

void QZB_GameLogic::CallBackAuthenResOK(int kind)
{
    // A fresh login of kind 1 drops all message holds; the view raises its hold generation for the
    // same kind.
    if (kind == 1)
        m_iLockMainMsgCount = 0;
    if (m_pView)
        m_pView->CallBackAuthenResOK(kind);
}

// A long bulletin keeps only the first word of the winner's name.
void QZB_GameLogic::CallBackShowBullInfo(char* msg, int len)
{
    // The whole name field, up to byte 60, must have arrived, since the code below may write to
    // all of it.
    if (!msg || len < kBulletinNameAt + kBulletinNameSize)
        return;
    // The text may be missing or lack a terminator, so the search is limited to the bytes received
    // after offset 316.
    const std::size_t textLength =
        len > kBulletinTextAt ? strnlen(msg + kBulletinTextAt, static_cast<std::size_t>(len - kBulletinTextAt)) : 0;
    if (textLength >= 5) {
        char* name = msg + kBulletinNameAt;
        const std::size_t nameLength = strnlen(name, kBulletinNameSize - 1);
        std::size_t word = 0;
        while (word < nameLength && name[word] != ' ')
            ++word;
        // Works in place, so the view sees the shortened name: "Anna Maria" becomes "Anna" with
        // zeros behind it. A name without a space keeps up to 31 characters, and the last byte is
        // always zeroed as terminator.
        std::memset(name + word, 0, kBulletinNameSize - word);
    }
    if (m_pView)
        m_pView->CallBackShowBullInfo(msg, len);
}

void QZB_GameLogic::CallBackHandleNetWorkTestNotice(char* msg, int len, int kind)
{
    if (m_pView)
        m_pView->CallBackHandleNetWorkTestNotice(msg, len, kind);
}

void QZB_GameLogic::CallBackHandleActGameBaseTaskInfo(char* msg, int len)
{
    if (m_pView)
        m_pView->CallBackHandleActGameBaseTaskInfo(msg, len);
}

void QZB_GameLogic::CallBackHandleActiveMoney(int a, int b)
{
    if (m_pView)
        m_pView->CallBackHandleActiveMoney(a, b);
}

} // namespace ns_bgame_qz_game
