#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace ns_snake_chess {

// The board's geometry and pacing: square centres from the three marker nodes, piece depths,
// the squares and length of a walk and the hops of a ladder climb.
namespace maprules {

constexpr int kRowSize = 10;
constexpr int kBaseZOrder = 30;
constexpr float kSpread = 15.0f;
constexpr float kSharedScale = 0.6f;
constexpr float kHopLength = 30.0f;
constexpr int kMaxHops = 64;

// "map_1" the centre of square 0, "map_2" the next square of its row, "map_3" the one above.
struct Grid {
    eng::Vec2 first;
    eng::Vec2 next;
    eng::Vec2 above;
};

// False (and the first square's centre) for a square outside 0..99.
bool SquareCentre(const Grid& grid, int square, eng::Vec2& out);
// 30 - 2 x row on the board, 30 on the start spot; one more when lifted for a move.
int ChessZOrder(int square, bool above);
// Where two pieces that share a square stand: seat 0 left of the centre, seat 1 right.
eng::Vec2 SpreadPosition(const eng::Vec2& centre, int seat);

// The squares a walk of `step` from `current` passes, its end clamped to 0..99; empty when it
// goes nowhere. From the start spot (-1) a walk is the one move to square 0.
std::vector<int> WalkSquares(int current, int step);
// Seconds from the start of a walk to its end step.
double WalkSeconds(int current, int step);
// Hops of a climb over `distance` points: n = distance / 30 hops up to 5, 5 up to 9, then n / 2.
int LadderHops(float distance);

// Seconds from a star's take to its card's end, `flip` the length of the star's turn animation.
double StarCardEnd(double flip);

constexpr int kMaxLadderSegments = 200;
// Body segments of a ladder over `distance` points with its head, body and tail parts; one
// when the free length is negative or the body is 1 point high or less, none when the parts just
// fit, never above the cap.
int LadderSegments(float distance, float headHeight, float bodyHeight, float tailY);

// A snake's name part, index and body offset by its id.
std::string SnakeName(int id);
int SnakeIndex(int id);
eng::Vec2 SnakeBodyOffset(int id);

} // namespace maprules
} // namespace ns_snake_chess
