#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class EventListenerCustom;
}

namespace eng::test {

// Captures every log line while alive.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    int m_sink;
};

// Captures message boxes (text, title) while alive.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    std::vector<std::pair<std::string, std::string>> boxes() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, std::string>> m_boxes;
    int m_sink;
};

// Records the custom events of the given names dispatched while alive (name, user data pointer).
class CustomEventRecorder {
public:
    explicit CustomEventRecorder(const std::vector<std::string>& names);
    ~CustomEventRecorder();
    const std::vector<std::pair<std::string, void*>>& events() const { return m_events; }
    int count(const std::string& name) const;

private:
    std::vector<EventListenerCustom*> m_listeners;
    std::vector<std::pair<std::string, void*>> m_events;
};

// Records stored-settings writes (key, value text) while alive.
class SettingsRecorder {
public:
    SettingsRecorder();
    ~SettingsRecorder();
    const std::vector<std::pair<std::string, std::string>>& writes() const { return m_writes; }

private:
    std::vector<std::pair<std::string, std::string>> m_writes;
};

} // namespace eng::test
