/*
 * Keeps the own player's data, fed from raw player records, and the queue of waiting chat lines. A
 * record's length is checked first and only then is it read at fixed byte offsets, so the copying
 * methods rely on their caller for that check. One static pointer names the model in use: it is
 * filled on demand and cleared when that model is destroyed.
 */
#include "games/betting_frame/QZB_RoomInfo.h"

#include <cstring>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "scene/GameRecords.h"

namespace ns_bgame_qz_game {

QZB_RoomInfo* QZB_RoomInfo::g_pRoomInfo = nullptr;

void QZB_PlayerNode::ResetNode()
{
    // Cleared member by member: the class has virtual methods, so a memset over the whole object
    // would wipe its virtual table pointer.
    m_iUserID = 0;
    std::memset(m_szSpare, 0, sizeof(m_szSpare));
    std::memset(m_szNickName, 0, sizeof(m_szNickName));
    std::memset(m_szText, 0, sizeof(m_szText));
    m_llMoney = 0;
    m_llYB = 0;
    m_iLevel = 0;
    m_iValueV = 0;
    m_iSpare[0] = m_iSpare[1] = 0;
    m_iSpareNeg = -1;
    m_cFlagA = 0;
    m_cSpare = 0;
    m_llValueH = 0;
    m_iValueI = 0;
    m_llAmountJ = 0;
    m_llAmountK = 0;
    m_cFlagB = 0;
    std::memset(m_iSpareValues, 0, sizeof(m_iSpareValues));
    std::memset(m_iValues, 0, sizeof(m_iValues));
    std::memset(m_llAmounts, 0, sizeof(m_llAmounts));
}

QZB_RoomInfo::QZB_RoomInfo()
{
    // Virtual calls made in a constructor stay in this class, so a derived game's Reset or
    // OneGameReset does not run here.
    Reset();
    m_iLeaveAfterRound = 0;
    m_iState = 0;
}

QZB_RoomInfo::~QZB_RoomInfo()
{
    // Another model may have been installed since; its pointer must survive this one's end.
    if (g_pRoomInfo == this)
        g_pRoomInfo = nullptr;
}

void QZB_RoomInfo::Reset()
{
    m_iState = 0;
    m_stSelf.ResetNode();
    m_iAwardLevel = 0;
    // Clears bytes 8 to 55 only; the first 8 and the last 48 of the 104 keep their values.
    std::memset(m_szGameInfo + 8, 0, 48);
    OneGameReset();
}

void QZB_RoomInfo::CopyPlayerRecord(const char* msg)
{
    TKByteReader reader(msg, kPlayerRecordSize);
    QZB_PlayerNode& self = m_stSelf;
    self.m_iUserID = reader.i32(12);
    CopyTextField(self.m_szNickName, sizeof(self.m_szNickName), msg + 64, 32);
    CopyTextField(self.m_szText, sizeof(self.m_szText), msg + 96, 200);
    self.m_llMoney = reader.i64(16);
    self.m_llYB = reader.i64(24);
    self.m_iLevel = reader.i32(296);
    self.m_iValueV = reader.i32(300);
    self.m_cFlagA = reader.u8(304);
    self.m_llValueH = reader.i64(32);
    self.m_cFlagB = reader.u8(305);
    for (int i = 0; i < 5; ++i)
        self.m_iValues[i] = reader.i32(328 + 4 * static_cast<std::size_t>(i));
    // The last amount is read at 352 + 24 = 376 and ends at byte 384, exactly the record size.
    for (int i = 0; i < 4; ++i)
        self.m_llAmounts[i] = reader.i64(352 + 8 * static_cast<std::size_t>(i));
}

void QZB_RoomInfo::AddPlayerNodeToTable(const char* msg, int len, bool own)
{
    AddOwnPlayerRecord(msg, len, own);
}

bool QZB_RoomInfo::AddOwnPlayerRecord(const char* msg, int len, bool own)
{
    // Length is tested before ownership, so a short record is logged even when it is another
    // player's.
    if (!msg || len < kPlayerRecordSize) {
        eng::log("AddPlayerNodeToTable: record of %d bytes dropped", len);
        return false;
    }
    if (!own)
        return false;
    CopyPlayerRecord(msg);
    return true;
}

void QZB_RoomInfo::CopyPlayerAmounts(const char* msg)
{
    // No check of its own: msg must already be known to hold a whole record, as after
    // AddOwnPlayerRecord returned true.
    TKByteReader reader(msg, kPlayerRecordSize);
    m_stSelf.m_iValueI = reader.i32(40);
    m_stSelf.m_llAmountJ = reader.i64(48);
    m_stSelf.m_llAmountK = reader.i64(56);
}

bool QZB_RoomInfo::PushChat(const UserChatInfo& line)
{
    // Own lines enter through PushOwnChat without a limit, so the queue can be longer than 500
    // here.
    if (m_dqChat.size() >= kChatQueueLimit)
        return false;
    m_dqChat.push_back(line);
    return true;
}

QZB_RoomInfo* QZB_RoomInfo::sharedRoomInfo()
{
    if (!g_pRoomInfo)
        g_pRoomInfo = new QZB_RoomInfo();
    return g_pRoomInfo;
}

} // namespace ns_bgame_qz_game
