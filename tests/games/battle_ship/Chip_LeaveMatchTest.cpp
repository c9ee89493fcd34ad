// A battle-ship match in which the player chooses "leave after this match" from the top layer's
// menu: the word tip and the end mark show on the own panel, the match plays to its result, and
// continue on the result screen leaves for the lobby in landscape without a change-table request.
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "framework/QZGameBaseText.h"
#include "games/battle_ship/BattleChip_GameMenu.h"
#include "games/battle_ship/Chip_GameTopLayer.h"
#include "games/battle_ship/Chip_GameWordTips.h"
#include "games/battle_ship/Chip_Messages.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "games/battle_ship/Chip_ResultLayer.h"
#include "tests/games/battle_ship/ChipMatchFixture.h"

namespace chipmatch {
namespace {

using ns_battle_ship::Chip_GameTopLayer;

class ChipLeaveMatchTest : public ChipMatchFixture {
protected:
    // The menu opened by its button, and its lobby entry.
    ns_battle_ship::BattleChip_GameMenu* openMenu()
    {
        Chip_GameTopLayer* top = view()->GetGameTopLayer();
        EXPECT_TRUE(host.tapOn(top->GetMenuButton()));
        host.stepSeconds(0.3);
        return dynamic_cast<ns_battle_ship::BattleChip_GameMenu*>(top->getChildByName(Chip_GameTopLayer::kGameMenu));
    }
    bool changeTableSent()
    {
        for (const std::string& leave : sent(QZA_GameView::kLeaveTableReq))
            if (static_cast<uint8_t>(leave[12]) == 2)
                return true;
        return false;
    }
};

TEST_F(ChipLeaveMatchTest, LeaveAfterThisMatchChosenDuringItLeavesForTheLobbyAtContinue)
{
    QZGameBaseText::ReadGameBaseText(0);
    ASSERT_NO_FATAL_FAILURE(playIntoTheAttackPhase());
    ns_battle_ship::BattleChip_GameMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(host.tapOn(menu->GetLobbyButton()));
    EXPECT_EQ(model()->m_iEndAction, QZA_TableInfo::END_QUIT);
    // The word tip with base text 6 and the end mark on the own panel.
    ns_battle_ship::Chip_GameWordTips* tips = ns_battle_ship::Chip_GameWordTips::sharedGameWordTips();
    ASSERT_EQ(tips->getParent(), view());
    ASSERT_NE(tips->GetBox(), nullptr);
    auto* line = dynamic_cast<eng::Label*>(tips->GetBox()->getChildren().at(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), QZGameBaseText::GetText(6));
    EXPECT_NE(view()->GetPlayerInfo(1)->GetEndMark(), nullptr);
    host.stepSeconds(3.0);
    EXPECT_EQ(tips->getParent(), nullptr) << "the tip's 2 s and its fade";
    EXPECT_NE(view()->GetPlayerInfo(1)->GetEndMark(), nullptr) << "the mark stays";
    // The own shot ends the match, lost.
    msg::Result over;
    over.win = 0;
    over.continueTime = 9;
    msg::Attack shot;
    shot.cell = 5;
    shot.targets = {msg::Target{}};
    server.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ, {{msg::attack(shot), msg::result(over)}});
    ASSERT_TRUE(tapSquare(0, 5));
    ASSERT_TRUE(pump([] { return ns_battle_ship::Chip_ResultLayer::shareGameResult() != nullptr; }, 600));
    ns_battle_ship::Chip_ResultLayer* result = ns_battle_ship::Chip_ResultLayer::shareGameResult();
    host.stepSeconds(2.2); // the buttons show after 2 s
    EXPECT_EQ(static_cast<uint8_t>(sent(QZA_GameView::kLeaveTableReq).back()[12]), 99) << "the result's stand-up";
    // Continue leaves the game: the lobby in landscape, no change of table asked for.
    later.calls.clear();
    ASSERT_TRUE(host.tapOn(result->GetNextButton()));
    ASSERT_TRUE(pump([] { return view() == nullptr || !view()->isRunning(); }, 120)) << "the table is left";
    host.stepSeconds(2.0); // the scene turns before it shows the lobby
    EXPECT_EQ(GameSceneBase::m_iGameOrientation, 0) << "back in landscape";
    bool lobby = false;
    for (const std::string& call : later.calls)
        lobby = lobby || call.rfind("lobby:", 0) == 0;
    EXPECT_TRUE(lobby) << "the lobby is shown";
    EXPECT_FALSE(changeTableSent());
    expectLockBalanced();
}

} // namespace
} // namespace chipmatch
