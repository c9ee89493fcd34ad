/*
 * Checks the board's pure arithmetic without a scene or a clock: where a square lies, how deep a
 * piece is drawn, which squares a walk visits and for how long, how ladders are split into hops
 * and segments, and how snake ids map to names and offsets. Most tests run a table of cases whose
 * expected values are worked out by hand, edges and out-of-range input included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "games/snakes/Snake_MapRules.h"

namespace rules = ns_snake_chess::maprules;

namespace {

// The centres of squares 0, 1 and 19. The first two give the column width and the first and last
// the row height, both 60 here.
const rules::Grid kGrid{eng::Vec2(100, 50), eng::Vec2(160, 50), eng::Vec2(100, 110)};

// For squares on the board only: any other fails the calling test, though the point is still
// returned.
eng::Vec2 Centre(int square)
{
    eng::Vec2 out;
    EXPECT_TRUE(rules::SquareCentre(kGrid, square, out)) << square;
    return out;
}

// Rows run back and forth: 10 stands above 9, 19 above 0, 99 at the end of row 9.
TEST(SnakeMapRulesTest, SquareGeometryAlternatesRows)
{
    // Odd rows run from right to left. Square 90 opens row 9, so it lies at x = 100 + 9 * 60 = 640
    // and y = 50 + 9 * 60 = 590, and 99 ends that row at x = 100.
    struct Case {
        int square;
        float x;
        float y;
    } cases[] = {{0, 100, 50}, {1, 160, 50}, {9, 640, 50}, {10, 640, 110}, {19, 100, 110},
                 {20, 100, 170}, {99, 100, 590}, {90, 640, 590}};
    for (const Case& c : cases) {
        const eng::Vec2 p = Centre(c.square);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.square;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.square;
    }
    EXPECT_FLOAT_EQ(Centre(10).x, Centre(9).x);
    EXPECT_FLOAT_EQ(Centre(19).x, Centre(0).x);
    // A square off the board returns false but still overwrites the point: x goes from 7 to the
    // 100 of square 0.
    for (int outside : {-1, 100, 127, -128}) {
        eng::Vec2 p(7, 7);
        EXPECT_FALSE(rules::SquareCentre(kGrid, outside, p)) << outside;
        EXPECT_FLOAT_EQ(p.x, 100);
    }
}

TEST(SnakeMapRulesTest, DepthFollowsTheRowAndSharedSquaresSpread)
{
    // Depth is 30 less 2 per row, plus 1 for a piece held above: square 55 in row 5 gives 20. The
    // step of 2 keeps a raised piece of row 1, at 29, behind row 0 at 30. Square -1 counts as row
    // 0.
    struct Case {
        int square;
        bool above;
        int z;
    } cases[] = {{-1, false, 30}, {-1, true, 31}, {0, false, 30}, {9, true, 31}, {10, false, 28},
                 {55, false, 20}, {99, false, 12}, {99, true, 13}};
    for (const Case& c : cases)
        EXPECT_EQ(rules::ChessZOrder(c.square, c.above), c.z) << c.square;
    const eng::Vec2 centre = Centre(42);
    EXPECT_FLOAT_EQ(rules::SpreadPosition(centre, 0).x, centre.x - 15);
    EXPECT_FLOAT_EQ(rules::SpreadPosition(centre, 1).x, centre.x + 15);
    EXPECT_FLOAT_EQ(rules::SpreadPosition(centre, 1).y, centre.y);
    EXPECT_FLOAT_EQ(rules::kSharedScale, 0.6f);
}

TEST(SnakeMapRulesTest, WalksAndTheirLength)
{
    // The first square takes 1/6 + 7/30 = 0.4 seconds and each further one 0.2 + 1/30, so 10 by 4
    // takes 1.1. Walks stop at 0 and 99. From -1 a piece only enters square 0, whatever the step,
    // even a negative one.
    struct Case {
        int from;
        int step;
        std::vector<int> squares;
        double seconds;
    } cases[] = {
        {10, 4, {11, 12, 13, 14}, 1.0 / 6 + 7.0 / 30 + 3 * (0.2 + 1.0 / 30)},
        {2, -3, {1, 0}, 1.0 / 6 + 7.0 / 30 + (0.2 + 1.0 / 30)},
        {97, 5, {98, 99}, 1.0 / 6 + 7.0 / 30 + (0.2 + 1.0 / 30)},
        {-1, 6, {0}, 1.0 / 6 + 0.3 + 7.0 / 15},
        {-1, -2, {0}, 1.0 / 6 + 0.3 + 7.0 / 15},
        {0, -1, {}, 0.0},
        {99, 3, {}, 0.0},
        {40, 1, {41}, 1.0 / 6 + 7.0 / 30},
        {50, 0, {}, 0.0},
        {120, 3, {}, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::WalkSquares(c.from, c.step), c.squares) << c.from << " " << c.step;
        EXPECT_NEAR(rules::WalkSeconds(c.from, c.step), c.seconds, 1e-9) << c.from << " " << c.step;
    }
}

TEST(SnakeMapRulesTest, LadderHopsByLength)
{
    // Up to 150 there is one hop per full 30. Longer ladders get one per full 60 but no fewer than
    // 5, so 180 and 330 both give 5 and 360 gives 6. Negative and NaN lengths give 0.
    struct Case {
        float distance;
        int hops;
    } cases[] = {{0, 0},   {29.9f, 0}, {30, 1},   {120, 4},  {150, 5}, {180, 5}, {299, 5},
                 {300, 5}, {330, 5},   {360, 6},  {600, 10}, {-5, 0},  {std::numeric_limits<float>::quiet_NaN(), 0},
                 {1e9f, rules::kMaxHops}};
    for (const Case& c : cases)
        EXPECT_EQ(rules::LadderHops(c.distance), c.hops) << c.distance;
}

// One segment per body height less the point of overlap; a body of 1 point or less (or none)
// and a ladder shorter than its parts give one, one that just fits none; huge ladders stop at the cap.
TEST(SnakeMapRulesTest, LadderSegmentsOverlapByOnePoint)
{
    // L is the distance less head, body and tail: 100 - 20 - 21 - 10 = 49. The divisor is the body
    // less 1, so a body of 1 would divide by zero and takes the fixed answer instead.
    struct Case {
        float distance;
        float head;
        float body;
        float tail;
        int segments;
    } cases[] = {
        {100, 20, 21, 10, 3},  // L = 49: ceil(50 / 20)
        {71, 20, 21, 10, 2},   // L = 20: ceil(21 / 20)
        {70, 20, 21, 10, 1},   // L = 19: exactly one
        {10, 20, 21, 10, 1},   // L + 1 < 0
        {50, 20, 21, 10, 0},   // L + 1 = 0: ceil(0), none beyond the layout's own
        {100, 20, 1, 10, 1},   // body 1 point high
        {100, 20, 0.5f, 10, 1},
        {100, 20, 0, 10, 1},
        {1e9f, 20, 21, 10, rules::kMaxLadderSegments},
        {std::numeric_limits<float>::quiet_NaN(), 20, 21, 10, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::LadderSegments(c.distance, c.head, c.body, c.tail), c.segments) << c.distance << " " << c.body;
}

TEST(SnakeMapRulesTest, StarCardEndsAfterItsFlip)
{
    // A flip of 2/3 ends the card at 3.2 seconds, and a longer or shorter one shifts the end by
    // the difference: 1.5 gives about 4.03 and 0 gives about 2.53, with no lower bound.
    for (double flip : {2.0 / 3, 1.0, 1.5, 0.0})
        EXPECT_NEAR(rules::StarCardEnd(flip), 3 + (flip - 2.0 / 3) + 0.2, 1e-12) << flip;
    EXPECT_NEAR(rules::StarCardEnd(1.0), 3.0 + 1.0 / 3 + 0.2, 1e-12);
}

TEST(SnakeMapRulesTest, SnakeNamesByIdAndTheirOffsets)
{
    // Ids 22 and 32 share the name 3b, the index 3 and one offset. The index is the number at the
    // front of the name, and ids without an offset of their own, such as 14 and -3, get zero.
    struct Case {
        int id;
        const char* name;
        int index;
        float dx;
        float dy;
    } cases[] = {{1, "1", 1, 15, 15}, {5, "5", 5, 20, 15}, {22, "3b", 3, 25, 10}, {32, "3b", 3, 25, 10},
                 {82, "9b", 9, 20, 10}, {14, "14", 14, 0, 0}, {-3, "-3", -3, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(rules::SnakeName(c.id), c.name);
        EXPECT_EQ(rules::SnakeIndex(c.id), c.index);
        EXPECT_FLOAT_EQ(rules::SnakeBodyOffset(c.id).x, c.dx);
        EXPECT_FLOAT_EQ(rules::SnakeBodyOffset(c.id).y, c.dy);
    }
}

} // namespace
