#pragma once

#include <string>

namespace eng::spine {

// Logs a load failure once per file name (main thread).
void logLoadFailureOnce(const std::string& file, const std::string& message);
// Forgets the names already reported.
void resetLoadFailureLog();

} // namespace eng::spine
