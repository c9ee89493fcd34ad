#include "support/Recorders.h"

#include <algorithm>
#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/files/Settings.h"
#include "engine/renderer/ProgramState.h"
#include "engine/ui/Widget.h"

namespace eng::test {

LogRecorder::LogRecorder()
{
    m_sink = addLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(line);
    });
}

LogRecorder::~LogRecorder() { removeLogSink(m_sink); }

std::vector<std::string> LogRecorder::lines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

bool LogRecorder::contains(const std::string& fragment) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

int LogRecorder::count(const std::string& fragment) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

void LogRecorder::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

MessageBoxRecorder::MessageBoxRecorder()
{
    m_sink = addMessageBoxSink([this](const std::string& text, const std::string& title) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_boxes.emplace_back(text, title);
    });
}

MessageBoxRecorder::~MessageBoxRecorder() { removeMessageBoxSink(m_sink); }

std::vector<std::pair<std::string, std::string>> MessageBoxRecorder::boxes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_boxes;
}

CustomEventRecorder::CustomEventRecorder(const std::vector<std::string>& names, bool intData)
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (const std::string& name : names) {
        EventListenerCustom* listener = dispatcher->addCustomEventListener(
            name, [this, name, intData](EventCustom* event) {
                m_events.emplace_back(name, event->getUserData());
                const int* value = intData ? static_cast<const int*>(event->getUserData()) : nullptr;
                m_ints.emplace_back(name, value ? *value : 0);
            });
        listener->retain();
        m_listeners.push_back(listener);
    }
}

CustomEventRecorder::~CustomEventRecorder()
{
    Director* director = Director::peekInstance();
    for (EventListenerCustom* listener : m_listeners) {
        if (director && director->getEventDispatcher())
            director->getEventDispatcher()->removeEventListener(listener);
        listener->release();
    }
}

int CustomEventRecorder::count(const std::string& name) const
{
    return static_cast<int>(std::count_if(m_events.begin(), m_events.end(),
                                          [&](const auto& e) { return e.first == name; }));
}

std::vector<int> CustomEventRecorder::intsOf(const std::string& name) const
{
    std::vector<int> values;
    for (const auto& [event, value] : m_ints)
        if (event == name)
            values.push_back(value);
    return values;
}

SettingsRecorder::SettingsRecorder()
{
    Settings::getInstance()->setWriteObserver(
        [this](const std::string& key, const std::string& value) { m_writes.emplace_back(key, value); });
}

SettingsRecorder::~SettingsRecorder() { Settings::getInstance()->setWriteObserver(nullptr); }

AudioRecorder::AudioRecorder() : m_start(AudioLog::getInstance()->entries().size()) {}

std::vector<AudioLogEntry> AudioRecorder::entries() const
{
    std::vector<AudioLogEntry> all = AudioLog::getInstance()->entries();
    // The log may have been cleared (or destroyed) since.
    std::size_t start = std::min(m_start, all.size());
    return std::vector<AudioLogEntry>(all.begin() + static_cast<std::ptrdiff_t>(start), all.end());
}

std::vector<std::string> AudioRecorder::lines() const
{
    std::vector<std::string> out;
    for (const AudioLogEntry& e : entries()) {
        char time[32];
        std::snprintf(time, sizeof time, "%.2f", e.time);
        std::string line = std::string(time) + " " + e.player + " " + e.call;
        if (!e.file.empty())
            line += " " + e.file;
        if (e.id >= 0)
            line += " #" + std::to_string(e.id);
        if (!e.args.empty())
            line += " " + e.args;
        out.push_back(line);
    }
    return out;
}

int AudioRecorder::count(const std::string& call, const std::string& player) const
{
    std::vector<AudioLogEntry> all = entries();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const AudioLogEntry& e) {
        return e.call == call && (player.empty() || e.player == player);
    }));
}

void WidgetEventRecorder::record(ui::Widget* widget)
{
    std::string name = widget->getName();
    widget->addTouchEventListener([this, name](Ref*, ui::Widget::TouchEventType type) {
        static const char* names[] = {"began", "moved", "ended", "canceled"};
        m_events.push_back(name + ":" + names[static_cast<int>(type)]);
    });
    widget->addClickEventListener([this, name](Ref*) { m_events.push_back(name + ":click"); });
}

std::vector<std::string> WidgetEventRecorder::take()
{
    std::vector<std::string> out;
    out.swap(m_events);
    return out;
}

std::string shaderUniforms(Node* node)
{
    ProgramState* state = node ? node->getProgramState() : nullptr;
    return state ? state->describeUniforms() : std::string();
}

} // namespace eng::test
