#pragma once

#include <string>

#include "engine/base/Types.h"

namespace eng {
class Node;
}

namespace ns_mancala {

// A speech-bubble tip: a bubble sized to its text ("!@" cuts it into centred lines), an arrow
// on one side (0 left, 1 bottom, 2 right, 3 top) and an endless bounce when asked.
class Mancala_TipsNode {
public:
    static constexpr const char* kBubbleName = "Bubble";
    static constexpr const char* kArrowName = "Arrow";

    // None for an empty text.
    static eng::Node* CreateTipsNode(const std::string& text, int fontSize, eng::Color3B colour, int side, int flag,
                                     int arrowPos, int bounce, int maxWidth);
};

} // namespace ns_mancala
