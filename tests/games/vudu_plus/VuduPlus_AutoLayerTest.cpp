#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "games/vudu_plus/VuduPlus_AutoLayer.h"
#include "support/Recorders.h"
#include "tests/games/vudu_plus/VuduPlusFixture.h"

using ns_vudu_plus::VuduPlus_AutoLayer;

namespace {

class VuduPlusAutoLayerTest : public vuduplus::VuduPlusFixture {
protected:
    VuduPlus_AutoLayer* open(bool withCallback)
    {
        auto* layer = VuduPlus_AutoLayer::create();
        if (withCallback)
            layer->initCallback(&vudu);
        host.add(layer, 140);
        host.step();
        return layer;
    }
};

TEST_F(VuduPlusAutoLayerTest, ATapAnywhereEndsAutoPlay)
{
    VuduPlus_AutoLayer* layer = open(true);
    EXPECT_EQ(layer, host.scene()->getChildByName(VuduPlus_AutoLayer::kName));
    auto* tips = dynamic_cast<eng::Label*>(layer->getChildByName("txtTips"));
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ("Click any area to cancel hosting!", tips->getString());
    const eng::Size win = winSize();
    EXPECT_EQ(eng::Vec2(win.width / 2, win.height / 2 - 36), tips->getPosition());
    eng::Node* robot = layer->getChildByName("tuoguanAni");
    ASSERT_NE(nullptr, robot);
    EXPECT_EQ(eng::Vec2(win.width / 2, win.height / 2 + 47), robot->getPosition());

    eng::test::AudioRecorder audio;
    host.tap(eng::Vec2(30, win.height - 30));
    host.tap(eng::Vec2(win.width / 2, win.height / 2));
    EXPECT_EQ((std::vector<std::string>{"tuoguan:0", "tuoguan:0"}), vudu.take());
    host.step(5);
    EXPECT_EQ(2, audio.count("play2d")) << "the button sound per tap";
}

TEST_F(VuduPlusAutoLayerTest, WithoutACallbackATapOnlySounds)
{
    open(false);
    eng::test::AudioRecorder audio;
    host.tap(eng::Vec2(100, 100));
    host.step(5);
    EXPECT_TRUE(vudu.take().empty());
    EXPECT_EQ(1, audio.count("play2d"));
}

} // namespace
