#include <algorithm>
#include <cstdio>
#include <chrono>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/UserInfoModel.h"
#include "backend/WebViewMgr.h"
#include "engine/base/Clock.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "games/table_frame/QZA_GameView.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "lobby/shell/LobbyGuideGW.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLoadingLayer.h"
#include "lobby/shell/LobbyRoomList.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/shop/LobbyBankruptGiftLayer.h"
#include "login/LobbyGameResourceBadge.h"
#include "login/LobbyGameResourceLayer.h"
#include "scene/VexaUserIcon.h"
#include "scene/GameFarmeBase.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "support/TableMessages.h"
#include "support/VuduMessages.h"
#include "tests/app/LobbyAfterLoginFixture.h"
#include "tests/login/LoginFixture.h"
#include "tests/net/DownloadTestSupport.h"

namespace {

using eng::test::GameTestServer;
using logintest::LoginReplyBytes;
using logintest::PlayerRecord;
using ns_vudu_classic::DevaDariviz_GameView;
namespace table = eng::test::table;
namespace vudu = eng::test::vudu;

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
class LobbyPlayThroughTest : public apptest::LobbyAfterLoginFixture {
protected:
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
    bool loginToLobby(const std::string& playerRecord = PlayerRecord(), const std::string& conf = std::string())
    {
        answerStartUp();
        if (!conf.empty())
            backEnd.answer(LoginLayer::kGameConfMsg, conf);
        backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 5, "tok-5", "acc-5"));
        backEnd.answer(LoginLayer::kRealLoginMsg, playerRecord);
        startLogin();
        if (!until(3) || !host.tapNode("imgCenterBottom/nodeGW/btnGuest0", login()->getRootNode()))
            return false;
        if (!playUntil([] { return lobby() != nullptr && lobby()->isRunning(); }))
            return false;
        LobbyLayer* screen = lobby();
        return playUntil([screen] { return !screen->GetMaskLayout()->isVisible(); }, 300) && closeBankruptOffer();
    }
    // The chain's bankrupt offer (the player may buy it), closed by its button when it shows.
    bool closeBankruptOffer()
    {
        for (eng::Node* child : GameSceneBase::m_pGameScene->getChildren()) {
            auto* gift = dynamic_cast<LobbyBankruptGiftLayer*>(child);
            auto* close = gift ? dynamic_cast<eng::ui::Widget*>(eng::test::findOne(gift, "btnClose")) : nullptr;
            if (close && gift->isRunning() && !host.click(close))
                return false;
        }
        host.stepSeconds(0.3);
        return true;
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
    // The scripted server authenticates user 5 at server 7; the room list offers its room 1 of
    // Vudu classic.
    bool serveVuduRoom()
    {
        serveAuthen();
        if (!server.start())
            return false;
        backEnd.answer(53, roomListReply({lobbytest::Room(100, 1, 0, 999999999999LL, 10)},
                                         {lobbytest::Server(100, 1, server.port(), 7)}));
        return true;
    }
    void serveAuthen()
    {
        eng::test::AuthenAnswer answer;
        answer.userId = 5;
        answer.gameId = 100;
        answer.serverId = 7;
        server.setAuthenAnswer(answer);
    }
    // The scripted server seats the player (user 5, with `vouchers` at the table) beside a
    // robot and deals one card each: the player's cross 5 on a cross 3 ends the match.
    void serveOneCardMatch(int vouchers)
    {
        serveAuthen();
        table::TableInfo info;
        info.startTime = 0;
        server.setReplies(GameTestServer::kAuthenReq, {table::tableInfo(info)});
        table::Player own;
        own.userId = 5;
        own.seat = 1;
        own.vouchers = vouchers;
        table::Player robot;
        robot.userId = 815;
        robot.nickname = "Robot";
        server.setReplies(QZA_GameView::kSitDownReq,
                          {table::sitDownRes(0, 0, 7), table::playerInfo(own), table::playerInfo(robot)});
        server.setReplies(QZA_GameView::kReadyReq, {vudu::deal(2, {vudu::card(1, 5)}, vudu::card(1, 3), 1, 40)});
        server.setReplies(DevaDariviz_GameView::kSendCardReq,
                          {vudu::play(1, -1, vudu::card(1, 5)), vudu::result({{1, {}}, {0, {vudu::card(0, 2)}}})});
    }
    // From the lobby into room 1 of Vudu classic, until the table runs.
    bool enterVuduRoom()
    {
        if (!tap(lobby()->GetGameButton(100)))
            return false;
        host.step();
        auto* rooms = dynamic_cast<LobbyRoomList*>(lobby()->getChildByName("LOBBY_ROOMLIST_LAYER"));
        if (!rooms)
            return false;
        host.stepSeconds(1);
        if (!tap(roomItem(rooms, "ROOM_100_1")) || !playUntil([this] { return authenticated(); }))
            return false;
        return playUntil([] { return GameSceneBase::m_pGameView && GameSceneBase::m_pGameView->isRunning(); }, 300);
    }
    static DevaDariviz_GameView* vuduView() { return dynamic_cast<DevaDariviz_GameView*>(GameSceneBase::m_pGameView); }
    static eng::Node* resultScreen()
    {
        return vuduView() ? vuduView()->getChildByName(DevaDariviz_GameView::kResultLayerName) : nullptr;
    }

    // Logs in with exchange (switch 3) and its guide (switch 6) on, plays one match with the
    // vouchers at the table (the guide needs 250) and taps the result screen's exchange
    // button; true once the lobby shows again.
    bool exchangeFromAResultScreen(int vouchers)
    {
        serveOneCardMatch(vouchers);
        if (!server.start())
            return false;
        backEnd.answer(53, roomListReply({lobbytest::Room(100, 1, 0, 999999999999LL, 10)},
                                         {lobbytest::Server(100, 1, server.port(), 7)}));
        std::string conf = logintest::ConfReply({0, 1, 2, 3, 4, 5});
        logintest::putI32(conf, 4, (1 << 9) | (1 << 3) | (1 << 6));
        logintest::putText(conf, 564, "https://exchange.example/page");
        // The agent's first exchange guide was seen at an earlier start.
        eng::Settings::getInstance()->setIntegerForKey("SHOW_EXCHANGE_GUIDE_5", 1);
        if (!loginToLobby(PlayerRecord(), conf))
            return false;
        host.stepSeconds(1.5);
        EXPECT_EQ(nullptr, exchangeGuide(lobby())) << "no guide before the match";
        if (!enterVuduRoom())
            return false;
        // The player's one card goes by itself and ends the match on the result screen.
        if (!playUntil([] { return resultScreen() != nullptr; }, 600))
            return false;
        eng::RefPtr<GameViewBase> table(GameSceneBase::m_pGameView);
        host.stepSeconds(1);
        if (!tapNamed(resultScreen(), "btnExchange"))
            return false;
        EXPECT_EQ(1, LobbyLayer::m_iIFLobbyEventAuto[LobbyLayer::kExchangeMark]) << "the lobby's exchange mark";
        return playUntil([&table] { return lobby() != nullptr && lobby()->isRunning() && !table->isRunning(); }, 300);
    }
    static LobbyGWGuideLayer* exchangeGuide(LobbyLayer* screen)
    {
        for (eng::Node* child : screen->getChildren())
            if (auto* guide = dynamic_cast<LobbyGWGuideLayer*>(child))
                return guide;
        return nullptr;
    }
    static std::string lastToast()
    {
        return LobbyToast::m_sharedLobbyToast ? LobbyToast::m_sharedLobbyToast->GetLastText() : std::string();
    }

    GameTestServer server;
};

TEST_F(LobbyPlayThroughTest, LoginLobbyRoomTableAndBackToTheLobby)
{
    ASSERT_TRUE(serveVuduRoom());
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
    ASSERT_TRUE(closeBankruptOffer());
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
    ASSERT_TRUE(serveVuduRoom());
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

// The exchange button of a match's result screen leaves the table; back in the lobby the
// pop-up chain opens the exchange guide.
TEST_F(LobbyPlayThroughTest, TheResultScreensExchangeButtonLeadsToTheExchangeGuide)
{
    ASSERT_TRUE(exchangeFromAResultScreen(300));
    LobbyLayer* screen = lobby();
    ASSERT_TRUE(playUntil([screen] { return exchangeGuide(screen) != nullptr; }, 300));
    EXPECT_EQ(0, LobbyLayer::m_iIFLobbyEventAuto[LobbyLayer::kExchangeMark]);
    EXPECT_EQ(static_cast<int>(eng::Clock::getInstance().nowTimeT()),
              LobbyLogic::getInstance()->GetUserLocalDefaultInfoInt("GW_GUIDE_CD_TIME"));
}

// Short of the guide's vouchers, the same button leads to the exchange page in the app.
TEST_F(LobbyPlayThroughTest, ShortOfVouchersTheExchangeButtonLeadsToTheExchangePage)
{
    ASSERT_TRUE(exchangeFromAResultScreen(40));
    LobbyLayer* screen = lobby();
    ASSERT_TRUE(playUntil([] { return WebViewMgr::m_sharedWebViewMgr && WebViewMgr::m_sharedWebViewMgr->m_pWebView; },
                          300));
    EXPECT_EQ(nullptr, exchangeGuide(screen));
    EXPECT_EQ(0, LobbyLayer::m_iIFLobbyEventAuto[LobbyLayer::kExchangeMark]);
    const WebViewMgr* pages = WebViewMgr::m_sharedWebViewMgr;
    EXPECT_EQ(3, pages->m_iType) << "the exchange page";
    EXPECT_EQ(screen, pages->m_pDelegate);
}

} // namespace
