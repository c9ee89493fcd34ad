#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Base of everything the event dispatcher delivers. May live on the stack.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, ACCELERATION, MOUSE, FOCUS, GAME_CONTROLLER, CUSTOM };

    explicit Event(Type type) : m_type(type) {}

    Type getType() const { return m_type; }
    // Ends the dispatch of this event after the current listener.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* target) { m_currentTarget = target; }

protected:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

} // namespace eng
