#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace eng {

// Stored key/value settings.
//
// Values are kept as text; the typed getters parse it ("12abc" -> 12, no leading number -> 0;
// bool: "true"/"yes" or a non-zero number, so "true" and "1" are true). A missing key gives
// the default.
//
// Storage: "settings.plist" in the writable path (taken when the store is loaded), an XML
// property list whose root dictionary maps each key to a <string>. Every set or delete
// writes the whole file at once through a temporary file renamed into place; flush() writes
// again (useful after a failed write). A failed write is logged and leaves the previous file
// whole. A corrupt file gives an empty store (logged) and is kept aside as
// "settings.plist.corrupt".
//
// In-memory mode (tests) never touches the disk. setInMemory() always clears the store; file
// mode then reloads the file.
class Settings {
public:
    using WriteObserver = std::function<void(const std::string& key, const std::string& value)>;

    static Settings* getInstance();
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    // Writes the store again; false when the write failed (always true in memory mode).
    bool flush();

    void setInMemory(bool inMemory);
    bool isInMemory() const;
    // Called after every set (with the stored text) and delete (with "").
    void setWriteObserver(WriteObserver observer);

    // Full path of the settings file.
    std::string getFilePath() const;
    // Re-reads the file from the current writable path.
    void reload();

    static const char* const FILE_NAME;

private:
    Settings();

    void store(const std::string& key, const std::string& text);
    bool lookup(const std::string& key, std::string& text) const;
    bool writeLocked();
    void loadLocked();

    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_values;
    std::string m_filePath;
    bool m_inMemory = false;
    WriteObserver m_observer;
};

} // namespace eng
