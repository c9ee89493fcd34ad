#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "games/snakes/Snake_MapItems.h"
#include "net/TcpClientSock.h"
#include "tests/games/snakes/SnakeMatchFixture.h"

using namespace snakematch;
using eng::test::HostileClient;
using eng::test::HostileMessage;
using eng::test::HostileRound;
using eng::test::TcpScriptStep;
using ns_snake_chess::kMsgMoveEnd;

namespace {

snk::Event ev(int start, int end, int id, int type) { return snk::Event{start, end, id, type}; }

SnakeChessGameView* view() { return dynamic_cast<SnakeChessGameView*>(GameSceneBase::m_pGameView); }
ns_snake_chess::Snake_MapLayer* board() { return view() ? view()->GetMapLayer() : nullptr; }

// What a dropped message must leave as it was: the table model and the board.
std::string State()
{
    const Snake_TableInfo* t = Snake_TableInfo::GetInstance();
    std::ostringstream out;
    out << "state " << t->m_iTableState << " current " << t->GetCurTablePlayer() << " squares "
        << t->GetPlayerCurPoint(0) << ' ' << t->GetPlayerCurPoint(1) << " crazy " << t->IsCrazyGame() << " dice "
        << t->m_iSeZiNum << " props";
    for (int seat = 0; seat < 2; ++seat) {
        for (int32_t prop : t->GetPlayerProp(seat))
            out << ' ' << seat << ':' << prop;
    }
    for (const QZA_PlayerNode& p : t->m_PlayerNode)
        out << '\n' << p.iUserID << ' ' << p.iServerPos << ' ' << p.lCoins << ' ' << p.lVouchers;
    if (ns_snake_chess::Snake_MapLayer* map = board()) {
        out << "\nitems " << map->GetMapEvents().size() << " waiting " << map->WaitEvents().size() << " stars "
            << map->GetStars().size() << " dice " << (map->GetTouzi() != nullptr);
    }
    out << "\nresult " << (view()->getChildByName(SnakeChessGameView::kResultName) != nullptr) << '\n';
    return out.str();
}

// Every match message with the bytes its handler needs and where its seats and squares sit.
std::vector<HostileMessage> MatchMessages()
{
    snk::Result result;
    snk::Rejoin rejoin;
    rejoin.serverSeat = 0;
    rejoin.square[0] = 40;
    rejoin.square[1] = 60;
    rejoin.step = 9;
    return {
        HostileMessage("game start", snk::gameStart(0, 1, {ev(3, 30, 1, 1)}), 16),
        HostileMessage("turn", snk::turn(0, 10, 1, 0), 36).seat(12, 1),
        HostileMessage("dice", snk::dice(0, 3, {ev(-1, 1, 3, 21)}), 17).seat(12, 1),
        HostileMessage("continue", snk::continueNotice(0, true, false), 15).seat(12, 1),
        // A star's end square means nothing; a ladder's both squares must be on the board.
        HostileMessage("map event", snk::mapEvent(ev(40, 40, 0, 6)), 16).index(12, 1, 100),
        HostileMessage("ladder event", snk::mapEvent(ev(41, 60, 1, 1)), 16).index(12, 1, 100).index(13, 1, 100),
        HostileMessage("crazy", snk::crazy(0, 0x20, true), 24),
        HostileMessage("result", snk::result(result), 49),
        // The game's part from +24: seat, the two squares (-1 the start spot), step, seconds.
        HostileMessage("re-login", snk::relogin(7, 3, rejoin), 48)
            .seat(24)
            .index(25, 1, 100, {-1})
            .index(26, 1, 100, {-1}),
    };
}

class SnakeHostileTest : public SnakeMatchFixture {
protected:
    HostileClient client()
    {
        HostileClient c = eng::test::hostileClientOf<SnakeChessGameView>(host, [] { return view(); });
        c.state = [] { return State() + eng::test::describeScreen(view()); };
        c.reconnecting = [] { return ::view()->IsShowingNetBox() == 1 && !view()->IsMainSocketConnect(); };
        auto tableNumber = std::make_shared<int>(100);
        c.reconnect = [this, tableNumber] {
            snk::Rejoin rejoin;
            rejoin.serverSeat = 1;
            server.setReplies(GameTestServer::kAuthenReq, {table::playerInfo(player(1)), table::playerInfo(player(0)),
                                                           snk::relogin(++*tableNumber, 3, rejoin)});
            later.boxAction();
            host.stepSeconds(0.2);
        };
        c.ready = [this, tableNumber] {
            return host.pumpUntil([tableNumber] {
                return Snake_TableInfo::GetInstance()->m_iTableNum == *tableNumber && view()->IsMainSocketConnect() &&
                       view()->GetQueuedMsgCount() == 0 && GameViewBase::m_iLockMainMsgCount == 0;
            });
        };
        return c;
    }
};

} // namespace

// Mid-match, on the own turn, every bad variant of every match message is dropped whole: the
// table, the board and the lock stay; a valid turn afterwards is applied and the match goes on.
TEST_F(SnakeHostileTest, BadMatchMessagesChangeNothingAndTheMatchGoesOn)
{
    server.main().setScript({TcpScriptStep::feed()});
    ASSERT_NO_FATAL_FAILURE(startMatch({ev(3, 30, 1, 1), ev(50, 50, 0, 6)}));
    GameViewBase::ResetLockTally();
    HostileRound round(server, client());
    for (const HostileMessage& message : MatchMessages())
        round.sendBadVariants(message);
    EXPECT_TRUE(view()->IsMainSocketConnect());
    expectLockBalanced();

    // The opponent's turn without a throw, then its emote and one move end.
    ASSERT_TRUE(round.sendWhole(snk::turn(0, 10, 0, 0, {ev(-1, -1, 2, 4)})));
    EXPECT_EQ(model()->GetCurTablePlayer(), 0);
    ASSERT_TRUE(until(kMsgMoveEnd, 1));
    host.stepSeconds(1);
    EXPECT_EQ(sent(kMsgMoveEnd).size(), 1u);
    EXPECT_EQ(static_cast<int>(sent(kMsgMoveEnd).back()[12]), 0);
}

// A turn sent a byte a read is applied once; a frame above the limit, one of 64 KiB and one cut
// by a disconnect each end the connection with nothing applied, and the re-login brings the
// match back.
TEST_F(SnakeHostileTest, BadFramesEndInTheReconnect)
{
    server.main().setScript({TcpScriptStep::feed()});
    ASSERT_NO_FATAL_FAILURE(startMatch({ev(3, 30, 1, 1)}));
    GameViewBase::ResetLockTally();
    HostileRound round(server, client());
    ASSERT_TRUE(round.sendOneByteAtATime(snk::turn(0, 10, 1, 0)));
    EXPECT_EQ(model()->GetCurTablePlayer(), 0);
    round.sendFrameAboveLimit(snk::turn(1, 10, 1, 0));
    round.send64KiBFrame(snk::turn(1, 10, 1, 0));
    round.disconnectMidFrame(snk::turn(1, 10, 1, 0));
    EXPECT_EQ(model()->GetCurTablePlayer(), 1) << "the re-login's current seat";
    expectLockBalanced();
}

// A watcher's start notice raises the lock and lowers it at once, the table stays watched and
// the board is drawn; a result while watching only resets the board.
TEST_F(SnakeHostileTest, AWatcherSeesTheStartAndTheResultWithoutHoldingTheLock)
{
    server.main().setScript({TcpScriptStep::feed()});
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    HostileRound round(server, client());
    model()->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    GameViewBase::ResetLockTally();
    eng::test::LogRecorder logs;
    ASSERT_TRUE(round.sendWhole(snk::gameStart(1, 0, {ev(3, 30, 1, 1), ev(50, 50, 0, 6)})));
    EXPECT_EQ(logs.count("m_iLockMainMsgCount++ = 0"), 1) << "one line per raise";
    EXPECT_EQ(logs.count("-------SnakeChessGameView::HandleGameStart-------------[1]"), 1);
    EXPECT_EQ(logs.count("m_iLockMainMsgCount-- = 1"), 1);
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_WATCHING);
    EXPECT_EQ(board()->GetMapEvents().size(), 2u);
    EXPECT_EQ(board()->GetTizi().size(), 1u);
    expectLockBalanced();
    const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
    EXPECT_EQ(tally.raised, 1);

    snk::Result result;
    ASSERT_TRUE(round.sendWhole(snk::result(result)));
    EXPECT_TRUE(board()->GetMapEvents().empty());
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_WATCHING);
    expectLockBalanced();
}

// The game's ids from the server are logged with their number; those it has no handler for
// change nothing, and the match goes on.
TEST_F(SnakeHostileTest, IdsWithoutAHandlerAreLoggedAndChangeNothing)
{
    server.main().setScript({TcpScriptStep::feed()});
    ASSERT_NO_FATAL_FAILURE(startMatch({ev(3, 30, 1, 1), ev(50, 50, 0, 6)}));
    GameViewBase::ResetLockTally();
    HostileRound round(server, client());
    const std::string before = State();
    std::vector<uint16_t> ids = {0xA012, 0xA014, 0xA015};
    for (uint16_t id = 0xA019; id <= 0xA01F; ++id)
        ids.push_back(id);
    for (uint16_t id : ids) {
        eng::test::LogRecorder logs;
        ASSERT_TRUE(round.sendWhole(eng::test::gameMessage(id, std::string(40, '\x01'))));
        char line[80];
        std::snprintf(line, sizeof line, "CallBackHandleMainSocketNetMsg iMsgType = [0x%X][%d]", id, id);
        EXPECT_EQ(logs.count(line), 1) << std::hex << id;
        EXPECT_EQ(State(), before) << std::hex << id;
    }
    expectLockBalanced();

    eng::test::LogRecorder logs;
    ASSERT_TRUE(round.sendWhole(snk::turn(0, 10, 1, 0)));
    EXPECT_TRUE(logs.contains("CallBackHandleMainSocketNetMsg iMsgType = [0xA011][40977]"));
    EXPECT_EQ(model()->GetCurTablePlayer(), 0);
}
