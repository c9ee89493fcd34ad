/*
 * Turns the command line into the settings of one run. The argc/argv form of parse only gathers
 * the arguments and hands std::getenv to the other form, which resets every field, walks the
 * arguments once and then checks the combinations. The first problem ends parsing with
 * Result::Error and a message in m_error, so the settings are complete only after Result::Run.
 * frameCount then folds the two limits and the default into one number.
 */
#include "app/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#ifndef RAVENMOOR_SOURCE_DIR
#define RAVENMOOR_SOURCE_DIR "."
#endif

HostOptions::Result HostOptions::parse(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(args, [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

HostOptions::Result HostOptions::parse(const std::vector<std::string>& args, const EnvLookup& env)
{
    m_resourceDir = std::string(RAVENMOOR_SOURCE_DIR) + "/res";
    m_writableDir = defaultWritableDir(env);
    // A negative limit means not given; frameCount relies on this, since 0 is a valid value for
    // both options.
    m_frames = -1;
    m_seconds = -1;
    m_paced = false;
    m_debug = false;
    m_stopAtLogin = false;
    m_backEnd.clear();
    m_tracking.clear();
    m_error.clear();
    bool haveFrames = false;
    bool haveSeconds = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // readValue moves i on to the value, but this reference stays on the option, so the
        // messages below still name the option.
        const std::string& arg = args[i];
        std::string value;
        if (arg == "--help" || arg == "-h") {
            // Ends at once, so later arguments go unread, while a bad one before it has already
            // returned Error.
            return Result::Help;
        } else if (arg == "--paced") {
            m_paced = true;
        } else if (arg == "--debug") {
            m_debug = true;
        } else if (arg == "--stop-at-login") {
            m_stopAtLogin = true;
        } else if (arg == "--backend" || arg == "--tracking") {
            if (!readValue(args, i, value))
                return Result::Error;
            if (!isWebAddress(value)) {
                m_error = arg + " needs an http:// or https:// address, got '" + value + "'";
                return Result::Error;
            }
            (arg == "--backend" ? m_backEnd : m_tracking) = value;
        } else if (arg == "--res" || arg == "--writable") {
            if (!readValue(args, i, value))
                return Result::Error;
            if (value.empty()) {
                m_error = arg + " needs a folder";
                return Result::Error;
            }
            (arg == "--res" ? m_resourceDir : m_writableDir) = value;
        } else if (arg == "--frames") {
            if (!readValue(args, i, value))
                return Result::Error;
            if (!parseCount(value, m_frames)) {
                m_error = "--frames needs a whole number >= 0, got '" + value + "'";
                return Result::Error;
            }
            haveFrames = true;
        } else if (arg == "--seconds") {
            if (!readValue(args, i, value))
                return Result::Error;
            if (!parseSeconds(value, m_seconds)) {
                m_error = "--seconds needs a number >= 0, got '" + value + "'";
                return Result::Error;
            }
            haveSeconds = true;
        } else {
            m_error = "unknown option '" + arg + "'";
            return Result::Error;
        }
    }
    // Checked after the walk, so the order of the options does not matter.
    if (haveFrames && haveSeconds) {
        m_error = "--frames and --seconds exclude each other";
        return Result::Error;
    }
    if (!m_tracking.empty() && m_backEnd.empty()) {
        m_error = "--tracking needs --backend";
        return Result::Error;
    }
    if (m_stopAtLogin && !m_backEnd.empty()) {
        m_error = "--stop-at-login and --backend exclude each other";
        return Result::Error;
    }
    return Result::Run;
}

// Takes the argument after the option as its value, whatever it looks like: in "--res --debug" the
// folder is "--debug". Moving the caller's i makes the loop's own ++i land on the next option. At
// the end of the list i stays put and m_error names the option.
bool HostOptions::readValue(const std::vector<std::string>& args, std::size_t& i, std::string& value)
{
    if (i + 1 >= args.size()) {
        m_error = args[i] + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}

bool HostOptions::parseCount(const std::string& text, long& out)
{
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // errno tells of a number too large for long; a character left over, as in "12x", stops end
    // before the terminator. out is written only on success, so a failed parse keeps the old
    // value.
    if (errno != 0 || *end != '\0')
        return false;
    out = value;
    return true;
}

bool HostOptions::parseSeconds(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", which the finite test refuses. The cap of 1e7 seconds
    // gives at most 600,000,000 frames at 60 per second, which fits even a 32-bit long in
    // frameCount.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0 || value > 1e7)
        return false;
    out = value;
    return true;
}

bool HostOptions::isWebAddress(const std::string& text)
{
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0)
            return text.find_first_of(" \t\r\n") == std::string::npos;
    }
    return false;
}

// An explicit frame count wins, then seconds at kFrameRate rounded to the nearest frame, then the
// default: 2.5 seconds give 150 frames and 0.01 seconds give 1.
long HostOptions::frameCount() const
{
    if (m_frames >= 0)
        return m_frames;
    if (m_seconds < 0)
        return kMainRunFrames;
    return static_cast<long>(std::llround(m_seconds * kFrameRate));
}

std::string HostOptions::defaultWritableDir(const EnvLookup& env)
{
    const char* data = env ? env("XDG_DATA_HOME") : nullptr;
    // An empty variable counts as unset, so the result never becomes "/ravenmoor" at the root of
    // the file system.
    if (data && *data)
        return std::string(data) + "/ravenmoor";
    const char* home = env ? env("HOME") : nullptr;
    if (home && *home)
        return std::string(home) + "/.local/share/ravenmoor";
    // With neither variable the folder is relative to the working directory.
    return ".local/share/ravenmoor";
}

std::string HostOptions::usage()
{
    return "usage: ravenmoor [options]\n"
           "Starts the app headless and plays it as a person would on a first start: the\n"
           "start-up requests, the login screen, the offline-play button, a whole offline\n"
           "Vudu classic match against the robots to its result screen; then it stops and\n"
           "logs what it saw (\"host: ...\" lines).\n"
           "  --res DIR        resource folder (default: the repository's res/)\n"
           "  --writable DIR   writable folder (default: $XDG_DATA_HOME/ravenmoor or\n"
           "                   ~/.local/share/ravenmoor)\n"
           "  --stop-at-login  stop once the login screen waits for the player\n"
           "  --backend URL    log in as a guest against the web API at URL (http or https)\n"
           "                   instead of playing offline; a new account first plays its\n"
           "                   first Vudu classic match (the newbie guide and a table) to\n"
           "                   its result screen and leaves it; the run ends once the lobby\n"
           "                   has been on screen for 3 seconds of frames\n"
           "  --tracking URL   behaviour-log address to use with --backend\n"
           "  --frames N       run at most N frames\n"
           "  --seconds S      run at most S seconds of frames (default 30 minutes)\n"
           "  --paced          run at 60 frames per second of real time\n"
           "                   (default: as fast as possible)\n"
           "  --debug          turn on the debug-only paths (the test server of the\n"
           "                   launch fields); off by default\n"
           "  --help           show this text\n"
           "exit codes: 0 ok, 1 start-up failure, 2 bad usage, 3 the run ended before its goal\n";
}
