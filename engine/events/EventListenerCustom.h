/*
 * Pairs an event name with one callback, which must be set for checkAvailable to pass and is run
 * through invoke.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"

namespace eng {

// Receives the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);
    bool init(const std::string& eventName, const Callback& callback);

    const std::string& getEventName() const { return m_eventName; }
    bool checkAvailable() const override;
    EventListenerCustom* clone() const override;

    void invoke(EventCustom* event) const;

private:
    // The same string init passes on as the listener ID; clone uses it to create the copy.
    std::string m_eventName;
    Callback m_callback;
};

} // namespace eng
