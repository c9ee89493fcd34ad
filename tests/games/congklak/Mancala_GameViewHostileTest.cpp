/*
 * Ties a running match to the shared harness for malformed messages. State() writes the match down
 * as one string, and Client() hands the harness that string along with the steps for noticing a
 * lost connection, reconnecting and being ready again. The test brings a match to the opponent's
 * turn, sends the bad variants of six messages, and then proves with a good step and a good turn
 * that play goes on.
 */
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "net/TcpClientSock.h"
#include "tests/games/congklak/CongklakMatchFixture.h"

namespace {

using namespace congklaktest;
using eng::test::HostileMessage;
using eng::test::HostileRound;

// The scripted server's hostile round mid-match: nothing applied from a bad message, the lock
// balanced, the match going on.
class CongklakHostileTest : public CongklakMatchTest {
protected:
    // Any change a message makes has to show up in this text to be noticed. It covers the table,
    // both players, the seeds, the turn, the pit buttons and the hand.
    std::string State()
    {
        std::ostringstream out;
        Mancala_TableInfo* t = model();
        out << "table " << t->m_iTableState << ' ' << t->m_iMyServerPos << ' ' << t->m_iFirstMover << ' '
            << t->m_iRepeatTurn << ' ' << t->m_bResultShowing;
        // A seat without a player is left out, so a player who vanishes changes the text too.
        for (int seat = 0; seat < 2; ++seat)
            if (const QZA_PlayerNode* p = t->GetClientPlayer(seat))
                out << " | " << p->iUserID << ' ' << p->lCoins << ' ' << p->iPlayNum << ' ' << p->iWinNum << ' '
                    << p->lValue[QZA_PlayerNode::kBiggestWin];
        out << "\nboard";
        for (int s = 0; s < 2; ++s)
            for (char c : held().counts(s))
                out << ' ' << int(c);
        out << "\nturn " << game()->GetSelfCard()->getState() << " pits";
        for (int p = 0; p < 7; ++p)
            out << ' ' << game()->GetTableLayer()->GetPitButton(p)->isEnabled();
        out << "\nhand " << game()->GetCatchLayer()->GetStepReq() << ' '
            << game()->GetCatchLayer()->GetHand()->GetAllCard().size();
        // Counts the messages sent by the client, so a reply to a bad message shows even if
        // nothing else moved.
        out << "\nsent " << server.mainMessages().size();
        return out.str();
    }

    eng::test::HostileClient Client()
    {
        eng::test::HostileClient client = eng::test::hostileClientOf<Mancala_GameView>(host, [] { return game(); });
        // Several of these functions keep a pointer to the fixture, so the client must not outlive
        // the test.
        client.state = [this] { return State(); };
        // Both must hold: the network box is up and the main socket is down.
        client.reconnecting = [] { return game()->IsShowingNetBox() == 1 && !game()->IsMainSocketConnect(); };
        client.reconnect = [this] {
            later.boxAction();
            host.stepSeconds(0.2);
        };
        // Ready means that the opponent is back at client seat 0 and no message is waiting in the
        // queue.
        client.ready = [this] {
            return host.pumpUntil([] { return model()->GetClientPlayer(0) && game()->GetQueuedMsgCount() == 0; });
        };
        return client;
    }
};

TEST_F(CongklakHostileTest, BadMessagesMidMatchChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(sitDown());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_TRUE(deliver(ck::turn(1)));
    host.stepSeconds(1.1); // the turn banner
    // Starts from a lock of zero, so the same check after the round speaks for the round alone.
    ASSERT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    HostileRound round(server, Client());
    ck::Result result;
    const HostileMessage messages[] = {
        HostileMessage("start", ck::start(1), 16).seat(12),
        HostileMessage("board", ck::board(board), 44),
        HostileMessage("turn", ck::turn(0), 20).seat(12),
        HostileMessage("pick", ck::pick(1), 14).seat(13),
        HostileMessage("step", ck::step({0, 1, 1, 2, 1}, board), 52).seat(13).seat(17).index(16, 1, 7),
        HostileMessage("result", ck::result(result), 28),
    };
    for (const HostileMessage& m : messages)
        round.sendBadVariants(m);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);

    // The opponent's step afterwards is sown as the server's board has it.
    ASSERT_TRUE(round.sendWhole(ck::step({0, 1, 1, 2, 1}, board)));
    // Done after the message was built, which therefore carries the position before the move: seat
    // 1 sows pit 2 of its own row.
    board.sow(1, 1, 2);
    // The seeds travel over time; comparing before the step has ended would miss those still in
    // the hand.
    ASSERT_TRUE(stepEnds(1));
    EXPECT_EQ(held().counts(0), board.counts(0));
    EXPECT_EQ(held().counts(1), board.counts(1));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    // A message in single bytes is taken once.
    ASSERT_TRUE(round.sendOneByteAtATime(ck::turn(0)));
    // The own player has server seat 0, so this turn message must switch the state to the own
    // turn.
    EXPECT_EQ(game()->GetSelfCard()->getState(), ns_mancala::SELF_STATE_OWN_TURN);
    // Lets the turn banner finish, since the lock is back at zero only after it.
    host.stepSeconds(1.1);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

} // namespace
