#pragma once

// What the app's flows measure of a screen and how: steady frames with the allocations they
// make on the main thread, the nodes a frame visits, the frame step's tree of that size and the
// peak memory. Every run of a screen is a process of its own.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Node;
namespace test {
class Host;
}
} // namespace eng

namespace appflows {

// Steady frames measured of each screen (--frames=N sets it, for a profiler's longer look).
extern int g_steadyFrames;
constexpr int kTreeFrames = 300;

// One run of a screen.
struct Figures {
    double perFrame = 0;    // seconds, median of the steady frames
    double socketWait = 0;   // seconds per frame in sockets' polls that ran out of time (median)
    double idlePolls = 0;    // such polls per frame (median)
    double workPerFrame = 0; // seconds, median of the steady frames less those polls
    double cpuPerFrame = 0; // CPU seconds of the main thread, median of the steady frames
    double nodes = 0;       // visited by a frame (median of the samples)
    double allocations = 0; // per steady frame, on the main thread
    double tree = 0;        // seconds per frame of the frame step's tree of `nodes` nodes
    double cpuTree = 0;     // CPU seconds per frame of that tree
    double peakMb = 0;      // the process's peak resident memory, read before the tree is built
};

// A screen of the app: `play` reaches it as the tests do (every step checked) and measures its
// steady frames; what it builds is gone when it returns.
struct Screen {
    std::string name;
    std::function<Figures()> play;
};

[[noreturn]] void fail(const std::string& why);
// Fails the run when `ok` is false or when a check of the test support has failed so far.
void check(bool ok, const std::string& what);

double median(std::vector<double> values);
double peakMegabytes();

// Counts the allocations (operator new) made on the calling thread in between.
void startCounting();
long stopCounting();

// Nodes a frame visits, as the frame step's tree has them: the visible ones, with the renderers
// that widgets keep beside their children.
long nodeCount(eng::Node* node);
long runningSceneNodes();

// `frames` frames of the screen as it stands: their median cost, the allocations per frame and
// the nodes visited. `frame` steps one frame; `stillThere` must hold after the last one.
Figures steadyFrames(const std::function<void()>& frame, const std::function<bool()>& stillThere,
                     const std::string& what, int frames = 0);
Figures steadyFrames(eng::test::Host& host, const std::function<bool()>& stillThere, const std::string& what,
                     int frames = 0);

// Seconds the calling thread has spent in socket polls that ran out of time, so far.
double socketPollSleep();
long socketIdlePolls();

// The calling thread's CPU time in seconds.
double threadCpuSeconds();

// Seconds and CPU seconds per frame of the frame step's tree of `nodes` nodes (median frames).
struct TreeFrame {
    double wall = 0, cpu = 0;
};
TreeFrame treeFrame(int nodes, int idlePolls);

// Runs `run` in a child process; `result` receives the `size` bytes it wrote to the descriptor.
// A child that fails (or writes less) fails the run.
void runInChild(const std::string& what, const std::function<void(int fd)>& run, void* result, std::size_t size);
void writeAll(int fd, const void* data, std::size_t size);

template <typename T>
T inChild(const std::string& what, const std::function<T()>& run)
{
    T result{};
    runInChild(
        what,
        [&run](int fd) {
            const T value = run();
            writeAll(fd, &value, sizeof value);
        },
        &result, sizeof result);
    return result;
}

// One run of a screen in a child: played, its peak memory read, then its tree measured.
Figures measureScreen(const Screen& screen);

} // namespace appflows
