#include "framework/TKKeys.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "framework/TKCipher.h"
#include "framework/TKConf.h"

namespace {

std::unique_ptr<TKKeys> s_keys;
std::mutex s_instanceMutex;

} // namespace

TKKeys* TKKeys::getInstance()
{
    std::lock_guard<std::mutex> guard(s_instanceMutex);
    if (!s_keys)
        s_keys = std::make_unique<TKKeys>();
    return s_keys.get();
}

void TKKeys::destroyInstance()
{
    std::lock_guard<std::mutex> guard(s_instanceMutex);
    s_keys.reset();
}

TKKeys::TKKeys(std::string file) : m_file(std::move(file)) {}

bool TKKeys::isLoaded()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    load();
    return m_loaded;
}

void TKKeys::load()
{
    if (m_tried)
        return;
    m_tried = true;
    // Parsed directly (not through the shared cache) so that any thread may ask first.
    const std::unique_ptr<ConfFileInfo> info =
        ReadConfFile(m_file, eng::Files::getInstance()->isAbsolutePath(m_file), nullptr);
    if (!info) {
        eng::log("[framework][TKKeys] cannot read the keys file %s", m_file.c_str());
        return;
    }
    for (const ConfSecInfo& section : info->sections) {
        for (const ConfNameInfo& entry : section.entries) {
            if (!entry.value.empty())
                m_values.emplace(Slot(section.name, entry.name), entry.value);
        }
    }
    m_loaded = true;
}

const std::string* TKKeys::find(const std::string& section, const std::string& key)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    load();
    auto it = m_values.find(SlotView(section, key));
    if (it == m_values.end()) {
        reportBad(section, key, "missing");
        return nullptr;
    }
    return &it->second;
}

void TKKeys::reportBad(const std::string& section, const std::string& key, const char* why) const
{
    eng::log("[framework][TKKeys] key [%s] %s %s in %s", section.c_str(), key.c_str(), why, m_file.c_str());
}

bool TKKeys::getText(const std::string& section, const std::string& key, std::string& out)
{
    const std::string* value = find(section, key);
    if (!value)
        return false;
    out = *value;
    return true;
}

bool TKKeys::getInt(const std::string& section, const std::string& key, long long& out)
{
    const std::string* value = find(section, key);
    if (!value)
        return false;
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(value->c_str(), &end, 0);
    if (errno != 0 || end == value->c_str() || *end != '\0') {
        reportBad(section, key, "is not a number");
        return false;
    }
    out = number;
    return true;
}

bool TKKeys::getByte(const std::string& section, const std::string& key, unsigned char& out)
{
    long long number = 0;
    if (!getInt(section, key, number))
        return false;
    if (number < 0 || number > 255) {
        reportBad(section, key, "is not a byte");
        return false;
    }
    out = static_cast<unsigned char>(number);
    return true;
}

bool TKKeys::getHex(const std::string& section, const std::string& key, std::vector<unsigned char>& out)
{
    const std::string* value = find(section, key);
    if (!value)
        return false;
    std::vector<unsigned char> bytes(value->size() / 2 + 1);
    int length = 0;
    const bool good = value->empty() || HexStringToCharArray(value->c_str(), reinterpret_cast<char*>(bytes.data()),
                                                             &length, static_cast<int>(value->size()));
    if (!good) {
        reportBad(section, key, "is not hex text");
        return false;
    }
    bytes.resize(static_cast<std::size_t>(length));
    out = std::move(bytes);
    return true;
}
