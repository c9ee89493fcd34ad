#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Fields of the web API's records and replies as the tests build them: numbers little-endian,
// texts in fixed-width fields.
namespace eng::test {

inline std::string i32(int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
inline std::string i64(int64_t value) { return std::string(reinterpret_cast<const char*>(&value), 8); }
// The text cut to `width` bytes and zero-filled to it.
inline std::string field(const std::string& text, std::size_t width)
{
    std::string out = text.substr(0, width);
    out.resize(width, '\0');
    return out;
}

} // namespace eng::test
