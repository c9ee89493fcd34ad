/*
 * Computes easing curves as stateless functions from time to progress. Apart from linear(), each
 * one first lets pinned() settle the ends, so its formula sees just the values strictly between 0
 * and 1. Results in between may leave that range, as the back and elastic curves do.
 */
#include "engine/2d/actions/Easing.h"

#include <cmath>

namespace eng {
namespace easing {

namespace {

const double kPi = 3.14159265358979323846;
const double kBackOvershoot = 1.70158;

// Pins both ends so every curve lands exactly on 0 and 1.
bool pinned(float t, float* out)
{
    if (t <= 0.0f) {
        *out = 0.0f;
        return true;
    }
    if (t >= 1.0f) {
        *out = 1.0f;
        return true;
    }
    return false;
}

} // namespace

// Not pinned, so values outside 0..1 pass through unchanged.
float linear(float t) { return t; }

float easeIn(float t, float rate)
{
    float v;
    if (pinned(t, &v))
        return v;
    // With rate 2, t = 0.5 gives 0.25; a rate above 1 starts slowly.
    return static_cast<float>(std::pow(static_cast<double>(t), static_cast<double>(rate)));
}

float easeOut(float t, float rate)
{
    float v;
    if (pinned(t, &v))
        return v;
    // Avoids the division by zero in 1 / rate below.
    if (rate == 0.0f)
        return 1.0f;
    return static_cast<float>(std::pow(static_cast<double>(t), 1.0 / static_cast<double>(rate)));
}

float easeInOut(float t, float rate)
{
    float v;
    if (pinned(t, &v))
        return v;
    // Each half gets its own 0..1 range. At rate 2, t = 0.75 gives x = 1.5 and 1 - 0.5 * 0.25 =
    // 0.875; both halves meet at 0.5.
    double x = 2.0 * t;
    if (x < 1.0)
        return static_cast<float>(0.5 * std::pow(x, static_cast<double>(rate)));
    return static_cast<float>(1.0 - 0.5 * std::pow(2.0 - x, static_cast<double>(rate)));
}

float sineIn(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    return static_cast<float>(1.0 - std::cos(t * kPi / 2.0));
}

float sineOut(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    return static_cast<float>(std::sin(t * kPi / 2.0));
}

float sineInOut(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    return static_cast<float>(-0.5 * (std::cos(kPi * t) - 1.0));
}

float quadraticIn(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    return t * t;
}

float quadraticOut(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    return -t * (t - 2.0f);
}

float quadraticInOut(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    if (t < 0.5f)
        return 2.0f * t * t;
    float u = 1.0f - t;
    return 1.0f - 2.0f * u * u;
}

float cubicIn(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    return t * t * t;
}

float cubicOut(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    float u = t - 1.0f;
    return u * u * u + 1.0f;
}

float cubicInOut(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    if (t < 0.5f)
        return 4.0f * t * t * t;
    // Runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and a result of 0.9375.
    float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u + 1.0f;
}

float exponentialIn(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    // Tends to 2^-10, about 0.001, near t = 0, so the exact 0 there comes from pinned().
    return static_cast<float>(std::pow(2.0, 10.0 * (t - 1.0)));
}

float exponentialOut(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    return static_cast<float>(1.0 - std::pow(2.0, -10.0 * t));
}

float exponentialInOut(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    if (t < 0.5f)
        return static_cast<float>(0.5 * std::pow(2.0, 10.0 * (2.0 * t - 1.0)));
    return static_cast<float>(1.0 - 0.5 * std::pow(2.0, -10.0 * (2.0 * t - 1.0)));
}

float backIn(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    double x = t;
    // Dips below 0 before rising: t = 0.5 gives about -0.088.
    return static_cast<float>(x * x * ((kBackOvershoot + 1.0) * x - kBackOvershoot));
}

float backOut(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    double x = t - 1.0;
    // The mirror image of backIn(), overshooting 1 before settling: t = 0.5 gives about 1.088.
    return static_cast<float>(x * x * ((kBackOvershoot + 1.0) * x + kBackOvershoot) + 1.0);
}

float elasticOut(float t, float period)
{
    float v;
    if (pinned(t, &v))
        return v;
    double p = period > 0.0f ? period : 0.3;
    // A quarter-period shift makes the sine -1 at t = 0, so the curve sets off from 0.
    double s = p / 4.0;
    return static_cast<float>(std::pow(2.0, -10.0 * t) * std::sin((t - s) * 2.0 * kPi / p) + 1.0);
}

float bounceOut(float t)
{
    float v;
    if (pinned(t, &v))
        return v;
    // Equals 2.75 squared, so the first parabola reaches exactly 1 at t = 1 / 2.75. The later arcs
    // are shifted to their low points at 0.75, 0.9375 and 0.984375; t = 0.5 falls in the second
    // and gives 0.765625.
    const double k = 7.5625;
    double x = t;
    if (x < 1.0 / 2.75)
        return static_cast<float>(k * x * x);
    if (x < 2.0 / 2.75) {
        x -= 1.5 / 2.75;
        return static_cast<float>(k * x * x + 0.75);
    }
    if (x < 2.5 / 2.75) {
        x -= 2.25 / 2.75;
        return static_cast<float>(k * x * x + 0.9375);
    }
    x -= 2.625 / 2.75;
    return static_cast<float>(k * x * x + 0.984375);
}

} // namespace easing
} // namespace eng
