/*
 * Drives the screen that waits for an opponent: open() shows it, the fixture seats players at the
 * table, and AddPlayer or RemovePlayer then makes the screen follow. Results are read from its
 * nodes, from recorded sounds and from the named calls counted in chip, such as "leave" and
 * "gameStart". The player given to seat(0) shows in slot 1, the own one, and the player given to
 * seat(1) in slot 0, the top one. A player has to be seated before AddPlayer is called for the
 * slot.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/UserInfoModel.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/Button.h"
#include "framework/BaseFunc.h"
#include "framework/QZGameText.h"
#include "games/battle_ship/Chip_HeadIcon.h"
#include "games/battle_ship/Chip_MatchLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"
#include "support/FileFixtures.h"
#include "support/SheetFrames.h"
#include "tests/games/battle_ship/ChipScreenFixture.h"

namespace chipscreens {
namespace {

using ns_battle_ship::Chip_MatchLayer;

// Reads direct children only, in child order. The own player's lines sit under a "lines" node
// while the opponent's hang on the slot itself, so callers pass different parents. A null parent
// gives an empty list, which fails the comparison without a crash.
std::vector<std::string> labelTexts(eng::Node* parent)
{
    std::vector<std::string> texts;
    if (!parent)
        return texts;
    for (eng::Node* child : parent->getChildren())
        if (auto* label = dynamic_cast<eng::Label*>(child))
            texts.push_back(label->getString());
    return texts;
}

::HeadIconColumn* reelColumn(eng::Node* slot)
{
    // Demands exactly one scroller with exactly one column, so a second reel left in the circle
    // also gives nullptr and fails the caller.
    eng::Node* clip = eng::test::find(slot, "EmptyHead/guideChip");
    if (!clip || clip->getChildrenCount() != 1)
        return nullptr;
    auto* scroller = dynamic_cast<::HeadIconScroller*>(clip->getChildren().front());
    return scroller && scroller->GetColumns().size() == 1 ? scroller->GetColumns().front() : nullptr;
}

class ChipMatchLayerTest : public ChipScreenFixture {
protected:
    ChipMatchLayerTest()
    {
        provideSounds({"ship_match_roll.mp3", "match_player.mp3", "reversi_match_succ.mp3",
                       "reversi_match_vs_to_coin.mp3", "coinfly.mp3", "reversi_appear.mp3"});
        // The seventh and eighth lines become the captions of the player lines, "Games: 7" and
        // "Win rate: 42%", so their place in the file matters.
        eng::test::writeText(host.writableFile("game_text_103.conf"), "t1\nt2\nt3\nt4\nt5\nt6\nGames\nWin rate\n");
        QZGameText::getInstance()->ReadText(host.writableFile("game_text_103.conf").c_str(), 103);
        UserInfoModel::getInstance()->m_iUserID = 1234567;
        addGameSheets();
    }
    // The texts live in a singleton, so it is destroyed to keep them from reaching the next test.
    ~ChipMatchLayerTest() override { QZGameText::DestoryInstance(); }

    Chip_MatchLayer* open()
    {
        // Set to true first, so that finding it false after opening proves the screen cleared it.
        table->SetAgainBack(true);
        match = Chip_MatchLayer::create();
        match->initGameResult(&chip);
        host.add(match.get(), Chip_MatchLayer::kZOrder);
        return match.get();
    }
    // Each call uses a recorder of its own, so the counts belong to the seconds stepped here and
    // not to earlier calls.
    std::vector<std::string> soundsAfter(double seconds)
    {
        eng::test::AudioRecorder audio;
        host.stepSeconds(seconds);
        return sounds(audio);
    }
    int visibleDots() const
    {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += match->GetDot(i)->isVisible() ? 1 : 0;
        return n;
    }

    // Holds a reference of its own, so the screen stays valid for the checks even if it leaves the
    // scene. open() returns a plain pointer to the same object.
    eng::RefPtr<Chip_MatchLayer> match;
};

TEST_F(ChipMatchLayerTest, WaitingRollsBothCirclesWithTheRollSoundAndRunningDots)
{
    open();
    EXPECT_FALSE(table->GetAgainBack()) << "the returning-player flag is cleared";
    for (int seat : {0, 1}) {
        ::HeadIconColumn* column = reelColumn(match->GetSlot(seat));
        ASSERT_NE(column, nullptr) << seat;
        // With pictures 230 high, as in the roller test, 2300 a second moves one picture every 0.1
        // s.
        EXPECT_FLOAT_EQ(column->GetSpeed(), 2300.0f) << "one picture per step";
        EXPECT_EQ(column->GetNames().size(), 8u);
        EXPECT_EQ(column->GetNames()[7], "reversi_tx_move_7.png");
        EXPECT_NE(eng::test::find(match->GetSlot(seat), "EmptyHead/circle"), nullptr);
    }
    auto* vs = dynamic_cast<SkeletonAnimationExtends*>(eng::test::findOne(match.get(), "vs_spine"));
    ASSERT_NE(vs, nullptr);
    EXPECT_EQ(vs->getCurrent(0)->getAnimationName(), "cx");
    host.stepSeconds(0.2);
    EXPECT_EQ(match->GetExitButton()->getPosition(), eng::Vec2(720 - 50, 1280 - 50));
    const std::vector<std::string> rolled = soundsAfter(1.0);
    // One second holds about six starts at 0.16 s, so five allows for where the window begins.
    EXPECT_GE(countOf(rolled, "ship_match_roll.mp3"), 5) << "every 0.16 s";
    EXPECT_EQ(vs->getCurrent(0)->getAnimationName(), "loop");

    std::vector<int> dots;
    // The running screen may have left any number of dots, so the timer is called by hand and the
    // later counts are derived from the first. Starting at 2, the formula gives 2, 3, 1, 2.
    match->NextTimer(0);
    for (int i = 0; i < 5; ++i) {
        dots.push_back(visibleDots());
        match->NextTimer(0);
    }
    EXPECT_EQ(dots.size(), 5u);
    EXPECT_EQ(std::vector<int>({dots[0], dots[1], dots[2], dots[3]}),
              std::vector<int>({dots[0], dots[0] % 3 + 1, (dots[0] + 1) % 3 + 1, dots[0]}))
        << "one, two, three, one";
}

TEST_F(ChipMatchLayerTest, PlayersShowTheirLinesAndTheOpponentMakesTheMatch)
{
    open();
    host.stepSeconds(0.2); // the exit button slides in
    // Three wins in seven games is 42.86 percent, shown cut to 42%. The opponent below has no
    // games and must show 0%, so zero games may not lead to a division.
    seat(0, 1234567, "Me", 7, 3);
    match->AddPlayer(1);
    eng::Node* own = match->GetSlot(1);
    EXPECT_EQ(own->getChildByName("EmptyHead"), nullptr) << "the own avatar replaces the reel";
    EXPECT_EQ(labelTexts(own->getChildByName("lines")),
              (std::vector<std::string>{"Me", "ID:1234567", "Games: 7", "Win rate: 42%"}));
    EXPECT_NE(match->GetSlot(0)->getChildByName("EmptyHead"), nullptr);

    match->AddPlayer(1);
    EXPECT_EQ(own->getChildrenCount(), 2u) << "a second call for a shown seat changes nothing";

    EXPECT_TRUE(host.tapNode("btn_exit", match.get()));
    EXPECT_EQ(chip.count("leave"), 1);

    seat(1, 7654321, "Other");
    const std::vector<std::string> before = soundsAfter(0);
    match->AddPlayer(0);
    eng::Node* other = match->GetSlot(0);
    EXPECT_EQ(other->getChildByName("EmptyHead"), nullptr);
    EXPECT_EQ(labelTexts(other),
              (std::vector<std::string>{"Other", "ID:" + BaseFunc::HideUserID(7654321), "Games: 0", "Win rate: 0%"}));
    EXPECT_TRUE(match->GetSuccessTitle()->isVisible());
    EXPECT_FALSE(match->GetMatchingTitle()->isVisible());
    EXPECT_EQ(visibleDots(), 0);
    EXPECT_FALSE(match->GetExitButton()->isEnabled());
    // Stops just short of the one second delay; the 0.2 s further down crosses it, and the last
    // two seconds show that the start is not repeated.
    const std::vector<std::string> matched = soundsAfter(0.9);
    EXPECT_EQ(countOf(matched, "match_player.mp3"), 1);
    EXPECT_EQ(countOf(matched, "ship_match_roll.mp3"), 0) << "the roll sound stops";
    EXPECT_EQ(chip.count("gameStart"), 0);
    host.tapNode("btn_exit", match.get());
    EXPECT_EQ(chip.count("leave"), 1) << "disabled from the match on";
    host.stepSeconds(0.2);
    EXPECT_EQ(chip.count("gameStart"), 1) << "one second after the match";
    host.stepSeconds(2);
    EXPECT_EQ(chip.count("gameStart"), 1);
}

TEST_F(ChipMatchLayerTest, OpponentLeavingRollsAgainAndCanBeShownAgain)
{
    open();
    host.stepSeconds(0.2);
    seat(0, 1234567, "Me");
    seat(1, 7654321, "Other");
    match->AddPlayer(1);
    match->AddPlayer(0);
    // The seat is emptied before the screen is told, as RemovePlayer itself takes no seat.
    unseat(0);
    match->RemovePlayer();
    ASSERT_NE(reelColumn(match->GetSlot(0)), nullptr) << "the top circle rolls again";
    EXPECT_TRUE(labelTexts(match->GetSlot(0)).empty());
    EXPECT_TRUE(match->GetExitButton()->isEnabled());
    EXPECT_GE(countOf(soundsAfter(0.5), "ship_match_roll.mp3"), 2);
    EXPECT_TRUE(host.tapNode("btn_exit", match.get()));
    EXPECT_EQ(chip.count("leave"), 1);

    // A different player in the same slot shows that the removal also reset the "already shown"
    // state, which otherwise makes AddPlayer do nothing.
    seat(1, 999, "Next");
    match->AddPlayer(0);
    EXPECT_EQ(labelTexts(match->GetSlot(0)).front(), "Next");
    EXPECT_EQ(match->GetSlot(0)->getChildByName("EmptyHead"), nullptr);
}

TEST_F(ChipMatchLayerTest, PrizeRollsToTwiceTheBaseScoreThenTheMatchingIsOver)
{
    open();
    // Set after the screen is open, so the prize has to be worked out no earlier than ShowChess:
    // twice 1000 is 2000.
    table->m_iRuleValue1 = 1000;
    match->ShowChess();
    match->ShowChess();
    EXPECT_EQ(match->GetPrizeTarget(), 2000);
    std::vector<std::string> shown;
    double seconds = 0;
    // Steps of 0.01 s catch each change of the label, which begins 25, 50. The five second limit
    // ends the loop if the call never comes.
    while (chip.count("matchSuccessful") == 0 && seconds < 5) {
        host.step(1, 0.01f);
        seconds += 0.01;
        const std::string text = match->GetPrizeLabel()->getString();
        if (!text.empty() && (shown.empty() || shown.back() != text))
            shown.push_back(text);
    }
    ASSERT_EQ(chip.count("matchSuccessful"), 1);
    EXPECT_NEAR(seconds, 0.1 + 1.2 + 0.5, 0.05) << "after the coin animation and half a second";
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "25");
    EXPECT_EQ(shown[1], "50");
    host.stepSeconds(2.0);
    EXPECT_EQ(match->GetPrizeLabel()->getString(), "2000") << "and stays there";
    EXPECT_EQ(chip.count("matchSuccessful"), 1) << "a second ShowChess changes nothing";
}

TEST_F(ChipMatchLayerTest, RollerCyclesThroughTheSheetOnePicturePerStep)
{
    std::vector<std::string> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back("reversi_tx_move_" + std::to_string(i) + ".png"); // the reel's own sheet
    // A column shows three pictures at once, so two cannot fill it. The scroller passes the
    // refusal on by returning nullptr as well.
    EXPECT_EQ(ns_battle_ship::HeadIconColumn::create(230, 2), nullptr) << "fewer than three pictures";
    EXPECT_EQ(ns_battle_ship::HeadIconScroller::create(1, 230, 230, 10, 2), nullptr);

    ::HeadIconColumn* still = ns_battle_ship::HeadIconColumn::create(230, 8);
    host.add(still);
    host.stepSeconds(0.5);
    EXPECT_EQ(still->GetShown(), (std::vector<std::string>{frames[0], frames[1], frames[2]}));
    EXPECT_FLOAT_EQ(still->GetSprites()[0]->getPositionY(), 0) << "no speed before initOrther";

    ::HeadIconColumn* column = ns_battle_ship::HeadIconColumn::create(230, 8);
    host.add(column);
    column->initOrther(1, 0.2f, false);
    EXPECT_FLOAT_EQ(column->GetSprites()[0]->getScale(), 2.0f);
    std::vector<std::string> wrapped;
    // Each update moves one picture, and the sprite that wraps, i % 3, takes the next name.
    // Sprites start with 0, 1, 2, so sprite 0 gets 3, sprite 1 gets 4, and at i = 5 sprite 2 gets
    // (3 + 5) % 8 = 0.
    for (int i = 0; i < 9; ++i) {
        column->update(0.1f);
        // "reversi_tx_move_" is 16 characters long, so index 16 is the picture's digit.
        wrapped.push_back(column->GetShown()[std::size_t(i % 3)].substr(16, 1));
    }
    EXPECT_EQ(wrapped, (std::vector<std::string>{"3", "4", "5", "6", "7", "0", "1", "2", "3"}));
}

} // namespace
} // namespace chipscreens
