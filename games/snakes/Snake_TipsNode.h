#pragma once

#include <string>

#include "engine/base/Types.h"

namespace eng {
class Node;
}

namespace ns_snake_chess {

// Speech bubbles of the snakes view built from the four pointer layouts.
class Snake_TipsNode {
public:
    enum Direction { DOWN = 0, UP = 1, LEFT = 2, RIGHT = 3 };
    static constexpr float kMargin = 50.0f;
    static constexpr float kLineStep = 1.1f;

    // The layout of a pointer side; null outside 0..3.
    static const char* LayoutOf(int direction);
    // The layout's root with "Text_1" and "img_down" fitted to the text; null for a direction
    // outside 0..3 (logged) or a layout that does not load.
    static eng::Node* CreateTipsNodeWithCsb(const std::string& message, int direction, int fontSize, int maxWidth);
    // The drawn bubble on the snakes pictures; null for an empty text. Not used by the game.
    static eng::Node* CreateTipsNode(const std::string& message, const int& fontSize, const eng::Color3B& colour,
                                     int direction, int arrowMode, int arrowPos, int moveDist, int maxWidth);
};

} // namespace ns_snake_chess
