#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <type_traits>

#include "framework/TKByteReader.h"

// Bounded reader of one web reply with the helpers of the reply handlers: texts cut to what
// the reply holds and entry counts cut to the entries that are there whole.
class HttpReplyReader {
public:
    HttpReplyReader(const char* res, int len) : m_reader(res, res && len > 0 ? static_cast<std::size_t>(len) : 0) {}

    std::size_t size() const { return m_reader.size(); }
    bool has(std::size_t offset, std::size_t length) const { return m_reader.has(offset, length); }
    int32_t i32(std::size_t offset) { return m_reader.i32(offset); }
    int64_t i64(std::size_t offset) { return m_reader.i64(offset); }
    TKByteReader& raw() { return m_reader; }

    // The text of a field of `width` bytes up to its zero; a field past the end is cut.
    std::string textAt(std::size_t offset, std::size_t width)
    {
        if (offset >= size())
            return std::string();
        return m_reader.text(offset, std::min(width, size() - offset));
    }
    // The text from `offset` to its zero or the end of the reply.
    std::string tailText(std::size_t offset) { return textAt(offset, size()); }

    // How many of `count` entries of `entrySize` bytes from `first` are there whole.
    int fitCount(int count, std::size_t first, std::size_t entrySize) const
    {
        if (count <= 0 || entrySize == 0 || first > size())
            return 0;
        const std::size_t room = (size() - first) / entrySize;
        return static_cast<int>(std::min(static_cast<std::size_t>(count), room));
    }

private:
    TKByteReader m_reader;
};

// Sums and products of numbers from replies, held at the ends of their type instead of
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
