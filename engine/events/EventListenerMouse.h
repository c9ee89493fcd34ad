/*
 * Holds four optional callbacks, one each for button down, button up, movement and scrolling. They
 * start empty, and checkAvailable passes once any of them is set.
 */
#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/events/EventMouse.h"

namespace eng {

class EventListenerMouse : public EventListener {
public:
    static const ListenerID LISTENER_ID;
    using MouseCallback = std::function<void(EventMouse*)>;

    static EventListenerMouse* create();
    bool init();

    bool checkAvailable() const override;
    EventListenerMouse* clone() const override;

    MouseCallback onMouseDown;
    MouseCallback onMouseUp;
    MouseCallback onMouseMove;
    MouseCallback onMouseScroll;
};

} // namespace eng
