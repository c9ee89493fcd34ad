#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace eng {
class Label;
class Node;
} // namespace eng

// What the table and betting signal icons share: their children and the delay log.
namespace netsignal {

// Bar colours: green, orange, red, grey.
extern const eng::Color3B kColours[4];

// The background picture and the right-aligned delay label, added to `icon`.
eng::Label* AddBackgroundAndLabel(eng::Node* icon);
// Three bars "signal1" to "signal3" from "game_common_signal_0<first>.png" on, added to `icon`.
eng::Node* AddBars(eng::Node* icon, int firstFrame);
// Sends the largest and the average delay as "match_network" (type 201) and clears the samples.
void SendDelayLog(std::vector<int32_t>& samples, const char* text2);

} // namespace netsignal
