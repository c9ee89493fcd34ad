#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "games/snakes/Snake_ChessFace.h"
#include "games/snakes/Snake_GameResult.h"
#include "games/snakes/Snake_GameTopLayer.h"
#include "games/snakes/Snake_PlayerNode.h"
#include "games/snakes/Snake_SearchPlayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Host.h"
#include "support/SnakeMessages.h"
#include "tests/games/snakes/SnakeScreenFixture.h"

using namespace ns_snake_chess;
namespace snk = eng::test::snakes;

namespace {

// The screens of one match on a play-again table, driven as the view drives them and touched
// as a person would.
class SnakeScreensPlayTest : public snaketest::SnakeScreenFixture {};

TEST_F(SnakeScreensPlayTest, FromTheSearchThroughAutoPlayToTheResultAndTheNextMatch)
{
    table->m_iRuleValue1 = 500; // the base score; the room's stake is 0
    table->m_iIntiveGame = 1;
    seatOwn();
    Snake_GameTopLayer* top = Snake_GameTopLayer::create();
    top->initGameTopLayer(&game);
    host.add(top, 100);
    Snake_SearchPlayer* search = Snake_SearchPlayer::create();
    search->initGameResult(&snake, &snake);
    host.add(search, Snake_SearchPlayer::kZOrder);
    search->AddPlayer(1);
    ASSERT_NE(search->GetRoller(), nullptr) << "the opponent's circle rolls";
    host.stepSeconds(1);

    seatOther(true);
    search->AddPlayer(0);
    EXPECT_EQ(snake.count("ready"), 1);
    for (int seat = 0; seat < 2; ++seat) {
        snake.panels[seat] = Snake_PlayerNode::create();
        snake.panels[seat]->initPlayerInfo(seat, seat, &game, &snake);
        snake.panels[seat]->setPosition(eng::Vec2(seat ? 150 : 1130, 450));
        host.add(snake.panels[seat], 10);
        snake.panels[seat]->SetPlayer(table->GetClientPlayer(seat));
    }
    search->ShowChess();
    ASSERT_TRUE(host.runUntil([&] { return snake.count("matchSuccessful") == 1; }, 600));
    EXPECT_EQ(search->GetPrizeLabel()->getString(), "1000");
    search->removeFromParent();

    // The opponent's sticker from square 80 hangs below the piece; the queen speaks.
    Snake_ChessFace* face = Snake_ChessFace::create();
    face->m_iSeat = 0;
    host.add(face, 31);
    face->ShowFace(4, 1);
    EXPECT_EQ(playing(face->GetFace(true)), "queen_kaixin_win");
    snake.panels[0]->ShowMyFaceAni(5, false, 0);
    top->ShowChatText(0, "good luck", 0, 3, true);
    top->ShowChatText(1, "you too", 0, 3, true);
    EXPECT_NE(top->getChildByName("ChatTextNode_0"), nullptr);
    EXPECT_NE(top->getChildByName("ChatTextNode_1"), nullptr);

    // The own turn runs out: the panel throws and turns auto play on; a touch ends it.
    snake.panels[1]->SetProgressTime(10, 10);
    host.stepSeconds(10.2);
    EXPECT_EQ(game.count("autoSend"), 1);
    ASSERT_EQ(game.count("tuoguan:1"), 1);
    top->ShowMyselfTuoGuan(true);
    snake.panels[1]->ShowTuoGuan(1);
    ASSERT_NE(top->GetBanner(), nullptr);
    host.tap(eng::Vec2(640, 360));
    ASSERT_EQ(game.count("tuoguan:0"), 1);
    top->ShowMyselfTuoGuan(false);
    snake.panels[1]->ShowTuoGuan(0);
    EXPECT_EQ(top->GetBanner(), nullptr);

    // The result 1.5 s after its banner; next on a play-again table asks to continue.
    snk::Result r;
    r.own = 1;
    r.seconds = 3725;
    r.nextCountdown = 15;
    const std::string message = snk::result(r);
    table->SetLocalGameResult(message.data(), int(message.size()));
    Snake_GameResult* result = Snake_GameResult::create();
    result->initGameResult(&game, &snake);
    result->setName(Snake_GameResult::kName);
    result->setVisible(false);
    host.add(result, 119);
    result->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f), eng::Show::create()));
    host.stepSeconds(1.6);
    ASSERT_TRUE(result->isVisible());
    EXPECT_EQ(dynamic_cast<eng::Label*>(eng::test::findOne(result->GetRoot(), "coins"))->getString(), "+1K");
    EXPECT_EQ(dynamic_cast<eng::Label*>(eng::test::findOne(result->GetRoot(), "duration"))->getString(), "62:05");
    ASSERT_TRUE(host.tapOn(result->GetNextBtn()));
    EXPECT_EQ(snake.count("continue"), 1);
    result->PlayerContinue(1, 0);
    result->PlayerContinue(0, 0);
    EXPECT_NE(result->GetRoot()->getChildByName("ChatTextNode_0"), nullptr);
    result->removeFromParent();

    // The next match's search screen meets the same two players at once: each added seat
    // reports ready.
    Snake_SearchPlayer* again = Snake_SearchPlayer::create();
    again->initGameResult(&snake, &snake);
    host.add(again, Snake_SearchPlayer::kZOrder);
    again->AddPlayer(1);
    again->AddPlayer(0);
    EXPECT_EQ(snake.count("ready"), 3);
    EXPECT_EQ(again->GetRoller(), nullptr);
    again->removeFromParent();

    // A result whose countdown runs out leaves the table.
    r.nextCountdown = 3;
    const std::string last = snk::result(r);
    table->SetLocalGameResult(last.data(), int(last.size()));
    Snake_GameResult* ending = Snake_GameResult::create();
    ending->initGameResult(&game, &snake);
    host.add(ending, 119);
    host.stepSeconds(3.1);
    EXPECT_EQ(game.count("quit"), 1);
}

} // namespace
