/*
 * Holds the fixed data of the three goal sizes and turns a spot into animation names and
 * movements. The column count, 6, 5 or 4, selects the table set, and a spot is counted row by row
 * from the top left over three rows. The static functions work from their arguments alone, while
 * the dive tables are filled in the constructor and read through const lookups. Spots outside the
 * grid give an empty or zero result, which callers have to expect.
 */
#include "games/lucky_football/LuckyFootballDoorTables.h"


namespace ns_lucky_football {

namespace {

// Indexed by door mode, 0 to 2. The goals get smaller and have 6, 5 and 4 columns in this order.
const DoorModeLayout kLayouts[3] = {
    {"Soccer_door_L.png", 902, 372, 6, 3, 140, 117, 100, 50},
    {"Soccer_door_M.png", 773, 349, 5, 3, 150, 110, 84, 44},
    {"Soccer_door_S.png", 614, 340, 4, 3, 147, 106, 86, 48},
};

// Grid checks, flight names and the length of the dive tables build on three rows, so another row
// count needs changes in all of them.
constexpr int kRows = 3;
// The lookups return references, so their empty results must be objects that outlive the call.
const std::string kNoName;
const std::vector<std::string> kNoNames;

using Names = std::vector<std::string>;

} // namespace

LuckyFootballDoorTables::LuckyFootballDoorTables()
{
    // One entry for each spot, row by row: 18 for 6 columns, 15 for 5 and 12 for 4. Jump, move and
    // goal tables share this index, so an entry added or removed in one shifts it against the
    // others.
    m_vcSaveJumpL = {"jump_LT_1", "jump_LT_1", "jump_MID_2", "jump_MID_2", "jump_RT_7", "jump_RT_7",
                     "jump_LT_6", "jump_LT_6", "jump_LT_6", "jump_MID_1", "jump_RT_4", "jump_RT_4",
                     "jump_LT_4", "jump_LT_3", "jump_LT_3", "jump_RT_3", "jump_RT_3", "jump_RT_2"};
    // How far the keeper is moved during the save of the same index. With 6 columns, spot 3 plays
    // "jump_MID_2" and moves by (80, -50).
    m_vcSaveMoveL = {{0, 0}, {0, 0}, {-87, -50}, {80, -50}, {0, 0},   {0, 0},  {0, 0},   {0, 0},  {0, 0},
                     {0, 0}, {0, 0}, {0, 0},     {-80, 0},  {-80, 0}, {0, 0},  {-30, 0}, {10, 0}, {80, 0}};
    // The dives to choose from when the ball goes in. One is drawn at random, so a name listed
    // twice would come up twice as often.
    m_vcGoalJumpL = {
        Names{"jump_LT_4", "jump_MID_1", "jump_RT_7", "jump_RT_4", "jump_RT_5"},
        Names{"jump_LT_4", "jump_MID_1", "jump_RT_7", "jump_RT_4", "jump_RT_5"},
        Names{"jump_LT_4", "jump_RT_7", "jump_RT_4", "jump_RT_2"},
        Names{"jump_LT_1", "jump_LT_6", "jump_LT_4", "jump_LT_5"},
        Names{"jump_LT_1", "jump_LT_5", "jump_LT_6", "jump_LT_4", "jump_RT_2"},
        Names{"jump_LT_1", "jump_LT_5", "jump_LT_6", "jump_LT_4", "jump_RT_2"},
        Names{"jump_RT_5", "jump_RT_4", "jump_RT_2", "jump_MID_1"},
        Names{"jump_RT_5", "jump_RT_4", "jump_RT_2", "jump_MID_1"},
        Names{"jump_RT_5", "jump_RT_6", "jump_RT_4"},
        Names{"jump_LT_4", "jump_LT_2", "jump_LT_6"},
        Names{"jump_LT_5", "jump_LT_6", "jump_LT_2"},
        Names{"jump_MID_1", "jump_LT_6", "jump_LT_2"},
        Names{"jump_RT_5", "jump_RT_4", "jump_RT_2"},
        Names{"jump_RT_5", "jump_RT_4", "jump_RT_2"},
        Names{"jump_RT_5", "jump_RT_4", "jump_RT_2"},
        Names{"jump_LT_4", "jump_LT_2"},
        Names{"jump_LT_6", "jump_LT_4", "jump_LT_2", "jump_MID_2"},
        Names{"jump_LT_6", "jump_LT_4", "jump_LT_2"},
    };
    m_vcSaveJumpM = {"jump_LT_1", "jump_LT_5", "jump_MID_2", "jump_RT_6", "jump_RT_7",
                     "jump_LT_6", "jump_LT_6", "jump_MID_1", "jump_RT_5", "jump_RT_4",
                     "jump_LT_4", "jump_LT_3", "jump_MID_5", "jump_RT_3", "jump_RT_2"};
    m_vcSaveMoveM = {{0, 0}, {0, 0}, {0, -50}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
                     {0, 0}, {0, 0}, {0, 0},   {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    m_vcGoalJumpM = {
        Names{"jump_LT_4", "jump_MID_1", "jump_RT_7", "jump_RT_4", "jump_RT_5"},
        Names{"jump_LT_4", "jump_MID_1", "jump_RT_7", "jump_RT_4", "jump_RT_5", "jump_RT_2"},
        Names{"jump_RT_4", "jump_RT_2", "jump_RT_3", "jump_LT_3", "jump_LT_4", "jump_LT_6", "jump_MID_1"},
        Names{"jump_LT_1", "jump_LT_5", "jump_LT_6", "jump_LT_4", "jump_RT_2"},
        Names{"jump_LT_1", "jump_LT_5", "jump_LT_6", "jump_LT_4", "jump_RT_2"},
        Names{"jump_RT_5", "jump_RT_4", "jump_RT_2", "jump_MID_1"},
        Names{"jump_RT_5", "jump_RT_6", "jump_RT_7", "jump_RT_4"},
        Names{"jump_LT_4", "jump_LT_2", "jump_LT_6", "jump_RT_2", "jump_RT_1"},
        Names{"jump_LT_1", "jump_LT_5", "jump_LT_6", "jump_LT_2"},
        Names{"jump_LT_6", "jump_LT_2", "jump_LT_4", "jump_MID_1"},
        Names{"jump_RT_5", "jump_RT_4", "jump_RT_2", "jump_MID_5"},
        Names{"jump_RT_5", "jump_RT_4", "jump_RT_2", "jump_MID_5"},
        Names{"jump_LT_4", "jump_LT_6", "jump_LT_2", "jump_RT_5", "jump_RT_4"},
        Names{"jump_LT_6", "jump_LT_4", "jump_LT_2", "jump_MID_2"},
        Names{"jump_LT_6", "jump_LT_4", "jump_LT_2", "jump_MID_5"},
    };
    m_vcSaveJumpS = {"jump_LT_5", "jump_LT_5", "jump_MID_2", "jump_RT_6", "jump_LT_6", "jump_LT_6",
                     "jump_MID_1", "jump_RT_4", "jump_LT_3", "jump_LT_3", "jump_RT_3", "jump_RT_3"};
    m_vcSaveMoveS = {{0, 0}, {200, 0}, {72, -50}, {0, 0}, {0, 0}, {0, 0},
                     {0, 0}, {0, 0},   {-100, 0}, {0, 0}, {0, 0}, {50, 0}};
    m_vcGoalJumpS = {
        Names{"jump_LT_2", "jump_MID_1", "jump_RT_6", "jump_RT_4"},
        Names{"jump_LT_2", "jump_MID_1", "jump_RT_6", "jump_RT_4"},
        Names{"jump_LT_2", "jump_LT_5", "jump_LT_6", "jump_MID_1"},
        Names{"jump_LT_2", "jump_LT_5", "jump_LT_6", "jump_MID_1"},
        Names{"jump_RT_6", "jump_RT_4", "jump_RT_3"},
        Names{"jump_RT_6", "jump_RT_4", "jump_RT_3"},
        Names{"jump_LT_2", "jump_LT_3"},
        Names{"jump_LT_2", "jump_LT_3"},
        Names{"jump_RT_3", "jump_RT_4"},
        Names{"jump_RT_3", "jump_RT_4"},
        Names{"jump_LT_3", "jump_LT_6"},
        Names{"jump_LT_3", "jump_LT_6"},
    };
}

const DoorModeLayout* LuckyFootballDoorTables::Layout(int mode)
{
    // Any other mode gives null, which callers have to check before they use the layout.
    return mode >= 0 && mode < 3 ? &kLayouts[mode] : nullptr;
}

// The middle of a spot, with x counted from the goal's middle and y from its lower edge. Row 0 is
// the top one, so y falls as the row grows.
eng::Vec2 LuckyFootballDoorTables::SpotPosition(const DoorModeLayout& layout, int spot)
{
    const int row = spot / layout.columns;
    const int column = spot % layout.columns;
    return {layout.firstX + layout.buttonWidth * static_cast<float>(column) - layout.goalWidth / 2,
            layout.goalHeight - 1.5f * layout.marginY - layout.buttonHeight * static_cast<float>(row)};
}

bool LuckyFootballDoorTables::IsSpotInGrid(int columns, int spot)
{
    // The column check also protects callers that divide by the column count once this has passed;
    // a door without a grid has 0 columns. With 5 columns, spots 0 to 14 are inside and 15 is not.
    return columns > 0 && spot >= 0 && spot < columns * kRows;
}

int LuckyFootballDoorTables::ShotVariant(int step)
{
    // Steps up to 2 give variant 1, steps 3 and 4 give 2, and from step 5 on it is 3.
    if (step < 3)
        return 1;
    return step < 5 ? 2 : 3;
}

// Builds a name from row, column letter and variant. The letters are mirrored around the middle,
// so left and right share an animation and the left one is flipped. With 6 columns, spot 8 in
// variant 2 is row 1, column 2: "ball_m_b2", flipped.
BallFlight LuckyFootballDoorTables::FlightAnimation(int columns, int spot, int variant)
{
    BallFlight flight;
    if (!IsSpotInGrid(columns, spot))
        return flight;
    static const char* const kRowParts[kRows] = {"h_", "m_", "s_"};
    const int row = spot / columns;
    const int column = spot % columns;
    char letter = 'b';
    if (columns == 6) {
        static const char kLetters[] = "dcbbcd";
        letter = kLetters[column];
        flight.flipped = column < 3;
    } else if (columns == 5) {
        static const char kLetters[] = "cbabc";
        letter = kLetters[column];
        flight.flipped = column < 2;
        // The two columns on either side also need a sideways move; the middle one flies straight.
        // Spot 14 in variant 1 is row 2, column 4: "ball_s_c1" with a slide of 77.
        flight.slide = column < 2 ? -77.0f : (column > 2 ? 77.0f : 0.0f);
    } else {
        static const char kLetters[] = "cbbc";
        // This branch takes any column count but 5 and 6, and the remainder keeps the index within
        // the four letters.
        letter = kLetters[column % 4];
        flight.flipped = column < 2;
    }
    flight.name = std::string("ball_") + kRowParts[row] + letter + std::to_string(variant);
    return flight;
}

std::string LuckyFootballDoorTables::EndAnimation(bool goal, int variant)
{
    // A save has one ending for all variants. Goals give "bd", "bd2" and "bd3", the first without
    // a number.
    if (!goal)
        return "bd4";
    return variant == 1 ? std::string("bd") : "bd" + std::to_string(variant);
}

std::string LuckyFootballDoorTables::NetAnimation(int columns, int spot)
{
    if (!IsSpotInGrid(columns, spot))
        return std::string();
    const int row = spot / columns;
    // The top row's name has no number; rows 1 and 2 give "ball_down2" and "ball_down3".
    if (row == 0)
        return "ball_down";
    return "ball_down" + std::to_string(row + 1);
}

// Turns three random numbers into the way a saved ball bounces off: r1 sets the width, r2 the
// height and r3 up or down. In a window of 1280 by 720, spot 1 of 6 columns with 1000, 500 and 70
// gives 1000 % 640 = 360 to the left and 500 % 360 = 140 down: (-360, -140).
eng::Vec2 LuckyFootballDoorTables::SavedBallMove(int columns, int spot, int r1, int r2, int r3, eng::Size window)
{
    const int halfWidth = static_cast<int>(window.width / 2);
    const int halfHeight = static_cast<int>(window.height / 2);
    // A half size of 0 would make the remainders below divide by 0.
    if (!IsSpotInGrid(columns, spot) || halfWidth <= 0 || halfHeight <= 0)
        return eng::Vec2();
    // As unsigned values, negative random numbers still give a remainder from 0 up, so the sign is
    // decided below alone.
    const unsigned u1 = static_cast<unsigned>(r1), u2 = static_cast<unsigned>(r2), u3 = static_cast<unsigned>(r3);
    int dx = static_cast<int>(u1 % static_cast<unsigned>(halfWidth));
    // The left half bounces left. With 5 columns, 5 / 2 is 2, so the middle column goes right.
    if (spot % columns < columns / 2)
        dx = -dx;
    int dy = static_cast<int>(u2 % static_cast<unsigned>(halfHeight));
    if (u3 % 100 >= 50)
        dy = -dy;
    return eng::Vec2(static_cast<float>(dx), static_cast<float>(dy));
}

const std::string& LuckyFootballDoorTables::SaveJump(int columns, int spot) const
{
    // Column counts other than 6 and 5 fall to the small table, and a count of 0 is then caught by
    // the grid check.
    const std::vector<std::string>& table = columns == 6 ? m_vcSaveJumpL : columns == 5 ? m_vcSaveJumpM : m_vcSaveJumpS;
    // The size is checked besides the grid, since a wider grid than the table was made for would
    // read past its end. The reference is valid as long as this object lives.
    return IsSpotInGrid(columns, spot) && static_cast<std::size_t>(spot) < table.size() ? table[static_cast<std::size_t>(spot)]
                                                                                        : kNoName;
}

eng::Vec2 LuckyFootballDoorTables::SaveMove(int columns, int spot) const
{
    const std::vector<eng::Vec2>& table = columns == 6 ? m_vcSaveMoveL : columns == 5 ? m_vcSaveMoveM : m_vcSaveMoveS;
    // A zero move stands for a spot outside the grid as well as for a save in place, so it can't
    // be used to tell whether a spot is valid.
    return IsSpotInGrid(columns, spot) && static_cast<std::size_t>(spot) < table.size() ? table[static_cast<std::size_t>(spot)]
                                                                                        : eng::Vec2();
}

const std::vector<std::string>& LuckyFootballDoorTables::GoalJumps(int columns, int spot) const
{
    const std::vector<std::vector<std::string>>& table =
        columns == 6 ? m_vcGoalJumpL : columns == 5 ? m_vcGoalJumpM : m_vcGoalJumpS;
    // An empty list means there is no dive for the spot; a caller that draws from it must check
    // that before taking a remainder by its size.
    return IsSpotInGrid(columns, spot) && static_cast<std::size_t>(spot) < table.size() ? table[static_cast<std::size_t>(spot)]
                                                                                        : kNoNames;
}

} // namespace ns_lucky_football
