#include "framework/TKConf.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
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
    // The engine writes through "<path>.tmp" renamed into place.
    const std::string path = file ? file : "";
    if (path.empty() || !eng::Files::getInstance()->writeStringToFile(FormatConfText(*info), path)) {
        eng::log("[framework][TKConf] cannot write %s; the old file is kept", path.c_str());
        return false;
    }
    return true;
}
