/*
 * Keeps the state of the one classic table: its creation, its clearing, the order of seats and the
 * results received. Reset clears everything OneGameReset does plus the flags that outlast a single
 * game. Other code reads and writes most of this state directly through public fields.
 */
#include "games/vudu_classic/DevaDariviz_TableInfo.h"

#include "games/vudu_classic/DevaDariviz_Messages.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "games/vudu_common/VuduSeatSides.h"

namespace ns_vudu_classic {

DevaDariviz_TableInfo* g_VuduCTableInfo = nullptr;

namespace {

constexpr std::size_t kResultEntries = 20;

} // namespace

DevaDariviz_TableInfo* DevaDariviz_TableInfo::sharedVuduCTableInfo()
{
    // The constructor stores the new object in g_VuduCTableInfo itself, which is why the result of
    // `new` is not used here.
    if (!g_VuduCTableInfo)
        new DevaDariviz_TableInfo();
    g_pTableInfo = g_VuduCTableInfo;
    return g_VuduCTableInfo;
}

DevaDariviz_TableInfo::DevaDariviz_TableInfo()
{
    SetTablePlayerMax(4);
    g_VuduCTableInfo = this;
    Reset();
}

DevaDariviz_TableInfo::~DevaDariviz_TableInfo()
{
    if (g_VuduCTableInfo == this)
        g_VuduCTableInfo = nullptr;
}

void DevaDariviz_TableInfo::Reset()
{
    QZA_TableInfo::Reset();
    OneGameReset();
    m_bTestCard = false;
    m_bTestResult = false;
    m_cNewbieGuide = 0;
    m_bSingleOver = false;
    m_bExchangeGuide = false;
}

// Leaves the test flags, the newbie and exchange guide flags and the preset deck as they are.
void DevaDariviz_TableInfo::OneGameReset()
{
    QZA_TableInfo::OneGameReset();
    RemoveTablePlayer();
    m_bSelfAutoAtEnd = false;
    m_cNowCard = -1;
    m_cNowColor = -1;
    m_bPickTwo = false;
    m_iPlayerNum = 4;
    m_iLeftCardNum = 0;
    m_iNowPos = -1;
    m_iLastPos = -1;
    m_iGuideStep = 0;
    m_iGameStage = 0;
    m_vcSelfCards.clear();
    m_vcSendCards.clear();
    m_vcGetCards.clear();
    m_vcResult.clear();
    std::memset(m_TaskResult, 0, sizeof(m_TaskResult));
    m_iSinglePlayerNum = 0;
    m_iSingleMode = 0;
    m_bSingleOver = false;
    m_bResultShown = false;
}

void DevaDariviz_TableInfo::SetSelfCards(const signed char* cards, int length)
{
    // For a hand of {5} and input {9, 2, -1, 7} the result is {9, 5, 2}: the -1 ends the input.
    for (int i = 0; cards && i < length && cards[i] >= 0; ++i)
        m_vcSelfCards.push_back(cards[i]);
    std::sort(m_vcSelfCards.begin(), m_vcSelfCards.end(), std::greater<signed char>());
}

int DevaDariviz_TableInfo::GetNextPos(int seat)
{
    int s = seat;
    for (int step = 0; step < 4; ++step) {
        // Seats are walked downwards, from 0 back to 3. With seats 1 and 3 taken, the one after 1
        // is 3. The fourth step reaches `seat` itself, so a lone player follows himself.
        s = s - 1 < 0 ? 3 : s - 1;
        if (GetClientPlayer(s))
            return s;
    }
    return -1;
}

int DevaDariviz_TableInfo::GetDirection(int seat)
{
    return ns_vudu_common::seatSide(seat, m_iPlayerNum, GetClientPlayer(0) != nullptr);
}

bool DevaDariviz_TableInfo::SetLocalGameResult(const char* notice, int length)
{
    TKByteReader reader(notice, length > 0 ? static_cast<std::size_t>(length) : 0);
    // Must come before the list is cleared, so a notice that does not fit changes nothing.
    if (!FitsResultEntries(reader))
        return false;
    const int count = reader.i32(12);
    const int size = reader.i32(16);
    m_vcResult.clear();
    for (int i = 0; i < count; ++i) {
        // The stride is the entry size given in the notice: at 68 bytes, entry 1 starts at 20 + 68
        // = 88.
        const std::size_t at = kResultEntries + static_cast<std::size_t>(i) * static_cast<std::size_t>(size);
        VuduResultItem item;
        item.uSeat = reader.u32(at);
        item.iScore = reader.i32(at + 4);
        item.iRank = reader.i32(at + 8);
        item.lWinCoins = reader.i64(at + 12);
        item.lCoins = reader.i64(at + 20);
        for (int c = 0; c < VuduResultItem::kCardBytes; ++c)
            item.cCards[c] = static_cast<signed char>(reader.u8(at + 28 + static_cast<std::size_t>(c)));
        m_vcResult.push_back(item);
        // A server seat out of range becomes -1 before it is converted.
        const int seat = item.uSeat < static_cast<uint32_t>(kMaxSeats) ? static_cast<int>(item.uSeat) : -1;
        if (QZA_PlayerNode* player = GetClientPlayer(GetClientPosFormMyServerPos(seat)))
            player->lCoins = item.lCoins;
    }
    std::sort(m_vcResult.begin(), m_vcResult.end(),
              [](const VuduResultItem& a, const VuduResultItem& b) { return a.iRank < b.iRank; });
    return true;
}

void DevaDariviz_TableInfo::SetLocalTaskResult(const char* record)
{
    // Copies all 384 bytes, so the record must be at least that long; null keeps the previous one.
    if (record)
        std::memcpy(m_TaskResult, record, sizeof(m_TaskResult));
}

} // namespace ns_vudu_classic
