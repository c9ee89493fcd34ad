#pragma once

#include <functional>
#include <memory>

#include "app/HostPlay.h"

class AppDelegate;
class HostOptions;

// Starts the app headless (the application object and its one scene) and runs the frame loop.
class HostRunner {
public:
    explicit HostRunner(const HostOptions& options);
    ~HostRunner();

    // 0 once the main run reached its end, 3 when it ended before (frames ran out, a step
    // failed), 1 when start-up fails.
    int run();
    // Fills the registration points of every subsystem the app is built of.
    static void RegisterServices();
    // Releases the app's singletons that a start of its scene made, while the engine under them
    // still stands (the run does so as it shuts down).
    static void ReleaseAppState();
    long framesRun() const { return m_framesRun; }
    // Called after every frame the run steps, with the frames run so far (benchmarks measure
    // with it; nothing is called without one).
    void setFrameObserver(std::function<void(long frames)> observer) { m_frameObserver = std::move(observer); }
    const HostPlay& play() const { return m_play; }

private:
    bool startUp();

    // True when the run goes on after a frame.
    bool goesOn();
    void runFrames();
    void shutDown();
    // Points the web API client at the back end given by the options.
    void useBackEnd();

    const HostOptions& m_options;
    long m_framesRun = 0;
    std::function<void(long)> m_frameObserver;
    HostPlay m_play;
    std::unique_ptr<AppDelegate> m_app;
};
