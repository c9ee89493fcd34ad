#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "games/battle_ship/Chip_GameMap.h"
#include "games/battle_ship/Chip_GameView.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "support/BattleShipMessages.h"
#include "support/GameTestServer.h"
#include "support/TableMatchFixture.h"
#include "support/TableMessages.h"

namespace chipmatch {

using eng::test::GameTestServer;
using eng::test::kOtherId;
using eng::test::kOwnId;
using eng::test::TcpScriptStep;
using ns_battle_ship::Chip_GameView;
using ns_battle_ship::Chip_TableInfo;
namespace table = eng::test::table;
namespace msg = battleship::msg;

inline const msg::Fleet kDealt = {{0, 1, 0}, {1, 22, 0}, {3, 32, 0}, {5, 41, 0}, {17, 51, 0}};

// A battle-ship table on the scripted game server: the player on server seat 0 (client seat 1),
// the opponent on server seat 1; every frame is watched for a message held behind the lock.
class ChipMatchFixture : public eng::test::TableMatchFixture<Chip_GameView> {
protected:
    ChipMatchFixture() : TableMatchFixture(eng::Size(720, 1280)) {}

    static table::Player player(int serverSeat)
    {
        table::Player p;
        p.userId = serverSeat == 0 ? kOwnId : kOtherId;
        p.seat = serverSeat;
        p.nickname = serverSeat == 0 ? "Me" : "Other";
        return p;
    }
    // The player is let in and seated alone; the opponent comes at the gate "opponent".
    void serveTable(const msg::Fleet& dealt, const std::string& rejoinPart = std::string())
    {
        server.setAuthenAnswer(letIn());
        msg::GameInfo info;
        info.table.minPlayers = 2;
        info.table.startTime = 10; // the frame's own ready waits; the match screen's comes first
        info.table.turnTime = 10;
        info.baseScore = 1000;
        info.value = shipValue;
        server.setReplies(GameTestServer::kAuthenReq, {msg::gameInfo(info)});
        server.setReplies(QZA_GameView::kSitDownReq, {table::sitDownRes(0, 0, 7), table::playerInfo(player(0))});
        server.setReplies(QZA_GameView::kReadyReq, {msg::gameStart(dealt, 30)});
        std::vector<TcpScriptStep> script = {TcpScriptStep::waitGate("opponent"),
                                             GameTestServer::sendMessages({table::playerInfo(player(1))})};
        script.insert(script.end(), extraScript.begin(), extraScript.end());
        if (!rejoinPart.empty()) {
            script.push_back(TcpScriptStep::waitGate("relogin"));
            script.push_back(GameTestServer::sendMessages({table::relogin(7, 3, rejoinPart)}));
        }
        server.main().setScriptFor(0, script);
        ASSERT_TRUE(server.start());
    }
    // Seated with the opponent, the fleet placed as dealt and the own turn of the attack phase
    // reached: `fixed` is what the fleet notice brings besides the fleet, `firstTurn` the turn
    // after it, `onPlacing` runs while the placement shows.
    void playIntoTheAttackPhase(msg::FleetFix fixed = {}, const std::string& firstTurn = msg::turn(0, 10, 1, 0),
                                const std::function<void()>& onPlacing = {})
    {
        ASSERT_NO_FATAL_FAILURE(serveTable(kDealt));
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_TRUE(pump([] { return view()->GetMatchLayer() != nullptr && model()->GetClientPlayer(1) != nullptr; }));
        fixed.fleet = kDealt;
        server.queueReplies(ns_battle_ship::SHIP_MSG_PLACEMENT_DONE_REQ,
                            {{msg::ready(0), msg::ready(1), msg::fleetNotice(fixed), firstTurn}});
        server.main().release("opponent");
        ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_SETTING; }));
        if (onPlacing) {
            ASSERT_NO_FATAL_FAILURE(onPlacing());
        }
        EXPECT_TRUE(host.tapOn(view()->GetReadyButton()));
        ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_ATTACK && idle(); }));
    }
    static Chip_TableInfo* model() { return Chip_TableInfo::sharedChessTableInfo(); }

    bool pump(const std::function<bool()>& done, int frames = 2000)
    {
        return host.runUntil(
            [&] {
                if (GameViewBase::m_iLockMainMsgCount > 0 && view() && view()->GetQueuedMsgCount() > 0)
                    heldBehindLock = true;
                return done();
            },
            frames);
    }
    static bool idle() { return GameViewBase::m_iLockMainMsgCount == 0 && view()->GetQueuedMsgCount() == 0; }
    // The centre of a square on the screen, from the three markers of the own panel: columns a
    // ninth of Node_0 -> Node_1 apart from Node_2, rows a sixth of Node_2 -> Node_0 apart below it;
    // the enemy panel carries the same inner layout.
    static eng::Vec2 squareOnScreen(int board, int cell)
    {
        eng::Node* own = view()->GetMap()->GetPanel(1);
        eng::Node* panel = view()->GetMap()->GetPanel(board);
        const eng::Vec2 n0 = own->getChildByName("Node_0")->getPosition();
        const eng::Vec2 n1 = own->getChildByName("Node_1")->getPosition();
        const eng::Vec2 n2 = own->getChildByName("Node_2")->getPosition();
        const float column = float(cell % 10);
        const float row = float(cell / 10);
        return panel->convertToWorldSpace(
            eng::Vec2(n2.x + (n1.x - n0.x) / 9 * column, n2.y + (n0.y - n2.y) / 6 * row));
    }
    // A finger's tap on a square (or on the ship drawn there); false when the boards' touch area
    // did not take it.
    bool tapSquare(int board, int cell)
    {
        eng::Node* touchArea = view()->GetMap()->GetPanel(1)->getParent()->getChildByName("Panel");
        return host.tapAt(squareOnScreen(board, cell), touchArea);
    }
    // Whether the weapon's button shows its selection marker over its normal picture.
    static bool weaponMarked(int weapon)
    {
        eng::ui::Button* button = view()->GetMap()->GetWeaponButton(weapon);
        eng::Node* mark = button ? eng::test::findOne(button->getExtraHolder(), "select") : nullptr;
        return mark && mark->isVisible();
    }

    bool heldBehindLock = false;
    int shipValue = 0; // offset 44 of the table information
    std::vector<TcpScriptStep> extraScript; // after the opponent's arrival
};

} // namespace chipmatch
