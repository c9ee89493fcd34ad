#pragma once

#include <string>
#include <vector>

#include "engine/2d/Node.h"

namespace eng {

class Texture2D;

// A fading trail behind a moving node. Nothing is drawn: each frame it records the node's
// position when it moved at least the minimum segment since the last point, and forgets
// points older than the fade time.
class MotionStreak : public Node {
public:
    struct Point {
        Vec2 position;
        float age = 0;
    };

    // Texture by file name (a missing picture leaves the streak without texture, logged by the cache).
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& path);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    ~MotionStreak() override;
    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    float getFade() const { return m_fade; }
    float getMinSeg() const { return m_minSeg; }
    void setStroke(float stroke) { m_stroke = stroke; }
    float getStroke() const { return m_stroke; }
    void setFastMode(bool fast) { m_fastMode = fast; }
    bool isFastMode() const { return m_fastMode; }
    void setStartingPositionInitialized(bool initialized) { m_startingPositionInitialized = initialized; }
    bool isStartingPositionInitialized() const { return m_startingPositionInitialized; }
    // Most points kept at once.
    std::size_t getMaxPoints() const { return m_maxPoints; }

    // Oldest first.
    const std::vector<Point>& getPoints() const { return m_points; }
    std::size_t getPointCount() const { return m_points.size(); }
    // Forgets every point.
    void reset();

    // Also marks the starting position as known (recording begins with the first position).
    void setPosition(const Vec2& position) override;
    using Node::setPosition;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    RefPtr<Texture2D> m_texture;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    float m_fade = 0;
    float m_minSeg = 0;
    float m_stroke = 0;
    bool m_fastMode = false;
    bool m_startingPositionInitialized = false;
    std::size_t m_maxPoints = 2;
    std::vector<Point> m_points;
};

} // namespace eng
