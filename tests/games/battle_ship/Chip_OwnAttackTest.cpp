// The own attack as the player makes it against the scripted server: a tap on the enemy board
// sends it and ends the own move until the next turn notice; a next turn of the player's own
// starts with the weapon last used while one of it is left.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/battle_ship/Chip_Messages.h"
#include "tests/games/battle_ship/ChipMatchFixture.h"

namespace chipmatch {
namespace {

using ns_battle_ship::E_PROP_BOOM1;
using ns_battle_ship::E_PROP_LEIDA9;
using ns_battle_ship::SHIP_MSG_ATTACK_REQ;

msg::Attack shotAt(int seat, int weapon, int cell)
{
    msg::Attack a;
    a.seat = seat;
    a.weapon = weapon;
    a.cell = cell;
    a.targets = std::vector<msg::Target>(1);
    return a;
}

class ChipOwnAttackTest : public ChipMatchFixture {
protected:
    // The own attack on `cell` has played and the server's next turn is the player's again.
    bool ownTurnAfter(int cell)
    {
        return pump([cell] {
            return model()->Cell(0, cell)->cOpen == 1 && model()->m_iTurnPos == 1 &&
                   model()->m_iGameState == ns_battle_ship::CHIP_STATE_ATTACK && idle();
        });
    }
    // Squares and weapons of the attack requests sent so far.
    std::vector<std::pair<int, int>> attacksSent()
    {
        std::vector<std::pair<int, int>> attacks;
        for (const std::string& request : sent(SHIP_MSG_ATTACK_REQ))
            attacks.emplace_back(request[12], request[16]);
        return attacks;
    }
};

// A radar aimed by tap: a second tap before the server answers is not taken. The server gives
// the player the next turn as well: it starts with the radar chosen and a tap fires it; once
// none is left the plain shot is chosen.
TEST_F(ChipOwnAttackTest, TheNextOwnTurnKeepsTheRadarWhileOneIsLeft)
{
    msg::FleetFix fixed;
    fixed.radars = 2;
    ASSERT_NO_FATAL_FAILURE(playIntoTheAttackPhase(fixed, msg::turn(0, 10, 2, 0)));
    EXPECT_TRUE(weaponMarked(E_PROP_BOOM1));

    server.queueReplies(SHIP_MSG_ATTACK_REQ, {{msg::attack(shotAt(0, E_PROP_LEIDA9, 44)), msg::turn(0, 10, 1, 0)}});
    ASSERT_TRUE(host.tapOn(view()->GetMap()->GetWeaponButton(E_PROP_LEIDA9)));
    EXPECT_TRUE(weaponMarked(E_PROP_LEIDA9));
    ASSERT_TRUE(tapSquare(0, 44));
    ASSERT_TRUE(pump([this] { return !sent(SHIP_MSG_ATTACK_REQ).empty(); }, 60));
    EXPECT_FALSE(tapSquare(0, 46)) << "the move is over once the attack is sent";
    ASSERT_TRUE(ownTurnAfter(44));
    EXPECT_TRUE(weaponMarked(E_PROP_LEIDA9)) << "one radar is left";
    EXPECT_FALSE(weaponMarked(E_PROP_BOOM1));

    server.queueReplies(SHIP_MSG_ATTACK_REQ, {{msg::attack(shotAt(0, E_PROP_LEIDA9, 22)), msg::turn(0, 10, 0, 0)}});
    ASSERT_TRUE(tapSquare(0, 22));
    ASSERT_TRUE(ownTurnAfter(22));
    EXPECT_TRUE(weaponMarked(E_PROP_BOOM1)) << "no radar is left";
    EXPECT_FALSE(weaponMarked(E_PROP_LEIDA9));

    server.queueReplies(SHIP_MSG_ATTACK_REQ, {{msg::attack(shotAt(0, E_PROP_BOOM1, 66)), msg::turn(1, 10)}});
    ASSERT_TRUE(tapSquare(0, 66));
    ASSERT_TRUE(pump([] { return model()->m_iTurnPos == 0 && idle(); }));
    using Sent = std::vector<std::pair<int, int>>;
    EXPECT_EQ(attacksSent(), Sent({{44, E_PROP_LEIDA9}, {22, E_PROP_LEIDA9}, {66, E_PROP_BOOM1}}));
    expectLockBalanced();
}

// The server is slow to answer the own shot and the turn's countdown runs out meanwhile: no
// automatic shot follows the one already sent.
TEST_F(ChipOwnAttackTest, TheCountdownRunningOutAfterTheShotFiresNoSecondOne)
{
    ASSERT_NO_FATAL_FAILURE(playIntoTheAttackPhase({}, msg::turn(0, 3)));
    server.queueReplies(SHIP_MSG_ATTACK_REQ, {});
    ASSERT_TRUE(tapSquare(0, 5));
    ASSERT_TRUE(pump([this] { return !sent(SHIP_MSG_ATTACK_REQ).empty(); }, 60));
    host.stepSeconds(4.0);
    using Sent = std::vector<std::pair<int, int>>;
    EXPECT_EQ(attacksSent(), Sent({{5, E_PROP_BOOM1}}));
}

} // namespace
} // namespace chipmatch
