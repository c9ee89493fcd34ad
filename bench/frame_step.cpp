// One frame step of the director over large trees with running actions and callbacks.
#include <benchmark/benchmark.h>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/actions/Repeat.h"
#include "engine/2d/actions/TransformActions.h"
#include "engine/base/Clock.h"

namespace {

constexpr int kActions = 2000;
constexpr int kCallbacks = 1000;
constexpr int kGroupSize = 100;

eng::Scene* buildScene(int nodeCount)
{
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::create("bench");
    view->setFrameSize(1280, 720);
    view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);

    eng::Node* group = nullptr;
    int actions = 0;
    int callbacks = 0;
    for (int i = 0; i < nodeCount; ++i) {
        if (i % kGroupSize == 0) {
            group = eng::Node::create();
            scene->addChild(group, i % 7);
        }
        eng::Node* node = eng::Node::create();
        node->setContentSize(eng::Size(10, 10));
        node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        node->setPosition(eng::Vec2(static_cast<float>(i % 1280), static_cast<float>(i % 720)));
        group->addChild(node, i % 3);
        // Spread actions and callbacks over the tree.
        int stride = nodeCount / kActions;
        if (actions < kActions && i % stride == 0) {
            node->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 90.0f)));
            ++actions;
        }
        int cbStride = nodeCount / kCallbacks;
        if (callbacks < kCallbacks && i % cbStride == 1) {
            node->schedule([node](float) { node->setOpacity(static_cast<uint8_t>(node->getOpacity() ^ 1)); },
                           0.0f, "tick");
            ++callbacks;
        }
    }
    return scene;
}

void BM_FrameStep(benchmark::State& state)
{
    eng::Clock::getInstance().reset();
    buildScene(static_cast<int>(state.range(0)));
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop(1.0f / 60.0f); // first visit computes every transform
    for (auto _ : state)
        director->mainLoop(1.0f / 60.0f);
    state.counters["nodes"] = static_cast<double>(state.range(0));
    eng::Director::destroyInstance();
    eng::AutoreleasePool::getInstance().clear();
}

BENCHMARK(BM_FrameStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
