#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bounded reader of server messages and web replies: little-endian fields at offsets and
// texts up to their field or their zero. A read past the end answers 0 (or "") and marks the
// reader failed; nothing is ever read outside the bytes given.
class TKByteReader {
public:
    TKByteReader(const void* data, std::size_t size) : m_data(static_cast<const unsigned char*>(data)), m_size(data ? size : 0) {}

    std::size_t size() const { return m_size; }
    bool has(std::size_t offset, std::size_t length) const { return offset <= m_size && length <= m_size - offset; }
    bool failed() const { return m_failed; }

    uint8_t u8(std::size_t offset);
    uint16_t u16(std::size_t offset);
    uint32_t u32(std::size_t offset);
    int32_t i32(std::size_t offset) { return static_cast<int32_t>(u32(offset)); }
    uint64_t u64(std::size_t offset);
    int64_t i64(std::size_t offset) { return static_cast<int64_t>(u64(offset)); }
    float f32(std::size_t offset);
    // The text of a field of `length` bytes, ending at its first zero.
    std::string text(std::size_t offset, std::size_t length);
    // A reader of the bytes from `offset` on (empty and failed when outside).
    TKByteReader sub(std::size_t offset, std::size_t length);

private:
    bool check(std::size_t offset, std::size_t length);

    const unsigned char* m_data;
    std::size_t m_size;
    bool m_failed = false;
};
