/*
 * Drives the Ludo matching screen on its own, with recorders standing in for the two callback
 * receivers it reports to. Each test opens a screen for two or four seats, and most then put
 * player records at the table, send players in or out and start the match. The start runs on timed
 * animations: the pot appears, its hit sends the slots flying to the badge places, and the end of
 * the flight is reported once. Time moves only when a test steps the host, so the step lengths are
 * part of what is checked.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/Text.h"
#include "games/ludo/LudoHeadIcon.h"
#include "games/ludo/Ludo_Match.h"
#include "games/ludo/Ludo_PlayerInfo.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"
#include "tests/games/ludo/LudoScreenFixture.h"

namespace ludoscreens {
namespace {

using eng::test::find;
using ns_ludo::Ludo_Match;

// Name of the animation on track 0. A null skeleton or an idle track gives an empty string, so a
// comparison fails with a readable message instead of crashing.
std::string playing(SkeletonAnimationExtends* ani)
{
    eng::spine::TrackEntry* entry = ani ? ani->getCurrent(0) : nullptr;
    return entry ? entry->getAnimationName() : "";
}

class LudoMatchTest : public LudoScreenFixture {
protected:
    LudoMatchTest()
    {
        provideSounds({"sounds/game_ludo_match.mp3", "sounds/game_ludo_player.mp3", "sounds/game_ludo_start.mp3",
                       "sounds/lobby_coin_fly.mp3"});
    }
    // Seats and stake are set before Init. Any count other than 2 opens the game as 108. The stake
    // of 1000 is what the pot texts are computed from.
    Ludo_Match* open(int seats)
    {
        setSeats(seats, seats == 2 ? 107 : 108);
        table->m_lRoomStake = 1000;
        auto* screen = Ludo_Match::create();
        host.add(screen, Ludo_Match::kZOrder);
        screen->Init(&ludo, &game, seats == 2 ? 107 : 108);
        match = screen;
        return screen;
    }
    // Needs open() first, since it reads through match. A missing text gives "?", which can't
    // equal any expected time.
    std::string clock() const
    {
        auto* text = dynamic_cast<eng::ui::Text*>(find(match->getRootNode(), "imgCenter/Panel_1/Text_Match_Time"));
        return text ? text->getString() : "?";
    }
    // Moves time on by 0.2 s, which also advances the animations of an open screen.
    std::vector<std::string> soundsSince(const eng::test::AudioRecorder& audio)
    {
        host.stepSeconds(0.2); // the sound player's queue
        return sounds(audio);
    }

    // Holds a reference, so the screen can still be read after it is taken off its parent; the
    // next open() replaces it.
    eng::RefPtr<Ludo_Match> match;
};

TEST_F(LudoMatchTest, TwoSeatsShowTheSlotsOfUiPositionsOneAndThreeAndTheirVariants)
{
    open(2);
    EXPECT_TRUE(match->IsTwoSeats());
    EXPECT_EQ((std::vector<bool>{match->GetHolder(0)->isVisible(), match->GetHolder(1)->isVisible(),
                                 match->GetHolder(2)->isVisible(), match->GetHolder(3)->isVisible()}),
              (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(playing(match->GetMainAnim()), "appear2");
    host.stepSeconds(1.0);
    EXPECT_EQ(playing(match->GetMainAnim()), "idle2");
    EXPECT_EQ(playing(match->GetVsAnim()), "vs_idle") << "after vs_appear";
    // The holders at 0 and 2 are hidden here, yet their reels count as visible: isVisible() reads
    // a node's own flag, not its parent's.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(match->GetReel(i), nullptr);
        EXPECT_TRUE(match->GetReel(i)->isVisible()) << "every empty slot spins";
        EXPECT_NE(match->GetHolder(i)->getChildByName("IMG_DI"), nullptr);
    }
    match->removeFromParent();

    open(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(match->GetHolder(i)->isVisible());
    EXPECT_EQ(playing(match->GetMainAnim()), "appear");
}

TEST_F(LudoMatchTest, ReelOfTheScreenRunsAtItsSpeedClippedToTheHeadCircle)
{
    open(4);
    eng::Node* reel = match->GetReel(2);
    // The counts are asserted before front() is called, because front() on an empty container is
    // undefined.
    ASSERT_EQ(reel->getChildrenCount(), 1u);
    auto* scroller = dynamic_cast<::HeadIconScroller*>(reel->getChildren().front());
    ASSERT_NE(scroller, nullptr);
    ASSERT_EQ(scroller->GetColumns().size(), 1u);
    ::HeadIconColumn* column = scroller->GetColumns().front();
    EXPECT_FLOAT_EQ(column->GetSpeed(), 1335.0f);
    EXPECT_EQ(column->GetNames(), (std::vector<std::string>(3, "ludo_VS_head.png")));
    EXPECT_EQ(reel->getContentSize(), eng::Size(500, 500));
}

TEST_F(LudoMatchTest, PlayersEnterWithAvatarAndNameLeaveAndEnterAgain)
{
    open(2);
    // The table seat differs from the number PlayerEnter takes: the record at seat 0 enters as 1,
    // the local player, and the one at seat 1 enters as 0, shown in slot 3.
    QZA_PlayerNode* me = seat(0, 11, "Me");
    QZA_PlayerNode* other = seat(1, 12, "Opponent");
    ASSERT_NE(me, nullptr);
    host.stepSeconds(0.2); // the screen's own sound
    eng::test::AudioRecorder audio;
    match->PlayerEnter(1);
    EXPECT_TRUE(soundsSince(audio).empty()) << "the local player enters quietly";
    ASSERT_NE(match->GetAvatar(1), nullptr);
    EXPECT_EQ(match->GetName(1)->getString(), "Me");
    EXPECT_FALSE(match->GetReel(1)->isVisible());

    match->PlayerEnter(0);
    const std::vector<std::string> played = soundsSince(audio);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].find("game_ludo_player.mp3"), std::string::npos);
    ASSERT_NE(match->GetAvatar(3), nullptr) << "the opponent of two seats sits at UI position 3";
    EXPECT_EQ(match->GetAvatar(3)->getParent(), match->GetHolder(3));

    match->PlayerLeave(0);
    EXPECT_EQ(match->GetAvatar(3), nullptr);
    EXPECT_TRUE(match->GetReel(3)->isVisible());
    EXPECT_EQ(match->GetName(3)->getString(), "");
    // The record is changed in place while its slot is empty, so the next entry has to build the
    // avatar anew.
    other->iUserID = 13;
    match->PlayerEnter(0);
    ASSERT_NE(match->GetAvatar(3), nullptr) << "a new avatar";
    EXPECT_FALSE(match->GetReel(3)->isVisible());

    // The leave clears the avatar from the previous entry first; only then does a null avatar show
    // that entering without a record did nothing.
    table->SubPlayerNodeToTable(0);
    match->PlayerLeave(0);
    match->PlayerEnter(0);
    EXPECT_EQ(match->GetAvatar(3), nullptr) << "no record at that seat: nothing";
    // Below the range, past the two seats in use, just past the four slots and far outside: the
    // calls only have to return.
    for (int bad : {-1, 2, 4, 100})
        match->PlayerEnter(bad);
}

TEST_F(LudoMatchTest, StartShowsThePotAndFliesTheAvatarsOnHitThenHandsOver)
{
    // With the stake of 1000, two seats give 2000, shown as "2K", and four give 4000, shown as
    // "4K".
    struct Case {
        int seats;
        const char* pot;
        const char* animation;
    } cases[] = {{2, "2K", "jinbi2"}, {4, "4K", "jinbi"}};
    for (const Case& c : cases) {
        // Both cases share one recorder, and the call list is compared exactly further down, so
        // the first case's entry must go.
        ludo.calls.clear();
        open(c.seats);
        seat(0, 11, "Me");
        seat(1, 12, "Other");
        match->PlayerEnter(1);
        match->PlayerEnter(0);
        host.stepSeconds(1.0);
        eng::test::AudioRecorder audio;
        match->GameStart();
        EXPECT_FALSE(find(match->getRootNode(), "imgRightTop/Button_Quit")->isVisible());
        SkeletonAnimationExtends* pot = match->GetPotAnim();
        ASSERT_NE(pot, nullptr);
        EXPECT_EQ(playing(pot), c.animation);
        auto* wrapper = pot->GetSlotSubNodes().at("shuzi")[0].node;
        auto* label = dynamic_cast<eng::Label*>(wrapper->getChildByName("PotNum"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.pot) << "the stake times the seat count";
        // The start removes all reels and keeps the "IMG_DI" picture only beside an avatar. With
        // two seats, slots 1 and 3 keep it while 0 and 2 lose it.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(match->GetReel(i), nullptr);
            EXPECT_EQ(match->GetHolder(i)->getChildByName("IMG_DI") != nullptr, match->GetAvatar(i) != nullptr) << i;
        }
        match->PlayerLeave(1);
        EXPECT_NE(match->GetAvatar(1), nullptr) << "the slots no longer change";

        // The two steps bracket the hit: at 0.9 s the slots are still at full scale, at 1.05 s the
        // main animation has changed but the flight isn't over, so nothing is reported yet.
        host.stepSeconds(0.9);
        EXPECT_FLOAT_EQ(match->GetHolder(1)->getScale(), 1.0f) << "waiting for the hit";
        host.stepSeconds(0.15); // the hit at 1.0 s
        EXPECT_EQ(playing(match->GetMainAnim()), c.seats == 2 ? "disappear2" : "disappear");
        EXPECT_TRUE(ludo.calls.empty());
        host.stepSeconds(0.5);
        EXPECT_EQ(ludo.calls, (std::vector<std::string>{"startAnimEnd"}));
        for (int i = 0; i < 4; ++i) {
            eng::Node* holder = match->GetHolder(i);
            EXPECT_FALSE(holder->isVisible()) << i;
            EXPECT_FLOAT_EQ(holder->getScale(), 0.7f);
            // A holder's position is relative to its parent, so the parent's is added before
            // comparing with the badge position.
            EXPECT_EQ(holder->getPosition() + holder->getParent()->getPosition(),
                      ns_ludo::Ludo_PlayerInfo::GetUIPosition(i))
                << "slot " << i << " flies to its badge, an empty one too";
        }
        // Long enough for the pot's own animation to finish, which must not report the end a
        // second time.
        host.stepSeconds(2.0);
        EXPECT_EQ(ludo.count("startAnimEnd"), 1) << "the end of the pot ends nothing more";
        const std::vector<std::string> played = sounds(audio);
        EXPECT_EQ(std::count_if(played.begin(), played.end(),
                                [](const std::string& f) { return f.find("game_ludo_start") != std::string::npos; }),
                  2)
            << "one per event of the pot";
        // Clears the scene before the next case opens its screen.
        match->removeFromParent();
    }
}

TEST_F(LudoMatchTest, ClockShowsMinutesAndSecondsAndDropsTheHours)
{
    open(4);
    host.step();
    EXPECT_EQ(clock(), "00:00");
    host.stepSeconds(59.0);
    EXPECT_EQ(clock(), "00:59");
    host.stepSeconds(1.0);
    EXPECT_EQ(clock(), "01:00");
    // 60 s have passed already; 3540 more one-second frames make 3600 s, and the minutes wrap from
    // 59 to 00 with no hour shown.
    host.step(3540, 1.0f);
    EXPECT_EQ(clock(), "00:00") << "after 59:59";
}

TEST_F(LudoMatchTest, QuitButtonCallsTheGameCallbackOnlyWhenSet)
{
    open(4);
    host.stepSeconds(1.0);
    auto* quit = dynamic_cast<eng::ui::Widget*>(find(match->getRootNode(), "imgRightTop/Button_Quit"));
    ASSERT_TRUE(host.click(quit));
    EXPECT_EQ(game.take(), (std::vector<std::string>{"quit"}));
    // A second Init replaces both receivers with null; the quit tap and the whole start sequence
    // must then run without calling anyone.
    match->Init(nullptr, nullptr, 108);
    ASSERT_TRUE(host.click(quit));
    EXPECT_TRUE(game.calls.empty());
    match->GameStart();
    // Well past the hit at 1.0 s and the flight after it, so a report would have arrived by now.
    host.stepSeconds(3.0);
    EXPECT_TRUE(ludo.calls.empty()) << "no Ludo callback: the end calls nothing";
}

} // namespace
} // namespace ludoscreens
