/*
 * Puts the scene layer on a headless host and keeps one test's state out of the next. SceneFixture
 * resets the process-wide singletons and statics when a test starts and again when it ends.
 * FakeBridge stands for the device screen, and LaterSubsystems fills the hooks in SceneServices
 * with recorders, so a test can drive a scene and then read what it asked for. Both are created by
 * the tests that need them; the fixture installs neither.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "engine/layout/LayoutLoader.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/OsApiCommon.h"
#include "framework/QZGameBaseText.h"
#include "framework/SoundManage.h"
#include "framework/TKConf.h"
#include "framework/TKDebugSetting.h"
#include "framework/TKGameScene.h"
#include "framework/TKLoadingBase.h"
#include "framework/TKLocalData.h"
#include "framework/TKRemoveChildManage.h"
#include "framework/TKResourceManage.h"
#include "net/TKFileDowndloader.h"
#include "net/TKWebClient.h"
#include "scene/BaseView.h"
#include "scene/GameSceneBase.h"
#include "scene/GameScene.h"
#include "scene/GameViewBase.h"
#include "scene/RoomListLayer.h"
#include "scene/SceneServices.h"
#include "scene/ViewMgr.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace scenetest {

// Drops the process-wide state of the framework and scene layers.
inline void resetSceneState()
{
    BaseFunc::destroyInstance();
    BaseFunc::setServices(BaseFuncServices());
    BaseLogic::destroyInstance();
    BaseLogicServices::Reset();
    AudioMgr::destroyInstance();
    SoundManage::destroyInstance();
    ViewMgr::destroyInstance();
    SceneServices::Reset();
    GameViewFactory::Clear();
    RoomListLayer::Destory();
    GameSceneBase::ResetStatics();
    GameScene::clearAllLuaValue();
    // These statics are plain variables with no instance to destroy, so they are written back by
    // hand. A new static that tests change needs a line here too, or its value leaks into the next
    // test.
    GameViewBase::m_GlobalInfo = GlobalInfo{};
    BaseView::s_designSize = eng::Size(1280, 720);
    BaseView::s_maxSize = eng::Size(1680, 720);
    OsApiCommon::uninstall();
    TKDebugSetting::SetOn(false);
    TKRemoveChildManage::destroyInstance();
    TKResourceManage::destroyInstance();
    TKGameScene::UninstallHookForTests();
    TKLocalData::destroyInstance();
    ClearConfInfo(nullptr);
    eng::LayoutLoader::destroyInstance();
    QZGameBaseText::Clear();
}

// A bridge answering a simulated screen; a turn shows after `turnDelay` reads of the size.
class FakeBridge : public OsApiCommon {
public:
    int GetScreenOrientation() override { return width <= height ? 1 : 0; }
    // Reading the width is what moves a pending turn on, and the swap comes before the value is
    // returned. Height and orientation only report the present state.
    int GetScreenWidth() override { return poll(), width; }
    int GetScreenHeight() override { return height; }
    void SetScreenOrientation(int orientation) override
    {
        requested.push_back(orientation);
        // A square screen counts as portrait, as in GetScreenOrientation(). Asking for the
        // orientation already shown is recorded but starts no turn.
        const bool portrait = width <= height;
        if ((orientation == 1) != portrait)
            pendingPolls = turnDelay >= 0 ? turnDelay : 1000000;
    }
    int GetNetStatusID() override { return network; }
    void GameExit() override { ++exits; }
    std::string GetFirebaseToken() override { return token; }
    void CallBackEnterBackGround() override { calls.push_back("bg"); }
    void CallBackEnterForeground() override { calls.push_back("fg"); }
    void StartEngineScheduler() override { calls.push_back("scheduler"); }

    int width = 1280;
    int height = 720;
    int turnDelay = 0;
    int network = 2;
    int exits = 0;
    std::string token;
    std::vector<int> requested;
    std::vector<std::string> calls;

private:
    void poll()
    {
        // With turnDelay 2, a 1280 x 720 screen asked for orientation 1 answers 1280 to two width
        // reads, then swaps and answers 720 to the third. With 0 the first read already swaps. A
        // negative turnDelay sets a million reads, which stands for a turn that doesn't come. The
        // counter ends at -1, which means no turn is pending.
        if (pendingPolls < 0)
            return;
        if (pendingPolls-- == 0)
            std::swap(width, height);
    }
    int pendingPolls = -1;
};

// A screen of the later folders: a plain layer with a name.
inline TKGameLayer* newScreen(const std::string& name)
{
    auto* layer = new TKGameLayer();
    layer->init();
    layer->setName(name);
    return layer;
}

// Records what the scene asks of the later folders.
struct LaterSubsystems {
    explicit LaterSubsystems(TKGameLayer* lobby = nullptr) : lobbyController(lobby)
    {
        // The hooks capture `this`, so the object must stay where it is and outlive any call made
        // through SceneServices. A copy would not be recorded into: the hooks keep pointing at the
        // first object.
        SceneServices& s = SceneServices::Get();
        s.createLoginLayer = [this] {
            calls.push_back("login");
            return newScreen("LoginLayer");
        };
        s.createLobbyView = [this](bool flag) {
            calls.push_back(std::string("lobby:") + (flag ? "1" : "0"));
            return newScreen("LobbyLayer");
        };
        s.createLoading = [this](int gameId) {
            calls.push_back("loading:" + std::to_string(gameId));
            auto* loading = new TKLoadingBase();
            loading->init();
            loading->setName("LobbyLoadingLayer");
            return loading;
        };
        s.sendWebRequest = [this](int id, long long arg) { web.emplace_back(id, arg); };
        s.lobbyEvent = [this](int event) { calls.push_back("lobbyEvent:" + std::to_string(event)); };
        s.showMessage = [this](int type, const std::string& text, eng::Node*, const MsgBoxAction& first,
                               const MsgBoxAction&, const std::string& title, const std::string& leftText,
                               const std::string& rightText, int zOrder, const MsgBoxAction&, const std::string&) {
            calls.push_back("box:" + std::to_string(type) + ":" + title + ":" + std::to_string(zOrder) + ":" + text);
            boxButtons.push_back(leftText + "|" + rightText);
            // Only the first action is kept, and each new box replaces it, while `calls` and
            // `boxButtons` grow with every box.
            boxAction = first;
        };
        s.setMessageBoxCloseAnimated = [this](bool animated) {
            calls.push_back(std::string("boxCloseAnimated:") + (animated ? "1" : "0"));
        };
        // Read when called, so a test may change `lobbyController` after construction. The same
        // holds for `serverListEmpty` and the two flag maps.
        s.lobbyController = [this] { return lobbyController; };
        s.chatReadMsgUpdate = [this] { ++chatUpdates; };
        // A bit the test has not set reads as 0, because operator[] inserts a zero entry.
        s.getFlagOne = [this](int bit) { return flagOne[bit]; };
        s.getGameConfFlag = [this](int bit) { return confFlags[bit]; };
        s.serverListEmpty = [this] { return serverListEmpty; };
        s.getUserId = [] { return 4242; };
    }

    std::vector<std::string> calls;
    std::vector<std::string> boxButtons; // "left|right" caption of each box, in order
    std::vector<std::pair<int, long long>> web;
    MsgBoxAction boxAction;
    TKGameLayer* lobbyController;
    int chatUpdates = 0;
    std::map<int, int> flagOne;
    std::map<int, int> confFlags;
    bool serverListEmpty = true;
};

// A headless host with the scene layer reset around each test.
class SceneFixture : public ::testing::Test {
protected:
    // The host is built in the initialiser list, so the first reset already runs with a host
    // present.
    explicit SceneFixture(eng::Size frame = {1280, 720}) : host(frame, frame) { resetSceneState(); }
    ~SceneFixture() override
    {
        TKFileDowndloader::destroyInstance(); // it leaves the host's scheduler
        // The web client's worker sends through the engine's HTTP client: it stops before the
        // host takes that client down, and again after the scene's layers have left.
        TKWebClient::destroyInstance();
        host.reset();
        TKWebClient::destroyInstance();
        TKWebClient::ResetFailover(); // the address registries outlive the client
        // Comes last, after the layers have left with the host's reset, so that whatever they
        // touched while leaving is dropped too.
        resetSceneState();
    }

    eng::test::Host host;
};

} // namespace scenetest
