#pragma once

#include <arpa/inet.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "games/snakes/SnakeChessGameView.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/snakes/Snake_SearchPlayer.h"
#include "games/table_frame/QZAGameMenu.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "lobby/LobbyServices.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "support/LobbyRoomEntry.h"
#include "support/SnakeMessages.h"
#include "support/TableMatchFixture.h"
#include "support/TableMessages.h"

namespace snakematch {

using eng::test::GameTestServer;
using eng::test::kOtherId;
using eng::test::kOwnId;
using ns_snake_chess::SnakeChessGameView;
using ns_snake_chess::Snake_TableInfo;
namespace table = eng::test::table;
namespace snk = eng::test::snakes;

// A snakes table on the scripted game server: the player on server seat 1 (client seat 1), the
// opponent on server seat 0, the match starting at the ready.
class SnakeMatchFixture : public eng::test::TableMatchFixture<SnakeChessGameView> {
protected:
    explicit SnakeMatchFixture(eng::Size frame = {1280, 720}) : TableMatchFixture(frame)
    {
        GameSceneBase::g_szBaseText[50] = "Game in progress";
        std::srand(7);
    }
    ~SnakeMatchFixture() override { LobbyServices::Reset(); }

    static table::Player player(int serverSeat)
    {
        table::Player p;
        p.userId = serverSeat == 1 ? kOwnId : kOtherId;
        p.seat = serverSeat;
        p.nickname = serverSeat == 1 ? "Me" : "Other";
        p.ready = 1;
        return p;
    }
    // The server lets the player in, seats both players and answers the first ready with
    // `started` (the start notice and what follows it); a second ready (the search screen
    // reports ready when the opponent shows) goes unanswered.
    void serveTable(const std::vector<std::string>& started, const snk::GameInfo& game = snk::GameInfo())
    {
        scriptTable(started, game);
        ASSERT_TRUE(server.start());
        listServer(server.port());
    }
    void scriptTable(const std::vector<std::string>& started, const snk::GameInfo& game)
    {
        server.setAuthenAnswer(letIn());
        table::TableInfo info;
        info.minPlayers = 2;
        info.startTime = 0;
        info.turnTime = 10;
        info.stake = 0; // the room's stake; the pot is twice the table's base score
        server.setReplies(GameTestServer::kAuthenReq, {snk::tableInfo(info, game)});
        server.setReplies(QZA_GameView::kSitDownReq,
                          {table::sitDownRes(0, 0, 7), table::playerInfo(player(1)), table::playerInfo(player(0))});
        server.setReplies(QZA_GameView::kReadyReq, {});
        server.queueReplies(QZA_GameView::kReadyReq, started);
    }
    // The loopback server as the one server of one snakes room.
    static void listServer(uint16_t port)
    {
        HttpMgr::RegisterSceneServices();
        eng::test::listOneRoom(SnakeChessGameView::kGameId, 1, port);
    }

    static Snake_TableInfo* model() { return Snake_TableInfo::GetInstance(); }
    static ns_snake_chess::Snake_MapLayer* board() { return view() ? view()->GetMapLayer() : nullptr; }

    bool pump(const std::function<bool()>& done, int frames = 3000) { return host.runUntil(done, frames); }
    // Frames until the server has received `count` messages of `id`.
    bool until(uint16_t id, std::size_t count, int frames = 3000)
    {
        return pump([&] { return sent(id).size() >= count; }, frames);
    }
    // Nothing holds or waits: the lock is down and the queue empty.
    bool settled()
    {
        return pump([] { return GameViewBase::m_iLockMainMsgCount == 0 && view()->GetQueuedMsgCount() == 0; });
    }

    // Seated and started: the search screen has played its start to the end, the own turn of
    // `turnSeconds` up.
    void startMatch(const snk::Events& items, const snk::GameInfo& game = snk::GameInfo(), int turnSeconds = 10)
    {
        serveTable({snk::gameStart(0, 1, items), snk::turn(1, turnSeconds, 1, 0)}, game);
        enter();
        ASSERT_TRUE(pump([] { return board() && GameViewBase::m_iLockMainMsgCount == 1; }));
        ASSERT_TRUE(searchEnds());
        ASSERT_TRUE(settled());
        ASSERT_TRUE(pump([] { return board()->GetSeziBg()->isVisible(); }));
    }
    // The search screen's start sequence runs out by itself and takes the screen away.
    bool searchEnds()
    {
        return pump([] { return view()->GetSearchPlayer() == nullptr && GameViewBase::m_iLockMainMsgCount == 0; });
    }
    // Taps the throw button once the dice panel is up; false when it never comes or another
    // node takes the tap.
    bool tapDice()
    {
        const bool up = pump([] {
            ns_snake_chess::Snake_MapLayer* map = board();
            return map && map->GetSeziButton()->isVisible() && map->GetSeziButton()->isEnabled() &&
                   map->GetSeziBg()->isVisible() && GameViewBase::m_iLockMainMsgCount == 0 &&
                   map->GetSeziBg()->getNumberOfRunningActions() == 0;
        });
        return up && host.tapOn(board()->GetSeziButton());
    }
    // On a play-again table the own first throw ends the match with `result` (sent `times` times
    // in a row): the table stands at the result.
    void playAgainToResult(const snk::Result& result, int times = 1)
    {
        snk::GameInfo game;
        game.inviteGame = 1;
        ASSERT_NO_FATAL_FAILURE(startMatch({snk::Event{0, 30, 1, 1}}, game));
        server.setReplies(ns_snake_chess::kMsgDiceReq, {snk::dice(1, 1, {snk::Event{-1, 1, 1, 21}})});
        server.setReplies(ns_snake_chess::kMsgMoveEnd,
                          std::vector<std::string>(static_cast<std::size_t>(times), snk::result(result)));
        ASSERT_TRUE(tapDice());
        ASSERT_TRUE(pump([] { return model()->m_iTableState == QZA_TableInfo::TABLE_RESULT; }));
    }
    // A tap on the screen where nothing but the layout's full-screen touch panel lies.
    bool tapScreen()
    {
        return host.tapOn(view()->GetRootNode()->getChildByName("Panel_touch"));
    }
    // Opens the menu of the frame's bar and taps one of its entries ("btnSetting", "btnRule",
    // "btnExit") once it has slid down.
    bool tapMenu(const std::string& entry)
    {
        QZAGameMenu* menu = view()->GetTopLayer()->GetMenuBtn();
        if (!host.tapOn(menu->GetMenuButton()))
            return false;
        eng::Sprite* drop = menu->GetDropDown();
        if (!pump([&] { return drop->isVisible() && drop->getNumberOfRunningActions() == 0; }, 120))
            return false;
        return host.tapOn(eng::test::find(menu, "clipMenu/imgDropDown/" + entry));
    }

    // The centre of a square in world points, by the board's geometry: "map_1" is the centre of
    // square 0, "map_2" that of the next square in its row, "map_3" that of the square above
    // square 0; even rows run left to right, odd rows right to left.
    static eng::Vec2 squareCentre(int square)
    {
        eng::Node* panel = view()->GetRootNode()->getChildByName("Panel_Map");
        const eng::Vec2 first = panel->getChildByName("map_1")->getPosition();
        const float dx = panel->getChildByName("map_2")->getPosition().x - first.x;
        const float dy = panel->getChildByName("map_3")->getPosition().y - first.y;
        const int row = square / 10;
        const int column = row % 2 == 0 ? square % 10 : 9 - square % 10;
        return panel->convertToWorldSpace(eng::Vec2(first.x + dx * column, first.y + dy * row));
    }
    // The seat's piece stands on the square's centre.
    static void expectOnSquare(int seat, int square)
    {
        const eng::Vec2 at = pieceAt(seat);
        const eng::Vec2 centre = squareCentre(square);
        EXPECT_NEAR(at.x, centre.x, 0.01f) << "seat " << seat << " on square " << square;
        EXPECT_NEAR(at.y, centre.y, 0.01f) << "seat " << seat << " on square " << square;
    }
    // Where the seat's piece stands, in world points.
    static eng::Vec2 pieceAt(int seat)
    {
        eng::Node* piece = board()->GetChessNode(seat);
        return piece->getParent()->convertToWorldSpace(piece->getPosition());
    }
};

} // namespace snakematch
