/*
 * Runs the app's scene: on entry it sets up paths, orientation, camera and downloader, shows the
 * login layer and starts the pump that drives the game view. GameSceneBase decides which screen
 * comes next and calls the overrides here to build it or to adjust a step. Much of the actual work
 * sits behind the function slots of SceneServices, and an empty slot yields null, false or no
 * action. Values for Lua live in a static map, so they outlast a change of scene.
 */
#include "scene/GameScene.h"

#include <cmath>
#include <cstring>

#include "engine/2d/Camera.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/OsApiCommon.h"
#include "framework/TKConf.h"
#include "framework/TKRemoveChildManage.h"
#include "framework/TKCipher.h"
#include "net/TKFileDowndloader.h"
#include "scene/GameFarmeBase.h"
#include "scene/GameViewBase.h"
#include "scene/VexaDownloadFile.h"

// A key with a null pointer is one that was cleared; readers have to test the pointer as well as
// the key.
std::map<std::string, std::unique_ptr<eng::Value>> GameScene::m_mapFromLuaValue;

namespace {
constexpr double kTan15 = 0.26794920079352735;
// Equals 640 / tan(15 degrees), which ties it to the field of view computed in AdjustCamera();
// changing one without the other rescales the scene.
constexpr float kCameraDepth = 2388.5122f;

OsApiCommon* bridge() { return OsApiCommon::shareOsApiCommon(nullptr); }

SceneServices& slots() { return SceneServices::Get(); }
} // namespace

// Makes QuitGameView() go back to the lobby instead of ending the app.
GameScene::GameScene() { m_bHaveLobby = true; }

GameScene* GameScene::create()
{
    auto* scene = new GameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    // The caller gets no reference of its own, so the scene has to be retained, as by running it,
    // before the pool is drained.
    scene->autorelease();
    return scene;
}

// Null when no scene exists or the current one is of another class.
GameScene* GameScene::GetInstance() { return dynamic_cast<GameScene*>(m_pGameScene); }

TKGameLayer* GameScene::shareLobbyLayer() { return m_pLobbyView; }

// ---------------------------------------------------------------- start-up

void GameScene::onEnter()
{
    AddGameResPath();
    CallSlot(slots().installPlatformBridge);
    VexaDownloadFile::InstallNetServices();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A square window counts as portrait, because equal sides also give 1.
    m_iGameOrientation = win.width <= win.height ? 1 : 0;
    if (m_iGameOrientation == 1) {
        ChangeDeviceOrientation(false);
        SetDefaultDesignSize(true);
    }
    GameSceneBase::onEnter();
    AdjustCamera();
    TKFileDowndloader* downloader = TKFileDowndloader::shareFileDownloader();
    downloader->SetBakFileUsefullMaxTime(0);
    downloader->SetCheckMd5WithDecryptHex(false);
    // Asks for the window size again, since the turn above may have changed the design size read
    // into win.
    m_ptSceneMid = eng::Vec2(eng::Director::getInstance()->getWinSize().width * 0.5f, 360);
    ShowLoginLayer();
    schedule([this](float dt) { ScheduleReadMsgUpdate(dt); }, kPumpKey);
    TKGameLayer* lobby = slots().lobbyController ? slots().lobbyController() : nullptr;
    // The controller may already hang in a node tree, and a node can have just one parent.
    if (lobby && !lobby->getParent()) {
        addChild(lobby);
        lobby->AddPlist("images/lobby_common.plist");
    }
}

void GameScene::onExit()
{
    // Stops the pump before the base class removes the children, so no further tick reaches a view
    // that is being taken down.
    unschedule(kPumpKey);
    GameSceneBase::onExit();
}

void GameScene::AddGameResPath() { BaseLogic::getInstance()->addResourcePath(); }

void GameScene::AdjustCamera()
{
    eng::Camera* camera = getDefaultCamera();
    if (!camera)
        return;
    const float midX = m_ptSceneMid.x;
    const float midY = m_ptSceneMid.y;
    // Chosen so that the plane z = 0 is exactly 2 * midY high at kCameraDepth. With midY 360 the
    // half angle has the tangent 360 / 640 * 0.26795 = 0.1507, the full angle is about 17.1
    // degrees, and 2388.5 * 0.1507 gives 360 again.
    const double fov = 2 * std::atan(midY / 640.0 * kTan15) * 180 / M_PI;
    // A midpoint of zero ends here, before midX / midY would divide by zero; the camera then keeps
    // its former setup.
    if (fov <= 0)
        return;
    // The far plane lies 5 * midY behind z = 0, which is 1800 units for midY 360.
    camera->init3D(static_cast<float>(fov), midX / midY, 10, 5 * midY + kCameraDepth);
    camera->setPosition3D(eng::Vec3(midX, midY, kCameraDepth));
    camera->lookAt(eng::Vec3(midX, midY, 0), eng::Vec3(0, 1, 0));
}

void GameScene::ScheduleReadMsgUpdate(float dt)
{
    if (m_pGameView)
        m_pGameView->GameUpdate(dt);
    CallSlot(slots().chatReadMsgUpdate);
}

void GameScene::StartGameInit()
{
    // Language 0 reads base_text_0.conf. ReadBaseText() does nothing once texts are loaded, so a
    // later change of iLanguage does not swap them.
    const std::string file = "base_text_" + std::to_string(m_GlobalGameInfo.iLanguage) + ".conf";
    ReadBaseText(file.c_str());
}

void GameScene::QuitLobbyView(int)
{
    ClearConfInfo(nullptr);
    // The new scene's constructor takes over m_pGameScene at once; the old scene's destructor sees
    // that and leaves the shared views alone.
    eng::Director::getInstance()->replaceScene(GameScene::create());
    eng::NotificationCenter::destroyInstance();
    eng::Director::getInstance()->purgeCachedData();
}

void GameScene::QuitLobbyLoding(eng::Node*)
{
    if (m_pLobbyFarmeBase && m_pLobbyFarmeBase->isRunning())
        TKRemoveChildManage::sharedRemoveChildManage()->RemoveChild(m_pLobbyFarmeBase, this);
    // Clears the shared pointer before giving back the reference from ShowLobbyLoding(), so
    // nothing that runs during destruction can find the frame through it.
    GameFarmeBase* frame = m_pLobbyFarmeBase;
    m_pLobbyFarmeBase = nullptr;
    if (frame)
        frame->release();
}

void GameScene::CheckAndSetScreenOrientation(bool portrait)
{
    GameSceneBase* scene = m_pGameScene;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The stored orientation is refreshed even when there is no scene or no turn is needed.
    m_iGameOrientation = win.width <= win.height ? 1 : 0;
    if (!scene || (m_iGameOrientation == 1) == portrait)
        return;
    scene->ChangeDeviceOrientation(false);
    // The argument is true for landscape, hence the negation.
    scene->SetDefaultDesignSize(!portrait);
}

// ---------------------------------------------------------------- kinds of views

TKGameLayer* GameScene::CreateInstanceLobbyView(bool flag)
{
    eng::log("CreateInstanceLobbyView");
    return slots().createLobbyView ? slots().createLobbyView(flag) : nullptr;
}

TKGameLayer* GameScene::CreateInstanceLoginLayer()
{
    return slots().createLoginLayer ? slots().createLoginLayer() : nullptr;
}

TKLoadingBase* GameScene::CreateInstanceLoading(int gameId)
{
    // Games other than the lobby get no loading view; the base class takes null as "already
    // loaded" and calls GameResLoadingEnd() directly.
    if (gameId != kLobbyGameId || !slots().createLoading)
        return nullptr;
    m_bLoadingWaitLogged = false;
    return slots().createLoading(gameId);
}

GameViewBase* GameScene::CreateInstanceGameView(TKLoadingBase*, int gameId)
{
    // Set before the factory runs, so the view can read its game number while it is being built;
    // QuitGameView() later saves the same field.
    GameViewBase::m_GlobalInfo.m_iEnterGameID = gameId;
    GameViewBase* view = GameViewFactory::Create(this, gameId);
    eng::log("GameScene::CreateInstanceGameView %d %d", gameId, view ? 1 : 0);
    return view;
}

int GameScene::CallBackLoadResource(TKGameLayer* layer, int gameId, int step)
{
    return LoadResource(layer, gameId, step);
}

// Ignores the stored setting and never answers -1, so ShowGameFarmeBase() does not fall back to
// the current orientation: 103 is portrait, other games are landscape.
int GameScene::CallBackCheckNeedPortrait(int, int gameId) { return gameId == 103 ? 1 : 0; }

void GameScene::CallBackResetGameAuthenVersion(int, int)
{
    std::strcpy(GameViewBase::m_GlobalInfo.m_szVersion, "v1.0.0");
}

bool GameScene::CallBackIntoGame(int gameId, int a, int b, char*)
{
    // Refuses a second entry while a game view is on screen; a view that is merely kept in memory
    // does not block it.
    if (m_pGameView && m_pGameView->isRunning())
        return false;
    return slots().enterGame && slots().enterGame(gameId, 0, a, b, false, false, true) != 0;
}

void GameScene::CallBackProxyNotConnectIP(char*)
{
    if (!m_pLobbyView || !m_pLobbyView->isRunning() || m_iGameOrientation != 1)
        return;
    ChangeDeviceOrientation(false);
    if (slots().lobbyDelayRefresh)
        slots().lobbyDelayRefresh(m_pLobbyView);
}

void GameScene::CreateGameViewEnd(int) { BaseFunc::getInstance()->unBlockUI(); }

std::string GameScene::ParseCommandLine(const char*)
{
    // The text is ignored in favour of the record already held. "1" means no game was chosen and
    // leads to the lobby; otherwise the 124 bytes become 248 hex digits for ShowGameFarmeBase().
    if (m_UserLoginData.iEnterGameID <= 0)
        return "1";
    return CharArrayToHexString(reinterpret_cast<const char*>(&m_UserLoginData), sizeof(UserLoginData));
}

bool GameScene::CallBackQuitAllGame()
{
    if (bridge())
        bridge()->GameExit();
    return true;
}

// ---------------------------------------------------------------- end of the loading

void GameScene::GameResLoadingEnd(int gameId)
{
    const int sentAt = slots().takeSendLoginTime ? slots().takeSendLoginTime() : 0;
    // Zero means no login is being timed, so nothing is logged.
    if (sentAt > 0 && slots().sendLoginTimeLog)
        slots().sendLoginTimeLog(static_cast<int>(eng::Clock::getInstance().nowSeconds()) - sentAt);
    // With flag 0 set, flag 5 picks the route into game 100: at 1 it needs the guide check to
    // pass, at 0 it needs a network. If flag 5 is 1 but the check fails, control falls through to
    // the base class and its usual screens.
    if (FlagOf(slots().getFlagOne, 0) == 1) {
        const bool newbie = slots().checkGameVuduNewbieGuide && slots().checkGameVuduNewbieGuide();
        if (FlagOf(slots().getFlagOne, 5) == 1 && newbie) {
            DeleteLayer(m_pLoginLayer);
            if (slots().enterAGame)
                slots().enterAGame(100, 0, 0, 0, true, false, true);
            // Returning here skips the base class, which would otherwise open the lobby over the
            // game being entered.
            return;
        }
        if (FlagOf(slots().getFlagOne, 5) == 0 && bridge() && bridge()->GetNetStatusID() != 0) {
            // Written before the entry, so the mark stays even if entering the game does not
            // succeed.
            CallSlot<const char*, int>(slots().setUserLocalDefaultInfoInt, "GameVuduNewbieGuide", 1);
            if (slots().enterAGame)
                slots().enterAGame(100, 0, 0, 0, false, false, true);
            return;
        }
    }
    GameSceneBase::GameResLoadingEnd(gameId);
}

// ---------------------------------------------------------------- background and foreground

void GameScene::GameEnterBackGround() { GameSceneBase::GameEnterBackGround(); }

void GameScene::GameEnterForeGround()
{
    eng::log("GameScene::GameEnterForeGround");
    GameSceneBase::GameEnterForeGround();
}

// ---------------------------------------------------------------- Lua values

void GameScene::setLuaValue(const std::string& key, const eng::Value& value)
{
    clearLuaValue(key);
    m_mapFromLuaValue[key] = std::make_unique<eng::Value>(value);
}

eng::Value GameScene::getLuaValue(const std::string& key, bool clear)
{
    eng::Value value;
    const auto it = m_mapFromLuaValue.find(key);
    if (it != m_mapFromLuaValue.end() && it->second)
        value = *it->second;
    // The value has been copied by now, so clearing the entry does not touch the result. An
    // unknown key returns a default value.
    if (clear)
        clearLuaValue(key);
    return value;
}

// Keeps the key with a null pointer, and adds such an entry for a key that was not there;
// clearAllLuaValue() is what empties the map.
void GameScene::clearLuaValue(const std::string& key) { m_mapFromLuaValue[key].reset(); }

void GameScene::clearAllLuaValue()
{
    for (auto& entry : m_mapFromLuaValue)
        entry.second.reset();
    m_mapFromLuaValue.clear();
}
