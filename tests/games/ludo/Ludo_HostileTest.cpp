// The scripted server's hostile round in the middle of a four-seat Ludo match: every bad
// variant of each match message is dropped whole with the lock where it was, each valid one
// applies, and the bad frames end the connection with nothing applied.
#include <memory>
#include <sstream>

#include "LudoViewFixture.h"
#include "tests/games/vudu_common/VuduHostileRound.h"

using namespace ludoview;
using eng::test::HostileMessage;
using eng::test::HostileRound;
namespace ludo = eng::test::ludo;

namespace {

class LudoHostileTest : public LudoViewTest {
protected:
    // The table model, the score records, the players and what the view asked of its widgets.
    static std::string State()
    {
        std::ostringstream out;
        const Ludo_TableInfo* t = model();
        out << "state " << t->m_iTableState << " now " << t->m_iCurrPos << " dice " << t->m_iDiceNum << " lock "
            << GameViewBase::m_iLockMainMsgCount << '\n';
        for (const ns_ludo::LudoPlayerInfo& r : t->m_PlayerInfo)
            out << int(r.cClientPos) << ' ' << r.szName << ' ' << int(r.cFinishPlace) << ' ' << r.iKills << ' '
                << r.iDies << ' ' << r.iSixes << ' ' << r.lWinAmount << '\n';
        for (const QZA_PlayerNode& p : t->m_PlayerNode)
            out << p.iUserID << ' ' << p.iServerPos << ' ' << p.lCoins << ' ' << int(p.cTuoGuan) << '\n';
        out << "calls " << ludorec::Calls().size() << '\n';
        return out.str() + eng::test::describeScreen(view());
    }

    eng::test::HostileClient Client()
    {
        eng::test::HostileClient client = eng::test::hostileClientOf<Ludo_GameView>(host, [] { return view(); });
        client.state = [] { return State(); };
        client.reconnecting = [] { return view()->IsShowingNetBox() == 1 && !view()->IsMainSocketConnect(); };
        auto connections = std::make_shared<std::size_t>(0);
        client.reconnect = [this, connections] {
            *connections = server.main().acceptedConnections();
            later.boxAction();
            host.stepSeconds(0.2); // the box's action runs at the next tick
        };
        // Seated again on a new connection: its sit-down and the ready that follows the sit-down's
        // answer have come, every frame there is answered, and the client has handled it all.
        client.ready = [this, connections] {
            return host.pumpUntil([&] {
                const std::size_t accepted = server.main().acceptedConnections();
                return accepted > *connections &&
                       server.answeredOnMain(accepted - 1, {QZA_GameView::kSitDownReq, QZA_GameView::kReadyReq}) &&
                       socketEmpty() &&
                       view()->IsMainSocketConnect() && view()->GetQueuedMsgCount() == 0 &&
                       GameViewBase::m_iLockMainMsgCount == 0 && seatsMade() == 4;
            });
        };
        return client;
    }
};

TEST_F(LudoHostileTest, BadMessagesMidMatchChangeNothingAndTheMatchGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(enterPlaying(Ludo_GameView::kFourPlayers, {0, 2, 3}));
    HostileRound round(server, Client());

    const HostileMessage turn = HostileMessage("turn", ludo::turn(1), 13).seat(12);
    round.sendBadVariants(turn);
    ASSERT_TRUE(round.sendWhole(turn.valid));
    EXPECT_EQ(model()->m_iCurrPos, 1);

    const HostileMessage dice = HostileMessage("dice", ludo::dice(1, 6), 20).seat(12).index(13, 1, 7);
    round.sendBadVariants(dice);
    ASSERT_TRUE(round.sendWhole(dice.valid));
    EXPECT_EQ(model()->m_iDiceNum, 6);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    view()->CallBackPlayRollAnimEnd();

    // A move capturing piece 2 of server seat 0: the piece and step are indexes; a negative
    // captured piece means no capture.
    ludo::Move capture;
    capture.seat = 1;
    capture.piece = 0;
    capture.target = 9;
    capture.capturedPiece = 2;
    capture.capturedSeat = 0;
    const HostileMessage move = HostileMessage("move", ludo::move(capture), 18)
                                    .seat(12)
                                    .index(13, 1, 4)
                                    .index(14, 1, 57, {-1})
                                    .index(15, 1, 4, {-1});
    round.sendBadVariants(move);
    ASSERT_TRUE(round.sendWhole(move.valid));
    EXPECT_TRUE(ludorec::Called("board.PlayMoveAction(1,0,9,0,2,-1)")) << Log();
    view()->CallBackPlayMoveAnimEnd(0, 2);
    EXPECT_TRUE(ludorec::Called("board.PlayDieAction(0,2)"));
    view()->CallBackPlayDieAnimEnd();
    expectSettled();

    const HostileMessage finish = HostileMessage("finish", ludo::finish(2, 1, 5300), 24).seat(12);
    round.sendBadVariants(finish);
    ASSERT_TRUE(round.sendWhole(finish.valid));
    EXPECT_EQ(model()->GetPlayerInfo(2)->cFinishPlace, 1);

    const HostileMessage leave = HostileMessage("leave", ludo::leave(3, -1), 14).seat(12);
    round.sendBadVariants(leave);
    ASSERT_TRUE(round.sendWhole(leave.valid));
    EXPECT_EQ(model()->GetPlayerInfo(3)->cFinishPlace, -1);

    ludo::SeatScores seats;
    for (int s = 0; s < 4; ++s)
        seats[static_cast<std::size_t>(s)] = {s, 0, "S" + std::to_string(s), 1, 2, 3};
    const HostileMessage scores = HostileMessage("scores", ludo::scores(seats), ns_ludo::kGameInfoNoticeSize);
    round.sendBadVariants(scores);
    ASSERT_TRUE(round.sendWhole(scores.valid));
    EXPECT_STREQ(model()->GetPlayerInfo(0)->szName, "S0");

    ludo::Rejoin rejoin;
    rejoin.current = 0;
    rejoin.diceValue = -1;
    rejoin.scores = seats;
    const std::string relogin = ludo::relogin(7, 3, rejoin);
    const HostileMessage rejoined = HostileMessage("relogin", relogin).seat(24, 1, {-1}).index(25, 1, 7, {-1});
    round.sendBadVariants(rejoined);
    ASSERT_TRUE(round.sendWhole(rejoined.valid));
    EXPECT_EQ(model()->m_iCurrPos, 0);

    // Bad frames: the connection ends with nothing applied and the table comes back.
    vuduhostile::sendBadFrames(
        round, server, ludo::turn(2), [] { return model()->m_iCurrPos == 2; }, [] { return true; },
        ludo::turn(3));
    EXPECT_EQ(model()->m_iCurrPos, 2);

    ludo::ResultItems items;
    for (int s = 0; s < 4; ++s)
        items[static_cast<std::size_t>(s)] = {s, s == 2 ? 1 : 2, 0, "", "R" + std::to_string(s), kOtherIds[s], 0, 0,
                                              100, 5100};
    const HostileMessage result = HostileMessage("result", ludo::result(items), ns_ludo::kResultNoticeSize);
    round.sendBadVariants(result);
    ASSERT_TRUE(round.sendWhole(result.valid));
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_RESULT);
    expectSettled();
}

} // namespace
