#pragma once

// One line of what the host program saw, printf-style: "host: <line>" on standard output
// (flushed at once), and the same line in the app's log, which goes to standard error.
void HostReport(const char* format, ...) __attribute__((format(printf, 1, 2)));
