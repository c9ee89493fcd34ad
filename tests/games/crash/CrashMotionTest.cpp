// Timed motion of the crash screen, frames stepped: the sky and its star chains, the menu's
// slide-in, the panels' press animations, the coin flight's sparks and the head area.
#include "games/betting_frame/QZB_GameTopLayer.h"
#include "games/betting_frame/QZB_NetworkStatusNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Sprite.h"
#include "engine/spine/Animation.h"
#include "games/crash/CrashGameBGAni.h"
#include "games/crash/CrashGameMenu.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"
#include "tests/games/crash/CrashViewFixture.h"

namespace crashview {
namespace {

using ns_crash_game::CrashGameBGAni;
using Panel = CrashGameBetWin;

// ---------------------------------------------------------------- background

class CrashSkyTest : public scenetest::SceneFixture {
protected:
    CrashSkyTest()
    {
        sky = CrashGameBGAni::create();
        sky->setPosition(eng::Vec2(640, 360));
        host.add(sky, -1);
        host.step();
    }
    enum Chain { kRight, kLeft, kMiddle };
    // The stars of one chain, told apart by their anchors.
    std::vector<eng::Node*> stars(Chain chain) const
    {
        const eng::Vec2 anchors[] = {{1, 0}, {0, 0}, {0.5f, 0}};
        std::vector<eng::Node*> found;
        for (eng::Node* star : sky->GetStars()->getChildren())
            if (star->getAnchorPoint() == anchors[chain])
                found.push_back(star);
        return found;
    }
    std::vector<std::size_t> counts() const
    {
        return {stars(kRight).size(), stars(kLeft).size(), stars(kMiddle).size()};
    }
    // Steps from the current engine time up to `seconds` after the start of the flight.
    void stepTo(double seconds)
    {
        const double left = started + seconds - eng::Clock::getInstance().getEngineTime();
        if (left > 0)
            host.stepSeconds(left);
    }
    void play()
    {
        sky->PlayBGAni();
        started = eng::Clock::getInstance().getEngineTime();
    }

    CrashGameBGAni* sky = nullptr;
    double started = 0;
};

// The right chain starts 2 s after take-off, the left 3 s later, the middle 3 s after that.
TEST_F(CrashSkyTest, StarChainsStartTwoThreeAndThreeSecondsApart)
{
    play();
    struct Case {
        double at;
        std::vector<std::size_t> counts; // right, left, middle
    } cases[] = {{1.95, {0, 0, 0}}, {2.05, {1, 0, 0}}, {4.95, {1, 0, 0}},
                 {5.05, {1, 1, 0}}, {7.95, {1, 1, 0}}, {8.05, {1, 1, 1}}};
    for (const Case& c : cases) {
        stepTo(c.at);
        EXPECT_EQ(c.counts, counts()) << c.at << " s";
    }
    // The right star started in the top-right corner and drifts down (straight or to the right).
    eng::Node* right = stars(kRight).front();
    EXPECT_GE(right->getPositionX(), 640 - 0.01f);
    EXPECT_LT(right->getPositionY(), 360);
    // Each chain starts its next star when the current one has finished its 15 s move.
    stepTo(2 + 15.05);
    EXPECT_EQ(2u, stars(kRight).size());
}

// The sky scrolls picture 1 up to its top, then hands over to picture 2; a stop freezes it.
TEST_F(CrashSkyTest, TheSkyScrollsInFifteenSecondStepsAndFreezesOnStop)
{
    const float h = 720;
    eng::Sprite* first = sky->GetPicture(0);
    eng::Sprite* second = sky->GetPicture(1);
    const float h1 = first->getContentSize().height;
    EXPECT_FLOAT_EQ(-h / 2, first->getPositionY());
    EXPECT_FLOAT_EQ(h / 2, second->getPositionY());
    play();
    stepTo(7.5);
    EXPECT_NEAR(-h / 2 - (h1 - h) / 2, first->getPositionY(), 1);
    EXPECT_FLOAT_EQ(h / 2, second->getPositionY()); // out of sight until picture 1 is through
    stepTo(15 + 7.5);
    EXPECT_NEAR(0, second->getPositionY(), 1);
    EXPECT_NEAR(-h / 2 - (h1 - h) - h / 2, first->getPositionY(), 1);

    sky->StopBGAni();
    const float frozen1 = first->getPositionY();
    const float frozen2 = second->getPositionY();
    const std::vector<eng::Vec2> starsAt = [&] {
        std::vector<eng::Vec2> at;
        for (eng::Node* star : sky->GetStars()->getChildren())
            at.push_back(star->getPosition());
        return at;
    }();
    ASSERT_FALSE(starsAt.empty());
    host.stepSeconds(5);
    EXPECT_FLOAT_EQ(frozen1, first->getPositionY());
    EXPECT_FLOAT_EQ(frozen2, second->getPositionY());
    for (std::size_t i = 0; i < starsAt.size(); ++i)
        EXPECT_EQ(starsAt[i], sky->GetStars()->getChildren().at(i)->getPosition()) << i;

    sky->RestBGPos();
    EXPECT_FLOAT_EQ(-h / 2, first->getPositionY());
    EXPECT_FLOAT_EQ(h / 2, second->getPositionY());
    EXPECT_TRUE(sky->GetStars()->getChildren().empty());
}

// A stop before 2 s shows no star that flight; a stop between the timers lets the later chains start.
TEST_F(CrashSkyTest, AStopHaltsOnlyTheTimersNotYetStarted)
{
    play();
    stepTo(1.5);
    sky->StopBGAni();
    stepTo(20);
    EXPECT_EQ((std::vector<std::size_t>{0, 0, 0}), counts());

    play();
    stepTo(3);
    sky->StopBGAni();
    const eng::Vec2 frozen = stars(kRight).front()->getPosition();
    stepTo(8.05);
    EXPECT_EQ((std::vector<std::size_t>{1, 1, 1}), counts());
    EXPECT_EQ(frozen, stars(kRight).front()->getPosition());
    const float leftY = stars(kLeft).front()->getPositionY();
    stepTo(9);
    EXPECT_LT(stars(kLeft).front()->getPositionY(), leftY); // the left chain still moves
}

// A second flight removes the first one's stars and restarts every chain.
TEST_F(CrashSkyTest, ASecondFlightRestartsTheChains)
{
    play();
    stepTo(8.05);
    ASSERT_EQ((std::vector<std::size_t>{1, 1, 1}), counts());
    play();
    EXPECT_EQ((std::vector<std::size_t>{0, 0, 0}), counts());
    stepTo(2.05);
    EXPECT_EQ((std::vector<std::size_t>{1, 0, 0}), counts());
    stepTo(5.05);
    EXPECT_EQ((std::vector<std::size_t>{1, 1, 0}), counts());
}

// A later flight shows the stars of the first again, each restarted from its chain's start; a
// finished star stays where its move ended while the next one of its chain drifts.
TEST_F(CrashSkyTest, ALaterFlightRestartsTheSameStarsFromTheirStart)
{
    play();
    stepTo(2 + 15.05);
    const std::vector<eng::Node*> first = stars(kRight);
    ASSERT_EQ(2u, first.size());
    const eng::Vec2 ended = first[0]->getPosition();
    stepTo(2 + 15.5);
    EXPECT_EQ(ended, first[0]->getPosition());
    EXPECT_LT(first[1]->getPositionY(), 360);

    play();
    stepTo(2.0 + 1.0 / 60);
    const std::vector<eng::Node*> again = stars(kRight);
    ASSERT_EQ(1u, again.size());
    EXPECT_EQ(first[0], again[0]);
    EXPECT_NEAR(640, again[0]->getPositionX(), 1);
    EXPECT_NEAR(360, again[0]->getPositionY(), 2);
    EXPECT_NEAR(0.8f, again[0]->getScale(), 0.01f);
    stepTo(2 + 15.05);
    ASSERT_EQ(2u, stars(kRight).size());
    EXPECT_EQ(first[1], stars(kRight)[1]);
}

// A long flight piles up more stars than were made up front, all of them apart.
TEST_F(CrashSkyTest, ALongFlightKeepsEveryStarOfItsChains)
{
    play();
    stepTo(2 + 15 * 6 + 0.05);
    const std::vector<eng::Node*> right = stars(kRight);
    ASSERT_EQ(7u, right.size());
    std::vector<eng::Vec2> ended;
    for (eng::Node* star : right)
        ended.push_back(star->getPosition());
    stepTo(2 + 15 * 6 + 1);
    for (std::size_t i = 1; i < right.size(); ++i) {
        EXPECT_NE(right[i - 1], right[i]) << i;
        EXPECT_EQ(ended[i - 1], right[i - 1]->getPosition()) << i; // done with its move
    }
    EXPECT_NE(ended.back(), right.back()->getPosition()); // the chain's newest drifts
    EXPECT_EQ(6u, stars(kLeft).size()); // 5 s, then every 15 s
    play();
    EXPECT_TRUE(sky->GetStars()->getChildren().empty());
}

// ---------------------------------------------------------------- entered view

// The menu button slides the panel in from one panel height above while it fades in (1/3 s);
// a second tap, or a tap beside it, closes it.
TEST_F(CrashViewTest, TheMenuSlidesInAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    ns_crash_game::CrashGameMenu* menu = crashView->GetMenu();
    ASSERT_NE(nullptr, menu);
    auto* open = dynamic_cast<eng::ui::Button*>(eng::test::findOne(menu, "btnMenu"));
    ASSERT_NE(nullptr, open);
    eng::Node* panelNode = menu->GetPanel();
    // The drop-down is the nine-slice panel: its rounded ends keep their shape.
    auto* slices = dynamic_cast<eng::Scale9Sprite*>(panelNode);
    ASSERT_NE(nullptr, slices);
    EXPECT_EQ(eng::Rect(0, 20, 67, 10), slices->getCapInsets());
    EXPECT_EQ(eng::Size(70, 311.5f), panelNode->getContentSize());
    const float height = panelNode->getContentSize().height;
    ASSERT_TRUE(host.tapOn(open));
    EXPECT_TRUE(panelNode->isVisible());
    EXPECT_TRUE(menu->GetBackgroundButton()->isVisible());
    struct Case {
        double at; // seconds after the tap
        float y;
        int opacity;
    } cases[] = {{0, height, 0}, {1.0 / 6, height / 2, 128}, {1.0 / 3 + 0.02, 0, 255}};
    const double tapped = eng::Clock::getInstance().getEngineTime() - 1.0 / 60; // the tap steps a frame
    for (const Case& c : cases) {
        const double left = tapped + c.at - eng::Clock::getInstance().getEngineTime();
        if (left > 0)
            host.stepSeconds(left);
        EXPECT_NEAR(c.y, panelNode->getPositionY(), height / 10) << c.at;
        EXPECT_NEAR(c.opacity, panelNode->getOpacity(), 26) << c.at;
        EXPECT_FLOAT_EQ(0, panelNode->getPositionX());
    }
    ASSERT_TRUE(host.tapOn(open));
    EXPECT_FALSE(panelNode->isVisible());
    EXPECT_FALSE(menu->GetBackgroundButton()->isVisible());

    ASSERT_TRUE(host.tapOn(open));
    host.stepSeconds(0.5);
    ASSERT_TRUE(host.tapOn(menu->GetBackgroundButton()));
    EXPECT_FALSE(panelNode->isVisible());
    EXPECT_FALSE(menu->GetBackgroundButton()->isVisible());
}

std::string Current(SkeletonAnimationExtends* ani)
{
    eng::spine::TrackEntry* entry = ani ? ani->getCurrent(0) : nullptr;
    return entry && entry->getAnimation() ? entry->getAnimation()->getName() : "";
}

// A tap on the bet button plays "Crash_btn2_ya" then "Crash_btn2_tan"; the bet goes when they end.
TEST_F(CrashViewTest, ATappedBetIsSentWhenItsPressAnimationEnds)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    SkeletonAnimationExtends* ani = panel(0)->GetPressAni(Panel::kPressBet);
    ASSERT_NE(nullptr, ani);
    EXPECT_EQ(std::string("btnBetAni"), ani->getName());
    EXPECT_FALSE(ani->isVisible());
    eng::ui::Button* bet = button(0, "btnBet");
    tapBet(0);
    EXPECT_FALSE(room()->m_vcSlots[0].bPlaced);
    EXPECT_FALSE(bet->isVisible());
    EXPECT_TRUE(ani->isVisible());
    EXPECT_EQ("Crash_btn2_ya", Current(ani));
    host.stepSeconds(0.3);
    EXPECT_EQ("Crash_btn2_tan", Current(ani));
    EXPECT_FALSE(room()->m_vcSlots[0].bPlaced);
    ASSERT_TRUE(host.runUntil([&] { return room()->m_vcSlots[0].bPlaced; }, 30));
    EXPECT_FALSE(ani->isVisible());
    EXPECT_TRUE(bet->isVisible() || panel(0)->GetState() == Panel::kPlaced);
    ASSERT_TRUE(playUntil([&] { return crashServer.bet(0).live; }));
    EXPECT_EQ(1u, sentCrash(0xA004).size());
}

// A finger held on the bet button: the hold effect takes the button out of sight at the second
// tick, and the release still reaches it (a held bet never sticks): 20 ticks start the automatic
// bet, 5 ticks are a tap.
TEST_F(CrashViewTest, AHeldBetButtonStillHearsItsRelease)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    struct Case {
        int slot;
        int ticks;
        bool autoBet;
    } cases[] = {{0, 20, true}, {1, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        eng::ui::Button* bet = button(c.slot, "btnBet");
        const eng::Rect rect = eng::test::worldRect(bet);
        const eng::Vec2 at(rect.getMidX(), rect.getMidY());
        host.press(3, at);
        host.stepSeconds(c.ticks / 30.0);
        EXPECT_TRUE(panel(c.slot)->IsHolding());
        EXPECT_NE(nullptr, eng::test::findOne(panel(c.slot), Panel::kHoldGlowName));
        EXPECT_EQ(0, bet->getOpacity());
        host.release(3, at);
        EXPECT_FALSE(panel(c.slot)->IsHolding());
        EXPECT_EQ(0, panel(c.slot)->GetHoldTicks());
        EXPECT_EQ(nullptr, eng::test::findOne(panel(c.slot), Panel::kHoldGlowName));
        EXPECT_EQ(255, bet->getOpacity());
        EXPECT_EQ(c.autoBet, room()->m_vcSlots[c.slot].bAutoBet);
        const int state = c.autoBet ? Panel::kAutoBet : Panel::kPlaced;
        ASSERT_TRUE(playUntil([&] { return crashServer.bet(c.slot).live && panel(c.slot)->GetState() == state; }));
    }
}

// The amount and ratio buttons: touch down steps and plays "Crash_UI_btn01" then "_ya", a move
// loops "_s", the release plays "_tan" and the button comes back when it ends.
TEST_F(CrashViewTest, TheSteppersPlayTheirPressAnimationsThroughTheTouch)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    struct Case {
        int press;
        const char* button;
    } cases[] = {{Panel::kPressAddBet, "btnAddBetMoney"},
                 {Panel::kPressReduceBet, "btnReduceBetMoney"},
                 {Panel::kPressAddRatio, "btnAddRatio"},
                 {Panel::kPressReduceRatio, "btnReduceRatio"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        room()->m_vcSlots[1].iAutoRatio = 1000;
        eng::ui::Button* stepper = button(1, c.button);
        ASSERT_NE(nullptr, stepper);
        SkeletonAnimationExtends* ani = panel(1)->GetPressAni(c.press);
        ASSERT_NE(nullptr, ani);
        const auto before = std::make_pair(room()->m_vcSlots[1].iIndex, room()->m_vcSlots[1].iAutoRatio);
        const eng::Rect rect = eng::test::worldRect(stepper);
        const eng::Vec2 at(rect.getMidX(), rect.getMidY());
        eng::ui::Widget* hit = eng::test::topHit(at);
        ASSERT_EQ(stepper, hit) << (hit ? hit->getName() : "none");
        host.press(2, at);
        EXPECT_NE(before, std::make_pair(room()->m_vcSlots[1].iIndex, room()->m_vcSlots[1].iAutoRatio));
        EXPECT_EQ(0, stepper->getOpacity()); // out of sight, still taking its touch
        EXPECT_TRUE(ani->isVisible());
        EXPECT_EQ("Crash_UI_btn01", Current(ani));
        host.stepSeconds(0.3 + 1.0 / 60);
        EXPECT_EQ("Crash_UI_btn01_ya", Current(ani));
        host.move(2, at + eng::Vec2(2, 0));
        host.stepSeconds(0.3 + 1.0 / 30);
        EXPECT_EQ("Crash_UI_btn01_s", Current(ani));
        EXPECT_EQ(0, stepper->getOpacity());
        host.release(2, at + eng::Vec2(2, 0));
        EXPECT_EQ("Crash_UI_btn01_tan", Current(ani));
        ASSERT_TRUE(host.runUntil([&] { return stepper->getOpacity() == 255; }, 30));
        EXPECT_TRUE(stepper->isVisible());
        EXPECT_FALSE(ani->isVisible());
    }
}

// The press animations wait paused while hidden with nothing to play: a press runs one until its
// animation ends.
TEST_F(CrashViewTest, IdlePressAnimationsWaitPausedBetweenPresses)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    const auto pausedPresses = [&] {
        int paused = 0;
        for (int press = 0; press < Panel::kPressCount; ++press)
            paused += scheduler->isTargetPaused(panel(0)->GetPressAni(press)) ? 1 : 0;
        return paused;
    };
    EXPECT_EQ(Panel::kPressCount, pausedPresses());
    SkeletonAnimationExtends* maxAni = panel(0)->GetPressAni(Panel::kPressMaxBet);
    ASSERT_NE(nullptr, maxAni);
    ASSERT_TRUE(host.tapOn(button(0, "btnMaxBet")));
    EXPECT_FALSE(scheduler->isTargetPaused(maxAni));
    host.stepSeconds(0.1);
    EXPECT_GT(maxAni->getCurrent(0)->getTrackTime(), 0.05f);
    ASSERT_TRUE(host.runUntil([&] { return !maxAni->isVisible(); }, 30));
    EXPECT_EQ(Panel::kPressCount, pausedPresses());
}

// Max bet plays "Crash_UI_btn02" with both max dots on; a cash-out plays "Crash_btn1" with the
// value on its second label; each button shows again when its animation ends.
TEST_F(CrashViewTest, MaxBetAndCashOutPlayTheirPressAnimations)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    eng::ui::Button* max = button(0, "btnMaxBet");
    ASSERT_NE(nullptr, max);
    SkeletonAnimationExtends* maxAni = panel(0)->GetPressAni(Panel::kPressMaxBet);
    ASSERT_NE(nullptr, maxAni);
    ASSERT_TRUE(host.tapOn(max));
    EXPECT_EQ(3, room()->m_vcSlots[0].iIndex); // 5000 of 100, 500, 1000, 5000 with 10000 coins
    EXPECT_FALSE(max->isVisible());
    EXPECT_EQ("Crash_UI_btn02", Current(maxAni));
    eng::Node* dot = eng::test::findOne(panel(0), "sprMaxBetDot");
    eng::Node* pressDot = eng::test::findOne(maxAni, "sprMaxBetDotOnPress");
    ASSERT_NE(nullptr, pressDot);
    EXPECT_TRUE(pressDot->isVisible());
    if (dot) {
        EXPECT_TRUE(dot->isVisible());
    }
    ASSERT_TRUE(host.runUntil([&] { return max->isVisible(); }, 30));
    EXPECT_FALSE(maxAni->isVisible());

    tapStepper(0, "btnReduceBetMoney"); // 1000
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    tapBet(0);
    ASSERT_TRUE(playUntil([&] { return crashServer.bet(0).live; }));
    crashServer.stopBetting();
    crashServer.fly(100, 0);
    crashServer.fly(250, 300);
    ASSERT_TRUE(playUntil([&] { return room()->m_fShownRatio >= 250; }));
    crashServer.fly(250, 330);
    ASSERT_TRUE(playUntil([&] { return panel(0)->GetShownValue() == 2500; }));
    eng::ui::Button* collect = button(0, "btnCollectBet");
    SkeletonAnimationExtends* collectAni = panel(0)->GetPressAni(Panel::kPressCollect);
    ASSERT_NE(nullptr, collectAni);
    ASSERT_TRUE(host.tapOn(collect));
    EXPECT_FALSE(collect->isVisible());
    EXPECT_EQ("Crash_btn1", Current(collectAni));
    auto* second = dynamic_cast<eng::Label*>(eng::test::findOne(collectAni, "lblCollectOnPress"));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(std::string("2,500"), second->getString());
    ASSERT_TRUE(host.runUntil([&] { return collect->isVisible(); }, 30));
    EXPECT_FALSE(collectAni->isVisible());

    // The win's coin flight carries a trail of sparks that stops at the end and then goes.
    ASSERT_TRUE(playUntil([&] { return eng::test::findOne(crashView, "collectSparks") != nullptr; }));
    auto* sparks = dynamic_cast<eng::ParticleSystem*>(eng::test::findOne(crashView, "collectSparks"));
    ASSERT_NE(nullptr, sparks);
    EXPECT_TRUE(sparks->isActive());
    const eng::Vec2 from = sparks->getPosition();
    host.stepSeconds(0.4);
    EXPECT_NE(from, sparks->getPosition());
    ASSERT_TRUE(host.runUntil([&] { return eng::test::findOne(crashView, "collectSparks") == nullptr; }, 120));
}

// The head area carries the player's avatar, 80 points, at (46, 46) of "imgHeadBG".
TEST_F(CrashViewTest, TheHeadAreaShowsThePlayersAvatar)
{
    UserInfoModel::getInstance()->m_iUserID = bettingview::kOwnId;
    UserInfoModel::getInstance()->m_iHeadIndex = 3;
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    VexaUserIcon* avatar = crashView->GetAvatar();
    ASSERT_NE(nullptr, avatar);
    ASSERT_NE(nullptr, avatar->getParent());
    EXPECT_EQ(std::string("imgHeadBG"), avatar->getParent()->getName());
    EXPECT_EQ(eng::Vec2(46, 46), avatar->getPosition());
    EXPECT_TRUE(eng::test::isEffectivelyVisible(avatar));
}

// The network status node sits under the top-right anchor, 215 points below it, and shows there
// with the first measured delay.
TEST_F(CrashViewTest, TheNetworkStatusShowsUnderTheTopRightAnchor)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    ns_bgame_qz_game::QZB_NetworkStatusNode* node = crashView->GetTopLayer()->GetNetNode();
    ASSERT_NE(nullptr, node);
    eng::Node* anchor = eng::test::findOne(crashView, "imgRightTop");
    ASSERT_NE(nullptr, anchor);
    EXPECT_EQ(anchor, node->getParent());
    EXPECT_EQ(eng::Vec2(0, -215), node->getPosition());
    const eng::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    EXPECT_TRUE(world.fuzzyEquals(anchor->convertToWorldSpace(eng::Vec2(0, -215)), 0.5f));
    crashView->GetTopLayer()->UpdateNetDelay(80);
    EXPECT_TRUE(eng::test::isEffectivelyVisible(node));
}

} // namespace
} // namespace crashview
