/*
 * Keeps the state of one Bacca vudu table and decides whether a bet or an auto bet may be placed.
 * The game info and the result block stay raw bytes and are decoded by offset on each read, so
 * there is no second copy to keep in step. AddBetMoney tests neither funds nor limits, so a new
 * bet has to pass CheckCanBet or CheckBetAmount first. SetCards turns the hands into points and a
 * history record, and SetLocalGameResult then sets the player's coins from the result block.
 */
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"
#include "games/betting_frame/QZB_RoomInfoSingleton.h"

namespace ns_bacca_vudu {

BaccaVuduRoomInfo* g_pBandarTableInfo = nullptr;

namespace {
using Singleton = ns_bgame_qz_game::QZB_RoomInfoSingleton<BaccaVuduRoomInfo, g_pBandarTableInfo>;
}

namespace {

constexpr int kRoundLimitAt = 8;  // +24 of 0xE001
constexpr int kAreaLimitAt = 16;  // +32
constexpr int kChipsAt = 24;      // +40
constexpr int kStateBetting = 1;

bool ValidArea(int area) { return area >= 0 && area < BaccaVuduRoomInfo::kAreaCount; }

} // namespace

bool AddCoins(int64_t a, int64_t b, int64_t& out) { return !__builtin_add_overflow(a, b, &out); }

bool MulCoins(int64_t a, int64_t b, int64_t& out) { return !__builtin_mul_overflow(a, b, &out); }

// Virtual calls made here already reach this class's overrides, so the base Reset ends in this
// OneGameReset. That gives m_llSelfTotal and m_llRoundStartMoney, which have no initializers,
// their first values.
BaccaVuduRoomInfo::BaccaVuduRoomInfo() { Reset(); }

BaccaVuduRoomInfo::~BaccaVuduRoomInfo() { Singleton::Forget(this); }

BaccaVuduRoomInfo* BaccaVuduRoomInfo::shareBWRoomInfo() { return Singleton::Share(); }

void BaccaVuduRoomInfo::Destroy_RoomInfo() { Singleton::Destroy(); }

void BaccaVuduRoomInfo::Reset()
{
    std::memset(m_llSelfBet, 0, sizeof m_llSelfBet);
    std::memset(m_llAreaTotal, 0, sizeof m_llAreaTotal);
    m_iOnlineNum = 0;
    m_dqHistory.clear();
    m_ptOtherPos = eng::Vec2(0, 0);
    m_ptSelfPos = eng::Vec2(0, 0);
    m_cAutoBet = 0;
    QZB_RoomInfo::Reset(); // ends with OneGameReset, this one
}

void BaccaVuduRoomInfo::OneGameReset()
{
    QZB_RoomInfo::OneGameReset();
    std::memset(m_llSelfBet, 0, sizeof m_llSelfBet);
    std::memset(m_llAreaTotal, 0, sizeof m_llAreaTotal);
    m_llSelfTotal = 0;
    m_iBankerPoint = 0;
    std::memset(m_iAreaPoint, 0, sizeof m_iAreaPoint);
    std::memset(m_szBankerCards, 0, sizeof m_szBankerCards);
    std::memset(m_szAreaCards, 0, sizeof m_szAreaCards);
    std::memset(m_szResult, 0, sizeof m_szResult);
    std::memset(m_szStopNotice, 0, sizeof m_szStopNotice);
    m_bStopNoticeHeld = false;
    // CheckBetAmount compares three times the round's bets with this figure. It has to be taken
    // before the first bet, as AddBetMoney lowers m_llMoney but leaves this alone.
    m_llRoundStartMoney = m_stSelf.m_llMoney;
}

void BaccaVuduRoomInfo::AddPlayerNodeToTable(const char* msg, int len, bool own)
{
    if (AddOwnPlayerRecord(msg, len, own))
        CopyPlayerAmounts(msg);
}

bool BaccaVuduRoomInfo::AddBetMoney(int area, int64_t amount)
{
    if (!ValidArea(area)) {
        eng::log("AddBetMoney: area %d ignored", area);
        return false;
    }
    int64_t money = 0, bet = 0, areaTotal = 0, total = 0;
    // The four sums are formed before one is stored, so an overflow leaves the books untouched.
    // With 1000 coins, a bet of 200 leaves 800 and adds 200 to the area bet, the area total and
    // the round total; -200 reverses this.
    if (!AddCoins(m_stSelf.m_llMoney, -amount, money) || !AddCoins(m_llSelfBet[area], amount, bet) ||
        !AddCoins(m_llAreaTotal[area], amount, areaTotal) || !AddCoins(m_llSelfTotal, amount, total) ||
        amount == std::numeric_limits<int64_t>::min()) {
        eng::log("AddBetMoney: %lld on area %d overflows, ignored", static_cast<long long>(amount), area);
        return false;
    }
    m_stSelf.m_llMoney = money;
    m_llSelfBet[area] = bet;
    m_llAreaTotal[area] = areaTotal;
    m_llSelfTotal = total;
    return true;
}

void BaccaVuduRoomInfo::AddLastOneBetMoney(int area, int64_t amount)
{
    if (!ValidArea(area))
        return;
    int64_t sum = 0;
    // An overflow or a sum of 0 or less empties the area's record: 300 with -500 stores 0, not
    // -200.
    m_llAutoBet[area] = AddCoins(m_llAutoBet[area], amount, sum) && sum > 0 ? sum : 0;
}

void BaccaVuduRoomInfo::ClearLastOneBetMoney()
{
    std::memset(m_llAutoBet, 0, sizeof m_llAutoBet);
    m_cAutoBet = 0;
}

int64_t BaccaVuduRoomInfo::RevertableAmount(int area, int64_t amount) const
{
    if (!ValidArea(area) || amount <= 0 || m_llSelfBet[area] <= 0)
        return 0;
    return amount < m_llSelfBet[area] ? amount : m_llSelfBet[area];
}

bool BaccaVuduRoomInfo::SetLocalGameResult(const char* msg, int len)
{
    if (!msg || len < kResultSize) {
        eng::log("SetLocalGameResult: result of %d bytes dropped", len);
        return false;
    }
    std::memcpy(m_szResult, msg, kResultSize);
    // ResultCoins reads m_szResult, so the copy has to come first. The figure replaces the locally
    // booked balance.
    m_stSelf.m_llMoney = ResultCoins();
    return true;
}

// Maps a card byte, read as signed, to points in three bands: above 69 gives 20, up to 13 gives
// twice the value plus 2, and the rest give value % 14 + 1. So 13 gives 28, 14 gives 1 and 27
// gives 14.
int BaccaVuduRoomInfo::GetCardPoint(char c)
{
    const int value = static_cast<signed char>(c);
    if (value > 69)
        return 20;
    if (value <= 13)
        return 2 * value + 2;
    return value % 14 + 1;
}

int BaccaVuduRoomInfo::GetHandPoint(const char* hand)
{
    int points = 0;
    for (int i = 0; i < kCardsInHand; ++i)
        points += GetCardPoint(hand[i]);
    return points;
}

void BaccaVuduRoomInfo::SetCards(const char* banker, const char (*areas)[kHandSize])
{
    // The totals are the hands' own: a deal that comes again replaces the points, never adds to them.
    std::memcpy(m_szBankerCards, banker, kCardsInHand);
    m_iBankerPoint = GetHandPoint(banker);
    BRVuduHistoryInfo record{};
    for (int a = 0; a < kAreaCount; ++a) {
        std::memcpy(m_szAreaCards[a], areas[a], kCardsInHand);
        m_iAreaPoint[a] = GetHandPoint(areas[a]);
        // Seen from the area: against a banker's 52, an area with 60 records 0, one with 52
        // records 1 and one with 40 records 2.
        record.iResult[a] = m_iAreaPoint[a] > m_iBankerPoint ? 0 : m_iAreaPoint[a] == m_iBankerPoint ? 1 : 2;
    }
    m_dqHistory.push_back(record);
    while (m_dqHistory.size() > kHistoryLimit)
        m_dqHistory.pop_front();
}

// Needs 32 readable bytes, ordered by record and then by area: record 2, area 3 is byte 11. Record
// 0 lands at the front and is the first that SetCards drops.
void BaccaVuduRoomInfo::SetHistoryFromSnapshot(const char* records)
{
    m_dqHistory.clear();
    for (std::size_t r = 0; r < kHistoryLimit; ++r) {
        BRVuduHistoryInfo record{};
        for (int a = 0; a < kAreaCount; ++a)
            record.iResult[a] = static_cast<signed char>(records[r * kAreaCount + static_cast<std::size_t>(a)]);
        m_dqHistory.push_back(record);
    }
}

// The winner's total sets the size and the winning side the sign. An area with 55 against 48 gives
// 2; a banker with 61 against 55 gives -3.
int BaccaVuduRoomInfo::ResultTimes(int areaTotal, int bankerTotal)
{
    if (areaTotal == bankerTotal)
        return 0;
    if (areaTotal > bankerTotal)
        return areaTotal <= 50 ? 1 : areaTotal <= 60 ? 2 : 3;
    return bankerTotal <= 50 ? -1 : bankerTotal <= 60 ? -2 : -3;
}

int BaccaVuduRoomInfo::GetResultTimes(int area) const
{
    return ValidArea(area) ? ResultTimes(m_iAreaPoint[area], m_iBankerPoint) : 0;
}

int64_t BaccaVuduRoomInfo::GameInfoValue(int offset) const
{
    TKByteReader reader(m_szGameInfo, sizeof m_szGameInfo);
    return reader.i64(static_cast<std::size_t>(offset));
}

int64_t BaccaVuduRoomInfo::ChipValue(int index) const
{
    return index >= 0 && index < kChipCount ? GameInfoValue(kChipsAt + 8 * index) : 0;
}

int64_t BaccaVuduRoomInfo::RoundLimit() const { return GameInfoValue(kRoundLimitAt); }

int64_t BaccaVuduRoomInfo::AreaLimit() const { return GameInfoValue(kAreaLimitAt); }

bool BaccaVuduRoomInfo::ChipsValid() const
{
    // Starting from 0 makes the first chip prove itself positive, and equal neighbours fail too.
    // AffordableChipIndex relies on this ascending order.
    int64_t last = 0;
    for (int i = 0; i < kChipCount; ++i) {
        const int64_t value = ChipValue(i);
        if (value <= last)
            return false;
        last = value;
    }
    return true;
}

int64_t BaccaVuduRoomInfo::SelectedChipValue() const { return ChipValue(m_iSelectIndex); }

// Returns 0 when the bet may be booked, otherwise the first rule that fails: 1 state or area, 2
// area limit, 3 three times the round's bets above the starting coins, 4 amount or coins, 5 round
// limit. Starting with 3000 coins and 800 already bet, another 300 gives 3 * 1100 = 3300 and so 3,
// although 2200 coins remain.
int BaccaVuduRoomInfo::CheckBetAmount(int area, int64_t amount) const
{
    if (GetState() != kStateBetting || !ValidArea(area))
        return 1;
    // A chip worth nothing (or less) would book coins back to the player.
    if (amount <= 0) {
        eng::log("CheckCanBet: a bet of %lld refused", static_cast<long long>(amount));
        return 4;
    }
    int64_t areaBet = 0;
    if (!AddCoins(m_llSelfBet[area], amount, areaBet) || areaBet > AreaLimit())
        return 2;
    int64_t total = 0;
    int64_t thrice = 0;
    if (!AddCoins(m_llSelfTotal, amount, total) || !MulCoins(total, 3, thrice) || thrice > m_llRoundStartMoney)
        return 3;
    if (amount > m_stSelf.m_llMoney)
        return 4;
    if (total > RoundLimit())
        return 5;
    return 0;
}

int BaccaVuduRoomInfo::CheckCanBet(int area) const
{
    if (GetState() != kStateBetting)
        return 1;
    if (m_iSelectIndex < 0 || m_iSelectIndex >= kChipCount) {
        // With no chip selected, the answer is 3 if the player has bets this round and still holds
        // three times chip 0, otherwise 4.
        if (m_llSelfTotal == 0)
            return 4;
        int64_t least = 0;
        return !MulCoins(ChipValue(0), 3, least) || m_stSelf.m_llMoney < least ? 4 : 3;
    }
    return CheckBetAmount(area, SelectedChipValue());
}

int64_t BaccaVuduRoomInfo::AutoBetSum() const
{
    int64_t sum = 0;
    for (int64_t amount : m_llAutoBet)
        if (amount > 0 && !AddCoins(sum, amount, sum))
            return std::numeric_limits<int64_t>::max();
    return sum;
}

// Answering 2 also erases the auto-bet record and its switch. A round that already has bets
// answers 3 before the coins are looked at, so its record survives. A record of 200 needs 600
// coins.
int BaccaVuduRoomInfo::CheckCanAutoBet()
{
    const int64_t sum = AutoBetSum();
    if (sum == 0)
        return 1;
    if (m_llSelfTotal > 0)
        return 3;
    int64_t thrice = 0;
    if (MulCoins(sum, 3, thrice) && m_stSelf.m_llMoney >= thrice)
        return 0;
    ClearLastOneBetMoney();
    return 2;
}

int BaccaVuduRoomInfo::AffordableChipIndex(int64_t budget) const
{
    for (int k = kChipCount - 1; k >= 0; --k)
        if (ChipValue(k) <= budget)
            return k;
    return -1;
}

void BaccaVuduRoomInfo::CountRoundWithoutBet()
{
    // Has to run before OneGameReset, which zeroes m_llSelfTotal and would make a round with bets
    // count as one without.
    if (m_llSelfTotal > 0)
        m_iRoundsNoBet = 0;
    else if (m_iRoundsNoBet < std::numeric_limits<int32_t>::max())
        ++m_iRoundsNoBet;
}

int64_t BaccaVuduRoomInfo::ResultPayout(int area) const
{
    TKByteReader reader(m_szResult, sizeof m_szResult);
    return ValidArea(area) ? reader.i64(16 + 8 * static_cast<std::size_t>(area)) : 0;
}

int64_t BaccaVuduRoomInfo::ResultNet() const { return TKByteReader(m_szResult, sizeof m_szResult).i64(48); }

int64_t BaccaVuduRoomInfo::ResultWinnings() const { return TKByteReader(m_szResult, sizeof m_szResult).i64(56); }

int64_t BaccaVuduRoomInfo::ResultCoins() const { return TKByteReader(m_szResult, sizeof m_szResult).i64(64); }

int32_t BaccaVuduRoomInfo::ResultNextRoundTime() const
{
    return TKByteReader(m_szResult, sizeof m_szResult).i32(72);
}

int64_t BaccaVuduRoomInfo::ResultAreaTotal(int area) const
{
    // The four totals end at 80 + 8 * 4 = 112, exactly kResultSize.
    TKByteReader reader(m_szResult, sizeof m_szResult);
    // A total of bets is never below 0: a negative one from the server counts as none.
    return ValidArea(area) ? std::max<int64_t>(0, reader.i64(80 + 8 * static_cast<std::size_t>(area))) : 0;
}

} // namespace ns_bacca_vudu
