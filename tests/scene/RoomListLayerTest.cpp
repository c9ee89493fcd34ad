/*
 * Runs the room list and a game view against a scripted local TCP server, from choosing a room
 * through authentication, heartbeats and game messages to a kick-out. RoomListTest covers the
 * shared layer and the sockets; RoomScreenTest adds a screen filled with listed rooms. Much of the
 * state is static (the global info, the current view, the message lock, what SessionGameView
 * records), so the fixtures reset it around the tests. The server must be started before its port
 * is read, and the host must be stepped or pumped for the client side to make progress.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "net/TcpClientSock.h"
#include "scene/AniBase.h"
#include "scene/AniManage.h"
#include "scene/RoomListLayer.h"
#include "support/GameTestServer.h"
#include "tests/scene/RoomRecords.h"

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::gameMessage;
using eng::test::gameMessageId;
using scenetest::FakeBridge;
using scenetest::LaterSubsystems;

namespace {

constexpr double kWait = 5.0;
constexpr int kGameId = 100;

// An online game: records what it is handed; a kick-out takes it back to the room list.
class SessionGameView : public GameViewBase {
public:
    // Calls init() itself because the registered factory does no more than construct the view.
    SessionGameView(GameSceneBase* scene) : GameViewBase(scene, nullptr) { init(); }

    void CallBackHandleMainSocketNetMsg(char* message, int length) override
    {
        // Copies the bytes by length, since a message may contain zeros and the buffer belongs to
        // the caller.
        handled.emplace_back(message, static_cast<std::size_t>(length));
        // Each game message holds the queue at once and plays an animation of three frames
        // that lets it go when it ends.
        if (!lockOnMessage)
            return;
        // Paired with UnLockMainMsg() in Blink::CallBackAniEnd(); a lock without its animation
        // would hold the queue for good.
        LockMainMsg();
        auto* animation = new Blink();
        animation->autorelease();
        GetAniManage()->ShowAni(animation, false);
    }
    void CallBackAuthenResOK(int again) override { authenOk.push_back(again); }
    void CallBackKickOutServerNotice(int code, const char*) override
    {
        notices.push_back(code);
        if (code == 0)
            m_pScene->QuitGameView(1);
    }

    struct Blink : AniBase {
        // Returns false, false, then true: the third frame ends the animation, and the lock is
        // released with it.
        bool UpdateFrame(float) override { return ++frames >= 3; }
        void CallBackAniEnd() override { UnLockMainMsg(); }
        int frames = 0;
    };

    // These are static because the factory creates the view and a kick-out takes it away, while
    // the tests still read the records afterwards.
    static bool lockOnMessage;
    static std::vector<std::string> handled;
    static std::vector<int> authenOk;
    static std::vector<int> notices;
};

bool SessionGameView::lockOnMessage = true;
std::vector<std::string> SessionGameView::handled;
std::vector<int> SessionGameView::authenOk;
std::vector<int> SessionGameView::notices;

class RoomListTest : public scenetest::SceneFixture {
protected:
    RoomListTest()
    {
        // A test that changes the switch or leaves records behind must not affect the next one.
        SessionGameView::lockOnMessage = true;
        SessionGameView::handled.clear();
        SessionGameView::authenOk.clear();
        SessionGameView::notices.clear();
        GameViewBase::ResetPassClocks();
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        GameViewFactory::Register(kGameId, [](GameSceneBase* scene, int) -> GameViewBase* {
            return new SessionGameView(scene);
        });
        // Text i reads "text" followed by i, so an expected "text8" tells that entry 8 was chosen.
        GameSceneBase::g_szBaseText.assign(20, std::string());
        for (int i = 0; i < 20; ++i)
            GameSceneBase::g_szBaseText[static_cast<std::size_t>(i)] = "text" + std::to_string(i);
        GlobalInfo& info = GameViewBase::m_GlobalInfo;
        info.m_iUserID = 4711;
        info.m_iGameType = 0;
        std::strcpy(info.m_szServerIP, "127.0.0.1");
    }
    // A test may end while an animation still holds the lock; the static count would then block
    // messages in the next test.
    ~RoomListTest() override { GameViewBase::m_iLockMainMsgCount = 0; }

    // Puts a new scene on the screen and lets one frame run so that it is current. The calls
    // recorded during start-up are cleared last, so the tests see just the boxes they cause.
    GameScene* start()
    {
        GameScene* scene = GameScene::create();
        eng::Director::getInstance()->replaceScene(scene);
        host.step();
        scene->GetUserLoginData().iEnterGameID = kGameId;
        later.calls.clear();
        return scene;
    }

    FakeBridge bridge;
    LaterSubsystems later;
    GameTestServer server;
};

} // namespace

TEST_F(RoomListTest, AcceptedShowsTheGameViewUnlessItIsOffline)
{
    GameScene* scene = start();
    scene->CreateGameView(kGameId);
    // The first argument is the result, and 0 means accepted. With game type 0 the view is added
    // to the scene; with type 1, set below, it stays without a parent.
    RoomListLayer::shareRoomListLayer(nullptr)->GameViewAuthenResult(0, 1, 2, 3);
    EXPECT_EQ(GameSceneBase::m_pGameView->getParent(), scene);
    scene->QuitGameView(1);
    host.step();
    scene->CreateGameView(kGameId);
    GameViewBase::m_GlobalInfo.m_iGameType = 1;
    RoomListLayer::shareRoomListLayer(nullptr)->GameViewAuthenResult(0, 1, 2, 3);
    EXPECT_EQ(GameSceneBase::m_pGameView->getParent(), nullptr);
}

TEST_F(RoomListTest, ErrorTexts)
{
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    info.m_iServerPort = 9000;
    // Code 125 puts the address in front of the text: host and port, or with a proxy the proxy's
    // host and port followed by the server's port.
    EXPECT_EQ(RoomListLayer::AuthenErrorText(125), "[127.0.0.1:9000]text8");
    info.m_bUseProxy = true;
    std::strcpy(info.m_strProxyServer, "10.0.0.1");
    info.m_iProxyPort = 8080;
    EXPECT_EQ(RoomListLayer::AuthenErrorText(125), "[10.0.0.1:8080:9000]text8");
    EXPECT_EQ(RoomListLayer::AuthenErrorText(126), "text9");
    EXPECT_EQ(RoomListLayer::AuthenErrorText(128), "text10");
    EXPECT_EQ(RoomListLayer::AuthenErrorText(129), "text11");
    // 127 lies between codes that have texts but has none itself, so the number is shown.
    EXPECT_EQ(RoomListLayer::AuthenErrorText(127), "error code:[127]");
}

TEST_F(RoomListTest, ResultsShowTheirBoxes)
{
    start();
    RoomListLayer* rooms = RoomListLayer::shareRoomListLayer(nullptr);
    // The game here is 200, not kGameId, and the box shows text 13. An unlisted server of kGameId
    // gives text 15 instead, as HeldAtATableEntersThatServer checks.
    rooms->GameViewAuthenResult(1, 5, 6, 200);
    rooms->GameViewAuthenResult(2, 0, 0, 0);
    rooms->GameViewAuthenResult(127, 0, 0, 0);
    EXPECT_EQ(later.calls, (std::vector<std::string>{"box:0:TIP:10086:text13", "box:0:TIP:10086:text7",
                                                     "box:0:TIP:10086:error code:[127]"}));
}

TEST_F(RoomListTest, ConnectionFailureReachesTheRoomListOnce)
{
    start();
    // Nothing listens on this port, so the connection attempt fails. No frame is stepped before
    // the check: the failure must be reported within IniMainSocketAuthen(), and by one box alone.
    GameViewBase::m_GlobalInfo.m_iServerPort = eng::test::TcpTestServer::unusedPort();
    GameSceneBase::m_pGameScene->CreateGameView(kGameId);
    GameSceneBase::m_pGameView->IniMainSocketAuthen();
    ASSERT_EQ(later.calls.size(), 1u);
    EXPECT_NE(later.calls[0].find("text8"), std::string::npos);
}

// Connect, authenticate both sockets, heartbeat, messages released under the lock, kick-out,
// back to the room list.
TEST_F(RoomListTest, OnlineSessionEndToEnd)
{
    AuthenAnswer answer;
    answer.result = 0;
    answer.serverId = 30;
    server.setAuthenAnswer(answer);
    // The main server reads the authentication and the first heartbeat, then plays.
    server.main().setScript({TcpScriptStep::readFrames(2), TcpScriptStep::waitGate("play"),
                             GameTestServer::sendMessages({gameMessage(0xA001), gameMessage(0xA002)}),
                             TcpScriptStep::waitGate("kick"),
                             GameTestServer::sendMessages({gameMessage(GameTestServer::kKickOut,
                                                                       std::string("\x03\x00\x01\x00", 4) + "bye")})});
    // The port is known once the server runs, so the start comes before the global info is filled
    // in.
    ASSERT_TRUE(server.start());
    GameViewBase::m_GlobalInfo.m_iServerPort = server.port();
    GameScene* scene = start();

    scene->CreateGameView(kGameId);
    GameViewBase* view = GameSceneBase::m_pGameView;
    view->ClearDataBeforeEnter();
    view->IniMainSocketAuthen();
    ASSERT_TRUE(host.pumpUntil([] { return !SessionGameView::authenOk.empty(); }));
    EXPECT_EQ(view->getParent(), scene);
    // The second socket's first frame is its authentication; the heartbeat below is therefore
    // expected at index 1.
    ASSERT_TRUE(server.second().waitForFrames(1, kWait));

    // Heartbeat on both sockets after ten seconds.
    host.stepSeconds(10.1);
    ASSERT_TRUE(server.main().waitForFrames(2, kWait));
    ASSERT_TRUE(server.second().waitForFrames(2, kWait));
    EXPECT_EQ(gameMessageId(server.mainMessages()[1]), GameTestServer::kHeartbeat);
    EXPECT_EQ(gameMessageId(server.secondMessages()[1]), GameTestServer::kHeartbeat);

    // The first message starts a locking animation that holds the second back.
    server.main().release("play");
    ASSERT_TRUE(host.pumpUntil([] { return !SessionGameView::handled.empty(); }));
    // The server sends both messages together, so a count of 1 shows that the lock taken by the
    // first holds the second in the queue.
    EXPECT_EQ(SessionGameView::handled.size(), 1u);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    // Two frames are too few for the three-frame animation, so the second message must still be
    // waiting.
    host.step(2);
    EXPECT_EQ(SessionGameView::handled.size(), 1u);
    ASSERT_TRUE(host.pumpUntil([] { return SessionGameView::handled.size() == 2; }));

    // An urgent kick-out: the game goes back to the room list, the sockets close.
    server.main().release("kick");
    ASSERT_TRUE(host.pumpUntil([] { return !SessionGameView::notices.empty(); }));
    EXPECT_EQ(SessionGameView::notices, std::vector<int>{0});
    // Gives the scene some frames to drop the view and its sockets before the server is asked
    // whether both connections were closed.
    host.step(10);
    EXPECT_TRUE(server.main().waitForClosedByPeer(1, kWait));
    EXPECT_TRUE(server.second().waitForClosedByPeer(1, kWait));
}

TEST_F(RoomListTest, CurrentViewOnScreenReleasesTwoMessagesPerFrame)
{
    // With no lock taken, the limit per frame is all that can hold the third message back.
    SessionGameView::lockOnMessage = false;
    // Authentication stays unanswered, so the test itself puts the view on the screen with
    // ShowGameView().
    server.setAnswerAuthen(false);
    server.main().setScript({TcpScriptStep::readFrames(1),
                             GameTestServer::sendMessages({gameMessage(0xA001), gameMessage(0xA002), gameMessage(0xA003)})});
    ASSERT_TRUE(server.start());
    GameViewBase::m_GlobalInfo.m_iServerPort = server.port();
    GameScene* scene = start();
    scene->CreateGameView(kGameId);
    scene->ShowGameView();
    GameViewBase* view = GameSceneBase::m_pGameView;
    view->IniMainSocketAuthen();
    ASSERT_TRUE(server.main().waitForFinishedScripts(1, kWait));
    // All three frames wait on the socket before the frame that reads them.
    ASSERT_TRUE(eng::test::waitUntilReadable(view->GetMainSocket()->GetSocket(), 3 * (12 + 4), kWait));
    host.step();
    EXPECT_EQ(SessionGameView::handled.size(), 2u);
    host.step();
    EXPECT_EQ(SessionGameView::handled.size(), 3u);
}

namespace {

// A room-list screen of a game: counts the reorder hook.
class RoomScreen : public RoomListLayer {
public:
    // Adds up the items over the calls, so 3 after showing three items means that the hook ran
    // once with the full list.
    void CallBackReorderRoomItem(std::vector<RoomItemInfo>& items, bool) override { reordered += items.size(); }
    // Points into the screen's own vector, so the pointer is good until that list is rebuilt; at()
    // throws on an index outside it.
    RoomItemInfo* Item(std::size_t i) { return &m_vcRoomItem.at(i); }
    std::size_t reordered = 0;
};

class RoomScreenTest : public RoomListTest {
protected:
    // Destroys the shared instance that holds the listed rooms, so the next test starts without
    // them.
    ~RoomScreenTest() override { GameLogicLayer::destroyInstance(); }

    // Rooms 1 (base 500, coins 1000..50000) and 2 (base 100, 10..1000) of the game; servers 11
    // and 12 in room 1, 13 in room 2 open from 8 for 4 hours, 14 of a room that is not listed.
    void listRooms(int port = 0)
    {
        using scenetest::room;
        auto listed = [&](int id, int roomId, int open, int hours, int at) {
            return scenetest::server(kGameId, id, roomId, open, hours, 0, at);
        };
        const std::string records = room(kGameId, 1, "1000", "50000", 3, 500) + room(kGameId, 2, "10", "1000", 4, 100) +
                                    listed(11, 1, 0, 24, port) + listed(12, 1, 0, 24, port) +
                                    listed(13, 2, 8, 4, 0) + listed(14, 9, 0, 24, 0);
        // The counts 2 and 4 must match the two room and four server records put together above.
        const std::string bytes = scenetest::body(2, 4, records);
        // The handler returns how many bytes it used, and the whole body must be taken. A failed
        // ASSERT leaves just this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(GameLogicLayer::shareGameLogicLayer()->HandleGameServerRoomInfo(bytes.data(),
                                                                                  static_cast<int>(bytes.size())),
                  static_cast<int>(bytes.size()));
    }
    // The base is a whole number of days, 20454 * 86400 seconds, and the hour is added to it:
    // setHour(6) adds 21600.
    void setHour(int hour) { eng::Clock::getInstance().setWall(1767225600.0 + hour * 3600); }
    // The scripted server accepts every authentication.
    void serve()
    {
        AuthenAnswer answer;
        answer.result = 0;
        server.setAuthenAnswer(answer);
        ASSERT_TRUE(server.start());
    }

    // Makes the screen the shared layer, then adds it to the scene. Rooms must be listed and the
    // scene started beforehand, because the items are expected as soon as this returns, without a
    // frame in between.
    RoomScreen* show(GameScene* scene)
    {
        auto* screen = new RoomScreen();
        screen->init();
        RoomListLayer::shareRoomListLayer(screen);
        scene->addChild(screen);
        return screen;
    }
};

} // namespace

TEST_F(RoomScreenTest, ItemsOfTheGameSortedByBasePoint)
{
    ASSERT_NO_FATAL_FAILURE(listRooms());
    RoomScreen* screen = show(start());
    ASSERT_EQ(screen->GetRoomItems().size(), 3u) << "a server of an unlisted room has no item";
    std::vector<int> servers;
    for (const RoomItemInfo& item : screen->GetRoomItems())
        servers.push_back(item.pServerInfo->iServerID);
    // Server 13 comes first as its room has base 100 against 500. Servers 11 and 12 share a base
    // and keep their listed order.
    EXPECT_EQ(servers, (std::vector<int>{13, 11, 12}));
    EXPECT_EQ(screen->reordered, 3u);
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iVipType, 96);
    EXPECT_TRUE(screen->GetNeedDiableOtherTouch());
}

TEST_F(RoomScreenTest, EnterResults)
{
    ASSERT_NO_FATAL_FAILURE(listRooms());
    RoomScreen* screen = show(start());
    setHour(6);
    // The minimum is included and the maximum is not: for 1000..50000 coins, 1000 enters and 50000
    // is refused. In the first case 500 coins fit room 2, so the hour alone decides.
    struct Case {
        std::size_t item;
        long long coins;
        int result;
    } cases[] = {
        {0, 500, 2},     // room 2 is closed at 6
        {1, 50000, 1},   // the room's maximum does not fit
        {1, 999, -1},    // below the minimum
        {2, 1000, 0},    // enters
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen->onBtnEnterGame(screen->Item(c.item), c.coins), c.result) << c.item << " " << c.coins;
    // The four attempts together open one box.
    EXPECT_EQ(later.calls, std::vector<std::string>{"box:0:TIP:10086:text2"});
    setHour(9);
    // Hour 9 lies within 8 to 12, and 500 coins fit 10..1000.
    EXPECT_EQ(screen->onBtnEnterGame(screen->Item(0), 500), 0) << "open from 8 for 4 hours";
    // The item belongs to another screen's list; a screen without items of its own refuses it with
    // the same result as a closed room.
    EXPECT_EQ(RoomScreen().onBtnEnterGame(screen->Item(0), 500), 2) << "an empty list";
}

// The player picks a room: the game view connects to a server of that room at the next frame,
// authenticates, and replaces the room list on the screen.
TEST_F(RoomScreenTest, EnteringARoomPlaysTheGame)
{
    // The server starts first because the listed records carry its port.
    ASSERT_NO_FATAL_FAILURE(serve());
    ASSERT_NO_FATAL_FAILURE(listRooms(server.port()));
    GameScene* scene = start();
    RoomScreen* screen = show(scene);
    // After sorting, item 1 is server 11 of room 1, and 2000 coins lie within that room's limits.
    ASSERT_EQ(screen->onBtnEnterGame(screen->Item(1), 2000), 0);
    EXPECT_EQ(GameSceneBase::m_pGameView, nullptr) << "the connection starts at the next frame";
    ASSERT_TRUE(host.runUntil([] { return GameSceneBase::m_pGameView != nullptr; }));
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    EXPECT_STREQ(info.m_szServerIP, "127.0.0.1");
    EXPECT_EQ(info.m_iServerPort, server.port());
    EXPECT_STREQ(info.m_szServerIP2, "127.0.0.2");
    // 3 is the value listed for room 1; room 2 has 4, so this tells the two rooms apart.
    EXPECT_EQ(info.m_iRoomAttr, 3);
    EXPECT_EQ(screen->GetEnterRoomInfo().iRoomID, 1);
    EXPECT_TRUE(screen->isKeypadEnabled());

    // This layer polls the view until the authentication shows it.
    ASSERT_TRUE(host.pumpUntil([] { return !SessionGameView::authenOk.empty(); }));
    EXPECT_EQ(GameSceneBase::m_pGameView->getParent(), scene);
    // The room list leaves the scene one frame after the view has been shown.
    host.step();
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(gameMessageId(server.mainMessages().at(0)), GameTestServer::kAuthenReq);
}

TEST_F(RoomScreenTest, HeldAtATableEntersThatServer)
{
    ASSERT_NO_FATAL_FAILURE(serve());
    ASSERT_NO_FATAL_FAILURE(listRooms(server.port()));
    GameScene* scene = start();
    RoomScreen* screen = show(scene);
    // Result 1 names server 12 of this game, and the view connects there without a choice by the
    // player. The 77 is passed on as the lock id checked below.
    screen->GameViewAuthenResult(1, 12, 77, kGameId);
    const int entered = scene->GetUserLoginData().iEnterGameID; // a packed field: read by value
    EXPECT_EQ(entered, kGameId);
    ASSERT_TRUE(host.runUntil([] { return GameSceneBase::m_pGameView != nullptr; }));
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iLockServerID, 77);
    ASSERT_TRUE(server.main().waitForFrames(1, kWait));

    // A server that is not listed: the box leads back to the login.
    later.calls.clear();
    screen->GameViewAuthenResult(1, 99, 77, kGameId);
    ASSERT_EQ(later.calls.size(), 1u);
    EXPECT_EQ(later.calls[0], "box:0:TIP:10086:text15");
}

TEST_F(RoomScreenTest, TheTestServerOnlyBehindTheDebugSwitch)
{
    ASSERT_NO_FATAL_FAILURE(serve());
    ASSERT_NO_FATAL_FAILURE(listRooms(1)); // the listed servers refuse
    GameScene* scene = start();
    // The address is set before the first attempt, which still goes to the listed port 1: an
    // address alone does not redirect the connection.
    scene->SetTestServer("127.0.0.1", server.port());
    RoomScreen* screen = show(scene);
    ASSERT_EQ(screen->onBtnEnterGame(screen->Item(1), 2000), 0);
    ASSERT_TRUE(host.runUntil([] { return GameSceneBase::m_pGameView != nullptr; }));
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iServerPort, 1);

    TKDebugSetting::SetOn(true);
    // The first view has to be gone, with a frame to finish leaving, before the same room is
    // entered again. The item and coins are unchanged, so the switch alone explains the new port.
    scene->QuitGameView(1);
    host.step();
    ASSERT_EQ(screen->onBtnEnterGame(screen->Item(1), 2000), 0);
    // Waits for the port rather than for a view, because the port is what tells the second
    // connection from the first.
    ASSERT_TRUE(host.runUntil([&] { return GameViewBase::m_GlobalInfo.m_iServerPort == server.port(); }));
    ASSERT_TRUE(server.main().waitForFrames(1, kWait)) << "the view connected to the test server";
}
