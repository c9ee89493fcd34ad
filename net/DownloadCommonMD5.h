#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// MD5 of a byte stream fed in pieces, the same digest as TKMD5 and MakeMD5; the comparison of
// local files with their listed MD5s hashes with it. Its round steps keep the chain from one
// step's result to the next short, so a core hashes more bytes a second.
class DownloadMD5 {
public:
    DownloadMD5() { Reset(); }

    // Starts a new stream.
    void Reset();
    void Update(const void* data, std::size_t length);
    // 32 lower-case hex characters of the bytes fed since the last Reset; the stream starts anew.
    std::string HexDigest();
    // The same into `out`, 32 characters and a closing zero.
    void HexDigest(char* out);

private:
    void HashBlocks(const unsigned char* data, std::size_t count);

    uint32_t m_state[4] = {};
    uint64_t m_bytes = 0;
    std::size_t m_pending = 0; // bytes of m_block not hashed yet
    unsigned char m_block[64] = {};
};
