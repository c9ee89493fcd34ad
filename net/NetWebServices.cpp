#include "net/NetWebServices.h"

#include <atomic>
#include <map>
#include <mutex>

#include "framework/TKKeys.h"

namespace {

std::mutex s_mutex;
NetWebServices s_services;
std::map<std::string, std::string> s_overrides;
std::atomic<bool> s_overridden{false}; // any override set: most runs never set one

std::string slotName(const char* section, const char* key)
{
    return std::string(section) + "\n" + key;
}

} // namespace

NetWebServices& NetWebServices::Get()
{
    return s_services;
}

void NetWebServices::Set(const NetWebServices& services)
{
    s_services = services;
}

void NetWebServices::Reset()
{
    s_services = NetWebServices();
}

int NetWebServices::NetStatusID()
{
    const auto& slot = s_services.getNetStatusID;
    return slot ? slot() : 2;
}

namespace NetWebKeys {

bool Text(const char* section, const char* key, std::string& out)
{
    if (!s_overridden.load(std::memory_order_acquire))
        return TKKeys::getInstance()->getText(section, key, out);
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        auto found = s_overrides.find(slotName(section, key));
        if (found != s_overrides.end()) {
            out = found->second;
            return true;
        }
    }
    return TKKeys::getInstance()->getText(section, key, out);
}

void Override(const char* section, const char* key, const std::string& value)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (value.empty())
        s_overrides.erase(slotName(section, key));
    else
        s_overrides[slotName(section, key)] = value;
    s_overridden.store(!s_overrides.empty(), std::memory_order_release);
}

void ResetOverrides()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_overrides.clear();
    s_overridden.store(false, std::memory_order_release);
}

} // namespace NetWebKeys
