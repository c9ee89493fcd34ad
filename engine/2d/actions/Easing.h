#pragma once

namespace eng {
namespace easing {

// Plain easing curves: t in [0, 1] maps to a progress with f(0) = 0 and f(1) = 1.

// t^rate.
float easeIn(float t, float rate);
// t^(1/rate).
float easeOut(float t, float rate);
// easeIn on the first half, mirrored on the second.
float easeInOut(float t, float rate = 2.0f);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float quadraticIn(float t);
float quadraticOut(float t);
float quadraticInOut(float t);

float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float backIn(float t);
float backOut(float t);

float elasticOut(float t, float period = 0.3f);
float bounceOut(float t);

float linear(float t);

} // namespace easing
} // namespace eng
