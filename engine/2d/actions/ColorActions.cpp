/*
 * Animates a node's opacity and colour over time. Each action reads the node's current value in
 * startWithTarget() and has update() blend from it, so the result depends on the progress alone
 * and rounding does not build up from step to step. The fixed targets are set in init(), while the
 * start values belong to a run and are not copied by clone().
 */
#include "engine/2d/actions/ColorActions.h"

#include <algorithm>

#include "engine/2d/Node.h"

namespace eng {

// --- FadeTo / FadeIn / FadeOut ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity)
{
    m_toOpacity = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The target must not be null here, since it is read without a check; update() does check.
    m_fromOpacity = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (m_target)
        m_target->setOpacity(blendChannel(m_fromOpacity, m_toOpacity, t));
}

FadeTo* FadeTo::clone() const { return create(m_duration, m_toOpacity); }

// The start opacity is known just for a run, so there is no general opposite and callers must
// handle null. FadeIn and FadeOut override this with each other.
FadeTo* FadeTo::reverse() const { return nullptr; }

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }

FadeIn* FadeIn::clone() const { return create(m_duration); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }

FadeOut* FadeOut::clone() const { return create(m_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(m_duration); }

// --- TintTo / TintBy ---

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

bool TintTo::init(float duration, const Color3B& color)
{
    m_to = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Taken anew at each start, so a restarted tint begins from whatever colour the node has by
    // then.
    m_from = target->getColor();
}

void TintTo::update(float t)
{
    if (!m_target)
        return;
    m_target->setColor(Color3B(blendChannel(m_from.r, m_to.r, t), blendChannel(m_from.g, m_to.g, t),
                               blendChannel(m_from.b, m_to.b, t)));
}

TintTo* TintTo::clone() const { return create(m_duration, m_to); }

TintTo* TintTo::reverse() const { return nullptr; }

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(float t)
{
    if (!m_target)
        return;
    // The end value may leave 0..255 and is clamped after blending. From 200 with a delta of 100,
    // t = 0.5 gives 250 and t = 0.75 gives 275, stored as 255.
    m_target->setColor(Color3B(blendChannel(m_from.r, m_from.r + m_deltaR, t),
                               blendChannel(m_from.g, m_from.g + m_deltaG, t),
                               blendChannel(m_from.b, m_from.b + m_deltaB, t)));
}

TintBy* TintBy::clone() const { return create(m_duration, m_deltaR, m_deltaG, m_deltaB); }

TintBy* TintBy::reverse() const
{
    // Negating an int16_t yields an int, hence the casts back. The reversed action applies the
    // opposite deltas to the colour it finds when it starts.
    return create(m_duration, static_cast<int16_t>(-m_deltaR), static_cast<int16_t>(-m_deltaG),
                  static_cast<int16_t>(-m_deltaB));
}

} // namespace eng
