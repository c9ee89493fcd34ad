/*
 * Turns the events of a dice notice into start times and the list left to play.
 */
#include "games/snakes/Snake_DicePlan.h"

namespace ns_snake_chess {

namespace {

constexpr double kRestrictionDelay = 1.0;
constexpr double kOwnMoveAfter = 1.0;
constexpr double kOtherMoveAfter = 1.35;

} // namespace

SnakeDicePlan SnakeDicePlan::Of(const std::vector<SnakeMapEvent>& events, bool ownThrow)
{
    SnakeDicePlan plan;
    if (IsDicePropThrow(events)) {
        // Relies on IsDicePropThrow accepting only lists of two or more events.
        plan.restriction = events[1].cType;
        plan.diceDelay = kRestrictionDelay;
        plan.queued.assign(events.begin() + 2, events.end());
    } else {
        plan.queued = events;
    }
    // 1.0 or 1.35 seconds without a prop, 2.0 or 2.35 with one.
    plan.moveDelay = plan.diceDelay + (ownThrow ? kOwnMoveAfter : kOtherMoveAfter);
    return plan;
}

} // namespace ns_snake_chess
