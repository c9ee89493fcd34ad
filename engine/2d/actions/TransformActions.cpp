/*
 * Animates a node's scale and rotation over a fixed duration. Each create passes its arguments to
 * init, which stores the goal. startWithTarget reads the node's current value and fixes the end
 * value, and update blends the two for a progress t. The By variants reuse the To variants' update
 * and only recompute the end from the start value. An update therefore needs an earlier
 * startWithTarget, and starting an action again takes a fresh start value.
 */
#include "engine/2d/actions/TransformActions.h"

#include "engine/2d/Node.h"

namespace eng {

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    // Without a target there is nothing to move, so the step is skipped.
    if (!m_target)
        return;
    // lerpExact returns the end value itself at t = 1, so no rounding error is left on the node.
    // From 1 to 3 at t = 0.25 it gives 1.5.
    m_target->setScaleX(lerpExact(m_startX, m_endX, t));
    m_target->setScaleY(lerpExact(m_startY, m_endY, t));
}

ScaleTo* ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }

// An absolute goal has no inverse that is known before the start, so the result is null and
// callers must check for it. RotateTo does the same.
ScaleTo* ScaleTo::reverse() const { return nullptr; }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY)
{
    // The factors are kept apart from m_endX and m_endY, which startWithTarget overwrites. clone
    // and reverse can then still read them after a run.
    m_factorX = scaleX;
    m_factorY = scaleY;
    return ScaleTo::init(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target)
{
    // The base call must come first because it fills m_startX and m_startY. A start scale of 2
    // with factor 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

ScaleBy* ScaleBy::clone() const { return create(m_duration, m_factorX, m_factorY); }

ScaleBy* ScaleBy::reverse() const
{
    // The inverse factor undoes the scaling: 2 becomes 0.5. A factor of 0 has no inverse, so 0 is
    // used in place of a division by zero.
    float rx = m_factorX != 0.0f ? 1.0f / m_factorX : 0.0f;
    float ry = m_factorY != 0.0f ? 1.0f / m_factorY : 0.0f;
    return create(m_duration, rx, ry);
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float angle) { return createAutoreleased<RotateTo>(duration, angle); }

bool RotateTo::init(float duration, float angle)
{
    m_angle = angle;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startAngle = target->getRotation();
    // m_angle stays as given and m_endAngle holds the goal of this run, so RotateBy can change the
    // goal without losing its delta.
    m_endAngle = m_angle;
}

void RotateTo::update(float t)
{
    if (m_target)
        m_target->setRotation(lerpExact(m_startAngle, m_endAngle, t));
}

RotateTo* RotateTo::clone() const { return create(m_duration, m_angle); }

RotateTo* RotateTo::reverse() const { return nullptr; }

RotateBy* RotateBy::create(float duration, float angle) { return createAutoreleased<RotateBy>(duration, angle); }

bool RotateBy::init(float duration, float angle) { return RotateTo::init(duration, angle); }

void RotateBy::startWithTarget(Node* target)
{
    RotateTo::startWithTarget(target);
    // Here m_angle is a delta: a start of 90 with an angle of 45 ends at 135. It relies on the
    // base call having read m_startAngle.
    m_endAngle = m_startAngle + m_angle;
}

RotateBy* RotateBy::clone() const { return create(m_duration, m_angle); }

RotateBy* RotateBy::reverse() const { return create(m_duration, -m_angle); }

} // namespace eng
