#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "framework/TKConf.h"
#include "games/congklak/MancalaPT.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/TempDir.h"

namespace {

using ns_mancala::MancalaPT;

// A position file in a temporary folder, read through the conf cache.
class MancalaPTTest : public ::testing::Test {
protected:
    MancalaPTTest() { ResetConfState(); }
    ~MancalaPTTest() override
    {
        MancalaPT::resetPositonInfo();
        ResetConfState();
    }

    std::string write(const std::string& text)
    {
        const std::string path = dir.file("congklak_chess_pos.conf");
        eng::Files::getInstance()->writeStringToFile(text, path);
        eng::Files::getInstance()->purgeCachedEntries();
        return path;
    }

    // A pit section with `count` slots: `near` of them 5 points from the centre (0, 25), the rest 50.
    static std::string pitSection(const std::string& name, int count, int near)
    {
        std::string text = "[" + name + "]\nposNum = " + std::to_string(count) + "\n";
        for (int k = 1; k <= count; ++k) {
            const int x = k <= near ? 5 : 50 + k;
            text += "pos" + std::to_string(k) + " = ccp(" + std::to_string(x) + ",25)\n";
        }
        return text;
    }

    eng::test::Host host;
    eng::test::TempDir dir;
};

TEST_F(MancalaPTTest, ReadsCentresAndSlotsWithYLessTwentyFive)
{
    const std::string path = write("[self_chess_mid_pos]\npos3 = ccp(100,200)\npos7 = ccp(-300,0)\n"
                                   "[other_chess_mid_pos]\npos0 = ccp(10,20)\n"
                                   "[self_chess_pos_3]\nposNum = 2\npos1 = ccp(1,2)\npos2 = ccp(3,4)\n"
                                   "[other_chess_pos_0]\npos1 = ccp(9,9)\n");
    for (int pass = 0; pass < 2; ++pass) {
        MancalaPT::GetPositionInfo(path.c_str());
        EXPECT_EQ(MancalaPT::MidPos(1, 3), eng::Vec2(100, 175));
        EXPECT_EQ(MancalaPT::MidPos(1, 7), eng::Vec2(-300, -25));
        EXPECT_EQ(MancalaPT::MidPos(0, 0), eng::Vec2(10, -5));
        ASSERT_EQ(MancalaPT::getPosCount(1, 3), 2) << "pass " << pass;
        EXPECT_EQ(MancalaPT::FreeSlots(1, 3)[0], eng::Vec2(1, -23));
        EXPECT_EQ(MancalaPT::FreeSlots(1, 3)[1], eng::Vec2(3, -21));
        // No "posNum": the pit has no slots and every seed lies at its centre.
        EXPECT_EQ(MancalaPT::getPosCount(0, 0), 0);
        EXPECT_EQ(MancalaPT::RandChessPosIndex(0, 0), eng::Vec2(10, -5));
    }
}

TEST_F(MancalaPTTest, HostileCountsAndPointsAreBounded)
{
    std::string text = "[self_chess_pos_0]\nposNum = 100000\n";
    for (int k = 1; k <= 130; ++k)
        text += "pos" + std::to_string(k) + " = ccp(" + std::to_string(k) + ",0)\n";
    text += "[self_chess_pos_1]\nposNum = -4\n[self_chess_pos_2]\nposNum = 2\npos1 = nonsense\npos2 = ccp(7,30)\n";
    MancalaPT::GetPositionInfo(write(text).c_str());
    EXPECT_EQ(MancalaPT::getPosCount(1, 0), MancalaPT::kMaxSlots);
    EXPECT_EQ(MancalaPT::getPosCount(1, 1), 0);
    ASSERT_EQ(MancalaPT::getPosCount(1, 2), 1);
    EXPECT_EQ(MancalaPT::FreeSlots(1, 2)[0], eng::Vec2(7, 5));
    // Out-of-range pits answer nothing and change nothing.
    EXPECT_EQ(MancalaPT::getPosCount(1, 8), 0);
    MancalaPT::PushPos(1, -1, eng::Vec2(1, 1));
    MancalaPT::RomvePos(0, 99, eng::Vec2(1, 1));
    EXPECT_EQ(MancalaPT::RandChessPosIndex(1, 8), eng::Vec2());
}

TEST_F(MancalaPTTest, TwentyEightFreeSlotsPreferTheNearOnes)
{
    const struct {
        int count;
        int near;
        bool onlyNear;
    } cases[] = {{27, 2, false}, {28, 2, true}, {40, 1, true}};
    for (const auto& c : cases) {
        MancalaPT::resetPositonInfo();
        ResetConfState();
        MancalaPT::GetPositionInfo(write("[self_chess_mid_pos]\npos0 = ccp(0,25)\n" +
                                         pitSection("self_chess_pos_0", c.count, c.near)).c_str());
        ASSERT_EQ(MancalaPT::getPosCount(1, 0), c.count);
        MancalaPT::SeedRandom(7);
        bool farPicked = false;
        for (int i = 0; i < 200; ++i)
            farPicked = farPicked || MancalaPT::RandChessPosIndex(1, 0).x != 5;
        EXPECT_EQ(farPicked, !c.onlyNear) << c.count << " slots";
    }
}

// From 28 free slots one draw picks among the nearest band that has any (within 10 points of
// the centre, then 20, then farther), in list order.
TEST_F(MancalaPTTest, TheDrawIndexesTheNearestBandInListOrder)
{
    const struct {
        std::vector<int> xs; // the first slots, at y 0 like the centre; the rest at x 50
        std::vector<int> band;
    } cases[] = {{{50, 3, 50, 7, 15, 0}, {3, 7, 0}}, {{15, 50, 12, 30, 15}, {15, 12, 15}}, {{30, 60}, {}}};
    for (const auto& c : cases) {
        MancalaPT::resetPositonInfo();
        for (int x : c.xs)
            MancalaPT::PushPos(1, 5, eng::Vec2(static_cast<float>(x), 0));
        while (MancalaPT::getPosCount(1, 5) < 28)
            MancalaPT::PushPos(1, 5, eng::Vec2(50, 0));
        std::vector<float> band(c.band.begin(), c.band.end());
        if (band.empty()) {
            for (const eng::Vec2& slot : MancalaPT::FreeSlots(1, 5))
                band.push_back(slot.x);
        }
        for (unsigned seed = 1; seed < 40; ++seed) {
            MancalaPT::SeedRandom(seed);
            const std::size_t draw = static_cast<std::size_t>(MancalaPT::Rand());
            MancalaPT::SeedRandom(seed);
            EXPECT_EQ(MancalaPT::RandChessPosIndex(1, 5).x, band[draw % band.size()]) << c.xs[0] << "/" << seed;
        }
    }
}

TEST_F(MancalaPTTest, RemoveAndPushChangeOnlyTheExactSlot)
{
    MancalaPT::PushPos(0, 4, eng::Vec2(1, 2));
    MancalaPT::PushPos(0, 4, eng::Vec2(3, 4));
    MancalaPT::RomvePos(0, 4, eng::Vec2(1, 2.5f));
    EXPECT_EQ(MancalaPT::getPosCount(0, 4), 2);
    MancalaPT::RomvePos(0, 4, eng::Vec2(1, 2));
    ASSERT_EQ(MancalaPT::getPosCount(0, 4), 1);
    EXPECT_EQ(MancalaPT::FreeSlots(0, 4)[0], eng::Vec2(3, 4));
    // Any row but 1 is the opponent's.
    EXPECT_EQ(MancalaPT::getPosCount(5, 4), 1);
    EXPECT_EQ(MancalaPT::getPosCount(1, 4), 0);
}

// The file is parsed once: a later change on disk is not seen until the search paths change,
// and every read restores the slots a match took out or put back.
TEST_F(MancalaPTTest, ParsedOnceUntilTheSearchPathsChange)
{
    const std::string path = write("[self_chess_mid_pos]\npos2 = ccp(5,5)\n"
                                   "[self_chess_pos_2]\nposNum = 2\npos1 = ccp(1,25)\npos2 = ccp(2,25)\n");
    MancalaPT::GetPositionInfo(path.c_str());
    MancalaPT::RomvePos(1, 2, eng::Vec2(1, 0));
    MancalaPT::PushPos(1, 2, eng::Vec2(9, 9));
    MancalaPT::PushPos(0, 2, eng::Vec2(9, 9));
    ASSERT_TRUE(eng::test::writeText(path, "[self_chess_mid_pos]\npos2 = ccp(7,7)\n"));
    ResetConfState();
    MancalaPT::GetPositionInfo(path.c_str());
    EXPECT_EQ(MancalaPT::MidPos(1, 2), eng::Vec2(5, -20));
    ASSERT_EQ(MancalaPT::getPosCount(1, 2), 2);
    EXPECT_EQ(MancalaPT::FreeSlots(1, 2)[0], eng::Vec2(1, 0));
    EXPECT_EQ(MancalaPT::FreeSlots(1, 2)[1], eng::Vec2(2, 0));
    EXPECT_EQ(MancalaPT::getPosCount(0, 2), 0);

    eng::Files::getInstance()->purgeCachedEntries();
    MancalaPT::GetPositionInfo(path.c_str());
    EXPECT_EQ(MancalaPT::MidPos(1, 2), eng::Vec2(7, -18));
    EXPECT_EQ(MancalaPT::getPosCount(1, 2), 0);
}

// Each file keeps its own board; one that cannot be read or is rejected empties every list and
// is read again at the next call, so it counts once it is whole.
TEST_F(MancalaPTTest, EachFileKeepsItsBoardAndAnUnreadableOneIsTriedAgain)
{
    const std::string good = write("[other_chess_mid_pos]\npos1 = ccp(3,30)\n"
                                   "[other_chess_pos_1]\nposNum = 1\npos1 = ccp(4,30)\n");
    const struct {
        const char* name;
        const char* text; // null: no file
    } cases[] = {{"missing.conf", nullptr}, {"rejected.conf", "pos1 = ccp(1,1)\n[other_chess_mid_pos]\n"}};
    for (const auto& c : cases) {
        const std::string bad = dir.file(c.name);
        if (c.text) {
            ASSERT_TRUE(eng::test::writeText(bad, c.text));
        }
        MancalaPT::GetPositionInfo(good.c_str());
        MancalaPT::GetPositionInfo(bad.c_str());
        EXPECT_EQ(MancalaPT::MidPos(0, 1), eng::Vec2()) << c.name;
        EXPECT_EQ(MancalaPT::getPosCount(0, 1), 0) << c.name;

        MancalaPT::GetPositionInfo(good.c_str());
        EXPECT_EQ(MancalaPT::MidPos(0, 1), eng::Vec2(3, 5)) << c.name;
        ASSERT_EQ(MancalaPT::getPosCount(0, 1), 1) << c.name;

        ASSERT_TRUE(eng::test::writeText(bad, "[other_chess_mid_pos]\npos1 = ccp(8,25)\n"));
        ClearConfInfo(bad.c_str());
        MancalaPT::GetPositionInfo(bad.c_str());
        EXPECT_EQ(MancalaPT::MidPos(0, 1), eng::Vec2(8, 0)) << c.name;
        EXPECT_EQ(MancalaPT::getPosCount(0, 1), 0) << c.name;
    }
}

TEST(MancalaPTAngle, WholeDegreesAgainstTheHorizontal)
{
    const struct {
        float x1, y1, x2, y2;
        int degrees;
    } cases[] = {
        {0, 0, 0, 0, 0},     {0, 0, 10, 0, 0},   {0, 0, 0, 10, 90},    {0, 0, 10, 10, 45},
        {10, 10, 0, 0, 45},  {0, 0, -10, 10, 45}, {0, 0, 10, 5.9f, 27}, {0, 0, 2, 1, 27},
        {0, 0, 100, 1, 1},   {0.9f, 0, 0, 5, 90},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MancalaPT::angle(c.x1, c.y1, c.x2, c.y2), c.degrees) << c.x2 << "," << c.y2;
}

} // namespace

namespace {

// The board shipped with the game: every pit and store of both rows has a centre and free slots
// that each lie near it.
TEST_F(MancalaPTTest, ShippedBoardHasSlotsAroundEveryCentre)
{
    const std::string path = eng::test::Host::resDir() + "congklak_chess_pos.conf";
    MancalaPT::GetPositionInfo(path.c_str());
    for (char row : {char(0), char(1)}) {
        for (int pit = 0; pit < MancalaPT::kPits; ++pit) {
            ASSERT_GE(MancalaPT::getPosCount(row, pit), 28) << int(row) << "/" << pit;
            EXPECT_LE(MancalaPT::getPosCount(row, pit), MancalaPT::kMaxSlots);
            const eng::Vec2 mid = MancalaPT::MidPos(row, pit);
            for (const eng::Vec2& slot : MancalaPT::FreeSlots(row, pit))
                EXPECT_LT(std::abs(slot.x - mid.x) + std::abs(slot.y - mid.y), 100.0f);
        }
    }
    EXPECT_LT(MancalaPT::MidPos(1, 0).y, 0.0f) << "the own row is the lower one";
    EXPECT_GT(MancalaPT::MidPos(0, 0).y, 0.0f);
}

// The stores lie where the table shows their counts, the own one's at x -530 and the
// opponent's at x 530 (the capture's "+N" rises there too), and the seeds go round the board
// from one store past the next: own pit 6 beside the own store, from which the opponent's
// pit 0 follows; the opponent's pit 6 beside its store, then the own pit 0.
TEST_F(MancalaPTTest, ShippedStoresLieBesideTheirCountsAndTheSowingGoesRound)
{
    const std::string path = eng::test::Host::resDir() + "congklak_chess_pos.conf";
    MancalaPT::GetPositionInfo(path.c_str());
    const float ownStore = MancalaPT::MidPos(1, 7).x;
    const float otherStore = MancalaPT::MidPos(0, 7).x;
    EXPECT_LT(std::abs(ownStore - -530.0f), 60.0f) << ownStore;
    EXPECT_LT(std::abs(otherStore - 530.0f), 60.0f) << otherStore;
    auto distance = [](eng::Vec2 a, float x) { return std::abs(a.x - x); };
    for (int pit = 0; pit < 6; ++pit) {
        EXPECT_GT(distance(MancalaPT::MidPos(1, pit), ownStore), distance(MancalaPT::MidPos(1, pit + 1), ownStore))
            << "own pit " << pit;
        EXPECT_GT(distance(MancalaPT::MidPos(0, pit), otherStore), distance(MancalaPT::MidPos(0, pit + 1), otherStore))
            << "opponent's pit " << pit;
    }
    EXPECT_LT(distance(MancalaPT::MidPos(0, 0), ownStore), distance(MancalaPT::MidPos(0, 0), otherStore));
    EXPECT_LT(distance(MancalaPT::MidPos(1, 0), otherStore), distance(MancalaPT::MidPos(1, 0), ownStore));
}

} // namespace
