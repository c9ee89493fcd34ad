/*
 * Animates a percentage by blending m_from to m_to and handing the result to the target's
 * PercentageTarget interface. ProgressTo reads m_from from the target at each start, while
 * ProgressFromTo replaces it with a fixed value and so can be reversed.
 */
#include "engine/2d/actions/ProgressActions.h"

#include "engine/2d/Node.h"
#include "engine/2d/actions/PercentageTarget.h"
#include "engine/2d/actions/TransformActions.h"

namespace eng {

ProgressTo* ProgressTo::create(float duration, float percent)
{
    return createAutoreleased<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent)
{
    m_to = percent;
    return initWithDuration(duration);
}

// Null when the target doesn't implement PercentageTarget; callers check for that.
PercentageTarget* ProgressTo::percentageTarget() { return m_progress.of(m_target); }

void ProgressTo::startWithTarget(Node* target)
{
    m_progress.forget(); // a new target may sit where a freed one was
    ActionInterval::startWithTarget(target);
    // Comes after the base start because the cast works on m_target.
    PercentageTarget* progress = percentageTarget();
    m_from = progress ? progress->getPercentage() : 0.0f;
}

void ProgressTo::update(float t)
{
    if (PercentageTarget* progress = percentageTarget())
        progress->setPercentage(lerpExact(m_from, m_to, t));
}

ProgressTo* ProgressTo::clone() const { return create(m_duration, m_to); }

ProgressTo* ProgressTo::reverse() const { return nullptr; }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    return createAutoreleased<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent)
{
    m_fixedFrom = fromPercent;
    return ProgressTo::init(duration, toPercent);
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ProgressTo::startWithTarget(target);
    // Must follow the base start, which has just set m_from to the target's current percentage.
    m_from = m_fixedFrom;
}

ProgressFromTo* ProgressFromTo::clone() const { return create(m_duration, m_fixedFrom, m_to); }

// Both ends are known up front, so swapping them is enough: 20 to 80 becomes 80 to 20.
ProgressFromTo* ProgressFromTo::reverse() const { return create(m_duration, m_to, m_fixedFrom); }

} // namespace eng
