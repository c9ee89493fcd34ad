/*
 * Plays queued board events through NextEvent and checks how a move closes: the queue runs dry,
 * the view records a move-end message and the main message lock is back at 0. Tests put a piece on
 * its square, queue events with AddWaitEvent, start them with one NextEvent and then step the
 * host's clock, since walks, bites and flights finish over time. The rest covers event names, the
 * start of a turn and the clearing of the board.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_ItemSnake.h"
#include "games/snakes/Snake_MapItems.h"
#include "tests/games/snakes/SnakeBoardFixture.h"

using namespace ns_snake_chess;
using snaketest::Ev;
using snaketest::now;

namespace {

class SnakeMapEventsTest : public snaketest::SnakeBoardFixture {
protected:
    // A board with the current seat on a square, the lock raised as a dice notice raises it.
    Snake_MapLayer* moving(int seat, int square)
    {
        // The order matters: SetChessPos is given the seat alone, so the table must hold the
        // piece's square before it is called. The lock is set to exactly 1 so that a single move
        // end brings it to 0.
        Snake_MapLayer* map = board();
        table->SetCurTablePlayer(seat);
        table->SetPlayerPos(seat, square);
        map->SetChessPos(seat);
        GameViewBase::m_iLockMainMsgCount = 1;
        return map;
    }
};

TEST_F(SnakeMapEventsTest, AnEmptyQueueLowersTheLockAndSendsTheMoversServerSeat)
{
    Snake_MapLayer* map = moving(1, 5);
    table->m_PlayerNode[1].iServerPos = 0; // the own player sits in server seat 0
    map->NextEvent();
    ASSERT_EQ(view.sent.size(), 1u);
    EXPECT_EQ(view.sent[0].id, kMsgMoveEnd);
    EXPECT_EQ(view.sent[0].record, MoveEndRequest(0));
    EXPECT_EQ(view.sent[0].record.size(), 16u);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);

    eng::test::LogRecorder logs;
    // A second move end with the lock already at 0 must not push it to -1; it is logged, yet the
    // message still goes out.
    map->SendMoveEnd(); // the lock stays at 0
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_TRUE(logs.contains("m_iLockMainMsgCount already = 0"));

    table->SetCurTablePlayer(-1); // no player record: nothing sent
    map->SendMoveEnd();
    // Two messages in all: one from NextEvent and one from the call with the lock at 0. The call
    // for seat -1 added none.
    EXPECT_EQ(view.sent.size(), 2u);
}

// One queue that could strand a move, with events in the order they are queued. Ev takes start
// square, end square, a value and the event type, so Ev(5, 8, 3, 21) is a walk from 5 to 8 by 3
// steps.
struct StallCase {
    const char* name;
    std::vector<SnakeMapEvent> queue;
};

// Every path that would leave the move without a next step still ends it with one move end.
TEST_F(SnakeMapEventsTest, EveryMoveEndsWithExactlyOneMoveEnd)
{
    // Type 22 is a trigger that works on the event queued behind it, so a type can behave
    // differently by place: 9 has no handler at the head of the queue but is a swap behind a 22.
    const StallCase cases[] = {
        {"head type without a handler", {Ev(5, 5, 0, 9)}},
        {"unknown type", {Ev(5, 5, 0, 40)}},
        {"trigger of the snake-ladder prop", {Ev(5, 5, 0, 22), Ev(5, 5, 0, 7)}},
        {"trigger of a walk", {Ev(5, 5, 0, 22), Ev(5, 8, 3, 21)}},
        {"trigger of an empty card", {Ev(5, 5, 0, 22), Ev(5, 5, 0, 14)}},
        {"trigger at the end", {Ev(5, 5, 0, 22)}},
        {"star at the end", {Ev(5, 5, 0, 6)}},
        {"bite without its snake", {Ev(5, 2, 1, 2)}},
        {"coupon of no coupons", {Ev(5, 5, 0, 3)}},
        {"coupon of minus one", {Ev(5, 5, -1, 3)}},
        {"ladder off the board", {Ev(5, 120, 0, 1)}},
        {"emote", {Ev(5, 5, 2, 4)}},
        {"swap without id", {Ev(22, 22, 0, 22), Ev(8, 5, 0, 9)}},
        {"lazy", {Ev(5, 5, 0, 22), Ev(5, 5, 0, 13)}},
        {"spike", {Ev(5, 5, 0, 22), Ev(5, 5, 0, 17)}},
    };
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        view.sent.clear();
        Snake_MapLayer* map = moving(1, 5);
        for (const SnakeMapEvent& e : c.queue)
            map->AddWaitEvent(e);
        map->NextEvent();
        untilMoveEnd(8);
        // Three more seconds after the first move end give a late callback time to send a second
        // one, which the count of 1 below would catch.
        host.stepSeconds(3);
        EXPECT_EQ(view.moveEnds(), 1);
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
        EXPECT_TRUE(map->WaitEvents().empty());
        // The old board leaves the scene before the next case builds its own, so none of its
        // running actions can add to the next count.
        host.scene()->removeAllChildren();
        host.step();
    }
}

TEST_F(SnakeMapEventsTest, AWalkWhileThePieceStillMovesGoesOnWithTheQueue)
{
    Snake_MapLayer* map = moving(1, 10);
    map->AddWaitEvent(Ev(10, 12, 2, 21));
    map->NextEvent();
    eng::test::LogRecorder logs;
    // The first walk's action is still on the piece, so this one is logged and not run: the piece
    // ends on 12, not on 13, and the two calls together give one move end.
    map->RunWalk(Ev(10, 13, 3, 21)); // the first walk still runs
    EXPECT_TRUE(logs.contains("Action  999 is Exist"));
    untilMoveEnd();
    host.stepSeconds(2);
    EXPECT_EQ(view.moveEnds(), 1);
    EXPECT_EQ(table->GetPlayerCurPoint(1), 12);
}

TEST_F(SnakeMapEventsTest, ABiteEndsOnQiziAtTheSnakesTail)
{
    Snake_MapLayer* map = moving(0, 40);
    // The snake has to be drawn before the bite is queued, because the bite looks for it on the
    // board. The same event serves both: head on 40, tail on 2, snake id 3.
    map->AddMapEventAndDrawMap(Ev(40, 2, 3, 2));
    ASSERT_EQ(map->GetSnakes().size(), 1u);
    map->AddWaitEvent(Ev(40, 2, 3, 2));
    eng::test::AudioRecorder audio;
    map->NextEvent();
    host.stepSeconds(0.25);
    EXPECT_FALSE(map->GetChessNode(0)->isVisible()); // swallowed
    untilMoveEnd();
    EXPECT_EQ(table->GetPlayerCurPoint(0), 2);
    EXPECT_EQ(map->GetChessNode(0)->getPosition(), map->GetPositionByPos(2));
    EXPECT_TRUE(map->GetChessNode(0)->isVisible());
    EXPECT_EQ(view.moveEnds(), 1);
    EXPECT_EQ(view.sent.back().record, MoveEndRequest(0));
}

TEST_F(SnakeMapEventsTest, ABiteWhoseBodyNeverSaysQiziStillLetsThePieceOut)
{
    Snake_MapLayer* map = moving(1, 40);
    map->AddMapEventAndDrawMap(Ev(40, 2, 3, 2));
    Snake_ItemSnake* snake = map->GetSnakes()[0];
    map->AddWaitEvent(Ev(40, 2, 3, 2));
    map->NextEvent();
    snake->GetBodyAni()->setEventListener(nullptr); // the body's events get lost
    eng::test::LogRecorder logs;
    // The body's event can no longer release the piece, so the bite has to end by another way. A
    // time below the limit of 6 seconds shows that the move ended by itself and the stepping did
    // not just give up.
    const double took = untilMoveEnd(6);
    EXPECT_LT(took, 6);
    EXPECT_TRUE(logs.contains("ended without qizi"));
    EXPECT_EQ(table->GetPlayerCurPoint(1), 2);
    host.stepSeconds(2);
    EXPECT_EQ(view.moveEnds(), 1);
}

TEST_F(SnakeMapEventsTest, EventNamesAndTheirUnknownForm)
{
    EXPECT_EQ(Snake_MapLayer::GetEventName(1), "走梯子");
    EXPECT_EQ(Snake_MapLayer::GetEventName(21), "正常走棋");
    EXPECT_EQ(Snake_MapLayer::GetEventName(22), "触发道具");
    // Types without a name, zero and negative ones included, give the unknown prefix followed by
    // the number, so a log line still tells which type came in.
    EXPECT_EQ(Snake_MapLayer::GetEventName(23), "未知23");
    EXPECT_EQ(Snake_MapLayer::GetEventName(0), "未知0");
    EXPECT_EQ(Snake_MapLayer::GetEventName(-4), "未知-4");
}

struct WinCase {
    int style;
    const char* glow;
};

TEST_F(SnakeMapEventsTest, TheFlightToTheFinishShowsTheWinGlowOfTheBoardStyle)
{
    // The glow's number does not follow the style: 1 shows win_bg3 and 3 shows win_bg4. Style 7
    // has no glow of its own and falls back to that of style 1.
    const WinCase cases[] = {{1, "win_bg3"}, {2, "win_bg2"}, {3, "win_bg4"}, {7, "win_bg3"}};
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.style);
        view.sent.clear();
        Snake_MapLayer* map = moving(1, 90);
        map->SetData(&view, c.style);
        map->AddWaitEvent(Ev(90, 90, 0, 22));
        map->AddWaitEvent(Ev(90, 99, 0, 20));
        map->AddWaitEvent(Ev(99, 99, 5, 4)); // an emote after the flight
        map->NextEvent();
        // The glow belongs to the landing: it is still hidden after 0.3 seconds in the air and
        // shows by 0.6, when the piece stands on 99.
        host.stepSeconds(0.3);
        EXPECT_FALSE(map->GetAniWin()->isVisible());
        host.stepSeconds(0.3);
        EXPECT_EQ(table->GetPlayerCurPoint(1), 99);
        EXPECT_EQ(map->GetChessNode(1)->getPosition(), map->GetPositionByPos(99));
        EXPECT_TRUE(map->GetAniWin()->isVisible());
        EXPECT_EQ(playing(map->GetAniWin()), c.glow);
        untilMoveEnd();
        EXPECT_EQ(view.moveEnds(), 1);
        host.scene()->removeAllChildren();
        host.step();
    }
}

TEST_F(SnakeMapEventsTest, ATurnStartDropsWhatIsStillQueuedAndShowsTheOwnDice)
{
    Snake_MapLayer* map = board();
    map->AddWaitEvent(Ev(1, 2, 1, 21));
    eng::test::LogRecorder logs;
    table->SetCurTablePlayer(1);
    // Starting a turn empties the queue and logs the type of what it drops, here the walk of type
    // 21 that was never played.
    map->SetPlayerReady(1);
    EXPECT_TRUE(map->WaitEvents().empty());
    EXPECT_TRUE(logs.contains("ERROR::m_vcWaitEvent type = [21]"));
    EXPECT_TRUE(map->GetSeziBg()->isVisible());

    Snake_MapLayer* watched = board();
    table->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    watched->SetPlayerReady(1);
    EXPECT_FALSE(watched->GetSeziBg()->isVisible());
    // No check follows; the call only has to return for a seat that has no player.
    watched->SetPlayerReady(-1); // a seat of no one
}

TEST_F(SnakeMapEventsTest, CrazyModeColoursTheStarsAndClearingLeavesStarsAndSpikes)
{
    Snake_MapLayer* map = board();
    // In order: a ladder from 3 to 30, a snake from 50 to 20, a coupon on 12, a star on 14 and
    // spikes on 15.
    for (const SnakeMapEvent& e : {Ev(3, 30, 1, 1), Ev(50, 20, 2, 2), Ev(12, 12, 1, 3), Ev(14, 14, 0, 6),
                                   Ev(15, 15, 1, 17)})
        map->AddMapEventAndDrawMap(e);
    map->CreazyGame();
    EXPECT_TRUE(map->GetStars()[0]->IsColorful());
    table->SetPlayerPos(0, 30);
    map->AddOnePropIcon(0, 12);
    map->AddWaitEvent(Ev(1, 2, 1, 21));
    map->ClearMap();
    EXPECT_TRUE(map->GetTizi().empty());
    EXPECT_TRUE(map->GetSnakes().empty());
    EXPECT_TRUE(map->GetRp().empty());
    EXPECT_EQ(map->GetStars().size(), 1u);
    EXPECT_EQ(map->GetJianCi().size(), 1u);
    // The list of map events is emptied whole, although the star and the spikes stay drawn.
    EXPECT_TRUE(map->GetMapEvents().empty());
    EXPECT_TRUE(map->WaitEvents().empty());
    EXPECT_TRUE(map->GetPropIconNode(0)->getChildren().empty());
    // The table had the piece on 30; clearing puts its node back on the start marker of its seat.
    EXPECT_EQ(map->GetChessNode(0)->getPosition(), panel->getChildByName("start_0")->getPosition());
}

} // namespace
