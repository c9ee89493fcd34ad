#include "framework/TKConf.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "framework/TKConfCache.h"

namespace {

ConfFileInfo* imageForChange(const char* file)
{
    if (ConfFileInfo* info = GetConfFileInfo(file))
        return info;
    auto info = std::make_unique<ConfFileInfo>();
    info->fileName = tkconf::MapName(file, nullptr);
    ConfFileInfo* raw = info.get();
    AddConfFileInfo(std::move(info));
    return raw;
}

// Writes through "<path>.tmp" renamed into place; the old file stays whole on failure.
bool writeReplacing(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".tmp";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

void AddConfNameInfo(const ConfNameInfo& entry, const char* file, const char* section)
{
    ConfFileInfo* info = imageForChange(file);
    const std::string sectionName = section ? section : "";
    ConfSecInfo* target = nullptr;
    for (ConfSecInfo& sec : info->sections) {
        if (sec.name == sectionName) {
            target = &sec;
            break;
        }
    }
    if (!target) {
        info->sections.push_back({sectionName, {}});
        target = &info->sections.back();
    }
    for (ConfNameInfo& existing : target->entries) {
        if (existing.name == entry.name) {
            existing.value = entry.value;
            return;
        }
    }
    target->entries.push_back(entry);
}

void SetConfValue(const char* value, const char* key, const char* file, const char* section)
{
    AddConfNameInfo({key ? key : "", value ? value : ""}, file, section);
}

void SetConfValue(int value, const char* key, const char* file, const char* section)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    SetConfValue(text, key, file, section);
}

void SetConfValue(float value, const char* key, const char* file, const char* section)
{
    const int length = std::snprintf(nullptr, 0, "%f", static_cast<double>(value));
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(&text[0], text.size() + 1, "%f", static_cast<double>(value));
    SetConfValue(text.c_str(), key, file, section);
}

bool FlushConf(const char* file)
{
    const ConfFileInfo* info = GetConfFileInfo(file);
    if (!info) {
        eng::log("[framework][TKConf] nothing to write for %s", file ? file : "");
        return false;
    }
    const std::string path = file ? file : "";
    if (path.empty() || !writeReplacing(path, FormatConfText(*info))) {
        eng::log("[framework][TKConf] cannot write %s; the old file is kept", path.c_str());
        return false;
    }
    return true;
}
