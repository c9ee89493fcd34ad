#pragma once

#include <cstddef>

#include "engine/base/Types.h"
#include "engine/events/EventKeyboard.h"

namespace eng {

class Touch;

// Entry point for touches (and keys, mouse moves) from the host and the tests. Points are world
// (design) points; every call dispatches one event through the director's dispatcher. Touches
// are told apart by id. The active touches are dropped when the dispatcher goes away.
class TouchInput {
public:
    // A begin with an id already down cancels the old touch first.
    static void begin(int id, const Vec2& point);
    // Moves and ends of ids that are not down are ignored.
    static void move(int id, const Vec2& point);
    static void end(int id, const Vec2& point);
    static void end(int id);
    static void cancel(int id);
    static void cancelAll();
    // Begin, then end at the same point.
    static void tap(int id, const Vec2& point);

    static bool isDown(int id);
    static std::size_t getActiveCount();
    // The live touch of an id (null when it is not down).
    static Touch* getTouch(int id);

    static void pressKey(EventKeyboard::KeyCode key);
    static void releaseKey(EventKeyboard::KeyCode key);
    // Press and release of the device back key.
    static void backKey();
    // Feeds the mouse-move hook and the mouse listeners.
    static void mouseMove(const Vec2& point);

    // Drops the active touches without dispatching anything.
    static void reset();
    static void destroyInstance() { reset(); }
};

} // namespace eng
