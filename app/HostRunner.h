#pragma once

#include <memory>

class AppDelegate;
class HostOptions;

// Starts the app headless (the application object and its one scene) and runs the frame loop.
class HostRunner {
public:
    explicit HostRunner(const HostOptions& options);
    ~HostRunner();

    // 0 after the last frame (or after start-up while the login screen is missing), 1 when
    // start-up fails.
    int run();
    long framesRun() const { return m_framesRun; }

private:
    bool startUp();
    static void registerServices();
    // True when the run goes on after a frame.
    bool goesOn() const;
    void runFrames();
    void shutDown();

    const HostOptions& m_options;
    long m_framesRun = 0;
    std::unique_ptr<AppDelegate> m_app;
};
