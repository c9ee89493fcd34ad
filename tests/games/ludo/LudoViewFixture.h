#pragma once

// A Ludo table on the scripted game server: the view with recorders in place of its widgets,
// the player seated with the others, and the server's match messages fed on the main socket.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/ludo/Ludo_GameView.h"
#include "games/ludo/Ludo_Messages.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "games/ludo/Ludo_ViewParts.h"
#include "LudoPartRecorders.h"
#include "net/TcpClientSock.h"
#include "support/GameTestServer.h"
#include "support/LudoMessages.h"
#include "support/TableMessages.h"
#include "support/TcpTestServer.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/scene/SceneFixture.h"

namespace ludoview {

using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using ns_ludo::Ludo_GameView;
using ns_ludo::Ludo_TableInfo;
namespace table = eng::test::table;

constexpr int kOwnId = 4711;
constexpr int kOtherIds[4] = {815, kOwnId, 816, 817};
constexpr int kStake = 100;
// Turn time limits of the table: roll, move, roll on auto play, move on auto play.
constexpr int kRollTime = 15;
constexpr int kMoveTime = 12;
constexpr int kAutoRollTime = 3;
constexpr int kAutoMoveTime = 2;

// The Ludo match messages of the test support, in the short forms these tests use.
namespace msg {
namespace ludo = eng::test::ludo;
inline std::string start() { return ludo::start(); }
inline std::string turn(int seat) { return ludo::turn(seat); }
inline std::string dice(int seat, int value, int combo = 0) { return ludo::dice(seat, value, combo); }
inline std::string move(int seat, int piece, int step, int capturedPiece = -1, int capturedSeat = -1, int emote = -1)
{
    ludo::Move m;
    m.seat = seat;
    m.piece = piece;
    m.target = step;
    m.capturedPiece = capturedPiece;
    m.capturedSeat = capturedSeat;
    m.emoteSeat = emote;
    return ludo::move(m);
}
inline std::string finish(int seat, int place, long long coins) { return ludo::finish(seat, place, coins); }
struct ResultRow {
    int seat;
    int place;
    long long win;
    long long coins;
};
inline std::string result(const std::vector<ResultRow>& rows)
{
    ludo::ResultItems items;
    for (std::size_t i = 0; i < rows.size() && i < items.size(); ++i) {
        const ResultRow& r = rows[i];
        items[i].seat = r.seat;
        items[i].place = r.place;
        items[i].name = "P" + std::to_string(r.seat);
        items[i].userId = kOtherIds[r.seat];
        items[i].win = r.win;
        items[i].coins = r.coins;
    }
    return ludo::result(items);
}
inline std::string leave(int seat, int place, int kind = 0) { return ludo::leave(seat, place, kind); }
// 0xE001 of a Ludo room with its stake and turn time limits.
inline std::string tableInfo(long long stake = kStake)
{
    table::TableInfo info;
    info.minPlayers = 2;
    info.stake = stake;
    ludo::TurnTimes times;
    times.roll = kRollTime;
    times.move = kMoveTime;
    times.autoRoll = kAutoRollTime;
    times.autoMove = kAutoMoveTime;
    return ludo::tableInfo(info, times);
}
} // namespace msg

class LudoViewTest : public scenetest::SceneFixture {
protected:
    LudoViewTest()
    {
        GameViewBase::ResetPassClocks();
        GameViewBase::ResetLockTally();
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        Ludo_GameView::RegisterGameView();
        ludorec::UseRecorders();
        vudutest::setUpTableUser(kOwnId);
    }
    ~LudoViewTest() override
    {
        ns_ludo::LudoViewParts::Get() = ns_ludo::LudoViewParts();
        vudutest::releaseTableSingletons();
    }

    table::Player player(int serverSeat) const
    {
        table::Player p;
        p.userId = kOtherIds[serverSeat];
        p.seat = serverSeat;
        p.nickname = serverSeat == 1 ? "Me" : "Other" + std::to_string(serverSeat);
        p.coins = playerCoins;
        return p;
    }

    // The player on server seat 1 and the others on `seats`; the server then feeds on demand.
    void serveTable(int gameId, const std::vector<int>& seats)
    {
        vudutest::serveEntry(server, kOwnId);
        server.setReplies(GameTestServer::kAuthenReq, {msg::tableInfo(roomStake)});
        std::vector<std::string> sat = {table::sitDownRes(0, 0, 7), table::playerInfo(player(1))};
        for (int seat : seats)
            sat.push_back(table::playerInfo(player(seat)));
        server.setReplies(QZA_GameView::kSitDownReq, sat);
        server.main().setScript({TcpScriptStep::feed()});
        ASSERT_TRUE(server.start());
        vudutest::listGameServer(gameId, server.port());
        seatCount = gameId == Ludo_GameView::kFourPlayers ? 4 : 2;
        players = static_cast<int>(seats.size()) + 1;
    }

    void enter(int gameId)
    {
        GameScene* scene = vudutest::startTableScene(host, gameId, kOwnId, server.port());
        later.calls.clear();
        scene->CreateGameView(gameId);
        ASSERT_NE(view(), nullptr);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
    }

    // Seated with every player's badge, the matching screen up.
    void enterSeated(int gameId, const std::vector<int>& seats)
    {
        ASSERT_NO_FATAL_FAILURE(serveTable(gameId, seats));
        ASSERT_NO_FATAL_FAILURE(enter(gameId));
        ASSERT_TRUE(pump([this] { return view()->GetMatch() && seatsMade() == players; })) << Log();
    }

    // The match started and the start animation over.
    void enterPlaying(int gameId, const std::vector<int>& seats)
    {
        ASSERT_NO_FATAL_FAILURE(enterSeated(gameId, seats));
        ASSERT_TRUE(feedHandled(msg::start()));
        view()->CallBackGameStartAnimEnd();
        ASSERT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    }

    int seatsMade() const
    {
        int n = 0;
        for (int c = 0; c < 4; ++c)
            n += view()->GetSeat(c) != nullptr;
        return n;
    }

    static Ludo_GameView* view() { return dynamic_cast<Ludo_GameView*>(GameSceneBase::m_pGameView); }
    static Ludo_TableInfo* model() { return Ludo_TableInfo::sharedLudoTableInfo(); }
    static ludorec::RecBoard* board() { return dynamic_cast<ludorec::RecBoard*>(view()->GetBoard()); }
    std::vector<std::string> sent(uint16_t id) { return GameTestServer::withId(server.mainMessages(), id); }

    bool pump(const std::function<bool()>& done) { return host.pumpUntil(done); }

    // Feeds a message and waits until the view has taken it off the socket and out of its queue
    // (or, behind a raised lock, into the queue).
    bool feed(const std::string& message)
    {
        const std::size_t before = server.main().fedPieces();
        server.main().feed(eng::test::tcpFrame(message));
        return pump([&] { return server.main().fedPieces() > before && socketEmpty(); });
    }
    bool feedHandled(const std::string& message)
    {
        return feed(message) && pump([] { return view()->GetQueuedMsgCount() == 0; });
    }
    bool socketEmpty()
    {
        auto client = eng::test::hostileClientOf<Ludo_GameView>(host, [] { return view(); });
        return client.socketBytes() == 0 && client.keptBytes() == 0;
    }
    // Waits until the server has received `count` messages of `id`.
    bool received(uint16_t id, std::size_t count)
    {
        return pump([&] { return sent(id).size() >= count; });
    }
    // Waits until the server has received everything the view has sent so far, so that what
    // it has not got was never sent.
    bool sentAll()
    {
        const std::size_t markers = sent(GameTestServer::kMarker).size();
        char marker[12] = {};
        view()->SendMsgToMainSocket(marker, GameTestServer::kMarker, sizeof marker);
        return received(GameTestServer::kMarker, markers + 1);
    }

    static std::string Log()
    {
        std::string all;
        for (const std::string& call : ludorec::Calls())
            all += call + "\n";
        return all;
    }
    // Nothing holds the queue and nothing waits in it (the start and the result set the lock to 0
    // rather than lowering it, so the tally of raises is not balanced by design).
    static void expectSettled()
    {
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
        EXPECT_EQ(view()->GetQueuedMsgCount(), 0u);
    }

    scenetest::FakeBridge bridge;
    scenetest::LaterSubsystems later;
    GameTestServer server;
    int seatCount = 2;
    int players = 1;
    long long roomStake = kStake;
    long long playerCoins = 5000;
};

} // namespace ludoview
