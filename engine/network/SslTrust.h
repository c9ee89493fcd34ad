#pragma once

#include <string>

namespace eng {

// Process-wide CA bundle trusted by every HTTP client (the engine's and the app's raw one)
// for HTTPS peers, unless a client was given its own; "" = the system bundle.
void setDefaultSslCaFile(const std::string& path);
std::string getDefaultSslCaFile();

} // namespace eng
