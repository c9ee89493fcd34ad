// The multiplier bar and its labels, the spot grid of the auto-bet pages and the random draw.
#include <climits>
#include <cstdlib>

#include "engine/2d/Label.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "games/lucky_football/LuckyFootballAuto.h"
#include "games/lucky_football/LuckyFootballBetBar.h"
#include "games/lucky_football/LuckyFootballDoorTables.h"
#include "tests/games/lucky_football/LuckyFootballScreenFixture.h"

namespace footballscreen {
namespace {

using ns_lucky_football::LuckyFootballAuto;
using ns_lucky_football::LuckyFootballBetBar;
using ns_lucky_football::LuckyFootballDoorTables;

TEST(LuckyFootballBarTables, MultiplierLabelsPerMode)
{
    struct Case {
        int mode;
        int tenths;
        const char* text;
    } cases[] = {{0, 15, "x1.5"}, {1, 15, "x1.5"}, {2, 30, "x3"},   {2, 15, "x2"},       {0, 100, "x10.0"},
                 {1, 0, "x0.0"},  {2, -50, "x-5"}, {0, 999999, "x99999.9"}, {0, INT_MAX, "x21474836"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.text, LuckyFootballBetBar::MagText(c.mode, c.tenths)) << c.mode << " " << c.tenths;
}

// The pages' grids, their spot centres, and the random draw that never leaves the grid.
TEST(LuckyFootballBarTables, PageGridsSpotsAndTheRandomDraw)
{
    struct Case {
        int mode;
        int spots;
        const char* picture;
        int spot;
        eng::Vec2 centre;
    } cases[] = {{0, 18, "Soccer_door_scope_L.png", 0, {54, 179}},  {0, 18, "Soccer_door_scope_L.png", 17, {499, 43}},
                 {0, 18, "Soccer_door_scope_L.png", 6, {54, 111}},  {1, 15, "Soccer_door_scope_M.png", 14, {410, 43}},
                 {1, 15, "Soccer_door_scope_M.png", 5, {54, 111}},  {2, 12, "Soccer_door_scope_S.png", 11, {321, 43}},
                 {2, 12, "Soccer_door_scope_S.png", 4, {54, 111}}};
    for (const Case& c : cases) {
        const LuckyFootballAuto::PageGrid grid = LuckyFootballAuto::GridOf(c.mode);
        EXPECT_EQ(c.spots, grid.spots);
        EXPECT_STREQ(c.picture, grid.picture);
        EXPECT_EQ(c.centre, LuckyFootballAuto::SpotCentre(c.spots / 3, c.spot)) << c.mode << " " << c.spot;
    }
    EXPECT_EQ(0, LuckyFootballAuto::GridOf(3).spots);
    EXPECT_EQ(0, LuckyFootballAuto::GridOf(-1).spots);
    EXPECT_EQ(eng::Vec2(0, 0), LuckyFootballAuto::SpotCentre(0, 4)); // no grid: no division

    // rand() mod 17, 14 and 11: always in the grid, the grid's last spot never drawn.
    std::srand(7);
    for (int mode = 0; mode < 3; ++mode) {
        const int columns = LuckyFootballAuto::GridOf(mode).spots / 3;
        int highest = -1;
        for (int i = 0; i < 2000; ++i) {
            const int spot = LuckyFootballGameView::GetRandShootIndex(mode);
            ASSERT_TRUE(LuckyFootballDoorTables::IsSpotInGrid(columns, spot)) << mode << " " << spot;
            highest = std::max(highest, spot);
        }
        EXPECT_EQ(columns * 3 - 2, highest) << mode;
    }
}

class LuckyFootballBarTest : public LuckyFootballScreenTest {
protected:
    LuckyFootballBetBar* bar() const { return view->GetBetBar(); }
    std::string label(int point) const
    {
        return ns_bgame_qz_game::NodeText(ns_bgame_qz_game::FindIn(bar()->GetPoint(point), "fntBet" + std::to_string(point)));
    }
    bool ballOn(int point) const { return bar()->GetPoint(point)->getChildByName("football") != nullptr; }
    int ballCount() const
    {
        int count = 0;
        for (int i = 1; i <= 5; ++i)
            count += ballOn(i) ? 1 : 0;
        return count;
    }
    float fillWidth() const { return bar()->GetProgress()->getContentSize().width; }
    // Ticks of 1/30 s until the fill stops.
    int ticksUntilStill()
    {
        int ticks = 0;
        while (ticks < 200 && bar()->GetShowIndex() != bar()->GetTargetIndex()) {
            host.step(1, 1.0f / 30.0f);
            ++ticks;
        }
        return ticks;
    }
};

// The table notice labels the bar; a mode with three multipliers relabels three points only.
TEST_F(LuckyFootballBarTest, TheBarIsLabelledByTheModesMultipliers)
{
    challenge.mags = "12-0;18-0;33-0";
    ledger.setTables(standard, challenge, hard);
    ledger.noticeOnEntry(0, 0);
    enter();
    ASSERT_NE(nullptr, bar());
    EXPECT_EQ(eng::Vec2(0, -40), bar()->getPosition());
    EXPECT_EQ("imgCenterTop", bar()->getParent()->getName());
    const char* standardTexts[] = {"x1.5", "x2.5", "x4.0", "x6.0", "x10.0"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(standardTexts[i - 1], label(i));
        EXPECT_TRUE(ns_bgame_qz_game::FindIn(bar()->GetPoint(i), "fntBet" + std::to_string(i))->isVisible());
    }
    room()->m_iDoorMode = 1;
    bar()->SetBetMag();
    const char* challengeTexts[] = {"x1.2", "x1.8", "x3.3", "x6.0", "x10.0"};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(challengeTexts[i - 1], label(i)) << i;
    room()->m_iDoorMode = 2;
    bar()->SetBetMag();
    const char* hardTexts[] = {"x3", "x6", "x12", "x24", "x50"};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(hardTexts[i - 1], label(i)) << i;
    room()->m_iDoorMode = 5; // no mode: nothing read, nothing changed
    bar()->SetBetMag();
    EXPECT_EQ("x3", label(1));
}

// The fill grows by 0.1 step a tick, starts at half a step from 0, jumps down at once, plays the
// full-bar animation at 5 and holds steps within 0 to 5.
TEST_F(LuckyFootballBarTest, TheFillGrowsToTheStepAndTheBallFollows)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    const float width = bar()->GetBarSize().width;
    ASSERT_GT(width, 0);
    EXPECT_FALSE(bar()->GetProgress()->isVisible());

    bar()->SetBetProgressIndex(1);
    EXPECT_TRUE(bar()->GetProgress()->isVisible());
    EXPECT_FLOAT_EQ(0.5f, bar()->GetShowIndex());
    const int first = ticksUntilStill(); // 0.5 + 5 x 0.1 in float may need a sixth tick
    EXPECT_GE(first, 5);
    EXPECT_LE(first, 6);
    EXPECT_FLOAT_EQ(width / 5, fillWidth());
    EXPECT_TRUE(ballOn(1));
    EXPECT_EQ(1, ballCount());

    bar()->SetBetProgressIndex(2);
    ticksUntilStill();
    bar()->SetBetProgressIndex(3);
    host.step(1, 1.0f / 30.0f);
    EXPECT_NEAR(2.1f, bar()->GetShowIndex(), 1e-4);
    EXPECT_NEAR(width * 2.1f / 5, fillWidth(), 1e-2);
    EXPECT_TRUE(ballOn(2)); // the ball moves at the end
    const int ticks = ticksUntilStill();
    EXPECT_GE(ticks, 10);
    EXPECT_LE(ticks, 11);
    EXPECT_TRUE(ballOn(3));
    EXPECT_EQ(1, ballCount());
    EXPECT_EQ(nullptr, bar()->getChildByName("fullBar"));

    // Down to 1: at once on the next tick.
    bar()->SetBetProgressIndex(1);
    EXPECT_EQ(1, ticksUntilStill());
    EXPECT_FLOAT_EQ(width / 5, fillWidth());
    EXPECT_TRUE(ballOn(1));

    // Step 5 (and anything above it): the full-bar animation once at the end.
    eng::Node* barBg = ns_bgame_qz_game::FindIn(bar(), "imgBarBG");
    const auto skeletons = [&] {
        int count = 0;
        for (eng::Node* child : barBg->getChildren())
            count += dynamic_cast<eng::spine::SkeletonAnimation*>(child) ? 1 : 0;
        return count;
    };
    bar()->SetBetProgressIndex(99);
    EXPECT_FLOAT_EQ(5.0f, bar()->GetTargetIndex());
    ticksUntilStill();
    EXPECT_FLOAT_EQ(width, fillWidth());
    EXPECT_TRUE(ballOn(5));
    EXPECT_EQ(1, skeletons());
    host.stepSeconds(1.0); // "bar" runs 0.8 s and removes itself
    EXPECT_EQ(0, skeletons());

    // Back to 0, from below 0 as well: no fill, no ball.
    bar()->SetBetProgressIndex(-3);
    EXPECT_FLOAT_EQ(0.0f, bar()->GetTargetIndex());
    EXPECT_FALSE(bar()->GetProgress()->isVisible());
    EXPECT_FLOAT_EQ(0.0f, fillWidth());
    EXPECT_EQ(0, ballCount());
    host.stepSeconds(0.5);
    EXPECT_EQ(0, ballCount());
}

// A series played by hand moves the bar with every goal and a miss takes it back to 0; a table
// notice mid-series shows its step.
TEST_F(LuckyFootballBarTest, TheBarFollowsTheSeries)
{
    ledger.resumeSeries(1000, 0, 2);
    enter();
    EXPECT_FLOAT_EQ(2.0f, bar()->GetTargetIndex());
    host.stepSeconds(1.0);
    EXPECT_TRUE(ballOn(2));
    ledger.scriptShots({true, false}, 1000, 0);
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(2));
    ASSERT_TRUE(playUntil([&] { return room()->m_iProgressIndex == 3 && !view->IsResultHeld(); }));
    EXPECT_FLOAT_EQ(3.0f, bar()->GetTargetIndex());
    host.stepSeconds(1.0);
    EXPECT_TRUE(ballOn(3));
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(3));
    ASSERT_TRUE(playUntil([&] { return room()->m_iProgressIndex == 0 && !view->IsResultHeld(); }));
    EXPECT_FLOAT_EQ(0.0f, bar()->GetTargetIndex());
    EXPECT_EQ(0, ballCount());
    EXPECT_EQ(0, lock());
}

} // namespace
} // namespace footballscreen
