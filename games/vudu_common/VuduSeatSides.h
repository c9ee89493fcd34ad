#pragma once

namespace ns_vudu_common {

// The side of the table a client seat sits on (0 left, 1 bottom, 2 right, 3 top) for the number
// of players; with three players seat 3 takes the right side when seat 0 holds the left one.
int seatSide(int seat, int playerCount, bool seatZeroTaken);

} // namespace ns_vudu_common
