#pragma once

#include <functional>
#include <string>

// Services of higher layers that the HTTP client, the web client and the failover use.
// Every slot is empty by default; an empty slot gives the fallback named beside it.
struct NetWebServices {
    // Network status of the platform bridge: 0 none, 1 mobile, 2 Wi-Fi. Empty: 2.
    std::function<int()> getNetStatusID;

    static NetWebServices& Get();
    // Replaces every slot.
    static void Set(const NetWebServices& services);
    // Empties every slot.
    static void Reset();

    // The bridge's answer, or 2 without one.
    static int NetStatusID();
};

// Values of the keys file used by the web transport; false (logged by the keys reader)
// when the entry is missing. Tests may override an entry with a non-empty text.
namespace NetWebKeys {
bool Text(const char* section, const char* key, std::string& out);
void Override(const char* section, const char* key, const std::string& value);
// Drops every override.
void ResetOverrides();
} // namespace NetWebKeys
