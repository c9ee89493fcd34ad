// A battle-ship match whose connection drops in the attack phase: the player takes the frame's
// reconnect offer, logs in again and the re-login record brings back the boards, the shots of
// both sides, the sunk ship, the weapon counts and the turn; the match then plays on.
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "games/battle_ship/Chip_GameMap.h"
#include "games/battle_ship/Chip_MapTitle.h"
#include "games/battle_ship/Chip_Messages.h"
#include "support/TcpTestServer.h"
#include "tests/games/battle_ship/ChipMatchFixture.h"

namespace chipmatch {
namespace {

msg::Attack plainShot(int seat, int cell, bool hit)
{
    msg::Attack a;
    a.seat = seat;
    a.cell = cell;
    msg::Target t;
    t.hit = hit;
    a.targets = {t};
    return a;
}

class ChipReconnectMatchTest : public ChipMatchFixture {
protected:
    // Placement done, one shot each way, the own turn again; the connection is dropped at the gate "drop".
    void playOneShotEachWay()
    {
        extraScript = {TcpScriptStep::waitGate("drop"), TcpScriptStep::close()};
        ASSERT_NO_FATAL_FAILURE(playIntoTheAttackPhase());
        server.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ,
                            {{msg::attack(plainShot(0, 5, false)), msg::turn(1, 10),
                              msg::attack(plainShot(1, 30, false)), msg::turn(0, 10, 1, 0)}});
        ASSERT_TRUE(tapSquare(0, 5));
        // The own turn holds before the replies too: wait for the opponent's shot to have landed.
        ASSERT_TRUE(pump([] {
            const auto* answered = model()->Cell(1, 30);
            return answered && answered->cOpen == 1 && model()->m_iTurnPos == 1 &&
                   model()->m_iGameState == ns_battle_ship::CHIP_STATE_ATTACK && idle();
        }));
        ASSERT_NE(model()->Cell(0, 5), nullptr);
        EXPECT_EQ(model()->Cell(0, 5)->cOpen, 1);
    }

    // What the server kept while the player was away: the own turn with 8 s left, the own shot
    // at 5 and a hit at 60 that sank the enemy's ship 1 there, the opponent's hit on ship 22
    // at own square 1, two radars and a missile; every other square closed.
    static msg::Rejoin record()
    {
        msg::Rejoin r;
        r.turnSeat = 0;
        r.seconds = 8;
        r.own = kDealt;
        r.otherSunk = {{60, 1, 0}};
        for (auto& board : r.boards)
            board.fill(1);
        r.boards[1][5] = ns_battle_ship::CELL_MISS; // server seat 1: the opponent's board
        r.boards[1][60] = ns_battle_ship::CELL_HIT;
        r.boards[0][30] = ns_battle_ship::CELL_MISS; // server seat 0: the own board
        r.boards[0][1] = ns_battle_ship::CELL_HIT;
        r.radars = 2;
        r.missiles = 1;
        return r;
    }

    // Drops the connection, takes the reconnect offer; the login answer seats both again and
    // carries the re-login record.
    void dropAndReconnect()
    {
        server.setReplies(GameTestServer::kAuthenReq,
                          {table::playerInfo(player(0)), table::playerInfo(player(1)),
                           table::relogin(7, 3, msg::rejoin(record()))});
        const std::size_t logins = sent(GameTestServer::kAuthenReq).size();
        server.main().release("drop");
        ASSERT_TRUE(pump([&] { return later.boxAction != nullptr; })) << "the reconnect offer";
        later.boxAction();
        ASSERT_TRUE(pump([&] { return sent(GameTestServer::kAuthenReq).size() == logins + 1; })) << "logged in again";
        ASSERT_TRUE(pump([] { return model()->m_bAgainInBattle && view()->GetMap() != nullptr && idle(); }));
        host.step();
    }

    static std::string titleCount(ns_battle_ship::Chip_MapTitle* title, int n)
    {
        eng::Node* panel = title->GetRoot()->getChildByName("Panel_1");
        auto* count = panel ? dynamic_cast<eng::ui::TextBMFont*>(panel->getChildByName("chip_num" + std::to_string(n)))
                            : nullptr;
        return count ? count->getString() : "?";
    }
};

TEST_F(ChipReconnectMatchTest, ADroppedConnectionInTheAttackPhaseComesBackWithTheRecord)
{
    ASSERT_NO_FATAL_FAILURE(playOneShotEachWay());
    ASSERT_NO_FATAL_FAILURE(dropAndReconnect());
    EXPECT_EQ(view()->GetMatchLayer(), nullptr) << "no match screen on the way back";
    // The turn: the own, with the plain shot selected.
    EXPECT_EQ(model()->m_iGameState, ns_battle_ship::CHIP_STATE_ATTACK);
    EXPECT_EQ(model()->m_iTurnPos, 1);
    EXPECT_EQ(view()->GetMap()->GetSelectBoomType(), ns_battle_ship::E_PROP_BOOM1);
    EXPECT_FALSE(view()->GetReadyButton()->isVisible());
    EXPECT_FALSE(view()->GetRandomButton()->isVisible());
    // The shots of both sides, opened as the record has them and no other square.
    struct Square {
        int board;
        int cell;
        int open;
        int type;
    };
    for (const Square& s : {Square{0, 5, 1, 0}, Square{0, 60, 1, 2}, Square{0, 6, 0, -1}, Square{1, 1, 1, 2},
                            Square{1, 30, 1, 0}, Square{1, 31, 0, -1}}) {
        ASSERT_NE(model()->Cell(s.board, s.cell), nullptr);
        EXPECT_EQ(model()->Cell(s.board, s.cell)->cOpen, s.open) << s.board << ":" << s.cell;
        if (s.type >= 0) {
            EXPECT_EQ(model()->Cell(s.board, s.cell)->cType, s.type) << s.board << ":" << s.cell;
        }
    }
    // The sunk ship, the weapon counts and the fleet title with the sunk ship's count at "0".
    EXPECT_TRUE(model()->HasSinkChip(1));
    EXPECT_FALSE(model()->HasSinkChip(22));
    EXPECT_EQ(model()->m_iPropNum[ns_battle_ship::E_PROP_LEIDA9], 2);
    EXPECT_EQ(model()->m_iPropNum[ns_battle_ship::E_PROP_DAODAN4], 1);
    ns_battle_ship::Chip_MapTitle* title = view()->GetMap()->GetTitle();
    ASSERT_NE(title, nullptr);
    host.stepSeconds(2.1);
    int sunk = 0;
    for (int n = 1; n <= 5; ++n)
        sunk += titleCount(title, n) == "0" ? 1 : 0;
    EXPECT_EQ(sunk, 1);
    // The match plays on: the next own shot goes out as a plain shot.
    const std::size_t attacks = sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).size();
    server.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ, {{msg::attack(plainShot(0, 15, false)), msg::turn(1, 10)}});
    ASSERT_TRUE(tapSquare(0, 15));
    ASSERT_TRUE(pump([&] { return sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).size() == attacks + 1; }, 60));
    const std::string shot = sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).back();
    EXPECT_EQ(static_cast<uint8_t>(shot[12]), 15);
    EXPECT_EQ(static_cast<uint8_t>(shot[16]), ns_battle_ship::E_PROP_BOOM1);
    ASSERT_TRUE(pump([] { return model()->m_iTurnPos == 0 && idle(); }));
    EXPECT_EQ(model()->Cell(0, 15)->cOpen, 1);
    expectLockBalanced();
}

} // namespace
} // namespace chipmatch
