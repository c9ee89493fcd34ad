#include "framework/TKConf.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/files/Files.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKConfCache.h"

namespace {

std::vector<std::unique_ptr<ConfFileInfo>> s_cache;
std::vector<std::string> s_externalFiles;
int s_errorCode = 0;

const char kHexMarker[] = "HEXMODE|";
const std::size_t kHexMarkerLength = 8;

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Decodes "HEXMODE|" files in place; anything that fails to decode stays as read.
void decodeHexMode(std::string& text)
{
    if (text.size() < kHexMarkerLength || text.compare(0, kHexMarkerLength, kHexMarker) != 0)
        return;
    const std::size_t digits = text.size() - kHexMarkerLength;
    if (digits % 2 != 0)
        return;
    std::string decoded;
    decoded.reserve(digits / 2);
    for (std::size_t i = kHexMarkerLength; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return;
        decoded.push_back(static_cast<char>(high * 16 + low));
    }
    text = std::move(decoded);
}

ConfFileInfo* findCached(const std::string& name)
{
    for (auto& info : s_cache) {
        if (info->fileName == name)
            return info.get();
    }
    return nullptr;
}

} // namespace

namespace tkconf {

std::string MapName(const char* file, bool* external)
{
    const std::string name = file ? file : "";
    const bool registered =
        std::find(s_externalFiles.begin(), s_externalFiles.end(), name) != s_externalFiles.end();
    if (external)
        *external = registered;
    return registered ? GetExternalResourcePath(name.c_str()) : name;
}

void SetErrorCode(int code)
{
    s_errorCode = code;
}

bool ReadFileText(const std::string& name, bool external, std::string& text)
{
    text.clear();
    if (name.empty())
        return false;
    if (external) {
        std::ifstream in(name, std::ios::binary);
        if (!in)
            return false;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        text = eng::Files::getInstance()->getStringFromFile(name);
    }
    decodeHexMode(text);
    return !text.empty();
}

} // namespace tkconf

int GetConfErrorCode()
{
    return s_errorCode;
}

ConfFileInfo* GetConfFileInfo(const char* file)
{
    bool external = false;
    const std::string name = tkconf::MapName(file, &external);
    if (ConfFileInfo* cached = findCached(name))
        return cached;
    std::string text;
    if (!tkconf::ReadFileText(name, external, text)) {
        s_errorCode = CONF_NO_FILE;
        return nullptr;
    }
    std::unique_ptr<ConfFileInfo> info = ParseConfText(text, name);
    if (!info) {
        s_errorCode = CONF_REJECTED;
        return nullptr;
    }
    s_cache.push_back(std::move(info));
    return s_cache.back().get();
}

int GetConfAllSecName(const char* file, std::vector<std::string>& names)
{
    const ConfFileInfo* info = GetConfFileInfo(file);
    if (!info)
        return 0;
    for (const ConfSecInfo& section : info->sections)
        names.push_back(section.name);
    return 1;
}

void AddExternalConfFile(const char* name)
{
    s_externalFiles.push_back(name ? name : "");
}

void AddConfFileInfo(std::unique_ptr<ConfFileInfo> info)
{
    if (info)
        s_cache.push_back(std::move(info));
}

void ClearConfInfo(const char* file)
{
    if (!file) {
        s_cache.clear();
        return;
    }
    const std::string name = tkconf::MapName(file, nullptr);
    auto it = std::find_if(s_cache.begin(), s_cache.end(),
                           [&](const std::unique_ptr<ConfFileInfo>& info) { return info->fileName == name; });
    if (it != s_cache.end())
        s_cache.erase(it);
}

void ResetConfState()
{
    s_cache.clear();
    s_externalFiles.clear();
    s_errorCode = 0;
    TKConf::Reset();
}
