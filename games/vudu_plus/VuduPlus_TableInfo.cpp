/*
 * Holds the state of one table: cards, turn, direction, bomb and pick-two flags, and the results
 * read from server messages. One shared instance is created on first use and also published as
 * g_pTableInfo. Own seat is seat 1, and seat searches run over the occupied seats in the current
 * direction. Message readers check the size before changing anything, so a rejected message leaves
 * the earlier data as it was.
 */
#include "games/vudu_plus/VuduPlus_TableInfo.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "games/vudu_common/VuduSeatSides.h"
#include "games/vudu_plus/VuduPlus_Messages.h"

namespace ns_vudu_plus {

VuduPlus_TableInfo* g_VuduPTableInfo = nullptr;

namespace {

// Offsets of the result notice 0xA007.
constexpr std::size_t kResultCount = 12;
constexpr std::size_t kResultEntrySize = 16;
constexpr std::size_t kResultFlag = 20;
// Follows directly on the one-byte flag, so it is not aligned and is read through the byte reader,
// not by a pointer cast.
constexpr std::size_t kResultAmount = 21;

} // namespace

VuduPlus_TableInfo* VuduPlus_TableInfo::sharedVuduPTableInfo()
{
    // The constructor registers the new object in g_VuduPTableInfo, which is why the result of
    // `new` is not stored here.
    if (!g_VuduPTableInfo)
        new VuduPlus_TableInfo();
    g_pTableInfo = g_VuduPTableInfo;
    return g_VuduPTableInfo;
}

VuduPlus_TableInfo::VuduPlus_TableInfo()
{
    SetTablePlayerMax(kSeats);
    g_VuduPTableInfo = this;
    Reset();
}

VuduPlus_TableInfo::~VuduPlus_TableInfo()
{
    // Only the registered instance clears the global; destroying another one must not unregister
    // it.
    if (g_VuduPTableInfo == this)
        g_VuduPTableInfo = nullptr;
}

void VuduPlus_TableInfo::Reset()
{
    QZA_TableInfo::Reset();
    OneGameReset();
    // Cleared only here, so a test card survives OneGameReset.
    m_cTestCard = 0;
}

void VuduPlus_TableInfo::OneGameReset()
{
    QZA_TableInfo::OneGameReset();
    RemoveTablePlayer();
    m_cSelfAutoAtEnd = 0;
    m_cNowCard = kNoCard;
    m_cBombUnderCard = kNoCard;
    m_cNowColor = kNoShape;
    m_cPickTwo = 0;
    m_iPlayerNum = 0;
    m_iLeftCardNum = 0;
    // -1 means no seat, because 0 is a real one.
    m_iNowPos = -1;
    m_iLastPos = -1;
    m_iGuideStep = 0;
    m_iDirection = 0;
    m_cBombArmed = 0;
    m_iPickTwoNum = 0;
    m_cResultFlag = 0;
    m_iResultAmount = 0;
    m_cResultShown = 0;
    m_iGameState = VUDUP_STATE_NONE;
    m_vcSelfCards.clear();
    m_vcSendCards.clear();
    m_vcGetCards.clear();
    m_vcResult.clear();
    std::memset(m_TaskResult, 0, sizeof(m_TaskResult));
}

// Appends to the hand without clearing it and stops at the first negative byte, then sorts from
// high to low. Bytes 5, 12, -1, 30 added to an empty hand give 12, 5.
void VuduPlus_TableInfo::SetSelfCards(const char* cards, int length)
{
    for (int i = 0; cards && i < length && static_cast<signed char>(cards[i]) >= 0; ++i)
        m_vcSelfCards.push_back(static_cast<signed char>(cards[i]));
    std::sort(m_vcSelfCards.begin(), m_vcSelfCards.end(), std::greater<signed char>());
}

int VuduPlus_TableInfo::GetNextPos(int seat)
{
    if (m_iDirection != 0 && m_iDirection != 1)
        return -1;
    // Seats wrap in unsigned arithmetic: seat - 1 from 0 is seat 3.
    const unsigned step = m_iDirection == 1 ? 1u : static_cast<unsigned>(-1);
    unsigned s = static_cast<unsigned>(seat);
    // The wrap is right because the seat count of 4 divides the unsigned range. With direction 0,
    // seat 0 leads to 3, then 2, 1 and finally 0 again, so a player alone at the table is their
    // own successor.
    for (int tries = 0; tries < kSeats; ++tries) {
        s += step;
        const int candidate = static_cast<int>(s % static_cast<unsigned>(kSeats));
        if (GetClientPlayer(candidate))
            return candidate;
    }
    return -1;
}

// Tells who is next after the own card: hold-on and market keep the turn at seat 1. An empty hand
// gives -1, whatever the card.
int VuduPlus_TableInfo::GetSelfNextPos(char card)
{
    if (m_vcSelfCards.empty())
        return -1;
    const int point = VuduPlus_CardRule::GetPoint(card);
    if (point == VUDUP_POINT_HOLD_ON || point == VUDUP_POINT_MARKET)
        return 1;
    return GetNextPos(1);
}

int VuduPlus_TableInfo::GetDirection(int seat)
{
    return ns_vudu_common::seatSide(seat, m_iPlayerNum, GetClientPlayer(0) != nullptr);
}

bool VuduPlus_TableInfo::SetLocalGameResult(const char* msg, int length)
{
    // A negative length counts as an empty notice, whose reads then fail and lead to the rejection
    // below.
    TKByteReader reader(msg, length > 0 ? static_cast<std::size_t>(length) : 0);
    const int count = reader.i32(kResultCount);
    const int size = reader.i32(kResultEntrySize);
    const bool fits = !reader.failed() && ResultEntriesFit(reader, count, size);
    if (!fits) {
        eng::log("SetLocalGameResult: %d entries of %d bytes do not fit a notice of %d bytes", count, size, length);
        return false;
    }
    m_vcResult.clear();
    for (int i = 0; i < count; ++i) {
        // The step between entries is the size named in the notice: with 40 bytes, entry 2 starts
        // 80 bytes after the header.
        const std::size_t at = kResultNoticeSize + static_cast<std::size_t>(i) * static_cast<std::size_t>(size);
        const VuduPlusResultItem item = ReadResultItem(reader, at);
        // Stored before the seat check, so an entry with an unknown seat still appears in the
        // results but changes no player's coins.
        m_vcResult.push_back(item);
        // Seats beyond the table name nobody.
        if (item.uSeat >= static_cast<uint32_t>(kSeats))
            continue;
        if (QZA_PlayerNode* player = GetClientPlayer(GetClientPosFormMyServerPos(static_cast<int>(item.uSeat))))
            player->lCoins = item.lCoins;
    }
    m_cResultFlag = reader.u8(kResultFlag) != 0 ? 1 : 0;
    m_iResultAmount = reader.i32(kResultAmount);
    // Highest value first; entries with equal values have no fixed order among themselves.
    std::sort(m_vcResult.begin(), m_vcResult.end(), [](const VuduPlusResultItem& a, const VuduPlusResultItem& b) {
        return a.iSortValue > b.iSortValue;
    });
    return true;
}

// Longer records are accepted, but only as many leading bytes as m_TaskResult holds are copied.
bool VuduPlus_TableInfo::SetLocalTaskResult(const char* msg, int length)
{
    if (!msg || length < kTaskResultSize) {
        eng::log("SetLocalTaskResult: record of %d bytes dropped", length);
        return false;
    }
    std::memcpy(m_TaskResult, msg, sizeof(m_TaskResult));
    return true;
}

// Returns a copy, so later changes to the table do not reach a state already taken.
VuduPlusTableState VuduPlus_TableInfo::GetTableState() const
{
    VuduPlusTableState state;
    state.cTopCard = m_cNowCard;
    state.cCardUnderBomb = m_cBombUnderCard;
    state.cColor = m_cNowColor;
    state.bPickTwo = m_cPickTwo != 0;
    state.bBombArmed = m_cBombArmed != 0;
    return state;
}

} // namespace ns_vudu_plus
