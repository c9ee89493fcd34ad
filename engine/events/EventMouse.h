/*
 * Describes one mouse action: its kind, the button, the cursor location now and before, and the
 * scroll amounts. The kind is fixed at construction, while the rest is filled in through setters.
 */
#pragma once

#include "engine/base/Types.h"
#include "engine/events/Event.h"

namespace eng {

// Mouse pointer events; locations in world (design) points.
class EventMouse : public Event {
public:
    enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };
    enum class MouseButton { BUTTON_UNSET = -1, BUTTON_LEFT = 0, BUTTON_RIGHT = 1, BUTTON_MIDDLE = 2 };

    explicit EventMouse(MouseEventType type) : Event(Type::MOUSE), m_mouseType(type) {}

    MouseEventType getMouseEventType() const { return m_mouseType; }
    void setCursorPosition(float x, float y);
    void setCursorPosition(const Vec2& point) { setCursorPosition(point.x, point.y); }
    float getCursorX() const { return m_location.x; }
    float getCursorY() const { return m_location.y; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previousLocation; }
    // Needs the previous location to be filled in, by a second setCursorPosition call or by
    // setPreviousLocation. Going from (10, 10) to (13, 8) gives (3, -2).
    Vec2 getDelta() const { return m_location - m_previousLocation; }
    void setPreviousLocation(const Vec2& point) { m_previousLocation = point; }
    void setMouseButton(MouseButton button) { m_button = button; }
    MouseButton getMouseButton() const { return m_button; }
    void setScrollData(float x, float y) { m_scrollX = x; m_scrollY = y; }
    float getScrollX() const { return m_scrollX; }
    float getScrollY() const { return m_scrollY; }

private:
    MouseEventType m_mouseType;
    // Stays BUTTON_UNSET until setMouseButton is called, so a move event can go out without a
    // button.
    MouseButton m_button = MouseButton::BUTTON_UNSET;
    Vec2 m_location;
    Vec2 m_previousLocation;
    float m_scrollX = 0, m_scrollY = 0;
};

} // namespace eng
