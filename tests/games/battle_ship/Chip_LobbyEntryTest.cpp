// A battle-ship match entered as a player enters it: the game configuration names game 103, the
// web back end's room list offers its room, and a tap on the room in the lobby's room list
// enters the table on the scripted game server, which turns to portrait and plays on.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "games/battle_ship/Chip_ResultLayer.h"
#include "support/LobbyRoomEntry.h"
#include "tests/games/battle_ship/ChipMatchFixture.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/lobby/LobbyWebApi.h"

namespace chipmatch {
namespace {

constexpr int kRoom = 31;

msg::Attack plainShot(int seat, int cell, bool hit)
{
    msg::Attack a;
    a.seat = seat;
    a.weapon = 10;
    a.cell = cell;
    msg::Target t;
    t.hit = hit;
    a.targets = {t};
    return a;
}

class ChipLobbyEntryTest : public ChipMatchFixture {
protected:
    ChipLobbyEntryTest() : web(host) {}

    // The configuration and the room list as the lobby loads them: the file and the web reply.
    void loadGameAndRooms()
    {
        eng::Files::getInstance()->writeStringToFile(
            "[Base Info]\nversion = 1\n[0]\ngame_id = 103\ngame_name = Battle Ship\ngame_type = 0\n",
            host.writableFile("game_info.conf"));
        GameConfModel::getInstance()->ReadGameConf();
        ASSERT_EQ(GameConfModel::getInstance()->GetGameInfo(Chip_GameView::kGameId).iGameID, Chip_GameView::kGameId);
        web.backEnd.answer(53, lobbytest::RoomListReply({lobbytest::Room(103, kRoom, 0, 999999999LL, 1000)},
                                                        {lobbytest::Server(103, kRoom, server.port(), 30)}));
        HttpMgr::getInstance()->SendGetGameListReq();
        ASSERT_TRUE(host.pumpUntil([] {
            return !DataModel::getInstance()->getRoomInfoDataWithGameID(Chip_GameView::kGameId).empty() &&
                   !DataModel::getInstance()->getServerInfoDataWithGameID(Chip_GameView::kGameId).empty();
        })) << "the room list reply";
    }
    // The lobby's room list of game 103 on the scene; a tap on its room enters the table, whose
    // address comes from the server list (the scene starts with none).
    void enterFromRoomList()
    {
        ASSERT_NO_FATAL_FAILURE(serveTable(kDealt));
        ASSERT_NO_FATAL_FAILURE(loadGameAndRooms());
        GameScene* scene = eng::test::startTableScene(host, Chip_GameView::kGameId, kOwnId, 0);
        later.calls.clear();
        eng::RefPtr<LobbyRoomList> rooms = eng::test::showRoomList(host, scene, Chip_GameView::kGameId);
        ASSERT_TRUE(eng::test::tapRoomCard(host, rooms.get(), Chip_GameView::kGameId, kRoom)) << "the room is listed";
        ASSERT_TRUE(pump([] { return view() != nullptr && view()->isRunning(); }, 300)) << "the table shows";
        // The lobby, which holds the list, leaves the scene once the game is up.
        rooms->removeFromParent();
    }

    // From the seat to the result: the match screen until the opponent joins, the random layout
    // and the ready, one shot each way, then the given result; its stand-up request sent.
    void playToResult(const msg::Result& over)
    {
        ASSERT_TRUE(pump([] { return view()->GetMatchLayer() != nullptr && model()->GetClientPlayer(1) != nullptr; }));
        EXPECT_EQ(sent(QZA_GameView::kSitDownReq).size(), 1u);

        server.main().release("opponent");
        ASSERT_TRUE(pump([this] { return !sent(QZA_GameView::kReadyReq).empty(); }, 200));
        ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_SETTING; }, 600));
        ASSERT_NE(view()->GetMap(), nullptr);

        msg::FleetFix fixed;
        fixed.fleet = kDealt;
        server.queueReplies(ns_battle_ship::SHIP_MSG_LAYOUT_REQ, {});
        server.queueReplies(ns_battle_ship::SHIP_MSG_PLACEMENT_DONE_REQ,
                            {{msg::ready(0), msg::ready(1), msg::fleetNotice(fixed), msg::turn(0, 10, 1, 0)}});
        EXPECT_TRUE(host.tapOn(view()->GetRandomButton()));
        ASSERT_TRUE(pump([this] { return !sent(ns_battle_ship::SHIP_MSG_LAYOUT_REQ).empty(); }, 60));
        EXPECT_TRUE(host.tapOn(view()->GetReadyButton()));
        ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_ATTACK; }));
        EXPECT_EQ(model()->m_iTurnPos, 1);

        server.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ,
                            {{msg::attack(plainShot(0, 5, false)), msg::turn(1, 10),
                              msg::attack(plainShot(1, 0, true)), msg::turn(0, 10, 1, 0)}});
        ASSERT_TRUE(tapSquare(0, 5));
        ASSERT_TRUE(pump([this] { return !sent(ns_battle_ship::SHIP_MSG_ATTACK_REQ).empty(); }, 60));
        ASSERT_TRUE(pump([] { return model()->m_iTurnPos == 1 && model()->m_iGameState == ns_battle_ship::CHIP_STATE_ATTACK &&
                                     idle(); }));

        server.queueReplies(ns_battle_ship::SHIP_MSG_ATTACK_REQ, {{msg::result(over)}});
        ASSERT_TRUE(tapSquare(0, 15));
        ASSERT_TRUE(pump([this] { return !sent(QZA_GameView::kLeaveTableReq).empty(); }));
        EXPECT_EQ(static_cast<uint8_t>(sent(QZA_GameView::kLeaveTableReq).back()[12]), 99) << "stand up";
        expectLockBalanced(1);
    }

    lobbytest::LobbyWebApi web;
    eng::test::LobbyEntryServices lobbyServices;
};

// From the room tap to the result, and the result screen's change of table.
TEST_F(ChipLobbyEntryTest, TheRoomTapEntersTheTableWhichPlaysToTheResult)
{
    ASSERT_NO_FATAL_FAILURE(enterFromRoomList());
    EXPECT_EQ(GameSceneBase::m_iGameOrientation, 1) << "turned to portrait";
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iServerPort, server.port()) << "the listed server";
    msg::Result over;
    over.win = 0;
    over.change[0] = -1000;
    over.change[1] = 1800;
    over.continueTime = 9;
    ASSERT_NO_FATAL_FAILURE(playToResult(over));
    // The transition at 0.5 s, the result screen 2 s later, its panels sliding in at 1.3 s and 1.6 s.
    ASSERT_TRUE(pump([] { return view()->getChildByName("result_mask") != nullptr; }, 60));
    EXPECT_EQ(ns_battle_ship::Chip_ResultLayer::shareGameResult(), nullptr);
    host.stepSeconds(2.05);
    ns_battle_ship::Chip_ResultLayer* result = ns_battle_ship::Chip_ResultLayer::shareGameResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getParent(), view());
    EXPECT_NE(result->getChildByName("result_mask"), nullptr) << "the mask goes with the screen";
    EXPECT_EQ(view()->getChildByName("result_mask"), nullptr);
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    eng::Node* own = result->getChildByName("panel_own");
    eng::Node* other = result->getChildByName("panel_other");
    host.stepSeconds(1.2);
    EXPECT_EQ(other->getPosition(), mid + eng::Vec2(-1000, 0));
    host.stepSeconds(0.65);
    EXPECT_EQ(other->getPosition(), mid);
    EXPECT_NE(own->getPosition(), mid);
    host.stepSeconds(0.5);
    EXPECT_EQ(own->getPosition(), mid);
    EXPECT_NE(eng::test::findOne(other, "crown"), nullptr) << "a lost match crowns the opponent";
    EXPECT_EQ(eng::test::findOne(own, "crown"), nullptr);
    EXPECT_EQ(result->GetCountdownLabel()->getString(), "7");
    // Continue: the change-table request (0xE003 kind 2), the lock released, the screen gone.
    const std::size_t leaves = sent(QZA_GameView::kLeaveTableReq).size();
    ASSERT_TRUE(host.tapOn(result->GetNextButton()));
    ASSERT_TRUE(pump([&] { return sent(QZA_GameView::kLeaveTableReq).size() == leaves + 1; }, 60));
    EXPECT_EQ(static_cast<uint8_t>(sent(QZA_GameView::kLeaveTableReq).back()[12]), 2) << "change table";
    host.step();
    EXPECT_EQ(ns_battle_ship::Chip_ResultLayer::shareGameResult(), nullptr);
    expectLockBalanced(0);
}

// The result screen's continue changes table, also when the result carries a start countdown:
// the change-table request goes out before any ready, the server moves the player to a new
// table with an opponent, and the next match starts there.
TEST_F(ChipLobbyEntryTest, ContinueTakesANewTableWhereTheNextMatchStarts)
{
    ASSERT_NO_FATAL_FAILURE(enterFromRoomList());
    msg::Result over;
    over.win = 1;
    over.continueTime = 9;
    over.startTime = 5;
    ASSERT_NO_FATAL_FAILURE(playToResult(over));
    ASSERT_TRUE(pump([] { return ns_battle_ship::Chip_ResultLayer::shareGameResult() != nullptr; }, 600));
    host.stepSeconds(2.2); // the buttons show after 2 s
    // The server ends the change of table; the new table has both players.
    server.queueReplies(QZA_GameView::kLeaveTableReq, {table::leaveNotice(2, kOwnId)});
    server.setReplies(QZA_GameView::kSitDownReq,
                      {table::sitDownRes(0, 0, 8), table::playerInfo(player(0)), table::playerInfo(player(1))});
    const std::size_t before = server.mainMessages().size();
    const std::size_t sits = sent(QZA_GameView::kSitDownReq).size();
    ASSERT_TRUE(host.tapOn(ns_battle_ship::Chip_ResultLayer::shareGameResult()->GetNextButton()));
    ASSERT_TRUE(pump([&] { return sent(QZA_GameView::kSitDownReq).size() == sits + 1; }, 300)) << "seated again";
    std::vector<std::string> after = server.mainMessages();
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before));
    const std::vector<std::string> leaves = GameTestServer::withId(after, QZA_GameView::kLeaveTableReq);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(leaves[0][12]), 2) << "change table";
    EXPECT_TRUE(GameTestServer::withId(after, QZA_GameView::kReadyReq).empty()) << "no ready at the old table";
    EXPECT_EQ(ns_battle_ship::Chip_ResultLayer::shareGameResult(), nullptr);
    EXPECT_EQ(view()->GetMap(), nullptr) << "the finished match's boards are gone";

    ASSERT_TRUE(pump([] { return model()->m_iGameState == ns_battle_ship::CHIP_STATE_SETTING; }, 900))
        << "the next match's placement";
    EXPECT_EQ(model()->m_iTableNum, 8);
    EXPECT_NE(view()->GetMap(), nullptr);
    EXPECT_TRUE(view()->GetReadyButton()->isVisible());
    expectLockBalanced();
}

} // namespace
} // namespace chipmatch
