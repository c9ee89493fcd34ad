#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace ns_lucky_football {

// One goal size: picture, goal size, spot grid and spot-button geometry.
struct DoorModeLayout {
    const char* picture;
    float goalWidth;
    float goalHeight;
    int columns;
    int rows;
    float buttonWidth;
    float buttonHeight;
    float firstX;
    float marginY;
    int Spots() const { return columns * rows; }
};

// The ball's flight towards a spot.
struct BallFlight {
    std::string name;
    bool flipped = false;
    float slide = 0.0f;
};

// The goal's fixed tables: the goal sizes, the goalkeeper's dives and moves per spot and the
// rules that name the ball's animations. Look-ups are chosen by the grid's column count
// (6 large, 5 middle, anything else small) and answer empty for a spot outside the grid.
class LuckyFootballDoorTables {
public:
    LuckyFootballDoorTables();

    // The layout of mode 0, 1 or 2; nullptr for any other value.
    static const DoorModeLayout* Layout(int mode);
    // The centre of a spot button relative to the all-shoot image's origin.
    static eng::Vec2 SpotPosition(const DoorModeLayout& layout, int spot);
    // True when the spot lies in a grid of `columns` columns (3 rows); false with no grid.
    static bool IsSpotInGrid(int columns, int spot);
    // 1 below step 3, 2 at steps 3 and 4, 3 from step 5.
    static int ShotVariant(int step);
    static BallFlight FlightAnimation(int columns, int spot, int variant);
    static std::string EndAnimation(bool goal, int variant);
    static std::string NetAnimation(int columns, int spot);
    // The saved ball's flight off the goal from three random numbers: sideways by r1 modulo half
    // the window width towards the spot's own side, up or down (r3) by r2 modulo half its height.
    static eng::Vec2 SavedBallMove(int columns, int spot, int r1, int r2, int r3, eng::Size window);

    const std::string& SaveJump(int columns, int spot) const;
    eng::Vec2 SaveMove(int columns, int spot) const;
    const std::vector<std::string>& GoalJumps(int columns, int spot) const;

    std::vector<std::string> m_vcSaveJumpL;
    std::vector<eng::Vec2> m_vcSaveMoveL;
    std::vector<std::string> m_vcSaveJumpM;
    std::vector<eng::Vec2> m_vcSaveMoveM;
    std::vector<std::string> m_vcSaveJumpS;
    std::vector<eng::Vec2> m_vcSaveMoveS;
    std::vector<std::vector<std::string>> m_vcGoalJumpL;
    std::vector<std::vector<std::string>> m_vcGoalJumpM;
    std::vector<std::vector<std::string>> m_vcGoalJumpS;
};

} // namespace ns_lucky_football
