/*
 * Checks how the table model of a two-seat game takes a result message and what its reset between
 * games clears. The fixture puts the own player at server position 0, which is client seat 1, and
 * sets the stake to 500. The tests pass in messages from the support helpers, then read the player
 * records and the kept result bytes. The model is a shared instance, so the fixture destroys it
 * after each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "games/congklak/Mancala_TableInfo.h"
#include "support/CongklakMessages.h"

namespace {

using ns_mancala::Mancala_TableInfo;
namespace ck = eng::test::congklak;

class Mancala_TableInfoTest : public ::testing::Test {
protected:
    Mancala_TableInfoTest()
    {
        table = Mancala_TableInfo::sharedMancalaTableInfo();
        table->SetTablePlayerMax(2);
        table->m_iMyServerPos = 0;
        table->SetClientTablePlayer(0);
        table->SetClientTablePlayer(1);
        table->GetServerPlayer(0)->iServerPos = 0;
        table->GetServerPlayer(1)->iServerPos = 1;
        table->m_iRuleValue1 = 500;
    }
    ~Mancala_TableInfoTest() override { QZA_TableInfo::DestroyInstance(); }

    QZA_PlayerNode* own() { return table->GetClientPlayer(1); }
    QZA_PlayerNode* other() { return table->GetClientPlayer(0); }

    Mancala_TableInfo* table = nullptr;
};

// A win raises the own record's biggest win to twice the stake (500) when that is more.
TEST_F(Mancala_TableInfoTest, ResultCountsTheGameAndTheOwnWinOnly)
{
    // Outcome 1 alone adds an own win. Twice 500 is 1000, which replaces 400 but not 5000, and
    // outcome 7 still counts as a played game for both.
    const struct {
        int outcome;
        int64_t biggestBefore;
        int ownWins;
        int64_t biggest;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 1000}, {1, 400, 1, 1000}, {1, 5000, 1, 5000}, {2, 0, 0, 0}, {7, 0, 0, 0}};
    // The table lives through the whole loop, so both records are replaced for each case;
    // otherwise iPlayNum would be 2 at the second one.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.outcome) + " after " + std::to_string(c.biggestBefore));
        ASSERT_NE(own(), nullptr);
        ASSERT_NE(other(), nullptr);
        *own() = QZA_PlayerNode();
        *other() = QZA_PlayerNode();
        own()->lValue[QZA_PlayerNode::kBiggestWin] = c.biggestBefore;
        ck::Result result;
        result.outcome = c.outcome;
        const std::string msg = ck::result(result);
        ASSERT_TRUE(table->SetLocalGameResult(msg.data(), static_cast<int>(msg.size())));
        EXPECT_EQ(own()->iPlayNum, 1);
        EXPECT_EQ(other()->iPlayNum, 1);
        EXPECT_EQ(own()->iWinNum, c.ownWins);
        EXPECT_EQ(other()->iWinNum, 0);
        EXPECT_EQ(own()->lValue[QZA_PlayerNode::kBiggestWin], c.biggest);
        EXPECT_EQ(other()->lValue[QZA_PlayerNode::kBiggestWin], 0);
        EXPECT_EQ(table->m_szLocalResult[16], c.outcome);
        EXPECT_EQ(table->m_szLocalResult[23], 20);
        EXPECT_EQ(table->m_szLocalResult[24], 0);
    }
}

TEST_F(Mancala_TableInfoTest, ShortResultIsDroppedWhole)
{
    const std::string msg = ck::result(ck::Result());
    // The 9 is a marker: it survives only if a refused message leaves the kept result untouched.
    table->m_szLocalResult[5] = 9;
    // 27 bytes is one too few, and a null pointer is refused even with a sufficient length.
    EXPECT_FALSE(table->SetLocalGameResult(msg.data(), 27));
    EXPECT_FALSE(table->SetLocalGameResult(nullptr, 28));
    EXPECT_EQ(table->m_szLocalResult[5], 9);
    EXPECT_EQ(own()->iPlayNum, 0);
}

TEST_F(Mancala_TableInfoTest, OneGameResetClearsTheMatchButNotTheFlags)
{
    table->m_iFirstMover = 1;
    table->m_iRepeatTurn = 2;
    table->m_szLocalResult[3] = 4;
    table->SetAgainBack(true);
    table->OneGameReset();
    EXPECT_EQ(table->m_iFirstMover, -1);
    EXPECT_EQ(table->m_iRepeatTurn, 0);
    EXPECT_EQ(table->m_szLocalResult[3], 0);
    EXPECT_TRUE(table->GetAgainBack());
    // The reset works in place, so the base class accessor still returns the same object.
    EXPECT_EQ(QZA_TableInfo::sharedTableInfo(), table);
}

} // namespace
