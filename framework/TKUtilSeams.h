#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Services of the platform bridge that the framework helpers call. The bridge fills the
// slots when it is installed; empty slots give the fallbacks named below.
struct TKUtilSeams {
    // The platform's resource folder; false when it has none. Empty slot or false: the
    // engine's writable folder is the external resource folder.
    std::function<bool(std::string& folder)> getSDResPath;
    // Character-set conversion; answers the bridge's result. Empty slot: -1.
    std::function<int(const char* from, const char* to, const char* in, std::size_t inLength, char* out,
                      std::size_t outSize)>
        convertToPointedCode;
};

TKUtilSeams& GetTKUtilSeams();
// Empties every slot.
void ResetTKUtilSeams();
