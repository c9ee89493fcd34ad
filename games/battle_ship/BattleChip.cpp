/*
 * Builds nine ship shapes as numbered cells in a 5 x 5 grid and converts between a body part and
 * the board cell it covers. InitAllDef fills the static shapes and has to run before FindChipByID
 * is useful, because until then they are empty grids. A ship takes its id through SetType, gets
 * its turned grid from the static shape through SetHorizontal, and its board position through
 * SetFirstIndex. GetMapPosByIndex and GetFirstIndexByIndex then combine that grid with the board's
 * row width of 10.
 */
#include "games/battle_ship/BattleChip.h"

#include "engine/base/Clock.h"

namespace ns_battle_ship {

BattleChip BattleChip::Chip_1;
BattleChip BattleChip::Chip_21;
BattleChip BattleChip::Chip_22;
BattleChip BattleChip::Chip_31;
BattleChip BattleChip::Chip_32;
BattleChip BattleChip::Chip_41;
BattleChip BattleChip::Chip_42;
BattleChip BattleChip::Chip_51;
BattleChip BattleChip::Chip_52;

namespace {

// The order of the cells matters, as it numbers the body parts: for id 52 part 1 lies at grid
// index 5 and part 4 at index 1.
struct ShapeDef {
    BattleChip* chip;
    int id;
    int parts[5]; // grid indexes of body parts 1..n, -1 after the last
};

void Build(const ShapeDef& def)
{
    *def.chip = BattleChip();
    // Stops at the first -1; a five-part shape has none and ends with the array. Index 6 becomes
    // column 1, row 1.
    for (int index : def.parts) {
        if (index < 0)
            break;
        def.chip->AddBody(static_cast<unsigned char>(index % BattleChip::kGridSide),
                          static_cast<unsigned char>(index / BattleChip::kGridSide));
    }
    def.chip->SetType(def.id);
}

// Column offset, row offset and grid offset packed as three signed bytes.
int PackOffset(int dx, int dy)
{
    // Each value is masked to its byte so that a negative one does not spill into its neighbours.
    // Column 1, row -1 gives grid offset -4 and packs to 0xFCFF01.
    const int grid = dy * BattleChip::kGridSide + dx;
    return (dx & 0xFF) | ((dy & 0xFF) << 8) | ((grid & 0xFF) << 16);
}

// The cast to signed char brings the sign back: byte 0xFF reads as -1, not 255.
int OffsetColumn(int packed) { return static_cast<signed char>(packed & 0xFF); }
int OffsetRow(int packed) { return static_cast<signed char>((packed >> 8) & 0xFF); }

} // namespace

void BattleChip::InitAllDef()
{
    static bool built = false;
    if (built)
        return;
    built = true;
    // Some ids share the same cells (21 and 31, 22 and 32) and differ in the id alone, so a shape
    // cannot be told from its grid.
    const ShapeDef defs[] = {
        {&Chip_1, 1, {0, 5, -1, -1, -1}},    {&Chip_21, 21, {0, 5, 10, -1, -1}}, {&Chip_22, 22, {0, 5, 6, -1, -1}},
        {&Chip_31, 31, {0, 5, 10, -1, -1}},  {&Chip_32, 32, {0, 5, 6, -1, -1}},  {&Chip_41, 41, {0, 5, 10, 15, -1}},
        {&Chip_42, 42, {0, 5, 10, 6, -1}},   {&Chip_51, 51, {0, 5, 10, 15, 20}}, {&Chip_52, 52, {5, 10, 15, 1, 6}},
    };
    for (const ShapeDef& def : defs)
        Build(def);
}

const BattleChip* BattleChip::FindChipByID(int id)
{
    switch (id) {
    case 1: return &Chip_1;
    case 21: return &Chip_21;
    case 22: return &Chip_22;
    case 31: return &Chip_31;
    case 32: return &Chip_32;
    case 41: return &Chip_41;
    case 42: return &Chip_42;
    case 51: return &Chip_51;
    case 52: return &Chip_52;
    default: return nullptr;
    }
}

void BattleChip::AddBody(unsigned char column, unsigned char row)
{
    // Only the combined index is checked, so the column must stay within 0..4: column 5, row 0
    // would land at index 5, the start of row 1.
    const int index = row * kGridSide + column;
    if (index >= kGridCells)
        return;
    // The next number follows the highest one present, so the order of the calls decides the part
    // numbers.
    m_cGrid[index] = static_cast<signed char>(GetBodyNum() + 1);
}

int BattleChip::GetWidth() const
{
    // Measured from column 0 to the last used one, so empty columns on the left would count; an
    // empty grid gives 0.
    int width = 0;
    for (int i = 0; i < kGridCells; ++i)
        if (m_cGrid[i] != 0 && i % kGridSide + 1 > width)
            width = i % kGridSide + 1;
    return width;
}

int BattleChip::GetHeight() const
{
    int height = 0;
    for (int i = 0; i < kGridCells; ++i)
        if (m_cGrid[i] != 0 && i / kGridSide + 1 > height)
            height = i / kGridSide + 1;
    return height;
}

int BattleChip::GetBodyNum() const
{
    // The highest part number equals the count because AddBody numbers the parts without gaps.
    int most = 0;
    for (signed char part : m_cGrid)
        if (part > most)
            most = part;
    return most;
}

// Turns within the shape's own height and width, which keeps the result against the upper left
// corner. The grid is cleared before the source is read, so the source must be another object.
void BattleChip::FillTurned(const BattleChip& shape, int rotation)
{
    for (signed char& cell : m_cGrid)
        cell = 0;
    if (!IsRotation(rotation))
        return;
    const int h = shape.GetHeight();
    const int w = shape.GetWidth();
    for (int i = 0; i < kGridCells; ++i) {
        if (shape.m_cGrid[i] == 0)
            continue;
        const int r = i / kGridSide;
        const int c = i % kGridSide;
        int nr = r;
        int nc = c;
        // For id 52 (height 4, width 2) a single quarter turn moves part 1 from row 1, column 0 to
        // row 0, column 2, that is from index 5 to 2.
        if (rotation == 1) {
            nr = c;
            nc = h - 1 - r;
        } else if (rotation == 2) {
            nr = h - 1 - r;
            nc = w - 1 - c;
        } else if (rotation == 3) {
            nr = w - 1 - c;
            nc = r;
        }
        m_cGrid[nr * kGridSide + nc] = shape.m_cGrid[i];
    }
}

void BattleChip::SetHorizontal(int rotation)
{
    m_iRotate = rotation;
    // Starts from the static shape and not from the current grid, so turns do not add up: calling
    // this twice with 1 leaves one quarter turn.
    const BattleChip* shape = FindChipByID(m_iType);
    FillTurned(shape ? *shape : BattleChip(), rotation);
}

void BattleChip::SetHorizontal2(int rotation)
{
    m_iRotate = rotation;
    // The shape is passed by reference here, so a static shape must not call this on itself; its
    // grid would be cleared before it is read.
    if (const BattleChip* shape = FindChipByID(m_iType))
        FillTurned(*shape, rotation);
}

int BattleChip::GridIndexOf(int part) const
{
    for (int i = 0; i < kGridCells; ++i)
        if (m_cGrid[i] == part)
            return i;
    return -1;
}

int BattleChip::GetPos(int part) const
{
    // The result 0 is ambiguous, being also the true offset of part 1, which is why the callers
    // below check the part number first.
    if (part < 1 || part > kMaxParts)
        return 0;
    const int first = GridIndexOf(1);
    const int at = GridIndexOf(part);
    if (first < 0 || at < 0)
        return 0;
    return PackOffset(at % kGridSide - first % kGridSide, at / kGridSide - first / kGridSide);
}

void BattleChip::SetFirstIndex(int cell)
{
    // A cell off the board leaves index, column and row as they were, so the three stay in step.
    // Cell 47 gives column 7, row 4.
    if (!IsMapCell(cell))
        return;
    m_cFirstIndex = static_cast<signed char>(cell);
    m_cFirstColumn = static_cast<signed char>(cell % kMapColumns);
    m_cFirstRow = static_cast<unsigned char>(cell / kMapColumns);
}

int BattleChip::GetMapPosByIndex(int part) const
{
    if (part < 1 || part > GetBodyNum())
        return -1;
    // Plain arithmetic without a test of the board's edges. Id 52 unturned on first cell 30 puts
    // part 4 on 30 + 1 - 10 = 21; a caller placing a ship has to check separately that no part
    // wraps into another row.
    const int offset = GetPos(part);
    return m_cFirstIndex + OffsetColumn(offset) + kMapColumns * OffsetRow(offset);
}

int BattleChip::GetFirstIndexByIndex(int cell, int part) const
{
    if (part < 1 || part > GetBodyNum())
        return -1;
    // The inverse of GetMapPosByIndex: part 4 of id 52 on cell 21 gives 21 - 1 + 10 = 30. The
    // result can lie off the board, so test it before use.
    const int offset = GetPos(part);
    return cell - OffsetColumn(offset) - kMapColumns * OffsetRow(offset);
}

int CardRule::GetMoveIndex(int cell, int direction)
{
    if (!IsMapCell(cell) || direction < 0 || direction > 7)
        return -1;
    const int column = cell % kMapColumns;
    const int row = cell / kMapColumns;
    // Sideways steps need the column tests because cell numbers run on across rows: left of cell
    // 10 would otherwise be 9, the far end of the row above.
    const bool left = column == 0;
    const bool right = column == kMapColumns - 1;
    const bool top = row == 0;
    const bool bottom = row == kMapRows - 1;
    switch (direction) {
    case 0: return left || top ? -1 : cell - 11;
    case 1: return top ? -1 : cell - 10;
    case 2: return right || top ? -1 : cell - 9;
    case 3: return left ? -1 : cell - 1;
    case 4: return right ? -1 : cell + 1;
    case 5: return left || bottom ? -1 : cell + 9;
    case 6: return bottom ? -1 : cell + 10;
    default: return right || bottom ? -1 : cell + 11;
    }
}

int64_t CardRule::GetNowTime_MilliSecond_Phone()
{
    return eng::Clock::getInstance().nowMilliseconds();
}

} // namespace ns_battle_ship
