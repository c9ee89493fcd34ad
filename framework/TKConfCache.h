#pragma once

#include <string>

// Shared state of the configuration reader (used by its own sources only).
namespace tkconf {

// The name after the external mapping; `external` tells whether it is a plain path.
std::string MapName(const char* file, bool* external);
void SetErrorCode(int code);

} // namespace tkconf
