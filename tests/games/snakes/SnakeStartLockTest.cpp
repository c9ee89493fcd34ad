#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/snakes/Snake_GameResult.h"
#include "games/snakes/Snake_MapLayer.h"
#include "tests/games/snakes/SnakeMatchFixture.h"

using namespace snakematch;
using ns_snake_chess::kMsgContinue;
using ns_snake_chess::kMsgDiceReq;
using ns_snake_chess::kMsgMoveEnd;

namespace {

snk::Event ev(int start, int end, int id, int type) { return snk::Event{start, end, id, type}; }

class SnakeStartLockTest : public SnakeMatchFixture {
protected:
    // The lock is down with nothing queued, the search screen gone and the board holding the
    // one ladder of `start` square.
    void expectStartedWithoutSearch(int start)
    {
        ASSERT_TRUE(settled()) << "lock " << GameViewBase::m_iLockMainMsgCount << " queued "
                               << view()->GetQueuedMsgCount();
        EXPECT_EQ(view()->GetSearchPlayer(), nullptr);
        host.stepSeconds(2);
        ASSERT_EQ(board()->GetMapEvents().size(), 1u);
        EXPECT_EQ(board()->GetMapEvents()[0].iStart, start);
        EXPECT_EQ(view()->GetSearchPlayer(), nullptr) << "no search screen covers the running match";
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
        expectLockBalanced();
    }
};

} // namespace

// A start notice that meets no search screen (its start sequence already played) draws its
// board and lets the lock go: the turn after it is taken and played.
TEST_F(SnakeStartLockTest, AStartWithoutTheSearchScreenLetsTheLockGo)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({ev(3, 30, 1, 1)}));
    GameViewBase::ResetLockTally();
    server.setReplies(kMsgDiceReq, {snk::gameStart(1, 0, {ev(5, 40, 1, 1)}), snk::turn(0, 10, 0, 0, {ev(-1, -1, 2, 4)})});
    const std::size_t ends = sent(kMsgMoveEnd).size();
    ASSERT_TRUE(tapDice());
    ASSERT_NO_FATAL_FAILURE(expectStartedWithoutSearch(5));
    EXPECT_EQ(model()->GetCurTablePlayer(), 0) << "the turn behind the start is taken";
    EXPECT_TRUE(until(kMsgMoveEnd, ends + 1));
}

// On a play-again table the start of the next match may come before the continue's second has
// run out: the match it starts keeps its board, no search screen goes up over it and the lock
// is let go.
TEST_F(SnakeStartLockTest, APlayAgainStartBeforeTheContinueSecondKeepsItsMatch)
{
    snk::Result result;
    result.own = 0;
    ASSERT_NO_FATAL_FAILURE(playAgainToResult(result));
    ns_snake_chess::Snake_GameResult* screen = view()->GetResultScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pump([&] { return screen->isVisible(); }));
    GameViewBase::ResetLockTally();
    server.setReplies(kMsgContinue, {snk::continueNotice(0, true, true), snk::gameStart(0, 1, {ev(5, 40, 1, 1)}),
                                     snk::turn(1, 10, 1, 0)});
    const std::size_t readies = sent(QZA_GameView::kReadyReq).size();
    ASSERT_TRUE(host.tapOn(screen->GetNextBtn()));
    ASSERT_TRUE(until(kMsgContinue, 1));
    ASSERT_NO_FATAL_FAILURE(expectStartedWithoutSearch(5));
    EXPECT_EQ(view()->getChildByName(SnakeChessGameView::kResultName), nullptr);
    EXPECT_EQ(sent(QZA_GameView::kReadyReq).size(), readies) << "the started match is not readied again";
    EXPECT_TRUE(board()->GetSeziBg()->isVisible()) << "the own turn of the new match";
}

// A continue of both seats in the middle of a match (no result before it) starts nothing: the
// own move it meets ends with its move end, the lock is let go and the board stays.
TEST_F(SnakeStartLockTest, AContinueOfBothMidMatchLeavesTheMoveAndTheBoard)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({ev(5, 40, 1, 1)}));
    GameViewBase::ResetLockTally();
    server.setReplies(kMsgDiceReq, {snk::continueNotice(0, true, true), snk::dice(1, 1, {ev(-1, 0, 1, 21)})});
    const std::size_t ends = sent(kMsgMoveEnd).size();
    ASSERT_TRUE(tapDice());
    ASSERT_TRUE(until(kMsgMoveEnd, ends + 1));
    ASSERT_NO_FATAL_FAILURE(expectStartedWithoutSearch(5));
    EXPECT_EQ(model()->GetPlayerCurPoint(1), 0) << "the walk off the start spot";
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
}
