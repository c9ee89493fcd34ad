/*
 * Checks the number helpers that hold a result at the nearest end of its type instead of
 * overflowing: subtraction, narrowing, adding to a narrow balance and taking the whole part of a
 * real number. The tables concentrate on the last value that fits and the first that does not.
 */
#include <climits>
#include <cmath>

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "backend/HttpReplyReader.h"

namespace {

TEST(SaturatingNumbersTest, DifferencesHoldAtTheEndsOfTheirType)
{
    // 0 - INT64_MIN would be 2^63, one too many, and is held; -1 - INT64_MIN is exactly INT64_MAX.
    // Negating b first would itself overflow for INT64_MIN.
    const struct {
        int64_t a, b, expected;
    } cases[] = {
        {10, 3, 7},
        {INT64_MIN + 1, 5, INT64_MIN},
        {INT64_MAX - 1, -5, INT64_MAX},
        {0, INT64_MIN, INT64_MAX},
        {-1, INT64_MIN, INT64_MAX},
        {INT64_MIN, INT64_MIN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.expected) << c.a << " - " << c.b;
    EXPECT_EQ(SaturatingSub<int32_t>(INT32_MIN, 1), INT32_MIN);
}

TEST(SaturatingNumbersTest, NarrowingAndAddingToANarrowBalanceHoldAtItsEnds)
{
    // In -1 + LLONG_MIN even the 64-bit sum overflows, so widening the balance before adding is
    // not enough.
    const struct {
        int32_t balance;
        long long amount;
        int32_t expected;
    } sums[] = {
        {100, 50, 150},
        {INT32_MAX - 1, 5, INT32_MAX},
        {INT32_MIN + 1, -5, INT32_MIN},
        {0, LLONG_MAX, INT32_MAX},
        {-1, LLONG_MIN, INT32_MIN},
        {INT32_MAX, LLONG_MIN, INT32_MIN},
    };
    for (const auto& c : sums)
        EXPECT_EQ(SaturatingAddTo(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
    // The low 32 bits of 2^32 are all zero, so a plain cast would commonly give 0.
    EXPECT_EQ(SaturatingCast<int32_t>(int64_t(1) << 32), INT32_MAX) << "no wrap to 0";
    EXPECT_EQ(SaturatingCast<int32_t>(-(int64_t(1) << 32) - 7), INT32_MIN);
    EXPECT_EQ(SaturatingCast<int32_t>(int64_t(-42)), -42);
}

TEST(SaturatingNumbersTest, WholePartsOfRealNumbersHoldAtTheEndsOfTheType)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are dropped toward zero. C++ leaves the conversion of an out-of-range or NaN value
    // undefined, so these must be sorted out before the cast.
    const struct {
        double value;
        int32_t expected;
    } cases[] = {
        {12.75, 12},
        {-12.75, -12},
        {2147483647.0, INT32_MAX},
        {2147483648.0, INT32_MAX},
        {-2147483648.0, INT32_MIN},
        {-2147483649.5, INT32_MIN},
        {1e300, INT32_MAX},
        {inf, INT32_MAX},
        {-inf, INT32_MIN},
        {nan, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaturatingWhole<int32_t>(c.value), c.expected) << c.value;
    EXPECT_EQ(SaturatingWhole<int64_t>(9223372036854775808.0), INT64_MAX) << "2^63, one past the largest";
    EXPECT_EQ(SaturatingWhole<int64_t>(-9223372036854775808.0), INT64_MIN);
    // A float cannot hold INT32_MAX and rounds it up to 2^31, which still fits in 64 bits.
    EXPECT_EQ(SaturatingWhole<int64_t>(static_cast<float>(INT32_MAX)), int64_t(1) << 31);
}

} // namespace
