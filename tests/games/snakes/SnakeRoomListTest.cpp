#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "scene/GameLogicLayer.h"
#include "scene/RoomListLayer.h"
#include "tests/games/snakes/SnakeMatchFixture.h"
#include "tests/scene/RoomRecords.h"

using namespace snakematch;
using ns_snake_chess::kMsgDiceReq;
using ns_snake_chess::kMsgMoveEnd;

namespace {

snk::Event ev(int start, int end, int id, int type) { return snk::Event{start, end, id, type}; }

// A room-list screen whose items the test picks.
class RoomScreen : public RoomListLayer {
public:
    RoomItemInfo* Item(std::size_t i) { return &m_vcRoomItem.at(i); }
};

// On a window 1600 points wide: the landscape layouts stand 160 points in from the left.
class SnakeRoomListTest : public SnakeMatchFixture {
protected:
    SnakeRoomListTest() : SnakeMatchFixture(eng::Size(1600, 720)) {}
    ~SnakeRoomListTest() override { GameLogicLayer::destroyInstance(); }
};

// The sprite sheets the view loads on entry, each a real file.
const char* const kViewSheets[] = {
    "setting/setting.plist", "gameresult/Snake_result.plist", "PV_comm_kuang_res.plist", "PV_result_res.plist",
    "PV_word_res.plist", "match/Snake_match.plist", "gameui/GameUI.plist", "chat/SnakeChat.plist",
    "common/common.plist", "gameui/QuanPlist.plist", "userinfo/sal_game_userinfo_res.plist", "PV_VIP_res.plist",
    "snake_event.plist", "snake_kapai.plist", "snake_chat_img.plist", "snake_word2.plist"};

} // namespace

// The match as the player reaches it: a snakes room picked from the room list into the landscape
// view with its side margin and its sheets, the table taken with the stored chess skin sent after
// the login, the match started and the own first throw played to its move end.
TEST_F(SnakeRoomListTest, AMatchFromTheRoomList)
{
    const snk::Events items = {ev(0, 30, 1, 1), ev(44, 12, 5, 2)};
    scriptTable({snk::gameStart(0, 1, items), snk::turn(1, 10, 1, 0)}, snk::GameInfo());
    ASSERT_TRUE(server.start());
    const int gameId = SnakeChessGameView::kGameId;
    const std::string records =
        scenetest::room(gameId, 1, "100", "500000", 3, 100) + scenetest::server(gameId, 21, 1, 0, 24, 0, server.port());
    const std::string bytes = scenetest::body(1, 1, records);
    ASSERT_EQ(GameLogicLayer::shareGameLogicLayer()->HandleGameServerRoomInfo(bytes.data(),
                                                                              static_cast<int>(bytes.size())),
              static_cast<int>(bytes.size()));
    GameScene* scene = eng::test::startTableScene(host, gameId, kOwnId, 0);
    auto* rooms = new RoomScreen();
    rooms->init();
    RoomListLayer::shareRoomListLayer(rooms);
    // The shared pointer keeps the reference of `new`: RoomListLayer::Destory releases it.
    scene->addChild(rooms);
    ASSERT_EQ(rooms->GetRoomItems().size(), 1u);
    ASSERT_EQ(rooms->onBtnEnterGame(rooms->Item(0), 10000), 0);
    eng::Settings::getInstance()->setIntegerForKey(SnakeChessGameView::kChessSkinKey, 3);
    ASSERT_TRUE(host.runUntil([] { return view() != nullptr; }));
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
