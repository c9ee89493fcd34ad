#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

// Reading the fixed-width texts of a bingo record: never past the field, an empty or non-numeric
// text counts 0.
namespace bingo {

template <std::size_t N>
std::string Text(const char (&field)[N])
{
    const void* end = std::memchr(field, '\0', N);
    return std::string(field, end ? static_cast<const char*>(end) - field : N);
}

inline long long Number(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

template <std::size_t N>
long long Number(const char (&field)[N])
{
    return Number(Text(field));
}

constexpr int kCells = 9;
constexpr int kLines = 8;
constexpr int kFirstLine = 9;
constexpr int kLastLine = 16;

inline bool IsCellIndex(int index) { return index >= 0 && index < kCells; }
inline bool IsLineIndex(int index) { return index >= kFirstLine && index <= kLastLine; }

} // namespace bingo
