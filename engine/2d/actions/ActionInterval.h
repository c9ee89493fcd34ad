#pragma once

#include "engine/2d/Action.h"

namespace eng {

// Slack when comparing elapsed time with a duration (seconds).
constexpr double kActionTimeEpsilon = 1e-6;

// An action spread over its duration. Elapsed time is kept in double; the first step after the
// start counts that frame's dt, and the last update is exactly update(1.0f).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    double getElapsed() const { return m_elapsed; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    // Advances by dt seconds (a carry may be slightly negative). Returns the time past the end
    // once done, 0 while running.
    virtual double advance(double dt);

    // Advances any finite action; instants run and hand back the whole dt.
    static double advanceAction(FiniteTimeAction* action, double dt);

protected:
    // Progress in [0, 1] for the current elapsed time.
    float progress() const;
    // True while the run that started with this id is still going (not stopped or restarted).
    bool sameRun(unsigned runId) const { return runId == m_runId && m_target != nullptr; }

    double m_elapsed = 0;
    unsigned m_runId = 0;
};

// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

} // namespace eng
