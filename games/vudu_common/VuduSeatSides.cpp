/*
 * Picks a table side by early returns whose order matters: seat 1 is settled first, then the
 * player count decides how the remaining seats spread out.
 */
#include "games/vudu_common/VuduSeatSides.h"

namespace ns_vudu_common {

namespace {
constexpr int kLeft = 0;
constexpr int kBottom = 1;
constexpr int kRight = 2;
constexpr int kTop = 3;
} // namespace

int seatSide(int seat, int playerCount, bool seatZeroTaken)
{
    if (seat == 1)
        return kBottom;
    if (playerCount == 2)
        return kTop;
    if (playerCount == 3) {
        if (seat == 0)
            return kLeft;
        // With seat 0 empty, seat 3 goes left and seat 2 keeps the right.
        if (seat == 3)
            return seatZeroTaken ? kRight : kLeft;
        return kRight;
    }
    if (seat == 0)
        return kLeft;
    return seat == 2 ? kRight : kTop;
}

} // namespace ns_vudu_common
