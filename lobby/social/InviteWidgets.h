#pragma once

#include <string>

namespace eng {
class Label;
class Node;
class Sprite;
} // namespace eng

// Small helpers of the invitation windows.
namespace InviteWidgets {

// A sprite of a sprite frame, else of an image file, else an empty sprite.
eng::Sprite* Picture(const std::string& name);
// A bitmap-font label, or a system-font one when the font file is missing.
eng::Label* FontLabel(const std::string& fnt, const std::string& text);
// The finger guide animation playing "wait" in a loop, named "FingerAni"; null when missing.
eng::Node* Finger();
// Removes a named child; nothing when there is none.
void RemoveChild(eng::Node* parent, const char* name);
// A reward amount: plain digits below 10000, shortened from 10000 up.
std::string Amount(long long amount);
// A behaviour log of the invitation activity (category 31, game 999), with its first text.
void Log(const char* event, int value1, int value2, const std::string& text = std::string());

} // namespace InviteWidgets
