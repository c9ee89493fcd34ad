/*
 * Drives the lucky football room model without a view or a server, feeding it notice bytes or
 * setting its fields directly and then reading back what it computed. The fixture takes the shared
 * instance before a test and destroys it afterwards, so parsed lists, coins and stake do not carry
 * over. Texts go in through load(), which fills the per-mode lists that the stake and winnings
 * tests then work on. Those tests set mode, step, index or coins first, because the methods under
 * test take most of their input from the model's fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "support/LuckyFootballMessages.h"

namespace {

using ns_bgame_qz_game::QZB_RoomInfo;
using ns_lucky_football::LuckyFootballRoomInfo;
namespace football = eng::test::football;

class LuckyFootballRoomTest : public ::testing::Test {
protected:
    // The pointer is borrowed: the instance is shared and is released only through
    // Destroy_RoomInfo(), never by deleting room.
    LuckyFootballRoomTest() : room(LuckyFootballRoomInfo::shareLFRoomInfo()) {}
    ~LuckyFootballRoomTest() override { LuckyFootballRoomInfo::Destroy_RoomInfo(); }

    // The tables of a notice, parsed as the view does after 0xA005.
    void load(const football::TableNotice& notice)
    {
        const std::string bytes = football::tableNotice(notice);
        // The model receives only what follows the first 40 bytes of the message. The bytes must
        // be handed over before the two handlers run, since those take no arguments and parse what
        // was set here.
        room->SetTableBetInfo(bytes.data() + 40, bytes.size() - 40);
        room->HandleTableBetInfo();
        room->HandleTableBetLimitInfo();
    }
    // Only table 0 gets the given stakes, so the tests built on this helper leave the model in
    // mode 0. The coins decide which of those stakes count as affordable.
    void stakes(const std::string& text, int64_t coins)
    {
        football::TableNotice notice;
        notice.tables[0].stakes = text;
        load(notice);
        room->m_stSelf.m_llMoney = coins;
    }

    LuckyFootballRoomInfo* room;
};

TEST_F(LuckyFootballRoomTest, TheShareInstallsTheModelForTheFrame)
{
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo(), room);
    EXPECT_EQ(ns_lucky_football::g_pBandarTableInfo, room);
    EXPECT_EQ(room->m_AutoBetInfo.m_iTimes, 0);
    EXPECT_EQ(room->m_AutoBetInfo.m_iBetMoney, 0);
    LuckyFootballRoomInfo::Destroy_RoomInfo();
    EXPECT_EQ(ns_lucky_football::g_pBandarTableInfo, nullptr);
    // Takes a new instance, because room would otherwise still point at the destroyed one.
    room = LuckyFootballRoomInfo::shareLFRoomInfo();
}

TEST_F(LuckyFootballRoomTest, TheThreeModeTablesAreParsedEachIntoItsMode)
{
    football::TableNotice notice;
    // Stakes are split at each dash. Recommendations are threshold-stake pairs split at
    // semicolons, and of each multiplier pair only the first number is kept, so "15-0;25-0;40-0"
    // gives 15, 25 and 40.
    notice.tables[0] = {"100-500-1000", "0-100;5000-500;5000-900", "15-0;25-0;40-0"};
    notice.tables[1] = {"200", "0-200", "20-7"};
    notice.tables[2] = {"", "", ""};
    load(notice);
    EXPECT_EQ(room->m_vcBetLimit[0], (std::vector<int64_t>{100, 500, 1000}));
    EXPECT_EQ(room->m_vcBetMag[0], (std::vector<int32_t>{15, 25, 40}));
    ASSERT_EQ(room->m_mapTotalRecommend[0].size(), 2u);
    EXPECT_EQ(room->m_mapTotalRecommend[0].at(5000), 500); // the first pair of a repeated threshold
    EXPECT_EQ(room->m_vcBetLimit[1], (std::vector<int64_t>{200}));
    EXPECT_EQ(room->m_vcBetMag[1], (std::vector<int32_t>{20}));
    EXPECT_TRUE(room->m_vcBetLimit[2].empty());
    EXPECT_TRUE(room->m_vcBetMag[2].empty());
    EXPECT_TRUE(room->m_mapTotalRecommend[2].empty());

    // Rebuilt, not appended, on the next notice.
    load(notice);
    // Appending would have left 6 stakes here.
    EXPECT_EQ(room->m_vcBetLimit[0].size(), 3u);
}

TEST_F(LuckyFootballRoomTest, OddTextsGiveZerosOrNothingAndAreReadWithinTheirField)
{
    football::TableNotice notice;
    // The unreadable "abc" becomes a stake of 0 instead of being dropped, so 7 stays at position
    // 1. A multiplier needs no second part: "9" alone counts as 9.
    notice.tables[0] = {"abc-7", "300;10-20", "9"};
    // A stake text filling its whole field with no zero: read up to its 256 bytes only.
    notice.tables[1].stakes = std::string(256, '5');
    notice.tables[1].recommend = "1-2";
    load(notice);
    EXPECT_EQ(room->m_vcBetLimit[0], (std::vector<int64_t>{0, 7}));
    EXPECT_EQ(room->m_vcBetMag[0], (std::vector<int32_t>{9}));
    ASSERT_EQ(room->m_mapTotalRecommend[0].size(), 1u); // "300" has no stake: skipped
    EXPECT_EQ(room->m_mapTotalRecommend[0].at(10), 20);
    ASSERT_EQ(room->m_vcBetLimit[1].size(), 1u);
    // 256 digits do not fit into 64 bits, so the stake is held at the largest value instead of
    // wrapping to a negative one.
    EXPECT_EQ(room->m_vcBetLimit[1][0], std::numeric_limits<int64_t>::max());
    EXPECT_EQ(room->TableText(1, 0).size(), 256u);
    EXPECT_EQ(room->m_mapTotalRecommend[1].at(1), 2);
}

TEST_F(LuckyFootballRoomTest, WinningsFollowTheReachedStepAndStayWithinTheList)
{
    football::TableNotice notice;
    notice.tables[0].mags = "15-0;25-0;40-0;60-0;100-0";
    notice.tables[1].mags = "15-0;25-0";
    load(notice);
    struct Case {
        int mode, step;
        int64_t stake, winnings;
    };
    // Step n pays stake x the multiplier at position n - 1 / 10: step 3 in mode 0 gives 1000 x 40
    // / 10 = 4000. Steps of 0 or below pay nothing, and neither do steps past the end of the list,
    // such as step 3 in mode 1 with its two multipliers.
    const Case cases[] = {
        {0, 0, 1000, 0},    {0, 3, 1000, 4000}, {0, 2, 1000, 2500}, {0, 1, 7, 10}, // 7 x 15 / 10 truncates
        {0, 5, 1000, 10000}, {1, 3, 1000, 0},   {1, 6, 1000, 0},    {0, -1, 1000, 0},
        {0, 5, std::numeric_limits<int64_t>::max(), 0}, // stake x multiplier overflows
        {7, 1, 1000, 0},                                // a mode outside 0 to 2 has no lists
    };
    for (const Case& c : cases) {
        room->m_iDoorMode = c.mode;
        room->m_iProgressIndex = c.step;
        EXPECT_EQ(room->ResultMoneyByMag(c.stake), c.winnings) << c.mode << " " << c.step << " " << c.stake;
    }
}

TEST_F(LuckyFootballRoomTest, RaisingAndLoweringTheStakeWrapAtTheAffordableTop)
{
    // 600 coins cover 100 and 500 but not 1000, so the top is position 1.
    stakes("100-500-1000", 600);
    EXPECT_EQ(room->AffordableTop(), 1);
    room->m_iBetIndex = 1;
    EXPECT_TRUE(room->IsMaxBetIndex());
    // The argument is a direction, not a position: 2 raises and 1 lowers. Raising from the top, 1,
    // goes round to 0 instead of on to the unaffordable 1000.
    room->SetBetIndex(2);
    EXPECT_EQ(room->m_iBetIndex, 0);
    EXPECT_EQ(room->m_iBetMoney, 100);
    room->SetBetIndex(2);
    EXPECT_EQ(room->m_iBetIndex, 1);
    EXPECT_EQ(room->m_iBetMoney, 500);
    room->m_iBetIndex = 0;
    // Lowering from 0 goes round to the affordable top, 1, not to the end of the list.
    room->SetBetIndex(1);
    EXPECT_EQ(room->m_iBetIndex, 1);
    EXPECT_EQ(room->m_iBetMoney, 500);
    room->SetBetIndex(1);
    EXPECT_EQ(room->m_iBetIndex, 0);
    EXPECT_EQ(room->m_iBetMoney, 100);
}

TEST_F(LuckyFootballRoomTest, StakeLookUpsWithFewCoinsOrAllAffordable)
{
    stakes("100-500-1000", 50);
    // Even the lowest stake costs more than 50 coins, yet the answer is 0: position 0 does not
    // prove that its stake can be paid.
    EXPECT_EQ(room->AffordableTop(), 0);
    room->SetBetMoneyMax();
    EXPECT_EQ(room->m_iBetIndex, 0);
    EXPECT_EQ(room->m_iBetMoney, 100);
    // A refusal still changes the stake: m_iBetMoney becomes the requested 500, so the returned
    // value has to be looked at as well.
    EXPECT_FALSE(room->CheckTotalMoney(500));
    EXPECT_EQ(room->m_iBetMoney, 500);

    room->m_stSelf.m_llMoney = 5000;
    EXPECT_EQ(room->AffordableTop(), 2);
    room->SetBetMoneyMax();
    EXPECT_EQ(room->m_iBetIndex, 2);
    EXPECT_EQ(room->m_iBetMoney, 1000);
    EXPECT_TRUE(room->CheckTotalMoney(500));
    EXPECT_FALSE(room->CheckTotalMoney(700)); // affordable but not listed
    EXPECT_EQ(room->m_iBetMoney, 700);

    room->m_stSelf.m_llMoney = 600;
    // The result is judged after the fitting: 500 is listed and covered by 600 coins, so the
    // answer is true although 1000 was asked for.
    EXPECT_TRUE(room->CheckTotalMoney(1000)); // fitted down to 500
    EXPECT_EQ(room->m_iBetMoney, 500);
}

// Unlike IsMaxBetIndex(), this check ignores the coins and looks only at the end of the list.
TEST_F(LuckyFootballRoomTest, TheRealMaxIsTheLastStakeEvenWhenUnaffordable)
{
    stakes("100-500-1000", 50);
    room->m_iBetIndex = 2;
    EXPECT_TRUE(room->IsRealMax());
    room->m_iBetIndex = 1;
    EXPECT_FALSE(room->IsRealMax());
    stakes("", 50);
    // With no stakes, size - 1 is -1 too, so a bare comparison with the last position would
    // wrongly report a maximum.
    room->m_iBetIndex = -1;
    EXPECT_FALSE(room->IsRealMax());
    // -1 marks an empty list, as distinct from 0 for a list with nothing affordable.
    EXPECT_EQ(room->AffordableTop(), -1);
}

TEST_F(LuckyFootballRoomTest, StakeByIndexAndIndexByStakeLeaveUnknownValuesAlone)
{
    stakes("100-500", 10000);
    room->m_iBetMoney = 0;
    room->SetBetMoneyByIndex(3); // the stored index 3 with two stakes
    EXPECT_EQ(room->m_iBetMoney, 0);
    room->SetBetMoneyByIndex(-1);
    EXPECT_EQ(room->m_iBetMoney, 0);
    room->SetBetMoneyByIndex(1);
    EXPECT_EQ(room->m_iBetMoney, 500);
    // Moved off 1 first, so that finding 500 has to change the index.
    room->m_iBetIndex = 0;
    room->SetBetIndexByMoney(500);
    EXPECT_EQ(room->m_iBetIndex, 1);
    room->SetBetIndexByMoney(42);
    EXPECT_EQ(room->m_iBetIndex, 1);
}

TEST_F(LuckyFootballRoomTest, UpdatingTheStakeStepsDownToAnAffordableOne)
{
    struct Case {
        std::string stakes;
        int64_t coins;
        int index;
        int64_t before;
        int wantIndex;
        int64_t wantStake;
    };
    // The index is first brought into the list, then lowered while its stake exceeds the coins.
    // With 600 coins, 9 becomes 2, 1000 is too much, and 500 at position 1 stays. The stake is
    // then taken from the list, which is why the 7 in the fifth case turns into 100.
    const Case cases[] = {
        {"100-500-1000", 600, 2, 1000, 1, 500},
        {"100-500-1000", 50, 2, 1000, 0, 100},   // stops at position 0
        {"100-500-1000", 5000, 1, 500, 1, 500},
        {"100-500-1000", 600, 9, 1000, 1, 500},  // an index beyond the list starts at its end
        {"100-500-1000", 600, -4, 7, 0, 100},    // and one below it at 0
        {"", 600, 2, 300, 2, 300},               // an empty list keeps the stake
    };
    for (const Case& c : cases) {
        stakes(c.stakes, c.coins);
        room->m_iBetIndex = c.index;
        room->m_iBetMoney = c.before;
        room->UpdatePlayerTotalBet();
        EXPECT_EQ(room->m_iBetIndex, c.wantIndex) << c.stakes << " " << c.index;
        EXPECT_EQ(room->m_iBetMoney, c.wantStake) << c.stakes << " " << c.index;
    }
}

// Reset() also clears stake, mode and the auto bet but leaves m_iWinMoney alone; ClearBetInfo() is
// the call that sets the winnings to 0.
TEST_F(LuckyFootballRoomTest, ResetsClearTheSeriesButKeepTheWinnings)
{
    room->m_iBetMoney = 500;
    room->m_iBetIndex = 2;
    room->m_iDoorMode = 2;
    room->m_iProgressIndex = 3;
    room->m_iShootIndex = 4;
    room->m_bAutoBet = true;
    room->m_bShootGoal = true;
    room->m_iWinMoney = 900;
    room->Reset();
    EXPECT_EQ(room->m_iBetMoney, 0);
    EXPECT_EQ(room->m_iBetIndex, 0);
    EXPECT_EQ(room->m_iDoorMode, 0);
    EXPECT_EQ(room->m_iProgressIndex, 0);
    EXPECT_EQ(room->m_iShootIndex, 0);
    EXPECT_FALSE(room->m_bAutoBet);
    EXPECT_FALSE(room->m_bShootGoal);
    EXPECT_EQ(room->m_iWinMoney, 900);
    room->m_iProgressIndex = 2;
    room->m_iShootIndex = 5;
    room->ClearBetInfo();
    EXPECT_EQ(room->m_iProgressIndex, 0);
    EXPECT_EQ(room->m_iShootIndex, 0);
    EXPECT_EQ(room->m_iWinMoney, 0);
}

TEST_F(LuckyFootballRoomTest, TheOwnPlayerRecordKeepsTheThreeExtraValues)
{
    // The values are copied in at fixed byte offsets, so a change to the record's layout has to be
    // followed here. The length is checked as a whole: 383 bytes are refused although the values
    // used end at byte 64.
    std::string record(384, '\0');
    const int32_t userId = 77, valueI = -5;
    // 1 << 40 does not fit into 32 bits, so a read that is too narrow would show up.
    const int64_t coins = 1234, amountJ = 1LL << 40, amountK = -9;
    std::memcpy(&record[12], &userId, 4);
    std::memcpy(&record[16], &coins, 8);
    std::memcpy(&record[40], &valueI, 4);
    std::memcpy(&record[48], &amountJ, 8);
    std::memcpy(&record[56], &amountK, 8);
    room->AddPlayerNodeToTable(record.data(), 383, true); // short: dropped
    EXPECT_EQ(room->m_stSelf.m_iValueI, 0);
    room->AddPlayerNodeToTable(record.data(), 384, false); // another player: nothing
    EXPECT_EQ(room->m_stSelf.m_iValueI, 0);
    room->AddPlayerNodeToTable(record.data(), 384, true);
    EXPECT_EQ(room->m_stSelf.m_iValueI, -5);
    EXPECT_EQ(room->m_stSelf.m_llAmountJ, amountJ);
    EXPECT_EQ(room->m_stSelf.m_llAmountK, -9);
}

// Any other number falls back to 0, so the result can index the three per-mode lists directly. No
// room is needed, hence no fixture.
TEST(LuckyFootballModes, OnlyZeroToTwoAreModes)
{
    EXPECT_EQ(ns_lucky_football::CheckedMode(2, "test"), 2);
    EXPECT_EQ(ns_lucky_football::CheckedMode(3, "test"), 0);
    EXPECT_EQ(ns_lucky_football::CheckedMode(-1, "test"), 0);
}

} // namespace
