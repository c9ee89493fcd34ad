#include "framework/TKConf.h"

#include <algorithm>

#include "engine/files/Files.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKConfCache.h"

namespace {

// The cache, in the order the files were first read, and the names registered as external.
std::vector<std::unique_ptr<ConfFileInfo>> m_vcConfFileInfoDef;
std::vector<std::string> m_vcExternalFile;

ConfFileInfo* findCached(const std::string& name)
{
    for (auto& info : m_vcConfFileInfoDef) {
        if (info->fileName == name)
            return info.get();
    }
    return nullptr;
}

// FlushConf writes a relative name under the writable folder; that copy is read before the
// one the search paths find. The image keeps the name it is looked up by.
std::unique_ptr<ConfFileInfo> readConf(const std::string& name, bool external, int* code)
{
    const eng::Files* files = eng::Files::getInstance();
    if (!external && !name.empty() && !files->isAbsolutePath(name)) {
        const std::string written = files->getWritablePath() + name;
        if (files->isFileExist(written)) {
            std::unique_ptr<ConfFileInfo> info = ReadConfFile(written, true, code);
            if (info)
                info->fileName = name;
            return info;
        }
    }
    return ReadConfFile(name, external, code);
}

} // namespace

int g_iConfErrorCode = 0;

namespace tkconf {

std::string MapName(const char* file, bool* external)
{
    const std::string name = file ? file : "";
    const bool registered =
        std::find(m_vcExternalFile.begin(), m_vcExternalFile.end(), name) != m_vcExternalFile.end();
    if (external)
        *external = registered;
    return registered ? GetExternalResourcePath(name.c_str()) : name;
}

void SetErrorCode(int code)
{
    g_iConfErrorCode = code;
}

} // namespace tkconf

int GetConfErrorCode()
{
    return g_iConfErrorCode;
}

ConfFileInfo* GetConfFileInfo(const char* file)
{
    bool external = false;
    const std::string name = tkconf::MapName(file, &external);
    if (ConfFileInfo* cached = findCached(name))
        return cached;
    int code = CONF_OK;
    std::unique_ptr<ConfFileInfo> info = readConf(name, external, &code);
    if (!info) {
        g_iConfErrorCode = code;
        return nullptr;
    }
    m_vcConfFileInfoDef.push_back(std::move(info));
    return m_vcConfFileInfoDef.back().get();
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
    m_vcExternalFile.push_back(name ? name : "");
}

void AddConfFileInfo(std::unique_ptr<ConfFileInfo> info)
{
    if (info)
        m_vcConfFileInfoDef.push_back(std::move(info));
}

void ClearConfInfo(const char* file)
{
    if (!file) {
        m_vcConfFileInfoDef.clear();
        return;
    }
    const std::string name = tkconf::MapName(file, nullptr);
    auto it = std::find_if(m_vcConfFileInfoDef.begin(), m_vcConfFileInfoDef.end(),
                           [&](const std::unique_ptr<ConfFileInfo>& info) { return info->fileName == name; });
    if (it != m_vcConfFileInfoDef.end())
        m_vcConfFileInfoDef.erase(it);
}

void ResetConfState()
{
    m_vcConfFileInfoDef.clear();
    m_vcExternalFile.clear();
    g_iConfErrorCode = 0;
    TKConf::Reset();
}
