#include "engine/network/SslTrust.h"

#include <mutex>

namespace eng {

namespace {
std::mutex g_caMutex;
std::string g_defaultCaFile;
} // namespace

void setDefaultSslCaFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_caMutex);
    g_defaultCaFile = path;
}

std::string getDefaultSslCaFile()
{
    std::lock_guard<std::mutex> lock(g_caMutex);
    return g_defaultCaFile;
}

} // namespace eng
