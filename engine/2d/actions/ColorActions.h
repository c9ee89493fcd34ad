/*
 * Declares timed opacity and colour changes that share one blending helper. The "To" classes store
 * an absolute goal, the "By" class stores signed changes, and both take their starting value from
 * the node at the start of a run. FadeIn and FadeOut are FadeTo with a fixed goal.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/2d/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace eng {

// A colour channel t of the way from `from` to `to`, exactly `to` at t = 1.
inline uint8_t blendChannel(int from, int to, float t)
{
    // Skips the float arithmetic, so the end value cannot be off by one through rounding and
    // truncation.
    if (t == 1.0f)
        return static_cast<uint8_t>(std::min(255, std::max(0, to)));
    // The fraction is cut off, not rounded: 0 to 255 at t = 0.5 gives 127.5, stored as 127.
    // Clamping comes before the cast because easing curves can pass t below 0 or above 1.
    float value = static_cast<float>(from) + static_cast<float>(to - from) * t;
    return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, value)));
}

// Fades the target's opacity to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    uint8_t m_toOpacity = 255;
    // Overwritten at each start; the initial value matters just before the first run.
    uint8_t m_fromOpacity = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    // Sets the goal alone. The fade starts from the node's current opacity, so a node already at
    // 255 shows no change.
    bool init(float duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Tints the target's colour to a value.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

protected:
    Color3B m_to;
    Color3B m_from;
};

// Adds signed deltas to the start colour (clamped to 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    // Signed and wider than a channel, so a delta can span the full range from -255 to 255.
    int16_t m_deltaR = 0, m_deltaG = 0, m_deltaB = 0;
    Color3B m_from;
};

} // namespace eng
