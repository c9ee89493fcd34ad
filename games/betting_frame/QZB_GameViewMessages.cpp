// The frame's messages of the game server, handled by the base view.
#include <cstring>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/betting_frame/QZB_GameView.h"
#include "games/table_frame/TableMessageReader.h"

namespace ns_bgame_qz_game {

namespace {

using tablemsg::Reader;

// These sizes are minimums that cover the last field read: here the value at 124 plus its 4 bytes
// gives 128. Reading a further field means raising the matching size.
constexpr int kGameInfoSize = 128;
constexpr int kRefreshUserSize = 40;
constexpr int kLevelUpSize = 28;
constexpr int kUserTaskSize = 184;
constexpr int kChatSize = 12 + UserChatInfo::kWireSize;
constexpr int kAgainLoginSize = 16;
// Offset of the level in a player record. It is the furthest field SetAuthenPlayerInfo reads, so
// that method needs 300 bytes.
constexpr int kPlayerLevelAt = 296;

} // namespace

void QZB_GameView::HandleGameInfoRes(char* msg, int len)
{
    TKByteReader reader = Reader(msg, len);
    if (!tablemsg::Fits(reader, kGameInfoSize, "HandleGameInfoRes"))
        return;
    m_uNetworkLost = 0;
    QZB_RoomInfo* room = Room();
    // The length is the room's own constant, not the 128 of this file, which counts the whole
    // message. Sixteen plus the room's size has to stay within 128 for the length check to cover
    // the copy.
    std::memcpy(room->m_szGameInfo, msg + 16, QZB_RoomInfo::kGameInfoSize);
    room->m_iGameInfoValue = reader.i32(124);
    GetGameInfoOK(msg);
    StartProbes(kProbeInterval, kProbeLimit);
}

void QZB_GameView::SetAuthenPlayerInfo(const char* record, int len)
{
    TKByteReader reader = Reader(record, len);
    // A short record leaves the account model untouched, without a log line, so level and coins
    // never change separately.
    if (!reader.has(0, kPlayerLevelAt + 4))
        return;
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_fLevel = static_cast<float>(reader.i32(kPlayerLevelAt));
    user->m_lCoins = reader.i64(16);
}

void QZB_GameView::HandlePlayerInfo(char* msg, int len)
{
    TKByteReader reader = Reader(msg, len);
    if (!tablemsg::Fits(reader, QZB_RoomInfo::kPlayerRecordSize, "HandlePlayerInfo"))
        return;
    // Without a logic there is no user id to compare with, so the record counts as another
    // player's and the account model stays as it is.
    const bool own = m_pLogic && reader.i32(12) == m_pLogic->GetBaseInfo().m_iUserID;
    if (own)
        SetAuthenPlayerInfo(msg, len);
    Room()->AddPlayerNodeToTable(msg, len, own);
    AddPlayerToRoom(msg, -1, own);
}

// A game part beginning outside the message (or inside the head) is not handed on.
void QZB_GameView::HandleAgainLoginRes(char* msg, int len)
{
    TKByteReader reader = Reader(msg, len);
    if (!tablemsg::Fits(reader, kAgainLoginSize, "HandleAgainLoginRes"))
        return;
    m_uNetworkLost = 0;
    StartProbes(kProbeInterval, kProbeLimit);
    // The offset counts from the start of the message. In a message of 40 bytes an offset of 40 is
    // dropped, since nothing is left to read. The probes have restarted by then, so a dropped game
    // part does not stop them.
    const int offset = reader.i32(12);
    if (offset >= JXBBaseGameManage::kHeadSize && offset < len)
        PlayerAgainLoginRes(msg + offset);
    else
        eng::log("HandleAgainLoginRes: game part at %d of %d bytes dropped", offset, len);
}

void QZB_GameView::HandleRefreshUserInfo(char* msg, int len)
{
    TKByteReader reader = Reader(msg, len);
    if (!tablemsg::Fits(reader, kRefreshUserSize, "HandleRefreshUserInfo"))
        return;
    QZB_PlayerNode* own = Own();
    // The figures replace the old ones instead of being added, so local additions made for rewards
    // are corrected here.
    own->m_llMoney = reader.i64(24);
    own->m_llYB = reader.i64(32);
    UpdateLobbyUserInfo(own, 0);
    RefreshMoney(0);
}

void QZB_GameView::HandlePlayerUpdateLv(char* msg, int len)
{
    TKByteReader reader = Reader(msg, len);
    if (!tablemsg::Fits(reader, kLevelUpSize, "HandlePlayerUpdateLv"))
        return;
    const int level = reader.i32(12);
    Own()->m_iLevel = level;
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_fLevel = static_cast<float>(level);
    user->m_iNextLevelExp = reader.i32(24);
    // Zero or a negative value means no change, and the award level from an earlier message stays.
    if (reader.i32(16) > 0)
        Room()->m_iAwardLevel = reader.i32(16);
}

void QZB_GameView::HandleUserTaskInfo(char* msg, int len)
{
    TKByteReader reader = Reader(msg, len);
    if (!tablemsg::Fits(reader, kUserTaskSize, "HandleUserTaskInfo"))
        return;
    QZB_TaskStrip& task = Room()->m_stTask;
    // The cast keeps a byte above 127 positive where char is signed: 200 would otherwise arrive as
    // -56.
    task.iKind = static_cast<uint8_t>(msg[12]);
    task.iTaskID = reader.i32(16);
    // Clearing first removes the rest of a longer earlier text. The copy stops one byte short of
    // the buffer, so the text stays terminated even if the message holds no zero.
    std::memset(task.szText, 0, sizeof task.szText);
    std::memcpy(task.szText, msg + 20, strnlen(msg + 20, sizeof task.szText - 1));
    task.iValueD = reader.i32(148);
    task.iValueA = reader.i32(152);
    task.iValueB = reader.i32(156);
    task.llAmountN = reader.i64(160);
    task.llAmountM = reader.i64(168);
    task.iValueF = reader.i32(176);
    task.iValueG = reader.i32(180);
    CallBackRefreshTaskInfo();
}

void QZB_GameView::HandleGameChatInfo(char* msg, int len)
{
    TKByteReader reader = Reader(msg, len);
    if (!tablemsg::Fits(reader, kChatSize, "HandleGameChatInfo"))
        return;
    // Lines carrying the player's own user id end here and are not added to the room's chat.
    if (reader.i32(12) == UserInfoModel::getInstance()->m_iUserID)
        return;
    UserChatInfo line{};
    // A raw copy, so the layout of UserChatInfo has to match the message from byte 12 onwards.
    std::memcpy(&line, msg + 12, UserChatInfo::kWireSize);
    // The last byte of each text is forced to zero, because the sender may have filled the field
    // completely; such a text loses its last character.
    line.szNickName[sizeof line.szNickName - 1] = '\0';
    line.szText[sizeof line.szText - 1] = '\0';
    line.szChat[sizeof line.szChat - 1] = '\0';
    Room()->PushChat(line);
}

} // namespace ns_bgame_qz_game
