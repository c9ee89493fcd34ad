/*
 * Checks the cover shown while the game plays for the user: its contents, its entry, and what a
 * tap on it does. Each test adds the layer to the host scene, steps frames, then reads the calls
 * that reached the fixture's vudu callback and the sounds an AudioRecorder caught. Where the
 * recorder is made decides which sounds count, before the layer is added for the entry and after
 * open() for taps.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
        // The callback is optional, and the layer has to work without one.
        if (withCallback)
            layer->initCallback(&vudu);
        host.add(layer, 140);
        host.step(5); // past the entry's pop sound and fade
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

    // Made after open(), so the entry's pop sound is not among the two counted below.
    eng::test::AudioRecorder audio;
    // One tap near a corner and one in the middle show that the whole area reacts. The cover stays
    // up after the first, so the second reports too.
    host.tap(eng::Vec2(30, win.height - 30));
    host.tap(eng::Vec2(win.width / 2, win.height / 2));
    EXPECT_EQ((std::vector<std::string>{"tuoguan:0", "tuoguan:0"}), vudu.take());
    host.step(5);
    EXPECT_EQ(2, audio.count("play2d")) << "the button sound per tap";
}

// The cover enters as a pop-up: its sound, and the dim backdrop fading in from clear.
TEST_F(VuduPlusAutoLayerTest, TheCoverEntersWithThePopSoundAndAFade)
{
    eng::test::AudioRecorder audio;
    auto* layer = VuduPlus_AutoLayer::create();
    layer->initCallback(&vudu);
    host.add(layer, 140);
    eng::Node* splash = layer->getChildByName("splash");
    ASSERT_NE(nullptr, splash);
    host.step();
    // After a single step the fade is still on its way to its final opacity of 180.
    EXPECT_LT(splash->getOpacity(), 180);
    host.step(30);
    EXPECT_EQ(180, splash->getOpacity());
    ASSERT_EQ(1, audio.count("play2d"));
    const std::vector<std::string> lines = audio.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("play2d sounds/lobby_general_popup01.mp3") != std::string::npos;
    })) << "the pop sound of kind 0";
}

TEST_F(VuduPlusAutoLayerTest, WithoutACallbackATapOnlySounds)
{
    open(false);
    eng::test::AudioRecorder audio;
    host.tap(eng::Vec2(100, 100));
    host.step(5);
    // The tap still makes its button sound, but no call may reach the fixture's callback, which
    // this layer was never given.
    EXPECT_TRUE(vudu.take().empty());
    EXPECT_EQ(1, audio.count("play2d"));
}

} // namespace
