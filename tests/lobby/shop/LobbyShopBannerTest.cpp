/*
 * GoogleTest cases that put a real LobbyShopBanner on a scene and drive it with simulated touches
 * and a stepped clock. A test calls open(), which builds the banner on an offset parent and hooks
 * its click callback, then uses drag(), host.tapNode() or host.stepSeconds() and reads the
 * banner's fields back. The helpers turn sprites into frame names and look up the turn timer, so
 * checks compare what is shown as well as the index. The feature flag and the screen orientation
 * are shared global state, so each test sets them through the fixture before the banner enters the
 * scene.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "lobby/shop/LobbyShopBanner.h"
#include "scene/GameSceneBase.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using lobbytest::LobbyFixture;

// Both offsets are non-zero so that parent, banner and scene coordinates differ; a touch test made
// in the wrong space would then miss or hit at the wrong place.
const eng::Vec2 kParentAt(300, 60);
const eng::Vec2 kBannerAt(40, 20);

// The banner on a parent of its own (the shop stands there in the app), with the taps it reports.
class LobbyShopBannerTest : public LobbyFixture {
protected:
    LobbyShopBannerTest()
    {
        startScene();
        // The orientation is a static member that outlives a test, so it is put back to 0 here and
        // again in the destructor; the week-card test changes it to 1.
        GameSceneBase::m_iGameOrientation = 0;
    }
    ~LobbyShopBannerTest() override { GameSceneBase::m_iGameOrientation = 0; }

    // Builds a fresh parent and banner and returns after one frame. The raw pointers `parent` and
    // `banner` are overwritten on each call, so a test that loops removes the old parent first.
    LobbyShopBanner* open(bool weekCard, bool inGame = false)
    {
        // Flag, in-game mark and callback are all in place before addChild, because the banner
        // builds its pictures and its list when it enters the scene.
        GameConfModel::getInstance()->SetGameConfFlag(2, weekCard);
        parent = eng::Node::create();
        parent->setName("shopParent");
        parent->setPosition(kParentAt);
        host.add(parent, 300);
        banner = LobbyShopBanner::create();
        banner->setName("shopBanner");
        banner->setPosition(kBannerAt);
        banner->m_bInGame = inGame;
        // The callback records type and image together, so taps[i] and images[i] describe the same
        // tap.
        banner->m_clickCallback = [this](BannerInfo info) {
            taps.push_back(info.iBannerType);
            images.push_back(info.szBannerImg);
        };
        parent->addChild(banner);
        host.step();
        return banner;
    }
    // A scene point near the middle of the banner: 300 + 40 + 162 = 502 across and 60 + 20 + 267 =
    // 347 up, with half of the 325 x 535 size rounded down.
    static eng::Vec2 centre() { return kParentAt + kBannerAt + eng::Vec2(162, 267); }
    // A touch dragged sideways by dx in steps of 10 points, then released.
    void drag(float dx)
    {
        const eng::Vec2 from = centre();
        host.press(0, from);
        host.step();
        // The extra step keeps a drag of 0 from dividing by zero and gives it one move. For dx =
        // -51 the cast yields 5, so there are 6 moves of 8.5 points, and the last one, i == steps,
        // lands on dx itself.
        const int steps = static_cast<int>(std::fabs(dx) / 10) + 1;
        for (int i = 1; i <= steps; ++i) {
            host.move(0, from + eng::Vec2(dx * i / steps, 0));
            host.step();
        }
        host.release(0, from + eng::Vec2(dx, 0));
        host.step();
    }
    // True while the turn clock is running. An entry marked done may still be in the list, so
    // finding the id alone is not enough.
    bool hasTurnTimer() const
    {
        for (const TKGameLayer::TimerElement& timer : banner->GetTimers())
            if (timer.id == LobbyShopBanner::kTurnTimer && !timer.done)
                return true;
        return false;
    }
    // Names the picture a sprite shows by comparing its frame object with the cached ones. A null
    // sprite, or a frame outside these four, gives "<other>", so a failed comparison prints
    // readable text instead of a pointer.
    static std::string frameOf(eng::Sprite* sprite)
    {
        auto* cache = eng::SpriteFrameCache::getInstance();
        for (const char* name : {LobbyShopBanner::kGiftImg, LobbyShopBanner::kWeekCardImg, LobbyShopBanner::kDotOn,
                                 LobbyShopBanner::kDotOff})
            if (sprite && sprite->getSpriteFrame() == cache->getSpriteFrameByName(name))
                return name;
        return "<other>";
    }
    std::vector<std::string> dotFrames() const
    {
        std::vector<std::string> frames;
        for (eng::Sprite* dot : banner->m_vcDot)
            frames.push_back(frameOf(dot));
        return frames;
    }
    // The picture that is fully shown once a cross-fade has ended.
    std::string shownPicture() const
    {
        for (eng::Sprite* picture : {banner->m_pImgBack, banner->m_pImgFront})
            if (picture && picture->getOpacity() == 255)
                return frameOf(picture);
        return "<none>";
    }

    // Neither pointer owns its node; the scene tree does. After a removal they must not be used
    // unless the test holds its own reference.
    eng::Node* parent = nullptr;
    LobbyShopBanner* banner = nullptr;
    std::vector<int> taps;
    std::vector<std::string> images;
};

// Runs the one combination that offers the week card and then spoils one condition at a time:
// flag, lobby, orientation. The dots and the turn clock must follow the size of the list, so a
// single banner has neither.
TEST_F(LobbyShopBannerTest, TheWeekCardBannerNeedsItsFlagTheLobbyAndLandscape)
{
    struct Case {
        bool flag;
        bool inGame;
        int orientation;
        std::vector<int> kinds;
    };
    // Expected kinds in list order: 4 is the gift picture, which comes first in each row, and 3
    // the week card.
    const Case cases[] = {
        {true, false, 0, {4, 3}},
        {false, false, 0, {4}},
        {true, true, 0, {4}},
        {true, false, 1, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + " " + std::to_string(c.inGame) + " " + std::to_string(c.orientation));
        GameSceneBase::m_iGameOrientation = c.orientation;
        open(c.flag, c.inGame);
        std::vector<int> kinds;
        for (const BannerInfo& info : banner->m_vcBanner)
            kinds.push_back(info.iBannerType);
        EXPECT_EQ(c.kinds, kinds);
        EXPECT_EQ(c.kinds.size() > 1 ? 2u : 0u, banner->m_vcDot.size());
        EXPECT_EQ(c.kinds.size() > 1, hasTurnTimer());
        // Takes the banner off the scene before the next row builds another, so two banners do not
        // share the touches and the clock.
        parent->removeFromParent();
    }
}

TEST_F(LobbyShopBannerTest, OpensWithTheGiftPictureAndARowOfDots)
{
    open(true);
    EXPECT_EQ(eng::Size(325, 535), banner->getContentSize());
    EXPECT_EQ((std::vector<std::string>{LobbyShopBanner::kPlist}), banner->GetPlistList());
    EXPECT_EQ(LobbyShopBanner::kGiftImg, shownPicture());
    ASSERT_NE(nullptr, banner->m_pImgFront);
    EXPECT_EQ(0, banner->m_pImgFront->getOpacity());
    // The visible back picture lies above the transparent front one, and the dots at 10 lie above
    // both, so neither picture can cover them.
    EXPECT_EQ(1, banner->m_pImgBack->getLocalZOrder());
    EXPECT_EQ(0, banner->m_pImgFront->getLocalZOrder());
    // Half of 325 x 535, so the picture is centred on the banner.
    EXPECT_EQ(eng::Vec2(162.5f, 267.5f), banner->m_pImgBack->getPosition());
    ASSERT_EQ(2u, banner->m_vcDot.size());
    EXPECT_EQ((std::vector<std::string>{LobbyShopBanner::kDotOn, LobbyShopBanner::kDotOff}), dotFrames());
    // The dots stand 24 points apart (160.5 and 184.5).
    EXPECT_EQ(eng::Vec2(160.5f, 26), banner->m_vcDot[0]->getPosition());
    EXPECT_EQ(eng::Vec2(184.5f, 27), banner->m_vcDot[1]->getPosition());
    EXPECT_EQ(10, banner->m_vcDot[0]->getLocalZOrder());
}

TEST_F(LobbyShopBannerTest, TheClockCrossFadesToTheNextBannerEveryFiveSeconds)
{
    open(true);
    // 4.9 s is just short of the 5 s period and the next 0.2 s passes it, which pins the period
    // from both sides. The index and the dots change at the turn itself, while the picture follows
    // over the fade.
    host.stepSeconds(4.9);
    EXPECT_EQ(0, banner->m_iCurIndex);
    host.stepSeconds(0.2);
    EXPECT_EQ(1, banner->m_iCurIndex);
    EXPECT_EQ((std::vector<std::string>{LobbyShopBanner::kDotOff, LobbyShopBanner::kDotOn}), dotFrames());
    host.stepSeconds(0.25);
    EXPECT_GT(banner->m_pImgBack->getOpacity(), 0); // halfway through the fade
    EXPECT_LT(banner->m_pImgBack->getOpacity(), 255);
    // About 0.65 s after the turn the fade is over, and the new picture must be the one in
    // m_pImgBack, so that the next fade starts from the same arrangement.
    host.stepSeconds(0.3);
    EXPECT_EQ(LobbyShopBanner::kWeekCardImg, shownPicture());
    EXPECT_EQ(LobbyShopBanner::kWeekCardImg, frameOf(banner->m_pImgBack));
    // 10.65 s in all: the second turn came at 10 s, wrapped from the last index to 0, and its fade
    // has ended as well.
    host.stepSeconds(5);
    EXPECT_EQ(0, banner->m_iCurIndex);
    EXPECT_EQ(LobbyShopBanner::kGiftImg, shownPicture());
    EXPECT_EQ((std::vector<std::string>{LobbyShopBanner::kDotOn, LobbyShopBanner::kDotOff}), dotFrames());
}

TEST_F(LobbyShopBannerTest, SwipesOfFiftyAreTapsAndOfFiftyOneTurn)
{
    struct Case {
        float dx;
        int index;
        std::vector<int> taps;
    };
    // Exactly 50 points still counts as a tap in both directions; 51 turns and reports no tap.
    // With two banners, left and right from index 0 both end at 1. The 200-point row shows that a
    // long drag does not turn a second time, which would lead back to 0.
    const Case cases[] = {
        {-50, 0, {4}}, {50, 0, {4}}, {-51, 1, {}}, {51, 1, {}}, {-200, 1, {}}, {0, 0, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        open(true);
        taps.clear();
        drag(c.dx);
        EXPECT_EQ(c.index, banner->m_iCurIndex);
        EXPECT_EQ(c.taps, taps);
        parent->removeFromParent();
    }
}

TEST_F(LobbyShopBannerTest, ASwipeTurnsOncePerTouchBothWaysAround)
{
    open(true);
    const eng::Vec2 from = centre();
    host.press(0, from);
    // The first move passes the limit to the right and turns. The later moves pass it to the left,
    // by 60 and 140 points, and must not turn again because the touch has used its turn.
    for (float dx : {60.f, 120.f, -60.f, -140.f}) {
        host.move(0, from + eng::Vec2(dx, 0));
        host.step();
    }
    EXPECT_EQ(1, banner->m_iCurIndex); // right from the first shows the last
    // Released where it began, with no net distance, yet this is not a tap: the turn made earlier
    // in the touch rules that out.
    host.release(0, from);
    host.step();
    drag(-80); // left from the last shows the first
    EXPECT_EQ(0, banner->m_iCurIndex);
    host.stepSeconds(0.6);
    EXPECT_EQ(LobbyShopBanner::kGiftImg, shownPicture());
    EXPECT_EQ((std::vector<std::string>{LobbyShopBanner::kDotOn, LobbyShopBanner::kDotOff}), dotFrames());
    EXPECT_TRUE(taps.empty());
}

// Checks that a press removes the turn timer and a release starts a full period, not the 2 s that
// were left of the old one.
TEST_F(LobbyShopBannerTest, AHeldTouchStopsTheClockAndTheReleaseRestartsIt)
{
    open(true);
    host.stepSeconds(3);
    host.press(0, centre());
    host.step();
    EXPECT_FALSE(hasTurnTimer());
    // Longer than two periods, so a clock that was merely hidden from the timer list would show up
    // in the index.
    host.stepSeconds(12);
    EXPECT_EQ(0, banner->m_iCurIndex);
    // Turning by hand works while the clock is stopped; 70 points to the left is past the limit.
    host.move(0, centre() - eng::Vec2(70, 0));
    host.step();
    EXPECT_EQ(1, banner->m_iCurIndex);
    host.release(0, centre() - eng::Vec2(70, 0));
    host.step();
    EXPECT_TRUE(hasTurnTimer());
    // The turn comes between 4.9 s and 5.1 s after the release, which shows that the count began
    // at the release.
    host.stepSeconds(4.9);
    EXPECT_EQ(1, banner->m_iCurIndex);
    host.stepSeconds(0.2);
    EXPECT_EQ(0, banner->m_iCurIndex);
    EXPECT_TRUE(taps.empty());
}

// A cancel must bring the clock back just as a release does, but without reporting a tap;
// otherwise an interrupted touch would leave the banner standing still.
TEST_F(LobbyShopBannerTest, ACancelledTouchRestartsTheClock)
{
    open(true);
    host.press(0, centre());
    host.step();
    host.cancel(0);
    host.step();
    EXPECT_TRUE(hasTurnTimer());
    host.stepSeconds(5.1);
    EXPECT_EQ(1, banner->m_iCurIndex);
    EXPECT_TRUE(taps.empty());
}

TEST_F(LobbyShopBannerTest, ATapReportsTheBannerShown)
{
    eng::test::LogRecorder log;
    open(true);
    ASSERT_TRUE(host.tapNode("shopParent/shopBanner"));
    EXPECT_EQ(1, log.count("[LOBBY][views][LobbyShopBanner] Is In LobbyShopBanner touch area"));
    // The first tap stopped and restarted the clock, so 5.1 s from here passes one turn and the
    // second tap lands on the week card.
    host.stepSeconds(5.1);
    ASSERT_TRUE(host.tapNode("shopParent/shopBanner"));
    EXPECT_EQ((std::vector<int>{4, 3}), taps);
    EXPECT_EQ((std::vector<std::string>{"shop_banner04.png", "shop_banner03.png"}), images);
}

TEST_F(LobbyShopBannerTest, OneBannerHasNoDotsNoClockNoSwipeButTaps)
{
    open(false);
    EXPECT_TRUE(banner->m_vcDot.empty());
    EXPECT_FALSE(hasTurnTimer());
    // Both drags are far beyond 50 points, but with a single banner there is no turn to use up the
    // touch, so each ends as a tap on kind 4.
    drag(-120);
    drag(120);
    EXPECT_EQ(0, banner->m_iCurIndex);
    EXPECT_EQ((std::vector<int>{4, 4}), taps); // nothing to turn to: the release is a tap
    taps.clear();
    host.stepSeconds(11);
    EXPECT_EQ(0, banner->m_iCurIndex);
    EXPECT_FALSE(hasTurnTimer());
    EXPECT_EQ(LobbyShopBanner::kGiftImg, shownPicture());
    ASSERT_TRUE(host.tapNode("shopParent/shopBanner"));
    EXPECT_EQ((std::vector<int>{4}), taps);
}

TEST_F(LobbyShopBannerTest, ATouchOutsideTheBannerIsNotClaimed)
{
    eng::test::LogRecorder log;
    open(true);
    // Inside the banner's size from the scene's origin, outside where the parent puts it.
    const eng::Vec2 outside[] = {kParentAt + kBannerAt - eng::Vec2(5, 5), eng::Vec2(20, 20),
                                 kParentAt + kBannerAt + eng::Vec2(330, 100)};
    for (const eng::Vec2& point : outside) {
        host.press(0, point);
        host.move(0, point - eng::Vec2(80, 0));
        host.step();
        host.release(0, point - eng::Vec2(80, 0));
        host.step();
    }
    EXPECT_EQ(0, log.count("Is In LobbyShopBanner touch area"));
    EXPECT_EQ(0, banner->m_iCurIndex);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(hasTurnTimer());
}

// The callback removes the banner's parent while the banner is still handling the release, so
// nothing after the callback may rely on the banner being on the scene. The 6 s wait runs past one
// turn period to show that no timer acts on the removed banner.
TEST_F(LobbyShopBannerTest, ATapThatClosesTheShopEndsCleanly)
{
    open(true);
    banner->m_clickCallback = [this](BannerInfo info) {
        taps.push_back(info.iBannerType);
        parent->removeFromParent();
    };
    ASSERT_TRUE(host.tapNode("shopParent/shopBanner"));
    host.stepSeconds(6);
    EXPECT_EQ((std::vector<int>{4}), taps);
}

TEST_F(LobbyShopBannerTest, ARefreshDuringACrossFadeShowsTheGiftPicture)
{
    open(true);
    host.stepSeconds(5.1);
    ASSERT_EQ(1, banner->m_iCurIndex);
    // The refresh comes about 0.1 s into the fade. Sixty frames are then checked one by one, since
    // a fade left running would change the opacities on a later frame and not at once.
    banner->RefreshUI();
    for (int frame = 0; frame < 60; ++frame) {
        host.step();
        ASSERT_EQ(255, banner->m_pImgBack->getOpacity()) << frame;
        ASSERT_EQ(0, banner->m_pImgFront->getOpacity()) << frame;
    }
    EXPECT_EQ(0, banner->m_iCurIndex);
    EXPECT_EQ(LobbyShopBanner::kGiftImg, shownPicture());
    EXPECT_EQ(255, banner->m_pImgBack->getOpacity());
    EXPECT_EQ(0, banner->m_pImgFront->getOpacity());
    EXPECT_EQ(2u, banner->m_vcDot.size());
    // Two pictures and two dots are the only children: a refresh that added new dots without
    // removing the old ones would give a larger number.
    EXPECT_EQ(2u, banner->getChildrenCount() - 2);
}

TEST_F(LobbyShopBannerTest, ARefreshToOneBannerStopsTheClock)
{
    open(true);
    // The flag change alone is not observed by the banner in this test; RefreshUI builds the
    // shorter list, drops the dots and ends the clock that was running for two banners.
    GameConfModel::getInstance()->SetGameConfFlag(2, false);
    banner->RefreshUI();
    EXPECT_TRUE(banner->m_vcDot.empty());
    EXPECT_FALSE(hasTurnTimer());
    host.stepSeconds(6);
    EXPECT_EQ(0, banner->m_iCurIndex);
}

TEST_F(LobbyShopBannerTest, TheBannerBuildsItselfAgainWhenItReturns)
{
    open(true);
    // Keeps the banner alive while it has no parent; without this reference the removal could
    // destroy it before the checks below.
    eng::RefPtr<LobbyShopBanner> hold(banner);
    host.stepSeconds(5.1);
    banner->removeFromParent();
    // Leaving the scene clears the picture pointer, the dots and the sheet list, so coming back
    // builds them once and does not add to old ones.
    EXPECT_EQ(nullptr, banner->m_pImgBack);
    EXPECT_TRUE(banner->m_vcDot.empty());
    EXPECT_TRUE(banner->GetPlistList().empty());
    parent->addChild(banner);
    host.step();
    EXPECT_EQ((std::vector<std::string>{LobbyShopBanner::kPlist}), banner->GetPlistList());
    // It was at index 1 when removed; the return starts over with the gift picture.
    EXPECT_EQ(0, banner->m_iCurIndex);
    EXPECT_EQ(LobbyShopBanner::kGiftImg, shownPicture());
    EXPECT_EQ(2u, banner->m_vcDot.size());
    // The touch handling and the click callback must also work after the return: the drag turns to
    // the week card and the tap reports kind 3.
    drag(-90);
    EXPECT_EQ(1, banner->m_iCurIndex);
    ASSERT_TRUE(host.tapNode("shopParent/shopBanner"));
    EXPECT_EQ((std::vector<int>{3}), taps);
}

} // namespace
