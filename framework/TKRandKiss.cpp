#include "framework/TKRandKiss.h"

#include "engine/base/Clock.h"

TKRandKiss g_RandKiss;

uint64_t TKRandKiss::RandKiss()
{
    x = 69069ULL * x + 12345ULL;
    y ^= y << 13;
    y ^= y >> 17;
    y ^= y << 5;
    const uint64_t t = 698769069ULL * z + c;
    c = t >> 32;
    z = t;
    return x + y + z;
}

void TKRandKiss::Reset()
{
    *this = TKRandKiss();
}

int TKRand(int n)
{
    if (n < 1)
        return 0;
    if (!g_RandKiss.seeded) {
        const uint64_t seconds = static_cast<uint64_t>(eng::Clock::getInstance().nowTimeT());
        g_RandKiss.c = seconds & 0x1FFFFFFFULL;
        g_RandKiss.seeded = true;
    }
    return static_cast<int>(g_RandKiss.RandKiss() % static_cast<uint64_t>(n));
}
