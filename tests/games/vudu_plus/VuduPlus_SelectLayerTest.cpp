/*
 * Opens the shape picker in a test scene, taps its areas and checks the pairs that reach the
 * shared vudu recorder. A choice arrives as {12, shape} and the end of the closing as {12, -2}, in
 * that order. The helper open() hands over the recorder, adds the layer and steps once, tapArea()
 * finds a button by its path, and closes() steps the host until the layer has left the scene. The
 * guided test fills in info before open(), so the layer is built with those values in place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/spine/SkeletonAnimation.h"
#include "games/vudu_plus/VuduPlus_SelectLayer.h"
#include "support/Recorders.h"
#include "tests/games/vudu_plus/VuduPlusFixture.h"

using ns_vudu_plus::VuduPlus_SelectLayer;

namespace {

using Reports = std::vector<std::pair<int, int>>;

class VuduPlusSelectLayerTest : public vuduplus::VuduPlusFixture {
protected:
    // The recorder is set before the layer enters the scene, so a build that needs the callback
    // finds it; with false the layer runs without one.
    VuduPlus_SelectLayer* open(bool withCallback = true)
    {
        auto* layer = VuduPlus_SelectLayer::create();
        if (withCallback)
            layer->initCallback(&vudu);
        host.add(layer, 120);
        host.step();
        return layer;
    }
    bool isOpen() const { return host.scene()->getChildByName(VuduPlus_SelectLayer::kName) != nullptr; }
    bool tapArea(int index)
    {
        // True means that the host could tap the node, not that the layer took the choice: in the
        // guided match areas 0 to 3 return true and report nothing.
        return host.tapNode(std::string(VuduPlus_SelectLayer::kName) + "/btnColor_" + std::to_string(index));
    }
    bool closes() { return host.runUntil([&] { return !isOpen(); }, 120); }
};

TEST_F(VuduPlusSelectLayerTest, EachAreaReportsItsShapeThenTheCloseOnce)
{
    // Area and shape are numbered differently: area 0 reports 2 and area 2 reports 0. The
    // animation name follows the area, so area 0 plays "x1".
    const int shapes[VuduPlus_SelectLayer::kAreaCount] = {2, 1, 0, 3, 4};
    for (int index = 0; index < VuduPlus_SelectLayer::kAreaCount; ++index) {
        SCOPED_TRACE(index);
        vudu.reports.clear();
        VuduPlus_SelectLayer* layer = open();
        ASSERT_NE(nullptr, layer->GetSelectAni());
        eng::test::AudioRecorder audio;
        ASSERT_TRUE(tapArea(index));
        EXPECT_EQ((Reports{{12, shapes[index]}}), vudu.reports);
        ASSERT_NE(nullptr, layer->GetSelectAni()->getCurrent(0));
        EXPECT_EQ("x" + std::to_string(index + 1), layer->GetSelectAni()->getCurrent(0)->getAnimationName());
        ASSERT_TRUE(closes());
        // The 30 extra steps after the layer has gone give a second close report the time to show
        // up.
        host.step(30);
        EXPECT_EQ((Reports{{12, shapes[index]}, {12, -2}}), vudu.reports);
    }
}

TEST_F(VuduPlusSelectLayerTest, OnlyTheFirstTapCounts)
{
    VuduPlus_SelectLayer* layer = open();
    ASSERT_TRUE(tapArea(3));
    ASSERT_TRUE(tapArea(1));
    layer->OnClickColor(nullptr, 4); // the time-out comes too late
    EXPECT_EQ("x4", layer->GetSelectAni()->getCurrent(0)->getAnimationName()) << "the second tap plays nothing";
    ASSERT_TRUE(closes());
    host.step(30);
    EXPECT_EQ((Reports{{12, 3}, {12, -2}}), vudu.reports);
}

TEST_F(VuduPlusSelectLayerTest, ATimeOutOnTheFirstAreaChoosesSquare)
{
    // A seed whose first rand() % 5 picks the leftmost area.
    unsigned seed = 1;
    for (;; ++seed) {
        std::srand(seed);
        if (std::rand() % 5 == 0)
            break;
    }
    // The search has used up the first value, so seeding again replays it. A rand() call made
    // during open() would shift the pick.
    std::srand(seed);
    VuduPlus_SelectLayer* layer = open();
    layer->OnTimeOut();
    EXPECT_EQ((Reports{{12, 2}}), vudu.reports) << "square, not star";
    ASSERT_TRUE(closes());
    EXPECT_EQ((Reports{{12, 2}, {12, -2}}), vudu.reports);
}

TEST_F(VuduPlusSelectLayerTest, TheMaskTakesTapsBesideTheShapes)
{
    open();
    host.tap(eng::Vec2(20, 20));
    host.step(10);
    EXPECT_TRUE(vudu.reports.empty());
    EXPECT_TRUE(isOpen());
    VuduPlus_SelectLayer* layer = static_cast<VuduPlus_SelectLayer*>(host.scene()->getChildByName(VuduPlus_SelectLayer::kName));
    // Areas run from 0 to 4, so 5 and -1 lie just outside the range and must leave the layer
    // unselected and silent.
    layer->OnClickColor(nullptr, 5);
    layer->OnClickColor(nullptr, -1);
    EXPECT_TRUE(vudu.reports.empty());
    EXPECT_FALSE(layer->IsSelected());
}

TEST_F(VuduPlusSelectLayerTest, AGuidedMatchTakesOnlyTheTriangleUnderTheFinger)
{
    info->m_cNewbieGuide = 1;
    info->m_iGuideStep = 13;
    VuduPlus_SelectLayer* layer = open();
    eng::Node* hand = layer->getChildByName("newBieHand");
    ASSERT_NE(nullptr, hand);
    const eng::Size win = winSize();
    EXPECT_EQ(eng::Vec2(win.width / 2 + 418, win.height / 2 + 30), hand->getPosition());
    for (int index = 0; index < 4; ++index)
        ASSERT_TRUE(tapArea(index));
    EXPECT_TRUE(vudu.reports.empty());
    ASSERT_TRUE(tapArea(4));
    ASSERT_TRUE(closes());
    EXPECT_EQ((Reports{{12, 4}, {12, -2}}), vudu.reports);
}

TEST_F(VuduPlusSelectLayerTest, WithoutACallbackTheLayerStillCloses)
{
    open(false);
    EXPECT_EQ(nullptr, host.scene()->getChildByName(VuduPlus_SelectLayer::kName)->getChildByName("newBieHand"));
    ASSERT_TRUE(tapArea(2));
    EXPECT_TRUE(closes());
    EXPECT_TRUE(vudu.reports.empty());
}

TEST_F(VuduPlusSelectLayerTest, WithNothingToPlayTheCloseIsReportedAtOnce)
{
    // Chosen before it was built: no skeleton to close with.
    auto* layer = VuduPlus_SelectLayer::create();
    // No parent owns this layer, so the test holds its own reference until the release at the end.
    layer->retain();
    layer->initCallback(&vudu);
    layer->OnClickColor(nullptr, 1);
    EXPECT_EQ((Reports{{12, 1}, {12, -2}}), vudu.reports);
    layer->OnClickColor(nullptr, 2);
    EXPECT_EQ(2u, vudu.reports.size());
    layer->release();
}

} // namespace
