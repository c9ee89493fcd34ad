#pragma once

// The hostile round of both Vudu games: the client the round watches, the match messages'
// shared fields and the bad frames.

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/table_frame/QZA_GameView.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "net/TcpClientSock.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "support/TableMessages.h"
#include "tests/scene/SceneFixture.h"

namespace vuduhostile {

using eng::test::HostileMessage;

// One line: the name and the card bytes.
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
    out << "table " << t.m_iTableNum << " state " << t.m_iTableState << " top " << int(t.m_cNowCard) << " shape " << int(t.m_cNowColor)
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

// The in-match task 0xE019: a task of `kind` with a bar of `segments`, `lit` of them lit.
inline std::string task(int event, int kind, int segments, int lit)
{
    return eng::test::table::Message(QZA_GameView::kOneTask, 384)
        .i8(12, event)
        .i32(16, kind)
        .text(20, "Play cards")
        .i32(148, 2)
        .i32(152, 100)
        .i8(233, 3)
        .i8(234, lit)
        .i8(235, segments)
        .i32(236, -1);
}

// The table frame's messages that reach the game's own handlers (seats, auto play, faces,
// chat, tasks), sent by `other`, a player at the table on another seat than the own one.
inline std::vector<HostileMessage> frameMessages(const eng::test::table::Player& other)
{
    namespace table = eng::test::table;
    const int seat = other.seat;
    const auto texts = static_cast<long>(QZChatData::GetInstance()->m_vcChatText.size());
    return {
        HostileMessage("player info", table::playerInfo(other), 432).seat(340),
        HostileMessage("ready notice", table::readyNotice(seat), 13).seat(12),
        HostileMessage("auto play", table::autoPlayNotice(seat, 1), 14).seat(12),
        // A known sender pays whatever the target or the number: only the sender's seat is attacked.
        HostileMessage("face prop", table::facePropMsg(seat, 1, 1, 1, 50)).seat(13),
        HostileMessage("emoji", table::chatMsg(seat, 2, 3), 15).seat(12).index(14, 1, 9),
        HostileMessage("quick text", table::chatMsg(seat, 1, 2), 15).seat(12).index(14, 1, texts).index(13, 1, 3),
        // The bar's segments and lit segments are bounded where the bar is built.
        HostileMessage("task given", task(0, 5, 4, 1)).index(12, 1, 6),
        HostileMessage("task progress", task(1, 5, 4, 2)),
    };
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
