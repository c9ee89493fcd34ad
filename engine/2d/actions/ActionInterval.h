#pragma once

#include <algorithm>

#include "engine/2d/Action.h"

namespace eng {

// Slack when comparing elapsed time with a duration (seconds).
constexpr double kActionTimeEpsilon = 1e-6;

// An action spread over its duration. Elapsed time is kept in double; the first step after the
// start counts that frame's dt, and the last update is exactly update(1.0f).
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval() = default;
    bool initWithDuration(float duration);

    double getElapsed() const { return m_elapsed; }
    bool isDone() const override { return plainDone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    // Advances by dt seconds (a carry may be slightly negative). Returns the time past the end
    // once done, 0 while running. An action with members keeps itself alive meanwhile.
    double advance(double dt) { return m_plain ? advancePlain(dt) : advanceKeeping(dt); }
    // As advance(), for a caller that keeps this action alive through the call.
    double advanceHeld(double dt) { return m_plain ? advancePlain(dt) : advanceMembers(dt); }
    // As step(), for a caller that keeps this action alive through the call.
    void stepHeld(float dt)
    {
        if (m_target)
            advanceHeld(dt);
    }
    // isDone() without a virtual call for actions without members.
    bool ended() const { return m_plain ? plainDone() : isDone(); }

    // Advances any finite action; instants run and hand back the whole dt.
    static double advanceAction(FiniteTimeAction* action, double dt);

protected:
    // For actions that step members of their own (advanceMembers and isDone overridden).
    struct WithMembers {};
    explicit ActionInterval(WithMembers) : m_plain(false) {}

    // The step of an action with members; the caller keeps this alive.
    virtual double advanceMembers(double dt);
    // True while the run that started with this id is still going (not stopped or restarted).
    bool sameRun(unsigned runId) const { return runId == m_runId && m_target != nullptr; }

    double m_elapsed = 0;
    unsigned m_runId = 0;

private:
    bool plainDone() const { return m_elapsed >= m_duration - kActionTimeEpsilon; }
    double advancePlain(double dt)
    {
        m_elapsed += dt;
        update(plainProgress());
        return plainDone() ? m_elapsed - m_duration : 0.0;
    }
    // Progress in [0, 1] for the current elapsed time.
    float plainProgress() const
    {
        if (plainDone() || m_duration <= 0)
            return 1.0f;
        double t = m_elapsed / m_duration;
        return static_cast<float>(std::min(1.0, std::max(0.0, t)));
    }
    double advanceKeeping(double dt);

    bool m_plain = true;
};

// A member of a composite action and how to step it, found once when the composite is made.
class MemberStep {
public:
    explicit MemberStep(FiniteTimeAction* action);

    FiniteTimeAction* action() const { return m_action; }
    // advanceAction() for a member the composite keeps alive.
    double advance(double dt) const { return m_interval ? m_interval->advanceHeld(dt) : advanceOther(dt); }
    bool isDone() const { return m_interval ? m_interval->ended() : m_action->isDone(); }

private:
    double advanceOther(double dt) const;

    FiniteTimeAction* m_action;
    ActionInterval* m_interval; // null unless an interval
    bool m_instant;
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
