#pragma once

#include <vector>

namespace eng {
class Node;
class Sprite;
class Scale9Sprite;
} // namespace eng

namespace ns_klong {

class Klong_CardBase;
class Klong_OneCard;

// One move on the undo stack.
struct MoveStep {
    std::vector<int> values; // a group bottom first; a turned stock card; a recycled waste bottom first
    Klong_CardBase* from = nullptr;
    Klong_CardBase* to = nullptr;
    int turnedValue = 0;
    Klong_CardBase* turnedColumn = nullptr;
    bool deal = false;
    bool turned = false;
    bool recycle = false;
    int undoScore = 0;
};

// One suggestion: a card (or the stock) or a group to blink.
struct TipsStep {
    enum State { kFree = 0, kCollected = 1, kShowing = 2 };
    eng::Node* card = nullptr;
    eng::Sprite* cardHighlight = nullptr;
    int state = kFree;
    std::vector<Klong_OneCard*> run;
    eng::Scale9Sprite* runHighlight = nullptr;
};

} // namespace ns_klong
