/*
 * Tests the table record without any layer: seating, turn order, the screen side of a seat, the
 * own hand, the result message and the two resets. The seat helper fills chairs and the notice
 * helper builds result messages byte by byte, so that broken ones can be made as easily as good
 * ones. The record is a shared instance, which the fixture fetches for each test and destroys
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"

using ns_vudu_classic::DevaDariviz_TableInfo;
using ns_vudu_classic::VuduResultItem;

namespace {

class VuduTableInfoTest : public ::testing::Test {
protected:
    // Both models are shared instances that would carry seats and coins into the next test if they
    // were not destroyed here.
    ~VuduTableInfoTest() override
    {
        QZA_TableInfo::DestroyInstance();
        UserInfoModel::destroyInstance();
    }

    // Client seats taken by players (own server seat 1, so client seats equal server seats).
    void seat(std::initializer_list<int> seats)
    {
        // The own seat comes first because client seats are worked out from it. The assertion
        // below leaves only this helper when it fails, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        table->m_iMyServerPos = 1;
        for (int s : seats) {
            table->m_PlayerNode[s].iUserID = 100 + s;
            table->m_PlayerNode[s].iServerPos = s;
            ASSERT_EQ(table->SetClientTablePlayer(s), s);
        }
    }

    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
};

// Writes one 68-byte entry: the seat at 0, the rank at 8, the coins at 20 and 40 card bytes from
// 28. The 0xFF bytes read as -1, meaning no card, so the hand holds the single card 5.
void putEntry(std::string& bytes, std::size_t at, uint32_t seat, int rank, long long coins)
{
    std::memcpy(&bytes[at], &seat, 4);
    std::memcpy(&bytes[at + 8], &rank, 4);
    std::memcpy(&bytes[at + 20], &coins, 8);
    std::memset(&bytes[at + 28], 0xFF, 40);
    bytes[at + 28] = 5;
}

// Message 0xA007 with `count` entries of `size` bytes (ranks 2, 1, 3 ... as given).
std::string notice(int count, int size, const std::vector<std::pair<int, int>>& seatsAndRanks)
{
    // The count goes into the head as given and need not match the entries, so a message can claim
    // more than it holds. For one entry of size 40 the length is 60, though putEntry writes up to
    // byte 88; the spare room takes the rest and the final resize cuts it off.
    const std::size_t length = 20 + seatsAndRanks.size() * static_cast<std::size_t>(size);
    std::string bytes(length + VuduResultItem::kSize, '\0'); // room for a last entry cut short
    std::memcpy(&bytes[12], &count, 4);
    std::memcpy(&bytes[16], &size, 4);
    for (std::size_t i = 0; i < seatsAndRanks.size(); ++i)
        putEntry(bytes, 20 + i * static_cast<std::size_t>(size), static_cast<uint32_t>(seatsAndRanks[i].first),
                 seatsAndRanks[i].second, 1000 + seatsAndRanks[i].first);
    bytes.resize(length);
    return bytes;
}

} // namespace

TEST_F(VuduTableInfoTest, TheInstanceIsTheFramesCurrentTable)
{
    // The base class accessor must return the same object, as code that knows only QZA_TableInfo
    // works on it too.
    EXPECT_EQ(QZA_TableInfo::sharedTableInfo(), table);
    EXPECT_EQ(table->m_iTablePlayerMax, 4);
    EXPECT_EQ(table->m_iPresetOn, 0);
    EXPECT_EQ(table->m_iPresetOnly, 0);
    EXPECT_EQ(DevaDariviz_TableInfo::sharedVuduCTableInfo(), table);
}

TEST_F(VuduTableInfoTest, TurnOrderRunsCounterClockwise)
{
    EXPECT_EQ(table->GetNextPos(1), -1) << "empty table";
    ASSERT_NO_FATAL_FAILURE(seat({0, 1, 2, 3}));
    // The turn goes to the next lower seat and wraps from 0 to 3, passing over empty chairs: once
    // 2 and 3 are gone, 0 is followed by 1.
    std::vector<int> order = {1};
    for (int i = 0; i < 4; ++i)
        order.push_back(table->GetNextPos(order.back()));
    EXPECT_EQ(order, (std::vector<int>{1, 0, 3, 2, 1}));
    table->SubPlayerNodeToTable(2);
    table->SubPlayerNodeToTable(3);
    EXPECT_EQ(table->GetNextPos(0), 1);
    EXPECT_EQ(table->GetNextPos(1), 0);
    table->SubPlayerNodeToTable(0);
    EXPECT_EQ(table->GetNextPos(1), 1) << "alone: the own seat again";
}

TEST_F(VuduTableInfoTest, ScreenSides)
{
    struct Case {
        int players;
        int seat;
        bool seatZeroTaken;
        int side;
    } cases[] = {
        {2, 1, false, 1}, {2, 0, false, 3}, {2, 3, false, 3}, {4, 0, true, 0}, {4, 2, true, 2},
        {4, 3, true, 3},  {3, 0, true, 0},  {3, 3, true, 2},  {3, 3, false, 0}, {3, 2, false, 2},
    };
    for (const Case& c : cases) {
        // The table is shared by the cases, so a player seated for one would change the sides in
        // the next.
        table->RemoveTablePlayer();
        if (c.seatZeroTaken) {
            ASSERT_NO_FATAL_FAILURE(seat({0}));
        }
        table->m_iPlayerNum = c.players;
        EXPECT_EQ(table->GetDirection(c.seat), c.side) << c.players << " players, seat " << c.seat;
    }
}

TEST_F(VuduTableInfoTest, OwnHandSortedAndEndedByTheFirstNegativeByte)
{
    // Reading stops at the -1, so the 60 behind it is left out.
    const signed char cards[] = {3, 70, 55, 14, -1, 60};
    table->SetSelfCards(cards, sizeof(cards));
    EXPECT_EQ(table->m_vcSelfCards, (std::vector<signed char>{70, 55, 14, 3}));
    const signed char more[] = {69, 0};
    table->SetSelfCards(more, sizeof(more)); // no end marker: the length ends it
    // The second call adds to the hand rather than replacing it, and 0 counts as a card, not as an
    // end mark.
    EXPECT_EQ(table->m_vcSelfCards, (std::vector<signed char>{70, 69, 55, 14, 3, 0}));
}

TEST_F(VuduTableInfoTest, ResultEntriesByRankWithTheirCoins)
{
    ASSERT_NO_FATAL_FAILURE(seat({0, 1}));
    // Entries are 72 bytes apart here, four more than are read, so the reader has to step by the
    // size in the head. Seat 1 has rank 1 and comes first although it was sent second, and its
    // coins, 1001, reach the seated player.
    const std::string bytes = notice(2, 72, {{0, 2}, {1, 1}});
    ASSERT_TRUE(table->SetLocalGameResult(bytes.data(), static_cast<int>(bytes.size())));
    ASSERT_EQ(table->m_vcResult.size(), 2u);
    EXPECT_EQ(table->m_vcResult[0].uSeat, 1u);
    EXPECT_EQ(table->m_vcResult[1].iRank, 2);
    EXPECT_EQ(table->m_vcResult[0].cCards[0], 5);
    EXPECT_EQ(table->m_vcResult[0].cCards[1], -1);
    EXPECT_EQ(table->GetClientPlayer(0)->lCoins, 1000);
    EXPECT_EQ(table->GetClientPlayer(1)->lCoins, 1001);
}

TEST_F(VuduTableInfoTest, ResultNoticesThatDoNotFitAreRefused)
{
    const std::string good = notice(1, 68, {{1, 1}});
    struct Case {
        std::string bytes;
        const char* why;
    } cases[] = {
        {notice(2, 68, {{1, 1}}), "a count beyond the message"},
        {notice(1, 40, {{1, 1}}), "an entry size below the entry"},
        {notice(5, 68, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 1}}), "more than four entries"},
        {notice(-1, 68, {{1, 1}}), "a negative count"},
        {good.substr(0, good.size() - 1), "a short last entry"},
        {good.substr(0, 14), "no head"},
    };
    for (const Case& c : cases) {
        // A good result is stored before each bad one, so a refusal shows as that one entry still
        // being there. The good message is 20 + 68 = 88 bytes long, and one byte less is already
        // too short.
        table->SetLocalGameResult(good.data(), static_cast<int>(good.size()));
        table->SetLocalGameResult(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(table->m_vcResult.size(), 1u) << c.why << ": the stored result stays";
    }
    // A notice of no entries leaves none.
    const std::string none = notice(0, 68, {});
    // A count of 0 is valid and empties the list, unlike a refused message, which leaves it as it
    // was.
    EXPECT_TRUE(table->SetLocalGameResult(none.data(), static_cast<int>(none.size())));
    EXPECT_TRUE(table->m_vcResult.empty());
    const std::string seatOutside = notice(1, 68, {{200, 1}});
    EXPECT_FALSE(table->SetLocalGameResult(seatOutside.data(), static_cast<int>(seatOutside.size())))
        << "an entry of seat 200 names nobody";
}

TEST_F(VuduTableInfoTest, ResetsBetweenMatches)
{
    ASSERT_NO_FATAL_FAILURE(seat({0, 1}));
    table->m_iSinglePlayerNum = 2;
    table->m_iSingleMode = 3;
    table->m_cNowCard = 20;
    table->m_bExchangeGuide = true;
    table->m_vcPresetCards = {1, 2};
    table->m_iPresetOn = 1;
    // Ends one match: the single game choice, the card in play and the seats go, and -1 marks that
    // no card lies there. Reset also clears the exchange guide flag, but even that keeps the
    // preset deck.
    table->OneGameReset();
    EXPECT_EQ(table->m_iSinglePlayerNum, 0);
    EXPECT_EQ(table->m_iSingleMode, 0);
    EXPECT_EQ(table->m_cNowCard, -1);
    EXPECT_EQ(table->GetClientPlayer(0), nullptr);
    EXPECT_TRUE(table->m_bExchangeGuide) << "kept between matches";
    table->Reset();
    EXPECT_FALSE(table->m_bExchangeGuide);
    EXPECT_EQ(table->m_vcPresetCards.size(), 2u);
    EXPECT_EQ(table->m_iPresetOn, 1);
}
