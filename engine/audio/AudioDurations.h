#pragma once

#include <string>
#include <unordered_map>

namespace eng {

// Lengths of sound files in seconds. The table comes from "audio_durations.txt" (lines
// "<file> <seconds>", '#' starts a comment) when it is found in the search paths, and from
// setDuration. Files not in the table last the default (1 s).
class AudioDurations {
public:
    static constexpr const char* kTableFile = "audio_durations.txt";

    static AudioDurations* getInstance();
    static void destroyInstance();

    // Exact name first, then the last path component.
    double getDuration(const std::string& file);
    void setDuration(const std::string& file, double seconds);
    void setDefaultDuration(double seconds);
    double getDefaultDuration() const { return m_default; }

    // Adds the lines of a table file; false when it cannot be read. Bad lines are logged and skipped.
    bool loadFile(const std::string& filename);
    // Adds the lines of table text; returns the number of entries taken.
    int loadText(const std::string& text);
    // Drops the table and the default; the table file is read again on the next lookup.
    void clear();

private:
    AudioDurations() = default;
    void loadTableOnce();
    bool parseLine(const std::string& line, std::string& file, double& seconds) const;

    std::unordered_map<std::string, double> m_table;
    double m_default = 1.0;
    bool m_tableLoaded = false;
};

} // namespace eng
