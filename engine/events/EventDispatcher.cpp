#include "engine/events/EventDispatcher.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/TKInterface.h"
#include "engine/base/Log.h"
#include "engine/events/TouchInput.h"
#include "engine/events/TouchManager.h"

namespace eng {

namespace {

bool isTouchType(EventListener::Type type)
{
    return type == EventListener::Type::TOUCH_ONE_BY_ONE || type == EventListener::Type::TOUCH_ALL_AT_ONCE;
}

bool isVisibleChain(const Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// 0: fixed negative, 1: scene graph, 2: fixed zero or positive.
int groupOf(const EventListener* listener)
{
    if (listener->getAssociatedNode())
        return 1;
    return listener->getFixedPriority() < 0 ? 0 : 2;
}

struct Ordered {
    EventListener* listener;
    int group;
    float globalZ;
    int drawOrder;
    int priority;
    uint64_t addOrder;
};

bool comesFirst(const Ordered& a, const Ordered& b)
{
    if (a.group != b.group)
        return a.group < b.group;
    if (a.group == 1) {
        if (a.globalZ != b.globalZ)
            return a.globalZ > b.globalZ;
        if (a.drawOrder != b.drawOrder)
            return a.drawOrder > b.drawOrder;
    } else if (a.priority != b.priority) {
        return a.priority < b.priority;
    }
    return a.addOrder < b.addOrder;
}

// Keeps the current target of an event for the time of one callback.
class TargetScope {
public:
    TargetScope(Event* event, Node* target) : m_event(event) { m_event->setCurrentTarget(target); }
    ~TargetScope() { m_event->setCurrentTarget(nullptr); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    Event* m_event;
};

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // Touches still down belonged to this dispatcher's listeners.
    TouchInput::reset();
    removeAllEventListeners();
}

bool EventDispatcher::addListener(EventListener* listener)
{
    if (!listener) {
        log("EventDispatcher: null listener ignored");
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener without callbacks ignored");
        return false;
    }
    if (listener->m_registered) {
        log("EventDispatcher: listener already registered");
        return false;
    }
    listener->retain();
    listener->m_registered = true;
    listener->m_addOrder = m_nextAddOrder++;
    m_listeners.push_back(listener);
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        log("EventDispatcher: scene-graph listener without a node ignored");
        return;
    }
    if (!addListener(listener))
        return;
    listener->m_node = node;
    ++m_targetCounts[node];
    listener->m_fixedPriority = 0;
    listener->m_paused = !node->isRunning();
    if (isTouchType(listener->getType()) && listener->isRegisterWithTouchManager())
        TouchManager::getInstance()->registerElement(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (!addListener(listener))
        return;
    listener->m_node = nullptr;
    listener->m_fixedPriority = fixedPriority;
    listener->m_paused = false;
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (!listener || !listener->checkAvailable()) {
        log("EventDispatcher: custom listener \"%s\" without a callback ignored", eventName.c_str());
        return nullptr;
    }
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::unregister(EventListener* listener)
{
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return;
    m_listeners.erase(it);
    listener->m_registered = false;
    if (TouchManager* manager = TouchManager::peekInstance())
        manager->unregisterElement(listener);
    auto count = m_targetCounts.find(listener->m_node);
    if (count != m_targetCounts.end() && --count->second == 0)
        m_targetCounts.erase(count);
    listener->m_node = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener && listener->m_registered)
        unregister(listener);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type)
{
    std::vector<EventListener*> matching;
    for (EventListener* listener : m_listeners)
        if (listener->getType() == type)
            matching.push_back(listener);
    for (EventListener* listener : matching)
        unregister(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    std::vector<EventListener*> matching;
    for (EventListener* listener : m_listeners)
        if (listener->getType() == EventListener::Type::CUSTOM
            && static_cast<EventListenerCustom*>(listener)->getEventName() == eventName)
            matching.push_back(listener);
    for (EventListener* listener : matching)
        unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    if (!target)
        return;
    for (EventListener* listener : getListenersForTarget(target))
        unregister(listener);
    if (!recursive)
        return;
    Vector<Node*> children(target->getChildren());
    for (Node* child : children)
        removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> all = m_listeners;
    for (EventListener* listener : all)
        unregister(listener);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    if (!target)
        return;
    for (EventListener* listener : getListenersForTarget(target))
        listener->m_paused = true;
    if (!recursive)
        return;
    for (Node* child : target->getChildren())
        pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    if (!target)
        return;
    for (EventListener* listener : getListenersForTarget(target))
        listener->m_paused = false;
    if (!recursive)
        return;
    for (Node* child : target->getChildren())
        resumeEventListenersForTarget(child, true);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority)
{
    if (!listener || !listener->m_registered || listener->m_node)
        return;
    listener->m_fixedPriority = fixedPriority;
}

bool EventDispatcher::hasEventListener(const EventListener::ListenerID& listenerID) const
{
    for (const EventListener* listener : m_listeners)
        if (listener->getListenerID() == listenerID)
            return true;
    return false;
}

std::vector<EventListener*> EventDispatcher::getListenersForTarget(Node* target) const
{
    std::vector<EventListener*> result;
    if (m_targetCounts.find(target) == m_targetCounts.end())
        return result;
    for (EventListener* listener : m_listeners)
        if (listener->m_node == target)
            result.push_back(listener);
    return result;
}

bool EventDispatcher::isListenerActive(const EventListener* listener) const
{
    if (!listener->m_registered || !listener->m_enabled || listener->m_paused)
        return false;
    if (listener->isSuspendedByTouchManager())
        return false;
    const Node* node = listener->m_node;
    if (!node)
        return true;
    if (!node->isRunning())
        return false;
    return !m_skipInvisible || isVisibleChain(node);
}

std::vector<EventListener*> EventDispatcher::collect(EventListener::Type type, const std::string* customName) const
{
    std::vector<Ordered> ordered;
    for (EventListener* listener : m_listeners) {
        if (listener->getType() != type)
            continue;
        if (customName && static_cast<EventListenerCustom*>(listener)->getEventName() != *customName)
            continue;
        const Node* node = listener->m_node;
        ordered.push_back({listener, groupOf(listener), node ? node->getGlobalZOrder() : 0.0f,
                           node ? node->getDrawOrder() : 0, listener->m_fixedPriority, listener->m_addOrder});
    }
    std::sort(ordered.begin(), ordered.end(), comesFirst);
    std::vector<EventListener*> result;
    result.reserve(ordered.size());
    for (const Ordered& entry : ordered) {
        entry.listener->retain();
        result.push_back(entry.listener);
    }
    return result;
}

void EventDispatcher::releaseAll(std::vector<EventListener*>& listeners)
{
    for (EventListener* listener : listeners)
        listener->release();
    listeners.clear();
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (!m_enabled || !event)
        return;
    ++m_dispatchDepth;
    switch (event->getType()) {
    case Event::Type::TOUCH:
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        break;
    case Event::Type::KEYBOARD:
        dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
        break;
    case Event::Type::MOUSE:
        dispatchMouseEvent(static_cast<EventMouse*>(event));
        break;
    case Event::Type::CUSTOM:
        dispatchCustom(static_cast<EventCustom*>(event));
        break;
    default:
        break;
    }
    --m_dispatchDepth;
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    std::vector<Touch*> unswallowed = event->getTouches();
    dispatchOneByOne(event, unswallowed);
    if (!event->isStopped() && !unswallowed.empty())
        dispatchAllAtOnce(event, unswallowed);
}

void EventDispatcher::dispatchOneByOne(EventTouch* event, std::vector<Touch*>& unswallowed)
{
    std::vector<EventListener*> listeners = collect(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr);
    if (listeners.empty())
        return;
    std::vector<Touch*> kept;
    for (Touch* touch : unswallowed) {
        if (event->isStopped())
            break;
        bool swallowed = false;
        for (EventListener* listener : listeners) {
            if (event->isStopped())
                break;
            if (!isListenerActive(listener))
                continue;
            if (deliverOneByOne(static_cast<EventListenerTouchOneByOne*>(listener), touch, event)) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed)
            kept.push_back(touch);
    }
    EventTouch::EventCode code = event->getEventCode();
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        for (Touch* touch : unswallowed)
            for (EventListener* listener : listeners)
                static_cast<EventListenerTouchOneByOne*>(listener)->releaseClaim(touch);
    }
    unswallowed = kept;
    releaseAll(listeners);
}

bool EventDispatcher::deliverOneByOne(EventListenerTouchOneByOne* listener, Touch* touch, EventTouch* event)
{
    TargetScope scope(event, listener->getAssociatedNode());
    // Callbacks are copied: a callback may replace itself on the listener.
    if (event->getEventCode() == EventTouch::EventCode::BEGAN) {
        EventListenerTouchOneByOne::TouchBeganCallback began = listener->onTouchBegan;
        if (!began || !began(touch, event))
            return false;
        if (listener->isRegistered())
            listener->claim(touch);
        return listener->isSwallowTouches();
    }
    if (!listener->hasClaimed(touch))
        return false;
    EventListenerTouchOneByOne::TouchCallback call;
    switch (event->getEventCode()) {
    case EventTouch::EventCode::MOVED:
        call = listener->onTouchMoved;
        break;
    case EventTouch::EventCode::ENDED:
        listener->releaseClaim(touch);
        call = listener->onTouchEnded;
        break;
    case EventTouch::EventCode::CANCELLED:
        listener->releaseClaim(touch);
        call = listener->onTouchCancelled;
        break;
    case EventTouch::EventCode::BEGAN:
        break;
    }
    if (call)
        call(touch, event);
    return listener->isSwallowTouches();
}

void EventDispatcher::dispatchAllAtOnce(EventTouch* event, const std::vector<Touch*>& touches)
{
    std::vector<EventListener*> listeners = collect(EventListener::Type::TOUCH_ALL_AT_ONCE, nullptr);
    if (listeners.empty())
        return;
    const std::vector<Touch*> original = event->getTouches();
    event->setTouches(touches);
    for (EventListener* listener : listeners) {
        if (event->isStopped())
            break;
        if (!isListenerActive(listener))
            continue;
        auto* touchListener = static_cast<EventListenerTouchAllAtOnce*>(listener);
        const EventListenerTouchAllAtOnce::TouchesCallback* callback = nullptr;
        switch (event->getEventCode()) {
        case EventTouch::EventCode::BEGAN: callback = &touchListener->onTouchesBegan; break;
        case EventTouch::EventCode::MOVED: callback = &touchListener->onTouchesMoved; break;
        case EventTouch::EventCode::ENDED: callback = &touchListener->onTouchesEnded; break;
        case EventTouch::EventCode::CANCELLED: callback = &touchListener->onTouchesCancelled; break;
        }
        if (*callback) {
            TargetScope scope(event, listener->getAssociatedNode());
            // Copy: the callback may replace itself on the listener.
            EventListenerTouchAllAtOnce::TouchesCallback call = *callback;
            call(touches, event);
        }
    }
    event->setTouches(original);
    releaseAll(listeners);
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event)
{
    std::vector<EventListener*> listeners = collect(EventListener::Type::KEYBOARD, nullptr);
    for (EventListener* listener : listeners) {
        if (event->isStopped())
            break;
        if (!isListenerActive(listener))
            continue;
        auto* keyListener = static_cast<EventListenerKeyboard*>(listener);
        EventListenerKeyboard::KeyCallback call =
            event->isPressed() ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (call) {
            TargetScope scope(event, listener->getAssociatedNode());
            call(event->getKeyCode(), event);
        }
    }
    releaseAll(listeners);
}

void EventDispatcher::dispatchMouseEvent(EventMouse* event)
{
    if (event->getMouseEventType() == EventMouse::MouseEventType::MOUSE_MOVE && TKInterface::m_pInterface)
        TKInterface::m_pInterface->TKTouchElement_TKButtonMouseMove(event->getLocation());
    std::vector<EventListener*> listeners = collect(EventListener::Type::MOUSE, nullptr);
    for (EventListener* listener : listeners) {
        if (event->isStopped())
            break;
        if (!isListenerActive(listener))
            continue;
        auto* mouseListener = static_cast<EventListenerMouse*>(listener);
        EventListenerMouse::MouseCallback call;
        switch (event->getMouseEventType()) {
        case EventMouse::MouseEventType::MOUSE_DOWN: call = mouseListener->onMouseDown; break;
        case EventMouse::MouseEventType::MOUSE_UP: call = mouseListener->onMouseUp; break;
        case EventMouse::MouseEventType::MOUSE_MOVE: call = mouseListener->onMouseMove; break;
        case EventMouse::MouseEventType::MOUSE_SCROLL: call = mouseListener->onMouseScroll; break;
        case EventMouse::MouseEventType::MOUSE_NONE: break;
        }
        if (call) {
            TargetScope scope(event, listener->getAssociatedNode());
            call(event);
        }
    }
    releaseAll(listeners);
}

void EventDispatcher::dispatchCustom(EventCustom* event)
{
    std::vector<EventListener*> listeners = collect(EventListener::Type::CUSTOM, &event->getEventName());
    for (EventListener* listener : listeners) {
        if (event->isStopped())
            break;
        if (!isListenerActive(listener))
            continue;
        TargetScope scope(event, listener->getAssociatedNode());
        static_cast<EventListenerCustom*>(listener)->invoke(event);
    }
    releaseAll(listeners);
}

} // namespace eng
