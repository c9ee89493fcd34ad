#include <cstdlib>
#include <ctime>

#include "engine/base/Clock.h"
#include "framework/BaseFunc.h"
#include "framework/TKTextHelpers.h"

namespace {

using tktext::twoDigits;

std::string unitText(int count, const char* one, const char* many, bool single)
{
    return std::to_string(count) + " " + (single ? one : many);
}

eng::Clock& engClock() { return eng::Clock::getInstance(); }

// Device clock in seconds since 1970, cut to its low 32 bits.
int32_t deviceClock32()
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(engClock().nowTimeT())));
}

// The local midnight that begins the day of `t`.
long long localMidnight(long long t)
{
    const long long offset = engClock().getTimeZoneOffset();
    long long local = t + offset;
    long long days = local / 86400;
    if (local % 86400 < 0)
        --days;
    return days * 86400 - offset;
}

int32_t wrap32(long long value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

} // namespace

std::string BaseFunc::secondsToTimeString(int seconds)
{
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

std::string BaseFunc::secondsToTimeString2(int seconds)
{
    return std::to_string(seconds / 86400) + "d " + twoDigits(seconds / 3600 % 24) + ":" +
           twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

std::string BaseFunc::secondsToTimeString3(int seconds)
{
    return twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

std::string BaseFunc::SecondsToTimeString3(int seconds)
{
    if (seconds >= 86400)
        return unitText(seconds / 86400, "Day", "Days", seconds < 172800);
    if (seconds < 3600)
        return unitText(seconds < 60 ? 1 : seconds / 60, "Min", "Mins", seconds < 120);
    return unitText(seconds / 3600, "Hour", "Hours", seconds < 7200);
}

std::string BaseFunc::SecondsToTimeString4(int seconds)
{
    if (seconds < 86400)
        return std::to_string(seconds < 7200 ? 1 : seconds / 3600) + "h";
    return std::to_string(seconds / 86400) + "d " + std::to_string(seconds % 86400 / 3600) + "h";
}

std::string BaseFunc::FormatTimeStamp(int time, int)
{
    const std::tm local = engClock().localTime(static_cast<std::time_t>(time));
    return twoDigits(local.tm_mday) + " " + s_vecMonthName[static_cast<std::size_t>(local.tm_mon % 12)] + " " +
           std::to_string(local.tm_year + 1900) + " " + twoDigits(local.tm_hour) + ":" + twoDigits(local.tm_min);
}

bool BaseFunc::IsSameDay(int first, int second)
{
    const std::tm a = engClock().localTime(static_cast<std::time_t>(first));
    const std::tm b = engClock().localTime(static_cast<std::time_t>(second));
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

int BaseFunc::GetTimezone()
{
    const std::time_t now = engClock().nowTimeT();
    const std::tm local = engClock().localTime(now);
    const std::tm utc = eng::Clock::utcTime(now);
    int dayDiff = 0;
    if (local.tm_year != utc.tm_year)
        dayDiff = local.tm_year > utc.tm_year ? 1 : -1;
    else if (local.tm_yday != utc.tm_yday)
        dayDiff = local.tm_yday > utc.tm_yday ? 1 : -1;
    const int minutes =
        dayDiff * 1440 + (local.tm_hour - utc.tm_hour) * 60 + (local.tm_min - utc.tm_min);
    return minutes / 60;
}

int BaseFunc::GetCurrentServerTime()
{
    const int32_t now = deviceClock32();
    int32_t elapsed = wrap32(static_cast<long long>(now) - wrap32(m_lServerTimeRecv));
    if (elapsed < 0)
        elapsed = 0;
    return wrap32(static_cast<long long>(m_iServerTime) + elapsed);
}

int BaseFunc::GetTodayZeroTime()
{
    const int32_t reference = m_iServerTime > 0 ? GetCurrentServerTime() : deviceClock32();
    return wrap32(localMidnight(reference));
}

int BaseFunc::GetTodayLeftTime()
{
    return wrap32(static_cast<long long>(GetTodayZeroTime()) + 86400 - GetCurrentServerTime());
}

int BaseFunc::GetDaysDiff(long first, long second)
{
    if (first <= 0 || second <= 0)
        return 0;
    const long long span = std::llabs(localMidnight(first) - localMidnight(second));
    return static_cast<int>(span / 86400 + 1);
}
