#pragma once

class HostOptions;

// Starts the engine headless and runs the frame loop.
class HostRunner {
public:
    explicit HostRunner(const HostOptions& options) : m_options(options) {}

    // 0 after the last frame, 1 when start-up fails.
    int run();
    long framesRun() const { return m_framesRun; }

private:
    bool startUp();
    void runFrames();
    void shutDown();

    const HostOptions& m_options;
    long m_framesRun = 0;
};
