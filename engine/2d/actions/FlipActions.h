#pragma once

#include "engine/2d/actions/ActionInstant.h"

namespace eng {

// Sets the horizontal flip of a sprite target.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool init(bool flipped);
    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

private:
    bool m_flipped = false;
};

// Sets the vertical flip of a sprite target.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    bool init(bool flipped);
    void update(float t) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

private:
    bool m_flipped = false;
};

} // namespace eng
