#include "framework/TKConf.h"

#include "framework/TKCommonFunc.h"
#include "framework/TKFileTools.h"

namespace {

ConfNameInfo parseEntry(const std::string& line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos)
        return {line, line};
    ConfNameInfo entry{line.substr(0, eq), line.substr(eq + 1)};
    DeleteStringWhiteSpace(entry.name);
    DeleteStringWhiteSpace(entry.value);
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

std::unique_ptr<ConfFileInfo> ParseConfLines(TKFileTools& reader, const std::string& fileName)
{
    reader.SetStripLineEnds(true);
    reader.SetTrimSpaces(true);
    auto info = std::make_unique<ConfFileInfo>();
    info->fileName = fileName;
    std::string line;
    while (reader.GetLine(line)) {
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

std::unique_ptr<ConfFileInfo> ReadConfFile(const std::string& name, bool external, int* code)
{
    TKFileTools reader(name.empty() ? nullptr : name.c_str(), external);
    std::unique_ptr<ConfFileInfo> info;
    if (reader.IsFileOpen())
        info = ParseConfLines(reader, name);
    if (code)
        *code = !reader.IsFileOpen() ? CONF_NO_FILE : info ? CONF_OK : CONF_REJECTED;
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
