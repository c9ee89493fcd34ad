#pragma once

#include <string>

#include "engine/base/Types.h"

namespace eng {
class Node;
class Scale9Sprite;
class Sprite;
} // namespace eng

// The drawn speech bubble of the table games: a nine-slice picture sized to its text ("!@"
// breaks a line, else the text wraps at a maximum width), an arrow placed by the game's style
// on one side (0 left, 1 bottom, 2 right, 3 top) and an optional bobbing.
namespace tipsbubble {

constexpr int kMiddleArrow = 10000;

struct Style {
    const char* background;
    eng::Rect insets;
    const char* sideBackground; // direction 2; null for the same picture
    eng::Rect sideInsets;
    float widthPad;    // width = D + W + widthPad
    float lineRows;    // height = lineRows * D + the text block
    float minHeight;   // 0: none; else the text moves down by half of what was missing
    float topDrop;     // the first line's top: height - topDrop * D - extra / 2 - topOffset
    float topOffset;
    float singleLift;  // a single label's top: top + singleLift * D + singleOffset
    float singleOffset;
    float sideShift;   // x shift of a single label for direction 2
    // Adds and places the arrow on the background (w, h: its preferred size).
    void (*placeArrow)(eng::Scale9Sprite* bg, int direction, int arrowMode, int arrowPos);
};

// Null for an empty text. The background is the root's child "bg"; the labels and the arrow
// ("arrow") are the background's children.
eng::Node* Create(const Style& style, const std::string& message, int fontSize, const eng::Color3B& colour,
                  int direction, int arrowMode, int arrowPos, int moveDist, int maxWidth);

// A sprite of a sheet frame, an empty sprite when the frame is missing.
eng::Sprite* FrameSprite(const char* name);
// The arrow's x on the bottom or top side: the position, or the middle from kMiddleArrow on.
float ArrowX(int arrowPos, float width);

} // namespace tipsbubble
