#include "framework/TKConf.h"

#include <cstdlib>
#include <cstring>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"

namespace {

std::vector<std::string> splitCommas(const std::string& value)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(value.substr(start));
            return pieces;
        }
        pieces.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
}

// Pairs of whole numbers written as "<prefix>a,b)".
std::vector<std::pair<int, int>> readPairs(const std::string& value, const char* prefix)
{
    std::vector<std::pair<int, int>> pairs;
    const std::size_t prefixLength = std::strlen(prefix);
    std::size_t pos = value.find(prefix);
    while (pos != std::string::npos) {
        const std::size_t open = pos + prefixLength;
        const std::size_t close = value.find(')', open);
        if (close == std::string::npos)
            break;
        const std::string inner = value.substr(open, close - open);
        const std::size_t comma = inner.find(',');
        const int first = std::atoi(inner.substr(0, comma).c_str());
        const int second = comma == std::string::npos ? 0 : std::atoi(inner.substr(comma + 1).c_str());
        pairs.emplace_back(first, second);
        pos = value.find(prefix, close + 1);
    }
    return pairs;
}

// Reads the list into at most `capacity` elements of `out`; extra ones are dropped and logged.
template <typename T>
int readInto(T* out, int capacity, const char* key)
{
    std::vector<T> items;
    const int code = TKConf::GetTKConfInfo(items, key);
    const std::size_t room = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    if (items.size() > room) {
        eng::log("[framework][TKConf] list %s holds %zu elements, room for %zu", key ? key : "", items.size(),
                 room);
    }
    for (std::size_t i = 0; i < items.size() && i < room && out; ++i)
        out[i] = items[i];
    return code;
}

} // namespace

std::string TKConf::m_szFileName;
std::string TKConf::m_szSection;

void TKConf::SetFileAndSection(const char* file, const char* section, bool)
{
    m_szFileName = file ? file : "";
    m_szSection = section ? section : "";
}

void TKConf::SetFileClose()
{
    ClearConfInfo(m_szFileName.c_str());
}

const std::string& TKConf::GetFileName()
{
    return m_szFileName;
}

const std::string& TKConf::GetSection()
{
    return m_szSection;
}

void TKConf::Reset()
{
    m_szFileName.clear();
    m_szSection.clear();
}

int TKConf::GetTKConfInfo(std::vector<int>& out, const char* key)
{
    std::string value;
    const int code = GetConfValue(value, key, m_szFileName.c_str(), m_szSection.c_str(), "");
    out.clear();
    for (const std::string& piece : splitCommas(value))
        out.push_back(std::atoi(piece.c_str()));
    return code;
}

int TKConf::GetTKConfInfo(std::vector<float>& out, const char* key)
{
    std::string value;
    const int code = GetConfValue(value, key, m_szFileName.c_str(), m_szSection.c_str(), "");
    out.clear();
    for (const std::string& piece : splitCommas(value))
        out.push_back(std::strtof(piece.c_str(), nullptr));
    return code;
}

int TKConf::GetTKConfInfo(std::vector<eng::Vec2>& out, const char* key)
{
    std::string value;
    const int code = GetConfValue(value, key, m_szFileName.c_str(), m_szSection.c_str(), "");
    out.clear();
    for (const auto& pair : readPairs(value, "ccp("))
        out.emplace_back(static_cast<float>(pair.first), static_cast<float>(pair.second));
    return code;
}

int TKConf::GetTKConfInfo(std::vector<eng::Size>& out, const char* key)
{
    std::string value;
    const int code = GetConfValue(value, key, m_szFileName.c_str(), m_szSection.c_str(), "");
    out.clear();
    float scale = eng::Director::getInstance()->getContentScaleFactor();
    if (scale <= 0)
        scale = 1;
    for (const auto& pair : readPairs(value, "CCSize("))
        out.emplace_back(static_cast<float>(pair.first) / scale, static_cast<float>(pair.second) / scale);
    return code;
}

int TKConf::GetTKConfInfo(int* out, int capacity, const char* key)
{
    return readInto(out, capacity, key);
}

int TKConf::GetTKConfInfo(float* out, int capacity, const char* key)
{
    return readInto(out, capacity, key);
}

int TKConf::GetTKConfInfo(eng::Vec2* out, int capacity, const char* key)
{
    return readInto(out, capacity, key);
}

int TKConf::GetTKConfInfo(eng::Size* out, int capacity, const char* key)
{
    return readInto(out, capacity, key);
}
