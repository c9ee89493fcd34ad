#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/2d/Director.h"
#include "net/TcpClientSock.h"
#include "scene/AniBase.h"
#include "scene/AniManage.h"
#include "scene/RoomListLayer.h"
#include "support/GameTestServer.h"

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
    SessionGameView(GameSceneBase* scene) : GameViewBase(scene, nullptr) { init(); }

    void CallBackHandleMainSocketNetMsg(char* message, int length) override
    {
        handled.emplace_back(message, static_cast<std::size_t>(length));
        // Each game message holds the queue at once and plays an animation of three frames
        // that lets it go when it ends.
        if (!lockOnMessage)
            return;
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
        bool UpdateFrame(float) override { return ++frames >= 3; }
        void CallBackAniEnd() override { UnLockMainMsg(); }
        int frames = 0;
    };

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
        SessionGameView::lockOnMessage = true;
        SessionGameView::handled.clear();
        SessionGameView::authenOk.clear();
        SessionGameView::notices.clear();
        GameViewBase::ResetPassClocks();
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        GameViewFactory::Register(kGameId, [](GameSceneBase* scene, int) -> GameViewBase* {
            return new SessionGameView(scene);
        });
        GameSceneBase::g_szBaseText.assign(20, std::string());
        for (int i = 0; i < 20; ++i)
            GameSceneBase::g_szBaseText[static_cast<std::size_t>(i)] = "text" + std::to_string(i);
        GlobalInfo& info = GameViewBase::m_GlobalInfo;
        info.m_iUserID = 4711;
        info.m_iGameType = 0;
        std::strcpy(info.m_szServerIP, "127.0.0.1");
    }
    ~RoomListTest() override { GameViewBase::m_iLockMainMsgCount = 0; }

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
    EXPECT_EQ(RoomListLayer::AuthenErrorText(125), "[127.0.0.1:9000]text8");
    info.m_bUseProxy = true;
    std::strcpy(info.m_strProxyServer, "10.0.0.1");
    info.m_iProxyPort = 8080;
    EXPECT_EQ(RoomListLayer::AuthenErrorText(125), "[10.0.0.1:8080:9000]text8");
    EXPECT_EQ(RoomListLayer::AuthenErrorText(126), "text9");
    EXPECT_EQ(RoomListLayer::AuthenErrorText(128), "text10");
    EXPECT_EQ(RoomListLayer::AuthenErrorText(129), "text11");
    EXPECT_EQ(RoomListLayer::AuthenErrorText(127), "error code:[127]");
}

TEST_F(RoomListTest, ResultsShowTheirBoxes)
{
    start();
    RoomListLayer* rooms = RoomListLayer::shareRoomListLayer(nullptr);
    rooms->GameViewAuthenResult(1, 5, 6, 200);
    rooms->GameViewAuthenResult(2, 0, 0, 0);
    rooms->GameViewAuthenResult(127, 0, 0, 0);
    EXPECT_EQ(later.calls, (std::vector<std::string>{"box:0:TIP:10086:text13", "box:0:TIP:10086:text7",
                                                     "box:0:TIP:10086:error code:[127]"}));
}

TEST_F(RoomListTest, ConnectionFailureReachesTheRoomListOnce)
{
    start();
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
    ASSERT_TRUE(server.start());
    GameViewBase::m_GlobalInfo.m_iServerPort = server.port();
    GameScene* scene = start();

    scene->CreateGameView(kGameId);
    GameViewBase* view = GameSceneBase::m_pGameView;
    view->ClearDataBeforeEnter();
    view->IniMainSocketAuthen();
    ASSERT_TRUE(host.pumpUntil([] { return !SessionGameView::authenOk.empty(); }));
    EXPECT_EQ(view->getParent(), scene);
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
    EXPECT_EQ(SessionGameView::handled.size(), 1u);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    host.step(2);
    EXPECT_EQ(SessionGameView::handled.size(), 1u);
    ASSERT_TRUE(host.pumpUntil([] { return SessionGameView::handled.size() == 2; }));

    // An urgent kick-out: the game goes back to the room list, the sockets close.
    server.main().release("kick");
    ASSERT_TRUE(host.pumpUntil([] { return !SessionGameView::notices.empty(); }));
    EXPECT_EQ(SessionGameView::notices, std::vector<int>{0});
    host.step(10);
    EXPECT_TRUE(server.main().waitForClosedByPeer(1, kWait));
    EXPECT_TRUE(server.second().waitForClosedByPeer(1, kWait));
}

TEST_F(RoomListTest, CurrentViewOnScreenReleasesTwoMessagesPerFrame)
{
    SessionGameView::lockOnMessage = false;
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
