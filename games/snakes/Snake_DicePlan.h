#pragma once

#include <vector>

#include "games/snakes/SnakeMessages.h"

namespace ns_snake_chess {

// What a dice notice starts: under a dice prop the restriction shows first (its type), the dice
// waits `diceDelay` and the move starts `moveDelay` after the notice; `queued` are the events
// the board plays.
struct SnakeDicePlan {
    int restriction = 0; // 18 or 19 under a dice prop, else 0
    double diceDelay = 0.0;
    double moveDelay = 0.0;
    std::vector<SnakeMapEvent> queued;

    static SnakeDicePlan Of(const std::vector<SnakeMapEvent>& events, bool ownThrow);
};

} // namespace ns_snake_chess
