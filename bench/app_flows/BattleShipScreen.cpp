// A battle ship match against the scripted game server, as its match test plays it: seated, the
// opponent found, the fleet placed and ready, the own shot tapped on the enemy board and answered
// with a hit; then the table waits on the opponent's turn.
#include "bench/app_flows/Screens.h"
#include "games/battle_ship/Chip_Messages.h"
#include "tests/games/battle_ship/ChipMatchFixture.h"

namespace appflows {
namespace {

using namespace chipmatch;

class BattleShipMatch : public ChipMatchFixture {
public:
    void TestBody() override {}

    Figures measure()
    {
        playIntoTheAttackPhase();
        check(model()->m_iGameState == ns_battle_ship::CHIP_STATE_ATTACK && model()->m_iTurnPos == 1,
              "battle ship: the fleet placed, the own turn of the attack phase");
        check(sent(QZA_GameView::kReadyReq).size() == 1 &&
                  sent(ns_battle_ship::SHIP_MSG_PLACEMENT_DONE_REQ).size() == 1,
              "battle ship: the ready and the placement answered");

        msg::Attack shot;
        shot.seat = 0;
        shot.weapon = 10;
        shot.cell = 5;
        msg::Target hit;
        hit.hit = true;
        shot.targets = {hit};
        server.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ, {{msg::attack(shot), msg::turn(1, 10)}});
        check(tapSquare(0, 5) && pump([this] { return !sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).empty(); }, 60),
              "battle ship: the own shot tapped on the enemy board");
        check(sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).front()[12] == 5, "battle ship: the square under the finger");
        check(pump([] { return model()->m_iTurnPos == 0 && idle(); }), "battle ship: the hit shown, the opponent's turn");
        return steadyFrames(host, [] { return model()->m_iTurnPos == 0 && view()->isRunning(); },
                            "battle ship: the table on the opponent's turn");
    }
};

} // namespace

Screen battleShipScreen()
{
    return {"battle ship match", [] { return BattleShipMatch().measure(); }};
}

} // namespace appflows
