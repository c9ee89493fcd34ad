#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioLog.h"

namespace eng {
class EventListenerCustom;
class Node;
class Ref;
namespace ui {
class Widget;
}
} // namespace eng

namespace eng::test {

// Captures every log line while alive.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    // Lines holding the fragment.
    int count(const std::string& fragment) const;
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
    // With `intData` every event's user data is an int (or null), read when it is dispatched.
    explicit CustomEventRecorder(const std::vector<std::string>& names, bool intData = false);
    ~CustomEventRecorder();
    const std::vector<std::pair<std::string, void*>>& events() const { return m_events; }
    int count(const std::string& name) const;
    // With intData: the int of each event of the name (0 without user data).
    std::vector<int> intsOf(const std::string& name) const;

private:
    std::vector<EventListenerCustom*> m_listeners;
    std::vector<std::pair<std::string, void*>> m_events;
    std::vector<std::pair<std::string, int>> m_ints;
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

// The audio players' calls made while alive, with the engine clock of each.
class AudioRecorder {
public:
    AudioRecorder();
    std::vector<AudioLogEntry> entries() const;
    // "time player call file #id args" per call, time with two decimals.
    std::vector<std::string> lines() const;
    int count(const std::string& call, const std::string& player = "") const;

private:
    std::size_t m_start;
};

// Widget touch phases and clicks: "name:began", "name:moved", "name:ended", "name:canceled",
// "name:click".
class WidgetEventRecorder {
public:
    void record(ui::Widget* widget);
    // An event of the test's own, in order with the recorded ones.
    void note(const std::string& event) { m_events.push_back(event); }
    std::vector<std::string> take();
    const std::vector<std::string>& events() const { return m_events; }

private:
    std::vector<std::string> m_events;
};

// The uniforms set on the node's program state ("name=value; ..."), "" without a state.
std::string shaderUniforms(Node* node);

} // namespace eng::test
