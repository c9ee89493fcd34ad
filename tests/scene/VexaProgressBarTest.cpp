/*
 * Checks the sizes, visibility and child nodes of two progress bars: one stretches a single fill
 * by percentage, the other lights a number of equal segments. Both get their pictures from sheet
 * frames registered with known sizes, so the expected widths can be worked out by hand.
 * Background, fill and base width are set before the bar is added to the host. Both bars are also
 * taken out and added again, since entering a second time must not leave an extra fill behind.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "scene/VexaProgressBar.h"
#include "scene/VexaProgressBar2.h"
#include "support/Host.h"
#include "support/SheetFrames.h"

namespace {

class ProgressBarTest : public ::testing::Test {
protected:
    // The width of the fill picture matters as well as the two numbers given, because it is the
    // lower limit for the minimum. The height of the fill picture is fixed at 16, which the tests
    // expect to stay unchanged.
    VexaProgressBar* bar(float fillWidth, float full, float minimum)
    {
        eng::test::addSheetFrame("bar_bg.png", eng::Size(40, 20));
        eng::test::addSheetFrame("bar_fill.png", eng::Size(fillWidth, 16));
        VexaProgressBar* bar = VexaProgressBar::create();
        bar->SetProgressBG("bar_bg.png", eng::Rect(4, 4, 2, 2), eng::Size(full, 20));
        bar->SetProgressRes("bar_fill.png", eng::Rect(4, 4, 2, 2));
        bar->SetBaseWidth(full, minimum);
        host.add(bar);
        return bar;
    }

    eng::test::Host host;
};

TEST_F(ProgressBarTest, FillFollowsThePercentageAndNeverGoesBelowItsMinimum)
{
    // The width is 640 * percent / 100, kept between 32 and 640: 1 percent would be 6.4 and
    // becomes 32, 5 percent is exactly 32, 50 percent is 320. The stored value is cut at 100 but
    // not at 0, so -20 is kept as it is while the fill is hidden.
    struct Case {
        int percent;
        bool visible;
        float width;
        int stored;
    } cases[] = {
        {0, false, 32, 0}, {1, true, 32, 1},     {5, true, 32, 5},       {50, true, 320, 50},
        {100, true, 640, 100}, {150, true, 640, 100}, {-20, false, 32, -20},
    };
    VexaProgressBar* progress = bar(20, 640, 32);
    ASSERT_NE(nullptr, progress->GetProgress());
    EXPECT_FLOAT_EQ(32, progress->GetProgress()->getPreferredSize().width) << "minimum width until the first value";
    // The anchor in the middle of the left edge lets the fill grow to the right while its left end
    // stays in place.
    EXPECT_EQ(eng::Vec2(0, 0.5f), progress->GetProgress()->getAnchorPoint());
    for (const Case& c : cases) {
        progress->SetProgress(c.percent);
        EXPECT_EQ(c.visible, progress->GetProgress()->isVisible()) << c.percent;
        EXPECT_FLOAT_EQ(c.width, progress->GetProgress()->getPreferredSize().width) << c.percent;
        EXPECT_FLOAT_EQ(16, progress->GetProgress()->getPreferredSize().height) << c.percent;
        EXPECT_EQ(c.stored, progress->GetProgressValue()) << c.percent;
    }
}

TEST_F(ProgressBarTest, MinimumIsRaisedToTheFillPicture)
{
    VexaProgressBar* progress = bar(24, 200, 10);
    EXPECT_FLOAT_EQ(24, progress->GetMinWidth());
    progress->SetProgress(10); // 20 wide by the percentage
    EXPECT_FLOAT_EQ(24, progress->GetProgress()->getPreferredSize().width);
    // Asking for a smaller minimum later does not get below the 24 of the picture either.
    progress->SetBaseWidth(200, 5);
    EXPECT_FLOAT_EQ(24, progress->GetMinWidth());
    // Leaving and entering again keeps one fill.
    progress->retain();
    // The reference taken above keeps the bar alive while it has no parent.
    progress->removeFromParent();
    host.add(progress);
    progress->release();
    // The fill is recognised by its z order 1; the label uses 2.
    int fills = 0;
    for (eng::Node* child : progress->getChildren())
        fills += child->getLocalZOrder() == 1 ? 1 : 0;
    EXPECT_EQ(1, fills);
}

TEST_F(ProgressBarTest, LabelSitsOnTheBarAndIsReplacedWhole)
{
    VexaProgressBar* progress = bar(20, 300, 20);
    // No label exists yet, so the text is dropped and not kept for the label made next.
    progress->SetLabelString("ignored");
    progress->CreateLabelSys(18, eng::Color4B(1, 2, 3, 255));
    eng::Label* first = progress->GetLabel();
    ASSERT_NE(nullptr, first);
    // The label is centred across the bar: 150 is half of the full width 300.
    EXPECT_EQ(eng::Vec2(150, 8), first->getPosition());
    EXPECT_EQ(2, first->getLocalZOrder());
    progress->SetLabelString("3/10");
    EXPECT_EQ("3/10", first->getString());
    progress->CreateLabelSys(20, eng::Color4B(1, 2, 3, 255));
    EXPECT_NE(first, progress->GetLabel());
    EXPECT_EQ(1, [&] {
        int labels = 0;
        for (eng::Node* child : progress->getChildren())
            labels += dynamic_cast<eng::Label*>(child) ? 1 : 0;
        return labels;
    }()) << "the earlier label is gone";
    progress->SetLabelPosition(eng::Vec2(7, 8));
    EXPECT_EQ(eng::Vec2(7, 8), progress->GetLabel()->getPosition());
}

TEST_F(ProgressBarTest, SegmentedBarLightsWholeSegments)
{
    eng::test::addSheetFrame("seg_bg.png", eng::Size(20, 20));
    eng::test::addSheetFrame("seg_fill.png", eng::Size(10, 10));
    VexaProgressBar2* segments = VexaProgressBar2::create();
    segments->SetProgress(3); // nothing yet
    // Five segments share 300, which gives a step of 60; each background is 2 narrower, hence 58.
    // The backgrounds come first because the fills become their children.
    segments->SetProgressBG("seg_bg.png", eng::Rect(2, 2, 2, 2), eng::Size(300, 30), 5);
    segments->SetProgressRes("seg_fill.png", eng::Rect(2, 2, 2, 2));
    host.add(segments);

    ASSERT_EQ(5u, segments->GetProgressBG().size());
    ASSERT_EQ(5u, segments->GetProgress().size());
    for (int i = 0; i < 5; ++i) {
        eng::Scale9Sprite* background = segments->GetProgressBG()[i];
        EXPECT_EQ(eng::Size(58, 30), background->getPreferredSize()) << i;
        EXPECT_FLOAT_EQ(60.0f * i, background->getPosition().x) << i;
        eng::Scale9Sprite* fill = segments->GetProgress()[i];
        EXPECT_EQ(background, fill->getParent());
        EXPECT_EQ(eng::Size(54, 24), fill->getPreferredSize());
        EXPECT_EQ(eng::Vec2(2, 4), fill->getPosition());
        // The value 3 set before the segments existed is not applied later: after entering, all
        // fills start hidden.
        EXPECT_FALSE(fill->isVisible());
    }
    // Values beyond the five segments light all of them and negative ones light none. The order
    // also goes downwards, from 7 to 1, so segments must be switched off as well as on.
    struct Case {
        int k;
        int lit;
    } cases[] = {{2, 2}, {0, 0}, {5, 5}, {7, 5}, {1, 1}, {-1, 0}};
    for (const Case& c : cases) {
        segments->SetProgress(c.k);
        int lit = 0;
        for (std::size_t i = 0; i < segments->GetProgress().size(); ++i) {
            const bool on = segments->GetProgress()[i]->isVisible();
            EXPECT_EQ(static_cast<int>(i) < c.lit, on) << c.k << " segment " << i;
            lit += on ? 1 : 0;
        }
        EXPECT_EQ(c.lit, lit);
    }
    // Gray applies to all fills, lit or not; after the last case above none of them is visible.
    segments->SetProgressGray(true);
    for (eng::Scale9Sprite* fill : segments->GetProgress())
        EXPECT_EQ(eng::Scale9Sprite::State::GRAY, fill->getState());
    segments->SetProgressGray(false);
    for (eng::Scale9Sprite* fill : segments->GetProgress())
        EXPECT_EQ(eng::Scale9Sprite::State::NORMAL, fill->getState());

    // Entering again makes the fills anew without leaving the old ones behind.
    segments->retain();
    segments->removeFromParent();
    host.add(segments);
    segments->release();
    // The one child is the new fill; an old one left behind would make it two.
    EXPECT_EQ(1u, segments->GetProgressBG()[0]->getChildrenCount());
}

} // namespace
