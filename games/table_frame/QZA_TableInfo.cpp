/*
 * Keeps the players of one table in records indexed by server seat, with a second array of
 * pointers into them indexed by screen seat. AddPlayerNodeToTable decodes a message into a record
 * and then links it through SetClientTablePlayer, which needs m_iMyServerPos and the table size to
 * be set first. The ready, offline and similar setters go through the screen seat and do nothing
 * for an empty one. Since the pointers refer to the records in place, a change to a record shows
 * in both views.
 */
#include "games/table_frame/QZA_TableInfo.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/TKByteReader.h"

QZA_TableInfo* QZA_TableInfo::g_pTableInfo = nullptr;

namespace {

// Offsets of message 0xE002.
constexpr std::size_t kPlayerInfoSize = 432;
constexpr std::size_t kPropText = 432;

// Cuts the text to width - 1 bytes, so the zeroed last byte always ends it: a 32-byte field keeps
// at most 31 bytes. The width must be at least 1.
void CopyText(char* field, std::size_t width, const std::string& text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}

// The first word of a shown name (an empty name stays empty).
std::string FirstWord(const std::string& name)
{
    // Only a plain space splits: "Ann Lee" gives "Ann", and a name without one is returned whole.
    const std::size_t blank = name.find(' ');
    return blank == std::string::npos ? name : name.substr(0, blank);
}

// A decimal prop id at the start of the text; 0 for none or one beyond an int.
int PropId(const std::string& text)
{
    // strtol sets errno on overflow but never clears it, so an old ERANGE would turn a good id
    // into 0. The int limits matter where long is wider than int. "12abc" gives 12, and text
    // without digits gives 0.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return errno == ERANGE || value < INT_MIN || value > INT_MAX ? 0 : static_cast<int>(value);
}

} // namespace

QZA_TableInfo::QZA_TableInfo()
{
    ResetBase();
    // Named with its class because a virtual call in a constructor does not reach a derived
    // override anyway.
    QZA_TableInfo::OneGameReset();
}

QZA_TableInfo::~QZA_TableInfo()
{
    // Another model may have become the current one meanwhile; its pointer must survive this
    // destruction.
    if (g_pTableInfo == this)
        g_pTableInfo = nullptr;
}

void QZA_TableInfo::DestroyInstance()
{
    // Deletes through the base pointer, which the virtual destructor allows for each game's own
    // model; with no model it does nothing.
    delete g_pTableInfo;
    g_pTableInfo = nullptr;
}

void QZA_TableInfo::ResetBase()
{
    m_iTableNum = 0;
    m_iTableState = TABLE_SEATED;
    m_iMode = 0;
    m_iMinPlayer = 0;
    m_iRuleValue1 = 0;
    m_iRuleValue2 = 0;
    m_iStartTime = 0;
    m_iTurnTime = 10;
    m_fTuoGuanTurnTime = 0.5f;
    // -1 means the own seat is unknown; until it is set, the seat conversions answer -1 and no
    // player can be linked to a screen seat.
    m_iMyServerPos = -1;
    for (QZA_PlayerNode& node : m_PlayerNode)
        node.ResetNode();
    std::fill(std::begin(m_pClientPlayer), std::end(m_pClientPlayer), nullptr);
    m_iEndAction = END_NOTHING;
    m_lRoomStake = 0;
    m_lCarryCoins = 0;
    m_iAutoReady = 0;
    m_iLevelUpAward = 0;
    m_iSitDownTime = 0;
    m_cNewbieGuide = 0;
    m_vcFacePropPrice.clear();
}

void QZA_TableInfo::Reset()
{
    ResetBase();
    // Virtual, so a game's override runs here. The base body finds no players, as ResetBase has
    // just cleared the client pointers.
    OneGameReset();
}

void QZA_TableInfo::OneGameReset()
{
    // Only the ready flags end with a game; the players stay seated with their other values.
    for (QZA_PlayerNode* player : m_pClientPlayer) {
        if (player)
            player->cReady = 0;
    }
}

void QZA_TableInfo::RemoveTablePlayer()
{
    for (QZA_PlayerNode& node : m_PlayerNode)
        node.ResetNode();
    std::fill(std::begin(m_pClientPlayer), std::end(m_pClientPlayer), nullptr);
}

void QZA_TableInfo::SetTablePlayerMax(int count)
{
    // The seat checks compare with this count, so the clamp keeps accepted seats inside the
    // nine-element arrays: 12 becomes 9, and 0 refuses every seat.
    m_iTablePlayerMax = std::clamp(count, 0, kMaxSeats);
}

QZA_PlayerNode* QZA_TableInfo::GetServerPlayer(int serverSeat)
{
    return IsServerSeat(serverSeat) ? &m_PlayerNode[serverSeat] : nullptr;
}

QZA_PlayerNode* QZA_TableInfo::GetClientPlayer(int clientSeat)
{
    return IsClientSeat(clientSeat) ? m_pClientPlayer[clientSeat] : nullptr;
}

int QZA_TableInfo::GetClientPosFormMyServerPos(int serverSeat)
{
    const int n = m_iTablePlayerMax;
    if (m_iMyServerPos == -1 || serverSeat < 0 || n == 0)
        return -1;
    // Rotates the seats so that the own one lands on 1. With 5 seats and own seat 3, server seat 3
    // gives 6 % 5 = 1 and server seat 0 gives 3 % 5 = 3. Adding n keeps the sum from going
    // negative for seats below the own one.
    return (serverSeat - m_iMyServerPos + n + 1) % n;
}

int QZA_TableInfo::GetServerTablePos(int clientSeat)
{
    const int n = m_iTablePlayerMax;
    if (m_iMyServerPos == -1 || clientSeat < 0 || n == 0)
        return -1;
    // The inverse of the rotation above: with 5 seats and own seat 3, client seat 3 gives 10 % 5 =
    // 0.
    return (clientSeat + m_iMyServerPos + n - 1) % n;
}

int QZA_TableInfo::GetClientTablePos(int serverSeat)
{
    // Searches the linked players instead of calculating, so an empty seat gives -1 where
    // GetClientPosFormMyServerPos would still give a number.
    for (int c = 0; c < m_iTablePlayerMax; ++c) {
        if (m_pClientPlayer[c] && m_pClientPlayer[c]->iServerPos == serverSeat)
            return c;
    }
    return -1;
}

int QZA_TableInfo::FindUserClientTablePos(int userId)
{
    for (int c = 0; c < m_iTablePlayerMax; ++c) {
        if (m_pClientPlayer[c] && m_pClientPlayer[c]->iUserID == userId)
            return c;
    }
    return -1;
}

int QZA_TableInfo::SetClientTablePlayer(int serverSeat)
{
    if (m_iMyServerPos == -1 || m_iTablePlayerMax == 0 || !IsServerSeat(serverSeat))
        return -1;
    const int c = GetClientPosFormMyServerPos(serverSeat);
    if (!IsClientSeat(c))
        return -1;
    // Stores the address of the record, not a copy, so whoever was linked to this screen seat
    // before is replaced.
    m_pClientPlayer[c] = &m_PlayerNode[serverSeat];
    return c;
}

int QZA_TableInfo::AddPlayerNodeToTable(char* msg, int length)
{
    TKByteReader reader(msg, length > 0 ? static_cast<std::size_t>(length) : 0);
    // The fields below are read at fixed offsets, so a message shorter than the fixed part is
    // dropped before any record changes. A negative length counts as 0 and ends here too.
    if (!reader.has(0, kPlayerInfoSize)) {
        eng::log("AddPlayerNodeToTable: message of %d bytes dropped", length);
        return -1;
    }
    // The signed read makes the byte 0xFF a -1, which the seat check refuses.
    const int seat = static_cast<int8_t>(reader.u8(340));
    if (!IsServerSeat(seat)) {
        eng::log("AddPlayerNodeToTable: server seat %d outside the table of %d", seat, m_iTablePlayerMax);
        return -1;
    }
    QZA_PlayerNode& node = m_PlayerNode[seat];
    // Clears what the seat's former player left, above all the avatar frame and chat bubble, which
    // are written only if the message names such props.
    node.ResetNode();
    node.iUserID = reader.i32(12);
    CopyText(node.szUserName, sizeof(node.szUserName), reader.text(16, 32));
    std::string nickname = reader.text(48, 32);
    const std::string head = reader.text(80, 200);
    CopyText(node.szHeadUrl, sizeof(node.szHeadUrl), head);
    const int ownId = UserInfoModel::getInstance()->m_iUserID;
    // Other players with a head text of at least 5 characters show only the first word of their
    // nickname; the own nickname stays whole.
    if (node.iUserID != ownId && head.size() >= 5)
        nickname = FirstWord(nickname);
    CopyText(node.szNickName, sizeof(node.szNickName), nickname);
    CopyText(node.szExtra, sizeof(node.szExtra), reader.text(280, 20));
    node.lCoins = reader.i64(304);
    node.lVouchers = reader.i64(312);
    node.fLevel = reader.f32(320);
    node.iHeadType = reader.i32(324);
    node.iExtra = reader.i32(328);
    node.iWinNum = reader.i32(332);
    node.iPlayNum = reader.i32(336);
    node.iServerPos = seat;
    node.cSex = reader.u8(341);
    node.cReady = reader.u8(342);
    node.cOffline = reader.u8(343);
    node.cTuoGuan = reader.u8(344);
    node.cReadyWait = static_cast<int8_t>(reader.u8(345));
    node.cVipLevel = static_cast<int8_t>(reader.u8(346));
    for (int i = 0; i < 3; ++i)
        node.lValue[i] = reader.i64(352 + 8 * static_cast<std::size_t>(i));
    for (int i = 0; i < 5; ++i)
        node.iValue[i] = reader.i32(376 + 4 * static_cast<std::size_t>(i));
    // Starts at 400 though iValue ends at 396, so the four bytes between are not read; the last
    // value ends at 432, where the prop text begins.
    for (int i = 0; i < 4; ++i)
        node.lValue2[i] = reader.i64(400 + 8 * static_cast<std::size_t>(i));

    // The size check at the top keeps this subtraction from wrapping below zero; a message of
    // exactly 432 bytes has no props.
    std::istringstream props(reader.text(kPropText, reader.size() - kPropText));
    std::string piece;
    while (std::getline(props, piece, ',')) {
        const int propId = PropId(piece);
        const int type = GameConfModel::getInstance()->GetPropInfoByID(propId).prop_type;
        // With several props of one type, the last in the list wins.
        if (type == 1)
            node.iAvatarFrame = propId;
        else if (type == 2)
            node.iChatBubble = propId;
    }
    // The record stays filled even when this gives -1, for example while the own seat is unknown;
    // it is then reachable by server seat only.
    return SetClientTablePlayer(seat);
}

// Clears the record as well as the link, so the player vanishes from the server seat too. Gives 1
// when someone was removed and 0 for an empty or invalid seat.
int QZA_TableInfo::SubPlayerNodeToTable(int clientSeat)
{
    QZA_PlayerNode* player = GetClientPlayer(clientSeat);
    if (!player)
        return 0;
    player->ResetNode();
    m_pClientPlayer[clientSeat] = nullptr;
    return 1;
}

void QZA_TableInfo::SetPlayerReady(int clientSeat, char value)
{
    if (QZA_PlayerNode* player = GetClientPlayer(clientSeat)) {
        player->cReady = static_cast<uint8_t>(value);
        // The wait ends with any ready value, 0 included.
        player->cReadyWait = 0;
    }
}

void QZA_TableInfo::SetPlayerDisconnect(int clientSeat, char value)
{
    if (QZA_PlayerNode* player = GetClientPlayer(clientSeat))
        player->cOffline = static_cast<uint8_t>(value);
}

void QZA_TableInfo::SetPlayerTuoGuan(int clientSeat, char value)
{
    if (QZA_PlayerNode* player = GetClientPlayer(clientSeat))
        player->cTuoGuan = static_cast<uint8_t>(value);
}
