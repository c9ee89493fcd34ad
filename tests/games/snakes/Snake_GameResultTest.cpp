/*
 * Drives the result screen of a snakes game from a server message to the buttons that leave it. A
 * test fills a result record, and open stores it in the table, creates the screen from it and adds
 * it to the host. Labels, title, sounds and countdown are then read back, while clicks are checked
 * through the calls recorded by the game and snake doubles. The table's play-again and stand-up
 * flags decide what the buttons do, and the countdown is kept in the stored message itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "games/snakes/Snake_GameResult.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/SnakeMessages.h"
#include "tests/games/snakes/SnakeScreenFixture.h"

using ns_snake_chess::Snake_GameResult;
namespace snk = eng::test::snakes;

namespace {

// Seats both players and loads the sprite frames before a screen is built, since the screen reads
// both.
class SnakeGameResultTest : public snaketest::SnakeScreenFixture {
protected:
    SnakeGameResultTest()
    {
        seatOwn();
        seatOther();
        // Twice this amount is what the winner's side shows.
        table->m_iRuleValue1 = 500; // the base score; the room's stake is 0
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameresult/Snake_result.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameui/GameUI.plist");
    }
    Snake_GameResult* open(const snk::Result& r)
    {
        // The table must hold the message before the screen is initialised from it. The length is
        // passed along because the record is binary and may contain zero bytes.
        const std::string message = snk::result(r);
        table->SetLocalGameResult(message.data(), int(message.size()));
        Snake_GameResult* screen = Snake_GameResult::create();
        screen->initGameResult(&game, &snake);
        screen->setName(Snake_GameResult::kName);
        host.add(screen, 119);
        return screen;
    }
    static std::string label(Snake_GameResult* screen, const std::string& name)
    {
        // A missing node, or one that is not a label, reads as "?", so the comparison fails with a
        // readable value and no crash.
        auto* found = dynamic_cast<eng::Label*>(eng::test::findOne(screen->GetRoot(), name));
        return found ? found->getString() : "?";
    }
};

TEST_F(SnakeGameResultTest, DurationsAndCountsReadTheRecordUnsigned)
{
    EXPECT_EQ(Snake_GameResult::DurationText(75), "01:15");
    // 3725 s is 62 * 60 + 5; the minutes run on past an hour.
    EXPECT_EQ(Snake_GameResult::DurationText(3725), "62:05") << "no cap";
    EXPECT_EQ(Snake_GameResult::DurationText(0), "00:00");

    snk::Result r;
    r.seconds = 75;
    // 200 and the 250 below do not fit a signed byte, so a signed read would show them as
    // negative.
    r.count = 200;
    r.stats[0][0] = 3;   // middle row, server seat 0 = own
    r.stats[0][1] = 250; // server seat 1 = opponent, above 127
    r.stats[1][0] = 7;
    r.stats[1][1] = 8;
    r.stats[2][0] = 1;
    r.stats[2][1] = 2;
    Snake_GameResult* screen = open(r);
    EXPECT_EQ(label(screen, "duration"), "01:15");
    EXPECT_EQ(label(screen, "count"), "200");
    // The first two rows are swapped between record and screen: stats[1] is shown on top and
    // stats[0] in the middle, while stats[2] stays last.
    EXPECT_EQ(label(screen, "row0_own"), "7") << "the top row shows offsets 52/53";
    EXPECT_EQ(label(screen, "row0_other"), "8");
    EXPECT_EQ(label(screen, "row1_own"), "3");
    EXPECT_EQ(label(screen, "row1_other"), "250");
    EXPECT_EQ(label(screen, "row2_own"), "1");
    EXPECT_EQ(label(screen, "row2_other"), "2");
    EXPECT_EQ(label(screen, "name1"), "Me");
    EXPECT_EQ(label(screen, "id1"), "ID:" + std::to_string(kOwnId));
    // The own id is shown in full and the opponent's in its masked form.
    EXPECT_EQ(label(screen, "id0"), "ID:" + BaseFunc::HideUserID(kOtherId));
}

TEST_F(SnakeGameResultTest, TheWinnersSideShowsTwiceTheStakeEachSideInItsOwnForm)
{
    provideSounds({"sound/Chess_win.mp3", "sound/lose_result.mp3"});
    struct Case {
        int result;
        const char* coins;
        float x;
        const char* sound;
    };
    // Results are 1 for a win, 0 for a loss and 2 for a draw; 7 is unknown. The amount is 2 * 500
    // = 1000, written "+1K" on the own side at the left and "+1000" on the opponent's at the
    // right.
    const Case cases[] = {{1, "+1K", -190, "sound/Chess_win.mp3"}, {0, "+1000", 190, "sound/lose_result.mp3"},
                          {2, nullptr, 0, nullptr}, {7, nullptr, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // A new recorder for each case, so it hears only the sound of the screen opened next.
        eng::test::AudioRecorder audio;
        snk::Result r;
        r.own = c.result;
        r.nextCountdown = 10;
        Snake_GameResult* screen = open(r);
        host.stepSeconds(0.2);
        auto* coins = dynamic_cast<eng::Label*>(eng::test::findOne(screen->GetRoot(), "coins"));
        const std::vector<std::string> played = sounds(audio);
        if (c.coins) {
            ASSERT_NE(coins, nullptr);
            EXPECT_EQ(coins->getString(), c.coins);
            EXPECT_EQ(coins->getPosition(), GameSceneBase::m_ptSceneMid + eng::Vec2(c.x, -97));
            ASSERT_EQ(played.size(), 1u);
            EXPECT_NE(played[0].find(c.sound), std::string::npos);
            EXPECT_NE(screen->GetIntro(), nullptr);
        } else {
            EXPECT_EQ(coins, nullptr) << "no coins for a draw or an unknown result";
            EXPECT_TRUE(played.empty());
        }
        if (c.result == 7) {
            EXPECT_EQ(screen->GetIntro(), nullptr) << "no title for an unknown result";
            // Long enough for a title to have reached its loop, so a late one would be noticed.
            host.stepSeconds(2);
            EXPECT_EQ(screen->GetLoop(), nullptr);
        }
        // The old screen goes before the next case opens another under the same name.
        screen->removeFromParent();
        host.step();
    }
}

TEST_F(SnakeGameResultTest, TheTitleIntroTurnsIntoItsLoopAndTheButtonsGrowAfterASecond)
{
    snk::Result r;
    r.own = 2;
    r.nextCountdown = 10;
    Snake_GameResult* screen = open(r);
    auto* intro = dynamic_cast<eng::spine::SkeletonAnimation*>(screen->GetIntro());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(playing(intro), "pj_1");
    // The buttons start at scale 0, so a test that clicks them has to wait until they have grown.
    EXPECT_EQ(screen->GetChangeBtn()->getScale(), 0);
    host.stepSeconds(1.3);
    EXPECT_FLOAT_EQ(screen->GetChangeBtn()->getScale(), 1);
    EXPECT_FLOAT_EQ(screen->GetNextBtn()->getScale(), 1);
    auto* loop = dynamic_cast<eng::spine::SkeletonAnimation*>(screen->GetLoop());
    ASSERT_NE(loop, nullptr);
    // The intro is replaced by a separate looping animation and its pointer is cleared.
    EXPECT_EQ(screen->GetIntro(), nullptr);
    EXPECT_EQ(playing(loop), "pj_loop_1");
    EXPECT_TRUE(looping(loop));
}

TEST_F(SnakeGameResultTest, TheCountdownLeavesAtZeroAndAZeroCountdownNeverLeaves)
{
    snk::Result r;
    r.nextCountdown = 10;
    Snake_GameResult* screen = open(r);
    ASSERT_NE(screen->GetCountdownLabel(), nullptr);
    EXPECT_EQ(screen->GetCountdownLabel()->getString(), "10");
    std::vector<std::string> shown;
    for (int second = 0; second < 10; ++second) {
        // One tick a second, with 0 shown before the screen leaves.
        host.stepSeconds(1.0);
        shown.push_back(screen->GetCountdownLabel()->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(game.count("quit"), 1);
    // The countdown has to stop at 0, or the extra seconds would ask to quit again.
    host.stepSeconds(3);
    EXPECT_EQ(game.count("quit"), 1);
    // The remaining seconds are counted down in the stored message. Read as unsigned, a step below
    // 0 would appear as 255.
    EXPECT_EQ(uint8_t(table->m_szLocalGameResult[69]), 0) << "never below 0";
    screen->removeFromParent();

    r.nextCountdown = 0;
    screen = open(r);
    EXPECT_EQ(screen->GetCountdownLabel(), nullptr) << "no countdown shown";
    host.stepSeconds(5);
    // The count of 1 is left over from the first screen.
    EXPECT_EQ(game.count("quit"), 1) << "a countdown of 0 never leaves by itself";
    EXPECT_EQ(uint8_t(table->m_szLocalGameResult[69]), 0);
}

TEST_F(SnakeGameResultTest, ButtonsChangeTableContinueOrStandUp)
{
    snk::Result r;
    r.nextCountdown = 30;
    Snake_GameResult* screen = open(r);
    host.stepSeconds(1.3);
    // Play-again is off, so next asks for another table and closes the screen.
    ASSERT_TRUE(host.click(screen->GetNextBtn()));
    EXPECT_EQ(game.count("change:1"), 1) << "without play-again next changes the table";
    host.step();
    EXPECT_EQ(host.scene()->getChildByName(Snake_GameResult::kName), nullptr) << "and the screen goes";

    // With play-again on, next reports that the player continues. The screen stays open and the
    // button is disabled against a second press.
    table->m_iIntiveGame = 1;
    screen = open(r);
    host.stepSeconds(1.3);
    ASSERT_TRUE(host.click(screen->GetNextBtn()));
    EXPECT_EQ(snake.count("continue"), 1);
    EXPECT_FALSE(screen->GetNextBtn()->isEnabled());
    EXPECT_NE(screen->getParent(), nullptr);

    // A pending wish to stand up overrides what the change button would do, and it is used up by
    // the click.
    table->m_bStandUpAfterGame = true;
    ASSERT_TRUE(host.click(screen->GetChangeBtn()));
    EXPECT_EQ(game.count("standUp"), 1);
    EXPECT_FALSE(table->m_bStandUpAfterGame);
    host.step();

    screen = open(r);
    host.stepSeconds(1.3);
    // Set again because the previous click cleared it; next honours it as well, ahead of
    // play-again.
    table->m_bStandUpAfterGame = true;
    ASSERT_TRUE(host.click(screen->GetNextBtn()));
    EXPECT_EQ(game.count("standUp"), 2);
    ASSERT_TRUE(host.click(screen->GetExitBtn()));
    EXPECT_EQ(game.count("quit"), 1);
}

TEST_F(SnakeGameResultTest, ThePlayAgainTipShowsOnTheFirstTwoPlayAgainScreensOnly)
{
    snk::Result r;
    r.nextCountdown = 30;
    // This screen must not use up one of the two showings, since the loop below still expects
    // both.
    Snake_GameResult* plain = open(r);
    EXPECT_EQ(plain->GetAgainTip(), nullptr) << "not on a table without play-again";
    plain->removeFromParent();
    table->m_iIntiveGame = 1;
    // The number of showings is kept in the settings, so it carries over from one screen to the
    // next and stops at 2.
    for (int screen = 0; screen < 3; ++screen) {
        Snake_GameResult* result = open(r);
        EXPECT_EQ(result->GetAgainTip() != nullptr, screen < 2) << screen;
        if (result->GetAgainTip()) {
            EXPECT_EQ(result->GetAgainTip()->getPosition(), result->GetNextBtn()->getPosition() + eng::Vec2(0, 30));
        }
        result->removeFromParent();
    }
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey(Snake_GameResult::kAgainTipsKey, 0), 2);
}

TEST_F(SnakeGameResultTest, PlayAgainNoticesBubbleBesideTheAvatars)
{
    snk::Result r;
    // Thirty seconds keep the screen from leaving during the ten-second wait at the end.
    r.nextCountdown = 30;
    Snake_GameResult* screen = open(r);
    screen->PlayerContinue(0, 0);
    EXPECT_EQ(screen->GetRoot()->getChildByName("ChatTextNode_0"), nullptr) << "nothing without play-again";
    table->m_iIntiveGame = 1;
    screen->PlayerContinue(0, 0);
    eng::Node* bubble = screen->GetRoot()->getChildByName("ChatTextNode_0");
    ASSERT_NE(bubble, nullptr);
    // Seat 0 is the opponent at the right, and its bubble lies outwards from the avatar at 190 +
    // 60 = 250. The own bubble mirrors it on the left at -190 - 85 = -275.
    EXPECT_EQ(bubble->getPosition(), GameSceneBase::m_ptSceneMid + eng::Vec2(190 + 60, 90 + 40));
    screen->PlayerContinue(1, 0);
    eng::Node* own = screen->GetRoot()->getChildByName("ChatTextNode_1");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getPosition(), GameSceneBase::m_ptSceneMid + eng::Vec2(-190 - 85, 90 + 40));
    // A repeated notice replaces the bubble, so only one carries the name.
    screen->PlayerContinue(0, 0);
    EXPECT_EQ(eng::test::findAll(screen->GetRoot(), "ChatTextNode_0").size(), 1u) << "replaced";
    EXPECT_TRUE(screen->GetNextBtn()->isTouchEnabled());
    // Seat 5 is neither player; the second argument still applies the lock.
    screen->PlayerContinue(5, 1);
    EXPECT_FALSE(screen->GetNextBtn()->isTouchEnabled()) << "the lock switches the buttons' touch off";

    // The opponent has left, so there is nobody to play again with: next is disabled and its label
    // changes font.
    screen->PlayerLeave(0);
    EXPECT_FALSE(screen->GetNextBtn()->isEnabled());
    EXPECT_NE(screen->GetNextLabel()->getBitmapFontFile().find("common_btn_04.fnt"), std::string::npos);
    host.stepSeconds(10.5);
    EXPECT_EQ(screen->GetRoot()->getChildByName("ChatTextNode_0"), nullptr) << "gone after its seconds";
}

TEST_F(SnakeGameResultTest, TheScreenSwallowsTouchesAndGoesSeeThroughWhileHeld)
{
    snk::Result r;
    r.nextCountdown = 10;
    Snake_GameResult* screen = open(r);
    // A touchable widget at order 1, under the screen at 119, counts whatever gets through.
    auto* below = eng::ui::Widget::create();
    below->setContentSize(eng::Size(400, 400));
    below->setPosition(eng::Vec2(200, 600));
    below->setTouchEnabled(true);
    int belowTouches = 0;
    below->addTouchEventListener([&](eng::Ref*, eng::ui::Widget::TouchEventType) { ++belowTouches; });
    host.add(below, 1);
    host.step();
    host.press(1, eng::Vec2(200, 600));
    host.step(5);
    EXPECT_TRUE(screen->IsHeld());
    // Held, the screen loses 20 of opacity a frame: after five frames 255 - 100 = 155.
    EXPECT_EQ(screen->GetRoot()->getOpacity(), 255 - 5 * 20);
    host.release(1, eng::Vec2(200, 600));
    // Twenty frames are enough to return to full opacity after the release.
    host.step(20);
    EXPECT_FALSE(screen->IsHeld());
    EXPECT_EQ(screen->GetRoot()->getOpacity(), 255);
    EXPECT_EQ(belowTouches, 0) << "the board beneath takes no touch";
}

TEST_F(SnakeGameResultTest, AnEmptySeatIsShownBlank)
{
    // The fixture seats both players, so the opponent is taken out again before the screen opens.
    table->SubPlayerNodeToTable(0);
    ASSERT_EQ(table->GetClientPlayer(0), nullptr);
    snk::Result r;
    r.nextCountdown = 10;
    Snake_GameResult* screen = open(r);
    EXPECT_EQ(eng::test::findOne(screen->GetRoot(), "name0"), nullptr);
    EXPECT_EQ(eng::test::findOne(screen->GetRoot(), "id0"), nullptr);
    EXPECT_EQ(label(screen, "name1"), "Me");
    table->m_iIntiveGame = 1;
    // The bubble is placed by seat and needs no player in it.
    screen->PlayerContinue(0, 0);
    EXPECT_NE(screen->GetRoot()->getChildByName("ChatTextNode_0"), nullptr) << "at the avatar's place";
}

} // namespace
