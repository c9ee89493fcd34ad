/*
 * Splits the server's three mode tables into stake, multiplier and recommendation lists, then
 * moves the bet along the current mode's stake list. SetTableBetInfo has to run before
 * HandleTableBetInfo and HandleTableBetLimitInfo, which parse the bytes it stored. The stake
 * look-ups go through BetLimit, so a change of m_iDoorMode switches the list under an unchanged
 * m_iBetIndex and m_iBetMoney. Index and money describe one bet, but SetBetIndexByMoney writes
 * just the index and CheckTotalMoney just the money. The affordability searches expect stakes in
 * ascending order.
 */
#include "games/lucky_football/LuckyFootballRoomInfo.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "games/betting_frame/QZB_RoomInfoSingleton.h"

namespace ns_lucky_football {

// Serves as a template argument of Singleton below, so it has to stay a namespace-scope variable
// with a fixed address.
LuckyFootballRoomInfo* g_pBandarTableInfo = nullptr;

namespace {
using Singleton = ns_bgame_qz_game::QZB_RoomInfoSingleton<LuckyFootballRoomInfo, g_pBandarTableInfo>;
}

namespace {

// Byte offsets of the three texts in a mode table; at 256 bytes each they fill its 768 bytes
// exactly.
constexpr std::size_t kStakesAt = 0;
constexpr std::size_t kRecommendAt = 256;
constexpr std::size_t kMagAt = 512;

// A decimal number, 0 when the text is none (clamped to the 64-bit range).
int64_t Number(const std::string& text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

// Clamps instead of cutting off high bits: "3000000000" gives 2147483647, where a plain cast would
// turn negative.
int32_t Number32(const std::string& text)
{
    const int64_t value = Number(text);
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// An empty text gives no pieces at all, which callers rely on when they test for an empty result.
std::vector<std::string> Cut(const std::string& text, const char* delimiter)
{
    std::vector<std::string> pieces;
    if (!text.empty())
        BaseFunc::CutString(pieces, text, delimiter);
    return pieces;
}

// BetLimit, BetMag and TotalRecommend return references, so their empty results need objects that
// outlive the call.
const std::vector<int64_t> kNoStakes;
const std::vector<int32_t> kNoMags;
const std::map<int64_t, int64_t> kNoRecommend;

} // namespace

bool IsValidMode(int mode)
{
    return mode >= 0 && mode < kModeCount;
}

int CheckedMode(int mode, const char* where)
{
    if (IsValidMode(mode))
        return mode;
    eng::log("%s: mode %d outside 0 to 2, taken as 0", where, mode);
    return 0;
}

LuckyFootballRoomInfo::LuckyFootballRoomInfo() { Reset(); }

LuckyFootballRoomInfo::~LuckyFootballRoomInfo() { Singleton::Forget(this); }

LuckyFootballRoomInfo* LuckyFootballRoomInfo::shareLFRoomInfo() { return Singleton::Share(); }

void LuckyFootballRoomInfo::Destroy_RoomInfo() { Singleton::Destroy(); }

// Puts stake, mode and step back to their start values. The raw tables and the lists parsed from
// them are not cleared here. When the constructor calls it, this version runs even for a derived
// object.
void LuckyFootballRoomInfo::Reset()
{
    QZB_RoomInfo::Reset();
    m_iBetMoney = 0;
    m_iBetIndex = 0;
    m_bShootGoal = false;
    m_iDoorMode = 0;
    m_iProgressIndex = 0;
    m_iShootIndex = 0;
    m_bAutoBet = false;
    OneGameReset();
}

void LuckyFootballRoomInfo::OneGameReset()
{
    QZB_RoomInfo::OneGameReset();
}

// CopyPlayerAmounts gets no length, so the message is passed on to it only after
// AddOwnPlayerRecord, which does get one, has returned true.
void LuckyFootballRoomInfo::AddPlayerNodeToTable(const char* msg, int len, bool own)
{
    if (AddOwnPlayerRecord(msg, len, own))
        CopyPlayerAmounts(msg);
}

void LuckyFootballRoomInfo::SetTableBetInfo(const char* tables, std::size_t size)
{
    // Clearing first keeps the tail of an earlier, longer message from surviving a short one. A
    // null pointer leaves the tables all zero. The parsed lists keep their old content until the
    // Handle functions run again.
    std::memset(m_szTableBetInfo, 0, sizeof m_szTableBetInfo);
    if (tables)
        std::memcpy(m_szTableBetInfo, tables, size < sizeof m_szTableBetInfo ? size : sizeof m_szTableBetInfo);
}

std::string LuckyFootballRoomInfo::TableText(int mode, std::size_t offset) const
{
    // The last text passes exactly: 512 + 256 = 768. A larger offset would read into the next
    // mode's table or past the array.
    if (!IsValidMode(mode) || offset + kTableTextSize > kModeTableSize)
        return std::string();
    const char* text = m_szTableBetInfo[mode] + offset;
    // A text that fills all 256 bytes has no terminator and is taken whole; the search stops at
    // the field's end.
    const void* end = std::memchr(text, 0, kTableTextSize);
    return std::string(text, end ? static_cast<const char*>(end) - text : kTableTextSize);
}

void LuckyFootballRoomInfo::HandleTableBetInfo()
{
    for (int mode = 0; mode < kModeCount; ++mode) {
        // Lists are emptied before they are filled, so a repeated call replaces the entries
        // instead of appending to them.
        m_vcBetMag[mode].clear();
        for (const std::string& pair : Cut(TableText(mode, kMagAt), ";")) {
            const std::vector<std::string> parts = Cut(pair, "-");
            // Just the number before the "-" counts: "15-3;20-5" gives 15 and 20. An empty piece
            // still adds a 0, because ResultMoneyByMag finds the multiplier by position and later
            // steps would shift otherwise.
            m_vcBetMag[mode].push_back(parts.empty() ? 0 : Number32(parts[0]));
        }
        m_mapTotalRecommend[mode].clear();
        for (const std::string& pair : Cut(TableText(mode, kRecommendAt), ";")) {
            const std::vector<std::string> parts = Cut(pair, "-");
            if (parts.size() < 2) {
                eng::log("HandleTableBetInfo: recommendation [%s] without a stake skipped", pair.c_str());
                continue;
            }
            // The first number is the key and the second the value; for a repeated key emplace
            // keeps the earlier entry.
            m_mapTotalRecommend[mode].emplace(Number(parts[0]), Number(parts[1]));
        }
    }
}

void LuckyFootballRoomInfo::HandleTableBetLimitInfo()
{
    for (int mode = 0; mode < kModeCount; ++mode) {
        m_vcBetLimit[mode].clear();
        // "100-500-1000" becomes the stakes 100, 500 and 1000 in that order; m_iBetIndex is a
        // position in this list.
        for (const std::string& piece : Cut(TableText(mode, kStakesAt), "-"))
            m_vcBetLimit[mode].push_back(Number(piece));
    }
}

const std::vector<int64_t>& LuckyFootballRoomInfo::BetLimit() const
{
    return IsValidMode(m_iDoorMode) ? m_vcBetLimit[m_iDoorMode] : kNoStakes;
}

const std::vector<int32_t>& LuckyFootballRoomInfo::BetMag() const
{
    return IsValidMode(m_iDoorMode) ? m_vcBetMag[m_iDoorMode] : kNoMags;
}

const std::map<int64_t, int64_t>& LuckyFootballRoomInfo::TotalRecommend() const
{
    return IsValidMode(m_iDoorMode) ? m_mapTotalRecommend[m_iDoorMode] : kNoRecommend;
}

int LuckyFootballRoomInfo::AffordableTop() const
{
    // With stakes 100, 500, 1000 and 600 coins the search stops at 1000 and returns 1. With 50
    // coins it returns 0, so a result of 0 does not prove that the first stake is affordable.
    const std::vector<int64_t>& stakes = BetLimit();
    for (std::size_t i = 0; i < stakes.size(); ++i)
        if (stakes[i] > Coins())
            return i == 0 ? 0 : static_cast<int>(i) - 1;
    return static_cast<int>(stakes.size()) - 1;
}

bool LuckyFootballRoomInfo::IsMaxBetIndex() const
{
    // For an empty list the top is -1, so index 0 already counts as the maximum and SetBetIndex
    // stays at 0.
    return m_iBetIndex >= AffordableTop();
}

// Direction 2 steps up and wraps to 0 after the highest affordable stake. Any other value steps
// down, and from position 0 goes to the highest affordable stake.
void LuckyFootballRoomInfo::SetBetIndex(int direction)
{
    if (direction == 2) {
        m_iBetIndex = IsMaxBetIndex() ? 0 : m_iBetIndex + 1;
        SetBetMoneyByIndex(m_iBetIndex);
        return;
    }
    if (m_iBetIndex > 0) {
        --m_iBetIndex;
        SetBetMoneyByIndex(m_iBetIndex);
    } else {
        SetBetMoneyMax();
    }
}

void LuckyFootballRoomInfo::SetBetMoneyByIndex(int index)
{
    // An index outside the list leaves the stake unchanged.
    const std::vector<int64_t>& stakes = BetLimit();
    if (index >= 0 && static_cast<std::size_t>(index) < stakes.size())
        m_iBetMoney = stakes[static_cast<std::size_t>(index)];
}

void LuckyFootballRoomInfo::SetBetMoneyMax()
{
    const std::vector<int64_t>& stakes = BetLimit();
    if (stakes.empty())
        return;
    m_iBetIndex = 0;
    // Searches from the top down, so the first hit is the highest affordable stake. If none is
    // affordable, position 0 and the lowest stake remain, although the coins do not cover it.
    for (int i = static_cast<int>(stakes.size()) - 1; i >= 0; --i) {
        if (stakes[static_cast<std::size_t>(i)] <= Coins()) {
            m_iBetIndex = i;
            m_iBetMoney = stakes[static_cast<std::size_t>(i)];
            return;
        }
    }
    m_iBetMoney = stakes[0];
}

// Takes the first stake equal to the value; without a match the index stays where it was.
void LuckyFootballRoomInfo::SetBetIndexByMoney(int64_t value)
{
    const std::vector<int64_t>& stakes = BetLimit();
    for (std::size_t i = 0; i < stakes.size(); ++i) {
        if (stakes[i] == value) {
            m_iBetIndex = static_cast<int>(i);
            return;
        }
    }
}

// Compares with the end of the list whatever the coins are, unlike IsMaxBetIndex, which stops at
// what the player can afford.
bool LuckyFootballRoomInfo::IsRealMax() const
{
    const std::vector<int64_t>& stakes = BetLimit();
    return !stakes.empty() && m_iBetIndex == static_cast<int>(stakes.size()) - 1;
}

bool LuckyFootballRoomInfo::CheckTotalMoney(int64_t value)
{
    const std::vector<int64_t>& stakes = BetLimit();
    // With 600 coins, a value of 1000 and stakes 100, 500, 1000, the stake drops to 500 and the
    // result is true. If no stake is affordable, the value itself is kept and the result is false.
    if (Coins() < value) {
        for (auto it = stakes.rbegin(); it != stakes.rend(); ++it) {
            if (*it <= Coins()) {
                m_iBetMoney = *it;
                return true;
            }
        }
        m_iBetMoney = value;
        return false;
    }
    // An affordable value is taken over even when it is not in the list; the result tells whether
    // it is.
    m_iBetMoney = value;
    for (int64_t stake : stakes)
        if (stake == value)
            return true;
    return false;
}

void LuckyFootballRoomInfo::UpdatePlayerTotalBet()
{
    const std::vector<int64_t>& stakes = BetLimit();
    if (stakes.empty())
        return; // the stake stays as it is
    // The index may come from another mode's longer list, so it is brought into range before it is
    // used.
    int position = m_iBetIndex;
    if (position < 0)
        position = 0;
    if (static_cast<std::size_t>(position) >= stakes.size())
        position = static_cast<int>(stakes.size()) - 1;
    // Moves down only: index 2 with stakes 100, 500, 1000 and 600 coins becomes 1, and more coins
    // do not raise it again. It stops at 0 even if that stake is too high.
    while (position > 0 && stakes[static_cast<std::size_t>(position)] > Coins())
        --position;
    m_iBetIndex = position;
    SetBetMoneyByIndex(position);
}

int64_t LuckyFootballRoomInfo::ResultMoneyByMag(int64_t stake) const
{
    const std::vector<int32_t>& mags = BetMag();
    // Steps count from 1, so step 1 uses multiplier 0 of the list; step 0 means nothing reached
    // yet and wins 0.
    if (m_iProgressIndex < 1 || static_cast<std::size_t>(m_iProgressIndex) > mags.size())
        return 0;
    const int64_t mag = mags[static_cast<std::size_t>(m_iProgressIndex - 1)];
    int64_t product = 0;
    if (__builtin_mul_overflow(stake, mag, &product)) {
        eng::log("ResultMoneyByMag: %lld x %lld overflows, winnings 0", static_cast<long long>(stake),
                 static_cast<long long>(mag));
        return 0;
    }
    // Multipliers are in tenths: a stake of 1000 at 15 gives 15000 / 10 = 1500. Dividing last
    // keeps the fraction that 15 / 10 would lose.
    return product / 10;
}

// Clears the progress and winnings of a round, while stake, index and mode stay for the next one.
void LuckyFootballRoomInfo::ClearBetInfo()
{
    m_iProgressIndex = 0;
    m_iShootIndex = 0;
    m_iWinMoney = 0;
}

} // namespace ns_lucky_football
