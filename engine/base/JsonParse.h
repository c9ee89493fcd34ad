#pragma once

#include <string>

#include "engine/base/RapidJson.h"

namespace eng {

// Deepest nesting of arrays and objects a parsed document may have; far above any real document.
constexpr unsigned kJsonMaxDepth = 512;

// Parses text into doc without recursion, refusing documents nested deeper than maxDepth.
// On failure doc is left null and error (when given) says why: offset and reason, or the depth.
// Trees parsed here are at most maxDepth deep, so code may walk them recursively.
bool parseJson(const std::string& text, rapidjson::Document& doc, std::string* error = nullptr,
               unsigned maxDepth = kJsonMaxDepth);

} // namespace eng
