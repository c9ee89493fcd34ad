#pragma once

#include <cstddef>
#include <cstdint>

// The 4 bytes before every socket message: marker 0x03, 0x00, then the total frame length
// (these 4 bytes included) as a big-endian 16-bit number.
struct SocketFrameHead {
    static constexpr uint8_t kMarker = 0x03;
    static constexpr int kSize = 4;
    static constexpr int kMaxLength = 0xFFFF;

    uint8_t marker;
    uint8_t reserved;
    uint8_t lengthHigh;
    uint8_t lengthLow;

    // Writes the head of a frame of `total` bytes (head included) to out[0..3].
    static void write(char* out, int total)
    {
        out[0] = static_cast<char>(kMarker);
        out[1] = 0;
        out[2] = static_cast<char>((total >> 8) & 0xFF);
        out[3] = static_cast<char>(total & 0xFF);
    }

    // Marker byte of the head at `in` (4 readable bytes).
    static uint8_t markerOf(const char* in) { return static_cast<uint8_t>(in[0]); }

    // Total frame length of the head at `in` (4 readable bytes).
    static int lengthOf(const char* in)
    {
        return (static_cast<uint8_t>(in[2]) << 8) | static_cast<uint8_t>(in[3]);
    }
};

static_assert(sizeof(SocketFrameHead) == 4, "SocketFrameHead is 4 bytes on the wire");
static_assert(offsetof(SocketFrameHead, lengthHigh) == 2, "length at offset 2");
