/*
 * Runs the game's scene inside a test host and checks its start, device turns, design size, screen
 * switches, loading steps and the passing on of background events. Most tests create the
 * LaterSubsystems recorder, call start(), step frames by hand and then compare what the recorder
 * and the fake bridge wrote down. The screens on show are held in static pointers of
 * GameSceneBase, so the tests look there for the login, lobby and game views and use getParent()
 * to tell a view that exists from one that is on screen. Tests that build a scene without start()
 * have to share the bridge themselves if the scene needs it.
 */
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Camera.h"
#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/base/Clock.h"
#include "engine/base/NotificationCenter.h"
#include "scene/AppDelegate.h"
#include "engine/files/Settings.h"
#include "net/SingleFileQueueServices.h"
#include "net/VexaGameImgDownLoadLogic.h"
#include "scene/VexaDownloadFile.h"
#include "scene/VexaUserIcon.h"
#include "support/HttpTestServer.h"
#include "support/ImageFixtures.h"
#include "tests/scene/SceneDownloadSupport.h"
#include "scene/BasePT.h"
#include "scene/GlobalPos.h"
#include "scene/RoomListLayer.h"
#include "scene/GameFarmeBase.h"
#include "tests/scene/SceneFixture.h"

namespace {

using scenetest::FakeBridge;
using scenetest::LaterSubsystems;

// A game view of a later folder that records the scene's calls.
class FakeGameView : public GameViewBase {
public:
    // Calls init() itself, because the factory hands the view out straight from new. The name
    // carries the game id, so game 100 shows up as "GameView100" in childNames().
    FakeGameView(GameSceneBase* scene, int gameId) : GameViewBase(scene, nullptr), gameId(gameId)
    {
        init();
        setName("GameView" + std::to_string(gameId));
    }
    // Counts the pass without calling the base body, so a test can tell how many times a frame the
    // view is driven.
    void GameUpdate(float) override { ++passes; }
    // The two background overrides write to one list, which lets a test check their order as well
    // as their number.
    void CallBackGameEnterBackGround() override { calls.push_back("bg"); }
    void CallBackGameEnterForeGround() override { calls.push_back("fg"); }
    int gameId;
    int passes = 0;
    std::vector<std::string> calls;
};

// The factory function captures nothing and takes the id from its own argument, so the same body
// serves all the ids. The view comes back with the reference that new gave it, which the receiver
// has to release.
void registerGames(std::initializer_list<int> ids)
{
    for (int id : ids)
        GameViewFactory::Register(id, [](GameSceneBase* scene, int gameId) -> GameViewBase* {
            return new FakeGameView(scene, gameId);
        });
}

// Lists the direct children in the order the node keeps them. Children without a name are left
// out, so an exact comparison does not break on helper nodes.
std::vector<std::string> childNames(eng::Node* node)
{
    std::vector<std::string> names;
    for (eng::Node* child : node->getChildren())
        if (!child->getName().empty())
            names.push_back(child->getName());
    return names;
}

class GameSceneTest : public scenetest::SceneFixture {
protected:
    // The frame size goes both to the fixture's view and to the fake device. The two must agree,
    // or the scene would start with a device turned differently from its window.
    explicit GameSceneTest(eng::Size frame = {1280, 720}) : SceneFixture(frame)
    {
        bridge.width = static_cast<int>(frame.width);
        bridge.height = static_cast<int>(frame.height);
        // Nothing is shared at this point; the bridge is put in place when the hook is called. The
        // lambda holds the fixture's address, so it must not be called after the fixture is gone.
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
    }

    // Runs a new GameScene as the engine's scene, as the application's launch does.
    GameScene* start()
    {
        GameScene* scene = GameScene::create();
        eng::Director::getInstance()->replaceScene(scene);
        // One frame lets the engine take up the replaced scene. The tests read the login layer and
        // the camera straight after this.
        host.step();
        return scene;
    }

    FakeBridge bridge;
};

// The frame is taller than it is wide, so a start has to turn the device first.
class PortraitStartTest : public GameSceneTest {
protected:
    PortraitStartTest() : GameSceneTest({720, 1280}) {}
};

TEST_F(PortraitStartTest, DeviceIsTurnedToLandscapeBeforeTheLoginScreen)
{
    LaterSubsystems later;
    eng::Size loginWindow;
    // The window size is taken at the moment the login layer is asked for. Checking it afterwards
    // would not show whether the turn came before the screen or after it.
    SceneServices::Get().createLoginLayer = [&] {
        loginWindow = eng::Director::getInstance()->getWinSize();
        return scenetest::newScreen("LoginLayer");
    };
    GameScene* scene = start();
    // Exactly one request is made, for orientation 0, which is landscape here: the 720x1280 frame
    // ends up as 1280x720.
    EXPECT_EQ(std::vector<int>{0}, bridge.requested);
    EXPECT_EQ(0, GameSceneBase::m_iGameOrientation);
    EXPECT_EQ(eng::Size(1280, 720), loginWindow);
    EXPECT_EQ(eng::Size(1280, 720), eng::Director::getInstance()->getOpenGLView()->getFrameSize());
    EXPECT_EQ(eng::ResolutionPolicy::FIXED_HEIGHT, eng::Director::getInstance()->getOpenGLView()->getResolutionPolicy());
    ASSERT_NE(nullptr, GameSceneBase::m_pLoginLayer);
    EXPECT_EQ(scene, GameSceneBase::m_pLoginLayer->getParent());
    EXPECT_EQ(eng::Vec2(640, 360), GameSceneBase::m_ptSceneMid);
    EXPECT_EQ(scene, GameScene::GetInstance());
    // The turn set the scene's middle before the camera: it sees exactly the design height.
    eng::Camera* camera = scene->getDefaultCamera();
    // The constant is the tangent of 15 degrees. Half the width seen under that angle puts the
    // camera at 640 / 0.26795 = 2388.51, and half the height at that distance gives 2 * atan(360 /
    // 2388.51), about 17.14 degrees.
    EXPECT_NEAR(2 * std::atan(360 / 640.0 * 0.26794920079352735) * 180 / M_PI, camera->getFieldOfView(), 1e-3);
    EXPECT_NEAR(1280.0f / 720, camera->getAspectRatio(), 1e-5);
    EXPECT_NEAR(2388.5122f, camera->getPosition3D().z, 1e-3);
    EXPECT_NEAR(10.0f, camera->getNearPlane(), 1e-6);
    // The far plane lies five half-heights behind the scene: 1800 + 2388.51 = 4188.51.
    EXPECT_NEAR(5 * 360 + 2388.5122f, camera->getFarPlane(), 1e-2);
}

TEST_F(GameSceneTest, LandscapeStartLeavesTheCameraAsTheEngineMadeIt)
{
    LaterSubsystems later;
    GameScene* scene = GameScene::create();
    // Read before the scene goes on screen, so the values are the ones from its creation. With no
    // turn to make, the start must leave them alone.
    const float fov = scene->getDefaultCamera()->getFieldOfView();
    const eng::Vec3 position = scene->getDefaultCamera()->getPosition3D();
    eng::Director::getInstance()->replaceScene(scene);
    host.step();
    EXPECT_FLOAT_EQ(fov, scene->getDefaultCamera()->getFieldOfView());
    EXPECT_EQ(position.z, scene->getDefaultCamera()->getPosition3D().z);
}

TEST_F(PortraitStartTest, LoginAskedForInPortraitComesAfterTheTurnAndATenthOfASecond)
{
    LaterSubsystems later;
    GameScene* scene = start();
    // Forgets the login and the turn of the start itself, so the checks below see only what
    // ShowLoginLayer() causes.
    later.calls.clear();
    bridge.requested.clear();
    // Puts the fake device back in portrait, and the orientation set next tells the scene the
    // same. Both are needed for a turn to be due.
    std::swap(bridge.width, bridge.height);
    GameSceneBase::m_iGameOrientation = 1;
    scene->ShowLoginLayer();
    EXPECT_EQ(std::vector<int>{0}, bridge.requested);
    // The turn is requested at once, but the login layer is not made in the same call.
    EXPECT_TRUE(later.calls.empty());
    host.stepSeconds(0.09);
    EXPECT_TRUE(later.calls.empty());
    // The two waits add up to 0.12 seconds, while the first alone stays just under the tenth of a
    // second.
    host.stepSeconds(0.03);
    EXPECT_EQ(std::vector<std::string>{"login"}, later.calls);
}

TEST_F(GameSceneTest, LandscapeStartKeepsTheScreenAndStartsThePump)
{
    // The screen comes with a reference that belongs to the test, which is why it is released at
    // the end.
    auto* lobby = scenetest::newScreen("LobbyLogic");
    LaterSubsystems later(lobby);
    GameScene* scene = start();
    // The frame is already wider than high, so no turn is requested.
    EXPECT_TRUE(bridge.requested.empty());
    EXPECT_EQ(std::vector<std::string>{"login"}, later.calls);
    EXPECT_EQ((std::vector<std::string>{"LoginLayer", "LobbyLogic"}), childNames(scene));
    EXPECT_NE(std::find(bridge.calls.begin(), bridge.calls.end(), "scheduler"), bridge.calls.end());
    // Downloads never continue an old ".bak" and also accept hex-mode copies.
    EXPECT_EQ(0, TKFileDowndloader::shareFileDownloader()->GetBakFileUsefullMaxTime());
    EXPECT_FALSE(TKFileDowndloader::shareFileDownloader()->GetCheckMd5WithDecryptHex());
    // The start has already run the pump, so the check uses the difference: one chat update for
    // each of the three frames.
    const int before = later.chatUpdates;
    host.step(3);
    EXPECT_EQ(before + 3, later.chatUpdates);
    lobby->release();
}

// A remote head asked for on a started scene is fetched through the scene's download queue.
TEST_F(GameSceneTest, ARemoteHeadDownloadsOnceTheSceneHasStarted)
{
    // The queue services outlive a test, so they are reset here and again at the end. Otherwise a
    // download of another test could count in this one.
    SingleFileQueueServices::Reset();
    eng::test::HttpTestServer server;
    const std::string png = eng::test::pngBytes(149, 149);
    server.on("/h/7.png", eng::test::HttpReply::text(200, png));
    auto* lobby = scenetest::newScreen("LobbyLogic");
    LaterSubsystems later(lobby);
    start();

    VexaUserIcon* icon = VexaUserIcon::create();
    icon->initUserIcon(7, server.url("/h/7.png").c_str(), 3, eng::Size(78, 78), 0, 0);
    host.add(icon);
    // Builds the expected path with the same functions the download uses, from user id 7, so the
    // test does not fix the folder layout.
    const std::string picture =
        VexaGameImgDownLoadLogic::PicturePath(VexaUserIcon::HeadDir(), VexaUserIcon::CacheKey(7));
    // The picture arrives through a real request to the local server, so frames are pumped until
    // the icon shows the file. The request count then proves it was fetched just once.
    ASSERT_TRUE(host.pumpUntil([&] { return icon->GetShownHead() == picture; }));
    EXPECT_EQ(1u, server.requestCount());
    EXPECT_EQ(png, scenetest::readText(picture));

    // The icon goes first, so no node is left on screen waiting for the download singletons
    // destroyed next.
    icon->removeFromParent();
    VexaGameImgDownLoadLogic::destroyInstance();
    VexaDownloadFile::destroyInstance();
    SingleFileQueueServices::Reset();
    lobby->release();
}

TEST_F(GameSceneTest, RestartReplacesTheSceneAndItsViewsStayWithTheNewOne)
{
    LaterSubsystems later;
    GameScene* first = start();
    // Leaving the lobby with 0 starts the whole scene again. After the frames below, the first
    // scene may be gone, so its pointer is compared but not followed.
    first->QuitLobbyView(0);
    host.step(2);
    GameScene* second = GameScene::GetInstance();
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second, eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(nullptr, GameSceneBase::m_pLoginLayer);
    // The login layer pointer is static. It has to belong to the new scene now, not to the one
    // that was replaced.
    EXPECT_EQ(second, GameSceneBase::m_pLoginLayer->getParent());
    // One login for each of the two starts.
    EXPECT_EQ(2, std::count(later.calls.begin(), later.calls.end(), "login"));
}

// The base scene with nothing behind its kinds of views but a lobby.
class BareScene : public GameSceneBase {
public:
    // The lobby is the one view this scene can make, so a lobby that appears must come from the
    // base scene's own handling of the launch text.
    TKGameLayer* CreateInstanceLobbyView(bool) override { return scenetest::newScreen("LobbyLayer"); }
    TKLoadingBase* CreateInstanceLoading(int) override { return nullptr; }
    TKGameLayer* CreateInstanceRoomListLayer(int) override { return nullptr; }
    GameViewBase* CreateInstanceGameView(TKLoadingBase*, int) override { return nullptr; }
    int CallBackLoadResource(TKGameLayer*, int, int) override { return 100; }
    void CallBackResetGameAuthenVersion(int, int) override {}
};

TEST_F(GameSceneTest, OnlyTheBaseSceneTakesALaunchText)
{
    // The first half does not go through start(), so the bridge is shared and the orientation set
    // by hand.
    OsApiCommon::shareOsApiCommon(&bridge);
    GameSceneBase::m_iGameOrientation = 0;
    auto* bare = new BareScene();
    bare->init();
    eng::Director::getInstance()->replaceScene(bare);
    // Gives up the reference from new. The director holds the scene from here on, so the pointer
    // stays usable while the scene runs.
    bare->release();
    // Frames without a launch text come first, to show that running the scene alone does not open
    // a lobby.
    host.step(3);
    EXPECT_EQ(nullptr, GameSceneBase::m_pLobbyView);
    // The text is set while the scene is already running and is picked up within the next two
    // frames.
    bridge.m_strLaunchText = "1";
    host.step(2);
    ASSERT_NE(nullptr, GameSceneBase::m_pLobbyView);
    EXPECT_EQ(bare, GameSceneBase::m_pLobbyView->getParent());

    LaterSubsystems later;
    GameScene* scene = start();
    host.step(3);
    EXPECT_EQ(nullptr, GameSceneBase::m_pLobbyView);
    EXPECT_EQ(0, std::count(later.calls.begin(), later.calls.end(), "lobby:0"));
    EXPECT_EQ(scene, GameScene::GetInstance());
}

TEST_F(GameSceneTest, LuaValuesAreCopiesAndClearedKeysStay)
{
    GameScene::setLuaValue("LuaMainPath", eng::Value("games/x/main.lua"));
    // With true as the second argument the value is handed out and then emptied, so the read on
    // the next line finds null although it clears nothing itself.
    EXPECT_EQ("games/x/main.lua", GameScene::getLuaValue("LuaMainPath", true).asString());
    EXPECT_TRUE(GameScene::getLuaValue("LuaMainPath", false).isNull());
    EXPECT_TRUE(GameScene::getLuaValue("Missing", true).isNull());
    // Asking for an unknown key with clearing leaves an empty entry behind. Only
    // clearAllLuaValue() takes the keys away.
    EXPECT_EQ(1u, GameScene::m_mapFromLuaValue.count("Missing"));
    GameScene::clearAllLuaValue();
    EXPECT_TRUE(GameScene::m_mapFromLuaValue.empty());
}

class WideScreenTest : public GameSceneTest {
protected:
    // These tests build the scene directly, so the bridge is shared here instead of by a start.
    WideScreenTest() : GameSceneTest({2400, 1080}) { OsApiCommon::shareOsApiCommon(&bridge); }
};

TEST_F(WideScreenTest, DesignIsWidenedUpToTheLimitWithEdgeOffsets)
{
    eng::RefPtr<GameScene> scene(new GameScene());
    // RefPtr has taken a reference of its own. Dropping the one from new leaves it as the owner,
    // and the scene goes away with it.
    scene->release();
    scene->SetDefaultDesignSize(true);
    // At a height of 720 the 2400x1080 screen would be 2400 * 720 / 1080 = 1600 wide, which the
    // limit cuts to 1560. The extra 1560 - 1280 = 280 is shared by both sides, hence the offsets
    // of 140 and -140.
    EXPECT_EQ(1560, BasePT::g_iDesignWidth);
    EXPECT_EQ(720, BasePT::g_iDesignHeight);
    EXPECT_EQ(eng::Size(1560, 720), eng::Director::getInstance()->getOpenGLView()->getDesignResolutionSize());
    EXPECT_EQ(eng::Vec2(140, 0), GameSceneBase::m_ptLOffset);
    EXPECT_EQ(eng::Vec2(-140, 0), GameSceneBase::m_ptROffset);
    EXPECT_EQ(eng::Vec2(780, 360), GameSceneBase::m_ptSceneMid);
    eng::Vec2 point(10, 10);
    // These flags move the point by the left offset, so x goes from 10 to 150 and y stays.
    GameSceneBase::ExAdjustPos(point, 1 | 8);
    EXPECT_EQ(eng::Vec2(150, 10), point);
    // The limit has been used by now, so a change is refused and the old value stays.
    EXPECT_FALSE(scene->SetMaxWidthFor720(2160));
    EXPECT_EQ(1560, scene->GetMaxWidthFor720());
}

TEST_F(WideScreenTest, RaisedLimitsBeforeTheFirstRead)
{
    // A limit is kept within 720 to 2160, so 5000 becomes 2160 and 100 becomes 720. The natural
    // width of 1600 fits under 2160, while a limit of 720 cannot push the design below its basic
    // 1280.
    struct Case {
        int limit;
        int kept;
        int width;
    } cases[] = {{2160, 2160, 1600}, {5000, 2160, 1600}, {100, 720, 1280}};
    for (const Case& c : cases) {
        // The screen size is static and would carry over from the case before.
        GameSceneBase::s_iScreenWidth = GameSceneBase::s_iScreenHeight = 0;
        eng::RefPtr<GameScene> scene(new GameScene());
        scene->release();
        // Must come before SetDefaultDesignSize(), which reads the limit and fixes it. That is
        // also why each case gets a new scene.
        EXPECT_TRUE(scene->SetMaxWidthFor720(c.limit));
        EXPECT_EQ(c.kept, scene->GetMaxWidthFor720());
        scene->SetDefaultDesignSize(true);
        EXPECT_EQ(c.width, BasePT::g_iDesignWidth) << c.limit;
    }
}

TEST_F(GameSceneTest, LayoutFileWithoutScaleShowsTheErrorBoxAndKeepsTheDesign)
{
    eng::test::MessageBoxRecorder boxes;
    OsApiCommon::shareOsApiCommon(&bridge);
    const std::string file = host.writableFile("pt_bad.conf");
    // The window size is given but no scale. The scale then reads as 0, which is refused and shows
    // up as 0.000000 in the box.
    std::ofstream(file) << "[game position info]\ng_iWindowWidth = 1280\ng_iWindowHeight = 720\n";
    eng::RefPtr<GameScene> scene(new GameScene());
    scene->release();
    const eng::Size before = eng::Director::getInstance()->getOpenGLView()->getDesignResolutionSize();
    EXPECT_FALSE(scene->ReadBasePT(true, file));
    ASSERT_EQ(1u, boxes.boxes().size());
    EXPECT_EQ("get pt_base.conf error w[1280] h[720] scale[0.000000]", boxes.boxes()[0].first);
    EXPECT_EQ("error", boxes.boxes()[0].second);
    // The bad file must be turned down before anything is applied, so the design size is the one
    // from before the call.
    EXPECT_EQ(before, eng::Director::getInstance()->getOpenGLView()->getDesignResolutionSize());
}

TEST_F(PortraitStartTest, ATurnTheDeviceNeverReportsIsForcedAfterFiveChecks)
{
    OsApiCommon::shareOsApiCommon(&bridge);
    // A negative delay means the fake device takes the request but does not report the turn.
    bridge.turnDelay = -1;
    eng::RefPtr<GameScene> scene(new GameScene());
    scene->release();
    // The clock adds up all sleeps, so only the difference from here belongs to this turn.
    const int64_t slept = eng::Clock::getInstance().getSleptMilliseconds();
    // Matches the 720x1280 frame, so that asking for landscape is a real change.
    GameSceneBase::m_iGameOrientation = 1;
    scene->ChangeDeviceOrientation(false);
    EXPECT_EQ(3000, eng::Clock::getInstance().getSleptMilliseconds() - slept);
    // After 3000 ms of waiting the scene swaps the frame itself and goes on as if the device had
    // answered.
    EXPECT_EQ(eng::Size(1280, 720), eng::Director::getInstance()->getOpenGLView()->getFrameSize());
    EXPECT_EQ(0, GameSceneBase::m_iGameOrientation);
}

TEST_F(GameSceneTest, FactoryBuildsTheRegisteredViewAndRefusesOthers)
{
    registerGames({100, 101, 102, 103, 104, 105, 107, 108});
    eng::RefPtr<GameScene> scene(new GameScene());
    scene->release();
    for (int id : {100, 101, 102, 103, 104, 105, 107, 108}) {
        GameViewBase* view = scene->CreateInstanceGameView(nullptr, id);
        ASSERT_NE(nullptr, view) << id;
        EXPECT_EQ(id, static_cast<FakeGameView*>(view)->gameId);
        // The entered game id is written before the factory is asked, so it is also set for the
        // refused ids below, where no view comes back.
        EXPECT_EQ(id, GameViewBase::m_GlobalInfo.m_iEnterGameID);
        view->release();
    }
    // None of these ids was registered, so the factory has nothing to build.
    for (int id : {106, 1001, 9999}) {
        EXPECT_EQ(nullptr, scene->CreateInstanceGameView(nullptr, id)) << id;
        EXPECT_EQ(id, GameViewBase::m_GlobalInfo.m_iEnterGameID);
    }
    // Game 103 wants portrait and game 100 does not; -1 is passed for the first argument in both
    // calls.
    EXPECT_EQ(1, scene->CallBackCheckNeedPortrait(-1, 103));
    EXPECT_EQ(0, scene->CallBackCheckNeedPortrait(-1, 100));
}

TEST_F(GameSceneTest, ScreensSwitchLoginLoadingLobbyGameAndBack)
{
    registerGames({100});
    LaterSubsystems later;
    GameScene* scene = start();
    EXPECT_EQ(std::vector<std::string>{"LoginLayer"}, childNames(scene));

    scene->ShowLobbyLoding(GameSceneBase::kLobbyGameId);
    host.step();
    ASSERT_NE(nullptr, GameSceneBase::m_pLobbyFarmeBase);
    EXPECT_EQ(std::vector<std::string>{"LobbyLoadingLayer"}, childNames(GameSceneBase::m_pLobbyFarmeBase));
    // Loading goes on step by step over the frames, so the test waits for the lobby, for 200
    // frames at most.
    ASSERT_TRUE(host.runUntil([] { return GameSceneBase::m_pLobbyView != nullptr; }, 200));
    EXPECT_EQ("lobby:1", later.calls.back());
    // Once the lobby is up, the login pointer must be cleared, not just taken off the screen.
    EXPECT_EQ(nullptr, GameSceneBase::m_pLoginLayer);
    EXPECT_EQ(scene, GameSceneBase::m_pLobbyView->getParent());

    scene->CreateGameView(100);
    ASSERT_NE(nullptr, GameSceneBase::m_pGameView);
    // Creating a view does not show it. It has no parent until ShowGameView() adds it and takes
    // the lobby away.
    EXPECT_EQ(nullptr, GameSceneBase::m_pGameView->getParent());
    scene->ShowGameView();
    EXPECT_EQ(nullptr, GameSceneBase::m_pLobbyView);
    EXPECT_EQ(scene, GameSceneBase::m_pGameView->getParent());
    auto* game = static_cast<FakeGameView*>(GameSceneBase::m_pGameView);
    // Showing the view may already have driven it, so the passes are counted from here.
    const int passes = game->passes;
    host.step(2);
    // The scene's pump and the view's own update while it is on screen: two passes a frame.
    EXPECT_EQ(passes + 4, game->passes);

    scene->QuitGameView(0);
    host.step();
    EXPECT_EQ(nullptr, game->getParent());
    ASSERT_NE(nullptr, GameSceneBase::m_pLobbyView);
    // The lobby made on the way back is asked for with 0, the one after loading with 1.
    EXPECT_EQ("lobby:0", later.calls.back());
    // Leaving stores the game's id in the local data, so the last game played can be read back.
    EXPECT_EQ(100, TKLocalData::sharedLocalData()->getIntegerForKey("key_lobby_last_enter_game", 0));
    const auto names = childNames(scene);
    // Exactly one lobby is on the scene again, with neither the old game view nor the login layer
    // left beside it.
    EXPECT_EQ(1, std::count(names.begin(), names.end(), "LobbyLayer"));
    EXPECT_EQ(0, std::count(names.begin(), names.end(), "GameView100"));
    EXPECT_EQ(0, std::count(names.begin(), names.end(), "LoginLayer"));
}

TEST_F(GameSceneTest, LoadingEndForAnOfflineGameShowsItDirectly)
{
    registerGames({105});
    LaterSubsystems later;
    GameScene* scene = start();
    scene->GetUserLoginData().iEnterGameID = 105;
    // With user id 0 the end of loading creates game 105 and puts it on the scene in one go, so no
    // ShowGameView() is needed.
    scene->GetUserLoginData().iUserID = 0;
    scene->GameResLoadingEnd(105);
    ASSERT_NE(nullptr, GameSceneBase::m_pGameView);
    EXPECT_EQ(scene, GameSceneBase::m_pGameView->getParent());
    EXPECT_EQ(nullptr, GameSceneBase::m_pLoginLayer);
}

TEST_F(GameSceneTest, TurnButtonTurnsTheDeviceAndMakesTheViewAgain)
{
    registerGames({103});
    LaterSubsystems later;
    GameScene* scene = start();
    scene->CreateGameView(103);
    scene->ShowGameView();
    // Holds the first view beyond its removal. It can then still be asked for its parent, and its
    // address cannot be given to the second view, which the comparison relies on.
    eng::RefPtr<GameViewBase> first(GameSceneBase::m_pGameView);
    first->ChangeDeviceOrientation(nullptr);
    EXPECT_EQ(std::vector<int>{1}, bridge.requested);
    EXPECT_EQ(1, GameSceneBase::m_iGameOrientation);
    // The orientation is stored under a key that ends with the game id, so each game keeps its
    // own.
    EXPECT_EQ(1, eng::Settings::getInstance()->getIntegerForKey("key_int_device_orientation_103", -1));
    // The old view is hidden at once but replaced later; 0.12 seconds are enough for the new one.
    EXPECT_FALSE(first->isVisible());
    host.stepSeconds(0.12);
    ASSERT_NE(nullptr, GameSceneBase::m_pGameView);
    EXPECT_NE(first.get(), GameSceneBase::m_pGameView);
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_EQ(scene, GameSceneBase::m_pGameView->getParent());
    EXPECT_EQ(eng::Size(720, 1280), eng::Director::getInstance()->getOpenGLView()->getFrameSize());
}

TEST_F(GameSceneTest, SinglePlayerAnchorsFollowTheVisibleArea)
{
    // The points are static and hold the values of the last adjustment, so this has to run before
    // they are read.
    ns_spgame_qz_game::GlobalPos::AdjustGlobalPT();
    using ns_spgame_qz_game::GlobalPos;
    EXPECT_EQ(eng::Vec2(640, 360), GlobalPos::m_ptSceneMid);
    EXPECT_EQ(eng::Vec2(0, 720), GlobalPos::m_ptSceneLeftTop);
    EXPECT_EQ(eng::Vec2(1280, 0), GlobalPos::m_ptSceneRightBottom);
    EXPECT_EQ(eng::Vec2(640, 0), GlobalPos::m_ptSceneMidBottom);
}

TEST_F(GameSceneTest, BackgroundAndForegroundReachOnlyAnOnlineView)
{
    registerGames({100});
    LaterSubsystems later;
    GameScene* scene = start();
    scene->CreateGameView(100);
    scene->ShowGameView();
    auto* game = static_cast<FakeGameView*>(GameSceneBase::m_pGameView);
    AppDelegate app;
    eng::test::AudioRecorder audio;
    // Records from here on, so it must exist before the delegate is called.
    eng::test::LogRecorder log;

    // A foreground without a background before it is logged and goes no further: the bridge hears
    // nothing.
    app.applicationWillEnterForeground();
    EXPECT_TRUE(log.contains("[AppDelegate]:AppEnterForeground  m_bEnterBackGround=[0]"));
    EXPECT_TRUE(bridge.calls.end() == std::find(bridge.calls.begin(), bridge.calls.end(), "fg"));

    // Type 0 is an online game, which is told of both events. Type 1, set further down, is not, so
    // its call list stays at two.
    GameViewBase::m_GlobalInfo.m_iGameType = 0;
    GameViewBase::m_GlobalInfo.m_bOpenMusic = true;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ((std::vector<std::string>{"bg", "fg"}), game->calls);

    GameViewBase::m_GlobalInfo.m_iGameType = 1;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(app.IsInBackGround());
    app.applicationWillEnterForeground();
    EXPECT_EQ(2u, game->calls.size());
    // There were two trips to the background, so at least two pauses. The counts are lower bounds,
    // so additional pauses do not fail the test.
    EXPECT_GE(audio.count("pauseBackgroundMusic", "AudioPlayer"), 2);
    EXPECT_GE(audio.count("resumeBackgroundMusic", "AudioPlayer"), 1);
    EXPECT_TRUE(log.contains("GameScene::GameEnterForeGround"));
}

// A room list on screen hears of the background and the foreground after the game view.
TEST_F(GameSceneTest, BackgroundAndForegroundReachARoomListOnScreen)
{
    class RecordingRoomList : public RoomListLayer {
    public:
        void CallBackGameEnterBackGround() override { calls.push_back("bg"); }
        void CallBackGameEnterForeGround() override { calls.push_back("fg"); }
        std::vector<std::string> calls;
    };
    LaterSubsystems later;
    GameScene* scene = start();
    auto* rooms = new RecordingRoomList();
    // Made with new, so init() has to be called by hand.
    rooms->init();
    GameSceneBase::m_pRoomList = rooms; // the scene owns it from here
    AppDelegate app;

    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(rooms->calls.empty()) << "not on screen yet";

    // The static pointer alone was not enough to be told; with a parent the list counts as on
    // screen and gets both calls.
    scene->addChild(rooms);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ((std::vector<std::string>{"bg", "fg"}), rooms->calls);
}

TEST_F(GameSceneTest, LoadingStepsSendTheirRequestsInOrderAndWaitAt90)
{
    LaterSubsystems later;
    // Switches on the optional requests, so that the full list is sent.
    later.confFlags[7] = 1;
    later.confFlags[8] = 1;
    later.flagOne[0] = 1;
    int bulletins = 0;
    SceneServices::Get().sendLobbyBulletinReq = [&] { ++bulletins; };
    eng::RefPtr<GameScene> scene(new GameScene());
    scene->release();
    eng::test::LogRecorder log;
    std::vector<int> steps;
    int step = 0;
    // The guard ends the loop after 40 rounds, so a step that returns itself fails the test
    // instead of hanging it.
    for (int guard = 0; step != 90 && guard < 40; ++guard) {
        // Noted before the call, so the list holds the steps that were run and ends with 85, not
        // 90.
        steps.push_back(step);
        step = scene->LoadResource(nullptr, 9999, step);
    }
    EXPECT_EQ((std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85}), steps);
    // Pairs of request number and argument, in the order sent. There are 15 for 18 steps, so some
    // steps add no web request.
    const std::vector<std::pair<int, long long>> expected = {
        {53, 0}, {67, 0}, {72, 1001}, {103, 1002}, {84, -1}, {39, 0}, {52, 1}, {52, 2}, {65, 0},
        {99, 0}, {88, 0}, {38, 0}, {57, 0}, {102, 4242}, {96, 0}};
    EXPECT_EQ(expected, later.web);
    EXPECT_EQ(1, bulletins);

    later.flagOne[5] = 1; // no tutorial: the server list is not waited for
    EXPECT_EQ(95, scene->LoadResource(nullptr, 9999, 90));
    later.flagOne[5] = 0;
    EXPECT_EQ(90, scene->LoadResource(nullptr, 9999, 90));
    EXPECT_EQ(90, scene->LoadResource(nullptr, 9999, 90));
    // Two calls had to wait, but the wait is logged once, so a long wait does not fill the log.
    EXPECT_EQ(1, log.count("waits at 90"));
    // A filled server list ends the wait without the flag: 90 goes to 95, and 95 to 100, the end.
    later.serverListEmpty = false;
    EXPECT_EQ(95, scene->LoadResource(nullptr, 9999, 90));
    EXPECT_EQ(100, scene->LoadResource(nullptr, 9999, 95));
}

TEST_F(GameSceneTest, LoadingWithoutTheOptionalOffersStillMovesOn)
{
    LaterSubsystems later;
    eng::RefPtr<GameScene> scene(new GameScene());
    scene->release();
    // These two steps have an offer behind a flag. With the flag off they send nothing, yet still
    // move on by 5, so loading cannot get stuck on them.
    EXPECT_EQ(35, scene->LoadResource(nullptr, 9999, 30));
    EXPECT_EQ(60, scene->LoadResource(nullptr, 9999, 55));
    EXPECT_TRUE(later.web.empty());
}

} // namespace
