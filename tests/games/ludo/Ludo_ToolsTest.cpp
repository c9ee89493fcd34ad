/*
 * Checks the Ludo board rules against tables of worked values: where a step lies, which squares
 * are safe, which moves are legal, which piece auto play takes and how players rank. A piece's
 * step is -1 in its base, 0 to 50 on the shared ring and 51 to 56 in its own home column. Map
 * indexes number the ring 0 to 51 and then the four home columns, six squares each. The functions
 * are called without a table or view, so the tests need no fixture, and each loop prints its
 * inputs when a case fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "games/ludo/LudoPlayerInfo.h"
#include "games/ludo/Ludo_Tools.h"

using ns_ludo::LudoPlayerInfo;
using ns_ludo::Ludo_Tools;

namespace {

struct IndexCase {
    int uiPos;
    int step;
    int index;
};

TEST(LudoBoardTest, MapIndexFollowsEachCornersPath)
{
    // Corners 0 to 3 start at ring squares 39, 0, 13 and 26, and the ring wraps at 52: corner 0 at
    // step 13 is 39 + 13 = 52, so square 0, and corner 2 at step 50 is 63 - 52 = 11.
    const IndexCase cases[] = {
        {0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1},
        {0, 0, 39}, {1, 0, 0}, {2, 0, 13}, {3, 0, 26},
        {0, 12, 51}, {0, 13, 0}, {0, 50, 37}, {0, 51, 52}, {0, 56, 57},
        {1, 50, 50}, {1, 51, 58}, {1, 56, 63},
        {2, 50, 11}, {2, 51, 64}, {2, 56, 69},
        {3, 50, 24}, {3, 51, 70}, {3, 56, 75},
        // Outside the board: nothing is indexed.
        {-1, 0, -1}, {4, 0, -1}, {0, -2, -1}, {0, 57, -1}, {3, 127, -1},
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(Ludo_Tools::GetMapIndex(c.uiPos, c.step), c.index) << "uiPos " << c.uiPos << " step " << c.step;
}

TEST(LudoBoardTest, EveryPathRunsFiftyOneRingSquaresThenItsHomeColumn)
{
    for (int u = 0; u < 4; ++u) {
        std::vector<int> ring;
        for (int step = 0; step <= 50; ++step)
            ring.push_back(Ludo_Tools::GetMapIndex(u, step));
        std::sort(ring.begin(), ring.end());
        // After sorting, unique reaches the end only if no square repeats. The 51 steps thus cover
        // all ring squares but one, the square just before the start: 38 for corner 0.
        EXPECT_EQ(std::unique(ring.begin(), ring.end()), ring.end()) << "uiPos " << u;
        EXPECT_TRUE(std::all_of(ring.begin(), ring.end(), [](int i) { return i >= 0 && i < 52; }));
        // Corner 2 at step 56 gives 52 + 12 + 5 = 69, the last square of its column.
        for (int step = 51; step <= 56; ++step)
            EXPECT_EQ(Ludo_Tools::GetMapIndex(u, step), 52 + 6 * u + step - 51);
    }
}

struct PointCase {
    int uiPos;
    int step;
    int piece;
    eng::Vec2 point;
};

TEST(LudoBoardTest, MapPositionIsTheBaseSpotOrTheSquareBelow)
{
    // The piece number counts only at step -1, where it picks the spot in the base, so pieces 4
    // and -1 give the zero point there. On a square the result lies 22 below the table's point:
    // 276 becomes 254 at index 39.
    const PointCase cases[] = {
        {1, -1, 2, {189, -296}},
        {1, 0, 0, {275, -74}},
        {0, 56, 0, {0, 10}},
        {0, 0, 3, {52, 254}},   // 276 at map index 39
        {3, -1, 0, {-184, 242}},
        {2, 10, 1, {-319, -74}}, // map index 23
        {1, 10, 1, {52, -341}},  // map index 10, piece number ignored off the base
        // Outside the tables: the zero point.
        {1, -1, 4, {0, 0}}, {1, -1, -1, {0, 0}}, {4, -1, 0, {0, 0}}, {0, 57, 0, {0, 0}}, {-1, 3, 0, {0, 0}},
    };
    for (const PointCase& c : cases) {
        const eng::Vec2 p = Ludo_Tools::GetMapPosition(c.uiPos, c.step, c.piece);
        EXPECT_EQ(p, c.point) << "uiPos " << c.uiPos << " step " << c.step << " piece " << c.piece << " gave ("
                              << p.x << ", " << p.y << ")";
    }
}

TEST(LudoBoardTest, SafeSquaresAndTheHomeColumns)
{
    // The result has three values: 0 for an ordinary square, 1 for a safe one and 2 for 51 and
    // above. Safe squares lie 0 or 9 past a multiple of 13, and so do the starts, which is why
    // steps and map indexes agree on 1. They need not agree on 2: corner 0 at step 12 stands on
    // index 51.
    const std::pair<int, int> cases[] = {
        {0, 1}, {9, 1}, {13, 1}, {22, 1}, {26, 1}, {35, 1}, {39, 1}, {48, 1},
        {1, 0}, {8, 0}, {50, 0}, {-1, 0}, {-50, 0},
        {51, 2}, {52, 2}, {56, 2}, {75, 2}, {1000, 2},
    };
    for (const auto& [index, safe] : cases)
        EXPECT_EQ(Ludo_Tools::IsSafe(index), safe) << "index " << index;
    // A step counted from any start square is safe exactly when its square is.
    for (int u = 0; u < 4; ++u)
        for (int step = -1; step <= 56; ++step)
            EXPECT_EQ(Ludo_Tools::IsSafe(step) == 1, Ludo_Tools::IsSafe(Ludo_Tools::GetMapIndex(u, step)) == 1)
                << "uiPos " << u << " step " << step;
}

struct MoveCase {
    int step;
    int dice;
    bool can;
};

TEST(LudoBoardTest, WhenAPieceMayMove)
{
    // A piece leaves the base only on a six and must not pass 56: 50 + 6 fits, 51 + 6 = 57 does
    // not. Step and dice are each checked for range, so 60 with -10 fails although the sum is 50.
    const MoveCase cases[] = {
        {-1, 6, true}, {-1, 5, false}, {-1, 1, false},
        {50, 6, true}, {51, 6, false}, {51, 5, true}, {55, 1, true}, {53, 3, true}, {53, 4, false},
        {56, 1, false}, {56, 0, false}, {0, 1, true},
        // Values no server sends.
        {10, 0, false}, {10, 7, false}, {10, -3, false}, {-2, 6, false}, {57, 1, false}, {60, -10, false},
    };
    for (const MoveCase& c : cases)
        EXPECT_EQ(Ludo_Tools::IsCanMove(c.step, c.dice), c.can) << "step " << c.step << " dice " << c.dice;
}

struct AutoCase {
    const char* name;
    Ludo_Tools::SeatSteps steps;
    int dice;
    int piece;
};

TEST(LudoBoardTest, AutoPlayPicksTheFirstMovablePieceWithTheGreatestStep)
{
    constexpr int none = Ludo_Tools::kNoPiece;
    // In the first case 53 + 6 overshoots 56, the two tens tie and the lower number wins, and the
    // base piece at -1 comes last. A missing piece holds kNoPiece and is never chosen.
    const AutoCase cases[] = {
        {"six: the board beats the base, first of the equal steps", {-1, 10, 10, 53}, 6, 1},
        {"four: nothing can move", {53, 54, 56, -1}, 4, -1},
        {"six from the base only", {-1, -1, 56, 56}, 6, 0},
        {"a later greater step wins", {3, 20, 5, 40}, 2, 3},
        {"missing pieces are skipped", {none, 30, none, 12}, 1, 1},
        {"no roll yet", {0, 1, 2, 3}, -1, -1},
    };
    for (const AutoCase& c : cases)
        EXPECT_EQ(Ludo_Tools::GetAutoMovePiece(c.steps, c.dice), c.piece) << c.name;
}

TEST(LudoBoardTest, UIPositionsForTwoAndFourSeats)
{
    // With two seats the players sit at corners 3 and 1, whose starts 26 and 0 are half a ring
    // apart; seats 2 and 3 have no corner.
    const int two[] = {3, 1, -1, -1};
    const int four[] = {0, 1, 2, 3};
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(Ludo_Tools::GetUIPos(seat, 2), two[seat]) << "seat " << seat;
        EXPECT_EQ(Ludo_Tools::GetUIPos(seat, 4), four[seat]) << "seat " << seat;
    }
    for (int seat : {-1, 4, 9, 255})
        EXPECT_EQ(Ludo_Tools::GetUIPos(seat, 9), -1) << "seat " << seat;
}

LudoPlayerInfo record(int seat, int place, int kills, int sixes)
{
    LudoPlayerInfo info;
    info.cClientPos = static_cast<int8_t>(seat);
    info.cFinishPlace = static_cast<int8_t>(place);
    info.iKills = kills;
    info.iSixes = sixes;
    return info;
}

struct RankCase {
    const char* name;
    LudoPlayerInfo a;
    LudoPlayerInfo b;
    bool aFirst;
    bool bFirst;
};

TEST(LudoBoardTest, SortRankOrdersPlacesThenScoresThenTheLocalPlayer)
{
    // Places 1 to 3 come first, then 0 for still playing, then -1 for left. The tied scores fit a
    // kill worth three sixes: 2 * 3 + 1 = 1 * 3 + 4 = 7. Client seat 1 is the local player and
    // wins such a tie. Three times 0x7fffffff does not fit in 32 bits, hence the last case.
    const RankCase cases[] = {
        {"playing before left", record(0, 0, 0, 0), record(2, -1, 9, 9), true, false},
        {"first before second whatever the scores", record(0, 1, 0, 0), record(2, 2, 9, 9), true, false},
        {"third before playing", record(0, 3, 0, 0), record(2, 0, 5, 5), true, false},
        {"score breaks a tie", record(0, 0, 2, 2), record(2, 0, 2, 1), true, false},
        {"equal scores: the local player first", record(0, 0, 2, 1), record(1, 0, 1, 4), false, true},
        {"equal scores, neither local", record(0, 0, 2, 1), record(3, 0, 1, 4), false, false},
        {"huge counts do not overflow", record(0, 0, 0x7fffffff, 0), record(2, 0, 0x7ffffff0, 0), true, false},
    };
    // Each pair is compared both ways round. Two records that tie completely must give false
    // twice, as a sort needs a strict order.
    for (RankCase c : cases) {
        EXPECT_EQ(Ludo_Tools::SortRank(&c.a, &c.b), c.aFirst) << c.name;
        EXPECT_EQ(Ludo_Tools::SortRank(&c.b, &c.a), c.bFirst) << c.name;
    }
    LudoPlayerInfo one = record(1, 0, 0, 0);
    // A null record sorts behind a real one.
    EXPECT_TRUE(Ludo_Tools::SortRank(&one, nullptr));
    EXPECT_FALSE(Ludo_Tools::SortRank(nullptr, &one));
}

TEST(LudoBoardTest, SortRankSortsAResultBoard)
{
    // Seat 2 has a finishing place and leads, seats 1 and 3 tie at 3 points so the local seat 1
    // goes ahead, and seat 0 has left and comes last despite its high counts.
    std::vector<LudoPlayerInfo> records = {record(0, -1, 5, 5), record(1, 0, 1, 0), record(2, 2, 0, 0),
                                           record(3, 0, 0, 3)};
    std::vector<LudoPlayerInfo*> order;
    for (LudoPlayerInfo& r : records)
        order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), Ludo_Tools::SortRank);
    std::vector<int> seats;
    for (LudoPlayerInfo* r : order)
        seats.push_back(r->cClientPos);
    EXPECT_EQ(seats, (std::vector<int>{2, 1, 3, 0}));
}

} // namespace
