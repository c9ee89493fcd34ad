/*
 * Builds the two kinds of touch listener and keeps the claimed-touch list of the one-by-one kind.
 * A touch enters that list through claim and leaves through releaseClaim, and hasClaimed tells
 * whether it is there. The all-at-once kind keeps no touch state.
 */
#include "engine/events/EventListenerTouch.h"

namespace eng {

const EventListener::ListenerID EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";
const EventListener::ListenerID EventListenerTouchAllAtOnce::LISTENER_ID = "__touch_all_at_once";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return createAutoreleased<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::init()
{
    return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID);
}

// A touch is claimed through onTouchBegan, so the later callbacks alone do not make a listener
// available.
bool EventListenerTouchOneByOne::checkAvailable() const
{
    return static_cast<bool>(onTouchBegan);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const
{
    EventListenerTouchOneByOne* copy = create();
    copySettingsTo(copy);
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // The claimed touches are left out, so a clone starts with none and touches in progress stay
    // with the original.
    copy->m_swallowTouches = m_swallowTouches;
    return copy;
}

// Compares pointers, not touch IDs, so a different Touch object with the same ID does not count as
// claimed.
bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const
{
    for (Touch* claimed : m_claimedTouches)
        if (claimed == touch)
            return true;
    return false;
}

void EventListenerTouchOneByOne::claim(Touch* touch)
{
    if (!hasClaimed(touch))
        m_claimedTouches.pushBack(touch);
}

void EventListenerTouchOneByOne::releaseClaim(Touch* touch)
{
    m_claimedTouches.eraseObject(touch);
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

bool EventListenerTouchAllAtOnce::init()
{
    return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID);
}

bool EventListenerTouchAllAtOnce::checkAvailable() const
{
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const
{
    EventListenerTouchAllAtOnce* copy = create();
    copySettingsTo(copy);
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

} // namespace eng
