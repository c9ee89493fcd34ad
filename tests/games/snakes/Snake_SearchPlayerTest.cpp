/*
 * Exercises the opponent search screen and its rolling placeholder by advancing a test host's
 * clock and reading back widget texts, positions, animations and sounds. A test first fills the
 * fixture's table, then calls open(), adds seats with AddPlayer and, where a match starts, calls
 * ShowChess. What the screen reports, such as "ready", "hideHead" or "matchSuccessful", is counted
 * by name in the fixture's snake object. Seat 1 is the own player and seat 0 the opponent
 * throughout. Since the checks depend on elapsed time, the host steps between them are part of
 * each test and can't be reordered or shortened freely.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_HeadIcon.h"
#include "games/snakes/Snake_PlayerNode.h"
#include "games/snakes/Snake_SearchPlayer.h"
#include "scene/VexaUserIcon.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "tests/games/snakes/SnakeScreenFixture.h"

using ns_snake_chess::Snake_SearchPlayer;

namespace {

class SnakeSearchPlayerTest : public snaketest::SnakeScreenFixture {
protected:
    // Passes snake for both arguments, so every callback the screen makes through either one ends
    // up in the same counters. The table has to be prepared before this call when a test depends
    // on what the screen does on opening.
    Snake_SearchPlayer* open()
    {
        Snake_SearchPlayer* screen = Snake_SearchPlayer::create();
        screen->initGameResult(&snake, &snake);
        host.add(screen, Snake_SearchPlayer::kZOrder);
        return screen;
    }
    // Yields "?" when the name isn't found under the seat's node or isn't a Text, so a missing
    // widget shows up as a failed string comparison instead of a null dereference.
    std::string text(Snake_SearchPlayer* screen, int seat, const std::string& name)
    {
        auto* found = dynamic_cast<eng::ui::Text*>(eng::test::find(screen->GetPlayerNode(seat), name));
        return found ? found->getString() : "?";
    }
    // Matches by substring, so a bare file name also finds entries recorded with their folder,
    // such as "sound/match_roll.mp3".
    int plays(const eng::test::AudioRecorder& audio, const std::string& file)
    {
        int n = 0;
        for (const std::string& played : sounds(audio))
            n += played.find(file) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(SnakeSearchPlayerTest, ThePlayerIsShownAndTheOpponentsCircleRollsWithItsSound)
{
    provideSounds({"sound/match_roll.mp3", "sound/Chess_match_player.mp3"});
    // Set before open() so that the first check proves that opening the screen clears the flag.
    table->SetAgainBack(true);
    // Three wins in four games give the 75% expected below.
    seatOwn()->iPlayNum = 4;
    table->GetClientPlayer(1)->iWinNum = 3;
    eng::test::AudioRecorder audio;
    Snake_SearchPlayer* screen = open();
    EXPECT_FALSE(table->GetAgainBack());
    EXPECT_FLOAT_EQ(screen->GetLayout()->getPositionX(), ns_snake_chess::GameTool::GetScreenSubWidth());
    EXPECT_FALSE(screen->GetPlayerNode(0)->isVisible());
    screen->AddPlayer(1);
    EXPECT_EQ(text(screen, 1, "Text_Nickname"), "Me");
    EXPECT_EQ(text(screen, 1, "Text_ID"), "ID:" + std::to_string(kOwnId));
    EXPECT_EQ(text(screen, 1, "Text_jushu"), QZGameText::getInstance()->GetTextString(102, 13) + ": 4");
    EXPECT_EQ(text(screen, 1, "Text_winreat"), QZGameText::getInstance()->GetTextString(102, 14) + ": 75%");
    ASSERT_NE(screen->GetRoller(), nullptr);
    EXPECT_EQ(screen->GetRoller()->getName(), "guideChip");
    EXPECT_EQ(screen->GetRoller()->getPosition(), screen->GetPlayerNode(0)->getPosition());
    ASSERT_NE(screen->GetPlayerNode(0)->getParent()->getChildByName("circle"), nullptr);
    EXPECT_TRUE(snake.calls.empty()) << "no ready while alone";

    // At one sound every 0.16 s, 1.6 s holds ten; nine is accepted as well because the last one
    // falls right on the edge of the interval.
    host.stepSeconds(1.6);
    EXPECT_GE(plays(audio, "match_roll.mp3"), 9);
    EXPECT_LE(plays(audio, "match_roll.mp3"), 10) << "every 0.16 s";

    // With no games played the rate has no divisor, and the screen must still show 0%.
    seatOther()->iPlayNum = 0;
    screen->AddPlayer(0);
    EXPECT_TRUE(screen->GetPlayerNode(0)->isVisible());
    EXPECT_EQ(text(screen, 0, "Text_ID"), "ID:" + BaseFunc::HideUserID(kOtherId)) << "the opponent's id masked";
    EXPECT_EQ(text(screen, 0, "Text_winreat"), QZGameText::getInstance()->GetTextString(102, 14) + ": 0%");
    EXPECT_EQ(snake.count("ready"), 1) << "ready at once";
    EXPECT_EQ(screen->GetRoller(), nullptr);
    EXPECT_EQ(screen->GetPlayerNode(0)->getParent()->getChildByName("circle"), nullptr);
    EXPECT_FALSE(screen->GetExitBtn()->isEnabled());
    // Passes if the click is refused or if it goes through without a "leaveGame" report; either
    // way the exit has no effect once both players are there.
    EXPECT_FALSE(host.click(screen->GetExitBtn()) && snake.count("leaveGame") > 0) << "exit does nothing now";
    host.stepSeconds(0.2);
    // The count is sampled after a short settling step. Had the roll gone on, the next second
    // would add about six more sounds.
    const int rolls = plays(audio, "match_roll.mp3");
    host.stepSeconds(1.0);
    EXPECT_EQ(plays(audio, "match_roll.mp3"), rolls) << "the roll sound stopped";
    EXPECT_EQ(plays(audio, "Chess_match_player.mp3"), 1);
    screen->AddPlayer(0);
    EXPECT_EQ(snake.count("ready"), 1) << "a seat shown once";

    // Removing the opponent brings the screen back to searching: the roller returns and the exit
    // works. It also forgets that seat 0 was shown, which is why the later AddPlayer(0) raises the
    // ready count from 1 to 2.
    screen->RemovePlayer();
    EXPECT_FALSE(screen->GetPlayerNode(0)->isVisible());
    EXPECT_EQ(screen->GetHead(0), nullptr);
    EXPECT_TRUE(screen->GetExitBtn()->isEnabled());
    EXPECT_NE(screen->GetRoller(), nullptr);
    ASSERT_TRUE(host.click(screen->GetExitBtn()));
    EXPECT_EQ(snake.count("leaveGame"), 1);
    screen->AddPlayer(0);
    EXPECT_EQ(snake.count("ready"), 2) << "a new opponent: ready again";
}

TEST_F(SnakeSearchPlayerTest, TheStartCountsThePrizeUpAndFliesTheAvatarsToTheSeatPanels)
{
    seatOwn();
    seatOther();
    table->m_iRuleValue1 = 500; // the base score; the room's stake is 0
    // The two panels stand at different places, so the final check can tell whether each avatar
    // flew to its own seat's panel.
    for (int seat = 0; seat < 2; ++seat) {
        snake.panels[seat] = ns_snake_chess::Snake_PlayerNode::create();
        snake.panels[seat]->initPlayerInfo(seat, 0, &game, &snake);
        snake.panels[seat]->setPosition(eng::Vec2(seat ? 150 : 1130, 500));
        host.add(snake.panels[seat], 1);
        snake.panels[seat]->SetPlayer(table->GetClientPlayer(seat));
    }
    Snake_SearchPlayer* screen = open();
    screen->AddPlayer(1);
    EXPECT_EQ(snake.count("ready"), 1) << "the opponent was there already";
    EXPECT_EQ(screen->GetRoller(), nullptr) << "no rolling placeholder";
    screen->AddPlayer(0);
    EXPECT_EQ(snake.count("ready"), 2) << "each seat shown while the opponent is there reports ready";
    screen->AddPlayer(0);
    EXPECT_EQ(snake.count("ready"), 2) << "a seat already shown changes nothing";
    screen->ShowChess();
    // A repeated start must not run the sequence twice; "matchSuccessful" is still expected
    // exactly once at the end.
    screen->ShowChess();
    // Both players put in the base score: 2 * 500 = 1000.
    EXPECT_EQ(screen->GetPrizeTarget(), 1000);
    eng::Node* chess = eng::test::find(screen->GetPlayerNode(1), "img_chess");
    EXPECT_FALSE(chess->isVisible());
    host.stepSeconds(0.55);
    ASSERT_NE(screen->GetSuccessAni(), nullptr);
    EXPECT_FALSE(screen->GetMatchAni()->isVisible());
    EXPECT_EQ(playing(screen->GetSuccessAni()), "ppcg");
    host.stepSeconds(1.5); // 2 s after ShowMoney the count starts
    std::vector<long long> shown;
    // Steps in 0.01 s frames and notes each new value of the prize label, skipping repeats and the
    // empty text that stoll would throw on. The limit of 200 frames, 2 s, ends the loop if the
    // count never reaches 1000.
    for (int frame = 0; frame < 200 && (shown.empty() || shown.back() < 1000); ++frame) {
        host.step(1, 0.01f);
        const std::string now = screen->GetPrizeLabel()->getString();
        if (!now.empty() && (shown.empty() || std::stoll(now) != shown.back()))
            shown.push_back(std::stoll(now));
    }
    ASSERT_GE(shown.size(), 4u);
    // These values fit steps of 12.5, an eightieth of 1000, cut to whole numbers: 12.5 shows 12,
    // 25 shows 25, 37.5 shows 37 and 50 shows 50. Rounding up instead would give 13 and 38.
    EXPECT_EQ(std::vector<long long>(shown.begin(), shown.begin() + 4), (std::vector<long long>{12, 25, 37, 50}));
    EXPECT_EQ(shown.back(), 1000);
    EXPECT_TRUE(chess->isVisible()) << "the pieces popped up";
    EXPECT_EQ(snake.count("hideHead"), 0);
    host.stepSeconds(0.8); // 3.5 s after ShowMoney: the length of "ppcg" and 0.5 s
    EXPECT_EQ(snake.count("hideHead"), 1);
    EXPECT_FALSE(screen->GetLayout()->isVisible());
    ASSERT_NE(screen->GetPrizeCoin(), nullptr);
    host.stepSeconds(0.6);
    EXPECT_EQ(snake.count("matchSuccessful"), 1);
    for (int seat = 0; seat < 2; ++seat) {
        // The panel's point is converted into the screen's space because the heads are positioned
        // there.
        const eng::Vec2 target = screen->convertToNodeSpace(snake.panels[seat]->GetRPPosition());
        EXPECT_NEAR(screen->GetHead(seat)->getPositionX(), target.x, 0.5);
        EXPECT_NEAR(screen->GetHead(seat)->getPositionY(), target.y, 0.5);
    }
    EXPECT_EQ(screen->GetPrizeCoin()->getPosition(), GameSceneBase::m_ptSceneMid + eng::Vec2(-435, 288));
    EXPECT_EQ(screen->GetCoinTicks(), 15);
}

TEST_F(SnakeSearchPlayerTest, AWatchingPlayerGetsNoPlayersAndNoStart)
{
    seatOwn();
    seatOther();
    // Both seats are filled, so the watching state alone must keep AddPlayer and ShowChess from
    // doing anything. The prize target staying 0 shows that the start was dropped before the prize
    // was worked out.
    table->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    Snake_SearchPlayer* screen = open();
    screen->AddPlayer(0);
    screen->AddPlayer(1);
    screen->AddPlayer(2);
    screen->ShowChess();
    EXPECT_EQ(screen->GetHead(0), nullptr);
    EXPECT_EQ(screen->GetHead(1), nullptr);
    EXPECT_TRUE(snake.calls.empty());
    EXPECT_EQ(screen->GetPrizeTarget(), 0);
}

TEST_F(SnakeSearchPlayerTest, TipsChangeToAnotherTextAndTheDotsRun)
{
    // A fixed seed makes anything drawn from rand() repeat from run to run.
    std::srand(7);
    Snake_SearchPlayer* screen = open();
    auto* line = dynamic_cast<eng::ui::Text*>(eng::test::findOne(screen->GetLayout(), "Text_1"));
    ASSERT_NE(line, nullptr);
    std::string before = line->getString();
    EXPECT_EQ(before.find("Snakes and ladders text"), std::string::npos) << "one of the tips 61 to 65";
    // Each new tip is compared with the one just before it; an older tip may come back.
    for (int change = 0; change < 5; ++change) {
        host.stepSeconds(4.0);
        EXPECT_NE(line->getString(), before);
        before = line->getString();
    }
    const std::string same[5] = {"a", "a", "a", "a", "a"};
    // When no text differs from the current one, the choice falls back to the following index and
    // wraps: 2 gives 3, and 4 gives 0.
    EXPECT_EQ(Snake_SearchPlayer::NextTip(same, 2), 3) << "all the same: the next index";
    EXPECT_EQ(Snake_SearchPlayer::NextTip(same, 4), 0);
    // Index 1 holds the sole text that differs from "a", so each of the ten draws has to return
    // it, whatever the random numbers are.
    const std::string mixed[5] = {"a", "b", "a", "a", "a"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Snake_SearchPlayer::NextTip(mixed, 0), 1);

    eng::Node* title = eng::test::findOne(screen->GetLayout(), "img_title");
    std::vector<std::string> dots;
    // Records the three dots as a string such as "110", one sample every half second, so that
    // neighbouring samples can be compared as a whole.
    for (int tick = 0; tick < 4; ++tick) {
        std::string state;
        for (int i = 0; i < 3; ++i)
            state += title->getChildByName("dian" + std::to_string(i))->isVisible() ? "1" : "0";
        dots.push_back(state);
        host.stepSeconds(0.5);
    }
    EXPECT_EQ(dots.size(), 4u);
    for (std::size_t i = 1; i < dots.size(); ++i)
        EXPECT_NE(dots[i], dots[i - 1]);
    for (const std::string& state : dots)
        EXPECT_EQ(state[0], '1') << "the first dot stays";
}

TEST_F(SnakeSearchPlayerTest, TheRollerStepsOnePictureEachTenthOfASecond)
{
    // Empties the cache of this sheet first, so the outcome doesn't hang on frames that another
    // test left loaded.
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("scrollHead/scrollHead.plist");
    ::HeadIconScroller* roller = ns_snake_chess::HeadIconScroller::create(1, 100, 100, 10, 8);
    ASSERT_NE(roller, nullptr);
    EXPECT_EQ(ns_snake_chess::HeadIconScroller::create(1, 100, 100, 10, 2), nullptr);
    roller->initOrther(1, 0.2f, false);
    host.add(roller);
    ::HeadIconColumn* column = roller->GetColumns()[0];
    // A picture is 100 high and a step lasts 0.1 s, so one picture per step is 100 / 0.1 = 1000 a
    // second.
    EXPECT_FLOAT_EQ(column->GetSpeed(), 1000) << "1500 capped at one picture per step";
    ASSERT_EQ(column->GetSprites().size(), 3u);
    EXPECT_FLOAT_EQ(column->GetSprites()[0]->getPositionY(), 0);
    EXPECT_FLOAT_EQ(column->GetSprites()[2]->getPositionY(), 200);
    // At 1000 a second, 0.1 s moves the column down by 100: sprite 1 goes from 100 to 0, while
    // sprite 0 would reach -100 and is lifted by the column's 300 to 200, taking the next picture.
    column->update(0.1f);
    EXPECT_FLOAT_EQ(column->GetSprites()[1]->getPositionY(), 0);
    EXPECT_FLOAT_EQ(column->GetSprites()[0]->getPositionY(), 200) << "wrapped to the top";
    EXPECT_EQ(column->GetShown()[0], "scrollHead/tx_move_3.png");
    // Sprite 1 wraps next and is due picture 4, which is now gone, so it keeps picture 1. The
    // sequence still moves on, since sprite 2 then gets picture 5 rather than trying 4 again.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName("scrollHead/tx_move_4.png");
    column->update(0.1f);
    EXPECT_EQ(column->GetShown()[1], "scrollHead/tx_move_1.png") << "a frame the sheet lacks keeps the old one";
    column->update(0.1f);
    EXPECT_EQ(column->GetShown()[2], "scrollHead/tx_move_5.png");
}

} // namespace
