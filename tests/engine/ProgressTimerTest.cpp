/*
 * Checks a node that shows part of a sprite according to a percentage: its defaults and clamping,
 * the rectangle visible in bar mode, and the actions that move the percentage over time. Each test
 * creates a test::Host before any engine object. Actions advance only through host.step(), which
 * takes a number of frames and the seconds per frame, and the target has to be added to the host
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/actions/ActionInterval.h"
#include "engine/2d/actions/ProgressActions.h"
#include "support/Host.h"

using namespace eng;

namespace {

// The result still has the default radial type, so a test about bars has to call setType() itself.
// The size is cut to whole pixels for the texture.
ProgressTimer* makeBar(Size size)
{
    Texture2D* texture = Texture2D::create("bar", static_cast<int>(size.width), static_cast<int>(size.height));
    return ProgressTimer::create(Sprite::createWithTexture(texture));
}

} // namespace

TEST(ProgressTimerTest, CreateTakesTheSprite)
{
    test::Host host;
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    Sprite* sprite = Sprite::createWithTexture(Texture2D::create("ring", 80, 40));
    ProgressTimer* progress = ProgressTimer::create(sprite);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getSprite(), sprite);
    // One reference is from creation and still waits in the autorelease pool, the other is the
    // timer's.
    EXPECT_EQ(sprite->getReferenceCount(), 2u);
    EXPECT_EQ(progress->getContentSize(), Size(80, 40));
    EXPECT_EQ(progress->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 0);
    EXPECT_EQ(progress->getMidpoint(), Vec2(0.5f, 0.5f));

    progress->setType(ProgressTimer::Type::BAR);
    progress->setReverseDirection(true);
    // Midpoint and change rate are limited to 0..1 on each axis: the 2 becomes 1 here, and the -1
    // below becomes 0.
    progress->setMidpoint(Vec2(0, 2));
    progress->setBarChangeRate(Vec2(1, -1));
    EXPECT_EQ(progress->getType(), ProgressTimer::Type::BAR);
    EXPECT_TRUE(progress->isReverseDirection());
    EXPECT_EQ(progress->getMidpoint(), Vec2(0, 1));
    EXPECT_EQ(progress->getBarChangeRate(), Vec2(1, 0));

    // Colour and opacity set on the timer are passed on to its sprite.
    progress->setColor(Color3B::RED);
    progress->setOpacity(100);
    EXPECT_EQ(sprite->getColor(), Color3B::RED);
    EXPECT_EQ(sprite->getOpacity(), 100);
}

TEST(ProgressTimerTest, PercentageIsClamped)
{
    test::Host host;
    ProgressTimer* progress = makeBar(Size(10, 10));
    // NaN has its own entry because each ordered comparison with it is false, so a clamp made of
    // comparisons could let it through. It follows 33.5 on the same timer, so the expected 0
    // cannot be a leftover.
    const std::pair<float, float> cases[] = {
        {50, 50}, {0, 0}, {100, 100}, {-5, 0}, {150, 100}, {33.5f, 33.5f},
        {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 100},
    };
    for (const auto& c : cases) {
        progress->setPercentage(c.first);
        EXPECT_FLOAT_EQ(progress->getPercentage(), c.second) << c.first;
    }
}

TEST(ProgressTimerTest, BarShowsThePartGrowingFromTheMidpoint)
{
    test::Host host;
    ProgressTimer* bar = makeBar(Size(200, 20));
    bar->setType(ProgressTimer::Type::BAR);
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect visible;
    };
    // The rate selects the axes that shrink and the midpoint fixes where the visible part stays
    // anchored. With midpoint x 1 and 25 percent, the width is 200 * 0.25 = 50 and the left edge 1
    // * (200 - 50) = 150. With midpoint x 0.5 and 50 percent, the width is 100 and the left edge
    // 0.5 * 100 = 50. An axis with rate 0 keeps its full size.
    const Case cases[] = {
        {{0, 0}, {1, 0}, 25, Rect(0, 0, 50, 20)},      // left to right
        {{1, 0}, {1, 0}, 25, Rect(150, 0, 50, 20)},    // right to left
        {{0.5f, 0}, {1, 0}, 50, Rect(50, 0, 100, 20)}, // out of the middle
        {{0, 0}, {0, 1}, 50, Rect(0, 0, 200, 10)},     // bottom to top
        {{0, 0}, {1, 1}, 0, Rect(0, 0, 0, 0)},
        {{0, 0}, {1, 0}, 100, Rect(0, 0, 200, 20)},
    };
    for (const Case& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        EXPECT_EQ(bar->getVisibleRect(), c.visible) << c.percent;
    }
    // The last case left the percentage at 100, so the radial type shows the whole sprite; at 0 it
    // shows nothing.
    bar->setType(ProgressTimer::Type::RADIAL);
    EXPECT_EQ(bar->getVisibleRect(), Rect(0, 0, 200, 20));
    bar->setPercentage(0);
    EXPECT_EQ(bar->getVisibleRect(), Rect::ZERO);
}

TEST(ProgressTimerTest, ProgressActionsDriveIt)
{
    test::Host host;
    ProgressTimer* progress = makeBar(Size(10, 10));
    host.add(progress);
    progress->setPercentage(20);
    // Starts from the current percentage, so halfway it stands at 20 + (70 - 20) * 0.5 = 45.
    progress->runAction(ProgressTo::create(1.0f, 70));
    host.step(1, 0.5f); // next-frame rule: the action starts counting now
    EXPECT_NEAR(progress->getPercentage(), 45, 1e-3);
    host.step(1, 0.5f);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 70);

    // Begins at its own 100, not at the 70 reached above: after 0.1 of 0.4 seconds it is at 75.
    progress->runAction(ProgressFromTo::create(0.4f, 100, 0));
    host.step(1, 0.1f);
    EXPECT_NEAR(progress->getPercentage(), 75, 1e-3);
    host.step(3, 0.1f);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 0);

    progress->runAction(ProgressTo::create(0.1f, 500)); // clamped by the node
    host.step(2, 0.1f);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 100);
}

// One action run again on another target drives the one it runs on; on a node that shows no
// percentage it changes nothing.
TEST(ProgressTimerTest, AProgressActionRunAgainDrivesItsNewTarget)
{
    test::Host host;
    ProgressTimer* first = makeBar(Size(10, 10));
    ProgressTimer* second = makeBar(Size(10, 10));
    Node* plain = Node::create();
    for (Node* node : {static_cast<Node*>(first), static_cast<Node*>(second), plain})
        host.add(node);
    // Held by the test because the action is run three times and must outlive each run.
    RefPtr<ProgressTo> action(ProgressTo::create(0.2f, 60));
    first->runAction(action.get());
    // One step more than the 0.2 seconds need, so the first run is over before the action gets
    // another target.
    host.step(3, 0.1f);
    EXPECT_FLOAT_EQ(first->getPercentage(), 60);
    second->runAction(action.get());
    host.step(1, 0.1f);
    // The start value is taken afresh from the new target: halfway from 0 to 60 is 30.
    EXPECT_NEAR(second->getPercentage(), 30, 1e-3);
    // Moved away from 60 during the second run, so that a write to the old target would show.
    first->setPercentage(10);
    host.step(1, 0.1f);
    EXPECT_FLOAT_EQ(second->getPercentage(), 60);
    EXPECT_FLOAT_EQ(first->getPercentage(), 10);
    plain->runAction(action.get());
    host.step(3, 0.1f);
    EXPECT_FLOAT_EQ(second->getPercentage(), 60);
    EXPECT_FLOAT_EQ(first->getPercentage(), 10);
}
