/*
 * Scans atlas text line by line into page and region names, which hasRegion then searches. The
 * load overloads funnel into createWithText and log when it yields nothing; calling createWithText
 * directly fails silently.
 */
#include "engine/spine/Atlas.h"

#include <algorithm>
#include <sstream>

#include "engine/files/Files.h"
#include "engine/spine/SkeletonLog.h"

namespace eng::spine {

namespace {
std::string trimmed(const std::string& line)
{
    std::size_t begin = line.find_first_not_of(" \t\r");
    // A line of only blanks becomes empty, so it separates pages just as an empty line does;
    // stripping '\r' does the same for CRLF text.
    if (begin == std::string::npos)
        return "";
    std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}
} // namespace

Atlas* Atlas::load(const std::string& file) { return load(file, Files::getInstance()->getStringFromFile(file)); }

Atlas* Atlas::load(const std::string& file, const std::string& text)
{
    Atlas* atlas = text.empty() ? nullptr : createWithText(text, file);
    if (!atlas)
        logLoadFailureOnce(file, "Atlas: cannot load '" + file + "' (missing or empty)");
    return atlas;
}

Atlas* Atlas::createWithText(const std::string& text, const std::string& file)
{
    Atlas* atlas = new Atlas();
    atlas->m_file = file;
    std::istringstream in(text);
    std::string line;
    bool pageNext = true;
    while (std::getline(in, line)) {
        std::string value = trimmed(line);
        if (value.empty()) {
            pageNext = true;
            continue;
        }
        if (pageNext) {
            atlas->m_pages.push_back(value);
            // Indentation is tested on the raw line because value has lost it; line[0] exists
            // since value isn't empty. After page "a.png", "size: 8,8" and "  xy: 2,2" are
            // skipped, while "hero" becomes a region.
            pageNext = false;
        } else if (line[0] != ' ' && line[0] != '\t' && value.find(':') == std::string::npos) {
            atlas->m_regions.push_back(value);
        }
    }
    // The first non-blank line is taken as a page whatever it contains, so this happens only when
    // all lines are blank.
    if (atlas->m_pages.empty()) {
        delete atlas;
        return nullptr;
    }
    return atlas;
}

bool Atlas::hasRegion(const std::string& name) const
{
    return std::find(m_regions.begin(), m_regions.end(), name) != m_regions.end();
}

} // namespace eng::spine
