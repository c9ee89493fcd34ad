#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "games/battle_ship/Chip_Messages.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "net/TcpClientSock.h"
#include "tests/games/battle_ship/ChipMatchFixture.h"

namespace chipmatch {
namespace {

using eng::test::HostileMessage;

// What a dropped message must leave as it was: the phase, the turn, the weapons, the fleets and
// the boards of the table model, and the lock.
std::string matchState()
{
    Chip_TableInfo* t = Chip_TableInfo::sharedChessTableInfo();
    std::ostringstream out;
    out << "state " << t->m_iGameState << " turn " << t->m_iTurnPos << " walk " << t->getWalkPlayer() << " select "
        << t->m_iSelectProp << " props " << t->m_iPropNum[10] << ' ' << t->m_iPropNum[11] << ' ' << t->m_iPropNum[12]
        << " fleet " << t->m_vcSelfChip.size() << " other " << t->m_vcOtherChip.size() << " sunk "
        << t->m_vcSinkChipID.size() << " lock " << GameViewBase::m_iLockMainMsgCount << '\n';
    for (int board = 0; board < 2; ++board) {
        for (int cell = 0; cell < ns_battle_ship::kMapCells; ++cell) {
            const ns_battle_ship::Chip_MapCellInfo* c = t->Cell(board, cell);
            out << int(c->cType) << int(c->cID) << int(c->cOpen) << ' ';
        }
        out << '\n';
    }
    return out.str();
}

class ChipGameViewHostileTest : public ChipMatchFixture {};

// Mid-match, on the own turn: bad turn, attack and ready notices change nothing and leave the
// lock where it was; a valid attack afterwards plays and the match goes on to the next turn.
TEST_F(ChipGameViewHostileTest, BadMessagesMidMatchAreDroppedAndTheMatchGoesOn)
{
    extraScript = {TcpScriptStep::feed()};
    ASSERT_NO_FATAL_FAILURE(serveTable(kDealt));
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(pump([] { return view()->GetMatchLayer() != nullptr && model()->GetClientPlayer(1) != nullptr; }));
    msg::FleetFix fixed;
    fixed.fleet = kDealt;
    fixed.radars = 1;
    server.queueReplies(ns_battle_ship::SHIP_MSG_PLACEMENT_DONE_REQ,
                        {{msg::ready(0), msg::ready(1), msg::fleetNotice(fixed), msg::turn(0, 10, 1, 0)}});
    server.main().release("opponent");
    ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_SETTING; }));
    EXPECT_TRUE(host.tapOn(view()->GetReadyButton()));
    ASSERT_TRUE(pump([] {
        return model()->m_iGameState == ns_battle_ship::CHIP_STATE_ATTACK && GameViewBase::m_iLockMainMsgCount == 0 &&
               view()->GetQueuedMsgCount() == 0;
    }));

    eng::test::HostileClient client = eng::test::hostileClientOf<Chip_GameView>(host, [] { return view(); });
    client.state = [] { return matchState(); };
    eng::test::HostileRound round(server, client);
    msg::Attack hit;
    hit.seat = 0;
    hit.weapon = 10;
    hit.cell = 5;
    hit.targets = {msg::Target()};
    hit.targets[0].hit = true;
    round.sendBadVariants(HostileMessage("turn notice", msg::turn(1, 10), ns_battle_ship::kTurnNoticeSize).seat(12));
    round.sendBadVariants(HostileMessage("ready notice", msg::ready(1), ns_battle_ship::kReadyNoticeSize).seat(12));
    round.sendBadVariants(HostileMessage("attack notice", msg::attack(hit), ns_battle_ship::kAttackNoticeSize)
                              .seat(12)
                              .index(22, 1, ns_battle_ship::kMapCells));
    expectLockBalanced();

    ASSERT_TRUE(round.sendWhole(msg::attack(hit)));
    EXPECT_EQ(model()->getWalkPlayer(), 1) << "the valid attack plays";
    host.stepSeconds(5); // the shot's flight and its hits
    ASSERT_TRUE(round.sendWhole(msg::turn(1, 10)));
    ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_WAIT && idle(); }));
    expectLockBalanced();
}

} // namespace
} // namespace chipmatch
