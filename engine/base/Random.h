#pragma once

namespace eng {

// Shared Mersenne Twister of the engine.
void seed(unsigned int n);
// Inclusive range.
int random(int min, int max);
float random(float min, float max);
float rand_0_1();
float rand_minus1_1();

// The app's C random seam (libc rand/srand by default; tests may replace it).
using CRandFn = int (*)();
using CSrandFn = void (*)(unsigned int);
int crand();
void csrand(unsigned int seed);
void setCRandom(CRandFn randFn, CSrandFn srandFn);

} // namespace eng
