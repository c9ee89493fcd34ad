#include "framework/TKConf.h"

#include <cstring>

namespace {

const char kBom[] = "\xEF\xBB\xBF";

void trimSpaces(std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const std::size_t last = text.find_last_not_of(' ');
    text = text.substr(first, last - first + 1);
}

// Non-empty lines: split at LF or CR, cut at a zero byte, spaces trimmed, BOM dropped from
// the first line returned.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end < text.size() ? end + 1 : end;
        const std::size_t zero = line.find('\0');
        if (zero != std::string::npos)
            line.resize(zero);
        trimSpaces(line);
        if (line.empty())
            continue;
        if (lines.empty() && line.size() > 3 && line.compare(0, 3, kBom) == 0)
            line.erase(0, 3);
        lines.push_back(line);
    }
    return lines;
}

ConfNameInfo parseEntry(const std::string& line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos)
        return {line, line};
    ConfNameInfo entry{line.substr(0, eq), line.substr(eq + 1)};
    trimSpaces(entry.name);
    trimSpaces(entry.value);
    return entry;
}

std::string sectionName(const std::string& line)
{
    const std::size_t close = line.find(']', 1);
    if (close == std::string::npos)
        return line.substr(1);
    return line.substr(1, close - 1);
}

} // namespace

std::unique_ptr<ConfFileInfo> ParseConfText(const std::string& text, const std::string& fileName)
{
    auto info = std::make_unique<ConfFileInfo>();
    info->fileName = fileName;
    for (const std::string& line : splitLines(text)) {
        if (line[0] == '#')
            continue;
        if (line[0] == '[') {
            info->sections.push_back({sectionName(line), {}});
            continue;
        }
        if (info->sections.empty())
            return nullptr;
        info->sections.back().entries.push_back(parseEntry(line));
    }
    return info;
}

std::string FormatConfText(const ConfFileInfo& info)
{
    std::string text;
    for (const ConfSecInfo& section : info.sections) {
        text += "[" + section.name + "]\n";
        for (const ConfNameInfo& entry : section.entries)
            text += entry.name + " = " + entry.value + "\n";
    }
    return text;
}
