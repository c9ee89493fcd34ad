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

namespace {
constexpr float kFrameWidth = 1280;
constexpr float kFrameHeight = 720;
} // namespace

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
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::create("Ravenmoor");
    view->setFrameSize(kFrameWidth, kFrameHeight);
    view->setDesignResolutionSize(kFrameWidth, kFrameHeight, eng::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0 / HostOptions::kFrameRate);
    eng::Scene* scene = eng::Scene::create();
    if (!scene) {
        eng::log("host: cannot create the scene");
        return false;
    }
    director->runWithScene(scene);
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
        if (m_options.paced()) {
            deadline += period;
            std::this_thread::sleep_until(deadline);
        }
    }
    eng::log("host: ran %ld frames", m_framesRun);
}

void HostRunner::shutDown()
{
    eng::Director::destroyInstance();
    eng::AutoreleasePool::getInstance().clear();
    eng::Clock::getInstance().setMode(eng::Clock::Mode::Test);
}
