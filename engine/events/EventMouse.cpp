/*
 * Moves the cursor, keeping the replaced location as the previous one.
 */
#include "engine/events/EventMouse.h"

namespace eng {

void EventMouse::setCursorPosition(float x, float y)
{
    m_previousLocation = m_location;
    m_location = Vec2(x, y);
}

} // namespace eng
