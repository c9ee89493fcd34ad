#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "framework/BaseGlobal.h"
#include "games/congklak/Mancala_GameResult.h"
#include "games/congklak/Mancala_SearchPlayer.h"
#include "support/LobbyRoomEntry.h"
#include "tests/games/congklak/CongklakMatchFixture.h"

namespace {

using namespace congklaktest;
using ns_mancala::Mancala_GameResult;

// The match as the player reaches it: the Congklak room tapped in the lobby's room list, the
// table taken, the board played to the result.
class CongklakRoomListTest : public CongklakMatchTest {
protected:
    CongklakRoomListTest() { eng::test::addSheetFrames({"common_btn_yellow.png"}, eng::Size(200, 90)); }

    void enterFromRoomList()
    {
        ASSERT_TRUE(server.start());
        const int gameId = Mancala_GameView::kGameId;
        eng::test::listOneRoom(gameId, 1, server.port(), "500000", kStake);
        GameScene* scene = eng::test::startTableScene(host, gameId, tablesession::kOwnId, 0);
        eng::RefPtr<LobbyRoomList> rooms = eng::test::showRoomList(host, scene, gameId);
        ASSERT_TRUE(eng::test::tapRoomCard(host, rooms.get(), gameId, 1));
        ASSERT_TRUE(host.runUntil([] { return GameSceneBase::m_pGameView != nullptr; }));
        // The lobby, which holds the list, leaves the scene once the game is up.
        rooms->removeFromParent();
        ASSERT_TRUE(host.pumpUntil([] {
            return model()->GetClientPlayer(0) && model()->GetClientPlayer(0)->iUserID == tablesession::kOtherId &&
                   game()->GetQueuedMsgCount() == 0;
        }));
        EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iServerPort, server.port());
        ASSERT_EQ(sent(QZA_GameView::kSitDownReq).size(), 1u);
    }

    eng::test::LobbyEntryServices lobbyServices;
};

TEST_F(CongklakRoomListTest, AMatchFromTheRoomListToTheResultWindow)
{
    ASSERT_NO_FATAL_FAILURE(enterFromRoomList());
    QZA_PlayerNode* own = model()->GetClientPlayer(1);
    ASSERT_NE(own, nullptr);
    own->cReady = 1;
    const long long coins = own->lCoins;
    // The matching screen over the table with both players; the start flies them to their seats.
    ASSERT_NE(ns_mancala::Mancala_SearchPlayer::current(), nullptr);
    EXPECT_NE(ns_mancala::Mancala_SearchPlayer::current()->GetAvatar(0), nullptr);
    ASSERT_FALSE(sent(QZA_GameView::kReadyReq).empty());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    EXPECT_EQ(ns_mancala::Mancala_SearchPlayer::current(), nullptr);
    EXPECT_EQ(own->lCoins, coins - kStake);

    // Own turn: pit 6 into the own store and over to the opponent's row.
    ASSERT_TRUE(deliver(ck::turn(0)));
    host.stepSeconds(1.1);
    ASSERT_TRUE(tapPit(6));
    ASSERT_TRUE(sentCount(ck::kPickReq, 1));
    EXPECT_EQ(sent(ck::kPickReq)[0][12], 6);
    ASSERT_TRUE(deliver(ck::pick(0)));
    ASSERT_TRUE(deliver(ck::step({0, 0, 1, 6, 0}, board)));
    board.sow(0, 0, 6);
    ASSERT_TRUE(stepEnds(1));

    // The opponent's turn and step.
    ASSERT_TRUE(deliver(ck::turn(1)));
    host.stepSeconds(1.1);
    EXPECT_FALSE(game()->GetTableLayer()->GetPitButton(0)->isEnabled());
    ASSERT_TRUE(deliver(ck::pick(1)));
    ASSERT_TRUE(deliver(ck::step({0, 1, 1, 0, 1}, board)));
    board.sow(1, 1, 0);
    ASSERT_TRUE(stepEnds(2));
    EXPECT_EQ(held().counts(0), board.counts(0));
    EXPECT_EQ(held().counts(1), board.counts(1));
    EXPECT_EQ(game()->GetTableLayer()->GetCount(1, 7), board.pitTotal(0, 7));
    EXPECT_EQ(game()->GetTableLayer()->GetCount(0, 7), board.pitTotal(1, 7));

    ck::Result result;
    result.outcome = 1;
    ASSERT_TRUE(deliver(ck::result(result)));
    EXPECT_EQ(own->lCoins, coins + kStake);
    host.stepSeconds(1.3);
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_RESULT);
    // The result window: the win's coins on the own side; "Next" looks for a new table.
    Mancala_GameResult* window = Mancala_GameResult::shareGameResult();
    ASSERT_NE(window, nullptr);
    auto* won = dynamic_cast<eng::Label*>(window->getChildByName(Mancala_GameResult::kLeftCoinsName));
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->getString(), "+" + BaseGlobal::GetMonyString(2 * kStake, 0, false));
    host.stepSeconds(2.0);
    EXPECT_EQ(window->GetCountdownLabel()->getString(), "18");
    CountingMancalaView::calls.clear();
    ASSERT_TRUE(host.tapOn(window->GetNextButton()));
    ASSERT_EQ(CountingMancalaView::calls.size(), 1u);
    EXPECT_EQ(CountingMancalaView::calls[0], "changeTable:1");
    EXPECT_EQ(Mancala_GameResult::shareGameResult(), nullptr);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(GameViewBase::GetLockTally().raised, GameViewBase::GetLockTally().released);
}

} // namespace
