/*
 * Answers how long a sound file lasts, from a table of names and seconds. Lookups and setDuration
 * first load the table file through loadTableOnce, which passes its text to loadText and then line
 * by line to parseLine. Durations that enter the table or the default are finite and not negative.
 * The single instance is built on first use.
 */
#include "engine/audio/AudioDurations.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/files/Files.h"

namespace eng {

namespace {
AudioDurations* s_durations = nullptr;

// Returns an empty string for text made only of blanks. The carriage return is in the set so that
// files with Windows line ends parse the same way.
std::string trim(const std::string& text)
{
    const char* spaces = " \t\r\n";
    std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos)
        return "";
    std::size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

// "sfx/hit.mp3" gives "hit.mp3"; a name without a slash comes back whole.
std::string baseName(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

AudioDurations* AudioDurations::getInstance()
{
    if (!s_durations)
        s_durations = new AudioDurations();
    return s_durations;
}

void AudioDurations::destroyInstance()
{
    delete s_durations;
    s_durations = nullptr;
}

double AudioDurations::getDuration(const std::string& file)
{
    loadTableOnce();
    auto it = m_table.find(file);
    // The full path wins over the short name, so one entry "hit.mp3" can serve several folders
    // while "sfx/hit.mp3" overrides it for one of them.
    if (it == m_table.end())
        it = m_table.find(baseName(file));
    return it == m_table.end() ? m_default : it->second;
}

void AudioDurations::setDuration(const std::string& file, double seconds)
{
    // Loading first matters: otherwise the table file, read at a later lookup, could overwrite the
    // value set here.
    loadTableOnce();
    // The isfinite test is needed for NaN, for which "seconds < 0" is false.
    if (!std::isfinite(seconds) || seconds < 0) {
        log("AudioDurations: bad duration for \"%s\"", file.c_str());
        return;
    }
    m_table[file] = seconds;
}

void AudioDurations::setDefaultDuration(double seconds)
{
    if (std::isfinite(seconds) && seconds >= 0)
        m_default = seconds;
}

bool AudioDurations::loadFile(const std::string& filename)
{
    Files* files = Files::getInstance();
    if (!files->isFileExist(filename))
        return false;
    loadText(files->getStringFromFile(filename));
    return true;
}

int AudioDurations::loadText(const std::string& text)
{
    int taken = 0;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a line break. Its end becomes the text size, start then passes it
        // and the loop stops.
        if (end == std::string::npos)
            end = text.size();
        // Blank lines and comments count too, so the number logged for a bad line matches the one
        // in the file.
        ++lineNumber;
        std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        // Only a '#' that comes first after trimming marks a comment; later in the line it is part
        // of the name.
        if (line.empty() || line[0] == '#')
            continue;
        std::string file;
        double seconds = 0;
        if (!parseLine(line, file, seconds)) {
            log("AudioDurations: bad line %d", lineNumber);
            continue;
        }
        // A repeated name replaces the earlier duration and still counts as taken.
        m_table[file] = seconds;
        ++taken;
    }
    return taken;
}

bool AudioDurations::parseLine(const std::string& line, std::string& file, double& seconds) const
{
    // Splitting at the last blank lets names contain spaces: "my song.mp3 2.5" gives "my song.mp3"
    // and 2.5.
    std::size_t split = line.find_last_of(" \t");
    if (split == std::string::npos)
        return false;
    file = trim(line.substr(0, split));
    std::string number = line.substr(split + 1);
    if (file.empty() || number.empty())
        return false;
    // strtod reports an out-of-range number only through errno, so it is cleared beforehand.
    errno = 0;
    char* end = nullptr;
    seconds = std::strtod(number.c_str(), &end);
    // The whole text must be a number: "2.5s" stops at the 's' and is refused.
    return errno == 0 && end && *end == '\0' && std::isfinite(seconds) && seconds >= 0;
}

void AudioDurations::clear()
{
    m_table.clear();
    m_default = 1.0;
    m_tableLoaded = false;
}

void AudioDurations::loadTableOnce()
{
    if (m_tableLoaded)
        return;
    // The flag is set whether or not the file is found, so a missing table is looked for once and
    // not at every lookup, until clear resets it.
    m_tableLoaded = true;
    loadFile(kTableFile);
}

} // namespace eng
