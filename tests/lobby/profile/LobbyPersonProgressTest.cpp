/*
 * Checks the arithmetic behind the profile tab's two progress rows, that is the text and the
 * percent of the ring beside it. The level tests need no setup beyond their arguments, while the
 * VIP rows look thresholds up in the shared GameConfModel, so those tests must call configureVip
 * before VipRow. The fixture destroys that singleton after each test, which keeps one test's table
 * out of the next.
 */
#include <limits>
#include <string>
#include <vector>


#include <gtest/gtest.h>

#include "backend/GameConfModel.h"
#include "lobby/profile/LobbyPersonProgress.h"

namespace {

using LobbyPersonProgress::Row;

class LobbyPersonProgressTest : public ::testing::Test {
protected:
    ~LobbyPersonProgressTest() override { GameConfModel::destroyInstance(); }
    static void configureVip(const std::vector<int>& thresholds)
    {
        GameConfModel::getInstance()->m_vcVipLevels.clear();
        // The index doubles as the level: {0, 100, 1000} makes records for levels 0, 1 and 2 and
        // leaves level 3 without one.
        for (std::size_t level = 0; level < thresholds.size(); ++level) {
            VipLevelConf conf;
            conf.iLevel = static_cast<int>(level);
            conf.iNeedExp = thresholds[level];
            GameConfModel::getInstance()->m_vcVipLevels.push_back(conf);
        }
    }
};

TEST_F(LobbyPersonProgressTest, TheLevelRingStaysBetweenTenAndNinety)
{
    struct Case {
        float level;
        int levelUpExp;
        const char* text;
        int percent;
    };
    // The fraction of the level covers the 80 points between 10 and 90, so 7.25 gives 10 + 0.25 *
    // 80 = 30. At 7.999 the text is cut (199.8 shows as 199) while the ring rounds 89.92 to 90. A
    // levelUpExp of zero or less shows MAX but leaves the ring at the fraction.
    const std::vector<Case> cases = {
        {7.0f, 200, "0/200", 10},     {7.5f, 200, "100/200", 50},  {7.999f, 200, "199/200", 90},
        {7.25f, 200, "50/200", 30},   {7.75f, 200, "150/200", 70}, {7.5f, 0, "MAX", 50},
        {7.5f, -3, "MAX", 50},        {1.0f, 1, "0/1", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.levelUpExp));
        const Row row = LobbyPersonProgress::LevelRow(c.level, c.levelUpExp);
        EXPECT_EQ(c.text, row.text);
        EXPECT_EQ(c.percent, row.percent);
    }
}

TEST_F(LobbyPersonProgressTest, ALevelThatIsNoNumberShowsAnEmptyRing)
{
    const float levels[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float level : levels) {
        SCOPED_TRACE(level);
        const Row row = LobbyPersonProgress::LevelRow(level, 200);
        EXPECT_EQ("0/200", row.text);
        EXPECT_EQ(10, row.percent);
    }
    // A float this large has no fractional part and lies far outside the range of int, so the
    // fraction can't be found by subtracting a value cast to int.
    EXPECT_EQ("0/200", LobbyPersonProgress::LevelRow(1e30f, 200).text) << "a whole number";
}

TEST_F(LobbyPersonProgressTest, TheVipRowReadsTheNextLevelsRecordIn64Bits)
{
    configureVip({0, 100, 1000, 5000, 2000000000, 2100000000});
    struct Case {
        long long total;
        int vip;
        const char* text;
        int percent;
    };
    // The share is cut to a whole percent before it is scaled: 2050000000 of 2100000000 is 97 %,
    // 97 * 80 / 100 is cut to 77, and 10 more make 87. The thresholds fit an int, but 1999999999 *
    // 100 does not. At VIP 5 the ring is measured against level 5's own threshold, so a total of 0
    // still gives 10.
    const std::vector<Case> cases = {
        {0, 0, "0/100", 10},
        {50, 0, "50/100", 50},
        {500, 1, "500/1000", 50},
        {1999999999, 3, "1999999999/2000000000", 89},
        {2050000000, 4, "2050000000/2100000000", 87},
        {2100000000, 5, "MAX", 90},
        {0, 5, "MAX", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " at VIP " + std::to_string(c.vip));
        const Row row = LobbyPersonProgress::VipRow(c.total, c.vip);
        EXPECT_EQ(c.text, row.text);
        EXPECT_EQ(c.percent, row.percent);
        EXPECT_FALSE(row.missingLevel);
    }
}

TEST_F(LobbyPersonProgressTest, WithoutTheNextLevelsRecordTheRowIsFull)
{
    configureVip({0, 100, 1000});
    const Row row = LobbyPersonProgress::VipRow(1500, 2);
    EXPECT_EQ("MAX", row.text);
    EXPECT_EQ(90, row.percent);
    // Tells a gap in the table apart from the real top level, which also reads MAX but leaves this
    // flag false.
    EXPECT_TRUE(row.missingLevel);
    // The next level is capped at 5 and doesn't depend on the table, which ends at level 2 here.
    EXPECT_EQ(3, LobbyPersonProgress::NextVipRow(2));
    EXPECT_EQ(5, LobbyPersonProgress::NextVipRow(5));
}

} // namespace
