/*
 * Checks how a clipping node holds its stencil, when the stencil enters and exits, and how
 * settings and touches treat it. The stencil is held by reference outside the child list, so its
 * enter and exit have to come from the clipping node rather than from the walk over children;
 * Probe counts those calls.
 */
#include <gtest/gtest.h>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/DrawNode.h"
#include "engine/ui/Widget.h"
#include "support/Host.h"

using namespace eng;

namespace {

// Records enter and exit.
class Probe : public Node {
public:
    static Probe* create() { return createAutoreleased<Probe>(); }
    void onEnter() override
    {
        Node::onEnter();
        ++enters;
    }
    void onExit() override
    {
        Node::onExit();
        ++exits;
    }
    int enters = 0;
    int exits = 0;
};

} // namespace

TEST(ClippingNodeTest, StencilIsHeldAndFollowsTheNode)
{
    test::Host host;
    Probe* stencil = Probe::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_EQ(stencil->getReferenceCount(), 2u); // autoreleased + held
    EXPECT_EQ(stencil->getParent(), nullptr);    // not a child
    EXPECT_EQ(clip->getChildrenCount(), 0u);

    host.add(clip);
    EXPECT_TRUE(stencil->isRunning());
    EXPECT_EQ(stencil->enters, 1);

    Probe* next = Probe::create();
    // Swapping the stencil on a running node exits the old one and enters the new one at once,
    // without waiting for a frame.
    clip->setStencil(next);
    EXPECT_EQ(stencil->exits, 1);
    EXPECT_TRUE(next->isRunning());
    // Removing clip may destroy it together with its hold on the stencil, and the counters are
    // read after that.
    RefPtr<Probe> keep(next);
    clip->removeFromParent();
    EXPECT_EQ(next->exits, 1);
    EXPECT_FALSE(next->isRunning());
}

TEST(ClippingNodeTest, EmptyStencilAndSettings)
{
    test::Host host;
    ClippingNode* clip = ClippingNode::create();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getStencil(), nullptr);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1);
    host.add(clip);
    host.step(2);

    clip->setInverted(true);
    EXPECT_TRUE(clip->isInverted());
    // Pairs of the value set and the value read back: the setter clamps to 0..1, so -1 gives 0 and
    // 3 gives 1.
    const std::pair<float, float> thresholds[] = {{0.05f, 0.05f}, {-1, 0}, {3, 1}, {1, 1}};
    for (const auto& t : thresholds) {
        clip->setAlphaThreshold(t.first);
        EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), t.second) << t.first;
    }
    clip->setStencil(nullptr);
    EXPECT_FALSE(clip->hasContent());
    clip->addChild(Node::create());
    EXPECT_TRUE(clip->hasContent());
}

TEST(ClippingNodeTest, HitTestsIgnoreTheStencil)
{
    test::Host host;
    DrawNode* stencil = DrawNode::create();
    const Vec2 corner[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    stencil->drawSolidPoly(corner, 4, Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(Vec2(100, 100));
    ui::Widget* button = ui::Widget::create();
    button->setTouchEnabled(true);
    button->setAnchorPoint(Vec2::ZERO);
    // With a zero anchor the widget covers 100..300 x 100..200, while the stencil covers just
    // 100..110 on both axes.
    button->setContentSize(Size(200, 100));
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    clip->addChild(button);
    host.add(clip);
    host.step(1);

    // Far outside the stencil's 10 x 10 square, inside the widget.
    EXPECT_EQ(test::topHit(Vec2(250, 180)), button);
    host.tap(Vec2(250, 180));
    EXPECT_EQ(clicks, 1);
    // Inversion turns the stencil's inside into the clipped area, yet a tap there must still
    // click.
    clip->setInverted(true);
    host.tap(Vec2(105, 105)); // inside the stencil
    EXPECT_EQ(clicks, 2);
}
