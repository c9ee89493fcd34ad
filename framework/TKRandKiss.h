#pragma once

#include <cstdint>

// KISS pseudo-random generator (64-bit words, wrapping).
class TKRandKiss {
public:
    TKRandKiss() = default;
    virtual ~TKRandKiss() = default;

    uint64_t RandKiss();
    // Back to the initial state, not seeded.
    void Reset();

    bool seeded = false;
    uint64_t x = 123456789ULL;
    uint64_t y = 362436ULL;
    uint64_t z = 521288629ULL;
    uint64_t c = 7654321ULL;
};

// The process-wide generator; main thread only.
extern TKRandKiss g_RandKiss;

// A number in 0 .. n - 1; seeds g_RandKiss from the wall clock on first use.
// n below 1 gives 0.
int TKRand(int n);
