/*
 * Checks the geometry of the ships and the neighbour rule of a board of ten columns and seven
 * rows, where a cell is row x 10 + column. Shapes come from a shared table that InitAllDef fills;
 * a test copies one, turns it, puts part 1 on a cell and reads back the cells of its parts. The
 * remaining tests cover input outside the ranges, building the table twice and moves over the
 * board's edge.
 */
#include <gtest/gtest.h>

#include <vector>

#include "games/battle_ship/BattleChip.h"

using ns_battle_ship::BattleChip;
using ns_battle_ship::CardRule;

namespace {

// The id has to be a known one, since the lookup's result is used without a null check. The ship
// is a copy, so turning it leaves the shared shape alone.
BattleChip Placed(int id, int rotation, int first)
{
    BattleChip::InitAllDef();
    BattleChip chip = *BattleChip::FindChipByID(id);
    chip.SetHorizontal(rotation);
    chip.SetFirstIndex(first);
    return chip;
}

std::vector<int> Cells(const BattleChip& chip)
{
    std::vector<int> cells;
    // Parts count from 1, and the list keeps their order, so comparing it checks the numbering as
    // well as the cells.
    for (int part = 1; part <= chip.GetBodyNum(); ++part)
        cells.push_back(chip.GetMapPosByIndex(part));
    return cells;
}

TEST(BattleChipTest, ShipsCoverTheirCellsInEveryRotation)
{
    struct Case {
        int id;
        int rotation;
        int first;
        std::vector<int> cells;
        int width;
        int height;
    };
    // The first cell is where part 1 lies, not the shape's corner. Each rotation is a quarter turn
    // clockwise: a straight ship runs down, left, up, then right, so ship 1 at 30 covers 20 after
    // two turns. Ship 52 at 21 has part 4 at 21 - 10 + 1 = 12.
    const Case cases[] = {
        {52, 0, 21, {21, 31, 41, 12, 22}, 2, 4},
        {22, 1, 44, {44, 43, 53}, 2, 2},
        {1, 2, 30, {30, 20}, 1, 2},
        {1, 1, 30, {30, 29}, 2, 1},
        {51, 0, 2, {2, 12, 22, 32, 42}, 1, 5},
        {51, 3, 20, {20, 21, 22, 23, 24}, 5, 1},
        {41, 2, 33, {33, 23, 13, 3}, 1, 4},
        {42, 0, 0, {0, 10, 20, 11}, 2, 3},
        {42, 1, 2, {2, 1, 0, 11}, 3, 2},
        {32, 3, 10, {10, 11, 1}, 2, 2},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.id << " rotation " << t.rotation);
        const BattleChip chip = Placed(t.id, t.rotation, t.first);
        EXPECT_EQ(t.cells, Cells(chip));
        EXPECT_EQ(t.width, chip.GetWidth());
        EXPECT_EQ(t.height, chip.GetHeight());
        EXPECT_EQ(t.rotation, chip.GetRotate());
    }
}

TEST(BattleChipTest, TurnedGridKeepsBodyNumbersAndStartsAtTheCorner)
{
    const BattleChip turned = Placed(22, 1, 0);
    EXPECT_EQ(1, turned.GridAt(1));
    EXPECT_EQ(2, turned.GridAt(0));
    // The shape's grid is five wide, so index 5 is column 0 of row 1.
    EXPECT_EQ(3, turned.GridAt(5));
    const BattleChip half = Placed(1, 2, 0);
    EXPECT_EQ(1, half.GridAt(5));
    EXPECT_EQ(2, half.GridAt(0));
}

TEST(BattleChipTest, PartOffsetsAndTheirLimits)
{
    for (int id : {1, 21, 22, 31, 32, 41, 42, 51, 52})
        for (int rotation = 0; rotation < 4; ++rotation) {
            const BattleChip chip = Placed(id, rotation, 33);
            EXPECT_EQ(0, chip.GetPos(1));
            EXPECT_EQ(0, chip.GetPos(6));
            EXPECT_EQ(-1, chip.GetMapPosByIndex(0));
            EXPECT_EQ(-1, chip.GetMapPosByIndex(6));
            EXPECT_EQ(-1, chip.GetFirstIndexByIndex(40, chip.GetBodyNum() + 1));
            for (int part = 1; part <= chip.GetBodyNum(); ++part)
                EXPECT_EQ(33, chip.GetFirstIndexByIndex(chip.GetMapPosByIndex(part), part));
        }
    // Ship 52: part 4 lies one column right of and one row above part 1.
    const BattleChip chip = Placed(52, 0, 21);
    // Three signed bytes are packed into one number: the column offset, the row offset and the
    // offset in the five-wide grid, here -1 x 5 + 1 = -4. Without the signed casts, -1 would read
    // as 255.
    const int pos = chip.GetPos(4);
    EXPECT_EQ(1, static_cast<signed char>(pos & 0xFF));
    EXPECT_EQ(-1, static_cast<signed char>((pos >> 8) & 0xFF));
    EXPECT_EQ(-4, static_cast<signed char>((pos >> 16) & 0xFF));
}

TEST(BattleChipTest, UnknownIdsRotationsAndCellsChangeNothing)
{
    BattleChip::InitAllDef();
    EXPECT_EQ(nullptr, BattleChip::FindChipByID(0));
    EXPECT_EQ(nullptr, BattleChip::FindChipByID(23));
    BattleChip chip = Placed(41, 0, 15);
    // Cells run from 0 to 69, and a cell outside them leaves the earlier one in place.
    chip.SetFirstIndex(70);
    chip.SetFirstIndex(-1);
    EXPECT_EQ(15, chip.GetFirstIndex());
    EXPECT_EQ(5, chip.GetFirstColumn());
    EXPECT_EQ(1, chip.GetFirstRow());
    // A rotation outside 0 to 3 empties the body, unlike a wrong cell, which is ignored.
    chip.SetHorizontal(4);
    EXPECT_EQ(0, chip.GetBodyNum());
    EXPECT_EQ(0, chip.GetWidth());

    BattleChip unknown = chip;
    unknown.SetType(99);
    unknown.SetHorizontal2(2);
    EXPECT_EQ(2, unknown.GetRotate());
    unknown.SetHorizontal(1);
    EXPECT_EQ(0, unknown.GetBodyNum());

    // Starts with three parts, unlike the emptied ship above, so the count can show whether the
    // grid was touched.
    BattleChip partial = Placed(21, 0, 0);
    partial.SetType(99);
    partial.SetHorizontal2(3);
    EXPECT_EQ(3, partial.GetBodyNum()); // the grid stays as it was
}

TEST(BattleChipTest, BuildingTheShapesTwiceKeepsOneBodyEach)
{
    BattleChip::InitAllDef();
    // The second build must not add its parts to those already there, or the counts would double.
    BattleChip::InitAllDef();
    const int parts[] = {2, 3, 3, 3, 3, 4, 4, 5, 5};
    const int ids[] = {1, 21, 22, 31, 32, 41, 42, 51, 52};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(parts[i], BattleChip::FindChipByID(ids[i])->GetBodyNum());
        EXPECT_EQ(ids[i], BattleChip::FindChipByID(ids[i])->GetType());
    }
    BattleChip shape;
    for (int i = 0; i < 7; ++i)
        shape.AddBody(static_cast<unsigned char>(i), 5); // row 5 lies outside the grid
    EXPECT_EQ(0, shape.GetBodyNum());
}

TEST(CardRuleTest, NeighboursStopAtTheEdges)
{
    struct Case {
        int cell;
        int direction;
        int neighbour;
    };
    // A step is checked by column as well as by range: 19 in direction 7 would otherwise be 30,
    // and 10 in direction 5 would be 19, both on the far side of the board.
    const Case cases[] = {
        {9, 4, -1},  {9, 2, -1},  {60, 6, -1}, {55, 0, 44}, {70, 1, -1}, {-1, 4, -1}, {0, 0, -1}, {0, 1, -1},
        {0, 3, -1},  {0, 4, 1},   {0, 6, 10},  {0, 7, 11},  {10, 5, -1}, {19, 7, -1}, {69, 7, -1}, {69, 0, 58},
        {35, 1, 25}, {35, 2, 26}, {35, 3, 34}, {35, 5, 44}, {35, 8, -1}, {35, -1, -1}, {61, 5, -1}, {51, 5, 60},
    };
    for (const Case& t : cases)
        EXPECT_EQ(t.neighbour, CardRule::GetMoveIndex(t.cell, t.direction)) << t.cell << " dir " << t.direction;
}

} // namespace
