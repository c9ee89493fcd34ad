/*
 * Opens the shape selection layer over a scene and checks what it reports to its owner. A choice
 * is reported at once as event 10 with the shape, and the layer's departure follows some frames
 * later as event 10 with -2. The fixture's recorder, vudu, collects these pairs in order, so the
 * tests compare whole lists and notice extra or misplaced reports as well as wanted ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/spine/SkeletonAnimation.h"
#include "games/vudu_classic/DevaDariviz_SelectLayer.h"
#include "support/Recorders.h"
#include "tests/games/vudu_classic/VuduLayerFixture.h"

using ns_vudu_classic::DevaDariviz_SelectLayer;

namespace {

class SelectLayerTest : public vudulayers::VuduLayerFixture {
protected:
    // The callback is set before the layer enters the scene, and one step runs before a test
    // touches it.
    DevaDariviz_SelectLayer* open()
    {
        auto* layer = DevaDariviz_SelectLayer::create();
        layer->initCallback(&vudu);
        host.add(layer, 110);
        host.step();
        return layer;
    }
    bool isOpen() const { return host.scene()->getChildByName(DevaDariviz_SelectLayer::kName) != nullptr; }
};

TEST_F(SelectLayerTest, EachAreaAsksForItsShapeOnceAndTheLayerLeaves)
{
    struct Case {
        int index;
        int shape;
        const char* voice;
    };
    // Area index and shape number differ: areas 0 and 2 are swapped, so a tap on area 0 reports
    // shape 2 and one on area 2 reports shape 0. Areas 1, 3 and 4 keep their number.
    for (const Case& c : {Case{0, 2, "voice_vudu_squar.mp3"}, Case{1, 1, "voice_vudu_cross.mp3"},
                          Case{2, 0, "voice_vudu_star.mp3"}, Case{3, 3, "voice_vudu_circle.mp3"},
                          Case{4, 4, "voice_vudu_triangle.mp3"}}) {
        SCOPED_TRACE(c.index);
        vudu.reports.clear();
        DevaDariviz_SelectLayer* layer = open();
        ASSERT_NE(nullptr, layer->GetSelectAni());
        eng::test::AudioRecorder audio;
        ASSERT_TRUE(host.tapNode(std::string(DevaDariviz_SelectLayer::kName) + "/btnColor_" + std::to_string(c.index)));
        // The shape must be reported by the tap itself, while the layer is still open.
        EXPECT_EQ((std::vector<std::pair<int, int>>{{10, c.shape}}), vudu.reports);
        ASSERT_TRUE(host.runUntil([&] { return !isOpen(); }, 120));
        EXPECT_EQ((std::vector<std::pair<int, int>>{{10, c.shape}, {10, -2}}), vudu.reports);
        bool voiced = false;
        for (const std::string& line : audio.lines())
            voiced = voiced || line.find(c.voice) != std::string::npos;
        EXPECT_TRUE(voiced) << c.voice;
    }
}

TEST_F(SelectLayerTest, OnlyTheFirstChoiceCounts)
{
    DevaDariviz_SelectLayer* layer = open();
    ASSERT_TRUE(host.tapNode(std::string(DevaDariviz_SelectLayer::kName) + "/btnColor_3"));
    ASSERT_TRUE(host.tapNode(std::string(DevaDariviz_SelectLayer::kName) + "/btnColor_1"));
    layer->OnClickColor(nullptr, 4); // the view's automatic pick comes too late
    ASSERT_TRUE(host.runUntil([&] { return !isOpen(); }, 120));
    // These extra frames give a second choice or a second closing report time to show up.
    host.step(30);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{10, 3}, {10, -2}}), vudu.reports);
}

TEST_F(SelectLayerTest, TheMaskTakesTouchesBesideTheShapes)
{
    open();
    host.tap(eng::Vec2(20, 20));
    host.step(10);
    EXPECT_TRUE(vudu.reports.empty());
    EXPECT_TRUE(isOpen());
}

TEST_F(SelectLayerTest, AnIndexOutsideTheFiveShapesIsIgnored)
{
    DevaDariviz_SelectLayer* layer = open();
    // Valid indexes are 0 to 4, so 5 and -1 are the nearest values on either side. Neither may use
    // up the single choice, which is why index 2 still works below.
    layer->OnClickColor(nullptr, 5);
    layer->OnClickColor(nullptr, -1);
    host.step(10);
    EXPECT_TRUE(vudu.reports.empty());
    EXPECT_FALSE(layer->IsSelected());
    layer->OnClickColor(nullptr, 2);
    ASSERT_TRUE(host.runUntil([&] { return !isOpen(); }, 120));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{10, 0}, {10, -2}}), vudu.reports);
}

} // namespace
