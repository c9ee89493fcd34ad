/*
 * Pins the pure helpers behind a task strip: progress percentage and labels, behaviour-log values,
 * text copying and reward sums. Each test feeds literal inputs or a zeroed QZB_TaskStrip to static
 * functions, so no game view is needed. Within a test one task is reused, and fields set earlier
 * still hold in later checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "games/betting_frame/QZB_TaskStripRules.h"

namespace {

using ns_bgame_qz_game::QZB_TaskStrip;
using ns_bgame_qz_game::QZB_TaskStripRules;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

TEST(QZB_TaskStripRules, PercentOfTheTask)
{
    struct Case {
        int64_t progress, target;
        int percent;
    };
    // The result is rounded down: kMax / 2 of kMax is a hair under half and gives 49. Any positive
    // progress gives at least 1, even with a zero or negative target, and 100 appears only once
    // the target is reached. Near kMax, multiplying progress by 100 first would overflow.
    const Case cases[] = {
        {0, 10, 0},     {1, 1000, 1},   {1500, 1000, 100}, {999, 1000, 99}, {995, 1000, 99},
        {990, 1000, 99}, {1000, 1000, 100}, {0, 0, 0},     {5, 0, 1},       {5, 10, 50},
        {kMax, kMax, 100}, {kMax - 1, kMax, 99}, {kMax / 2, kMax, 49}, // no overflow
        {-5, 10, 0},    {5, -10, 1}, // a started task never shows 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(QZB_TaskStripRules::Percent(c.progress, c.target), c.percent) << c.progress << "/" << c.target;
    EXPECT_EQ(QZB_TaskStripRules::PercentLabel(100), "100%");
}

TEST(QZB_TaskStripRules, BarLabelShowsTheTargetTwiceFromTheTargetOn)
{
    EXPECT_EQ(QZB_TaskStripRules::BarLabel(1500, 1000), "1K/1K");
    EXPECT_EQ(QZB_TaskStripRules::BarLabel(0, 10), "0/10");
}

TEST(QZB_TaskStripRules, BehaviourLogValueAndEvent)
{
    QZB_TaskStrip task{};
    task.iTaskID = 12;
    int32_t value = -1;
    task.iValueG = 0;
    ASSERT_TRUE(QZB_TaskStripRules::LogValue(task, value));
    EXPECT_EQ(value, 12);
    // A flag of 1 shifts the logged value by 1000, so task 12 becomes 1012.
    task.iValueG = 1;
    ASSERT_TRUE(QZB_TaskStripRules::LogValue(task, value));
    EXPECT_EQ(value, 1012);
    task.iValueG = 2;
    EXPECT_FALSE(QZB_TaskStripRules::LogValue(task, value));
    task.iValueG = 1;
    // Adding 1000 to the largest int32_t would overflow, so the value is refused rather than
    // wrapped.
    task.iTaskID = std::numeric_limits<int32_t>::max();
    EXPECT_FALSE(QZB_TaskStripRules::LogValue(task, value));

    task.iKind = 2;
    EXPECT_STREQ(QZB_TaskStripRules::LogEvent(task), "mission_complete");
    task.iKind = 0;
    EXPECT_STREQ(QZB_TaskStripRules::LogEvent(task), "mission_start");
    task.iValueF = 1;
    EXPECT_EQ(QZB_TaskStripRules::LogEvent(task), nullptr);
    task.iKind = 1;
    task.iValueF = 0;
    EXPECT_EQ(QZB_TaskStripRules::LogEvent(task), nullptr);
}

TEST(QZB_TaskStripRules, TheTaskTextKeepsAtMost127CharactersAndAZero)
{
    QZB_TaskStrip task{};
    const std::string longText(300, 'x');
    QZB_TaskStripRules::SetText(task, longText.data(), longText.size());
    EXPECT_EQ(std::strlen(task.szText), 127u);
    // The length is only an upper bound: copying ends at the text's zero, after 11 characters.
    QZB_TaskStripRules::SetText(task, "win 3 games", 128);
    EXPECT_STREQ(task.szText, "win 3 games");
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    QZB_TaskStripRules::SetText(task, unterminated, 3);
    EXPECT_STREQ(task.szText, "abc");
}

TEST(QZB_TaskStripRules, RewardsRaiseTheBalanceWithinItsLimit)
{
    EXPECT_EQ(QZB_TaskStripRules::AddReward(10, 5), 15);
    EXPECT_EQ(QZB_TaskStripRules::AddReward(kMax - 1, 5), kMax);
    QZB_TaskStrip task{};
    EXPECT_FALSE(QZB_TaskStripRules::HasTask(task));
    task.iValueF = 1;
    EXPECT_TRUE(QZB_TaskStripRules::HasTask(task));
}

} // namespace
