/*
 * Gives plain frames a shared empty event text, returned by reference from a static string, and
 * creates event frames already filled in.
 */
#include "engine/layout/Frame.h"

namespace eng {

const std::string& Frame::getEvent() const
{
    static const std::string none;
    return none;
}

EventFrame* EventFrame::create(int frameIndex, const std::string& event)
{
    return createAutoreleased<EventFrame>(frameIndex, event);
}

bool EventFrame::init(int frameIndex, const std::string& event)
{
    m_frameIndex = frameIndex;
    m_event = event;
    return true;
}

} // namespace eng
