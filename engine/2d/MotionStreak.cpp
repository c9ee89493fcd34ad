/*
 * Records where a node has been as a list of ageing points, oldest first. Entering the scene
 * schedules update, which ages the points, drops those that reached the fade time and appends the
 * current position once it is far enough from the newest point. Recording waits until a position
 * has been set; leaving the scene stops it but keeps the points.
 */
#include "engine/2d/MotionStreak.h"

#include <algorithm>

#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"

namespace eng {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& path)
{
    Texture2D* texture = path.empty() ? nullptr : TextureCache::getInstance()->addImage(path);
    return create(fade, minSeg, stroke, color, texture);
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture)
{
    auto* streak = new MotionStreak();
    if (!streak->initWithFade(fade, minSeg, stroke, color, texture)) {
        delete streak;
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

MotionStreak::~MotionStreak() = default;

void MotionStreak::setTexture(Texture2D* texture)
{
    m_texture = texture;
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture)
{
    if (!Node::init())
        return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ZERO);
    m_fade = std::max(fade, 0.0f);
    // -1 picks a fifth of the stroke.
    m_minSeg = minSeg == -1.0f ? stroke / 5.0f : std::max(minSeg, 0.0f);
    m_stroke = stroke;
    // Sixty points per unit of fade plus two: a fade of 0.5 gives 32, and a fade of 0 still gives
    // 2.
    m_maxPoints = static_cast<std::size_t>(m_fade * 60.0f) + 2;
    setColor(color);
    setTexture(texture);
    return true;
}

void MotionStreak::setPosition(const Vec2& position)
{
    m_startingPositionInitialized = true;
    Node::setPosition(position);
}

void MotionStreak::reset()
{
    m_points.clear();
}

void MotionStreak::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void MotionStreak::update(float dt)
{
    if (!m_startingPositionInitialized)
        return;
    for (Point& point : m_points)
        point.age += dt;
    // remove_if keeps the order of the remaining points, so the back stays the newest one, which
    // the distance test below relies on.
    m_points.erase(std::remove_if(m_points.begin(), m_points.end(),
                                  [this](const Point& p) { return p.age >= m_fade; }),
                   m_points.end());
    const Vec2& position = getPosition();
    bool farEnough = m_points.empty() || m_points.back().position.distance(position) >= m_minSeg;
    if (!farEnough)
        return;
    // At the cap the oldest point makes room, so the size stays within m_maxPoints.
    if (m_points.size() >= m_maxPoints)
        m_points.erase(m_points.begin());
    m_points.push_back(Point{position, 0});
}

} // namespace eng
