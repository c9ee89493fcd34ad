#pragma once

#include "engine/2d/actions/ActionInterval.h"

namespace eng {

// Runs its body a number of times; the body restarts (re-reading its start values) with the
// time left over. A zero-length body runs once per frame.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    Repeat() : ActionInterval(WithMembers{}) {}
    ~Repeat() override;

    FiniteTimeAction* getInnerAction() const { return m_inner; }
    unsigned int getTimes() const { return m_times; }
    bool isDone() const override { return m_count >= m_times; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

protected:
    double advanceMembers(double dt) override;

private:
    double runIterations(double dt);

    FiniteTimeAction* m_inner = nullptr;
    MemberStep m_innerStep{nullptr};
    unsigned int m_times = 0;
    unsigned int m_count = 0;
    bool m_innerRunning = false;
};

// Runs its body until stopped. A zero-length body runs once per frame.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever() : ActionInterval(WithMembers{}) {}
    ~RepeatForever() override;

    ActionInterval* getInnerAction() const { return m_inner; }
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

protected:
    double advanceMembers(double dt) override;

private:
    ActionInterval* m_inner = nullptr;
};

// True when a body this short would finish again and again within one step.
inline bool isZeroLengthBody(const FiniteTimeAction* action)
{
    return action->getDuration() <= kActionTimeEpsilon;
}

} // namespace eng
