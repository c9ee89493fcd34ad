#pragma once

#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace eng {

// A phase of one or more touches.
class EventTouch : public Event {
public:
    static const int MAX_TOUCHES = 15;
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}
    EventTouch(EventCode code, const std::vector<Touch*>& touches)
        : Event(Type::TOUCH), m_code(code), m_touches(touches) {}

    EventCode getEventCode() const { return m_code; }
    void setEventCode(EventCode code) { m_code = code; }
    // Not retained: the caller keeps the touches alive during the dispatch.
    const std::vector<Touch*>& getTouches() const { return m_touches; }
    void setTouches(const std::vector<Touch*>& touches) { m_touches = touches; }

private:
    EventCode m_code = EventCode::BEGAN;
    std::vector<Touch*> m_touches;
};

} // namespace eng
