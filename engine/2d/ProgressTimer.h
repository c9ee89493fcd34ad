#pragma once

#include "engine/2d/Node.h"
#include "engine/2d/actions/PercentageTarget.h"

namespace eng {

class Sprite;

// Shows part of a sprite by a percentage: a radial sweep or a bar. Nothing is drawn; the
// settings and the visible bar region are kept. ProgressTo and ProgressFromTo drive it.
class ProgressTimer : public Node, public PercentageTarget {
public:
    enum class Type { RADIAL, BAR };

    // Null for a null sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    // Retained; the content size follows the sprite.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }

    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    // Radial sweep counter-clockwise instead of clockwise.
    void setReverseDirection(bool reverse) { m_reverseDirection = reverse; }
    bool isReverseDirection() const { return m_reverseDirection; }
    void setReverseProgress(bool reverse) { setReverseDirection(reverse); }
    // Radial: the centre of the sweep. Bar: where the bar grows from (0..1 of the content).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // Bar: how much each axis follows the percentage (1,0) = horizontal bar.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }

    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return m_percentage; }

    // Bar: the shown part of the content (node space). Radial: the whole content (empty at 0 %).
    Rect getVisibleRect() const;

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

private:
    RefPtr<Sprite> m_sprite;
    Type m_type = Type::RADIAL;
    bool m_reverseDirection = false;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    float m_percentage = 0;
};

} // namespace eng
