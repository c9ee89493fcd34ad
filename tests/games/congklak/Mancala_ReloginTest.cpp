#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "games/congklak/Mancala_PlayerInfo.h"
#include "tests/games/congklak/CongklakMatchFixture.h"

namespace {

using namespace congklaktest;

// The count labels show the board: client seat 1 is the own row, server row 0.
void ExpectLabelsShow(Mancala_GameView* view, const ck::Board& board)
{
    for (int seat = 0; seat < 2; ++seat)
        for (int pit = 0; pit < 8; ++pit) {
            eng::Label* label = view->GetTableLayer()->GetCountLabel(seat, pit);
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->isVisible()) << seat << "/" << pit;
            EXPECT_EQ(label->getString(), std::to_string(board.pitTotal(seat == 1 ? 0 : 1, pit))) << seat << "/" << pit;
        }
}

// A step whose board differs from the client's drops the connection; the player logs in again
// and the re-login record brings back both rows, seeds of both colours in every pit, and the
// opponent's turn; the next step is sown and ended, and the match goes on.
TEST_F(CongklakMatchTest, ReloginIntoARunningMatchRebuildsTheBoardAndPlaysOn)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    // The server's board after two steps that the client never saw.
    board.sow(0, 0, 6);
    board.sow(1, 1, 0);
    ASSERT_GT(board.at(0, 0, 1), 0) << "a pit holding both colours";
    ASSERT_TRUE(deliver(ck::step({0, 1, 1, 2, 1}, board)));
    EXPECT_FALSE(game()->IsMainSocketConnect()) << "the board check failed";
    const std::size_t readies = sent(QZA_GameView::kReadyReq).size();
    ASSERT_NO_FATAL_FAILURE(reconnectInto(board, 1));
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    EXPECT_EQ(ns_mancala::Mancala_SearchPlayer::current(), nullptr) << "no matching screen over the match";
    EXPECT_EQ(sent(QZA_GameView::kReadyReq).size(), readies) << "no ready in a running match";
    for (int seat = 0; seat < 2; ++seat) {
        ASSERT_NE(game()->GetPlayerInfo(seat), nullptr) << seat;
        EXPECT_TRUE(game()->GetPlayerInfo(seat)->isVisible()) << seat;
    }
    EXPECT_EQ(held().counts(0), board.counts(0));
    EXPECT_EQ(held().counts(1), board.counts(1));
    ExpectLabelsShow(game(), board);
    EXPECT_EQ(game()->GetSelfCard()->getState(), ns_mancala::SELF_STATE_OTHER_TURN);

    ASSERT_TRUE(deliver(ck::turn(1)));
    EXPECT_EQ(game()->GetSelfCard()->getState(), ns_mancala::SELF_STATE_OTHER_TURN);
    host.stepSeconds(1.1);
    ASSERT_TRUE(deliver(ck::pick(1)));
    ASSERT_TRUE(deliver(ck::step({0, 1, 1, 2, 1}, board)));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1) << "the board matched: the step is sown";
    board.sow(1, 1, 2);
    ASSERT_TRUE(stepEnds(1));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(held().counts(0), board.counts(0));
    EXPECT_EQ(held().counts(1), board.counts(1));
    ExpectLabelsShow(game(), board);

    // The own turn: a finger on an own pit picks it.
    ASSERT_TRUE(deliver(ck::turn(0)));
    host.stepSeconds(1.1);
    ASSERT_GT(board.pitTotal(0, 3), 0);
    ASSERT_TRUE(tapPit(3));
    ASSERT_TRUE(sentCount(ck::kPickReq, 1));
    EXPECT_EQ(sent(ck::kPickReq).back()[12], 3);
}

} // namespace
