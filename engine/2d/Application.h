#pragma once

#include <functional>

namespace eng {

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The app derives from this; one instance at a time.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live instance, or null.
    static Application* getInstance();

    // Records 8/8/8/8, depth 24, stencil 8 by default.
    virtual void initGLContextAttrs();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Start-up: the start hook, GL attributes, then applicationDidFinishLaunching.
    // Returns 0 when launching succeeded, 1 otherwise. The caller steps the frames.
    int run();
    bool isLaunched() const { return m_launched; }

    // Runs before anything else in run().
    void setStartHook(std::function<void()> hook) { m_startHook = std::move(hook); }

    // Lifecycle simulation.
    void enterBackground();
    // With contextLost, the context-loss handler runs first (textures re-read through the image hook).
    void enterForeground(bool contextLost = false);
    bool isInBackground() const { return m_inBackground; }
    void setContextLostHandler(std::function<void()> handler) { m_contextLost = std::move(handler); }
    int getContextLossCount() const { return m_contextLossCount; }

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

private:
    std::function<void()> m_startHook;
    std::function<void()> m_contextLost;
    bool m_launched = false;
    bool m_inBackground = false;
    int m_contextLossCount = 0;
};

} // namespace eng
