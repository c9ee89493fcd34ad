/*
 * Keeps two independent random sources: the ranged and unit helpers draw from one process-wide
 * Mersenne Twister, while crand and csrand go through replaceable function pointers, so seeding
 * one leaves the other untouched.
 */
#include "engine/base/Random.h"

#include <cstdlib>
#include <random>

namespace eng {

namespace {
std::mt19937& engine()
{
    static std::mt19937 mt(5489u);
    return mt;
}
CRandFn g_rand = &std::rand;
CSrandFn g_srand = &std::srand;
} // namespace

void seed(unsigned int n) { engine().seed(n); }

int random(int min, int max)
{
    if (max < min)
        return min;
    return std::uniform_int_distribution<int>(min, max)(engine());
}

float random(float min, float max)
{
    if (max <= min)
        return min;
    return min + (max - min) * rand_0_1();
}

float rand_0_1()
{
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(engine()() >> 8) / static_cast<float>(1u << 24);
}

float rand_minus1_1() { return rand_0_1() * 2.0f - 1.0f; }

int crand() { return g_rand(); }
void csrand(unsigned int seed) { g_srand(seed); }

void setCRandom(CRandFn randFn, CSrandFn srandFn)
{
    g_rand = randFn ? randFn : &std::rand;
    g_srand = srandFn ? srandFn : &std::srand;
}

} // namespace eng
