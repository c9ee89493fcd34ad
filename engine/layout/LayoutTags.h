#pragma once

#include "engine/base/Vector.h"

namespace eng {

class Node;

// Layout data kept for any node: the action tag timelines look nodes up by, and the mark of a
// nested layout root (whose subtree belongs to its own timeline). Widgets keep their action tag
// in the widget itself. Main thread only.
void setLayoutActionTag(Node* node, int actionTag);
// 0 when none was set.
int getLayoutActionTag(const Node* node);
void setNestedLayoutRoot(Node* node, bool nested);
bool isNestedLayoutRoot(const Node* node);
// The children as a layout sees them: a scroll view's are those of its inner container.
const Vector<Node*>& getLayoutChildren(const Node* node);

} // namespace eng
