/*
 * Turns a progress value into node positions for straight, jumping and cubic Bezier movement.
 * PositionAction records start and end when it starts, and its update adds the subclass's
 * offsetAt(t) to the start, so each path is written as an offset from zero. The absolute forms
 * turn their stored point into m_delta at every start, run the shared start code, then put the
 * exact point back into m_endPosition. They also clear m_followsOthers, which decides whether
 * moves made by others shift the path or get overwritten.
 */
#include "engine/2d/actions/MoveActions.h"

#include <cmath>

#include "engine/2d/Node.h"

namespace eng {

// --- PositionAction ---

void PositionAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
    // Reads m_delta, so MoveTo, JumpTo and BezierTo compute theirs before calling up to here.
    m_endPosition = m_startPosition + m_delta;
    m_previousPosition = m_startPosition;
}

void PositionAction::update(float t)
{
    if (!m_target)
        return;
    // A move made by someone else since the last update shows as a difference from
    // m_previousPosition. Shifting both ends keeps it: with start 0, end 10 and 5 written last,
    // finding the node at 7 gives start 2 and end 12.
    if (m_followsOthers) {
        Vec2 drift = m_target->getPosition() - m_previousPosition;
        if (drift != Vec2::ZERO) {
            m_startPosition += drift;
            m_endPosition += drift;
        }
    }
    // At t == 1 the stored end is used instead of the sum, so rounding in offsetAt can't leave the
    // node slightly off.
    Vec2 position = t == 1.0f ? m_endPosition : m_startPosition + offsetAt(t);
    m_target->setPosition(position);
    m_previousPosition = position;
}

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta)
{
    m_delta = delta;
    return initWithDuration(duration);
}

Vec2 MoveBy::offsetAt(float t) const { return m_delta * t; }

MoveBy* MoveBy::clone() const { return create(m_duration, m_delta); }

MoveBy* MoveBy::reverse() const { return create(m_duration, -m_delta); }

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    m_position = position;
    m_followsOthers = false;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target)
{
    m_delta = m_position - target->getPosition();
    MoveBy::startWithTarget(target);
    // start + (position - start) may round to something other than position. This has to follow
    // the base call, which writes m_endPosition itself.
    m_endPosition = m_position;
}

MoveTo* MoveTo::clone() const { return create(m_duration, m_position); }

// The start point isn't known until the action runs, so there is nothing to reverse to; Sequence,
// Spawn and the repeats answer null in turn.
MoveTo* MoveTo::reverse() const { return nullptr; }

// --- JumpBy / JumpTo ---

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps)
{
    m_delta = delta;
    m_height = height;
    // With 0 jumps the phase in offsetAt stays 0, which leaves a straight line.
    m_jumps = jumps < 0 ? 0 : jumps;
    return initWithDuration(duration);
}

Vec2 JumpBy::offsetAt(float t) const
{
    // phase runs from 0 to 1 within each jump, and 4 * phase * (1 - phase) peaks at 1 halfway.
    // With 2 jumps, t = 0.25 gives phase 0.5 and a lift of m_height, while t = 0.5 gives phase 0
    // and no lift.
    float phase = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    float lift = m_height * 4.0f * phase * (1.0f - phase);
    return Vec2(m_delta.x * t, m_delta.y * t + lift);
}

JumpBy* JumpBy::clone() const { return create(m_duration, m_delta, m_height, m_jumps); }

JumpBy* JumpBy::reverse() const { return create(m_duration, -m_delta, m_height, m_jumps); }

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps)
{
    m_position = position;
    m_followsOthers = false;
    // The delta depends on where the target stands, so zero holds its place until startWithTarget.
    return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    m_delta = m_position - target->getPosition();
    JumpBy::startWithTarget(target);
    m_endPosition = m_position;
}

JumpTo* JumpTo::clone() const { return create(m_duration, m_position, m_height, m_jumps); }

JumpTo* JumpTo::reverse() const { return nullptr; }

// --- BezierBy / BezierTo ---

namespace {

float bezierAt(float a, float b, float c, float d, float t)
{
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    m_config = config;
    // The base class derives m_endPosition from m_delta, so it must equal the curve's end.
    m_delta = config.endPosition;
    return initWithDuration(duration);
}

Vec2 BezierBy::offsetAt(float t) const
{
    const BezierConfig& c = m_config;
    return Vec2(bezierAt(0.0f, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, t),
                bezierAt(0.0f, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, t));
}

BezierBy* BezierBy::clone() const { return create(m_duration, m_config); }

BezierBy* BezierBy::reverse() const
{
    // Same curve walked backwards, with points relative to the old end. On one axis, controls 2
    // and 7 with end 10 become controls -3 and -8 with end -10.
    BezierConfig r;
    r.endPosition = -m_config.endPosition;
    r.controlPoint_1 = m_config.controlPoint_2 - m_config.endPosition;
    r.controlPoint_2 = m_config.controlPoint_1 - m_config.endPosition;
    return create(m_duration, r);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    // Kept apart from m_config, which each start overwrites with relative points; clone and later
    // starts need the original ones.
    m_absolute = config;
    m_followsOthers = false;
    return BezierBy::init(duration, config);
}

void BezierTo::startWithTarget(Node* target)
{
    Vec2 start = target->getPosition();
    m_config.endPosition = m_absolute.endPosition - start;
    m_config.controlPoint_1 = m_absolute.controlPoint_1 - start;
    m_config.controlPoint_2 = m_absolute.controlPoint_2 - start;
    m_delta = m_config.endPosition;
    BezierBy::startWithTarget(target);
    m_endPosition = m_absolute.endPosition;
}

BezierTo* BezierTo::clone() const { return create(m_duration, m_absolute); }

BezierTo* BezierTo::reverse() const { return nullptr; }

} // namespace eng
