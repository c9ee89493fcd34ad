#pragma once

#include <string>

#include "engine/base/RapidJson.h"

namespace eng {

class Node;

// Creates the node of a layout type with its own keys applied (pictures, text, panel, scroll,
// slider ...). Null for an unknown type. Nested layouts are not handled here.
Node* createLayoutTypedNode(const std::string& type, const rapidjson::Value& json);

// Applies the keys every node has (name, tag, geometry, visibility, colour, flips, touch); the
// action tag is left to the caller.
void applyLayoutCommonKeys(Node* node, const rapidjson::Value& json);

// Keys that need the final size (a scroll view's inner size), applied after the common keys.
void applyLayoutSizedKeys(Node* node, const rapidjson::Value& json);

} // namespace eng
