#pragma once

#include <cstddef>

#include "engine/base/Vector.h"

namespace eng {

class Node;

// Layout data kept for any node: the action tag timelines look nodes up by, and the mark of a
// nested layout root (whose subtree belongs to its own timeline). Widgets keep their action tag
// in the widget itself. Main thread only.
void setLayoutActionTag(Node* node, int actionTag);
// 0 when none was set.
int getLayoutActionTag(const Node* node);
// A nested root carries the action tag of the outer layout; its own timeline finds it by the
// action tag it had in its own file.
void setNestedLayoutRoot(Node* node, bool nested, int innerActionTag = 0);
bool isNestedLayoutRoot(const Node* node);
int getNestedLayoutInnerActionTag(const Node* node);
// Drops the node's data; its destructor calls it for a node that has some.
void forgetLayoutData(const Node* node);
// Nodes that have data kept (tests).
std::size_t getLayoutDataCount();
// The children as a layout sees them: a scroll view's are those of its inner container.
const Vector<Node*>& getLayoutChildren(const Node* node);

} // namespace eng
