#include "app/HostRunner.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/HostOptions.h"
#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Scene.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "backend/HttpMgr.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "lobby/shell/LobbyRegistration.h"
#include "backend/QZOsApiAndroid.h"
#include "framework/TKDebugSetting.h"
#include "net/TKWebClient.h"
#include "scene/AppDelegate.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

namespace {
constexpr float kFrameWidth = 1280;
constexpr float kFrameHeight = 720;
} // namespace

HostRunner::HostRunner(const HostOptions& options) : m_options(options) {}

HostRunner::~HostRunner() = default;

void HostRunner::registerServices()
{
    HttpMgr::RegisterSceneServices();
    ns_vudu_classic::DevaDariviz_GameView::RegisterGameView();
    RegisterLobbyServices();
    SceneServices::Get().installPlatformBridge = [] { OsApiCommon::shareOsApiCommon(QZOsApiBase::shareOsApi()); };
}

int HostRunner::run()
{
    if (!startUp()) {
        shutDown();
        return 1;
    }
    runFrames();
    shutDown();
    return 0;
}

bool HostRunner::startUp()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(m_options.resourceDir(), ec)) {
        eng::log("host: resource folder '%s' not found", m_options.resourceDir().c_str());
        return false;
    }
    fs::create_directories(m_options.writableDir(), ec);
    if (!fs::is_directory(m_options.writableDir(), ec)) {
        eng::log("host: cannot create writable folder '%s'", m_options.writableDir().c_str());
        return false;
    }
    eng::Files* files = eng::Files::getInstance();
    files->setDefaultResourceRootPath(m_options.resourceDir());
    files->setWritablePath(m_options.writableDir());

    eng::Clock::getInstance().setMode(m_options.paced() ? eng::Clock::Mode::Live : eng::Clock::Mode::Test);
    TKDebugSetting::SetOn(m_options.debug());
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::create("Ravenmoor");
    view->setFrameSize(kFrameWidth, kFrameHeight);
    view->setDesignResolutionSize(kFrameWidth, kFrameHeight, eng::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    registerServices();
    m_app = std::make_unique<AppDelegate>();
    if (m_app->run() != 0) {
        eng::log("host: the app did not launch");
        return false;
    }
    eng::log("host: started (res %s, writable %s, %ld frames%s)", m_options.resourceDir().c_str(),
             m_options.writableDir().c_str(), m_options.frameCount(), m_options.paced() ? ", paced" : "");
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
        director->mainLoop(static_cast<float>(interval));
        if (!goesOn()) {
            ++m_framesRun;
            break;
        }
        if (m_options.paced()) {
            deadline += period;
            std::this_thread::sleep_until(deadline);
        }
    }
    eng::log("host: ran %ld frames", m_framesRun);
}

bool HostRunner::goesOn() const
{
    if (GameSceneBase::m_pLoginLayer)
        return true;
    eng::log("host: start-up done; the login screen is not part of the app yet, so the run ends here");
    return false;
}

void HostRunner::shutDown()
{
    m_app.reset();
    SceneServices::Reset();
    QZOsApiBase::destroyInstance();
    TKWebClient::destroyInstance();
    eng::Director::destroyInstance();
    eng::AutoreleasePool::getInstance().clear();
    eng::Clock::getInstance().setMode(eng::Clock::Mode::Test);
}
