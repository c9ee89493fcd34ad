/*
 * Keeps the clock and run identity of actions that last for some time, and steps mixed members for
 * composites. Time left over at the end is returned to the caller, which can carry it into the
 * next member.
 */
#include "engine/2d/actions/ActionInterval.h"

#include <algorithm>

#include "engine/2d/actions/ActionInstant.h"

namespace eng {

bool ActionInterval::initWithDuration(float duration)
{
    // Negative durations become 0, and so does NaN, because std::max returns its first argument
    // when the comparison is false.
    m_duration = std::max(0.0f, duration);
    m_elapsed = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    // A new id makes sameRun() fail for code still holding the id of an earlier run.
    ++m_runId;
}

void ActionInterval::stop()
{
    ++m_runId;
    FiniteTimeAction::stop();
}

void ActionInterval::step(float dt)
{
    if (m_target)
        advance(dt);
}

ActionInterval* ActionInterval::reverse() const { return nullptr; }

double ActionInterval::advanceKeeping(double dt)
{
    RefPtr<ActionInterval> keep(this);
    return advanceMembers(dt);
}

double ActionInterval::advanceMembers(double dt) { return advancePlain(dt); }

double ActionInterval::advanceAction(FiniteTimeAction* action, double dt)
{
    if (auto* interval = dynamic_cast<ActionInterval*>(action))
        return interval->advance(dt);
    return MemberStep(action).advance(dt);
}

MemberStep::MemberStep(FiniteTimeAction* action)
    : m_action(action), m_interval(dynamic_cast<ActionInterval*>(action)),
      m_instant(dynamic_cast<ActionInstant*>(action) != nullptr)
{
}

double MemberStep::advanceOther(double dt) const
{
    m_action->step(static_cast<float>(dt));
    if (!m_action->isDone())
        return 0.0;
    // An instant uses no time, so all of dt is left over; for other kinds the leftover is unknown
    // and counts as 0.
    return m_instant ? dt : 0.0;
}

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return create(m_duration); }

DelayTime* DelayTime::reverse() const { return create(m_duration); }

} // namespace eng
