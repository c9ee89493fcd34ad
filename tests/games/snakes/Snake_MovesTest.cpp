/*
 * Runs the moves of a piece and the dice panel on a real board and measures them on the host's
 * clock: walks, ladders, swaps, spikes, coupons, the snake ladder, emotes and dice throws. A move
 * test places a piece with moving(), queues events, starts them with NextEvent and steps until the
 * piece's action or the whole move is over. It then compares the table's square, the node's
 * position and the messages the view recorded. Expected times and depths come from the same rules
 * that the board uses.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/TKDebugSetting.h"
#include "games/snakes/Snake_ChessFace.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_MapRules.h"
#include "scene/SkeletonAnimationExtends.h"
#include "tests/games/snakes/SnakeBoardFixture.h"

using namespace ns_snake_chess;
using snaketest::Ev;
using snaketest::now;

namespace {

class SnakeMovesTest : public snaketest::SnakeBoardFixture {
protected:
    Snake_MapLayer* moving(int seat, int square)
    {
        // The table must know the seat's square before SetChessPos, which is given only the seat.
        // The lock stands at 1 for the one move end that is to follow.
        Snake_MapLayer* map = board();
        table->SetCurTablePlayer(seat);
        table->SetPlayerPos(seat, square);
        map->SetChessPos(seat);
        GameViewBase::m_iLockMainMsgCount = 1;
        return map;
    }
    // Steps until the seat's move action has run; the seconds it took.
    double untilMoved(Snake_MapLayer* map, int seat, double limit = 10)
    {
        const double start = now();
        // Steps of 1/240 second, about 0.004, keep the measured time well inside the tolerance of
        // 0.02 used by the callers. An action that never ends does not fail here; it shows as a
        // time of about the limit.
        while (now() - start < limit && map->GetChessNode(seat)->getActionByTag(Snake_MapLayer::kMoveTag))
            host.step(1, 1.0f / 240);
        return now() - start;
    }
    void clearScene()
    {
        // Removing the board also drops its running actions, and emptying the sent list lets each
        // case count its move ends from zero.
        host.scene()->removeAllChildren();
        host.step();
        view.sent.clear();
    }
};

struct WalkCase {
    int from;
    int step;
    int end;
    double seconds;
    int sounds; // step sounds 1..n
};

TEST_F(SnakeMovesTest, WalksStepSquareBySquareWithTheirSoundsAndTimes)
{
    // Entering the board from -1 is one longer move of about 0.93 seconds onto square 0, whatever
    // the step says.
    const double firstMove = 1.0 / 6 + 0.3 + 7.0 / 15;
    const WalkCase cases[] = {
        {10, 4, 14, 1.0 / 6 + 7.0 / 30 + 3 * (0.2 + 1.0 / 30), 4},
        {2, -3, 0, 1.0 / 6 + 7.0 / 30 + 1 * (0.2 + 1.0 / 30), 2},
        {97, 5, 99, 1.0 / 6 + 7.0 / 30 + 1 * (0.2 + 1.0 / 30), 2},
        {30, 9, 39, 1.0 / 6 + 7.0 / 30 + 8 * (0.2 + 1.0 / 30), 6},
        {-1, 4, 0, firstMove, 1},
    };
    // Moves are cut at the ends of the board: 2 by -3 stops on 0 after two squares and 97 by 5 on
    // 99. The walk of nine squares from 30 still plays each of the six step sounds just once.
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.step));
        Snake_MapLayer* map = moving(1, c.from);
        EXPECT_NEAR(maprules::WalkSeconds(c.from, c.step), c.seconds, 1e-9);
        eng::test::AudioRecorder audio;
        map->AddWaitEvent(Ev(c.from, c.end, c.step, 21));
        map->NextEvent();
        const Snake_ChessNode* piece = map->GetChessNode(1);
        // The raised depth while walking is checked only for pieces already on the board: from 10
        // it is 30 - 2 + 1 = 29, and it falls back to 28 once the piece rests on 14.
        if (c.from != -1) {
            EXPECT_EQ(piece->getLocalZOrder(), maprules::ChessZOrder(c.from, true));
        }
        EXPECT_NE(piece->getActionByTag(Snake_MapLayer::kMoveTag), nullptr);
        const double took = untilMoved(map, 1);
        EXPECT_NEAR(took, c.seconds, 0.02);
        EXPECT_EQ(table->GetPlayerCurPoint(1), c.end);
        EXPECT_EQ(piece->getPosition(), map->GetPositionByPos(c.end));
        EXPECT_EQ(piece->getLocalZOrder(), maprules::ChessZOrder(c.end, false));
        untilMoveEnd(2);
        host.stepSeconds(0.2); // the sound player's queue
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(sounds(audio, "sal_chess" + std::to_string(k) + ".mp3"), k <= c.sounds ? 1 : 0) << k;
        EXPECT_EQ(view.moveEnds(), 1);
        clearScene();
    }
}

TEST_F(SnakeMovesTest, AWalkFromTheWrongSquareGoesOnFromThePiecesSquare)
{
    Snake_MapLayer* map = moving(0, 20);
    eng::test::LogRecorder logs;
    // The event claims 25 to 27, but the piece stands on 20. Only the step of 2 counts, so it
    // lands on 22 and the mismatch is logged.
    map->AddWaitEvent(Ev(25, 27, 2, 21));
    map->NextEvent();
    EXPECT_TRUE(logs.contains("iPlayer[0]iClientPos[20] iStartPos[25]"));
    untilMoveEnd();
    EXPECT_EQ(table->GetPlayerCurPoint(0), 22);
}

TEST_F(SnakeMovesTest, TwoPiecesOnASquareSpreadBackWhenOneLeavesAndSpreadAgainWhenTheyMeet)
{
    Snake_MapLayer* map = moving(1, 23);
    table->SetPlayerPos(0, 23);
    map->SetChessPos(0);
    // Seat 1 was placed when it was alone on 23, so it is placed again now that seat 0 shares the
    // square.
    map->SetChessPos(1);
    EXPECT_FLOAT_EQ(map->GetChessNode(0)->getScale(), 0.6f);
    map->AddWaitEvent(Ev(23, 24, 1, 21));
    map->NextEvent();
    // The piece left behind returns to the centre and to full size while the other is still
    // walking, not at the end of the move.
    host.stepSeconds(0.3);
    EXPECT_EQ(map->GetChessNode(0)->getPosition(), map->GetPositionByPos(23));
    EXPECT_FLOAT_EQ(map->GetChessNode(0)->getScale(), 1.0f);
    untilMoveEnd();
    // Back onto the other piece: spread 15 to either side at 0.6 once the move ends.
    table->SetCurTablePlayer(0);
    // The first move end took the lock down to 0, so it is raised again for the second move.
    GameViewBase::m_iLockMainMsgCount = 1;
    map->AddWaitEvent(Ev(23, 24, 1, 21));
    map->NextEvent();
    untilMoveEnd();
    host.stepSeconds(0.2);
    const eng::Vec2 centre = map->GetPositionByPos(24);
    // The side depends on the seat, not on who came first: seat 0 goes left although it arrived
    // last.
    EXPECT_EQ(map->GetChessNode(0)->getPosition(), centre + eng::Vec2(-15, 0));
    EXPECT_EQ(map->GetChessNode(1)->getPosition(), centre + eng::Vec2(15, 0));
    EXPECT_FLOAT_EQ(map->GetChessNode(1)->getScale(), 0.6f);
}

struct LadderCase {
    int end;
    float distance;
    int hops;
};

TEST_F(SnakeMovesTest, LaddersClimbInHopsByTheirLength)
{
    // Square 0 at (230, 60); 20, 39 and 60 lie straight above it.
    const LadderCase cases[] = {{20, 120, 4}, {39, 180, 5}, {60, 360, 6}};
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(c.end);
        Snake_MapLayer* map = moving(1, 0);
        // Start and end share a column, so the difference in y is the whole length of the ladder.
        // Rows are 60 apart: 39 in row 3 gives 180.
        ASSERT_FLOAT_EQ(map->GetPositionByPos(c.end).y - map->GetPositionByPos(0).y, c.distance);
        EXPECT_EQ(maprules::LadderHops(c.distance), c.hops);
        eng::test::AudioRecorder audio;
        map->AddWaitEvent(Ev(0, c.end, 1, 1));
        map->NextEvent();
        const double took = untilMoved(map, 1);
        // A fixed 0.1 seconds plus 0.2 per hop, so 0.9 for four hops and 1.3 for six.
        EXPECT_NEAR(took, 0.1 + 0.2 * c.hops, 0.02);
        EXPECT_EQ(map->GetChessNode(1)->getPosition(), map->GetPositionByPos(c.end));
        untilMoveEnd(2);
        host.stepSeconds(0.2);
        // Each hop repeats the first step sound, whereas a walk goes on to the next one with each
        // square.
        EXPECT_EQ(sounds(audio, "sal_chess1.mp3"), c.hops);
        EXPECT_EQ(view.moveEnds(), 1);
        clearScene();
    }
}

TEST_F(SnakeMovesTest, TheThrowButtonSendsOnceAndComesBackAfterASecond)
{
    Snake_MapLayer* map = board();
    table->SetCurTablePlayer(1);
    map->SetPlayerReady(1);
    eng::ui::ImageView* panel = map->GetSeziBg();
    // The panel starts below its place and slides up to 62 in about half a second. The button
    // stays disabled meanwhile, so a throw cannot be sent before the panel has arrived.
    EXPECT_FLOAT_EQ(panel->getPositionY(), -31.45f);
    EXPECT_FALSE(map->GetSeziButton()->isEnabled());
    EXPECT_TRUE(map->GetJianTou()->isVisible());
    host.stepSeconds(0.55);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 62);
    ASSERT_TRUE(map->GetSeziButton()->isEnabled());
    ASSERT_TRUE(host.click(map->GetSeziButton()));
    EXPECT_FALSE(map->GetSeziButton()->isEnabled());
    // The button is disabled by the first click, so this second one adds no throw to the recorded
    // calls.
    host.click(map->GetSeziButton());
    EXPECT_EQ(view.calls, std::vector<std::string>{"throw"});
    host.stepSeconds(1.05);
    EXPECT_TRUE(map->GetSeziButton()->isEnabled());
    // The arrow bobs only at the first throw after the board came up.
    map->ShowTouzi();
    EXPECT_FALSE(map->GetJianTou()->isVisible());
    eng::ui::Button* test3 = dynamic_cast<eng::ui::Button*>(map->GetSeziBg()->getChildByName("btn_sezi_3"));
    ASSERT_NE(test3, nullptr);
    // The tag holds the value to throw, one above the number in the button's name: btn_sezi_3
    // carries 4.
    EXPECT_EQ(test3->getTag(), 4);
}

// The panel's six buttons of a chosen value are a debug tool: a tap throws that value only with
// the debug setting on, and does nothing in normal play.
TEST_F(SnakeMovesTest, TheChosenValueButtonsThrowOnlyWithTheDebugSetting)
{
    Snake_MapLayer* map = board();
    table->SetCurTablePlayer(1);
    auto* five = dynamic_cast<eng::ui::Button*>(map->GetSeziBg()->getChildByName("btn_sezi_4"));
    ASSERT_NE(five, nullptr);
    for (const bool debug : {false, true}) {
        // One board serves both rounds, and the setting changes before the turn starts, so the
        // buttons' visibility has to be renewed after the board is built.
        TKDebugSetting::SetOn(debug);
        map->SetPlayerReady(1);
        host.stepSeconds(0.55);
        view.calls.clear();
        // Out of sight without the debug setting: the tap finds no button there.
        EXPECT_EQ(debug, five->isVisible());
        EXPECT_EQ(debug, host.tapOn(five));
        EXPECT_EQ(view.calls, debug ? std::vector<std::string>{"throw:5"} : std::vector<std::string>{})
            << "debug " << debug;
    }
    // The setting is global and outlives this test, so it is switched off again for those that run
    // later.
    TKDebugSetting::SetOn(false);
    EXPECT_EQ(map->GetTable(), table); // the one table of the game
}

TEST_F(SnakeMovesTest, TheDiceFliesFromTheOwnButtonOrTheDiceStartAndStaysUntilRemoved)
{
    Snake_MapLayer* map = board();
    // A dice has six faces, so a value of 7 creates no node at all.
    map->RunTouziAni(7, true);
    EXPECT_EQ(map->GetTouzi(), nullptr);

    table->SetCurTablePlayer(1);
    map->RunTouziAni(4, false);
    auto* dice = dynamic_cast<eng::spine::SkeletonAnimation*>(map->GetTouzi());
    ASSERT_NE(dice, nullptr);
    EXPECT_EQ(playing(dice), "ds4");
    EXPECT_EQ(dice->getLocalZOrder(), 100);
    EXPECT_FALSE(map->GetSeziButton()->isVisible());
    // The button sits in the dice panel and the dice in the board's panel, so its position goes
    // through world space to be comparable.
    const eng::Vec2 button = map->GetSeziBg()->convertToWorldSpace(map->GetSeziButton()->getPosition());
    EXPECT_EQ(dice->getPosition(), panel->convertToNodeSpace(button));
    host.stepSeconds(2);
    EXPECT_EQ(dice->getPosition(), eng::Vec2(640, 360)); // the panel's centre
    EXPECT_EQ(map->GetTouzi(), dice);
    // With false as the second argument the dice waits in the centre until this call, and it then
    // needs about a second to disappear.
    map->RmoveTouzi();
    host.stepSeconds(1.05);
    EXPECT_EQ(map->GetTouzi(), nullptr);

    table->SetCurTablePlayer(0); // the opponent's dice from the dice start, removed by itself
    map->RunTouziAni(2, true);
    dice = dynamic_cast<eng::spine::SkeletonAnimation*>(map->GetTouzi());
    ASSERT_NE(dice, nullptr);
    EXPECT_EQ(dice->getPosition(), panel->convertToNodeSpace(view.GetRPPosition()));
    host.stepSeconds(1.4);
    EXPECT_EQ(map->GetTouzi(), nullptr);
}

TEST_F(SnakeMovesTest, ASwapExchangesTheSquaresAndAFailedSwapStillGoesOn)
{
    Snake_MapLayer* map = moving(1, 12);
    table->SetPlayerPos(0, 40);
    // The trigger must come first, since a swap at the head of the queue has no handler and would
    // just end the move.
    map->AddWaitEvent(Ev(12, 12, 0, 22));
    map->AddWaitEvent(Ev(12, 40, 1, 9));
    map->NextEvent();
    host.stepSeconds(0.55);
    // The swap moves both seats in the table, 12 to 40 and 40 to 12, and the opponent's node
    // follows although it is not that player's turn.
    EXPECT_EQ(table->GetPlayerCurPoint(1), 40);
    EXPECT_EQ(table->GetPlayerCurPoint(0), 12);
    EXPECT_EQ(map->GetChessNode(0)->getPosition(), map->GetPositionByPos(12));
    untilMoveEnd();
    EXPECT_EQ(view.moveEnds(), 1);
}

TEST_F(SnakeMovesTest, ASpikeJumpTakesTheSpikesOfItsSquareAway)
{
    Snake_MapLayer* map = moving(1, 15);
    map->AddMapEventAndDrawMap(Ev(15, 15, 1, 17));
    map->AddMapEventAndDrawMap(Ev(16, 16, 1, 17));
    map->AddWaitEvent(Ev(15, 15, 0, 22));
    map->AddWaitEvent(Ev(15, 15, 1, 17));
    map->NextEvent();
    // Checked before any time passes: the spikes on 15 leave both the drawn items and the map
    // events as soon as the jump starts, and those on 16 stay in both.
    EXPECT_EQ(map->GetJianCi().size(), 1u);
    EXPECT_EQ(map->GetMapEvents().size(), 1u);
    EXPECT_EQ(table->GetPlayerCurPoint(1), 15);
    EXPECT_NEAR(untilMoveEnd(), 0.5, 0.05);
}

TEST_F(SnakeMovesTest, ACouponFliesThroughTheViewAndAddsToTheTotal)
{
    Snake_MapLayer* map = moving(1, 12);
    table->m_PlayerNode[1].lVouchers = 10;
    map->AddMapEventAndDrawMap(Ev(12, 12, 7, 3));
    map->AddWaitEvent(Ev(12, 12, 7, 3));
    map->NextEvent();
    // The total rises at once, 10 + 7 = 17, and the coupon leaves the board before its flight is
    // over.
    EXPECT_EQ(table->m_PlayerNode[1].lVouchers, 17);
    EXPECT_TRUE(map->GetRp().empty());
    ASSERT_EQ(view.flights.size(), 1u);
    EXPECT_EQ(view.flights[0].from, panel->getChildByName(Snake_MapLayer::kBaseName)->convertToWorldSpace(
                                        map->GetPositionByPos(12)));
    host.stepSeconds(3);
    EXPECT_EQ(view.moveEnds(), 0); // the move waits for the flight
    // The view only records the flight, so the test calls the callback itself. Without that call
    // the move would stay open; with it the move ends about 0.1 seconds later.
    view.flights[0].done();
    EXPECT_NEAR(untilMoveEnd(), 0.1, 0.05);
}

TEST_F(SnakeMovesTest, TheSnakeLadderCarriesThePieceUpAndUsesTheProp)
{
    Snake_MapLayer* map = moving(1, 20);
    map->AddMapEventAndDrawMap(Ev(60, 20, 4, 2)); // head 60, tail 20
    map->AddOnePropIcon(1, 7);
    // The snake was drawn with its head on 60 and its tail on 20, so the queued event runs the
    // other way, from tail to head.
    map->AddWaitEvent(Ev(20, 20, 0, 22));
    map->AddWaitEvent(Ev(20, 60, 0, 5));
    map->NextEvent();
    untilMoveEnd();
    EXPECT_EQ(table->GetPlayerCurPoint(1), 60);
    // The ride uses up the prop, which leaves seat 1 with none.
    EXPECT_TRUE(table->GetPlayerProp(1).empty());
    host.stepSeconds(1);
    EXPECT_EQ(map->GetChessNode(1)->getPosition(), map->GetPositionByPos(60));
    EXPECT_EQ(view.moveEnds(), 1);
}

TEST_F(SnakeMovesTest, AnEmoteLiftsThePieceAboveItsRowAndShowsTheStickerBelowFromRowEight)
{
    // On the board the depth is 31 less 2 per row: square 85 in row 8 gives 15 and 79 in row 7
    // gives 17. A piece still at -1 is not raised and keeps 30. Of the three, only the one in row
    // 8 shows its sticker below.
    struct Case {
        int square;
        int z;
        bool down;
    } cases[] = {{85, 31 - 2 * 8, true}, {79, 31 - 2 * 7, false}, {-1, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.square);
        Snake_MapLayer* map = moving(1, c.square);
        map->AddWaitEvent(Ev(c.square, c.square, 2, 4));
        map->NextEvent();
        const Snake_ChessNode* piece = map->GetChessNode(1);
        EXPECT_EQ(piece->getLocalZOrder(), c.z);
        Snake_ChessFace* face = map->GetChessFace(1);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->isVisible());
        EXPECT_EQ(face->getPosition(), piece->getPosition());
        SkeletonAnimationExtends* sticker = face->GetFace(c.down);
        ASSERT_NE(sticker, nullptr);
        EXPECT_TRUE(sticker->isVisible());
        // The emote holds the queue for its two seconds, and only then does the move end.
        EXPECT_NEAR(untilMoveEnd(), 2.0, 0.05);
        clearScene();
    }
}

} // namespace
