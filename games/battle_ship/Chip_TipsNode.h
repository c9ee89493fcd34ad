#pragma once

#include <string>

#include "engine/base/Types.h"

namespace eng {
class Node;
}

namespace ns_battle_ship {

// Speech bubbles sized to their text, with an arrow on one side and an optional bobbing.
// Directions: 0 left, 1 bottom, 2 right, 3 top. "!@" in a text breaks a line.
class Chip_TipsNode {
public:
    static constexpr const char* kLineBreak = "!@";
    static constexpr int kMiddleArrow = 10000; // the same as the shared bubble's
    static constexpr float kMinHeight = 60;

    // Null for an empty text.
    static eng::Node* CreateTipsNode(const std::string& message, const int& fontSize, const eng::Color3B& colour,
                                     int direction, int arrowMode, int arrowPos, int moveDist, int maxWidth);
    // The same bubble on the prompt-box picture.
    static eng::Node* CreateTipsNode2(const std::string& message, const int& fontSize, const eng::Color3B& colour,
                                      int direction, int arrowMode, int arrowPos, int moveDist, int maxWidth);
};

// A prompt strip from its layout with an optional countdown, shared by every strip, and an
// optional life time.
class Chip_TipsNodeRect {
public:
    static constexpr const char* kLayout = "BattleChip_TipsNode.csb";

    static eng::Node* CreateTipsNodeRect(const std::string& message, float seconds, bool showTime, float lifeTime);
    static float GetCountdown() { return s_fCountdown; }

private:
    static void Tick(eng::Node* time);
    static float s_fCountdown;
};

} // namespace ns_battle_ship
