/*
 * Works out which part of a sprite shows at a given percentage. The setters clamp midpoint, change
 * rate and percentage as they store them, so getVisibleRect can calculate from them without
 * further checks. The sprite supplies the content size when it is set, and that size scales the
 * resulting rectangle.
 */
#include "engine/2d/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Sprite.h"

namespace eng {

namespace {

float clamp01(float v)
{
    return std::isnan(v) ? 0.0f : std::min(1.0f, std::max(0.0f, v));
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (sprite == nullptr)
        return nullptr;
    auto* progress = new ProgressTimer();
    if (!progress->initWithSprite(sprite)) {
        delete progress;
        return nullptr;
    }
    progress->autorelease();
    return progress;
}

ProgressTimer::~ProgressTimer() = default;

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    // The size is read once here; a later resize of the sprite reaches this node only through
    // another setSprite. Null leaves an empty size.
    m_sprite = sprite;
    setContentSize(m_sprite ? m_sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    m_midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    m_barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y));
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = clamp01(percentage / 100.0f) * 100.0f;
}

Rect ProgressTimer::getVisibleRect() const
{
    const Size& size = getContentSize();
    float alpha = m_percentage / 100.0f;
    if (m_type == Type::RADIAL)
        return alpha > 0 ? Rect(0, 0, size.width, size.height) : Rect::ZERO;
    // Each axis shows the fraction 1 - rate + rate * alpha, growing out of the midpoint.
    float fx = 1 - m_barChangeRate.x + m_barChangeRate.x * alpha;
    float fy = 1 - m_barChangeRate.y + m_barChangeRate.y * alpha;
    // Example: rate (1,0), midpoint x 0.5 and 25 % give fx 0.25, so x runs from 0.375 to 0.625; fy
    // is 1, so the full height shows.
    float minX = m_midpoint.x * (1 - fx), maxX = m_midpoint.x + (1 - m_midpoint.x) * fx;
    float minY = m_midpoint.y * (1 - fy), maxY = m_midpoint.y + (1 - m_midpoint.y) * fy;
    return Rect(minX * size.width, minY * size.height, (maxX - minX) * size.width, (maxY - minY) * size.height);
}

void ProgressTimer::setColor(const Color3B& color)
{
    Node::setColor(color);
    // setSprite does not add the sprite as a child, so the colour is handed on here.
    if (m_sprite)
        m_sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (m_sprite)
        m_sprite->setOpacity(opacity);
}

} // namespace eng
