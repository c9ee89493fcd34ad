#pragma once

#include <string>

#include "engine/base/Log.h"

// One lobby log line: "[LOBBY][<kind>][<class>] <text>".
inline void LobbyFormatLog(const char* kind, const char* className, const std::string& text)
{
    eng::log("[%s][%s][%s] %s", "LOBBY", kind, className, text.c_str());
}
