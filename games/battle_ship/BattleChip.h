#pragma once

#include <cstdint>

namespace ns_battle_ship {

// The board: 7 rows of 10 cells, cell = row * 10 + column.
constexpr int kMapColumns = 10;
constexpr int kMapRows = 7;
constexpr int kMapCells = kMapColumns * kMapRows;

constexpr bool IsMapCell(int cell) { return cell >= 0 && cell < kMapCells; }
constexpr bool IsRotation(int rotation) { return rotation >= 0 && rotation <= 3; }

// One ship: its shape in a 5 x 5 grid (0 empty, 1..5 the body part lying there), its id, the
// board cell of body part 1 and the rotation (quarter turns clockwise). Copied by value.
class BattleChip {
public:
    static constexpr int kGridSide = 5;
    static constexpr int kGridCells = kGridSide * kGridSide;
    static constexpr int kMaxParts = 6;

    BattleChip() = default;

    // Builds the nine shapes once.
    static void InitAllDef();
    // The shape of an id, null for an id without one.
    static const BattleChip* FindChipByID(int id);

    void AddBody(unsigned char column, unsigned char row);
    int GetType() const { return m_iType; }
    int GetWidth() const;
    int GetHeight() const;
    int GetBodyNum() const;
    // Turns the shape of the own id; an id without a shape or a rotation outside 0..3 leaves
    // the grid empty.
    void SetHorizontal(int rotation);
    // The same, but an id without a shape only stores the rotation.
    void SetHorizontal2(int rotation);
    int GetRotate() const { return m_iRotate; }
    // Offset of a body part from part 1: column in bits 0..7, row in 8..15, grid offset in
    // 16..23 (each signed); 0 for a part outside 1..6 or not in the grid.
    int GetPos(int part) const;
    // Cells 0..69 only.
    void SetFirstIndex(int cell);
    int GetFirstIndex() const { return m_cFirstIndex; }
    int GetFirstColumn() const { return m_cFirstColumn; }
    int GetFirstRow() const { return m_cFirstRow; }
    // The board cell of a body part; -1 for a part outside 1..GetBodyNum().
    int GetMapPosByIndex(int part) const;
    // The first cell that puts body part `part` on `cell`; -1 for a part outside 1..GetBodyNum().
    int GetFirstIndexByIndex(int cell, int part) const;
    signed char GridAt(int index) const { return index >= 0 && index < kGridCells ? m_cGrid[index] : 0; }
    void SetType(int id) { m_iType = id; }

private:
    // Grid index of a body part, -1 when absent.
    int GridIndexOf(int part) const;
    void FillTurned(const BattleChip& shape, int rotation);

    signed char m_cGrid[kGridCells] = {};
    int32_t m_iType = 0;
    signed char m_cFirstColumn = 0;
    unsigned char m_cFirstRow = 0;
    signed char m_cFirstIndex = 0;
    int32_t m_iRotate = 0;

public:
    static BattleChip Chip_1, Chip_21, Chip_22, Chip_31, Chip_32, Chip_41, Chip_42, Chip_51, Chip_52;
};

// Small board helpers of the game.
class CardRule {
public:
    // The neighbour of a cell in a direction (0 upper left, 1 up, 2 upper right, 3 left, 4 right,
    // 5 lower left, 6 down, 7 lower right); -1 when there is none.
    static int GetMoveIndex(int cell, int direction);
    // Wall clock in milliseconds since the epoch.
    static int64_t GetNowTime_MilliSecond_Phone();
};

} // namespace ns_battle_ship
