/*
 * Checks BaseFunc's time helpers on a simulated host whose wall clock and time zone offset the
 * tests set themselves. Static helpers turn seconds into texts or compare two moments by local
 * date. The server clock tests go through the shared instance: they store a server time and the
 * device time at which it was received, move the device clock, and read back the current server
 * time or the day bounds derived from it. That state lives in a singleton, so the fixture destroys
 * it after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "framework/BaseFunc.h"
#include "support/Host.h"

namespace {

// Moments used below (UTC).
constexpr int kJan5th2024At0907 = 1704445620;
// This moment and the next two are 8 h 59 min and 2 min apart: in UTC the first pair shares a date
// and the second straddles midnight, and at UTC+8 it is the other way round.
constexpr int kMar10th2026At1500 = 1773154800;
constexpr int kMar10th2026At2359 = 1773187140;
constexpr int kMar11th2026At0001 = 1773187260;
constexpr int kJan1st2026At0030 = 1767227400;
constexpr int kDec31st2025At2330 = 1767223800;
constexpr int kHour = 3600;

// Members are built in the order written, so the host is in place before the BaseFunc instance is
// obtained, and TearDown destroys that instance while the host still exists.
class BaseFuncTime : public ::testing::Test {
protected:
    // Without this, a server time stored by one test would carry over and break the tests that
    // expect none.
    void TearDown() override { BaseFunc::destroyInstance(); }

    int deviceNow() const { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }

    eng::test::Host host;
    BaseFunc* func = BaseFunc::getInstance();
};

TEST_F(BaseFuncTime, ClockTexts)
{
    struct Case {
        int seconds;
        const char* hms;
        const char* dhms;
        const char* ms;
    };
    // The formats differ in what happens past an hour or a day: 90061 s is 86400 + 3661, giving
    // 25:01:01, 1d 01:01:01 and, with whole hours dropped, 01:01.
    const std::vector<Case> cases = {
        {0, "00:00:00", "0d 00:00:00", "00:00"},
        {59, "00:00:59", "0d 00:00:59", "00:59"},
        {125, "00:02:05", "0d 00:02:05", "02:05"},
        {3600, "01:00:00", "0d 01:00:00", "00:00"},
        {3725, "01:02:05", "0d 01:02:05", "02:05"},
        {86399, "23:59:59", "0d 23:59:59", "59:59"},
        {90061, "25:01:01", "1d 01:01:01", "01:01"},
        {360000, "100:00:00", "4d 04:00:00", "00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseFunc::secondsToTimeString(c.seconds), c.hms) << c.seconds;
        EXPECT_EQ(BaseFunc::secondsToTimeString2(c.seconds), c.dhms) << c.seconds;
        EXPECT_EQ(BaseFunc::secondsToTimeString3(c.seconds), c.ms) << c.seconds;
    }
}

TEST_F(BaseFuncTime, CoarseDurations)
{
    // The largest unit alone is kept, rounded down, so 172799 s, one second short of two days,
    // reads 1 Day; less than a minute still reads 1 Min. This function and secondsToTimeString3
    // above differ in name by the case of one letter.
    const std::vector<std::pair<int, const char*>> units = {
        {0, "1 Min"},      {59, "1 Min"},      {60, "1 Min"},       {119, "1 Min"},
        {120, "2 Mins"},   {3599, "59 Mins"},  {3600, "1 Hour"},    {7199, "1 Hour"},
        {7200, "2 Hours"}, {86399, "23 Hours"}, {86400, "1 Day"},   {90000, "1 Day"},
        {172799, "1 Day"}, {172800, "2 Days"}, {864000, "10 Days"},
    };
    for (const auto& c : units)
        EXPECT_EQ(BaseFunc::SecondsToTimeString3(c.first), c.second) << c.first;

    // From 86400 s on, the hours left over are shown even when zero. 100000 s leaves 13600 s after
    // one day, hence 1d 3h.
    const std::vector<std::pair<int, const char*>> hours = {
        {0, "1h"},          {600, "1h"},          {7199, "1h"},         {7200, "2h"},
        {86399, "23h"},     {86400, "1d 0h"},     {100000, "1d 3h"},    {172800 + 5 * 3600, "2d 5h"},
    };
    for (const auto& c : hours)
        EXPECT_EQ(BaseFunc::SecondsToTimeString4(c.first), c.second) << c.first;
}

TEST_F(BaseFuncTime, MonthNames)
{
    const std::vector<std::string> expected = {"Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.",
                                               "Jul", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
    EXPECT_EQ(BaseFunc::s_vecMonthName, expected);
}

TEST_F(BaseFuncTime, TimeStampInTheDeviceZone)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "05 Jan. 2024 09:07"},
        {8 * kHour, "05 Jan. 2024 17:07"},
        {-10 * kHour, "04 Jan. 2024 23:07"},
        {5 * kHour + 30 * 60, "05 Jan. 2024 14:37"},
    };
    for (const auto& c : cases) {
        host.setTimeZoneOffset(c.first);
        EXPECT_EQ(BaseFunc::FormatTimeStamp(kJan5th2024At0907, 0), c.second) << c.first;
        // The second argument must not alter the text; the shift comes from the host's zone alone.
        EXPECT_EQ(BaseFunc::FormatTimeStamp(kJan5th2024At0907, 12345), c.second);
    }
    host.setTimeZoneOffset(0);
    EXPECT_EQ(BaseFunc::FormatTimeStamp(kDec31st2025At2330), "31 Dec. 2025 23:30");
    host.setTimeZoneOffset(kHour);
    EXPECT_EQ(BaseFunc::FormatTimeStamp(kDec31st2025At2330), "01 Jan. 2026 00:30");
}

TEST_F(BaseFuncTime, SameDayFollowsTheLocalDate)
{
    host.setTimeZoneOffset(0);
    EXPECT_TRUE(BaseFunc::IsSameDay(kMar10th2026At1500, kMar10th2026At2359));
    EXPECT_FALSE(BaseFunc::IsSameDay(kMar10th2026At2359, kMar11th2026At0001));
    // At UTC+8 15:00 UTC is already 23:00 local, 23:59 UTC the next local day.
    host.setTimeZoneOffset(8 * kHour);
    EXPECT_FALSE(BaseFunc::IsSameDay(kMar10th2026At1500, kMar10th2026At2359));
    EXPECT_TRUE(BaseFunc::IsSameDay(kMar10th2026At2359, kMar11th2026At0001));
    // The same day of the year in different years is not the same day.
    EXPECT_FALSE(BaseFunc::IsSameDay(kMar10th2026At1500, kMar10th2026At1500 - 365 * 86400));
}

TEST_F(BaseFuncTime, TimezoneInWholeHoursAtEveryHour)
{
    struct Zone {
        int offset;
        int hours;
    };
    // Part hours are dropped toward zero: +5:30 gives 5, -3:30 gives -3 rather than -4, and 45
    // minutes give 0.
    const std::vector<Zone> zones = {
        {0, 0}, {kHour, 1}, {-kHour, -1}, {5 * kHour + 30 * 60, 5}, {-(3 * kHour + 30 * 60), -3},
        {14 * kHour, 14}, {-12 * kHour, -12}, {45 * 60, 0},
    };
    for (const Zone& zone : zones) {
        host.setTimeZoneOffset(zone.offset);
        // Runs from 15:30 UTC to 14:30 the next day, which includes hours where the local and UTC
        // dates differ. Subtracting one hour of day from the other would be off by 24 there.
        for (int hour = 0; hour < 24; ++hour) {
            host.setWall(kMar10th2026At1500 + hour * kHour + 1800);
            EXPECT_EQ(BaseFunc::GetTimezone(), zone.hours) << "offset " << zone.offset << " hour " << hour;
        }
    }
}

TEST_F(BaseFuncTime, TimezoneAcrossMonthAndYearEnds)
{
    // 00:30 local at UTC+1 while the UTC date is still the previous day (and year).
    host.setTimeZoneOffset(kHour);
    host.setWall(kDec31st2025At2330);
    EXPECT_EQ(BaseFunc::GetTimezone(), 1);
    // 23:30 local at UTC-1 on the last day of the year while UTC is already in the next.
    host.setTimeZoneOffset(-kHour);
    host.setWall(kJan1st2026At0030);
    EXPECT_EQ(BaseFunc::GetTimezone(), -1);
    // End of February.
    host.setTimeZoneOffset(-5 * kHour);
    // Local time is 21:00 on 28 February, so the day numbers 28 and 1 cannot simply be subtracted.
    host.setWall(kMar10th2026At1500 - 9 * 86400 - 13 * kHour); // 1 March 02:00 UTC
    EXPECT_EQ(BaseFunc::GetTimezone(), -5);
}

TEST_F(BaseFuncTime, ServerClockBeforeLoginIsTheDeviceClock)
{
    host.setWall(kMar10th2026At1500);
    EXPECT_EQ(func->GetCurrentServerTime(), kMar10th2026At1500);
    host.step(90, 1.0f);
    EXPECT_EQ(func->GetCurrentServerTime(), kMar10th2026At1500 + 90);
}

TEST_F(BaseFuncTime, ServerClockRunsWithTheDeviceClock)
{
    host.setWall(kMar10th2026At1500);
    // Server time is the stored value plus the device seconds since receipt: starting 500 s behind
    // 15:00, it is 490 s behind after ten seconds.
    func->m_iServerTime = kMar10th2026At1500 - 500;
    func->m_lServerTimeRecv = deviceNow();
    EXPECT_EQ(func->GetCurrentServerTime(), kMar10th2026At1500 - 500);
    host.step(10, 1.0f);
    EXPECT_EQ(func->GetCurrentServerTime(), kMar10th2026At1500 - 490);
    // The device clock set forward moves server time with it.
    host.setWall(kMar10th2026At1500 + kHour);
    EXPECT_EQ(func->GetCurrentServerTime(), kMar10th2026At1500 - 500 + kHour);
}

TEST_F(BaseFuncTime, ServerClockHoldsWhileTheDeviceClockIsSetBack)
{
    host.setWall(kMar10th2026At1500);
    const int stored = kMar10th2026At1500 + 42;
    func->m_iServerTime = stored;
    func->m_lServerTimeRecv = deviceNow();
    // The elapsed time would now be -3600 s. A negative value counts as zero, so server time holds
    // until the device clock passes the receipt time again.
    host.setWall(kMar10th2026At1500 - kHour);
    EXPECT_EQ(func->GetCurrentServerTime(), stored);
    host.setWall(kMar10th2026At1500 - 1);
    EXPECT_EQ(func->GetCurrentServerTime(), stored);
    host.setWall(kMar10th2026At1500 + 5);
    EXPECT_EQ(func->GetCurrentServerTime(), stored + 5);
}

TEST_F(BaseFuncTime, ServerClockKeepsSixtyFourBitReceiptTimesInThirtyTwoBits)
{
    // A receipt time with high bits set still gives the elapsed seconds of its low 32 bits.
    host.setWall(kMar10th2026At1500 + 30);
    func->m_iServerTime = 1000;
    // Subtracted in full, the elapsed time would be about minus 2^32 s; the low 32 bits leave 30,
    // hence 1000 + 30.
    func->m_lServerTimeRecv = (1LL << 32) + kMar10th2026At1500;
    EXPECT_EQ(func->GetCurrentServerTime(), 1030);
}

TEST_F(BaseFuncTime, TodayZeroAndLeftTimeAcrossZones)
{
    struct Case {
        int offset;
        int zero;
        int left;
    };
    // Server "now" is 10 March 2026 15:00 UTC.
    const std::vector<Case> cases = {
        {0, kMar10th2026At1500 - 15 * kHour, 9 * kHour},
        {7 * kHour, kMar10th2026At1500 - 22 * kHour, 2 * kHour},
        {10 * kHour, kMar10th2026At1500 - kHour, 23 * kHour},
        {-5 * kHour, kMar10th2026At1500 - 10 * kHour, 14 * kHour},
    };
    // The device runs 1000 s behind the stored server time, so using its clock by mistake would
    // make the time left 1000 s too long.
    host.setWall(kMar10th2026At1500 - 1000);
    func->m_iServerTime = kMar10th2026At1500;
    func->m_lServerTimeRecv = deviceNow();
    for (const Case& c : cases) {
        host.setTimeZoneOffset(c.offset);
        // At UTC+10 it is already 01:00 on 11 March, so midnight was one hour ago and 23 hours
        // remain; in each row the two parts add up to 24 hours.
        EXPECT_EQ(func->GetTodayZeroTime(), c.zero) << c.offset;
        EXPECT_EQ(func->GetTodayLeftTime(), c.left) << c.offset;
    }
}

TEST_F(BaseFuncTime, TodayZeroUsesTheDeviceClockBeforeLogin)
{
    host.setTimeZoneOffset(2 * kHour);
    host.setWall(kMar10th2026At2359); // 01:59 local on 11 March
    // Local midnight is 22:00 UTC on 10 March: one minute forward to UTC midnight, then two hours
    // back.
    EXPECT_EQ(func->GetTodayZeroTime(), kMar10th2026At2359 + 60 - 2 * kHour);
    EXPECT_EQ(func->GetTodayLeftTime(), 86400 - (kHour + 59 * 60));
}

TEST_F(BaseFuncTime, DaysDiffCountsBothEnds)
{
    host.setTimeZoneOffset(0);
    // Calendar dates are counted, not elapsed time: the same date gives 1, and two minutes across
    // midnight give 2, in either argument order.
    EXPECT_EQ(BaseFunc::GetDaysDiff(kMar10th2026At1500, kMar10th2026At2359), 1);
    EXPECT_EQ(BaseFunc::GetDaysDiff(kMar10th2026At2359, kMar11th2026At0001), 2);
    EXPECT_EQ(BaseFunc::GetDaysDiff(kMar11th2026At0001, kMar10th2026At2359), 2);
    EXPECT_EQ(BaseFunc::GetDaysDiff(kMar10th2026At1500, kMar10th2026At1500 + 10 * 86400), 11);
    // A zero or negative moment gives 0, which sets it apart from the same-day answer of 1.
    EXPECT_EQ(BaseFunc::GetDaysDiff(0, kMar10th2026At1500), 0);
    EXPECT_EQ(BaseFunc::GetDaysDiff(kMar10th2026At1500, -5), 0);
    // At UTC+8 the two moments either side of UTC midnight lie on the same local day.
    host.setTimeZoneOffset(8 * kHour);
    EXPECT_EQ(BaseFunc::GetDaysDiff(kMar10th2026At2359, kMar11th2026At0001), 1);
    EXPECT_EQ(BaseFunc::GetDaysDiff(kMar10th2026At1500, kMar10th2026At2359), 2);
}

} // namespace
