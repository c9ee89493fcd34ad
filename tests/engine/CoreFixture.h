#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Action.h"
#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Scene.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"

namespace coretest {

// A running scene on a 960x640 view; the director is destroyed after each test.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Clock::getInstance().reset();
        eng::GLView* view = eng::GLView::create("test");
        view->setFrameSize(960, 640);
        view->setDesignResolutionSize(960, 640, eng::ResolutionPolicy::SHOW_ALL);
        director()->setOpenGLView(view);
        scene = eng::Scene::create();
        director()->runWithScene(scene);
    }

    void TearDown() override
    {
        eng::Director::destroyInstance();
        eng::AutoreleasePool::getInstance().clear();
        eng::Clock::getInstance().reset();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }

    void step(int frames = 1, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < frames; ++i)
            director()->mainLoop(dt);
    }

    eng::Scene* scene = nullptr;
};

// A timed action that records its steps; done once its elapsed time reaches the duration.
class StepAction : public eng::FiniteTimeAction {
public:
    static StepAction* create(float duration, std::function<void(float)> onStep = nullptr)
    {
        auto* action = new StepAction();
        action->m_duration = duration;
        action->m_onStep = std::move(onStep);
        action->autorelease();
        return action;
    }
    StepAction* clone() const override { return create(m_duration, m_onStep); }
    void startWithTarget(eng::Node* target) override
    {
        FiniteTimeAction::startWithTarget(target);
        m_elapsed = 0;
    }
    void step(float dt) override
    {
        m_elapsed += dt;
        ++steps;
        if (m_onStep)
            m_onStep(dt);
    }
    bool isDone() const override { return m_elapsed + 1e-6 >= m_duration; }
    void stop() override
    {
        ++stops;
        FiniteTimeAction::stop();
    }

    int steps = 0;
    int stops = 0;

private:
    double m_elapsed = 0;
    std::function<void(float)> m_onStep;
};

} // namespace coretest
