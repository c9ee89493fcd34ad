#include "framework/TKConf.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "framework/TKConfCache.h"

namespace {

// Largest prefix of at most `limit` bytes that does not split a UTF-8 sequence.
std::size_t utf8CutLength(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    std::size_t cut = limit;
    for (int back = 0; back < 3 && cut > 0; ++back) {
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80)
            break;
        --cut;
    }
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        cut = limit;  // not a valid sequence: plain byte cut
    return cut;
}

void copyOut(char* out, int outSize, const std::string& text, const char* key, const char* file)
{
    if (!out || outSize <= 0)
        return;
    const std::size_t length = utf8CutLength(text, static_cast<std::size_t>(outSize - 1));
    if (length < text.size()) {
        eng::log("[framework][TKConf] value of %s in %s cut from %zu to %zu bytes", key ? key : "",
                 file ? file : "", text.size(), length);
    }
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

long long leadingDecimal(const std::string& text)
{
    return std::strtoll(text.c_str(), nullptr, 10);
}

int clampInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Reads the text form and stores convert(text) in `out` (when given).
template <typename T, typename Convert>
int readConverted(T* out, const char* key, const char* file, const char* section, const char* defaultText,
                  Convert convert)
{
    std::string value;
    const int code = GetConfValue(value, key, file, section, defaultText);
    if (out)
        *out = convert(value);
    return code;
}

} // namespace

int GetConfValue(std::string& out, const char* key, const char* file, const char* section,
                 const char* defaultText)
{
    out = defaultText ? defaultText : "";
    const ConfFileInfo* info = GetConfFileInfo(file);
    if (!info)
        return GetConfErrorCode();
    const std::string wanted = key ? key : "";
    for (const ConfSecInfo& sec : info->sections) {
        if (section && sec.name != section)
            continue;
        for (const ConfNameInfo& entry : sec.entries) {
            if (entry.name != wanted)
                continue;
            if (!entry.value.empty()) {
                out = entry.value;
                tkconf::SetErrorCode(CONF_OK);
                return CONF_OK;
            }
            break;
        }
    }
    tkconf::SetErrorCode(CONF_NO_KEY);
    return CONF_NO_KEY;
}

int GetConfValue(char* out, int outSize, const char* key, const char* file, const char* section,
                 const char* defaultText)
{
    std::string value;
    const int code = GetConfValue(value, key, file, section, defaultText);
    copyOut(out, outSize, value, key, file);
    return code;
}

int GetValueStr(std::string& out, const char* key, const char* file, const char* section,
                const char* defaultText)
{
    return GetConfValue(out, key, file, section, defaultText);
}

int GetValueStr(char* out, int outSize, const char* key, const char* file, const char* section,
                const char* defaultText)
{
    return GetConfValue(out, outSize, key, file, section, defaultText);
}

int GetConfValue(int* out, const char* key, const char* file, const char* section, const char* defaultText)
{
    return readConverted(out, key, file, section, defaultText,
                         [](const std::string& text) { return clampInt(leadingDecimal(text)); });
}

int GetValueInt(int* out, const char* key, const char* file, const char* section, const char* defaultText)
{
    return GetConfValue(out, key, file, section, defaultText);
}

int GetValueShort(short* out, const char* key, const char* file, const char* section, const char* defaultText)
{
    int value = 0;
    const int code = GetConfValue(&value, key, file, section, defaultText);
    if (out)
        *out = static_cast<short>(value);
    return code;
}

int GetConfValue(float* out, const char* key, const char* file, const char* section, const char* defaultText)
{
    return readConverted(out, key, file, section, defaultText,
                         [](const std::string& text) { return std::strtof(text.c_str(), nullptr); });
}

int GetValueFloat(float* out, const char* key, const char* file, const char* section, const char* defaultText)
{
    return GetConfValue(out, key, file, section, defaultText);
}

int GetValueHex(unsigned long long* out, const char* key, const char* file, const char* section,
                const char* defaultText)
{
    return readConverted(out, key, file, section, defaultText,
                         [](const std::string& text) { return std::strtoull(text.c_str(), nullptr, 16); });
}
