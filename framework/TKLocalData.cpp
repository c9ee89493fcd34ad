#include "framework/TKLocalData.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKConf.h"
#include "framework/TKUtilSeams.h"

const char* const TKLocalData::kSectionName = "LOCAL_DATA_INFO";
const char* const TKLocalData::kFileName = "local_data.conf";
TKLocalData* TKLocalData::s_pInstance = nullptr;

namespace {

constexpr int kTextCapacity = 256;

std::string intText(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string floatText(double value)
{
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(&text[0], text.size() + 1, "%f", value);
    return text;
}

eng::Settings* settings()
{
    return eng::Settings::getInstance();
}

// The store's section of an image, created (in front) when the image has none.
ConfSecInfo& storeSection(ConfFileInfo& info)
{
    for (ConfSecInfo& section : info.sections) {
        if (section.name == TKLocalData::kSectionName)
            return section;
    }
    info.sections.insert(info.sections.begin(), ConfSecInfo{TKLocalData::kSectionName, {}});
    return info.sections.front();
}

} // namespace

TKLocalData* TKLocalData::sharedLocalData(const char* name)
{
    if (!s_pInstance)
        s_pInstance = new TKLocalData(name);
    return s_pInstance;
}

void TKLocalData::destroyInstance()
{
    delete s_pInstance;
}

TKLocalData::TKLocalData(const char* name)
{
    std::string folder;
    const auto& askFolder = GetTKUtilSeams().getSDResPath;
    if (askFolder && askFolder(folder) && !folder.empty())
        SetExternalResourcePath(folder.c_str());

    m_strFileName = name ? std::string(name) + "_" + kFileName : std::string(kFileName);

    m_bUseSettings = GetExternalResourcePath(nullptr) == eng::Files::getInstance()->getWritablePath();
    if (!m_bUseSettings)
        AddExternalConfFile(m_strFileName.c_str());
}

TKLocalData::~TKLocalData()
{
    flush();
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void TKLocalData::FormatLog(const std::string& text) const
{
    eng::log("[%s][%s] %s", "framework", "TKLocalData", text.c_str());
}

std::string TKLocalData::GetFilePath() const
{
    return GetExternalResourcePath(m_strFileName.c_str());
}

bool TKLocalData::getBoolForKey(const char* key, bool defaultValue)
{
    if (m_bUseSettings)
        return settings()->getBoolForKey(key ? key : "", defaultValue);
    return getIntegerForKey(key, defaultValue ? 1 : 0) != 0;
}

int TKLocalData::getIntegerForKey(const char* key, int defaultValue)
{
    if (m_bUseSettings)
        return settings()->getIntegerForKey(key ? key : "", defaultValue);
    int value = defaultValue;
    GetConfValue(&value, key, m_strFileName.c_str(), kSectionName, intText(defaultValue).c_str());
    return value;
}

float TKLocalData::getFloatForKey(const char* key, double defaultValue)
{
    if (m_bUseSettings)
        return settings()->getFloatForKey(key ? key : "", static_cast<float>(defaultValue));
    float value = static_cast<float>(defaultValue);
    GetConfValue(&value, key, m_strFileName.c_str(), kSectionName, floatText(defaultValue).c_str());
    return value;
}

std::string TKLocalData::getStringForKey(const char* key, const std::string& defaultValue)
{
    if (m_bUseSettings)
        return settings()->getStringForKey(key ? key : "", defaultValue);
    char text[kTextCapacity] = {};
    GetConfValue(text, kTextCapacity, key, m_strFileName.c_str(), kSectionName, defaultValue.c_str());
    return text;
}

void TKLocalData::setBoolForKey(const char* key, bool value)
{
    if (m_bUseSettings) {
        settings()->setBoolForKey(key ? key : "", value);
        return;
    }
    setIntegerForKey(key, value ? 1 : 0);
}

void TKLocalData::setIntegerForKey(const char* key, int value)
{
    if (m_bUseSettings) {
        settings()->setIntegerForKey(key ? key : "", value);
        return;
    }
    const ConfNameInfo entry{key ? key : "", intText(value)};
    AddConfNameInfo(&entry);
}

void TKLocalData::setFloatForKey(const char* key, float value)
{
    if (m_bUseSettings) {
        settings()->setFloatForKey(key ? key : "", value);
        return;
    }
    const ConfNameInfo entry{key ? key : "", floatText(value)};
    AddConfNameInfo(&entry);
}

void TKLocalData::setStringForKey(const char* key, const std::string& value)
{
    if (m_bUseSettings) {
        settings()->setStringForKey(key ? key : "", value);
        return;
    }
    const ConfNameInfo entry{key ? key : "", value};
    AddConfNameInfo(&entry);
}

void TKLocalData::AddConfNameInfo(const ConfNameInfo* entry)
{
    if (!entry)
        return;
    // A missing or rejected file gets a new image holding the one store section.
    ::AddConfNameInfo(*entry, m_strFileName.c_str(), kSectionName);
}

bool TKLocalData::flush()
{
    if (m_bUseSettings)
        return settings()->flush();
    ConfFileInfo* info = GetConfFileInfo(m_strFileName.c_str());
    if (!info)
        return true;
    ConfFileInfo written;
    written.fileName = info->fileName;
    written.sections.push_back(storeSection(*info));
    const std::string path = GetFilePath();
    if (!eng::Files::getInstance()->writeStringToFile(FormatConfText(written), path)) {
        FormatLog("cannot write " + path + "; the old file is kept");
        return false;
    }
    return true;
}

void TKLocalData::reset()
{
    ClearConfInfo(m_strFileName.c_str());
}
