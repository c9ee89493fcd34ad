/*
 * Starts the app without a person at it, drives its frames and takes everything down again. run
 * calls startUp, then runFrames, then shutDown, and turns the outcome into the exit code: 1 for a
 * failed start, 0 for a reached goal, 3 otherwise. After each frame goesOn lets the HostPlay
 * object look at the screen, and its answer can end the loop. Much of the app's state sits in
 * singletons and statics shared across the process, so shutDown has to clear them before another
 * start in the same process.
 */
#include "app/HostRunner.h"


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/HostOptions.h"
#include "app/HostReport.h"
#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Scene.h"
#include "engine/audio/AudioLog.h"
#include "engine/base/Clock.h"
#include "engine/files/Files.h"
#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "backend/WebViewMgr.h"
#include "framework/OsApiCommon.h"
#include "framework/QZGameBaseText.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "games/vudu_classic/DevaDariviz_SingleGameContorl.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "login/LoginLogic.h"
#include "login/SilentGetResource.h"
#include "scene/GameViewBase.h"
#include "scene/QZSpineCache.h"
#include "games/bacca_vudu/BaccaVuduGameView.h"
#include "games/battle_ship/Chip_GameView.h"
#include "games/congklak/Mancala_GameView.h"
#include "games/crash/CrashGameView.h"
#include "games/ludo/Ludo_GameView.h"
#include "games/lucky_football/LuckyFootballGameView.h"
#include "games/snakes/SnakeChessGameView.h"
#include "games/solitaire/Klong_MainScene.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "lobby/shell/LobbyRegistration.h"
#include "login/LoginRegistration.h"
#include "net/TKCommonLuaNet.h"
#include "backend/QZOsApiAndroid.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/BaseLogicServices.h"
#include "framework/TKDebugSetting.h"
#include "net/TKFileDowndloader.h"
#include "net/TKWebClient.h"
#include "platform/JavaBridge.h"
#include "scene/AppDelegate.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
constexpr float kFrameWidth = 1280;
constexpr float kFrameHeight = 720;
} // namespace

namespace {
bool webRequestsOut()
{
    // Asked first so that polling does not create the client through shareWebClient.
    if (!TKWebClient::hasInstance())
        return false;
    TKWebClient* client = TKWebClient::shareWebClient();
    return client->GetAsyncRequestCount() != 0 || client->GetAsyncResultCount() != 0 || client->IsWorkerBusy();
}

HostPlay::Goal goalOf(const HostOptions& options)
{
    if (options.stopAtLogin())
        return HostPlay::Goal::StopAtLogin;
    return options.backEnd().empty() ? HostPlay::Goal::OfflineMatch : HostPlay::Goal::GuestLogin;
}

// Makes the folder absolute and tidies it by its text alone, so "/work/./res" becomes "/work/res"
// and links are not followed. If the absolute path cannot be made, the folder comes back as given.
std::string absoluteFolder(const std::string& folder)
{
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(folder, ec);
    return ec ? folder : whole.lexically_normal().string();
}

// Taking the array by reference keeps its size for sizeof; a plain pointer would give only the
// size of the pointer. The "%s" format leaves percent signs in the address as they are. The field
// is filled before the web client is told of it.
void setAddress(char (&field)[HttpMgr::kUrlSize], const std::string& url)
{
    std::snprintf(field, sizeof field, "%s", url.c_str());
    TKWebClient::shareWebClient()->AddUrlUseHex(field);
    TKWebClient::shareWebClient()->setUrlUseSSL(field, true);
}
} // namespace

// The goal is drawn from the options here, so they must be parsed before the runner is built.
HostRunner::HostRunner(const HostOptions& options) : m_options(options), m_play(goalOf(options)) {}

HostRunner::~HostRunner() = default;

namespace {
void installBridge() { OsApiCommon::shareOsApiCommon(QZOsApiBase::shareOsApi()); }

// What the framework asks of the scene layer and of the app's bridge.
void registerSceneForFramework()
{
    // Works on a copy and sets it back, so services not named here keep their values.
    BaseLogicServices logic = BaseLogicServices::Get();
    logic.installPlatformBridge = installBridge;
    logic.readBaseText = [](const char* file) { GameSceneBase::ReadBaseText(file); };
    BaseLogicServices::Set(logic);

    BaseFuncServices helpers = BaseFunc::getServices();
    helpers.getSceneNode = []() -> eng::Node* {
        if (GameSceneBase::m_pGameScene)
            return GameSceneBase::m_pGameScene;
        return eng::Director::getInstance()->getRunningScene();
    };
    helpers.createBinarySkeleton = [](const std::string& skeleton, const std::string& atlas, float scale,
                                      bool autoRemove) -> eng::spine::SkeletonAnimation* {
        return SkeletonAnimationExtends::createWithBinaryFile(skeleton, atlas, scale, autoRemove);
    };
    BaseFunc::setServices(helpers);
}
} // namespace

// startUp calls this before the app is run. The teardown empties the view factory and resets the
// lobby and scene services, so it has to run again on every start.
void HostRunner::RegisterServices()
{
    HttpMgr::RegisterSceneServices();
    ns_vudu_classic::DevaDariviz_GameView::RegisterGameView();
    ns_vudu_plus::VuduPlus_GameView::RegisterGameView();
    ns_ludo::Ludo_GameView::RegisterGameView();
    ns_battle_ship::Chip_GameView::RegisterGameView();
    ns_mancala::Mancala_GameView::RegisterGameView();
    ns_snake_chess::SnakeChessGameView::RegisterGameView();
    ns_klong::Klong_MainScene::RegisterGameView();
    ns_crash_game::CrashGameView::RegisterGameView();
    ns_bacca_vudu::BaccaVuduGameView::RegisterGameView();
    ns_lucky_football::LuckyFootballGameView::RegisterGameView();
    RegisterLobbyServices();
    RegisterLoginServices();
    SceneServices::Get().installPlatformBridge = installBridge;
    OsApiCommon::RegisterUtilSeams();
    InstallTKCommonNetLua();
    registerSceneForFramework();
}

int HostRunner::run()
{
    // shutDown also follows a start that stopped early, so it must cope with m_app still empty and
    // no app launched.
    if (!startUp()) {
        shutDown();
        return 1;
    }
    runFrames();
    if (!m_play.finished())
        HostReport("the frames ran out before the run reached its end");
    const bool reached = m_play.reachedGoal();
    shutDown();
    return reached ? 0 : 3;
}

bool HostRunner::startUp()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // The engine reads relative search paths against the resource root, so both folders go in whole.
    const std::string resourceDir = absoluteFolder(m_options.resourceDir());
    const std::string writableDir = absoluteFolder(m_options.writableDir());
    if (!fs::is_directory(resourceDir, ec)) {
        HostReport("resource folder '%s' not found", resourceDir.c_str());
        return false;
    }
    // The error code is not looked at, because the is_directory test below decides; a folder that
    // already exists passes.
    fs::create_directories(writableDir, ec);
    if (!fs::is_directory(writableDir, ec)) {
        HostReport("cannot create writable folder '%s'", writableDir.c_str());
        return false;
    }
    eng::Files* files = eng::Files::getInstance();
    files->setDefaultResourceRootPath(resourceDir);
    files->setWritablePath(writableDir);

    eng::Clock::getInstance().setMode(m_options.paced() ? eng::Clock::Mode::Live : eng::Clock::Mode::Test);
    TKDebugSetting::SetOn(m_options.debug());
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::create("Ravenmoor");
    view->setFrameSize(kFrameWidth, kFrameHeight);
    // Design size equals frame size, so one design unit is one pixel of the 1280 by 720 frame.
    view->setDesignResolutionSize(kFrameWidth, kFrameHeight, eng::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    RegisterServices();
    m_app = std::make_unique<AppDelegate>();
    if (m_app->run() != 0) {
        HostReport("the app did not launch");
        return false;
    }
    // Runs after the launch but before runFrames drives its first frame, so the replaced addresses
    // are in place when that loop begins.
    useBackEnd();
    HostReport("started (res %s, writable %s, %ld frames%s)", resourceDir.c_str(), writableDir.c_str(),
             m_options.frameCount(), m_options.paced() ? ", paced" : "");
    return true;
}

void HostRunner::runFrames()
{
    using clock = std::chrono::steady_clock;
    eng::Director* director = eng::Director::getInstance();
    const double interval = director->getAnimationInterval();
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(interval));
    auto deadline = clock::now();
    const long frames = m_options.frameCount();
    for (m_framesRun = 0; m_framesRun < frames && !director->isEnded(); ++m_framesRun) {
        // Unpaced, the app's time stands still while a web request is out, as if the network
        // answered at once; the worker gets a moment of real time.
        const bool waiting = !m_options.paced() && webRequestsOut();
        if (waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A step of 0 keeps the app's time still, yet the frame counts against the limit and
        // HostPlay still looks at it.
        director->mainLoop(waiting ? 0.0f : static_cast<float>(interval));
        const bool goingOn = goesOn();
        // Told after HostPlay has acted, with the frame number counted from 1.
        if (m_frameObserver)
            m_frameObserver(m_framesRun + 1);
        if (!goingOn) {
            // break skips the loop's own increment: a run that ends in the pass with m_framesRun
            // at 149 is reported as 150 frames.
            ++m_framesRun;
            break;
        }
        if (m_options.paced()) {
            // The deadline moves by whole periods instead of starting from now, so lateness does
            // not add up: with a period of about 16.7 ms, a 20 ms frame leaves about 13 ms for the
            // next.
            deadline += period;
            std::this_thread::sleep_until(deadline);
        }
    }
    HostReport("ran %ld frames", m_framesRun);
}

void HostRunner::useBackEnd()
{
    if (m_options.backEnd().empty())
        return;
    // Creating the client reads "server.conf"; the given addresses replace those read.
    HttpMgr::getInstance();
    setAddress(HttpMgr::s_szHttpUrl, m_options.backEnd());
    if (!m_options.tracking().empty())
        setAddress(HttpMgr::s_szHttpDadianUrl, m_options.tracking());
    HostReport("web API %s", HttpMgr::s_szHttpUrl);
}

bool HostRunner::goesOn() { return m_play.step(); }

void HostRunner::ReleaseAppState()
{
    LoginLogic::destroyInstance();
    SilentGetResource::destroyInstance();
    QZMessageBox::destroyInstance();
    LobbyToast::destroyInstance();
    LobbyLogic::destroyInstance();
    ns_vudu_classic::DevaDariviz_SingleGameContorl::DestroyInstance();
    QZChatData::DestroyInstance();
    DataModel::destroyInstance();
    UserInfoModel::destroyInstance();
    GameConfModel::destroyInstance();
    HttpMgr::destroyInstance();
    WebViewMgr::destroyInstance();
    QZSpineCache::destroyInstance();
    QZA_TableInfo::DestroyInstance();
    LobbyServices::Reset();
    // HostPlay makes no card or pile move while this count is not zero, so a lock left by one run
    // would hold up the player in the next.
    GameViewBase::m_iLockMainMsgCount = 0;
    GameViewBase::m_iLockMainMsgTime = 0;
    // The game views are registered again by RegisterServices on the next start.
    GameViewFactory::Clear();
    QZGameBaseText::Clear();
    // The next start makes it again, and with it reads the base texts the scene's reset drops.
    BaseLogic::destroyInstance();
    // The pop-up chain's marks and offer times last a process: the next start in this one
    // begins as a new process would.
    std::fill(std::begin(LobbyLayer::m_iIFLobbyEventAuto), std::end(LobbyLayer::m_iIFLobbyEventAuto), 0);
    LobbyLogic::s_iLastShowGiftTime = 0;
    LobbyLogic::s_iLastShowWeekCardTime = 0;
}

// The order runs from the app down to the engine: AppDelegate, the app's singletons, the services
// and clients, then the director with its scene, and after it the statics of the scene layer.
void HostRunner::shutDown()
{
    m_app.reset();
    // The app's singletons go first, while the engine under them still stands.
    ReleaseAppState();
    SceneServices::Reset();
    QZOsApiBase::destroyInstance();
    TKWebClient::destroyInstance();
    // The downloader runs on the director's scheduler and leaves it before the director goes.
    TKFileDowndloader::destroyInstance();
    eng::Director::destroyInstance(); // the scene releases the screens it holds
    // Cleared after the director, so that objects autoreleased while its scene came down are let
    // go too.
    eng::AutoreleasePool::getInstance().clear();
    // HostPlay finds its screens through these pointers, so they must not outlast the scene they
    // point into.
    GameSceneBase::ResetStatics();
    // Views leaving with the director cancel their requests, which brings the web client back.
    TKWebClient::destroyInstance();
    TKWebClient::ResetFailover();
    // What the audio and Java stand-ins recorded of this run goes with it.
    eng::AudioLog::getInstance()->clear();
    platform::JavaBridge::getInstance()->clearCalls();
    // A paced run had set Live; whatever follows in this process starts from Test again.
    eng::Clock::getInstance().setMode(eng::Clock::Mode::Test);
}
