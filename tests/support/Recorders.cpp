#include "support/Recorders.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/files/Settings.h"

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

CustomEventRecorder::CustomEventRecorder(const std::vector<std::string>& names)
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (const std::string& name : names) {
        EventListenerCustom* listener = dispatcher->addCustomEventListener(
            name, [this, name](EventCustom* event) { m_events.emplace_back(name, event->getUserData()); });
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

SettingsRecorder::SettingsRecorder()
{
    Settings::getInstance()->setWriteObserver(
        [this](const std::string& key, const std::string& value) { m_writes.emplace_back(key, value); });
}

SettingsRecorder::~SettingsRecorder() { Settings::getInstance()->setWriteObserver(nullptr); }

} // namespace eng::test
