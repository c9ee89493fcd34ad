/*
 * Turns input calls for touches, keys and the mouse into events and sends them synchronously
 * through the director's dispatcher. Active touches sit in one map by ID: begin adds a Touch, move
 * updates it, and end or cancel removes it through finish. Events live on the stack, so listeners
 * must not keep the pointer after the call.
 */
#include "engine/events/TouchInput.h"

#include <map>

#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

namespace eng {

namespace {

struct InputState {
    std::map<int, Touch*> touches;   // retained
    Vec2 mouseLocation;
};

InputState& state()
{
    static InputState s_state;
    return s_state;
}

void send(Event* event)
{
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->dispatchEvent(event);
}

void dispatchTouch(EventTouch::EventCode code, Touch* touch)
{
    // Keeps the touch alive even when a listener resets the input during the dispatch.
    RefPtr<Touch> keep(touch);
    EventTouch event(code, {touch});
    send(&event);
}

void finish(int id, EventTouch::EventCode code)
{
    auto& touches = state().touches;
    auto it = touches.find(id);
    if (it == touches.end())
        return;
    Touch* touch = it->second;
    // Erased before the dispatch, so listeners already see isDown(id) as false and may begin the
    // same ID again. The map's reference is dropped only after the dispatch.
    touches.erase(it);
    dispatchTouch(code, touch);
    touch->release();
}

} // namespace

void TouchInput::begin(int id, const Vec2& point)
{
    // An ID that is still down is cancelled first, so its old Touch is released instead of being
    // overwritten in the map.
    if (isDown(id))
        cancel(id);
    auto* touch = new Touch();
    touch->setTouchInfo(id, point);
    state().touches[id] = touch;
    dispatchTouch(EventTouch::EventCode::BEGAN, touch);
}

void TouchInput::move(int id, const Vec2& point)
{
    Touch* touch = getTouch(id);
    if (!touch)
        return;
    touch->moveTo(point);
    dispatchTouch(EventTouch::EventCode::MOVED, touch);
}

void TouchInput::end(int id, const Vec2& point)
{
    Touch* touch = getTouch(id);
    if (!touch)
        return;
    // Moving to the same point would zero the delta. A touch moved from (0, 0) to (5, 0) and ended
    // at (5, 0) keeps its delta of (5, 0).
    if (touch->getLocation() != point)
        touch->moveTo(point);
    finish(id, EventTouch::EventCode::ENDED);
}

void TouchInput::end(int id)
{
    finish(id, EventTouch::EventCode::ENDED);
}

void TouchInput::cancel(int id)
{
    finish(id, EventTouch::EventCode::CANCELLED);
}

void TouchInput::cancelAll()
{
    auto& touches = state().touches;
    // Looks up the first entry afresh each round, because every cancel erases from the map and
    // listeners may change it too.
    while (!touches.empty())
        cancel(touches.begin()->first);
}

void TouchInput::tap(int id, const Vec2& point)
{
    begin(id, point);
    end(id, point);
}

bool TouchInput::isDown(int id)
{
    return state().touches.count(id) != 0;
}

std::size_t TouchInput::getActiveCount()
{
    return state().touches.size();
}

Touch* TouchInput::getTouch(int id)
{
    auto& touches = state().touches;
    auto it = touches.find(id);
    return it == touches.end() ? nullptr : it->second;
}

void TouchInput::pressKey(EventKeyboard::KeyCode key)
{
    EventKeyboard event(key, true);
    send(&event);
}

void TouchInput::releaseKey(EventKeyboard::KeyCode key)
{
    EventKeyboard event(key, false);
    send(&event);
}

void TouchInput::backKey()
{
    pressKey(EventKeyboard::KeyCode::KEY_BACK);
    releaseKey(EventKeyboard::KeyCode::KEY_BACK);
}

void TouchInput::mouseMove(const Vec2& point)
{
    EventMouse event(EventMouse::MouseEventType::MOUSE_MOVE);
    // The first call loads the last known location and the second shifts it to previous, so
    // getDelta covers this move.
    event.setCursorPosition(state().mouseLocation);
    event.setCursorPosition(point);
    state().mouseLocation = point;
    send(&event);
}

void TouchInput::reset()
{
    std::map<int, Touch*> old;
    // Emptied before the releases; the touches go without an ENDED or CANCELLED event.
    old.swap(state().touches);
    for (auto& entry : old)
        entry.second->release();
    state().mouseLocation = Vec2();
}

} // namespace eng
