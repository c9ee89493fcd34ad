/*
 * Drives the engine one frame at a time and owns the scheduler, action manager and event
 * dispatcher, which are built with the singleton and deleted with it. A scene becomes current at
 * once through runWithScene(), or is queued by replaceScene() and swapped in by the next
 * mainLoop() step. The director holds one reference for the running scene and one for the queued
 * scene, and passes the reference along when the queued one takes over. Scene callbacks may call
 * back into the director, so members are updated before or after those calls on purpose.
 */
#include "engine/2d/Director.h"

#include <algorithm>

#include "engine/2d/ActionManager.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/TKInterface.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Threads.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/Files.h"

namespace eng {

Director* Director::s_instance = nullptr;

Director* Director::createInstance()
{
    // s_instance is set only after the constructor returns, so the static current...() accessors
    // still give null while the subsystems are being built.
    s_instance = new Director();
    return s_instance;
}

void Director::destroyInstance()
{
    if (!s_instance)
        return;
    // The pointer is cleared after the delete, so nodes destroyed meanwhile can still find the
    // subsystems through the static accessors.
    delete s_instance;
    s_instance = nullptr;
}

// Unlike getInstance(), this never creates a director, so callers must handle null before creation
// and during teardown.
Scheduler* Director::currentScheduler() { return s_instance ? s_instance->m_scheduler : nullptr; }

ActionManager* Director::currentActionManager() { return s_instance ? s_instance->m_actionManager : nullptr; }

EventDispatcher* Director::currentEventDispatcher()
{
    return s_instance ? s_instance->m_eventDispatcher : nullptr;
}

Director::Director()
{
    isMainThread(); // the thread that builds the director is the main thread unless marked before
    m_scheduler = new Scheduler();
    m_actionManager = new ActionManager();
    m_eventDispatcher = new EventDispatcher();
}

Director::~Director()
{
    m_animating = false;
    releaseScenes();
    // Nodes released below still reach the subsystems from their destructors.
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_scheduler->removeAllFunctionsToBePerformed();
    if (m_view) {
        m_view->release();
        m_view = nullptr;
    }
    // Each member is nulled before its object is deleted, so code reached from that destructor
    // gets null from the accessors, not a half-destroyed subsystem.
    EventDispatcher* dispatcher = m_eventDispatcher;
    m_eventDispatcher = nullptr;
    delete dispatcher;
    ActionManager* actions = m_actionManager;
    m_actionManager = nullptr;
    delete actions;
    Scheduler* scheduler = m_scheduler;
    m_scheduler = nullptr;
    delete scheduler;
}

void Director::releaseScenes()
{
    // The queued scene has not been entered by this queue, so it gets no exit callbacks, just the
    // release of its reference.
    if (m_nextScene) {
        Scene* next = m_nextScene;
        m_nextScene = nullptr;
        next->release();
    }
    if (m_runningScene) {
        Scene* running = m_runningScene;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        // Cleared after the exit callbacks, which can still ask for the running scene, but before
        // the release that may destroy it.
        m_runningScene = nullptr;
        running->release();
    }
}

// ---------------------------------------------------------------- view and sizes

void Director::setOpenGLView(GLView* view)
{
    if (view == m_view)
        return;
    // Retaining first matters when the old view holds the last other reference to the new one.
    if (view)
        view->retain();
    if (m_view)
        m_view->release();
    m_view = view;
}

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(); }

// With a design size of 960x640 and a factor of 2 this gives 1920x1280.
Size Director::getWinSizeInPixels() const { return getWinSize() * m_contentScaleFactor; }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2(); }

void Director::setContentScaleFactor(float factor)
{
    if (factor <= 0) {
        log("Director::setContentScaleFactor: invalid factor %g ignored", factor);
        return;
    }
    m_contentScaleFactor = factor;
}

void Director::setProjection(Projection projection)
{
    // The value is kept even without a scene; only the scene running at this moment is updated
    // here.
    m_projection = projection;
    if (m_runningScene)
        m_runningScene->applyProjection(projection == Projection::_3D, getWinSize());
}

void Director::setAnimationInterval(double seconds)
{
    if (seconds <= 0) {
        log("Director::setAnimationInterval: invalid interval %g ignored", seconds);
        return;
    }
    m_animationInterval = seconds;
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    // No endless recursion with replaceScene(): each method hands over to the other only in the
    // opposite state of m_runningScene.
    if (m_runningScene) {
        log("Director::runWithScene: a scene is running; replacing it instead");
        replaceScene(scene);
        return;
    }
    scene->retain();
    m_runningScene = scene;
    m_ended = false;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    // Retain before releasing the queued scene, so queuing the same scene twice cannot drop its
    // last reference. A later call in the same frame replaces the earlier one, which is then never
    // entered.
    scene->retain();
    if (m_nextScene)
        m_nextScene->release();
    m_nextScene = scene;
}

void Director::applyPendingScene()
{
    if (!m_nextScene)
        return;
    Scene* next = m_nextScene;
    // Emptied before the callbacks run, so a replaceScene() made inside them is queued for the
    // following frame.
    m_nextScene = nullptr;
    Scene* old = m_runningScene;
    m_runningScene = next;
    // A scene replaced by itself is neither exited nor entered. Its count went from 1 to 2 in
    // replaceScene(), and the release below brings it back to 1.
    if (old && old != next) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    if (old != next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    if (old)
        old->release();
}

void Director::end()
{
    m_ended = true;
    // runWithScene() clears m_ended later, but only startAnimation() sets this flag again.
    m_animating = false;
    releaseScenes();
}

// ---------------------------------------------------------------- caches

void Director::purgeCachedData()
{
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
    Files::getInstance()->purgeCachedEntries();
    // Iterating over a copy lets a handler add or remove handlers; one removed during the purge is
    // still called this time.
    auto handlers = m_purgeHandlers;
    for (auto& handler : handlers)
        handler.second();
}

int Director::addPurgeHandler(std::function<void()> handler)
{
    // Ids count up from 1 and are not reused after removal; an unknown id passed to
    // removePurgeHandler() changes nothing.
    int id = m_nextPurgeId++;
    m_purgeHandlers.emplace_back(id, std::move(handler));
    return id;
}

void Director::removePurgeHandler(int id)
{
    m_purgeHandlers.erase(std::remove_if(m_purgeHandlers.begin(), m_purgeHandlers.end(),
                                         [id](const auto& h) { return h.first == id; }),
                          m_purgeHandlers.end());
}

// ---------------------------------------------------------------- frame

void Director::mainLoop(float dt)
{
    // Tested only here, so a callback that stops the animation still lets the current frame
    // finish. Skipped frames advance neither the clock nor the frame count.
    if (!m_animating)
        return;
    Clock::getInstance().advance(dt);
    ++m_totalFrames;
    m_deltaTime = dt;
    m_actionManager->beginFrame();
    m_scheduler->update(dt);
    m_actionManager->update(dt);
    // Swapping after the scheduler and actions have run means the new scene is visited in this
    // same frame.
    applyPendingScene();
    visitScene();
    if (TKInterface::m_pInterface)
        TKInterface::m_pInterface->TKRemoveChildManage_RemoveAllChild();
    // Drained after the visit, so objects autoreleased during the frame live until its drawing is
    // done.
    AutoreleasePool::getInstance().clear();
    if (TKInterface::m_pInterface)
        TKInterface::m_pInterface->TKResourceManage_RemoveAllUnusedTexture();
}

void Director::visitScene()
{
    if (!m_runningScene)
        return;
    // This extra reference keeps the scene alive if something in the visit calls end(), which
    // releases the director's own.
    RefPtr<Scene> scene(m_runningScene);
    Node::beginFrameVisit();
    scene->visit(AffineTransform::IDENTITY, false);
    Node::endFrameVisit();
}

} // namespace eng
