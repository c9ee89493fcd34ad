#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;

// Runs the frame loop and owns the subsystems of the running engine.
class Director {
public:
    enum class Projection { _2D, _3D, DEFAULT = _2D };

    static Director* getInstance() { return s_instance ? s_instance : createInstance(); }
    // The instance when one exists, else null (never creates).
    static Director* peekInstance() { return s_instance; }
    // Drops the scenes, scheduler, action manager and event dispatcher.
    static void destroyInstance();

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

    GLView* getOpenGLView() const { return m_view; }
    void setOpenGLView(GLView* view);

    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    void setContentScaleFactor(float factor);

    void setProjection(Projection projection);
    Projection getProjection() const { return m_projection; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }

    // The first scene enters at once.
    void runWithScene(Scene* scene);
    // Takes effect in the next frame step, after the actions.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    Scene* getNextScene() const { return m_nextScene; }

    // Drops cached data that can be rebuilt: unused sprite frames and textures, the file path
    // cache, then whatever the handlers added below drop.
    void purgeCachedData();
    int addPurgeHandler(std::function<void()> handler);
    void removePurgeHandler(int id);

    // One frame step of dt seconds.
    void mainLoop(float dt);
    // Exits the loop: stops the animation and drops the running scene.
    void end();
    bool isEnded() const { return m_ended; }

    uint64_t getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }
    bool isPaused() const { return !m_animating; }

    // Convenience used by Node for the current subsystems.
    static Scheduler* currentScheduler();
    static ActionManager* currentActionManager();
    static EventDispatcher* currentEventDispatcher();

private:
    static Director* createInstance();

    static Director* s_instance;

    Director();
    ~Director();
    void applyPendingScene();
    void visitScene();
    void releaseScenes();

    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;
    GLView* m_view = nullptr;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;

    float m_contentScaleFactor = 1.0f;
    Projection m_projection = Projection::DEFAULT;
    double m_animationInterval = 1.0 / 60.0;
    bool m_animating = true;
    bool m_displayStats = false;
    bool m_ended = false;
    uint64_t m_totalFrames = 0;
    float m_deltaTime = 0;
    int m_nextPurgeId = 1;
    std::vector<std::pair<int, std::function<void()>>> m_purgeHandlers;
};

} // namespace eng
