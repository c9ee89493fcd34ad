/*
 * Builds custom-event listeners, clones them and runs their callback.
 */
#include "engine/events/EventListenerCustom.h"

namespace eng {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const Callback& callback)
{
    return createAutoreleased<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName, const Callback& callback)
{
    m_eventName = eventName;
    m_callback = callback;
    // The name serves as the listener ID too, so listeners for different names differ in ID under
    // the same CUSTOM type.
    return EventListener::init(Type::CUSTOM, eventName);
}

bool EventListenerCustom::checkAvailable() const
{
    return static_cast<bool>(m_callback);
}

EventListenerCustom* EventListenerCustom::clone() const
{
    EventListenerCustom* copy = create(m_eventName, m_callback);
    if (copy)
        copySettingsTo(copy);
    return copy;
}

void EventListenerCustom::invoke(EventCustom* event) const
{
    // Copied: the callback may replace or destroy this listener's callback.
    Callback call = m_callback;
    // Calling an empty std::function throws std::bad_function_call, so a listener without a
    // callback ignores the event.
    if (call)
        call(event);
}

} // namespace eng
