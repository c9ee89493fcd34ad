/*
 * Computes board positions, walk paths, timings and ladder sizes from the arguments and fixed
 * constants, and looks up snake shapes by id. No state is kept, so calls may come in any order.
 * WalkSeconds counts the list that WalkSquares builds, which keeps a walk's time in step with its
 * path. An unknown snake id falls back to the id itself or a default offset.
 */
#include "games/snakes/Snake_MapRules.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "games/snakes/SnakeMessages.h"

namespace ns_snake_chess::maprules {

namespace {

constexpr double kFirstWait = 1.0 / 6;
constexpr double kFirstStep = 7.0 / 30;
constexpr double kStep = 0.2;
constexpr double kStepWait = 1.0 / 30;
constexpr double kStartMove = 0.3;
constexpr double kStartWait = 7.0 / 15;

} // namespace

bool SquareCentre(const Grid& grid, int square, eng::Vec2& out)
{
    out = grid.first;
    if (!IsSquare(square)) {
        eng::log("ERROR::GetPositionByPos square [%d] outside the board", square);
        return false;
    }
    const int row = square / kRowSize;
    const int column = square % kRowSize;
    const float dx = grid.next.x - grid.first.x;
    const float dy = grid.above.y - grid.first.y;
    // Odd rows run backwards: square 10 has row 1 and column 0, which gives nine steps of dx and
    // puts it straight above square 9.
    out.x = grid.first.x + dx * static_cast<float>(row % 2 == 0 ? column : kRowSize - 1 - column);
    out.y = grid.first.y + dy * static_cast<float>(row);
    return true;
}

int ChessZOrder(int square, bool above)
{
    // Rows lie 2 apart so that a lifted piece stays under the row below it: square 25 gets 26, or
    // 27 when lifted, while row 1 has 28.
    const int base = IsSquare(square) ? kBaseZOrder - 2 * (square / kRowSize) : kBaseZOrder;
    return base + (above ? 1 : 0);
}

eng::Vec2 SpreadPosition(const eng::Vec2& centre, int seat)
{
    return eng::Vec2(centre.x + (seat == 0 ? -kSpread : kSpread), centre.y);
}

std::vector<int> WalkSquares(int current, int step)
{
    if (current == kStartSpot)
        return {0};
    if (!IsSquare(current))
        return {};
    // A walk stops at the finish and does not turn back: 6 from square 97 passes 98 and 99.
    const int end = std::clamp(current + step, 0, kFinishSquare);
    const int dir = step > 0 ? 1 : -1;
    std::vector<int> squares;
    if (end == current)
        return squares;
    squares.push_back(current + dir);
    // The steps after the first run towards the end only when it lies that way.
    for (int q = current + 2 * dir; (end - q) * dir >= 0; q += dir)
        squares.push_back(q);
    return squares;
}

double WalkSeconds(int current, int step)
{
    if (current == kStartSpot)
        return kFirstWait + kStartMove + kStartWait;
    const std::size_t steps = WalkSquares(current, step).size();
    // Guards the unsigned steps - 1 below against wrapping. Three squares take 1/6 + 7/30 + 2 x
    // 7/30, about 0.87 seconds.
    if (steps == 0)
        return 0.0;
    return kFirstWait + kFirstStep + static_cast<double>(steps - 1) * (kStep + kStepWait);
}

int LadderHops(float distance)
{
    if (!(distance >= kHopLength))
        return 0;
    // 95 points give 3 hops; 420 points give n = 14 and so 7. The cap comes before the cast, so a
    // huge distance cannot overflow int.
    const double n = std::floor(static_cast<double>(distance) / kHopLength);
    int hops = 0;
    if (n <= 5)
        hops = static_cast<int>(n);
    else if (n <= 9)
        hops = 5;
    else
        hops = static_cast<int>(std::min(n / 2, static_cast<double>(kMaxHops)));
    return hops;
}

double StarCardEnd(double flip) { return 3.0 + (flip - 2.0 / 3) + 0.2; }

int LadderSegments(float distance, float headHeight, float bodyHeight, float tailY)
{
    const double free = static_cast<double>(distance) - headHeight - bodyHeight - tailY;
    const double step = static_cast<double>(bodyHeight) - 1;
    // The negated tests catch NaN too, and past them the divisor is positive. With 119 free and a
    // body of 21, 120 / 20 gives 6 segments.
    if (!(free + 1 >= 0) || !(step > 0))
        return 1;
    const double n = std::ceil((free + 1) / step);
    return static_cast<int>(std::min(n, static_cast<double>(kMaxLadderSegments)));
}

namespace {

struct SnakeShape {
    int id;
    const char* name;
    int index;
    float dx;
    float dy;
};

// Ids 22 and 32 share the index and offset of snake 3, and 82 those of snake 9, under names of
// their own.
const SnakeShape kSnakes[] = {
    {1, "1", 1, 15, 15}, {2, "2", 2, 20, 10},  {3, "3", 3, 25, 10},   {4, "4", 4, 25, 10},
    {5, "5", 5, 20, 15}, {6, "6", 6, 25, 0},   {7, "7", 7, 26, 6},    {8, "8", 8, 20, 6},
    {9, "9", 9, 20, 10}, {22, "3b", 3, 25, 10}, {32, "3b", 3, 25, 10}, {82, "9b", 9, 20, 10},
};

const SnakeShape* FindSnake(int id)
{
    for (const SnakeShape& shape : kSnakes) {
        if (shape.id == id)
            return &shape;
    }
    return nullptr;
}

} // namespace

std::string SnakeName(int id)
{
    const SnakeShape* shape = FindSnake(id);
    return shape ? shape->name : std::to_string(id);
}

int SnakeIndex(int id)
{
    const SnakeShape* shape = FindSnake(id);
    return shape ? shape->index : id;
}

eng::Vec2 SnakeBodyOffset(int id)
{
    const SnakeShape* shape = FindSnake(id);
    return shape ? eng::Vec2(shape->dx, shape->dy) : eng::Vec2();
}

} // namespace ns_snake_chess::maprules
