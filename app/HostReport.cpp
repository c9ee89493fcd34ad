/*
 * Formats one line, puts "host: " in front and sends it to standard output and the engine's log.
 */
#include "app/HostReport.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

void HostReport(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measures only: "ran 150 frames" gives 14, so the buffer takes 15 with the terminator.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, '\0');
    if (length > 0)
        std::vsnprintf(&text[0], text.size(), format, args);
    va_end(args);
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    const std::string line = "host: " + text;
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
    eng::logText(line);
}
