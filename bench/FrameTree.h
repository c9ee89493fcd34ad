#pragma once

// The frame step benchmarks' tree: groups of plain counted nodes under a running scene, with
// actions and per-frame callbacks on a fixed share of them.
#include <cstdint>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/actions/Repeat.h"
#include "engine/2d/actions/TransformActions.h"

namespace frametree {

inline constexpr int kGroupSize = 100;
inline constexpr int kActionEvery = 50;    // 2% of the leaves rotate
inline constexpr int kCallbackEvery = 100; // 1% tick every frame
inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr float kDegreesPerSecond = 90.0f;

// Counts the draws of all its kind (one shared count keeps the visit's memory traffic that of a
// plain node).
class CountedNode : public eng::Node {
public:
    static CountedNode* create() { return eng::createAutoreleased<CountedNode>(); }
    void draw() override { ++s_draws; }
    static inline long long s_draws = 0;
};

struct Tree {
    eng::Scene* scene = nullptr;
    std::vector<CountedNode*> groups;
    std::vector<CountedNode*> nodes; // groups and leaves
    std::vector<CountedNode*> rotating;
    std::vector<CountedNode*> ticking;
    std::vector<int> ticks; // per ticking node
};

inline eng::Scene* startScene()
{
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::create("bench");
    view->setFrameSize(1280, 720);
    view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::SHOW_ALL);
    director->setOpenGLView(view);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    return scene;
}

inline CountedNode* addLeaf(Tree& tree, CountedNode* group, int i)
{
    CountedNode* node = CountedNode::create();
    node->setContentSize(eng::Size(10, 10));
    node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    node->setPosition(eng::Vec2(static_cast<float>(i % 1280), static_cast<float>(i % 720)));
    group->addChild(node, i % 3 - 1); // some behind their group
    tree.nodes.push_back(node);
    return node;
}

// `nodeCount` nodes: groups of kGroupSize under the scene (a group counts as one of them).
inline Tree buildTree(int nodeCount)
{
    Tree tree;
    tree.scene = startScene();
    CountedNode* group = nullptr;
    for (int i = 0; i < nodeCount; ++i) {
        if (i % kGroupSize == 0) {
            group = CountedNode::create();
            group->setPosition(eng::Vec2(static_cast<float>(i % 97), static_cast<float>(i % 89)));
            tree.scene->addChild(group, i / kGroupSize % 7);
            tree.groups.push_back(group);
            tree.nodes.push_back(group);
            continue;
        }
        CountedNode* node = addLeaf(tree, group, i);
        if (i % kActionEvery == 1) {
            node->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, kDegreesPerSecond)));
            tree.rotating.push_back(node);
        }
        if (i % kCallbackEvery == 2)
            tree.ticking.push_back(node);
    }
    tree.ticks.assign(tree.ticking.size(), 0);
    for (std::size_t k = 0; k < tree.ticking.size(); ++k) {
        CountedNode* node = tree.ticking[k];
        int* ticks = &tree.ticks[k];
        node->schedule(
            [node, ticks](float) {
                node->setOpacity(static_cast<uint8_t>(node->getOpacity() ^ 1));
                ++*ticks;
            },
            0.0f, "tick");
    }
    return tree;
}

} // namespace frametree
