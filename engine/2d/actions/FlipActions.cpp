/*
 * Sets a sprite's horizontal or vertical flip to a stored value in one step. Targets that are not
 * sprites, and null ones, fail the cast in update() and are left alone.
 */
#include "engine/2d/actions/FlipActions.h"

#include "engine/2d/Sprite.h"

namespace eng {

FlipX* FlipX::create(bool flipped) { return createAutoreleased<FlipX>(flipped); }

bool FlipX::init(bool flipped)
{
    m_flipped = flipped;
    return true;
}

void FlipX::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(m_target))
        sprite->setFlippedX(m_flipped);
}

FlipX* FlipX::clone() const { return create(m_flipped); }

// Sets the opposite flag, whatever state the sprite had before the forward action ran.
FlipX* FlipX::reverse() const { return create(!m_flipped); }

FlipY* FlipY::create(bool flipped) { return createAutoreleased<FlipY>(flipped); }

bool FlipY::init(bool flipped)
{
    m_flipped = flipped;
    return true;
}

void FlipY::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(m_target))
        sprite->setFlippedY(m_flipped);
}

FlipY* FlipY::clone() const { return create(m_flipped); }

FlipY* FlipY::reverse() const { return create(!m_flipped); }

} // namespace eng
