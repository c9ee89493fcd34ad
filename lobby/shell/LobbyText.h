#pragma once

#include <algorithm>
#include <cstring>

// Copies at most `limit` bytes of a zero-ended text into a fixed field and ends it.
template <std::size_t N>
void LobbyCopyText(char (&out)[N], const char* text, std::size_t limit)
{
    const std::size_t n = strnlen(text, std::min(limit, N - 1));
    std::memcpy(out, text, n);
    out[n] = '\0';
}
