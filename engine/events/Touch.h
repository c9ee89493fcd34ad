#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

// One finger on the screen. Locations are in world (design) points.
class Touch : public Ref {
public:
    enum class DispatchMode { ALL_AT_ONCE, ONE_BY_ONE };

    Touch() = default;

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previousLocation; }
    Vec2 getStartLocation() const { return m_startLocation; }
    // Location minus previous location.
    Vec2 getDelta() const { return m_location - m_previousLocation; }
    // The screen has no separate view space here: same as the world locations.
    Vec2 getLocationInView() const { return m_location; }
    Vec2 getPreviousLocationInView() const { return m_previousLocation; }
    Vec2 getStartLocationInView() const { return m_startLocation; }

    // Starts a touch: location, previous and start location all become the point.
    void setTouchInfo(int id, const Vec2& point);
    // Moves the touch: the old location becomes the previous one.
    void moveTo(const Vec2& point);

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
};

} // namespace eng
