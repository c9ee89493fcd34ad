#pragma once

// The hostile round of both Vudu games: the client the round watches, the match messages'
// shared fields and the bad frames.

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/table_frame/QZA_TableInfo.h"
#include "net/TcpClientSock.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "tests/scene/SceneFixture.h"

namespace vuduhostile {

using eng::test::HostileMessage;

inline void describeCards(std::ostringstream& out, const char* name, const std::vector<signed char>& cards)
{
    out << name;
    for (signed char card : cards)
        out << ' ' << int(card);
    out << '\n';
}

// The fields both games' table models share, the players' records and each seat's card count.
template <class Model, class View>
std::string matchState(const Model& t, const View& view)
{
    std::ostringstream out;
    out << "table " << t.m_iTableState << " top " << int(t.m_cNowCard) << " shape " << int(t.m_cNowColor)
        << " players " << t.m_iPlayerNum << " pile " << t.m_iLeftCardNum << " now " << t.m_iNowPos << " last "
        << t.m_iLastPos << " results " << t.m_vcResult.size() << '\n';
    describeCards(out, "hand", t.m_vcSelfCards);
    describeCards(out, "played", t.m_vcSendCards);
    describeCards(out, "received", t.m_vcGetCards);
    for (const QZA_PlayerNode& p : t.m_PlayerNode)
        out << p.iUserID << ' ' << p.iServerPos << ' ' << p.lCoins << ' ' << p.iWinNum << ' ' << int(p.cTuoGuan)
            << '\n';
    for (int seat = 0; seat < 4; ++seat)
        out << (view.GetPlayerInfo(seat) ? view.GetPlayerInfo(seat)->GetCardNum() : -1) << ' ';
    out << '\n';
    return out.str();
}

// The client of a Vudu match: `state` is the game's own text before the shared one and the
// screen. A lost connection is taken up by the box's button; the server answers the new
// authentication with `relogin(table number)` (the player records and the re-login reply),
// a new table number each time, and the table is back once that number is in with the queue
// empty and the lock down.
template <class View, class Model>
eng::test::HostileClient matchClient(eng::test::Host& host, scenetest::LaterSubsystems& later,
                                     eng::test::GameTestServer& server, std::function<View*()> view,
                                     std::function<Model*()> model, std::function<std::string()> own,
                                     std::function<std::vector<std::string>(int)> relogin)
{
    eng::test::HostileClient client = eng::test::hostileClientOf<View>(host, view);
    client.state = [view, model, own] {
        return own() + matchState(*model(), *view()) + eng::test::describeScreen(view());
    };
    client.reconnecting = [view] { return view()->IsShowingNetBox() == 1 && !view()->IsMainSocketConnect(); };
    auto table = std::make_shared<int>(100);
    client.reconnect = [&host, &later, &server, table, relogin] {
        server.setReplies(eng::test::GameTestServer::kAuthenReq, relogin(++*table));
        later.boxAction();
        host.stepSeconds(0.2); // the box's action runs at the next tick
    };
    client.ready = [&host, view, model, table] {
        return host.pumpUntil([&] {
            return model()->m_iTableNum == *table && view()->IsMainSocketConnect() &&
                   view()->GetQueuedMsgCount() == 0 && View::m_iLockMainMsgCount == 0;
        });
    };
    return client;
}

// The deal's fields both games share: players at 12, the own card count at 72 (of 56), the
// first seat at 80.
inline HostileMessage deal(const std::string& valid)
{
    return HostileMessage("deal", valid).count(12, 4, 4).count(72, 4, 56).seat(80, 4);
}

// The play's fields both games share: the seat at 12, the next seat at 16 (or nobody), the
// shape at 21 (or none), the received cards at 23 with their count at 28 (of 5).
inline HostileMessage play(const std::string& name, const std::string& valid)
{
    return HostileMessage(name, valid)
        .seat(12, 4)
        .seat(16, 4, {-1})
        .index(21, 1, 5, {-1})
        .count(28, 4, 5, 23, 1);
}

// The draw's seats: who draws at 12, who moves next at 16 (or nobody).
inline HostileMessage draw(const std::string& name, const std::string& valid)
{
    return HostileMessage(name, valid).seat(12, 4).seat(16, 4, {-1});
}

// The bad frames: one byte a read is applied once (`applied`), then `settle` lets what it
// started end; a frame above the limit, one of 64 KiB and a cut one each end the connection
// with nothing applied, and the table comes back.
inline void sendBadFrames(eng::test::HostileRound& round, eng::test::GameTestServer& server,
                          const std::string& valid, const std::function<bool()>& applied,
                          const std::function<bool()>& settle, const std::string& dropped)
{
    const std::size_t connections = server.main().acceptedConnections();
    ASSERT_TRUE(round.sendOneByteAtATime(valid));
    EXPECT_TRUE(applied()) << "a frame sent one byte at a time";
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.main().acceptedConnections(), connections) << "one byte a read keeps the connection";
    round.sendFrameAboveLimit(dropped);
    round.send64KiBFrame(dropped);
    round.disconnectMidFrame(dropped);
    EXPECT_EQ(server.main().acceptedConnections(), connections + 3) << "each bad frame ends a connection";
}

} // namespace vuduhostile
