#pragma once

#include <string>

#include "engine/events/Event.h"

namespace eng {

// A named event with an opaque payload that lives only during the dispatch.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name) : Event(Type::CUSTOM), m_name(name) {}

    const std::string& getEventName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

private:
    std::string m_name;
    void* m_userData = nullptr;
};

} // namespace eng
