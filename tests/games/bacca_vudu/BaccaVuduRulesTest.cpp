// The rules of bacca vudu that the client evaluates, on the room model without a screen.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "games/bacca_vudu/BaccaVuduBanker.h"
#include "games/bacca_vudu/BaccaVuduChipCount.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/betting_frame/QZB_RoomInfo.h"
#include "support/BaccaMessages.h"

namespace {

using ns_bacca_vudu::BaccaVuduRoomInfo;
using ns_bacca_vudu::ChipValues;
using ns_bacca_vudu::CountChips;

// Every test starts on a newly shared model and destroys it at the end, so limits, bets and
// history never pass from one test to the next.
class BaccaRulesTest : public ::testing::Test {
protected:
    BaccaRulesTest() { room = BaccaVuduRoomInfo::shareBWRoomInfo(); }
    ~BaccaRulesTest() override { BaccaVuduRoomInfo::Destroy_RoomInfo(); }

    // The game info of 0xE001 as the frame stores it (from offset 16 on).
    void chips(const std::array<int64_t, 10>& values, int64_t roundLimit = 1000000, int64_t areaLimit = 500000)
    {
        // The message is built whole and its first 16 bytes are skipped, so offsets in
        // m_szGameInfo are message offsets less 16. The copy takes the full size of the field,
        // which the built message has to cover.
        const std::string info = eng::test::bacca::gameInfo(roundLimit, areaLimit, values);
        std::memcpy(room->m_szGameInfo, info.data() + 16, sizeof room->m_szGameInfo);
    }
    // Betting with these coins at the round's start.
    void betting(int64_t coins, int selected)
    {
        // Call this before booking anything: amounts booked in an earlier round do not survive the
        // reset. The tests that loop over cases rely on that to start each case with empty areas.
        room->m_stSelf.m_llMoney = coins;
        room->OneGameReset();
        room->SetState(1);
        room->m_iSelectIndex = selected;
    }

    // Borrowed from the shared instance and not owned here. After Destroy_RoomInfo it dangles
    // until it is fetched again.
    BaccaVuduRoomInfo* room = nullptr;
};

TEST_F(BaccaRulesTest, TheShareInstallsTheModelForTheFrame)
{
    EXPECT_EQ(ns_bgame_qz_game::QZB_RoomInfo::sharedRoomInfo(), room);
    EXPECT_EQ(ns_bacca_vudu::g_pBandarTableInfo, room);
    EXPECT_EQ(room->m_iPreferredChip, -1);
    EXPECT_EQ(room->m_iSelectIndex, -1);
    BaccaVuduRoomInfo::Destroy_RoomInfo();
    EXPECT_EQ(ns_bacca_vudu::g_pBandarTableInfo, nullptr);
    // Shared again so that room points at a live model and the fixture's destructor has one to
    // destroy.
    room = BaccaVuduRoomInfo::shareBWRoomInfo();
}

TEST_F(BaccaRulesTest, CardPoints)
{
    struct Case {
        int card;
        int points;
    };
    // The expected points from -128 to 13 fit 2 x (card + 1): 13 gives 28, -1 gives 0 and -128
    // gives -254. Cards 14, 29, 44 and 59 count 1 to 4, and from 70 up to the largest signed byte,
    // 127, the tested cards count 20.
    for (const Case& c : {Case{0, 2}, Case{1, 4}, Case{13, 28}, Case{14, 1}, Case{29, 2}, Case{44, 3}, Case{59, 4},
                          Case{69, 14}, Case{70, 20}, Case{127, 20}, Case{-1, 0}, Case{-2, -2}, Case{-128, -254}}) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(BaccaVuduRoomInfo::GetCardPoint(static_cast<char>(c.card)), c.points);
    }
    // A hand is the plain sum of its five cards with no modulo: 28 + 1 + 2 + 3 + 4 = 38, and below
    // 5 x 20 = 100.
    const char banker[5] = {13, 14, 29, 44, 59};
    const char vudus[5] = {70, 71, 72, 70, 80};
    EXPECT_EQ(BaccaVuduRoomInfo::GetHandPoint(banker), 38);
    EXPECT_EQ(BaccaVuduRoomInfo::GetHandPoint(vudus), 100);
}

TEST_F(BaccaRulesTest, MultipliersByTheWinningHand)
{
    struct Case {
        int area, banker, times;
    };
    // The winner's points set the size and the sign tells who won, positive for the area. Up to 50
    // points pay once, 51 to 60 twice and 61 or more three times, so 20 against 61 is -3 because
    // the banker's 61 counts. Equal points give 0 whatever their height.
    for (const Case& c : {Case{100, 38, 3}, Case{40, 40, 0}, Case{5, 5, 0}, Case{51, 40, 2}, Case{50, 10, 1},
                          Case{60, 59, 2}, Case{61, 60, 3}, Case{20, 61, -3}, Case{20, 50, -1}, Case{20, 51, -2},
                          Case{59, 60, -2}}) {
        SCOPED_TRACE(std::to_string(c.area) + " against " + std::to_string(c.banker));
        EXPECT_EQ(BaccaVuduRoomInfo::ResultTimes(c.area, c.banker), c.times);
    }
}

TEST_F(BaccaRulesTest, TheDealAddsPointsAndOneHistoryRecordKeepingEight)
{
    // Five cards stand in eight bytes and the rest are zero. Card 0 is worth 2 points, so summing
    // all eight would give 44 instead of the 38 expected below.
    const char banker[8] = {13, 14, 29, 44, 59};
    const char areas[4][8] = {{70, 70, 70, 70, 70}, {13, 14, 29, 44, 59}, {0, 0, 0, 0, 0}, {-1, -1, -1, -1, -1}};
    room->SetCards(banker, areas);
    EXPECT_EQ(room->m_iBankerPoint, 38);
    EXPECT_EQ(room->m_iAreaPoint[0], 100);
    // Area 0 wins with 100 points, three times. Area 1 holds the banker's own cards and ties.
    // Areas 2 and 3 have 10 and 0 points and lose to 38, which pays once.
    EXPECT_EQ(room->GetResultTimes(0), 3);
    EXPECT_EQ(room->GetResultTimes(1), 0);
    EXPECT_EQ(room->GetResultTimes(2), -1);
    EXPECT_EQ(room->GetResultTimes(3), -1);
    ASSERT_EQ(room->m_dqHistory.size(), 1u);
    // The history keeps the outcome without its multiplier, seen from the area: 0 for a win, 1 for
    // a tie, 2 for a loss.
    EXPECT_EQ(std::vector<int>(room->m_dqHistory[0].iResult, room->m_dqHistory[0].iResult + 4),
              (std::vector<int>{0, 1, 2, 2}));
    // Eight more rounds make nine records, one over the limit, so the oldest has to go. Its area 2
    // held a loss, 2, which is how the check on the front record tells it from the later ties.
    for (int round = 0; round < 8; ++round) {
        room->OneGameReset();
        room->SetCards(areas[2], areas); // area 2 ties, the others against 10 points
    }
    ASSERT_EQ(room->m_dqHistory.size(), 8u);
    EXPECT_EQ(room->m_dqHistory.front().iResult[2], 1); // the first round was pushed out

    std::array<std::array<int, 4>, 8> records{};
    // Just the last record differs from zero, so finding it at the back proves that the snapshot's
    // order is kept. Its -1 has to come through unchanged, beside the usual 0 to 2.
    records[7] = {0, 1, 2, -1};
    eng::test::bacca::TableInfo info;
    info.history = records;
    const std::string snapshot = eng::test::bacca::tableInfo(info);
    // The model is handed the address at offset 100 of the message, not the message's start.
    room->SetHistoryFromSnapshot(snapshot.data() + 100);
    ASSERT_EQ(room->m_dqHistory.size(), 8u);
    EXPECT_EQ(room->m_dqHistory.back().iResult[3], -1);
    EXPECT_EQ(room->m_dqHistory.back().iResult[1], 1);
    room->SetHistoryFromSnapshot(snapshot.data() + 100);
    EXPECT_EQ(room->m_dqHistory.size(), 8u); // a second snapshot replaces
}

TEST_F(BaccaRulesTest, BetCheckCodes)
{
    chips(eng::test::bacca::standardChips(), 5000, 2500);
    struct Case {
        const char* name;
        int state;
        int64_t coins;
        int selected;
        std::array<int64_t, 4> booked; // bet before the tap
        int area;
        int code;
    };
    // With a round limit of 5000 and an area limit of 2500, chip 4 (2000) on 1000 makes 3000 and
    // gives code 2. Chip 3 (1000) on 4000 makes exactly 5000 and is allowed, while chip 4 makes
    // 6000 and gives 5. Chip 2 (500) needs 3 x 500 = 1500 coins, so 900 give 3.
    const Case cases[] = {
        {"allowed", 1, 9000, 2, {}, 0, 0},
        {"not betting", 2, 9000, 2, {}, 0, 1},
        {"waiting", 0, 9000, 2, {}, 0, 1},
        {"no chip, nothing bet", 1, 9000, -1, {}, 0, 4},
        {"no chip, bet, coins for chip 0", 1, 9000, -1, {100, 0, 0, 0}, 0, 3},
        {"no chip, bet, too poor", 1, 250, -1, {100, 0, 0, 0}, 0, 4},
        {"area limit", 1, 90000, 4, {1000, 0, 0, 0}, 0, 2},
        {"three times", 1, 900, 2, {}, 0, 3},
        {"a big chip within every limit", 1, 90000, 4, {0, 0, 0, 0}, 0, 0},
        {"the round limit reached exactly", 1, 90000, 3, {2000, 2000, 0, 0}, 2, 0},
        {"the round limit passed", 1, 90000, 4, {2000, 2000, 0, 0}, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        betting(c.coins, c.selected);
        for (int a = 0; a < 4; ++a)
            if (c.booked[static_cast<std::size_t>(a)])
                room->AddBetMoney(a, c.booked[static_cast<std::size_t>(a)]);
        // Set after the bets are booked, so that booking happens in the betting state whichever
        // state the case then checks.
        room->SetState(c.state);
        EXPECT_EQ(room->CheckCanBet(c.area), c.code);
    }
    // The chip is worth more than the coins left (the three-times rule allows it).
    betting(3000, 2);
    // The two amounts are set apart on purpose: 3 x 500 = 1500 fits the 3000 of the round's start,
    // but the 400 coins in hand do not cover one chip of 500.
    room->m_llRoundStartMoney = 3000;
    room->m_stSelf.m_llMoney = 400;
    EXPECT_EQ(room->CheckCanBet(0), 4);
}

// With 900 coins at the round's start and nothing bet, 300 passes the three-times rule, 301 not.
TEST_F(BaccaRulesTest, TheThreeTimesRuleAtThreeHundred)
{
    // The values keep rising so that the set itself is valid and the three-times rule alone
    // decides: 3 x 300 = 900 fits, 3 x 301 = 903 does not.
    chips({300, 301, 400, 500, 600, 700, 800, 900, 1000, 2000});
    betting(900, 0);
    EXPECT_EQ(room->CheckCanBet(0), 0);
    room->m_iSelectIndex = 1;
    EXPECT_EQ(room->CheckCanBet(0), 3);
}

TEST_F(BaccaRulesTest, AChipWorthNothingRefusesItsBetWhateverTheOrderOfTheOthers)
{
    struct Case {
        const char* name;
        std::array<int64_t, 10> values;
        int selected;
        int code;
    };
    const Case cases[] = {
        {"chip 0 worth 0", {0, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000}, 0, 4},
        {"two equal chips", {100, 100, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000}, 1, 0},
        {"a negative chip", {100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, -1}, 9, 4},
        {"a good chip beside a negative one", {100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, -1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chips(c.values);
        betting(1000000, c.selected);
        // ChipsValid judges the whole set and refuses a zero, repeated or negative value.
        // CheckCanBet looks at the selected chip, so a good chip in a refused set still gives 0.
        EXPECT_FALSE(room->ChipsValid());
        EXPECT_EQ(room->CheckCanBet(0), c.code);
    }
    // Sixty-four-bit values stay whole.
    chips({100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, int64_t(1) << 40});
    // The low 32 bits of 2^40 are all zero, so a value cut to 32 bits would become 0 and make the
    // set invalid.
    EXPECT_TRUE(room->ChipsValid());
    EXPECT_EQ(room->ChipValue(9), int64_t(1) << 40);
}

TEST_F(BaccaRulesTest, SumsOfCoinsThatOverflowAreRefused)
{
    // Half the maximum still fits when added to an empty area but overflows when tripled. Both
    // limits are set to the maximum so that neither refuses the bet first.
    const int64_t huge = std::numeric_limits<int64_t>::max() / 2;
    chips({100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, huge}, std::numeric_limits<int64_t>::max(),
          std::numeric_limits<int64_t>::max());
    betting(std::numeric_limits<int64_t>::max(), 9);
    EXPECT_EQ(room->CheckCanBet(0), 3); // 3 x (0 + huge) overflows
    room->m_llSelfBet[0] = std::numeric_limits<int64_t>::max() - 10;
    // Here the area's sum overflows already, and that counts as passing the area limit. Tripling
    // would overflow too, so code 2 also shows that the area limit comes before the three-times
    // rule.
    EXPECT_EQ(room->CheckCanBet(0), 2);
    EXPECT_FALSE(room->AddBetMoney(0, huge));
    // A refused booking leaves the old amount as it was.
    EXPECT_EQ(room->m_llSelfBet[0], std::numeric_limits<int64_t>::max() - 10);
}

TEST_F(BaccaRulesTest, BooksOnlyAreasZeroToThreeAndRevertsNoMoreThanBooked)
{
    chips(eng::test::bacca::standardChips());
    betting(10000, 0);
    EXPECT_FALSE(room->AddBetMoney(-1, 100));
    EXPECT_FALSE(room->AddBetMoney(4, 100));
    room->AddLastOneBetMoney(-1, 100);
    EXPECT_EQ(room->m_stSelf.m_llMoney, 10000);
    EXPECT_EQ(room->AutoBetSum(), 0);
    room->AddBetMoney(1, 300);
    // The answer is the smaller of the request and what is booked, here 300 of 500. A negative
    // request, an area without a bet and an area outside 0 to 3 all give 0.
    EXPECT_EQ(room->RevertableAmount(1, 500), 300);
    EXPECT_EQ(room->RevertableAmount(1, -500), 0);
    EXPECT_EQ(room->RevertableAmount(2, 100), 0);
    EXPECT_EQ(room->RevertableAmount(7, 100), 0);
}

TEST_F(BaccaRulesTest, AutoBetCheck)
{
    chips(eng::test::bacca::standardChips());
    betting(1000, 0);
    EXPECT_EQ(room->CheckCanAutoBet(), 1);
    room->m_cAutoBet = 1;
    EXPECT_EQ(room->CheckCanAutoBet(), 1);
    EXPECT_EQ(room->m_cAutoBet, 1); // an empty record leaves the switch alone
    room->AddLastOneBetMoney(1, 100);
    room->AddLastOneBetMoney(3, 200);
    EXPECT_EQ(room->CheckCanAutoBet(), 0); // 1000 >= 3 x 300
    // A bet made by hand in this round blocks the repeat with code 3, although the coins would
    // still suffice.
    room->AddBetMoney(0, 100);
    EXPECT_EQ(room->CheckCanAutoBet(), 3);
    // One coin short of 3 x 300 = 900. Getting 2 and not 1 shows that the record outlived the
    // round reset, and after this refusal both the record and the switch are cleared.
    betting(899, 0);
    EXPECT_EQ(room->CheckCanAutoBet(), 2);
    EXPECT_EQ(room->AutoBetSum(), 0);
    EXPECT_EQ(room->m_cAutoBet, 0);
}

// A full reset clears the round and the switch but keeps the amounts auto bet repeats.
TEST_F(BaccaRulesTest, AResetKeepsTheAutoBetRecord)
{
    EXPECT_EQ(room->AutoBetSum(), 0); // a new model repeats nothing
    room->AddLastOneBetMoney(2, 300);
    room->m_cAutoBet = 1;
    room->AddBetMoney(1, 100);
    room->Reset();
    EXPECT_EQ(room->m_llAutoBet[2], 300);
    EXPECT_EQ(room->m_cAutoBet, 0);
    EXPECT_EQ(room->m_llSelfBet[1], 0);
    EXPECT_EQ(room->m_llSelfTotal, 0);
}

TEST_F(BaccaRulesTest, AmountsAsChips)
{
    const ChipValues values = eng::test::bacca::standardChips();
    ns_bacca_vudu::ChipCounts exact{};
    exact[3] = 1;
    exact[2] = 1;
    // For the player and the banker the amount is split from the largest chip down, 1500 = 1000 +
    // 500. For the others the same amount becomes fifteen chips of 100.
    EXPECT_EQ(CountChips(1500, ns_bacca_vudu::kSourceSelf, values), exact);
    EXPECT_EQ(CountChips(1500, ns_bacca_vudu::kSourceBanker, values), exact);
    ns_bacca_vudu::ChipCounts crowd{};
    crowd[0] = 15;
    EXPECT_EQ(CountChips(1500, ns_bacca_vudu::kSourceOthers, values), crowd);
    ns_bacca_vudu::ChipCounts big = CountChips(2066000, ns_bacca_vudu::kSourceOthers, values);
    EXPECT_EQ(big[9], 5); // share 1,000,000 of 100,000 chips, at most five
    EXPECT_EQ(CountChips(0, ns_bacca_vudu::kSourceSelf, values), ns_bacca_vudu::ChipCounts{});
    ChipValues zero = values;
    // One worthless chip empties the whole count, even though 1500 could be paid without it.
    zero[0] = 0;
    EXPECT_EQ(CountChips(1500, ns_bacca_vudu::kSourceSelf, zero), ns_bacca_vudu::ChipCounts{});
    EXPECT_EQ(ns_bacca_vudu::RoundUpToChip(250, 100), 300);
    EXPECT_EQ(ns_bacca_vudu::RoundUpToChip(300, 100), 300);
    EXPECT_EQ(ns_bacca_vudu::RoundUpToChip(250, 0), 250);
    // The next multiple of 100 would lie beyond the 64-bit range, so the amount is returned
    // unrounded, as it is for a chip worth 0.
    EXPECT_EQ(ns_bacca_vudu::RoundUpToChip(std::numeric_limits<int64_t>::max(), 100),
              std::numeric_limits<int64_t>::max());
}

TEST_F(BaccaRulesTest, AffordableChipIndex)
{
    chips(eng::test::bacca::standardChips());
    struct Case {
        int64_t budget;
        int index;
    };
    // The result is the highest chip the budget covers: 333 reaches 200 at index 1, and 1999 stops
    // at 1000, index 3. Below the smallest chip it is -1.
    for (const Case& c : {Case{99, -1}, Case{100, 0}, Case{333, 1}, Case{1999, 3}, Case{100000, 9}, Case{-5, -1}}) {
        SCOPED_TRACE(c.budget);
        EXPECT_EQ(room->AffordableChipIndex(c.budget), c.index);
    }
}

TEST_F(BaccaRulesTest, BankerWordDotsAndTimeLabelX)
{
    const std::string word = ns_bacca_vudu::BaccaVuduBanker::Word(1, 0);
    EXPECT_EQ(word.substr(word.size() - 3), "...");
    for (int countdown : {14, 13, 12}) {
        const std::string w = ns_bacca_vudu::BaccaVuduBanker::Word(1, countdown);
        // Counts the dots at the end of the word. Their number is 3 - countdown % 3, so as the
        // countdown falls from 14 to 12 they grow from one to three.
        const std::size_t dots = w.size() - w.find_last_not_of('.') - 1;
        EXPECT_EQ(dots, static_cast<std::size_t>(3 - countdown % 3)) << countdown;
    }
    // 10 and 11 have two digits each but different positions, so x depends on which digits are
    // shown and not just on how many.
    EXPECT_EQ(ns_bacca_vudu::BaccaVuduBanker::TimeLabelX(11), 18.5f);
    EXPECT_EQ(ns_bacca_vudu::BaccaVuduBanker::TimeLabelX(1), 18.5f);
    EXPECT_EQ(ns_bacca_vudu::BaccaVuduBanker::TimeLabelX(10), 20.5f);
    EXPECT_EQ(ns_bacca_vudu::BaccaVuduBanker::TimeLabelX(15), 20.5f);
}

} // namespace

// A result's area totals are totals of bets: a negative one from the server counts as none.
TEST_F(BaccaRulesTest, AResultsNegativeAreaTotalCountsAsNone)
{
    eng::test::bacca::Result result;
    // The smallest 64-bit value is included because it has no positive counterpart: negating it
    // would overflow, so it has to be replaced by 0 directly.
    result.totals = {500, -1, std::numeric_limits<int64_t>::min(), 0};
    const std::string message = eng::test::bacca::gameResult(result);
    ASSERT_TRUE(room->SetLocalGameResult(message.data(), static_cast<int>(message.size())));
    EXPECT_EQ(500, room->ResultAreaTotal(0));
    EXPECT_EQ(0, room->ResultAreaTotal(1));
    EXPECT_EQ(0, room->ResultAreaTotal(2));
    EXPECT_EQ(0, room->ResultAreaTotal(3));
}
