/*
 * Checks how GLView fits a requested design area into a frame under each resolution policy. A
 * table gives the expected scale, resulting design size, visible size and origin for each pair of
 * sizes. Two more tests check that a new frame size applies the policy again, and that an invalid
 * design size changes nothing.
 */
#include <gtest/gtest.h>

#include "engine/2d/GLView.h"

using namespace eng;

namespace {

// design is the size asked for; winSize is what getDesignResolutionSize must return once the
// policy has been applied.
struct PolicyCase {
    ResolutionPolicy policy;
    Size frame;
    Size design;
    float scaleX, scaleY;
    Size winSize;
    Size visible;
    Vec2 origin;
};

TEST(GLViewTest, ResolutionPolicies)
{
    const Size d(960, 640);
    // NO_BORDER at 1920x1080: the ratios are 2 and 1.6875 and the larger is used, so 1080 / 2 =
    // 540 units of height show and the 100 lost are split, giving origin y 50. SHOW_ALL takes the
    // smaller ratio. FIXED_HEIGHT at 1280x960 scales by 1.5, and 1280 / 1.5 = 853.3 is rounded up
    // to 854.
    const std::vector<PolicyCase> cases = {
        {ResolutionPolicy::EXACT_FIT, {1920, 1080}, d, 2, 1.6875f, d, d, {0, 0}},
        {ResolutionPolicy::EXACT_FIT, {480, 640}, d, 0.5f, 1, d, d, {0, 0}},
        {ResolutionPolicy::NO_BORDER, {1920, 1080}, d, 2, 2, d, {960, 540}, {0, 50}},
        {ResolutionPolicy::NO_BORDER, {960, 960}, d, 1.5f, 1.5f, d, {640, 640}, {160, 0}},
        {ResolutionPolicy::SHOW_ALL, {1920, 1080}, d, 1.6875f, 1.6875f, d, d, {0, 0}},
        {ResolutionPolicy::SHOW_ALL, {480, 640}, d, 0.5f, 0.5f, d, d, {0, 0}},
        {ResolutionPolicy::FIXED_HEIGHT, {1920, 1080}, d, 1.6875f, 1.6875f, {1138, 640}, {1138, 640}, {0, 0}},
        {ResolutionPolicy::FIXED_HEIGHT, {1280, 960}, d, 1.5f, 1.5f, {854, 640}, {854, 640}, {0, 0}},
        {ResolutionPolicy::FIXED_WIDTH, {1920, 1080}, d, 2, 2, {960, 540}, {960, 540}, {0, 0}},
        {ResolutionPolicy::FIXED_WIDTH, {1920, 1920}, d, 2, 2, {960, 960}, {960, 960}, {0, 0}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const PolicyCase& c = cases[i];
        RefPtr<GLView> view(GLView::create("view"));
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX) << "case " << i;
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY) << "case " << i;
        EXPECT_EQ(view->getDesignResolutionSize(), c.winSize) << "case " << i;
        EXPECT_FLOAT_EQ(view->getVisibleSize().width, c.visible.width) << "case " << i;
        EXPECT_FLOAT_EQ(view->getVisibleSize().height, c.visible.height) << "case " << i;
        EXPECT_FLOAT_EQ(view->getVisibleOrigin().x, c.origin.x) << "case " << i;
        EXPECT_FLOAT_EQ(view->getVisibleOrigin().y, c.origin.y) << "case " << i;
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
    }
}

TEST(GLViewTest, NewFrameSizeReappliesThePolicyToTheRequestedDesign)
{
    RefPtr<GLView> view(GLView::create("view"));
    view->setFrameSize(1920, 1080);
    view->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_WIDTH);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(960, 540));
    // Width sets the scale: 1080 / 960 = 1.125, and 1920 / 1.125 = 1706.7 rounds up to 1707.
    view->setFrameSize(1080, 1920); // turned to portrait
    EXPECT_EQ(view->getDesignResolutionSize(), Size(960, 1707));
    EXPECT_EQ(view->getRequestedDesignSize(), Size(960, 640));
    view->setFrameSize(1920, 1080);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(960, 540));
}

TEST(GLViewTest, InvalidDesignSizeIsIgnored)
{
    RefPtr<GLView> view(GLView::create("view"));
    view->setFrameSize(800, 600);
    // A zero width rejects the whole call, so the policy is not stored either.
    view->setDesignResolutionSize(0, 600, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::UNKNOWN);
    EXPECT_EQ(view->getDesignResolutionSize(), Size());
}

} // namespace
