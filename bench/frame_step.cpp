// One frame step of the director over trees of 1k to 1M nodes, with actions and per-frame
// callbacks on a fixed share of the nodes. After the timed frames every run checks what the
// frames did (each node drawn once per frame in the right order, world transforms as the frames
// left them and after moving parents and the scene, actions and callbacks advanced once per
// frame); a wrong result fails the run and the program. Printed last: the cost per node at each
// size and the 1M / 10k ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/FrameTree.h"
#include "engine/base/Clock.h"

namespace {

using namespace frametree;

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
std::string checkFrames(const Tree& tree, int frames)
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

// After `frames` frames: transforms as the timed frames left them, after moving some groups
// and after moving the scene (grandparent of the leaves), then what all the frames did.
std::string verify(const Tree& tree, int frames)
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

void BM_FrameStep(benchmark::State& state)
{
    const int nodeCount = static_cast<int>(state.range(0));
    eng::Clock::getInstance().reset();
    CountedNode::s_draws = 0;
    Tree tree = buildTree(nodeCount);
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop(kDt); // first visit computes every transform
    for (auto _ : state)
        director->mainLoop(kDt);
    std::string error = verify(tree, static_cast<int>(state.iterations()) + 1);
    if (!error.empty())
        state.SkipWithError(error.c_str());
    state.counters["nodes"] = nodeCount;
    state.counters["per_node"] = benchmark::Counter(nodeCount, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    eng::Director::destroyInstance();
    eng::AutoreleasePool::getInstance().clear();
}

BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Console output plus the median cost per node of each size and the 1M / 10k ratio at the end.
class PerNodeReporter : public benchmark::ConsoleReporter {
public:
    PerNodeReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                m_failed = true;
                continue;
            }
            auto nodes = run.counters.find("nodes");
            if (nodes == run.counters.end())
                continue;
            int size = static_cast<int>(nodes->second.value);
            double ns = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9 /
                        nodes->second.value;
            if (run.run_type == Run::RT_Iteration)
                m_perNode[size].push_back(ns);
            else if (run.aggregate_name == "median")
                m_medians[size] = ns;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\ncost per node (ns, median of the runs, CPU time):\n");
        for (auto& [nodes, costs] : m_perNode)
            m_medians.emplace(nodes, median(costs)); // aggregates, when reported, take precedence
        for (auto& [nodes, cost] : m_medians)
            std::printf("  %8d nodes: %7.2f ns\n", nodes, cost);
        auto small = m_medians.find(10000);
        auto large = m_medians.find(1000000);
        if (small != m_medians.end() && large != m_medians.end())
            std::printf("cost per node 1M / 10k: %.2f\n", large->second / small->second);
        std::fflush(stdout);
    }

    bool failed() const { return m_failed; }

private:
    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    std::map<int, std::vector<double>> m_perNode;
    std::map<int, double> m_medians;
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PerNodeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
