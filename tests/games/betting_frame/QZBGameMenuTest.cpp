/*
 * Drives the betting menu and the top layer through taps and stepped frames on a test host. The
 * fixture puts one menu on the scene with a recording owner; tests open the panel by its button,
 * wait out the slide, tap entries and compare the recorded calls. The room info is a global shared
 * between the menu and the tests, so a test changes it first and then asks the menu to refresh.
 * The last test takes the menu off the scene and back on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "games/betting_frame/QZBGameMenu.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/betting_frame/QZB_GameTopLayer.h"
#include "games/betting_frame/QZB_NetworkStatusNode.h"
#include "games/betting_frame/QZB_RoomInfo.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace {

using ns_bgame_qz_game::QZBGameMenu;
using ns_bgame_qz_game::QZB_GameTopLayer;
using ns_bgame_qz_game::QZB_RoomInfo;

// Entries without a recorded name are empty overrides; the other three append to calls, so a test
// checks order as well as count.
class MenuOwner : public ns_bgame_qz_game::QZBIGameCallBack {
public:
    void CallBackGetAward(int, long long) override {}
    void CallBackCloseShop(int, int, int, int) override {}
    void CallBackSendQuickChat(int, int, const char*) override {}
    void CallbackGetDailyTaskReward(int) override {}
    void CallbackShowSet() override { calls.push_back("set"); }
    void CallBackShowRule() override { calls.push_back("rule"); }
    void CallBackQuitGame() override { calls.push_back("quit"); }
    std::vector<std::string> calls;
};

class BettingMenuTest : public tablewidgets::TableWidgetFixture {
protected:
    BettingMenuTest()
    {
        menu = QZBGameMenu::create(1002);
        menu->SetOwner(&owner);
        menu->setPosition(640, 600);
        host.add(menu);
    }
    ~BettingMenuTest() override { delete QZB_RoomInfo::g_pRoomInfo; }

    // Needs both the panel and the catcher behind it, so a false result may mean that just one of
    // them is hidden.
    bool panelShown() const { return menu->GetPanel()->isVisible() && menu->GetBackgroundButton()->isVisible(); }
    // A failed ASSERT returns from this helper alone, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The extra 0.05 seconds carries the clock past the end of the slide.
    void open()
    {
        ASSERT_TRUE(host.tapNode("btnMenu", menu));
        host.stepSeconds(QZBGameMenu::kSlideTime + 0.05);
        ASSERT_TRUE(panelShown());
    }

    MenuOwner owner;
    QZBGameMenu* menu = nullptr;
};

TEST_F(BettingMenuTest, MenuButtonDropsThePanelAndATapOutsideClosesIt)
{
    EXPECT_FALSE(panelShown());
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(menu->GetPanel()->getPosition(), eng::Vec2(0, 0));
    host.tap(eng::Vec2(40, 40));
    EXPECT_FALSE(menu->GetPanel()->isVisible());
    EXPECT_FALSE(menu->GetBackgroundButton()->isVisible());
}

TEST_F(BettingMenuTest, EntriesCallTheOwnerAndClose)
{
    // Each entry closes the panel, so it has to be opened again on every pass.
    for (const std::string entry : {"btnSetting", "btnRule", "btnExit"}) {
        SCOPED_TRACE(entry);
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_TRUE(host.tapNode("clipMenu/imgMenuPanel/" + entry, menu));
        EXPECT_FALSE(panelShown());
    }
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"set", "rule", "quit"}));
}

TEST_F(BettingMenuTest, ExitShowsTheLeaveAfterRoundPicture)
{
    QZB_RoomInfo::sharedRoomInfo()->m_iLeaveAfterRound = 1;
    menu->UpdateAutoExit();
    EXPECT_EQ(menu->GetExitButton()->getNormalFile(), "game_common_back_auto.png");
    QZB_RoomInfo::sharedRoomInfo()->OneGameReset();
    menu->UpdateAutoExit();
    EXPECT_EQ(menu->GetExitButton()->getNormalFile(), "game_common_back.png");
}

TEST_F(BettingMenuTest, TopLayerPlacesTheNodeAndKeepsItHiddenOnRequest)
{
    QZB_GameTopLayer* top = QZB_GameTopLayer::create();
    host.add(top);
    EXPECT_EQ(QZB_GameTopLayer::sharedAGameTopLayer(), top);
    const eng::Size window = winSize();
    // In a 1280 by 720 window this gives 640 + 640 = 1280 and 360 + 360 = 720, the top right
    // corner. The caps matter in larger windows: at a width of 2000, x is 1000 + 840 = 1840.
    EXPECT_EQ(top->GetHolder()->getPosition(),
              eng::Vec2(window.width / 2 + std::min(window.width / 2, 840.0f),
                        std::min(window.height, 1680.0f) / 2 + window.height / 2));
    auto* node = top->GetNetNode();
    EXPECT_FALSE(node->isVisible());
    EXPECT_FLOAT_EQ(node->getScale(), 0.7f);
    top->UpdateNetDelay(120);
    EXPECT_TRUE(node->isVisible());
    top->SetHideNetNode(true);
    top->UpdateNetDelay(130);
    EXPECT_FALSE(node->isVisible());
    // The delay of 130 arrived while the node was hidden and still counts as a sample, next to the
    // 120.
    EXPECT_EQ(node->GetSamples().size(), 2u);
    // The hide request outranks a direct call to show the node.
    top->ShowNetNode(true);
    EXPECT_FALSE(node->isVisible());
    top->removeFromParent();
    host.step();
    EXPECT_EQ(ns_bgame_qz_game::g_pBGameTopLayer, nullptr);
}

} // namespace

namespace {

// A menu back on the scene builds its button and panel again; the catcher stays where it was put.
TEST_F(BettingMenuTest, AMenuBackOnTheSceneBuildsItsPanelAgain)
{
    menu->SetBGBtnOffest(eng::Vec2(71, 57));
    // Leaving the scene drops the parent's reference; this one keeps the menu alive until it is
    // added again.
    eng::RefPtr<QZBGameMenu> held(menu);
    menu->removeFromParent();
    host.add(menu);
    host.step();
    EXPECT_EQ(eng::test::findAll(menu, "btnMenu").size(), 1u);
    ASSERT_NE(menu->GetBackgroundButton(), nullptr);
    EXPECT_EQ(menu->GetBackgroundButton()->getParent(), menu);
    EXPECT_EQ(menu->GetBackgroundButton()->getPosition(), eng::Vec2(71, 57));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(host.tapNode("clipMenu/imgMenuPanel/btnRule", menu));
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(owner.calls, std::vector<std::string>{"rule"});
}

} // namespace
