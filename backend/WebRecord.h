#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Writers of the fixed-size little-endian request records of the web API. Records are
// zero-filled before their fields are set.
namespace WebRecord {

inline void PutI32(char* record, std::size_t offset, int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Copies at most `maxChars` characters of `text` (up to its zero); the rest of the field
// stays as it is (zero in a zero-filled record).
inline void PutText(char* record, std::size_t offset, const char* text, std::size_t maxChars)
{
    if (!text)
        return;
    std::size_t length = 0;
    while (length < maxChars && text[length])
        ++length;
    std::memcpy(record + offset, text, length);
}

inline void PutText(char* record, std::size_t offset, const std::string& text, std::size_t maxChars)
{
    PutText(record, offset, text.c_str(), maxChars);
}

// The text of a fixed-width field, up to its zero or its end.
template <std::size_t N>
std::string FieldText(const char (&field)[N])
{
    std::size_t length = 0;
    while (length < N && field[length])
        ++length;
    return std::string(field, length);
}

// Sets a fixed-width field to a text: at most N - 1 characters, the rest zero.
template <std::size_t N>
void SetField(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

} // namespace WebRecord
