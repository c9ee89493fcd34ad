#pragma once

#include <functional>
#include <string>
#include <vector>

// Command line of the headless host.
class HostOptions {
public:
    enum class Result { Run, Help, Error };
    using EnvLookup = std::function<const char*(const char*)>;

    // Parses the arguments after the program name. The lookup reads environment variables.
    Result parse(const std::vector<std::string>& args, const EnvLookup& env);
    Result parse(int argc, char** argv);

    const std::string& resourceDir() const { return m_resourceDir; }
    const std::string& writableDir() const { return m_writableDir; }
    // Number of frames to run (from --frames, or --seconds at the frame rate).
    long frameCount() const;
    bool paced() const { return m_paced; }
    // The debug-only paths (test servers); off unless --debug is given.
    bool debug() const { return m_debug; }
    // The main run ends at the login screen.
    bool stopAtLogin() const { return m_stopAtLogin; }
    // Web API and tracking addresses to log in against ("" keeps those of "server.conf").
    const std::string& backEnd() const { return m_backEnd; }
    const std::string& tracking() const { return m_tracking; }
    const std::string& error() const { return m_error; }

    static constexpr double kFrameRate = 60.0;
    // Frames of the main run when neither --frames nor --seconds is given: 30 minutes.
    static constexpr long kMainRunFrames = 30L * 60 * 60;
    static std::string usage();

private:
    bool readValue(const std::vector<std::string>& args, std::size_t& i, std::string& value);
    static bool parseCount(const std::string& text, long& out);
    static bool parseSeconds(const std::string& text, double& out);
    static bool isWebAddress(const std::string& text);
    static std::string defaultWritableDir(const EnvLookup& env);

    std::string m_resourceDir;
    std::string m_writableDir;
    long m_frames = -1;
    double m_seconds = -1;
    bool m_paced = false;
    bool m_debug = false;
    bool m_stopAtLogin = false;
    std::string m_backEnd;
    std::string m_tracking;
    std::string m_error;
};
