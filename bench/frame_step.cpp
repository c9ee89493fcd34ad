// The director's frame step over a tree of N nodes (actions and per-frame callbacks on a fixed
// share of them) against a bare depth-first walk of the same nodes that reads what a frame must
// read of each: its transform, its visibility and its children. Both run in one process on one
// tree, in interleaved rounds, so that the machine's memory phases touch both alike; printed
// are the medians per node and their ratio at 10k and 1M nodes.
//
// After the timed frames every run checks what the frames did (each node drawn once per frame in
// the right order, world transforms as the frames left them and after moving parents and the
// scene, actions and callbacks advanced once per frame) and what the walks saw; a wrong result
// fails the program (exit 1).
//
// Options: --rounds=N (default 15), --sizes=10000,1000000. Timed in thread CPU time: the others'
// work on a shared machine does not count, but a busy machine still slows the frame step more
// than the walk (a core shared with another thread runs the step's instructions slower while the
// walk mostly waits for memory), so the load average is printed too.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/FrameTree.h"
#include "engine/base/Clock.h"

namespace {

using namespace frametree;

constexpr double kGoal = 2.0;
// Roughly this much time per timed block of one kind, so that short frames are not timer-bound.
constexpr double kBlockSeconds = 0.02;

[[noreturn]] void fail(const std::string& why)
{
    std::fflush(stdout);
    std::fprintf(stderr, "frame_step: FAILED: %s\n", why.c_str());
    std::exit(1);
}

// CPU time of this thread: a shared machine's other work does not count.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// ------------------------------------------------------------------ the bare walk

struct WalkSum {
    long long nodes = 0;
    double terms = 0; // the translations of the world transforms read
};

// Depth first in insertion order: a node's visibility, then its world transform (the line it
// sits on; the translation is summed) and its children when it shows.
void bareWalk(const eng::Node* node, WalkSum& sum)
{
    if (!node->Node::isVisible())
        return;
    ++sum.nodes;
    const eng::AffineTransform& t = node->getVisitedWorldTransform();
    sum.terms += t.tx + t.ty;
    for (const eng::Node* child : node->getChildren())
        bareWalk(child, sum);
}

// ------------------------------------------------------------------ checks

// Draw order by (local z, arrival), negative z behind the parent.
void expectedDrawOrder(eng::Node* node, std::vector<eng::Node*>& out)
{
    std::vector<eng::Node*> children(node->getChildren().begin(), node->getChildren().end());
    std::sort(children.begin(), children.end(), [](const eng::Node* a, const eng::Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder())
            return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    auto front = std::find_if(children.begin(), children.end(),
                              [](const eng::Node* c) { return c->getLocalZOrder() >= 0; });
    for (auto it = children.begin(); it != front; ++it)
        expectedDrawOrder(*it, out);
    out.push_back(node);
    for (auto it = front; it != children.end(); ++it)
        expectedDrawOrder(*it, out);
}

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance * (1.0f + std::fabs(b)); }

bool sameTransform(const eng::AffineTransform& x, const eng::AffineTransform& y)
{
    constexpr float kTolerance = 1e-4f;
    return near(x.a, y.a, kTolerance) && near(x.b, y.b, kTolerance) && near(x.c, y.c, kTolerance) &&
           near(x.d, y.d, kTolerance) && near(x.tx, y.tx, kTolerance) && near(x.ty, y.ty, kTolerance);
}

// Empty when every visited world transform is right; else what is wrong.
std::string checkTransforms(const Tree& tree, const char* when)
{
    for (const CountedNode* node : tree.nodes)
        if (!sameTransform(node->getVisitedWorldTransform(), node->getNodeToWorldTransform()))
            return std::string("a visited world transform is stale ") + when;
    return {};
}

// Empty when draws, actions and callbacks are what `frames` frames make; else what is wrong.
std::string checkFrames(const Tree& tree, long long frames)
{
    long long draws = static_cast<long long>(tree.nodes.size()) * frames;
    if (CountedNode::s_draws != draws)
        return std::to_string(CountedNode::s_draws) + " draws in " + std::to_string(frames) + " frames, expected " +
               std::to_string(draws);
    // The last frame drew each node once, in order.
    std::vector<eng::Node*> order;
    expectedDrawOrder(tree.scene, order);
    if (order.size() != tree.nodes.size() + 1)
        return "the tree lost or gained nodes";
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i]->getDrawOrder() != static_cast<int>(i))
            return "draw order " + std::to_string(order[i]->getDrawOrder()) + " where " + std::to_string(i) +
                   " was expected";
    float degrees = kDegreesPerSecond * kDt * static_cast<float>(frames);
    for (const CountedNode* node : tree.rotating)
        if (!near(node->getRotation(), degrees, 1e-3f))
            return "an action is at " + std::to_string(node->getRotation()) + " degrees, expected " +
                   std::to_string(degrees);
    for (std::size_t k = 0; k < tree.ticking.size(); ++k) {
        if (tree.ticks[k] != frames)
            return "a callback ran " + std::to_string(tree.ticks[k]) + " times in " + std::to_string(frames) +
                   " frames";
        uint8_t opacity = static_cast<uint8_t>(frames % 2 ? 254 : 255);
        if (tree.ticking[k]->getDisplayedOpacity() != opacity)
            return "a ticking node shows opacity " + std::to_string(tree.ticking[k]->getDisplayedOpacity());
    }
    return {};
}

// A walk must see every node once.
std::string checkWalk(const Tree& tree, const WalkSum& seen)
{
    if (seen.nodes != static_cast<long long>(tree.nodes.size()) + 1)
        return "a walk saw " + std::to_string(seen.nodes) + " nodes, not " + std::to_string(tree.nodes.size() + 1);
    if (!std::isfinite(seen.terms))
        return "a walk read a broken transform";
    return {};
}

// After `frames` frames: transforms as the timed frames left them, after moving some groups
// and after moving the scene (grandparent of the leaves), then what all the frames did.
std::string verify(const Tree& tree, long long frames)
{
    eng::Director* director = eng::Director::getInstance();
    std::string error = checkTransforms(tree, "after the timed frames");
    if (error.empty()) {
        for (std::size_t i = 0; i < tree.groups.size(); i += 7)
            tree.groups[i]->setPosition(tree.groups[i]->getPosition() + eng::Vec2(5.0f, 1.0f));
        director->mainLoop(kDt);
        error = checkTransforms(tree, "after moving groups");
    }
    if (error.empty()) {
        tree.scene->setPosition(eng::Vec2(3.0f, -2.0f));
        director->mainLoop(kDt);
        error = checkTransforms(tree, "after moving the scene");
    }
    return error.empty() ? checkFrames(tree, frames + 2) : error;
}

// ------------------------------------------------------------------ timing

struct Costs {
    double frame = 0; // ns per node, median of the rounds
    double walk = 0;
    double ratio() const { return frame / walk; }
};

// Interleaved rounds of a block of frames and a block of walks; medians of the per-node costs.
Costs measure(int nodeCount, int rounds)
{
    eng::Clock::getInstance().reset();
    CountedNode::s_draws = 0;
    Tree tree = buildTree(nodeCount);
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop(kDt); // the first visit computes every transform
    long long frames = 1;
    WalkSum walked;
    bareWalk(tree.scene, walked);
    if (std::string error = checkWalk(tree, walked); !error.empty())
        fail(error);

    const double start = threadSeconds();
    director->mainLoop(kDt);
    ++frames;
    const int perBlock = std::max(1, static_cast<int>(kBlockSeconds / std::max(1e-7, threadSeconds() - start)));
    const double nodes = static_cast<double>(nodeCount) + 1;
    std::vector<double> frameCosts, walkCosts;
    auto timeFrames = [&] {
        const double t0 = threadSeconds();
        for (int i = 0; i < perBlock; ++i)
            director->mainLoop(kDt);
        frameCosts.push_back((threadSeconds() - t0) / perBlock / nodes * 1e9);
        frames += perBlock;
    };
    auto timeWalks = [&] {
        WalkSum sum;
        const double t0 = threadSeconds();
        for (int i = 0; i < perBlock; ++i) {
            sum = WalkSum();
            bareWalk(tree.scene, sum);
        }
        walkCosts.push_back((threadSeconds() - t0) / perBlock / nodes * 1e9);
        // The walk reads what the last frame left; a wrong sum is a wrong run.
        if (std::string error = checkWalk(tree, sum); !error.empty())
            fail(error);
    };
    // Each kind goes first in every other round.
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            timeFrames();
            timeWalks();
        } else {
            timeWalks();
            timeFrames();
        }
    }
    if (std::string error = verify(tree, frames); !error.empty())
        fail(std::to_string(nodeCount) + " nodes: " + error);
    eng::Director::destroyInstance();
    eng::AutoreleasePool::getInstance().clear();
    return {median(frameCosts), median(walkCosts)};
}

// The first three fields of /proc/loadavg and a line end.
std::string loadAverage()
{
    char text[128] = {};
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (!std::fgets(text, sizeof(text), file))
            text[0] = 0;
        std::fclose(file);
    }
    std::string fields(text);
    std::size_t end = 0;
    for (int i = 0; i < 3 && end != std::string::npos; ++i)
        end = fields.find(' ', end + (i > 0));
    return (end == std::string::npos ? fields : fields.substr(0, end)) + "\n";
}

std::string sizeName(int nodes)
{
    if (nodes >= 1000000 && nodes % 1000000 == 0)
        return std::to_string(nodes / 1000000) + "M";
    if (nodes >= 1000 && nodes % 1000 == 0)
        return std::to_string(nodes / 1000) + "k";
    return std::to_string(nodes);
}

std::vector<int> parseSizes(const char* text)
{
    std::vector<int> sizes;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        long value = std::strtol(p, &end, 10);
        if (end == p || value < kGroupSize)
            fail(std::string("bad --sizes: ") + text);
        sizes.push_back(static_cast<int>(value));
        p = *end == ',' ? end + 1 : end;
        if (*end && *end != ',')
            fail(std::string("bad --sizes: ") + text);
    }
    return sizes;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 15;
    std::vector<int> sizes = {10000, 1000000};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--sizes=", 8) == 0)
            sizes = parseSizes(argv[i] + 8);
        else
            fail(std::string("unknown option ") + argv[i]);
    }
    std::vector<std::pair<int, Costs>> results;
    for (int nodes : sizes)
        results.emplace_back(nodes, measure(nodes, rounds));
    std::printf("load average %s", loadAverage().c_str());
    std::printf("per node (ns, CPU time, medians of %d interleaved rounds):\n", rounds);
    for (const auto& [nodes, costs] : results)
        std::printf("  %8d nodes: frame step %7.2f ns, bare walk %7.2f ns\n", nodes, costs.frame, costs.walk);
    for (const auto& [nodes, costs] : results) {
        std::string what = "frame step / bare walk, " + sizeName(nodes) + " nodes";
        std::printf("%-40s %.2f (goal <= %.1f)\n", what.c_str(), costs.ratio(), kGoal);
    }
    return 0;
}
