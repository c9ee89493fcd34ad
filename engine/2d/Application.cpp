/*
 * Keeps the current application instance and drives its start-up and its moves to and from the
 * background. On each move the state flag is updated first, then the custom event is dispatched,
 * and the subclass's own callback runs last.
 */
#include "engine/2d/Application.h"

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"

namespace eng {

namespace {
Application* s_application = nullptr;
GLContextAttrs s_glContextAttrs;
} // namespace

Application::Application()
{
    if (s_application)
        log("Application: a second instance replaces the first");
    s_application = this;
}

Application::~Application()
{
    // An instance that has already been replaced must not clear the pointer to its successor.
    if (s_application == this)
        s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

void Application::initGLContextAttrs() { setGLContextAttrs(GLContextAttrs()); }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { s_glContextAttrs = attrs; }

const GLContextAttrs& Application::getGLContextAttrs() { return s_glContextAttrs; }

int Application::run()
{
    if (m_startHook)
        m_startHook();
    // Virtual, and called before launching, so attributes set by an override are in place when
    // applicationDidFinishLaunching runs.
    initGLContextAttrs();
    m_launched = applicationDidFinishLaunching();
    if (!m_launched) {
        log("Application: applicationDidFinishLaunching failed");
        return 1;
    }
    return 0;
}

void Application::enterBackground()
{
    m_inBackground = true;
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->dispatchCustomEvent("event_come_to_background");
    applicationDidEnterBackground();
}

void Application::enterForeground(bool contextLost)
{
    m_inBackground = false;
    // The loss handler runs before the event and the callback, so both find its work done.
    if (contextLost) {
        ++m_contextLossCount;
        if (m_contextLost)
            m_contextLost();
    }
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->dispatchCustomEvent("event_come_to_foreground");
    applicationWillEnterForeground();
}

} // namespace eng
