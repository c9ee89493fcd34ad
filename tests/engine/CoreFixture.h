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
#include "support/HostFixture.h"

namespace coretest {

// A running scene on a 960x640 view; the host drops the director after each test.
class CoreFixture : public eng::test::HostFixture {
protected:
    CoreFixture() : HostFixture({960, 640}) {}

    static eng::Director* director() { return eng::Director::getInstance(); }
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
