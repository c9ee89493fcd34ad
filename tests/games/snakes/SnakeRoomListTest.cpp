#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "support/LobbyRoomEntry.h"
#include "tests/games/snakes/SnakeMatchFixture.h"

using namespace snakematch;
using ns_snake_chess::kMsgDiceReq;
using ns_snake_chess::kMsgMoveEnd;

namespace {

snk::Event ev(int start, int end, int id, int type) { return snk::Event{start, end, id, type}; }

// On a window 1600 points wide: the landscape layouts stand 160 points in from the left.
class SnakeRoomListTest : public SnakeMatchFixture {
protected:
    SnakeRoomListTest() : SnakeMatchFixture(eng::Size(1600, 720)) {}

    eng::test::LobbyEntryServices lobbyServices;
};

// The sprite sheets the view loads on entry, each a real file.
const char* const kViewSheets[] = {
    "setting/setting.plist", "gameresult/Snake_result.plist", "PV_comm_kuang_res.plist", "PV_result_res.plist",
    "PV_word_res.plist", "match/Snake_match.plist", "gameui/GameUI.plist", "chat/SnakeChat.plist",
    "common/common.plist", "gameui/QuanPlist.plist", "userinfo/sal_game_userinfo_res.plist", "PV_VIP_res.plist",
    "snake_event.plist", "snake_kapai.plist", "snake_chat_img.plist", "snake_word2.plist"};

} // namespace

// The match as the player reaches it: a snakes room tapped in the lobby's room list, into the landscape
// view with its side margin and its sheets, the table taken with the stored chess skin sent after
// the login, the match started and the own first throw played to its move end.
TEST_F(SnakeRoomListTest, AMatchFromTheRoomList)
{
    const snk::Events items = {ev(0, 30, 1, 1), ev(44, 12, 5, 2)};
    scriptTable({snk::gameStart(0, 1, items), snk::turn(1, 10, 1, 0)}, snk::GameInfo());
    ASSERT_TRUE(server.start());
    listServer(server.port());
    const int gameId = SnakeChessGameView::kGameId;
    GameScene* scene = eng::test::startTableScene(host, gameId, kOwnId, 0);
    eng::RefPtr<LobbyRoomList> rooms = eng::test::showRoomList(host, scene, gameId);
    ASSERT_TRUE(eng::test::tapRoomCard(host, rooms.get(), gameId, 1));
    eng::Settings::getInstance()->setIntegerForKey(SnakeChessGameView::kChessSkinKey, 3);
    ASSERT_TRUE(host.runUntil([] { return view() != nullptr; }));
    // The lobby, which holds the list, leaves the scene once the game is up.
    rooms->removeFromParent();
    ASSERT_TRUE(pump([] { return board() && board()->GetMapEvents().size() == 2; }));
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iServerPort, server.port());
    EXPECT_EQ(sent(QZA_GameView::kSitDownReq).size(), 1u);
    EXPECT_EQ(board()->GetSnakes().size(), 1u);
    EXPECT_FLOAT_EQ(view()->GetRootNode()->getPositionX(), 160);
    ASSERT_NE(view()->GetSearchPlayer(), nullptr);
    EXPECT_FLOAT_EQ(view()->GetSearchPlayer()->GetLayout()->getPositionX(), 160);
    for (const char* sheet : kViewSheets)
        EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    const std::vector<std::string> skins = sent(ns_snake_chess::kMsgChessSkin);
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0].size(), 16u);
    EXPECT_EQ(static_cast<int>(skins[0][12]), 3);
    ASSERT_TRUE(searchEnds());
    ASSERT_TRUE(settled());

    server.setReplies(kMsgDiceReq, {snk::dice(1, 5, {ev(-1, 1, 5, 21), ev(0, 30, 1, 1)})});
    ASSERT_TRUE(tapDice());
    ASSERT_TRUE(until(kMsgMoveEnd, 1));
    EXPECT_EQ(model()->GetPlayerCurPoint(1), 30);
    EXPECT_EQ(static_cast<int>(sent(kMsgMoveEnd).back()[12]), 1);
    expectLockBalanced();
}
