/*
 * Keeps settings as a key-to-text map guarded by one mutex and mirrors it to a property list.
 * Typed getters go through lookup() and parse the text on each call; typed setters turn the value
 * into text and go through store(), which updates the map, writes the file and then tells the
 * observer. loadLocked() and writeLocked() take no lock themselves: the caller must already hold
 * m_mutex, which is not recursive.
 */
#include "engine/files/Settings.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/files/Files.h"
#include "engine/files/Plist.h"

namespace eng {

const char* const Settings::FILE_NAME = "settings.plist";

namespace {

Settings* g_instance = nullptr;

// Gives the shortest text that reads back as the same T. Keep the argument's own type: 0.1f gives
// "0.1", while the same value widened to double would give "0.10000000149011612". to_chars writes
// no terminator, so the end comes from result.ptr.
template <typename T>
std::string shortestText(T v)
{
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

bool isScalar(const Value& value)
{
    switch (value.getType()) {
    case Value::Type::VECTOR:
    case Value::Type::MAP:
    case Value::Type::INT_KEY_MAP:
        return false;
    default:
        return true;
    }
}

} // namespace

Settings* Settings::getInstance()
{
    if (!g_instance)
        g_instance = new Settings();
    return g_instance;
}

// Pointers handed out earlier dangle after this. The next getInstance() builds a new object that
// loads from the file again, without the observer or memory mode set before.
void Settings::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

Settings::Settings()
{
    reload();
}

// Returns a copy made under the lock, since reload() may reassign the path.
std::string Settings::getFilePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_filePath;
}

void Settings::reload()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filePath = Files::getInstance()->getWritablePath() + FILE_NAME;
    loadLocked();
}

void Settings::loadLocked()
{
    // Cleared before the early return, so memory mode and an absent file both end with an empty
    // store.
    m_values.clear();
    Files* files = Files::getInstance();
    if (m_inMemory || !files->isFileExist(m_filePath))
        return;
    Value root;
    std::string error;
    if (!Plist::parse(files->getStringFromFile(m_filePath), root, &error) ||
        root.getType() != Value::Type::MAP) {
        log("Settings: corrupt settings file \"%s\" (%s); starting empty", m_filePath.c_str(),
            error.empty() ? "root is not a dictionary" : error.c_str());
        // Moved aside because the next set would otherwise overwrite it with the nearly empty
        // store.
        files->renameFile(m_filePath, m_filePath + ".corrupt");
        return;
    }
    for (const auto& [key, value] : root.asValueMap()) {
        if (isScalar(value))
            m_values[key] = value.asString();
        else
            log("Settings: ignoring non-text value for key \"%s\"", key.c_str());
    }
}

bool Settings::writeLocked()
{
    if (m_inMemory)
        return true;
    ValueMap map;
    for (const auto& [key, text] : m_values)
        map.emplace(key, Value(text));
    if (Files::getInstance()->writeStringToFile(Plist::toXml(map), m_filePath))
        return true;
    log("Settings: could not store settings in \"%s\"; the previous file is kept", m_filePath.c_str());
    return false;
}

bool Settings::lookup(const std::string& key, std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return false;
    // Copied while locked, so the caller's text stays valid if another thread changes the key. A
    // missing key leaves it untouched.
    text = it->second;
    return true;
}

void Settings::store(const std::string& key, const std::string& text)
{
    WriteObserver observer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values[key] = text;
        // The result is not used: after a failed write the new value stays in memory, the observer
        // still hears of it, and flush() can try again.
        writeLocked();
        observer = m_observer;
    }
    // Called on a copy after the lock is released, so the observer may itself read or change
    // settings without deadlock.
    if (observer)
        observer(key, text);
}

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) const
{
    std::string text;
    return lookup(key, text) ? Value(text).asBool() : defaultValue;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) const
{
    std::string text;
    // The default covers only a missing key: a stored "abc" gives 0 even when the default is 7.
    return lookup(key, text) ? Value(text).asInt() : defaultValue;
}

float Settings::getFloatForKey(const std::string& key, float defaultValue) const
{
    std::string text;
    return lookup(key, text) ? Value(text).asFloat() : defaultValue;
}

double Settings::getDoubleForKey(const std::string& key, double defaultValue) const
{
    std::string text;
    return lookup(key, text) ? Value(text).asDouble() : defaultValue;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    std::string text;
    return lookup(key, text) ? text : defaultValue;
}

bool Settings::hasKey(const std::string& key) const
{
    std::string text;
    return lookup(key, text);
}

void Settings::setBoolForKey(const std::string& key, bool value)
{
    store(key, value ? "true" : "false");
}

void Settings::setIntegerForKey(const std::string& key, int value)
{
    store(key, std::to_string(value));
}

void Settings::setFloatForKey(const std::string& key, float value)
{
    store(key, shortestText(value));
}

void Settings::setDoubleForKey(const std::string& key, double value)
{
    store(key, shortestText(value));
}

void Settings::setStringForKey(const std::string& key, const std::string& value)
{
    store(key, value);
}

void Settings::deleteValueForKey(const std::string& key)
{
    WriteObserver observer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Deleting an absent key neither writes the file nor calls the observer.
        if (m_values.erase(key) == 0)
            return;
        writeLocked();
        observer = m_observer;
    }
    if (observer)
        observer(key, std::string());
}

bool Settings::flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return writeLocked();
}

void Settings::setInMemory(bool inMemory)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_inMemory = inMemory;
    // Uses the path found by the last reload(). Entering memory mode drops the values but leaves
    // the file as it was.
    loadLocked();
}

bool Settings::isInMemory() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inMemory;
}

void Settings::setWriteObserver(WriteObserver observer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observer = std::move(observer);
}

} // namespace eng
