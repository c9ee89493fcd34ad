/*
 * Turns a count of seconds into decimal text of bounded length, scaling small values up and
 * dropping digits from large ones.
 */
#include "lobby/shop/RechargeTimeText.h"

#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {
constexpr long long kSecondsFloor = 210000000LL;
constexpr long long kSecondsCeiling = 210000000000LL;
} // namespace

std::string RechargeTimeText(long long seconds)
{
    long long value = seconds < 0 ? 0 : seconds;
    // 200,000,000 becomes 200,000,000,000, still below the ceiling, while 1,700,000,000 passes
    // both steps unchanged.
    if (value < kSecondsFloor)
        value *= 1000;
    // 1,700,000,000,000 is cut once, to 170,000,000,000.
    while (value > kSecondsCeiling) {
        eng::log("%lld", value);
        value /= 10;
    }
    char text[24];
    std::snprintf(text, sizeof(text), "%lld", value);
    return text;
}

std::string RechargeTimeTextNow()
{
    return RechargeTimeText(static_cast<long long>(eng::Clock::getInstance().nowTimeT()));
}
