/*
 * Formats log lines and passes them, like message boxes, to standard error and to the registered
 * sinks. log() formats into a per-thread string and hands it to logText(), which does the output
 * under one lock shared with sink registration and the console switch. The record of reported keys
 * is separate and has its own lock, so firstReport() can be called from within a sink.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace eng {

namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, LogSink> logSinks;
    std::map<int, MessageBoxSink> boxSinks;
    // Shared by both kinds of sink, so a log sink and a box sink never have the same id. Ids grow,
    // so the maps call sinks in the order they were added.
    int nextId = 1;
    bool console = true;
};

// Never destroyed: objects the autorelease pool releases at process end may still log.
LogState& state()
{
    static LogState& s = *new LogState();
    return s;
}

// Into `out`, which keeps its buffer: a line no longer than the ones before allocates nothing.
void formatV(std::string& out, const char* format, va_list args)
{
    char small[512];
    va_list copy;
    // Formatting uses up a va_list; the copy leaves args usable for the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) {
        out.clear();
        return;
    }
    // vsnprintf returns the full length without the terminator, so 511 characters still fit and
    // 512 need the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
        return;
    }
    // One character more than the text for the terminator, dropped again by the resize below.
    out.assign(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), format, args);
    out.resize(static_cast<size_t>(n));
}

} // namespace

void log(const char* format, ...)
{
    // The sinks only read the line while logText runs, so one line per thread serves every call.
    thread_local std::string line;
    if (line.capacity() < 256)
        line.reserve(256);
    va_list args;
    va_start(args, format);
    formatV(line, format, args);
    va_end(args);
    logText(line);
}

void logText(const std::string& line)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.console)
        std::fprintf(stderr, "main: %s\n", line.c_str());
    // The mutex is held and not recursive: a sink must not log, show a message box or add or
    // remove sinks, or it would deadlock.
    for (auto& kv : s.logSinks)
        kv.second(line);
}

void messageBox(const char* text, const char* title)
{
    std::string t = text ? text : "", h = title ? title : "";
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.console)
        std::fprintf(stderr, "main: [messageBox] %s: %s\n", h.c_str(), t.c_str());
    for (auto& kv : s.boxSinks)
        kv.second(t, h);
}

namespace {

template <typename Sink>
int addSink(std::map<int, Sink> LogState::*sinks, Sink sink)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    (s.*sinks).emplace(id, std::move(sink));
    return id;
}

template <typename Sink>
void removeSink(std::map<int, Sink> LogState::*sinks, int id)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    (s.*sinks).erase(id);
}

} // namespace

int addLogSink(LogSink sink) { return addSink(&LogState::logSinks, std::move(sink)); }

void removeLogSink(int id) { removeSink(&LogState::logSinks, id); }

int addMessageBoxSink(MessageBoxSink sink) { return addSink(&LogState::boxSinks, std::move(sink)); }

void removeMessageBoxSink(int id) { removeSink(&LogState::boxSinks, id); }

namespace {
struct Reports {
    std::mutex mutex;
    std::unordered_set<std::string> keys;
};

// Never destroyed, like the log state.
Reports& reports()
{
    static Reports& r = *new Reports();
    return r;
}
} // namespace

bool firstReport(const std::string& key)
{
    Reports& r = reports();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Test and insertion are one step under the lock, so of two threads reporting the same new key
    // just one gets true.
    return r.keys.insert(key).second;
}

void resetReports()
{
    Reports& r = reports();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.keys.clear();
}

void setConsoleLogEnabled(bool enabled)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.console = enabled;
}

} // namespace eng
