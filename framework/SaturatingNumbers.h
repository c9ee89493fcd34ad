#pragma once

#include <limits>
#include <type_traits>

// Sums and products of numbers from servers, files and users, held at the ends of their type instead of
// overflowing.
template <typename T>
T SaturatingAdd(T a, T b)
{
    T out;
    if (!__builtin_add_overflow(a, b, &out))
        return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <typename T>
T SaturatingMul(T a, T b)
{
    T out;
    if (!__builtin_mul_overflow(a, b, &out))
        return out;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <typename T>
T SaturatingSub(T a, T b)
{
    T out;
    if (!__builtin_sub_overflow(a, b, &out))
        return out;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// A wider number held at the ends of the narrower type T.
template <typename T, typename W>
T SaturatingCast(W value)
{
    static_assert(std::is_integral<W>::value, "whole numbers only");
    if (value > static_cast<W>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (value < static_cast<W>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

// The whole part of a real number held at the ends of T; not a number gives 0.
template <typename T>
T SaturatingWhole(double value)
{
    if (value != value)
        return 0;
    if (value >= -static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::max();
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

// `amount` added to a narrower balance, the sum held at the balance type's ends.
template <typename T>
T SaturatingAddTo(T balance, long long amount)
{
    return SaturatingCast<T>(SaturatingAdd<long long>(balance, amount));
}
