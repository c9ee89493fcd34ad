/*
 * Measures what a steady frame of a screen costs and sets it beside a plain node tree of the same
 * size. Each screen runs in a forked child that plays it, samples its frames, then times the tree
 * and hands the figures to the parent through a pipe. A replacement ppoll keeps running totals of
 * idle socket waits; the frame loops read them before and after a frame and take the difference
 * off the wall time. A failed check ends the process with status 1, which the parent takes as a
 * failed screen.
 */
#include "bench/app_flows/Measure.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>

#include <gtest/gtest.h>

#include "backend/QZOsApiBase.h"
#include "bench/FrameTree.h"
#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "engine/base/Clock.h"
#include "engine/ui/Widget.h"
#include "platform/JavaBridge.h"
#include "platform/SimulatedDevice.h"
#include "support/AllocationCount.h"
#include "support/Host.h"

namespace appflows {

using Clock = std::chrono::steady_clock;

namespace {
// Per thread, so the thread stepping the frames sees its own waits and other threads' polls do not
// mix in.
thread_local double t_pollSleep = 0; // seconds in polls that ran out of time
thread_local long t_idlePolls = 0;    // and their number
} // namespace

double socketPollSleep() { return t_pollSleep; }
long socketIdlePolls() { return t_idlePolls; }

} // namespace appflows

// A socket's read step polls for up to 100 us when nothing waits: a poll that runs out of time
// with nothing come is the frame's idle wait, not its work, and is counted whole.
extern "C" int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask)
{
    using Ppoll = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);
    // RTLD_NEXT finds the next definition after this one, the C library's; calling ppoll by name
    // here would recurse.
    static const Ppoll real = reinterpret_cast<Ppoll>(::dlsym(RTLD_NEXT, "ppoll"));
    // A null timeout waits without limit and a zero one does not wait, so neither can be a timed
    // idle wait.
    if (timeout == nullptr || (timeout->tv_sec == 0 && timeout->tv_nsec == 0))
        return real(fds, count, timeout, mask);
    const auto start = appflows::Clock::now();
    const int result = real(fds, count, timeout, mask);
    // Zero means the time ran out; ready descriptors (above zero) and errors (-1) add nothing.
    if (result == 0) {
        appflows::t_pollSleep += std::chrono::duration<double>(appflows::Clock::now() - start).count();
        ++appflows::t_idlePolls;
    }
    return result;
}

namespace appflows {

// Used when a caller passes zero or fewer frames.
int g_steadyFrames = 240;

void startCounting()
{
    // A static initialiser runs once per process, so the trace budget of N spans all counted
    // frames instead of starting again at each one.
    static const bool traced = [] {
        // APP_FLOWS_TRACE=N writes the call stacks of the first N counted allocations to stderr.
        const char* trace = std::getenv("APP_FLOWS_TRACE");
        eng::test::AllocationCount::traceNext(trace ? std::atol(trace) : 0);
        return true;
    }();
    (void)traced;
    eng::test::AllocationCount::start();
}

long stopCounting() { return eng::test::AllocationCount::stop(); }

// ---- checks --------------------------------------------------------------------------------

void fail(const std::string& why)
{
    // _Exit does not flush stdio, so lines still buffered would be lost.
    std::fflush(stdout);
    std::fprintf(stderr, "app_flows: FAILED: %s\n", why.c_str());
    std::_Exit(1);
}

void check(bool ok, const std::string& what)
{
    if (!ok)
        fail(what);
    // Test assertions in the fixtures record a failure and let the code run on, so this is asked
    // even when ok is true.
    if (::testing::Test::HasFailure())
        fail("a check of the test support failed before: " + what);
}

// Sorts its own copy, leaving the caller's samples in frame order. An even count gives the upper
// middle value: 1, 2, 3, 4 gives index 2, so 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double threadCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Linux reports ru_maxrss in kilobytes. It is a high-water mark of the whole process and does not
// fall when memory is freed.
double peakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// ---- frames --------------------------------------------------------------------------------

long nodeCount(eng::Node* node)
{
    // An invisible node leaves out its whole subtree, visible children included.
    if (!node->isVisible())
        return 0;
    long count = 1;
    for (eng::Node* child : node->getChildren())
        count += nodeCount(child);
    // A widget keeps its renderers apart from getChildren(), so they need a walk of their own.
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node)) {
        for (eng::Node* renderer : widget->getProtectedChildren())
            count += nodeCount(renderer);
    }
    return count;
}

long runningSceneNodes()
{
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    return scene ? nodeCount(scene) : 0;
}

Figures steadyFrames(const std::function<void()>& frame, const std::function<bool()>& stillThere,
                     const std::string& what, int frames)
{
    constexpr int kSettleFrames = 30;
    constexpr int kCountEvery = 30;
    if (frames <= 0)
        frames = g_steadyFrames;
    // The app's Java bridge, device and OS bridge are up from its start; a fixture's at their
    // first call.
    platform::JavaBridge::getInstance();
    platform::SimulatedDevice::getInstance();
    QZOsApiBase::current();
    for (int i = 0; i < kSettleFrames; ++i)
        frame();
    check(stillThere(), what + " before its steady frames");
    std::vector<double> costs, cpu, waits, work, counts, polls;
    costs.reserve(frames);
    // This one is pushed while allocations are still being counted; without the reserve, the
    // vector's growth would be charged to the frame.
    cpu.reserve(frames);
    waits.reserve(frames);
    long allocations = 0;
    for (int i = 0; i < frames; ++i) {
        // Sampled before counting and timing start, so the walk costs the frame nothing. With 240
        // frames that is 8 samples, at frames 0, 30 and so on to 210.
        if (i % kCountEvery == 0)
            counts.push_back(static_cast<double>(runningSceneNodes()));
        startCounting();
        const double waitStart = socketPollSleep();
        const long pollStart = socketIdlePolls();
        const double cpuStart = threadCpuSeconds();
        const auto start = Clock::now();
        frame();
        const auto end = Clock::now();
        cpu.push_back(threadCpuSeconds() - cpuStart);
        allocations += stopCounting();
        costs.push_back(std::chrono::duration<double>(end - start).count());
        waits.push_back(socketPollSleep() - waitStart);
        polls.push_back(static_cast<double>(socketIdlePolls() - pollStart));
        // Subtracted frame by frame, since a difference of medians can differ: costs 3, 5, 9 with
        // waits 0, 4, 1 give work 3, 1, 8 and a median of 3, while the medians alone give 5 - 1 =
        // 4.
        work.push_back(costs.back() - waits.back());
    }
    check(stillThere(), what + " after its steady frames");
    Figures figures;
    figures.perFrame = median(costs);
    figures.cpuPerFrame = median(cpu);
    figures.socketWait = median(waits);
    figures.idlePolls = median(polls);
    figures.workPerFrame = median(work);
    figures.nodes = median(counts);
    // A mean, unlike the others: 60 allocations over 240 frames show as 0.25, where a median could
    // hide them as 0.
    figures.allocations = static_cast<double>(allocations) / frames;
    return figures;
}

Figures steadyFrames(eng::test::Host& host, const std::function<bool()>& stillThere, const std::string& what,
                     int frames)
{
    return steadyFrames([&host] { host.step(); }, stillThere, what, frames);
}

// The tree's frames wait as the screen's did: `idlePolls` polls of 100 us on a descriptor
// where nothing comes, before the frame step, timed with it and taken off as the screen's are.
// A frame after such a wait starts with what the other threads left in the caches.
TreeFrame treeFrame(int nodes, int idlePolls)
{
    // The write end stays open until the loop is done; closing it earlier would make each poll
    // return at once with a hang-up instead of timing out.
    int idle[2];
    if (::pipe(idle) != 0)
        fail("no pipe for the tree's idle polls");
    const auto idleWait = [&idle, idlePolls] {
        for (int k = 0; k < idlePolls; ++k) {
            pollfd entry{idle[0], POLLIN, 0};
            const timespec limit{0, 100 * 1000};
            ::ppoll(&entry, 1, &limit, nullptr);
        }
    };
    eng::Clock::getInstance().reset();
    frametree::CountedNode::s_draws = 0;
    const frametree::Tree tree = frametree::buildTree(nodes); // its callbacks count into it
    eng::Director* director = eng::Director::getInstance();
    // One untimed loop keeps first-frame work out of the samples.
    director->mainLoop(frametree::kDt);
    std::vector<double> frames, cpu;
    for (int i = 0; i < kTreeFrames; ++i) {
        const double waitStart = socketPollSleep();
        const double cpuStart = threadCpuSeconds();
        const auto start = Clock::now();
        idleWait();
        director->mainLoop(frametree::kDt);
        const auto end = Clock::now();
        cpu.push_back(threadCpuSeconds() - cpuStart);
        // The idle polls go through the ppoll above, so their sleep is in the same total and comes
        // off here.
        frames.push_back(std::chrono::duration<double>(end - start).count() - (socketPollSleep() - waitStart));
    }
    ::close(idle[0]);
    ::close(idle[1]);
    // A lower bound, as the untimed loop may draw too. It guards against timing a tree that was
    // skipped.
    if (frametree::CountedNode::s_draws < static_cast<long long>(nodes) * kTreeFrames)
        fail("the frame step's tree was not drawn every frame");
    eng::Director::destroyInstance();
    eng::AutoreleasePool::getInstance().clear();
    return {median(frames), median(cpu)};
}

// ---- processes -----------------------------------------------------------------------------

void writeAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // A pipe may take fewer bytes than offered; the loop sends the rest.
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0)
            fail("the result could not be handed back");
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void runInChild(const std::string& what, const std::function<void(int fd)>& run, void* result, std::size_t size)
{
    int fds[2];
    if (::pipe(fds) != 0)
        fail("no pipe for " + what);
    // Fork copies unwritten stdio buffers, so they are emptied first and the child does not
    // inherit the parent's pending output.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        fail("no process for " + what);
    if (child == 0) {
        ::close(fds[0]);
        // The host's own report lines stay out of the figures.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::close(quiet);
        run(fds[1]);
        ::close(fds[1]);
        std::fflush(stdout);
        // Leaves without running the exit handlers and static destructors copied from the parent.
        std::_Exit(0);
    }
    ::close(fds[1]);
    char* bytes = static_cast<char*>(result);
    std::size_t got = 0;
    // Read before waitpid, so a child with more to write than the pipe holds is not left blocked.
    // The parent's write end is closed by now, so a child that dies early ends the loop with a
    // read of 0.
    while (got < size) {
        const ssize_t n = ::read(fds[0], bytes + got, size - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got != size)
        fail(what + " did not come to its end");
}

Figures measureScreen(const Screen& screen)
{
    return inChild<Figures>(screen.name, [&screen] {
        Figures figures = screen.play();
        // Taken before the tree is built, as its memory could raise the peak.
        figures.peakMb = peakMegabytes();
        // The tree copies the screen's medians: 400 nodes and 2 idle polls give a 400-node tree
        // with two 100 us waits before each step.
        const TreeFrame tree = treeFrame(static_cast<int>(figures.nodes), static_cast<int>(figures.idlePolls));
        figures.tree = tree.wall;
        figures.cpuTree = tree.cpu;
        return figures;
    });
}

} // namespace appflows
