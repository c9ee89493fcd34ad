/*
 * Builds mouse listeners under one shared ID and copies them.
 */
#include "engine/events/EventListenerMouse.h"

namespace eng {

const EventListener::ListenerID EventListenerMouse::LISTENER_ID = "__mouse";

EventListenerMouse* EventListenerMouse::create()
{
    return createAutoreleased<EventListenerMouse>();
}

bool EventListenerMouse::init()
{
    return EventListener::init(Type::MOUSE, LISTENER_ID);
}

bool EventListenerMouse::checkAvailable() const
{
    return onMouseDown || onMouseUp || onMouseMove || onMouseScroll;
}

// Each std::function is copied, so state captured by value is duplicated, while captured pointers
// lead both listeners to the same objects.
EventListenerMouse* EventListenerMouse::clone() const
{
    EventListenerMouse* copy = create();
    copySettingsTo(copy);
    copy->onMouseDown = onMouseDown;
    copy->onMouseUp = onMouseUp;
    copy->onMouseMove = onMouseMove;
    copy->onMouseScroll = onMouseScroll;
    return copy;
}

} // namespace eng
