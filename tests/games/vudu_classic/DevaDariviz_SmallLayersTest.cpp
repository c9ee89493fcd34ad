/*
 * Drives three small layers through a test host: the single game setup, the newbie guide figure
 * and the mask shown during hosting. The tests open a layer, let time pass with host.stepSeconds,
 * click parts found by path, and then read the table record in info, the stored settings and the
 * calls collected by vudu. A layer that gets vudu through initCallback reports its buttons there,
 * so a test sees what was asked for without a running match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/BaseLogic.h"
#include "games/vudu_classic/DevaDariviz_AutoLayer.h"
#include "games/vudu_classic/DevaDariviz_NewbieGuideLayer.h"
#include "games/vudu_classic/DevaDariviz_SingleGameLayer.h"
#include "support/Recorders.h"
#include "tests/games/vudu_classic/VuduLayerFixture.h"

using ns_vudu_classic::DevaDariviz_AutoLayer;
using ns_vudu_classic::DevaDariviz_NewbieGuideLayer;
using ns_vudu_classic::DevaDariviz_SingleGameLayer;

namespace {

class SingleGameLayerTest : public vudulayers::VuduLayerFixture {
protected:
    // The environment is set before create and the view is connected before the layer enters the
    // scene, so the layer is complete when its time starts. A second call replaces held and so
    // gives up the first layer.
    DevaDariviz_SingleGameLayer* open(int env = 1)
    {
        BaseLogic::getInstance()->setEnv(env);
        layer = DevaDariviz_SingleGameLayer::create();
        held = eng::RefPtr<DevaDariviz_SingleGameLayer>(layer); // it removes itself when it closes
        layer->initCallback(&vudu);
        host.add(layer, 100);
        host.stepSeconds(0.7);
        return layer;
    }
    eng::Node* part(const std::string& path) const
    {
        return eng::test::find(layer->getRootNode(), path);
    }
    // The sprite shows the frame of that name.
    bool shows(const std::string& path, const std::string& frame) const
    {
        // The cast yields null for a missing part as well as for a part that is no sprite, and
        // both count as not shown. Frames are compared by address with the cache entry.
        auto* sprite = dynamic_cast<eng::Sprite*>(part(path));
        return sprite && sprite->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }
    bool click(const std::string& path) { return host.click(dynamic_cast<eng::ui::Widget*>(part(path))); }
    // Can be asked after closing too, because held keeps the layer alive once its parent has let
    // it go.
    bool isOpen() const { return layer->getParent() != nullptr; }

    DevaDariviz_SingleGameLayer* layer = nullptr;
    eng::RefPtr<DevaDariviz_SingleGameLayer> held;
    const std::string players = "imgRightMiddle/sprBG/nodePlayer/";
    const std::string modes = "imgRightMiddle/sprBG/nodeMode/";
};

// Modes count from 1 while the picture names count from 0, so mode 1 is spr0 and mode 3 is spr2.
// Chosen and unchosen options use different frames, for two players text01 against text08.
TEST_F(SingleGameLayerTest, WithoutStoredChoiceTwoPlayersAndEasyRobotsAndTheLayoutPictures)
{
    open();
    EXPECT_EQ(2, info->m_iSinglePlayerNum);
    EXPECT_EQ(1, info->m_iSingleMode);
    EXPECT_TRUE(shows(players + "spr2Players", "Vudu_offline_text01.png"));
    EXPECT_TRUE(shows(players + "spr4Players", "Vudu_offline_text09.png"));
    EXPECT_TRUE(shows(modes + "spr0", "Vudu_offline_text03.png"));
}

TEST_F(SingleGameLayerTest, TheStoredChoiceIsShownSelected)
{
    eng::Settings::getInstance()->setIntegerForKey(DevaDariviz_SingleGameLayer::kPlayerNumKey, 4);
    eng::Settings::getInstance()->setIntegerForKey(DevaDariviz_SingleGameLayer::kModeKey, 3);
    open();
    EXPECT_EQ(4, info->m_iSinglePlayerNum);
    EXPECT_EQ(3, info->m_iSingleMode);
    EXPECT_TRUE(shows(players + "spr4Players", "Vudu_offline_text02.png"));
    EXPECT_TRUE(shows(players + "spr2Players", "Vudu_offline_text08.png"));
    EXPECT_TRUE(shows(modes + "spr2", "Vudu_offline_text04.png"));
    EXPECT_EQ(eng::Vec2(218.4f, -3.39f), part(players + "sprSelect")->getPosition());
    EXPECT_EQ(eng::Vec2(288.4f, -3.39f), part(modes + "sprSelect")->getPosition());
}

TEST_F(SingleGameLayerTest, StartingStoresTheChoiceAndCloses)
{
    open();
    eng::test::LogRecorder log;
    ASSERT_TRUE(click(players + "btn4"));
    // btn1 is the second button and gives mode 2, which puts the marker at x 2.4; mode 3 has it at
    // 288.4.
    ASSERT_TRUE(click(modes + "btn1"));
    EXPECT_TRUE(shows(modes + "spr1", "Vudu_offline_text05.png"));
    EXPECT_EQ(eng::Vec2(2.4f, -3.39f), part(modes + "sprSelect")->getPosition());
    ASSERT_TRUE(click("imgRightMiddle/sprBG/btnStart"));
    EXPECT_EQ((std::vector<std::string>{"start"}), vudu.take());
    EXPECT_EQ(4, eng::Settings::getInstance()->getIntegerForKey(DevaDariviz_SingleGameLayer::kPlayerNumKey));
    EXPECT_EQ(2, eng::Settings::getInstance()->getIntegerForKey(DevaDariviz_SingleGameLayer::kModeKey));
    EXPECT_TRUE(log.contains("SetVuduMode PlayNum:4, Mode:2"));
    // The view is told within the click, while the layer gets up to 0.5 s to leave its parent.
    host.stepSeconds(0.5);
    EXPECT_FALSE(isOpen());
}

TEST_F(SingleGameLayerTest, AnOddPlayerCountChangesNoPictureButIsKept)
{
    open();
    // The record takes the 3 as it is, and the pictures stay on the two-player choice made by
    // open.
    layer->SetPlayerNumUi(3);
    EXPECT_EQ(3, info->m_iSinglePlayerNum);
    EXPECT_TRUE(shows(players + "spr2Players", "Vudu_offline_text01.png"));
    layer->SetModeUi(9);
    EXPECT_TRUE(shows(modes + "spr2", "Vudu_offline_text04.png")) << "any other mode shows as hard";
}

TEST_F(SingleGameLayerTest, LeavingAsksTheViewToQuit)
{
    open();
    ASSERT_TRUE(click("imgRightTop/btnExit"));
    EXPECT_EQ((std::vector<std::string>{"quit"}), vudu.take());
    EXPECT_TRUE(isOpen());
}

TEST_F(SingleGameLayerTest, OnlyTheTestEnvironmentTakesAPresetDeck)
{
    info->m_iPresetOn = 7;
    info->m_vcPresetCards = {1, 2};
    open(1);
    EXPECT_EQ(nullptr, layer->GetPresetOnBox());
    // Without the boxes a start must leave the preset values alone: the flag stays 7 and the deck
    // stays 1, 2.
    layer->OnClickBtnStart(nullptr);
    EXPECT_EQ(7, info->m_iPresetOn);
    EXPECT_EQ((std::vector<int32_t>{1, 2}), info->m_vcPresetCards);
    host.stepSeconds(0.5);

    open(0);
    ASSERT_NE(nullptr, layer->GetPresetOnBox());
    EXPECT_EQ(eng::Vec2(-1000, -50), layer->GetPresetOnBox()->getPosition());
    host.type(layer->GetPresetOnBox(), "1");
    host.pressReturn(layer->GetPresetOnBox());
    host.type(layer->GetPresetOnlyBox(), "x");
    host.pressReturn(layer->GetPresetOnlyBox());
    // The text is split at the commas, giving the cards 3, 17 and 70, in the order typed.
    host.type(layer->GetPresetCardsBox(), "3,17,70");
    host.pressReturn(layer->GetPresetCardsBox());
    layer->OnClickBtnStart(nullptr);
    EXPECT_EQ(1, info->m_iPresetOn);
    EXPECT_EQ(0, info->m_iPresetOnly) << "not a number";
    EXPECT_EQ((std::vector<int32_t>{3, 17, 70}), info->m_vcPresetCards);
}

class NewbieGuideLayerTest : public vudulayers::VuduLayerFixture {};

TEST_F(NewbieGuideLayerTest, TheFigureSlidesInWithBothLines)
{
    auto* guide = DevaDariviz_NewbieGuideLayer::create();
    host.add(guide, 50);
    host.step();
    ASSERT_NE(nullptr, guide->GetRole());
    ASSERT_NE(nullptr, guide->GetDesc0());
    ASSERT_NE(nullptr, guide->GetDesc1());
    EXPECT_FALSE(guide->GetRole()->isVisible());

    // The figure is hidden until this call, which puts it at x 586 and fully transparent. These
    // start values are checked before time moves on, since 0.25 s later it stands at x 0 with
    // opacity 255.
    guide->showStepOneAni("Play a card of the same shape", "or of the same number");
    EXPECT_TRUE(guide->GetRole()->isVisible());
    EXPECT_EQ(0, guide->GetRole()->getOpacity());
    EXPECT_FLOAT_EQ(586, guide->GetRole()->getPositionX());
    EXPECT_EQ("Play a card of the same shape", guide->GetDesc0()->getString());
    EXPECT_EQ("or of the same number", guide->GetDesc1()->getString());
    host.stepSeconds(0.25);
    EXPECT_FLOAT_EQ(0, guide->GetRole()->getPositionX());
    EXPECT_EQ(255, guide->GetRole()->getOpacity());
}

class AutoLayerTest : public vudulayers::VuduLayerFixture {};

TEST_F(AutoLayerTest, AClickAnywhereEndsHostingAndTheViewRemovesTheMask)
{
    auto* mask = DevaDariviz_AutoLayer::create();
    mask->initCallback(&vudu);
    host.add(mask, 100);
    host.step();
    ASSERT_EQ(mask, host.scene()->getChildByName(DevaDariviz_AutoLayer::kName));
    auto* tips = dynamic_cast<eng::Label*>(mask->getChildByName("txtTips"));
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ("Click any area to cancel hosting!", tips->getString());
    EXPECT_NE(nullptr, mask->getChildByName("tuoguanAni"));

    // Two points far apart stand for the whole area. Each tap reports tuoguan:0 and the mask stays
    // in the scene, so the second tap still finds it; taking it away is left to the view.
    for (const eng::Vec2& point : {eng::Vec2(30, 30), eng::Vec2(1200, 650)})
        host.tap(point);
    EXPECT_EQ((std::vector<std::string>{"tuoguan:0", "tuoguan:0"}), vudu.take());
    EXPECT_EQ(mask, host.scene()->getChildByName(DevaDariviz_AutoLayer::kName));
}

} // namespace
