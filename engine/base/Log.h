#pragma once

#include <functional>
#include <string>

namespace eng {

// One log line per call, formatted printf-style. Thread-safe.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logText(const std::string& line);

// Records a message box; never blocks. Thread-safe.
void messageBox(const char* text, const char* title);

// Receives every log line (without the console tag) in addition to the console.
using LogSink = std::function<void(const std::string& line)>;
using MessageBoxSink = std::function<void(const std::string& text, const std::string& title)>;

// Returns an id for removal. Sinks are called under the log lock, in the calling thread.
int addLogSink(LogSink sink);
void removeLogSink(int id);
int addMessageBoxSink(MessageBoxSink sink);
void removeMessageBoxSink(int id);

// True the first time a key is reported (thread-safe); used to log a missing asset once per name.
// Keys should carry their kind, e.g. "font:" + name.
bool firstReport(const std::string& key);
// Forgets every key reported so far (test teardown).
void resetReports();

// Console output on standard error ("main: <line>"); on by default.
void setConsoleLogEnabled(bool enabled);

} // namespace eng
