#pragma once

#include <string>

struct ConfNameInfo;

// The app's local key/value store. Values live in "local_data.conf" (section
// "LOCAL_DATA_INFO") in the external resource folder, or in the engine's stored settings
// when that folder is the engine's writable folder.
class TKLocalData {
public:
    static const char* const kSectionName;  // "LOCAL_DATA_INFO"
    static const char* const kFileName;     // "local_data.conf"

    // The one store; the first call creates it with `name` (may be null), later names are ignored.
    static TKLocalData* sharedLocalData(const char* name = nullptr);
    // Deletes the store (which flushes first).
    static void destroyInstance();

    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntegerForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key, double defaultValue);
    std::string getStringForKey(const char* key, const std::string& defaultValue);

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setStringForKey(const char* key, const std::string& value);

    // Stored settings: the engine's flush. File: writes the image through a temporary file;
    // false (logged) when the write failed, the old file kept whole.
    bool flush();
    // Drops the cached image of the file: unflushed changes are lost.
    void reset();
    // Sets one entry of the store's section in the file image.
    void AddConfNameInfo(const ConfNameInfo* entry);

    bool IsUseStoredSettings() const { return m_bUseSettings; }
    const std::string& GetFileName() const { return m_strFileName; }
    // Full path of the file in the external resource folder.
    std::string GetFilePath() const;

    virtual ~TKLocalData();
    TKLocalData(const TKLocalData&) = delete;
    TKLocalData& operator=(const TKLocalData&) = delete;

private:
    explicit TKLocalData(const char* name);
    void FormatLog(const std::string& text) const;

    std::string m_strFileName;
    bool m_bUseSettings = false;

    static TKLocalData* s_pInstance;
};
