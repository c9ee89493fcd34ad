#pragma once

// What the solitaire fuzz targets share: the C random seam fed from the input's first four
// bytes, and frames of 1/30 s.
#include <cstdint>
#include <cstddef>

#include "engine/2d/Director.h"
#include "engine/base/Random.h"

namespace solitairefuzz {

constexpr float kFrame = 1.0f / 30;
constexpr int kMaxSteps = 48;

inline unsigned int& state()
{
    static unsigned int value = 1;
    return value;
}
inline int nextRandom()
{
    state() = state() * 1103515245u + 12345u;
    return static_cast<int>((state() >> 16) & 0x7FFF);
}
inline void seedRandom(unsigned int) {}

// The deals draw from a generator seeded by the input's first four bytes (size >= 4).
inline void seedFrom(const uint8_t* data)
{
    state() = static_cast<unsigned int>(data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24);
    eng::setCRandom(&nextRandom, &seedRandom);
}

inline void frames(int count)
{
    for (int i = 0; i < count; ++i)
        eng::Director::getInstance()->mainLoop(kFrame);
}

// `count` frames with the running scene hidden: actions and timers run, nothing is drawn. A
// frame of 0 s after them (`drawn`) shows what they left; taps keep drawn frames.
inline void hiddenFrames(int count)
{
    eng::Director* director = eng::Director::getInstance();
    eng::Node* scene = director->getRunningScene();
    scene->setVisible(false);
    for (int i = 0; i < count; ++i)
        director->mainLoop(kFrame);
    scene->setVisible(true);
}
inline void drawn() { eng::Director::getInstance()->mainLoop(0.0f); }

} // namespace solitairefuzz
