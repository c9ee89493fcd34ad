#include <algorithm>
#include <cstdio>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLoadingLayer.h"
#include "lobby/shell/LobbyRoomList.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "login/LobbyGameResourceBadge.h"
#include "login/LobbyGameResourceLayer.h"
#include "scene/VexaUserIcon.h"
#include "scene/GameFarmeBase.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "tests/login/LoginFixture.h"
#include "tests/net/DownloadTestSupport.h"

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

    // Frames with real time between them for the resource downloads, until the condition holds.
    bool downloadUntil(const std::function<bool()>& done, int frames = 600)
    {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            host.step();
            host.pumpUntil(done, std::chrono::milliseconds(10));
        }
        return done();
    }
    // Logs in as a guest (user 5) and waits for the lobby and the first step of its pop-up chain.
    bool loginToLobby(const std::string& playerRecord = PlayerRecord())
    {
        answerStartUp();
        backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 5, "tok-5", "acc-5"));
        backEnd.answer(LoginLayer::kRealLoginMsg, playerRecord);
        startLogin();
        if (!until(3) || !host.tapNode("imgCenterBottom/nodeGW/btnGuest0", login()->getRootNode()))
            return false;
        if (!playUntil([] { return lobby() != nullptr && lobby()->isRunning(); }))
            return false;
        LobbyLayer* screen = lobby();
        return playUntil([screen] { return !screen->GetMaskLayout()->isVisible(); }, 300);
    }
    // Two more table games whose packs are downloaded from "g102" and "g103", each with one room.
    void addDownloadGames()
    {
        eng::Files::getInstance()->writeStringToFile(
            "[Base Info]\nversion = 1\n[0]\ngame_id = 100\ngame_name = Vudu\ngame_type = 0\n"
            "[1]\ngame_id = 102\ngame_name = Ludo\ngame_type = 0\ndownload_res = 1\ndownload_dir = g102\n"
            "[2]\ngame_id = 103\ngame_name = Domino\ngame_type = 0\ndownload_res = 1\ndownload_dir = g103\n",
            host.writableFile("game_info.conf"));
        backEnd.answer(53, roomListReply({lobbytest::Room(100, 1, 0, 999999999999LL, 10),
                                          lobbytest::Room(102, 5, 0, 999999999999LL, 10),
                                          lobbytest::Room(103, 8, 0, 999999999999LL, 10)},
                                         {lobbytest::Server(100, 1, server.port(), 7),
                                          lobbytest::Server(102, 5, server.port(), 8),
                                          lobbytest::Server(103, 8, server.port(), 9)}));
    }
    static std::string lastToast()
    {
        return LobbyToast::m_sharedLobbyToast ? LobbyToast::m_sharedLobbyToast->GetLastText() : std::string();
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

// A tap on a game whose pack is missing puts the download window with its badge on that game's
// icon; a second game tapped meanwhile waits, and the running download keeps its room.
TEST_F(LobbyPlayThroughTest, ADownloadSitsOnItsGameIconAndASecondGameLeavesItsRoom)
{
    ASSERT_TRUE(server.start());
    addDownloadGames();
    eng::test::HttpTestServer resources;
    resources.on("/g102/files.dat", eng::test::HttpReply::text(200, dltest::line("a.txt", "A")));
    eng::test::HttpReply held = eng::test::HttpReply::text(200, "A");
    held.gate = "file";
    resources.on("/g102/a.txt", held);
    eng::Files::getInstance()->writeStringToFile(backEnd.serverConf(resources.baseUrl()),
                                                 host.writableFile("server.conf"));
    ASSERT_TRUE(loginToLobby());
    LobbyLayer* screen = lobby();
    host.stepSeconds(1.5);
    ASSERT_NE(nullptr, screen->GetGameButton(102));
    ASSERT_NE(nullptr, screen->GetGameButton(103));

    ASSERT_TRUE(tap(screen->GetGameButton(102)));
    auto* window = dynamic_cast<LobbyGameResourceLayer*>(screen->GetGameButton(102)->getChildByName("pDownloadNode"));
    ASSERT_NE(nullptr, window) << "the window sits on the tapped game's icon";
    EXPECT_EQ(nullptr, GameSceneBase::m_pGameScene->getChildByName(LobbyGameResourceLayer::kNodeName)) << "not on the scene";
    ASSERT_NE(nullptr, window->GetBadge());
    EXPECT_EQ(window, window->GetBadge()->getParent()) << "the badge is the window's";
    EXPECT_TRUE(LobbyGameResourceLayer::s_bIsDownloading);
    EXPECT_FALSE(screen->GetMaskLayout()->isVisible());
    EXPECT_EQ(5, LobbyLogic::getInstance()->m_iDownloadRoomID);
    // The player takes the download; its file is on its way.
    QZMessageBox* box = QZMessageBox::getInstance();
    ASSERT_TRUE(downloadUntil([box] { return box->isShowing(); }));
    box->onBtnRight(nullptr); // Confirm
    ASSERT_TRUE(downloadUntil([&resources] { return resources.waitingAt("file") > 0; }));
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());

    host.stepSeconds(1); // the box closes
    ASSERT_TRUE(tap(screen->GetGameButton(103)));
    EXPECT_EQ("Other game is downloading,please wait!", lastToast());
    EXPECT_EQ(nullptr, screen->GetGameButton(103)->getChildByName("pDownloadNode"));
    EXPECT_EQ(5, LobbyLogic::getInstance()->m_iDownloadRoomID) << "the running download keeps its room";
    resources.release("file");
}

// The lobby's icon of the player shows the head of the player record.
TEST_F(LobbyPlayThroughTest, TheOwnIconShowsThePlayersOwnHead)
{
    ASSERT_TRUE(server.start());
    std::string record = PlayerRecord();
    std::fill(record.begin() + 328, record.begin() + 528, '\0'); // no picture address
    logintest::putI32(record, 40, 4);
    ASSERT_TRUE(loginToLobby(record));
    auto* icon = dynamic_cast<VexaUserIcon*>(eng::test::findAll(lobby(), "userIcon").front());
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ("images/lobby_common/head_4.jpg", icon->GetShownHead());
}

// Back from a table game, the pop-up chain asks a player without a password who has played five
// games to set one.
TEST_F(LobbyPlayThroughTest, BackFromATableThePasswordPromptShows)
{
    eng::test::AuthenAnswer answer;
    answer.userId = 5;
    answer.gameId = 100;
    answer.serverId = 7;
    server.setAuthenAnswer(answer);
    ASSERT_TRUE(server.start());
    backEnd.answer(53, roomListReply({lobbytest::Room(100, 1, 0, 999999999999LL, 10)},
                                     {lobbytest::Server(100, 1, server.port(), 7)}));
    ASSERT_TRUE(loginToLobby());
    UserInfoModel::getInstance()->m_iAllGameNum = 5;
    host.stepSeconds(1.5);
    EXPECT_FALSE(QZMessageBox::getInstance()->isShowing()) << "no prompt before a game";
    ASSERT_TRUE(tap(lobby()->GetGameButton(100)));
    host.step();
    auto* rooms = dynamic_cast<LobbyRoomList*>(lobby()->getChildByName("LOBBY_ROOMLIST_LAYER"));
    ASSERT_NE(nullptr, rooms);
    host.stepSeconds(1);
    ASSERT_TRUE(tap(roomItem(rooms, "ROOM_100_1")));
    ASSERT_TRUE(playUntil([this] { return authenticated(); }));
    eng::RefPtr<GameViewBase> table(GameSceneBase::m_pGameView);
    ASSERT_TRUE(table);
    ASSERT_TRUE(playUntil([&table] { return table->isRunning(); }, 300));
    EXPECT_EQ(1, LobbyLayer::m_iIFLobbyEventAuto[LobbyLayer::kBackFromGameMark]) << "the table armed the prompt";

    host.stepSeconds(1);
    ASSERT_TRUE(tapNamed(table.get(), "btnMenu"));
    host.stepSeconds(0.5);
    ASSERT_TRUE(tapNamed(table.get(), "btnExit"));
    ASSERT_TRUE(playUntil([&table] { return lobby() != nullptr && lobby()->isRunning() && !table->isRunning(); }, 300));
    ASSERT_TRUE(playUntil([] { return QZMessageBox::getInstance()->isShowing(); }, 300));
    EXPECT_EQ(0, LobbyLayer::m_iIFLobbyEventAuto[LobbyLayer::kBackFromGameMark]);
    EXPECT_EQ(1, LobbyLayer::m_iIFLobbyEventAuto[10]) << "the menu guide follows";
}

} // namespace
