/*
 * Wraps an interval action and bends the progress it receives. The wrapper takes the inner
 * action's duration and passes start, stop and update on to it, with ease applied to the progress.
 * Clone and reverse build a new wrapper around a cloned or reversed inner action, so the two never
 * share a running one.
 */
#include "engine/2d/actions/ActionEase.h"

namespace eng {

// --- ActionEase ---

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action)
        return false;
    m_inner = action;
    // Balanced by the release in the destructor.
    m_inner->retain();
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase()
{
    if (m_inner)
        m_inner->release();
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The base starts first; stop and update use its m_target to tell whether the ease is running.
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    // Tested before the base stop runs, and the inner action is stopped only if there is a target.
    if (m_target)
        m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (m_target)
        m_inner->update(ease(t));
}

// --- rate easings ---

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    m_rate = rate;
    return ActionEase::initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createAutoreleased<EaseIn>(action, rate); }

EaseIn* EaseIn::clone() const { return create(m_inner->clone(), m_rate); }

ActionEase* EaseIn::reverse() const
{
    ActionInterval* back = m_inner->reverse();
    // Swaps the curve but keeps the rate: EaseIn with rate 3 becomes EaseOut with rate 3. An inner
    // action that cannot be reversed gives null.
    return back ? EaseOut::create(back, m_rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createAutoreleased<EaseOut>(action, rate); }

EaseOut* EaseOut::clone() const { return create(m_inner->clone(), m_rate); }

ActionEase* EaseOut::reverse() const
{
    ActionInterval* back = m_inner->reverse();
    return back ? EaseIn::create(back, m_rate) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    return createAutoreleased<EaseInOut>(action, rate);
}

EaseInOut* EaseInOut::clone() const { return create(m_inner->clone(), m_rate); }

ActionEase* EaseInOut::reverse() const
{
    ActionInterval* back = m_inner->reverse();
    // Ease-in-out stays its own counterpart; only the inner action is turned round.
    return back ? EaseInOut::create(back, m_rate) : nullptr;
}

// --- elastic ---

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    return createAutoreleased<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(ActionInterval* action, float period)
{
    // Stored before the inner action is checked, so the period is set even when this returns
    // false.
    m_period = period;
    return initWithAction(action);
}

EaseElasticOut* EaseElasticOut::clone() const { return create(m_inner->clone(), m_period); }

ActionEase* EaseElasticOut::reverse() const
{
    ActionInterval* back = m_inner->reverse();
    return back ? EaseElasticOut::create(back, m_period) : nullptr;
}

} // namespace eng
