#pragma once

#include <functional>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace eng {

class Event;

// Touches one at a time: a touch that onTouchBegan claims comes back for its later phases.
class EventListenerTouchOneByOne : public EventListener {
public:
    static const ListenerID LISTENER_ID;
    using TouchBeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();
    bool init();

    // A swallowed claim hides the touch from every later listener.
    void setSwallowTouches(bool needSwallow) { m_swallowTouches = needSwallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }

    bool checkAvailable() const override;
    EventListenerTouchOneByOne* clone() const override;

    // Touches this listener claimed and that have not ended yet.
    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void releaseClaim(Touch* touch);
    std::size_t getClaimedTouchCount() const { return m_claimedTouches.size(); }

    TouchBeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

private:
    bool m_swallowTouches = false;
    Vector<Touch*> m_claimedTouches;
};

// All unswallowed touches of an event at once.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static const ListenerID LISTENER_ID;
    using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();
    bool init();

    bool checkAvailable() const override;
    EventListenerTouchAllAtOnce* clone() const override;

    TouchesCallback onTouchesBegan;
    TouchesCallback onTouchesMoved;
    TouchesCallback onTouchesEnded;
    TouchesCallback onTouchesCancelled;
};

} // namespace eng
