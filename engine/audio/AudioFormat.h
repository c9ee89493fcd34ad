/*
 * Small helpers shared by both audio players, so that they log numbers and limit volumes in the
 * same way.
 */
#pragma once

#include <cstdio>
#include <string>

namespace eng::audio_detail {

// "%g" keeps six significant digits and drops trailing zeros: 0.5 gives "0.5" and 1.0 gives "1".
inline std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

inline float clampVolume(float volume)
{
    // The negated test also catches NaN, which becomes 0 like any negative volume.
    if (!(volume > 0.0f))
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

} // namespace eng::audio_detail
