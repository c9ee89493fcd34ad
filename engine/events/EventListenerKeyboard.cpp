/*
 * Builds keyboard listeners, which share one ID and differ in their callbacks.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace eng {

const EventListener::ListenerID EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return createAutoreleased<EventListenerKeyboard>();
}

bool EventListenerKeyboard::init()
{
    return EventListener::init(Type::KEYBOARD, LISTENER_ID);
}

// One callback is enough, so a listener may handle presses alone.
bool EventListenerKeyboard::checkAvailable() const
{
    return onKeyPressed || onKeyReleased;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const
{
    EventListenerKeyboard* copy = create();
    copySettingsTo(copy);
    // copySettingsTo covers base class fields only, so the callbacks are copied here.
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

} // namespace eng
