/*
 * Updates a touch's locations; the start location stays fixed until setTouchInfo runs again.
 */
#include "engine/events/Touch.h"

namespace eng {

void Touch::setTouchInfo(int id, const Vec2& point)
{
    m_id = id;
    m_location = point;
    m_previousLocation = point;
    m_startLocation = point;
}

void Touch::moveTo(const Vec2& point)
{
    m_previousLocation = m_location;
    m_location = point;
}

} // namespace eng
