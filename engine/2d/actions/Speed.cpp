/*
 * Wraps one retained interval action and scales the time it receives. It has no duration of its
 * own: step forwards the scaled time, and isDone asks the inner action.
 */
#include "engine/2d/actions/Speed.h"

namespace eng {

Speed* Speed::create(ActionInterval* action, float speed)
{
    if (!action)
        return nullptr;
    return createAutoreleased<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed)
{
    m_inner = action;
    m_inner->retain();
    m_speed = speed;
    return true;
}

Speed::~Speed()
{
    if (m_inner)
        m_inner->release();
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop()
{
    if (m_target)
        m_inner->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    // At speed 2, a 0.1 s frame advances the inner action by 0.2 s; at 0 it gets no time.
    if (m_target)
        m_inner->advance(static_cast<double>(dt) * m_speed);
}

Speed* Speed::clone() const { return create(m_inner->clone(), m_speed); }

Speed* Speed::reverse() const
{
    ActionInterval* back = m_inner->reverse();
    return back ? create(back, m_speed) : nullptr;
}

} // namespace eng
