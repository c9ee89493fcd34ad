/*
 * Checks the pure lookups that turn a goal mode, a column count and a spot number into positions,
 * animation names and goalkeeper moves, without building a scene. Spots are numbered row by row
 * over three rows, so spot % columns is the column and spot / columns the row. Layout starts from
 * the mode, while the animation and keeper lookups take the column count. The layout, flight and
 * variant lookups are called on the class itself; the keeper's dives and moves need an instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/lucky_football/LuckyFootballDoorTables.h"

namespace {

using ns_lucky_football::BallFlight;
using ns_lucky_football::DoorModeLayout;
using ns_lucky_football::LuckyFootballDoorTables;

TEST(LuckyFootballDoorTables, SpotPositionsOfTheThreeGrids)
{
    struct Case {
        int mode;
        std::vector<float> xs, ys;
    };
    const Case cases[] = {
        {0, {-351, -211, -71, 69, 209, 349}, {297, 180, 63}},
        {1, {-302.5f, -152.5f, -2.5f, 147.5f, 297.5f}, {283, 173, 63}},
        {2, {-221, -74, 73, 220}, {268, 162, 56}},
    };
    // Mode 1, spot 7 has five columns: 7 % 5 = 2 and 7 / 5 = 1, which gives (-2.5, 173).
    for (const Case& c : cases) {
        const DoorModeLayout* layout = LuckyFootballDoorTables::Layout(c.mode);
        ASSERT_NE(layout, nullptr);
        // Fatal on purpose: the column count indexes xs below, and a larger one would read past
        // its end.
        ASSERT_EQ(layout->columns, static_cast<int>(c.xs.size()));
        EXPECT_EQ(layout->Spots(), layout->columns * 3);
        for (int spot = 0; spot < layout->Spots(); ++spot) {
            const eng::Vec2 at = LuckyFootballDoorTables::SpotPosition(*layout, spot);
            EXPECT_FLOAT_EQ(at.x, c.xs[static_cast<std::size_t>(spot % layout->columns)]) << c.mode << " " << spot;
            EXPECT_FLOAT_EQ(at.y, c.ys[static_cast<std::size_t>(spot / layout->columns)]) << c.mode << " " << spot;
        }
    }
    // A mode outside 0 to 2 has no layout, so callers must test the pointer before using it.
    EXPECT_EQ(LuckyFootballDoorTables::Layout(3), nullptr);
    EXPECT_EQ(LuckyFootballDoorTables::Layout(-1), nullptr);
    EXPECT_STREQ(LuckyFootballDoorTables::Layout(2)->picture, "Soccer_door_S.png");
}

TEST(LuckyFootballDoorTables, BallFlightNamesAndFlips)
{
    struct Case {
        int columns, spot, variant;
        const char* name;
        bool flipped;
        float slide;
    };
    // The first letter is the row (h, m, s), the second the distance from the centre, the digit
    // the variant. Spots left of the centre reuse the right side's flight mirrored. Five columns,
    // spot 6 is row 1, column 1: "ball_m_b1", flipped. Only the five-column goal slides, by 77
    // outwards, with its middle column staying at 0.
    const Case cases[] = {
        {6, 0, 1, "ball_h_d1", true, 0},   {6, 0, 2, "ball_h_d2", true, 0},    {6, 17, 3, "ball_s_d3", false, 0},
        {6, 8, 1, "ball_m_b1", true, 0},   {6, 9, 2, "ball_m_b2", false, 0},   {6, 4, 1, "ball_h_c1", false, 0},
        {5, 12, 3, "ball_s_a3", false, 0}, {5, 2, 1, "ball_h_a1", false, 0},   {5, 7, 2, "ball_m_a2", false, 0},
        {5, 0, 1, "ball_h_c1", true, -77}, {5, 6, 1, "ball_m_b1", true, -77},  {5, 8, 1, "ball_m_b1", false, 77},
        {5, 14, 2, "ball_s_c2", false, 77}, {4, 0, 1, "ball_h_c1", true, 0},   {4, 5, 2, "ball_m_b2", true, 0},
        {4, 6, 1, "ball_m_b1", false, 0},  {4, 11, 3, "ball_s_c3", false, 0},
    };
    for (const Case& c : cases) {
        const BallFlight flight = LuckyFootballDoorTables::FlightAnimation(c.columns, c.spot, c.variant);
        EXPECT_EQ(flight.name, c.name) << c.columns << " " << c.spot;
        EXPECT_EQ(flight.flipped, c.flipped) << c.columns << " " << c.spot;
        EXPECT_FLOAT_EQ(flight.slide, c.slide) << c.columns << " " << c.spot;
    }
}

TEST(LuckyFootballDoorTables, NoAnimationForASpotOutsideTheGrid)
{
    for (int columns : {0, 4, 5, 6}) {
        // The first number past the last row; for 0 columns this is spot 0 itself.
        const int outside = columns * 3;
        EXPECT_FALSE(LuckyFootballDoorTables::IsSpotInGrid(columns, outside));
        EXPECT_FALSE(LuckyFootballDoorTables::IsSpotInGrid(columns, -1));
        EXPECT_TRUE(LuckyFootballDoorTables::FlightAnimation(columns, outside, 1).name.empty());
        EXPECT_TRUE(LuckyFootballDoorTables::NetAnimation(columns, outside).empty());
    }
    EXPECT_FALSE(LuckyFootballDoorTables::IsSpotInGrid(0, 0)); // no grid at all
}

TEST(LuckyFootballDoorTables, VariantsEndAndNetAnimations)
{
    // Pairs of step and variant: the variant rises at steps 3 and 5 and stays at 3 from there on.
    const int variants[][2] = {{0, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {9, 3}};
    for (const auto& v : variants)
        EXPECT_EQ(LuckyFootballDoorTables::ShotVariant(v[0]), v[1]) << v[0];
    // A save lands with "bd4" whatever the variant; only goals tell the variants apart.
    EXPECT_EQ(LuckyFootballDoorTables::EndAnimation(false, 3), "bd4");
    EXPECT_EQ(LuckyFootballDoorTables::EndAnimation(true, 1), "bd");
    EXPECT_EQ(LuckyFootballDoorTables::EndAnimation(true, 2), "bd2");
    EXPECT_EQ(LuckyFootballDoorTables::EndAnimation(true, 3), "bd3");
    // The net follows the row alone: 5 / 6 = 0, 6 / 6 = 1 and 11 / 4 = 2.
    EXPECT_EQ(LuckyFootballDoorTables::NetAnimation(6, 5), "ball_down");
    EXPECT_EQ(LuckyFootballDoorTables::NetAnimation(6, 6), "ball_down2");
    EXPECT_EQ(LuckyFootballDoorTables::NetAnimation(4, 11), "ball_down3");
}

TEST(LuckyFootballDoorTables, KeeperSaveDiveAndMovePerSpot)
{
    const LuckyFootballDoorTables tables;
    // Each table holds one entry per spot, columns times three.
    EXPECT_EQ(tables.m_vcSaveJumpL.size(), 18u);
    EXPECT_EQ(tables.m_vcSaveMoveL.size(), 18u);
    EXPECT_EQ(tables.m_vcGoalJumpL.size(), 18u);
    EXPECT_EQ(tables.m_vcSaveJumpM.size(), 15u);
    EXPECT_EQ(tables.m_vcSaveMoveM.size(), 15u);
    EXPECT_EQ(tables.m_vcGoalJumpM.size(), 15u);
    EXPECT_EQ(tables.m_vcSaveJumpS.size(), 12u);
    EXPECT_EQ(tables.m_vcSaveMoveS.size(), 12u);
    EXPECT_EQ(tables.m_vcGoalJumpS.size(), 12u);
    struct Case {
        int columns, spot;
        const char* dive;
        float x, y;
        std::size_t candidates;
        const char* firstCandidate;
    };
    const Case cases[] = {
        {6, 2, "jump_MID_2", -87, -50, 4, "jump_LT_4"}, {6, 3, "jump_MID_2", 80, -50, 4, "jump_LT_1"},
        {6, 15, "jump_RT_3", -30, 0, 2, "jump_LT_4"},  {6, 17, "jump_RT_2", 80, 0, 3, "jump_LT_6"},
        {5, 2, "jump_MID_2", 0, -50, 7, "jump_RT_4"},  {5, 12, "jump_MID_5", 0, 0, 5, "jump_LT_4"},
        {4, 1, "jump_LT_5", 200, 0, 4, "jump_LT_2"},   {4, 2, "jump_MID_2", 72, -50, 4, "jump_LT_2"},
        {4, 8, "jump_LT_3", -100, 0, 2, "jump_RT_3"},  {4, 11, "jump_RT_3", 50, 0, 2, "jump_LT_3"},
        // Any column count other than 6 or 5 reads the small goal's tables.
        {3, 8, "jump_LT_3", -100, 0, 2, "jump_RT_3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tables.SaveJump(c.columns, c.spot), c.dive) << c.columns << " " << c.spot;
        EXPECT_FLOAT_EQ(tables.SaveMove(c.columns, c.spot).x, c.x) << c.columns << " " << c.spot;
        EXPECT_FLOAT_EQ(tables.SaveMove(c.columns, c.spot).y, c.y) << c.columns << " " << c.spot;
        // Fatal, because the next line reads element 0 and an empty list has none.
        ASSERT_EQ(tables.GoalJumps(c.columns, c.spot).size(), c.candidates) << c.columns << " " << c.spot;
        EXPECT_EQ(tables.GoalJumps(c.columns, c.spot)[0], c.firstCandidate) << c.columns << " " << c.spot;
    }
    // Spots just past a grid, and a grid of no columns, give an empty name, an empty list or a
    // zero move instead of a read outside the tables.
    EXPECT_TRUE(tables.SaveJump(6, 18).empty());
    EXPECT_TRUE(tables.GoalJumps(0, 0).empty());
    EXPECT_FLOAT_EQ(tables.SaveMove(4, 12).x, 0);
}

} // namespace
