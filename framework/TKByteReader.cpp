/*
 * Reads little-endian numbers and texts out of a borrowed byte range. Each read passes through
 * check, which sets a lasting failure flag, so a caller can read a whole message and test failed()
 * once at the end.
 */
#include "framework/TKByteReader.h"

#include <cstring>

bool TKByteReader::check(std::size_t offset, std::size_t length)
{
    if (has(offset, length))
        return true;
    m_failed = true;
    return false;
}

uint8_t TKByteReader::u8(std::size_t offset) { return check(offset, 1) ? m_data[offset] : 0; }

uint16_t TKByteReader::u16(std::size_t offset)
{
    if (!check(offset, 2))
        return 0;
    return static_cast<uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
}

uint32_t TKByteReader::u32(std::size_t offset)
{
    if (!check(offset, 4))
        return 0;
    // Goes from the highest byte down: 78 56 34 12 gives 0x12345678.
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | m_data[offset + static_cast<std::size_t>(i)];
    return value;
}

uint64_t TKByteReader::u64(std::size_t offset)
{
    // Checks the eight bytes together, so neither half can fail alone.
    if (!check(offset, 8))
        return 0;
    return static_cast<uint64_t>(u32(offset)) | (static_cast<uint64_t>(u32(offset + 4)) << 32);
}

float TKByteReader::f32(std::size_t offset)
{
    const uint32_t bits = u32(offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

std::string TKByteReader::text(std::size_t offset, std::size_t length)
{
    if (!check(offset, length))
        return std::string();
    const auto* start = reinterpret_cast<const char*>(m_data + offset);
    const void* zero = std::memchr(start, 0, length);
    // Without a zero the whole field is the text.
    return std::string(start, zero ? static_cast<const char*>(zero) - start : length);
}

TKByteReader TKByteReader::sub(std::size_t offset, std::size_t length)
{
    // A bad range fails both readers; later failures in the part stay in the part.
    if (!check(offset, length)) {
        TKByteReader empty(nullptr, 0);
        empty.m_failed = true;
        return empty;
    }
    return TKByteReader(m_data + offset, length);
}
