/*
 * Holds separate callbacks for key presses and releases. They are public and start empty, so they
 * are assigned after create, at least one before the listener is added.
 */
#pragma once

#include <functional>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

namespace eng {

class EventListenerKeyboard : public EventListener {
public:
    static const ListenerID LISTENER_ID;
    using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();
    bool init();

    bool checkAvailable() const override;
    EventListenerKeyboard* clone() const override;

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;
};

} // namespace eng
