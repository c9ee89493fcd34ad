#pragma once

#include "engine/2d/actions/ActionInterval.h"

namespace eng {

// Scales to absolute factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

// Multiplies the start scale by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    float m_factorX = 1, m_factorY = 1;
};

// Rotates to an absolute angle in degrees without folding (0 to 1440 turns four times).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

protected:
    float m_angle = 0;
    float m_startAngle = 0;
    float m_endAngle = 0;
};

// Adds the angle (degrees) to the start rotation.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float angle);
    bool init(float duration, float angle);
    void startWithTarget(Node* target) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
};

// Linear step from a to b that returns b exactly at t = 1.
inline float lerpExact(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

} // namespace eng
