#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Base of all listeners. The dispatcher retains a listener while it is registered.
class EventListener : public Ref {
public:
    enum class Type {
        UNKNOWN,
        TOUCH_ONE_BY_ONE,
        TOUCH_ALL_AT_ONCE,
        KEYBOARD,
        MOUSE,
        ACCELERATION,
        FOCUS,
        GAME_CONTROLLER,
        CUSTOM,
    };
    using ListenerID = std::string;

    ~EventListener() override = default;

    // True when the listener has the callbacks it needs to be added.
    virtual bool checkAvailable() const = 0;
    // A new autoreleased, unregistered copy with the same callbacks and settings.
    virtual EventListener* clone() const = 0;

    // A disabled listener stays registered but gets no events.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Paused with its node (the node's pause and exit).
    bool isPaused() const { return m_paused; }
    bool isRegistered() const { return m_registered; }
    Type getType() const { return m_type; }
    const ListenerID& getListenerID() const { return m_listenerID; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return m_fixedPriority; }
    // The node of a scene-graph listener (null for fixed-priority ones and after removal).
    Node* getAssociatedNode() const { return m_node; }
    bool isSceneGraphListener() const { return m_node != nullptr; }

    // Touch listeners bound to a node join the touch manager unless switched off before adding.
    void setRegisterWithTouchManager(bool value) { m_registerWithTouchManager = value; }
    bool isRegisterWithTouchManager() const { return m_registerWithTouchManager; }
    // Number of touch manager frames that currently switch this listener off.
    int getTouchManagerHolds() const { return m_touchManagerHolds; }
    bool isSuspendedByTouchManager() const { return m_touchManagerHolds > 0; }

protected:
    EventListener() = default;
    bool init(Type type, const ListenerID& listenerID);
    // Copies the settings shared by every listener kind (not the registration).
    void copySettingsTo(EventListener* other) const;

private:
    friend class EventDispatcher;
    friend class TouchManager;

    Type m_type = Type::UNKNOWN;
    ListenerID m_listenerID;
    bool m_enabled = true;
    bool m_paused = false;
    bool m_registered = false;
    bool m_registerWithTouchManager = true;
    int m_touchManagerHolds = 0;
    int m_fixedPriority = 0;
    Node* m_node = nullptr;
    uint64_t m_addOrder = 0;
};

} // namespace eng
