#include "net/DownloadCommonMD5.h"

#include <cstring>

namespace {

inline uint32_t rotateLeft(uint32_t x, int bits) { return (x << bits) | (x >> (32 - bits)); }

// The block's i-th little-endian word.
inline uint32_t word(const unsigned char* block, int i)
{
    block += 4 * i;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint32_t value;
    std::memcpy(&value, block, 4);
    return value;
#else
    return uint32_t(block[0]) | uint32_t(block[1]) << 8 | uint32_t(block[2]) << 16 | uint32_t(block[3]) << 24;
#endif
}

} // namespace

// One step each; b is the newest value, so the terms that do not need it come first. G adds its
// two halves (they have no bit in common) instead of or-ing them, so that c & ~d is added
// before b is known.
#define MD5_F(a, b, c, d, i, k, s)                                                                                 \
    a += word(p, i) + k + (d ^ (b & (c ^ d)));                                                                     \
    a = rotateLeft(a, s) + b
#define MD5_G(a, b, c, d, i, k, s)                                                                                 \
    a += word(p, i) + k + (c & ~d);                                                                                \
    a += b & d;                                                                                                    \
    a = rotateLeft(a, s) + b
#define MD5_H(a, b, c, d, i, k, s)                                                                                 \
    a += word(p, i) + k + ((c ^ d) ^ b);                                                                           \
    a = rotateLeft(a, s) + b
#define MD5_I(a, b, c, d, i, k, s)                                                                                 \
    a += word(p, i) + k + (c ^ (b | ~d));                                                                          \
    a = rotateLeft(a, s) + b

void DownloadMD5::HashBlocks(const unsigned char* p, std::size_t count)
{
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (; count > 0; --count, p += 64) {
        const uint32_t a0 = a, b0 = b, c0 = c, d0 = d;
        MD5_F(a, b, c, d, 0, 0xd76aa478u, 7);
        MD5_F(d, a, b, c, 1, 0xe8c7b756u, 12);
        MD5_F(c, d, a, b, 2, 0x242070dbu, 17);
        MD5_F(b, c, d, a, 3, 0xc1bdceeeu, 22);
        MD5_F(a, b, c, d, 4, 0xf57c0fafu, 7);
        MD5_F(d, a, b, c, 5, 0x4787c62au, 12);
        MD5_F(c, d, a, b, 6, 0xa8304613u, 17);
        MD5_F(b, c, d, a, 7, 0xfd469501u, 22);
        MD5_F(a, b, c, d, 8, 0x698098d8u, 7);
        MD5_F(d, a, b, c, 9, 0x8b44f7afu, 12);
        MD5_F(c, d, a, b, 10, 0xffff5bb1u, 17);
        MD5_F(b, c, d, a, 11, 0x895cd7beu, 22);
        MD5_F(a, b, c, d, 12, 0x6b901122u, 7);
        MD5_F(d, a, b, c, 13, 0xfd987193u, 12);
        MD5_F(c, d, a, b, 14, 0xa679438eu, 17);
        MD5_F(b, c, d, a, 15, 0x49b40821u, 22);

        MD5_G(a, b, c, d, 1, 0xf61e2562u, 5);
        MD5_G(d, a, b, c, 6, 0xc040b340u, 9);
        MD5_G(c, d, a, b, 11, 0x265e5a51u, 14);
        MD5_G(b, c, d, a, 0, 0xe9b6c7aau, 20);
        MD5_G(a, b, c, d, 5, 0xd62f105du, 5);
        MD5_G(d, a, b, c, 10, 0x02441453u, 9);
        MD5_G(c, d, a, b, 15, 0xd8a1e681u, 14);
        MD5_G(b, c, d, a, 4, 0xe7d3fbc8u, 20);
        MD5_G(a, b, c, d, 9, 0x21e1cde6u, 5);
        MD5_G(d, a, b, c, 14, 0xc33707d6u, 9);
        MD5_G(c, d, a, b, 3, 0xf4d50d87u, 14);
        MD5_G(b, c, d, a, 8, 0x455a14edu, 20);
        MD5_G(a, b, c, d, 13, 0xa9e3e905u, 5);
        MD5_G(d, a, b, c, 2, 0xfcefa3f8u, 9);
        MD5_G(c, d, a, b, 7, 0x676f02d9u, 14);
        MD5_G(b, c, d, a, 12, 0x8d2a4c8au, 20);

        MD5_H(a, b, c, d, 5, 0xfffa3942u, 4);
        MD5_H(d, a, b, c, 8, 0x8771f681u, 11);
        MD5_H(c, d, a, b, 11, 0x6d9d6122u, 16);
        MD5_H(b, c, d, a, 14, 0xfde5380cu, 23);
        MD5_H(a, b, c, d, 1, 0xa4beea44u, 4);
        MD5_H(d, a, b, c, 4, 0x4bdecfa9u, 11);
        MD5_H(c, d, a, b, 7, 0xf6bb4b60u, 16);
        MD5_H(b, c, d, a, 10, 0xbebfbc70u, 23);
        MD5_H(a, b, c, d, 13, 0x289b7ec6u, 4);
        MD5_H(d, a, b, c, 0, 0xeaa127fau, 11);
        MD5_H(c, d, a, b, 3, 0xd4ef3085u, 16);
        MD5_H(b, c, d, a, 6, 0x04881d05u, 23);
        MD5_H(a, b, c, d, 9, 0xd9d4d039u, 4);
        MD5_H(d, a, b, c, 12, 0xe6db99e5u, 11);
        MD5_H(c, d, a, b, 15, 0x1fa27cf8u, 16);
        MD5_H(b, c, d, a, 2, 0xc4ac5665u, 23);

        MD5_I(a, b, c, d, 0, 0xf4292244u, 6);
        MD5_I(d, a, b, c, 7, 0x432aff97u, 10);
        MD5_I(c, d, a, b, 14, 0xab9423a7u, 15);
        MD5_I(b, c, d, a, 5, 0xfc93a039u, 21);
        MD5_I(a, b, c, d, 12, 0x655b59c3u, 6);
        MD5_I(d, a, b, c, 3, 0x8f0ccc92u, 10);
        MD5_I(c, d, a, b, 10, 0xffeff47du, 15);
        MD5_I(b, c, d, a, 1, 0x85845dd1u, 21);
        MD5_I(a, b, c, d, 8, 0x6fa87e4fu, 6);
        MD5_I(d, a, b, c, 15, 0xfe2ce6e0u, 10);
        MD5_I(c, d, a, b, 6, 0xa3014314u, 15);
        MD5_I(b, c, d, a, 13, 0x4e0811a1u, 21);
        MD5_I(a, b, c, d, 4, 0xf7537e82u, 6);
        MD5_I(d, a, b, c, 11, 0xbd3af235u, 10);
        MD5_I(c, d, a, b, 2, 0x2ad7d2bbu, 15);
        MD5_I(b, c, d, a, 9, 0xeb86d391u, 21);

        a += a0;
        b += b0;
        c += c0;
        d += d0;
    }
    m_state[0] = a;
    m_state[1] = b;
    m_state[2] = c;
    m_state[3] = d;
}

#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I

void DownloadMD5::Reset()
{
    m_state[0] = 0x67452301u;
    m_state[1] = 0xefcdab89u;
    m_state[2] = 0x98badcfeu;
    m_state[3] = 0x10325476u;
    m_bytes = 0;
    m_pending = 0;
}

void DownloadMD5::Update(const void* data, std::size_t length)
{
    const unsigned char* in = static_cast<const unsigned char*>(data);
    m_bytes += length;
    if (m_pending > 0) {
        const std::size_t take = length < sizeof(m_block) - m_pending ? length : sizeof(m_block) - m_pending;
        std::memcpy(m_block + m_pending, in, take);
        m_pending += take;
        in += take;
        length -= take;
        if (m_pending < sizeof(m_block))
            return;
        HashBlocks(m_block, 1);
        m_pending = 0;
    }
    HashBlocks(in, length / 64);
    m_pending = length % 64;
    if (m_pending > 0)
        std::memcpy(m_block, in + (length - m_pending), m_pending);
}

// Padding: 0x80, zeros up to 56 bytes of the last block, the stream's length in bits.
std::string DownloadMD5::HexDigest()
{
    char digest[33];
    HexDigest(digest);
    return std::string(digest, 32);
}

void DownloadMD5::HexDigest(char* out)
{
    const uint64_t bits = m_bytes * 8;
    unsigned char padding[64] = {0x80};
    Update(padding, (m_pending < 56 ? 56 : 120) - m_pending);
    unsigned char length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<unsigned char>(bits >> (8 * i));
    Update(length, sizeof(length));
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        const unsigned value = (m_state[i / 4] >> (8 * (i % 4))) & 0xffu;
        out[2 * i] = digits[value >> 4];
        out[2 * i + 1] = digits[value & 15];
    }
    out[32] = 0;
    Reset();
}
