// The mode chooser, the menu, the rules window and the coin display, driven by taps.
#include "engine/2d/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "games/lucky_football/LuckyFootballBetBar.h"
#include "games/lucky_football/LuckyFootballGoldLayer.h"
#include "games/lucky_football/LuckyFootballHelp.h"
#include "games/lucky_football/LuckyFootballMenu.h"
#include "games/lucky_football/LuckyFootballSelect.h"
#include "tests/games/lucky_football/LuckyFootballScreenFixture.h"

namespace footballscreen {
namespace {

using ns_lucky_football::LuckyFootballSelect;

class LuckyFootballSelectMenuTest : public LuckyFootballScreenTest {
protected:
    LuckyFootballSelect* chooser() const { return view->GetSelectLayer(); }
    bool shown(const char* name) const { return eng::test::isEffectivelyVisible(node(name)); }
    std::string firstBarLabel() const
    {
        return ns_bgame_qz_game::NodeText(ns_bgame_qz_game::FindIn(view->GetBetBar(), "fntBet1"));
    }
};

// Each mode chosen by taps: stored, shown, the bar relabelled; closing redraws.
TEST_F(LuckyFootballSelectMenuTest, ModesAreChosenStoredAndShown)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    EXPECT_FALSE(chooser()->IsSelectOpen());
    EXPECT_FALSE(shown("imgSelectBG"));
    EXPECT_TRUE(shown("sprStandard") || !shown("imgSelectBG"));
    struct Case {
        const char* button;
        int mode;
        const char* picture;
        const char* marker;
        const char* label;
    } cases[] = {{"btnHard", 2, "Soccer_door_scope_S.png", "sprHard", "x3"},
                 {"btnChallenge", 1, "Soccer_door_scope_M.png", "sprChallenge", "x2.0"},
                 {"btnStandard", 0, "Soccer_door_scope_L.png", "sprStandard", "x1.5"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(tap("btnSelect")) << c.button;
        ASSERT_TRUE(chooser()->IsSelectOpen());
        EXPECT_TRUE(shown("imgSelectBG"));
        EXPECT_TRUE(shown("btnClose"));
        ASSERT_TRUE(tap(c.button)) << c.button;
        EXPECT_EQ(c.mode, room()->m_iDoorMode) << c.button;
        EXPECT_EQ(c.mode, stored["LUCKY_FOOTBALL_TOTALMODE"]) << c.button;
        EXPECT_EQ(c.picture, chooser()->GetDoorPicture()) << c.button;
        for (const char* marker : {"sprStandard", "sprChallenge", "sprHard"})
            EXPECT_EQ(std::string(marker) == c.marker, node(marker)->isVisible()) << c.button << " " << marker;
        EXPECT_EQ(c.label, firstBarLabel()) << c.button;
        ASSERT_TRUE(tap("btnClose")) << c.button;
        EXPECT_FALSE(chooser()->IsSelectOpen());
        EXPECT_FALSE(shown("imgSelectBG"));
        EXPECT_FALSE(shown("btnClose"));
    }
    // Opening again marks the current mode.
    room()->m_iDoorMode = 2;
    ASSERT_TRUE(tap("btnSelect"));
    EXPECT_EQ("Soccer_door_scope_S.png", chooser()->GetDoorPicture());
    ASSERT_TRUE(tap("btnSelect")); // the same button closes it
    EXPECT_FALSE(chooser()->IsSelectOpen());
    EXPECT_EQ(0, lock());
}

// During a series the chooser refuses with its toast; after the collect it opens again.
TEST_F(LuckyFootballSelectMenuTest, TheChooserIsRefusedDuringASeries)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    ledger.scriptShots({true}, 1000, 0);
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(5));
    ASSERT_TRUE(tap("btnSelect"));
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(LuckyFootballSelect::kRefusedText, toasts.back());
    EXPECT_FALSE(chooser()->IsSelectOpen());
    ASSERT_TRUE(playUntil([&] { return room()->m_iProgressIndex == 1 && !view->IsResultHeld(); }));
    const std::size_t before = toasts.size();
    ASSERT_TRUE(tap("btnSelect"));
    EXPECT_EQ(before + 1, toasts.size());
    EXPECT_FALSE(chooser()->IsSelectOpen());
    EXPECT_FALSE(chooser()->IsSelectEnable());
    ledger.scriptCollect();
    ASSERT_TRUE(tap("btnCollect"));
    ASSERT_TRUE(playUntil([&] { return room()->m_iProgressIndex == 0 && !view->IsResultHeld(); }));
    EXPECT_TRUE(chooser()->IsSelectEnable());
    ASSERT_TRUE(tap("btnSelect"));
    EXPECT_TRUE(chooser()->IsSelectOpen());
    EXPECT_EQ(before + 1, toasts.size());
}

// With no recommendation the stake stays 0: the shot is refused and the chooser and the auto
// button stay usable.
TEST_F(LuckyFootballSelectMenuTest, AShotRefusedForWantOfAStakeLeavesTheWidgetsUsable)
{
    standard.recommend = "";
    ledger.setTables(standard, challenge, hard);
    ledger.noticeOnEntry(0, 0);
    enter();
    ASSERT_EQ(0, room()->m_iBetMoney);
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(3)); // refused
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(QZGameText::getInstance()->GetTextString(kGameId, 4), toasts.back());
    EXPECT_TRUE(chooser()->IsSelectEnable());
    EXPECT_TRUE(node<eng::ui::Widget>("btnAutoBet")->isEnabled());
    ASSERT_TRUE(tap("btnSelect"));
    EXPECT_TRUE(chooser()->IsSelectOpen());
    host.stepSeconds(0.2);
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(0u, sentCount(football::kShotReq));
}

// The table notice mid-series disables the chooser; a mode outside 0 to 2 in it falls back to 0.
TEST_F(LuckyFootballSelectMenuTest, ANoticeMidSeriesWithABadModeFallsBackToStandard)
{
    ledger.resumeSeries(1000, 6, 2);
    enter();
    EXPECT_EQ(0, room()->m_iDoorMode);
    EXPECT_EQ("x1.5", firstBarLabel());
    EXPECT_FALSE(chooser()->IsSelectEnable());
    EXPECT_FALSE(node<eng::ui::Widget>("btnAutoBet")->isEnabled());
}

// The menu: it slides open, opens the rules, closes by the catcher, and leaves storing the choices.
TEST_F(LuckyFootballSelectMenuTest, TheMenuOpensTheRulesAndLeaves)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    ns_lucky_football::LuckyFootballMenu* menu = view->GetMenu();
    EXPECT_EQ(eng::Vec2(-71, -57), menu->getPosition());
    EXPECT_EQ(eng::Vec2(71, 57), menu->GetBackgroundButton()->getPosition());
    ASSERT_TRUE(tap("btnMenu"));
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(menu->GetBackgroundButton()->isVisible());
    EXPECT_GT(menu->GetPanel()->getPositionY(), 300); // sliding in from its height
    host.stepSeconds(0.4);
    EXPECT_EQ(eng::Vec2(0, 40), menu->GetPanel()->getPosition());

    // The rules window with its opening.
    ns_lucky_football::LuckyFootballHelp* help = view->GetHelpLayer();
    EXPECT_FALSE(help->isVisible());
    ASSERT_TRUE(tap("btnRule"));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(help->isVisible());
    EXPECT_LT(help->GetContentNode()->getScale(), 0.8f);
    EXPECT_LT(help->GetMaskLayout()->getOpacity(), 60);
    host.stepSeconds(0.1);
    EXPECT_GT(help->GetContentNode()->getScale(), 0.8f);
    EXPECT_LT(help->GetContentNode()->getScale(), 1.05f);
    host.stepSeconds(0.2);
    EXPECT_EQ(150, help->GetMaskLayout()->getOpacity());
    EXPECT_FLOAT_EQ(1.0f, help->GetContentNode()->getScale());
    EXPECT_EQ(255, help->GetContentNode()->getOpacity());
    EXPECT_EQ(1u, help->GetRuleList()->getItems().size());
    // The dimmer swallows a tap on the screen beneath.
    host.tap(eng::Vec2(640, 680));
    EXPECT_TRUE(help->isVisible());
    ASSERT_TRUE(host.tapOn(ns_bgame_qz_game::FindIn(help, "btnRuleClose")));
    EXPECT_FALSE(help->isVisible());

    // The settings pop-up, added at the view's default order; its close button takes the tap.
    ASSERT_TRUE(tap("btnMenu"));
    host.stepSeconds(0.4);
    ASSERT_TRUE(tap("btnSetting"));
    eng::Node* setting = view->getChildByName("SettingLayer");
    ASSERT_NE(nullptr, setting);
    EXPECT_EQ(0, setting->getLocalZOrder());
    host.stepSeconds(0.3);
    ASSERT_TRUE(host.tapOn(ns_bgame_qz_game::FindIn(setting, "btnClose")));
    host.step(2);
    EXPECT_EQ(nullptr, view->getChildByName("SettingLayer"));

    // A tap anywhere else closes the menu.
    ASSERT_TRUE(tap("btnMenu"));
    host.tap(eng::Vec2(300, 300));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(menu->GetBackgroundButton()->isVisible());

    // Leaving stores the stake index and the mode.
    room()->m_iDoorMode = 1;
    ASSERT_TRUE(tap("btnMenu"));
    host.stepSeconds(0.4);
    ASSERT_TRUE(tap("btnExit"));
    EXPECT_EQ(1, stored["LUCKY_FOOTBALL_TOTALMODE"]);
    EXPECT_EQ(1u, stored.count("LUCKY_FOOTBALL_TOTALMONEY"));
}

// The coin display follows the coins and its button asks for the shop.
TEST_F(LuckyFootballSelectMenuTest, TheCoinDisplayFollowsTheCoinsAndOpensTheShop)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    ns_lucky_football::LuckyFootballGoldLayer* gold = view->GetGoldLayer();
    EXPECT_EQ(eng::Vec2(1280.0f * 250 / 1680, -48), gold->getPosition());
    EXPECT_EQ("10,000", gold->GetGoldNum()->getString());
    ledger.scriptShots({false}, 1000, 0);
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(1));
    EXPECT_EQ("9,000", gold->GetGoldNum()->getString());
    ASSERT_TRUE(playUntil([&] { return !view->IsResultHeld() && room()->m_iProgressIndex == 0 && sentCount(football::kShotReq) == 1; }));
    EXPECT_EQ(0, view->GetRechargeOpen());
    ASSERT_TRUE(tap("btnAddGold"));
    EXPECT_EQ(1, view->GetRechargeOpen());
    EXPECT_FALSE(view->IsShopFromGold()); // taken by the recharge offer
    EXPECT_FALSE(view->IsBankrupt());
}

// A connection taken again rebuilds the widgets through ResetAllGameInfo and AddGameElement: one
// of each, the touch guard and the listeners once, each listener reaching the new widget.
TEST_F(LuckyFootballSelectMenuTest, AReconnectRebuildsTheWidgetsOnce)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    const std::vector<std::string> names = {"btnSelect", "btnMenu", "StopBtnBG", "btnAutoBet", "btnStopAuto"};
    for (const std::string& name : names)
        ASSERT_EQ(1u, eng::test::findAll(view, name).size()) << name;
    server.main().feedClose();
    ASSERT_TRUE(host.pumpUntil([&] { return view->GetNetworkLost() == 1 && !view->GetLogic()->IsMainSocketConnect(); }));
    room()->m_vcBetLimit[0].clear();
    later.boxAction();
    host.stepSeconds(0.2);
    ASSERT_TRUE(host.pumpUntil([&] { return view->GetLogic()->IsMainSocketConnect() && !room()->m_vcBetLimit[0].empty(); }));
    host.step(2);
    for (const std::string& name : names)
        EXPECT_EQ(1u, eng::test::findAll(view, name).size()) << name;
    ASSERT_NE(nullptr, chooser());
    EXPECT_NE(nullptr, chooser()->getParent());
    ASSERT_TRUE(tap("btnSelect"));
    EXPECT_TRUE(chooser()->IsSelectOpen());
    ASSERT_TRUE(tap("btnSelect"));
    ASSERT_TRUE(tap("btnMenu"));
    host.stepSeconds(0.4);
    ASSERT_TRUE(tap("btnRule"));
    EXPECT_TRUE(view->GetHelpLayer()->isVisible());
    ASSERT_TRUE(host.tapOn(ns_bgame_qz_game::FindIn(view->GetHelpLayer(), "btnRuleClose")));
    EXPECT_FALSE(view->GetHelpLayer()->isVisible());
    EXPECT_EQ(0, lock());
}

} // namespace
} // namespace footballscreen
