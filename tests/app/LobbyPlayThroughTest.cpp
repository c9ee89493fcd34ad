#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLoadingLayer.h"
#include "lobby/shell/LobbyRoomList.h"
#include "scene/GameFarmeBase.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "tests/login/LoginFixture.h"

namespace {

using eng::test::GameTestServer;
using logintest::LoginFixture;
using logintest::LoginReplyBytes;
using logintest::PlayerRecord;

template <typename T>
std::string recordBytes(const T& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// The room list reply: result, the rooms, the servers.
std::string roomListReply(const std::vector<RoomInfo>& rooms, const std::vector<ServerInfoRes>& servers)
{
    std::string bytes(12, '\0');
    logintest::putI32(bytes, 4, static_cast<int32_t>(rooms.size()));
    logintest::putI32(bytes, 8, static_cast<int32_t>(servers.size()));
    for (const RoomInfo& room : rooms)
        bytes += recordBytes(room);
    for (const ServerInfoRes& server : servers)
        bytes += recordBytes(server);
    return bytes;
}

// The app as a player meets it after the login screen: the real lobby loading, the lobby
// screen, its room list and the Vudu classic table, against the loopback back end and the
// scripted game server.
class LobbyPlayThroughTest : public LoginFixture {
protected:
    LobbyPlayThroughTest()
    {
        // The real loading screen, message box and windows of the lobby.
        RegisterLobbyServices();
        eng::Files::getInstance()->writeStringToFile(
            "[Base Info]\nversion = 1\n[0]\ngame_id = 100\ngame_name = Vudu\ngame_type = 0\n",
            host.writableFile("game_info.conf"));
    }

    // Steps frames, letting the web replies of each arrive, until the condition holds.
    bool playUntil(const std::function<bool()>& done, int frames = 1200)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            host.pumpUntil([] { return webIdle(); }, std::chrono::milliseconds(200));
            host.step();
        }
        return done();
    }
    static LobbyLayer* lobby() { return dynamic_cast<LobbyLayer*>(GameSceneBase::m_pLobbyView); }
    static LobbyLoadingLayer* lobbyLoading()
    {
        if (!GameSceneBase::m_pLobbyFarmeBase)
            return nullptr;
        for (eng::Node* child : GameSceneBase::m_pLobbyFarmeBase->getChildren())
            if (auto* loading = dynamic_cast<LobbyLoadingLayer*>(child))
                return loading;
        return nullptr;
    }
    // A tap on the middle of a shown node.
    bool tap(eng::Node* node)
    {
        if (!node || !eng::test::isEffectivelyVisible(node))
            return false;
        const eng::Rect area = eng::test::worldRect(node);
        host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
        return true;
    }
    // A tap on the node of that name under root (the one of the name).
    bool tapNamed(eng::Node* root, const std::string& name)
    {
        const std::vector<eng::Node*> found = eng::test::findAll(root, name);
        return found.size() == 1 && tap(found.front());
    }
    static eng::Node* roomItem(LobbyRoomList* rooms, const std::string& name)
    {
        for (eng::ui::Widget* item : rooms->GetRoomList()->getItems())
            if (item->getName() == name)
                return item;
        return nullptr;
    }
    bool authenticated() const
    {
        return !GameTestServer::withId(server.mainMessages(), GameTestServer::kAuthenReq).empty();
    }

    GameTestServer server;
};

TEST_F(LobbyPlayThroughTest, LoginLobbyRoomTableAndBackToTheLobby)
{
    eng::test::AuthenAnswer answer;
    answer.userId = 5;
    answer.gameId = 100;
    answer.serverId = 7;
    server.setAuthenAnswer(answer);
    ASSERT_TRUE(server.start());
    backEnd.answer(53, roomListReply({lobbytest::Room(100, 1, 0, 999999999999LL, 10)},
                                     {lobbytest::Server(100, 1, server.port(), 7)}));
    answerStartUp();
    backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 5, "tok-5", "acc-5"));
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    startLogin();
    ASSERT_TRUE(until(3));

    // The login screen: the guest button.
    ASSERT_TRUE(host.tapNode("imgCenterBottom/nodeGW/btnGuest0", login()->getRootNode()));
    ASSERT_TRUE(playUntil([] { return lobbyLoading() != nullptr; })) << "the lobby loading shows";
    eng::RefPtr<LobbyLoadingLayer> loading(lobbyLoading());
    int highest = 0;
    ASSERT_TRUE(playUntil([&] {
        highest = std::max(highest, loading->GetProNum());
        return lobby() != nullptr && lobby()->isRunning();
    })) << "loading stopped at " << highest;
    EXPECT_EQ(100, highest);
    EXPECT_EQ(nullptr, loading->getParent());

    // The lobby: its mask goes with the pop-up chain's first step, the buttons slide in.
    LobbyLayer* screen = lobby();
    EXPECT_EQ(screen, LobbyLogic::getInstance()->m_pLobbyLayer);
    ASSERT_TRUE(playUntil([screen] { return !screen->GetMaskLayout()->isVisible(); }, 300));
    host.stepSeconds(1.5);
    ASSERT_NE(nullptr, screen->GetGameButton(100));
    ASSERT_TRUE(tap(screen->GetGameButton(100)));
    host.step();

    // The room list, its cards slid in: a tap on the first room.
    auto* rooms = dynamic_cast<LobbyRoomList*>(screen->getChildByName("LOBBY_ROOMLIST_LAYER"));
    ASSERT_NE(nullptr, rooms);
    host.stepSeconds(1);
    ASSERT_TRUE(tap(roomItem(rooms, "ROOM_100_1")));

    // The table connects and authenticates on the game server.
    ASSERT_TRUE(playUntil([this] { return authenticated(); }));
    const std::vector<std::string> authen = GameTestServer::withId(server.mainMessages(), GameTestServer::kAuthenReq);
    ASSERT_FALSE(authen.empty());
    ASSERT_GE(authen.front().size(), 24u);
    EXPECT_EQ(5, logintest::WebApiBackEnd::I32At(authen.front(), 12)) << "the logged-in player";
    EXPECT_EQ("tok-5", std::string(authen.front().c_str() + 20)) << "with the login's token";
    eng::RefPtr<GameViewBase> table(GameSceneBase::m_pGameView);
    ASSERT_TRUE(table);
    ASSERT_TRUE(playUntil([&table] { return table->isRunning(); }, 300));
    EXPECT_EQ(5, GameViewBase::m_GlobalInfo.m_iUserID);
    EXPECT_EQ(server.port(), GameViewBase::m_GlobalInfo.m_iServerPort);

    // The table's menu, then its exit: back in the lobby.
    host.stepSeconds(1);
    ASSERT_TRUE(tapNamed(table.get(), "btnMenu"));
    host.stepSeconds(0.5);
    ASSERT_TRUE(tapNamed(table.get(), "btnExit"));
    ASSERT_TRUE(playUntil([&table] { return lobby() != nullptr && lobby()->isRunning() && !table->isRunning(); }, 300))
        << "the lobby shows again";
    EXPECT_EQ(lobby(), LobbyLogic::getInstance()->m_pLobbyLayer);
    host.stepSeconds(1.5);
    EXPECT_NE(nullptr, lobby()->GetGameButton(100));
}

} // namespace
