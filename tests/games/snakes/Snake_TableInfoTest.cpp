/*
 * Checks the rules by which the table's shared state changes: positions on the board, held props,
 * resets and the statistics taken from a stored result. Every test works on the singleton from
 * GetInstance, which is also the frame's current table, and the fixture destroys it afterwards so
 * that no values reach the next test. Within a test, state does carry over from one step or case
 * to the next, and several expectations rely on that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/snakes/Snake_TableInfo.h"
#include "support/SnakeMessages.h"

using ns_snake_chess::Snake_TableInfo;

namespace {

class SnakeTableInfoTest : public ::testing::Test {
protected:
    // Destroying the singleton here makes the next fixture's GetInstance start from fresh values.
    // The table pointer must not be used after this.
    ~SnakeTableInfoTest() override { QZA_TableInfo::DestroyInstance(); }

    // Points the client seat at the table's own node, so the results can be read through
    // m_PlayerNode. Server and client seat are the same number here.
    void seat(int clientSeat, int ready)
    {
        QZA_PlayerNode& node = table->m_PlayerNode[clientSeat];
        node.iServerPos = clientSeat;
        node.cReady = static_cast<uint8_t>(ready);
        table->m_pClientPlayer[clientSeat] = &node;
    }

    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
};

TEST_F(SnakeTableInfoTest, TheInstanceIsTheFramesCurrentTable)
{
    EXPECT_EQ(QZA_TableInfo::sharedTableInfo(), table);
    EXPECT_EQ(Snake_TableInfo::GetInstance(), table);
    EXPECT_EQ(table->GetCurTablePlayer(), -1);
    EXPECT_EQ(table->GetPlayerCurPoint(0), -1);
    EXPECT_EQ(table->GetPlayerCurPoint(1), -1);
}

TEST_F(SnakeTableInfoTest, SquaresOutsideTheBoardOrSeatsAreIgnored)
{
    // The rows run in order on one table, and each lists both seats after its call. Square 99 is
    // accepted and 100 is not; -2 is ignored, but -1 is a valid value that takes the piece off the
    // board, so seat 1 drops from 99 to -1.
    struct Case {
        int seat;
        int square;
        int seat0;
        int seat1;
    } cases[] = {{0, 12, 12, -1}, {1, 99, 12, 99}, {0, 100, 12, 99}, {2, 5, 12, 99},
                 {-1, 5, 12, 99}, {1, -2, 12, 99}, {1, -1, 12, -1}};
    for (const Case& c : cases) {
        table->SetPlayerPos(c.seat, c.square);
        EXPECT_EQ(table->GetPlayerCurPoint(0), c.seat0) << c.seat << " " << c.square;
        EXPECT_EQ(table->GetPlayerCurPoint(1), c.seat1) << c.seat << " " << c.square;
    }
    EXPECT_EQ(table->GetPlayerCurPoint(-1), -1);
    EXPECT_EQ(table->GetPlayerCurPoint(2), -1);
}

// The prop list keeps the newest props up to the limit, one removal per addition.
TEST_F(SnakeTableInfoTest, PropListLimitDropsTheOldest)
{
    // A limit of 0 means no limit. With limit 3, adding 12 to {8, 9, 10} drops 8 and leaves {9,
    // 10, 12}. The last row marks the ends of the prop range: 7 and 20 are stored, 6 and 22 are
    // refused.
    struct Case {
        int limit;
        std::vector<int> added;
        std::vector<int32_t> held;
    } cases[] = {
        {3, {8, 9, 10, 12}, {9, 10, 12}},
        {0, {8, 9, 10, 12, 13}, {8, 9, 10, 12, 13}},
        {3, {8, 9, 8, 10}, {8, 9, 10}},  // duplicates refused
        {2, {8, 9, 5, 21}, {8, 9}},      // non-props stored nowhere
        {7, {7, 20, 6, 22}, {7, 20}},
    };
    for (const Case& c : cases) {
        // The list belongs to the shared table, so props from the previous row would otherwise
        // count towards this row's limit.
        table->m_vcPlayerProp[1].clear();
        table->m_iMaxPropNum = c.limit;
        for (int prop : c.added)
            table->AddPlayerProp(1, prop);
        EXPECT_EQ(table->GetPlayerProp(1), c.held) << c.limit;
        EXPECT_TRUE(table->GetPlayerProp(0).empty());
    }
    table->AddPlayerProp(-1, 8);
    table->AddPlayerProp(2, 8);
    EXPECT_TRUE(table->GetPlayerProp(-1).empty());
    EXPECT_TRUE(table->GetPlayerProp(2).empty());
}

TEST_F(SnakeTableInfoTest, RemovingAPropTakesItsFirstOccurrenceOnly)
{
    table->m_iMaxPropNum = 0;
    for (int prop : {8, 12, 15})
        table->AddPlayerProp(0, prop);
    table->SubPlayerProp(0, 12);
    table->SubPlayerProp(0, 13);  // not held
    table->SubPlayerProp(0, 21);  // no prop
    table->SubPlayerProp(5, 8);   // no seat
    EXPECT_EQ(table->GetPlayerProp(0), (std::vector<int32_t>{8, 15}));
}

TEST_F(SnakeTableInfoTest, ResetsClearTheTurnAndKeepTheProps)
{
    table->AddPlayerProp(1, 9);
    table->SetCurTablePlayer(1);
    table->SetPlayerPos(0, 40);
    table->m_iSeZiNum = 4;
    table->SetCrazyGame(true);
    table->m_iIntiveGame = 1;
    table->SetAgainBack(true);
    // Ends one game's state but leaves the again-back flag and the props, which are checked
    // separately below.
    table->OneGameReset();
    EXPECT_EQ(table->GetCurTablePlayer(), -1);
    EXPECT_EQ(table->GetPlayerCurPoint(0), -1);
    EXPECT_EQ(table->m_iSeZiNum, 0);
    EXPECT_FALSE(table->IsCrazyGame());
    EXPECT_EQ(table->m_iIntiveGame, 0);
    EXPECT_TRUE(table->GetAgainBack());
    EXPECT_EQ(table->GetPlayerProp(1), (std::vector<int32_t>{9}));

    // Both values are set again because OneGameReset has already cleared them; without this the
    // checks after Reset would pass even if it did nothing.
    table->SetCurTablePlayer(0);
    table->m_iSeZiNum = 2;
    table->Reset();
    EXPECT_EQ(table->GetCurTablePlayer(), -1);
    EXPECT_EQ(table->m_iSeZiNum, 0);
}

// A stored result counts the ready players; a win raises the biggest win to the 64-bit pot,
// twice the table's base score (the room's stake plays no part).
TEST_F(SnakeTableInfoTest, StoredResultCountsReadyPlayersAndThePot)
{
    table->SetTablePlayerMax(2);
    seat(0, 0);
    seat(1, 1);
    // Doubled, this is 4,000,000,000, above the signed 32-bit maximum of 2,147,483,647, so the
    // multiplication has to be done in 64 bits.
    table->m_iRuleValue1 = 2000000000;
    table->m_lRoomStake = 7;
    eng::test::snakes::Result r;
    r.own = 1;
    const std::string bytes = eng::test::snakes::result(r);
    table->SetLocalGameResult(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(table->m_szLocalGameResult[48], 1);
    EXPECT_EQ(table->m_PlayerNode[0].iPlayNum, 0) << "not ready";
    EXPECT_EQ(table->m_PlayerNode[1].iPlayNum, 1);
    EXPECT_EQ(table->m_PlayerNode[1].iWinNum, 1);
    EXPECT_EQ(table->m_PlayerNode[1].lValue[Snake_TableInfo::kBiggestWinValue], 4000000000LL);

    // A lost game raises the games played from 1 to 2 and leaves the wins at 1.
    r.own = 0;
    const std::string lost = eng::test::snakes::result(r);
    table->SetLocalGameResult(lost.data(), static_cast<int>(lost.size()));
    EXPECT_EQ(table->m_PlayerNode[1].iPlayNum, 2);
    EXPECT_EQ(table->m_PlayerNode[1].iWinNum, 1);

    table->SetLocalGameResult(lost.data(), 30); // too short: nothing
    EXPECT_EQ(table->m_PlayerNode[1].iPlayNum, 2);
}

} // namespace
