/*
 * Plays matches to their result and checks the window that follows: names, coins, duration, the
 * stored game record, and the ways out by countdown, button or reset. playTo is the common path:
 * it readies the own player, starts a match, delivers the result and waits for the window. The
 * open window is found through shareGameResult, which gives null before it opens and after it
 * closes. Tests that play several matches in a row must close the window, release the message lock
 * and seat both players again in between.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "games/congklak/Mancala_GameResult.h"
#include "tests/games/congklak/CongklakMatchFixture.h"

namespace {

using namespace congklaktest;
using ns_mancala::Mancala_GameResult;

class CongklakResultTest : public CongklakMatchTest {
protected:
    CongklakResultTest()
    {
        eng::test::addSheets({"CKK_baseui.plist", "CKK_result.plist", "gameui/GameUI.plist"});
    }

    // A match started and ended with the result; the window 1.3 s later.
    Mancala_GameResult* playTo(const ck::Result& result)
    {
        // Client seat 1 is the own player. It is empty if nobody was seated again after the last
        // match; the null returned then fails the caller's assertion.
        QZA_PlayerNode* own = model()->GetClientPlayer(1);
        if (!own)
            return nullptr;
        own->cReady = 1;
        startMatch();
        if (!deliver(ck::result(result)))
            return nullptr;
        // Outcomes 0 to 2 get a banner on the table. Another value gets none, yet its window still
        // opens.
        const bool known = result.outcome >= 0 && result.outcome <= 2;
        EXPECT_EQ(game()->getChildByName(Mancala_GameView::kResultBannerName) != nullptr, known);
        EXPECT_EQ(Mancala_GameResult::shareGameResult(), nullptr) << "the window waits 1.2 s";
        // Just past the 1.2 s delay, so about 0.1 s of the window's own time has gone when the
        // caller gets it. The countdown tests build on that.
        host.stepSeconds(1.3);
        return Mancala_GameResult::shareGameResult();
    }
    static std::string text(eng::Node* window, const std::string& name)
    {
        auto* label = dynamic_cast<eng::Label*>(window->getChildByName(name));
        return label ? label->getString() : "<none>";
    }
    static std::string coins(long long amount) { return "+" + BaseGlobal::GetMonyString(amount, 0, false); }
};

TEST_F(CongklakResultTest, EachOutcomeShowsItsCoinsAndIsRecordedOnce)
{
    // The left side is the own player. A win shows both stakes there, a loss shows them on the
    // right, and a draw shows one stake on each side. Outcome 5 shows no coins but is still
    // recorded. The wins column is a running total: the win comes first, so it stays at 1.
    const struct {
        int outcome;
        int seconds;
        std::string left, right, duration;
        int wins;
        bool recorded;
    } cases[] = {
        {1, 75, coins(2 * kStake), "<none>", "01:15", 1, true},
        {0, 0, "<none>", coins(2 * kStake), "00:00", 1, true},
        {2, 59, coins(kStake), coins(kStake), "00:59", 1, true},
        {5, 61, "<none>", "<none>", "01:01", 1, true},
    };
    ASSERT_NO_FATAL_FAILURE(sitDown());
    // Not reset inside the loop, because the game record keeps adding up over the cases.
    int played = 0;
    for (const auto& c : cases) {
        ck::Result result;
        result.outcome = c.outcome;
        result.seconds = c.seconds;
        // The first pair of figures, own value first; it fills the labels ending in L0 and R0.
        result.first = {{7, 3}};
        Mancala_GameResult* window = playTo(result);
        ASSERT_NE(window, nullptr) << c.outcome;
        EXPECT_EQ(window->getParent(), game());
        EXPECT_EQ(window->getLocalZOrder(), 109);
        EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_RESULT);
        EXPECT_EQ(window->GetResultKind(), c.outcome);
        EXPECT_EQ(text(window, Mancala_GameResult::kLeftCoinsName), c.left) << c.outcome;
        EXPECT_EQ(text(window, Mancala_GameResult::kRightCoinsName), c.right) << c.outcome;
        // The own figures on the left (server seat 0), the opponent's on the right.
        EXPECT_EQ(text(window, "txtFigureL0"), "7");
        EXPECT_EQ(text(window, "txtFigureR0"), "3");
        EXPECT_EQ(text(window, "txtIdL"), "ID:" + std::to_string(tablesession::kOwnId));
        // The opponent's id is shown masked, while the own one above appears in full.
        EXPECT_EQ(text(window, "txtIdR"), "ID:" + BaseFunc::HideUserID(tablesession::kOtherId));
        ASSERT_NE(window->GetCountdownLabel(), nullptr);
        // Still the full 20, as the first second has not passed.
        EXPECT_EQ(window->GetCountdownLabel()->getString(), "20");
        std::string duration = "<none>";
        // The duration label sits one level deeper, inside a child of the window, where the text
        // helper would not find it.
        for (eng::Node* child : window->getChildren())
            if (eng::Node* label = child->getChildByName(Mancala_GameResult::kDurationName))
                duration = static_cast<eng::Label*>(label)->getString();
        EXPECT_EQ(duration, c.duration);
        // One entry per match in the game record; a win only for result 1.
        played += c.recorded ? 1 : 0;
        const WebUserGameInfo record = UserInfoModel::getInstance()->GetUserGameInfoByGameID(104);
        EXPECT_EQ(record.iPlayNum, played);
        EXPECT_EQ(record.iWinNum, c.wins);

        window->CloseGameResult();
        EXPECT_EQ(Mancala_GameResult::shareGameResult(), nullptr);
        // Continuing must give back the message lock held while the result was up, or later
        // messages would stay queued.
        game()->CallBackContinue();
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
        // Takes both seats again, as playTo needs a player at client seat 1. The queue is then
        // drained so that nothing left over from this match runs into the next one.
        model()->m_iMyServerPos = 0;
        model()->SetClientTablePlayer(0);
        model()->SetClientTablePlayer(1);
        ASSERT_TRUE(host.pumpUntil([] { return game()->GetQueuedMsgCount() == 0; }));
    }
    // Four matches were played, but the record holds the coins of the single win: neither the
    // stake returned by the draw nor the loss adds to it.
    EXPECT_EQ(std::string(UserInfoModel::getInstance()->GetUserGameInfoByGameID(104).szWinCoins),
              std::to_string(2 * kStake));
}

// The window takes every touch; nobody pressing anything leaves the game after 20 s.
TEST_F(CongklakResultTest, CountdownLeavesTheGameAfterTwentySeconds)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    Mancala_GameResult* window = playTo(ck::Result());
    ASSERT_NE(window, nullptr);
    // Holds a reference of its own, so the view can still be asked whether it runs after it has
    // left the scene.
    eng::RefPtr<Mancala_GameView> view(game());
    EXPECT_FALSE(tapPit(3)) << "the table below cannot be touched";
    EXPECT_TRUE(sent(ck::kPickReq).empty());
    host.stepSeconds(1.0);
    EXPECT_EQ(window->GetCountdownLabel()->getString(), "19");
    // The window has now been open for about 0.1 + 1 + 18 = 19.1 s: nineteen ticks are done and 1
    // is left.
    host.stepSeconds(18.0);
    EXPECT_EQ(window->GetCountdownLabel()->getString(), "1");
    EXPECT_TRUE(view->isRunning());
    // Brings it to about 20.15 s, just past the last tick.
    host.stepSeconds(1.05);
    EXPECT_FALSE(view->isRunning()) << "left the game at the twentieth tick";
    EXPECT_EQ(Mancala_GameResult::shareGameResult(), nullptr);
}

// A full reset with the window up (a new authentication) closes it and leaves the game.
TEST_F(CongklakResultTest, ResetWithTheWindowUpLeavesTheGame)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NE(playTo(ck::Result()), nullptr);
    eng::RefPtr<Mancala_GameView> view(game());
    // The window goes at once, but leaving is put off to a later frame, so the view is not taken
    // down while its own reset is still running.
    view->ResetAllGameInfo();
    EXPECT_EQ(Mancala_GameResult::shareGameResult(), nullptr);
    EXPECT_TRUE(view->isRunning()) << "not from inside the reset";
    host.step(2);
    EXPECT_FALSE(view->isRunning());
}

// "Change" and "Next": standing up when it was chosen during the game, else a new table.
TEST_F(CongklakResultTest, ChangeAndNextFollowThePendingStandUp)
{
    // Both buttons lead to the same call; what decides is the pending flag, not which of the two
    // was pressed.
    const struct {
        bool next;
        bool pending;
        std::string call;
    } cases[] = {
        {false, true, "standUp"},
        {false, false, "changeTable:1"},
        {true, true, "standUp"},
        {true, false, "changeTable:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.next ? "Next" : "Change") + (c.pending ? " pending" : ""));
        // A case may end with the view gone. The table is entered anew then, and otherwise the
        // seats restored at the end of the loop are used.
        if (!GameSceneBase::m_pGameView) {
            ASSERT_NO_FATAL_FAILURE(sitDown());
        }
        Mancala_GameResult* window = playTo(ck::Result());
        ASSERT_NE(window, nullptr);
        // Flag and call list are set after the match has been played, so the one call counted
        // below can only come from the tap.
        model()->m_bEndActionPending = c.pending;
        CountingMancalaView::calls.clear();
        ASSERT_TRUE(host.tapOn(c.next ? window->GetNextButton() : window->GetChangeButton()));
        ASSERT_EQ(CountingMancalaView::calls.size(), 1u);
        EXPECT_EQ(CountingMancalaView::calls[0], c.call);
        // Used up by either button, so a stand-up chosen in one game does not carry over to the
        // next.
        EXPECT_FALSE(model()->m_bEndActionPending);
        EXPECT_EQ(Mancala_GameResult::shareGameResult(), nullptr);
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
        // A count of zero says that nothing is held now; equal tallies say that each raise had its
        // own release.
        EXPECT_EQ(GameViewBase::GetLockTally().raised, GameViewBase::GetLockTally().released);
        // Seated again for the next case.
        model()->m_iTableState = QZA_TableInfo::TABLE_SEATED;
        model()->m_iMyServerPos = 0;
        model()->SetClientTablePlayer(0);
        model()->SetClientTablePlayer(1);
        ASSERT_TRUE(host.pumpUntil([] { return game()->GetQueuedMsgCount() == 0; }));
    }
}

} // namespace
