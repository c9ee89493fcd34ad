#pragma once

#include "engine/2d/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace eng {

// Moves the target along a path offset from its start position. The "By" forms follow moves
// made by others while they run (so they add up in a Spawn); the "To" forms end on their point.
class PositionAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // Offset from the start position at progress t (t = 1 is the whole delta).
    virtual Vec2 offsetAt(float t) const = 0;

    Vec2 m_delta;
    Vec2 m_startPosition;
    Vec2 m_endPosition;
    Vec2 m_previousPosition;
    bool m_followsOthers = true;
};

class MoveBy : public PositionAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 offsetAt(float t) const override;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    Vec2 m_position;
};

// Parabolic jumps along the delta.
class JumpBy : public PositionAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 offsetAt(float t) const override;

    float m_height = 0;
    int m_jumps = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

private:
    Vec2 m_position;
};

// Two control points and an end point of a cubic Bezier curve.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Points relative to the start position.
class BezierBy : public PositionAction {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    Vec2 offsetAt(float t) const override;

    BezierConfig m_config;
};

// Points in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override;

private:
    BezierConfig m_absolute;
};

} // namespace eng
