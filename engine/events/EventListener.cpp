/*
 * Stores a listener's type and ID, and hands the enabled and touch manager flags on to clones.
 */
#include "engine/events/EventListener.h"

namespace eng {

bool EventListener::init(Type type, const ListenerID& listenerID)
{
    m_type = type;
    m_listenerID = listenerID;
    return true;
}

void EventListener::copySettingsTo(EventListener* other) const
{
    other->m_enabled = m_enabled;
    other->m_registerWithTouchManager = m_registerWithTouchManager;
}

} // namespace eng
