#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"

namespace eng {

class Node;

// Delivers events to listeners. Order: fixed negative priorities ascending, then scene-graph
// listeners front-most first (higher global z, then later draw order), then fixed priorities
// >= 0 ascending; ties in add order. The director owns one (plain new/delete).
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener gets events while its node is running, not paused and visible.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener at fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    // Removed listeners are skipped at once, even inside the current dispatch.
    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // Changes the priority of a fixed-priority listener.
    void setPriority(EventListener* listener, int fixedPriority);

    // A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Whether listeners of hidden nodes (or nodes with a hidden ancestor) are skipped (default on).
    void setSkipInvisibleTargets(bool skip) { m_skipInvisible = skip; }
    bool isSkipInvisibleTargets() const { return m_skipInvisible; }

    void dispatchEvent(Event* event);
    // Synchronous; the data is only valid during the call.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    bool hasEventListener(const EventListener::ListenerID& listenerID) const;
    std::size_t getListenerCount() const { return m_listeners.size(); }
    // Registered listeners of a node.
    std::vector<EventListener*> getListenersForTarget(Node* target) const;
    bool isDispatching() const { return m_dispatchDepth > 0; }

    // Whether the listener would get an event now.
    bool isListenerActive(const EventListener* listener) const;

private:
    bool addListener(EventListener* listener);
    void unregister(EventListener* listener);
    // Retained snapshot of the registered listeners of the given type, in dispatch order.
    std::vector<EventListener*> collect(EventListener::Type type, const std::string* customName) const;
    static void releaseAll(std::vector<EventListener*>& listeners);

    void dispatchTouchEvent(EventTouch* event);
    void dispatchOneByOne(EventTouch* event, std::vector<Touch*>& unswallowed);
    bool deliverOneByOne(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event);
    void dispatchAllAtOnce(EventTouch* event, const std::vector<Touch*>& touches);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void dispatchMouseEvent(EventMouse* event);
    void dispatchCustom(EventCustom* event);

    std::vector<EventListener*> m_listeners;   // retained, in add order
    // Registered listeners per node: most nodes have none, and entering, leaving and destroying
    // a node asks for its listeners.
    std::unordered_map<const Node*, int> m_targetCounts;
    uint64_t m_nextAddOrder = 1;
    int m_dispatchDepth = 0;
    bool m_enabled = true;
    bool m_skipInvisible = true;
};

} // namespace eng
