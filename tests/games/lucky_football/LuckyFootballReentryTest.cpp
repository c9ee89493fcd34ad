// The lucky-football screen's widgets taken off the screen and put back: each builds its
// children again (those of the first entry were freed when it left) and keeps working.
#include "engine/2d/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "games/lucky_football/LuckyFootballAuto.h"
#include "games/lucky_football/LuckyFootballBetBar.h"
#include "games/lucky_football/LuckyFootballDoor.h"
#include "games/lucky_football/LuckyFootballGoldLayer.h"
#include "games/lucky_football/LuckyFootballHelp.h"
#include "games/lucky_football/LuckyFootballMenu.h"
#include "games/lucky_football/LuckyFootballSelect.h"
#include "tests/games/lucky_football/LuckyFootballScreenFixture.h"

namespace footballscreen {
namespace {

class LuckyFootballReentryTest : public LuckyFootballScreenTest {
protected:
    // Off its parent and back at the same order, then a frame.
    void reenter(eng::Node* node)
    {
        ASSERT_TRUE(eng::test::reenter(node));
        host.step();
    }
    bool shown(const char* name) const { return eng::test::isEffectivelyVisible(node(name)); }
};

// Every widget of the screen off and back: one layout each again; the chooser picks a mode
// that the goal and the bar draw, the menu keeps its catcher and opens the rules, the coin
// display and the automatic-bet window are filled, and a shot is played on the grid built again.
TEST_F(LuckyFootballReentryTest, TheScreensWidgetsBuiltAgainKeepWorking)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    const std::vector<eng::Node*> widgets = {view->GetDoor(),      view->GetBetBar(),    view->GetAutoLayer(),
                                             view->GetSelectLayer(), view->GetMenu(),    view->GetHelpLayer(),
                                             view->GetGoldLayer()};
    for (eng::Node* widget : widgets)
        ASSERT_NO_FATAL_FAILURE(reenter(widget));
    for (const char* name : {"btnSelect", "btnFootball", "btnMenu", "imgBarBG", "txtGoldNum", "StartBtn"})
        EXPECT_EQ(1u, eng::test::findAll(view, name).size()) << name;

    ASSERT_TRUE(tap("btnSelect"));
    ASSERT_TRUE(view->GetSelectLayer()->IsSelectOpen());
    EXPECT_TRUE(shown("imgSelectBG"));
    ASSERT_TRUE(tap("btnHard"));
    EXPECT_EQ(2, room()->m_iDoorMode);
    EXPECT_EQ("Soccer_door_scope_S.png", view->GetSelectLayer()->GetDoorPicture());
    EXPECT_EQ("x3", ns_bgame_qz_game::NodeText(ns_bgame_qz_game::FindIn(view->GetBetBar(), "fntBet1")));
    ASSERT_TRUE(tap("btnClose"));
    EXPECT_FALSE(shown("imgSelectBG"));
    ns_lucky_football::LuckyFootballDoor* door = view->GetDoor();
    ASSERT_EQ(12u, door->GetShootBtns().size());
    EXPECT_EQ(door->GetAllShootImg(), door->GetShootBtns()[0]->getParent());

    ns_lucky_football::LuckyFootballMenu* menu = view->GetMenu();
    EXPECT_EQ(eng::Vec2(71, 57), menu->GetBackgroundButton()->getPosition());
    ASSERT_TRUE(tap("btnMenu"));
    EXPECT_TRUE(menu->IsOpen());
    host.stepSeconds(0.4);
    ASSERT_TRUE(tap("btnRule"));
    ns_lucky_football::LuckyFootballHelp* help = view->GetHelpLayer();
    EXPECT_TRUE(help->isVisible());
    ASSERT_NE(nullptr, help->GetRuleList());
    EXPECT_EQ(1u, help->GetRuleList()->getItems().size());
    host.stepSeconds(0.3);
    ASSERT_TRUE(host.tapOn(ns_bgame_qz_game::FindIn(help, "btnRuleClose")));
    EXPECT_FALSE(help->isVisible());

    ASSERT_NE(nullptr, view->GetGoldLayer()->GetGoldNum());
    ASSERT_NE(nullptr, view->GetAutoLayer()->GetDoorPage());
    EXPECT_GT(view->GetAutoLayer()->GetDoorPage()->getPageCount(), 0u);
    EXPECT_EQ(100, view->GetAutoLayer()->GetTimes());

    // Back to the standard goal for a shot on the grid built again.
    ASSERT_TRUE(tap("btnSelect"));
    ASSERT_TRUE(tap("btnStandard"));
    ASSERT_TRUE(tap("btnClose"));
    ASSERT_EQ(18u, door->GetShootBtns().size());
    ASSERT_EQ(1000, room()->m_iBetMoney);
    ledger.scriptShots({true}, 1000, 0);
    const std::size_t shots = sentCount(football::kShotReq);
    ASSERT_NO_FATAL_FAILURE(shoot(3));
    EXPECT_EQ(shots + 1, sentCount(football::kShotReq));
    ASSERT_TRUE(playShown());
    EXPECT_EQ(1, room()->m_iProgressIndex);
    // The goal fills the bar built again.
    ASSERT_NE(nullptr, view->GetBetBar()->GetProgress());
    EXPECT_TRUE(view->GetBetBar()->GetProgress()->isVisible());
    EXPECT_EQ(0, lock());
}

} // namespace
} // namespace footballscreen
