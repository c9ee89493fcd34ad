#include "engine/2d/actions/ActionInterval.h"

#include <algorithm>

#include "engine/2d/actions/ActionInstant.h"

namespace eng {

bool ActionInterval::initWithDuration(float duration)
{
    m_duration = std::max(0.0f, duration);
    m_elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const { return m_elapsed >= m_duration - kActionTimeEpsilon; }

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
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

float ActionInterval::progress() const
{
    if (isDone())
        return 1.0f;
    if (m_duration <= 0)
        return 1.0f;
    double t = m_elapsed / m_duration;
    return static_cast<float>(std::min(1.0, std::max(0.0, t)));
}

double ActionInterval::advance(double dt)
{
    m_elapsed += dt;
    update(progress());
    return isDone() ? m_elapsed - m_duration : 0.0;
}

double ActionInterval::advanceAction(FiniteTimeAction* action, double dt)
{
    if (auto* interval = dynamic_cast<ActionInterval*>(action))
        return interval->advance(dt);
    action->step(static_cast<float>(dt));
    if (!action->isDone())
        return 0.0;
    return dynamic_cast<ActionInstant*>(action) ? dt : 0.0;
}

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return create(m_duration); }

DelayTime* DelayTime::reverse() const { return create(m_duration); }

} // namespace eng
