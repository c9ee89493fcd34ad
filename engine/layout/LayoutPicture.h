#pragma once

#include "engine/layout/TimelineData.h"

namespace eng {

class Node;

// Loads the sheet named by a frame picture when it is not loaded yet.
void loadLayoutPictureSheet(const LayoutPicture& picture);
// Whether the picture's file or frame is there (the sheet is loaded first).
bool layoutPictureExists(const LayoutPicture& picture);
// Shows the picture on a Sprite, ImageView or Button (normal state); other nodes are left alone.
// A missing picture leaves the node as it is (logged once by the caches).
void applyLayoutPicture(Node* node, const LayoutPicture& picture);

} // namespace eng
