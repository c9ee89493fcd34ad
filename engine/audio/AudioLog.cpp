#include "engine/audio/AudioLog.h"

#include "engine/base/Clock.h"

namespace eng {

namespace {
AudioLog* s_log = nullptr;
std::mutex s_instanceMutex;
} // namespace

AudioLog* AudioLog::getInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    if (!s_log)
        s_log = new AudioLog();
    return s_log;
}

void AudioLog::destroyInstance()
{
    std::lock_guard<std::mutex> lock(s_instanceMutex);
    delete s_log;
    s_log = nullptr;
}

void AudioLog::record(const std::string& player, const std::string& call, const std::string& file,
                      int id, const std::string& args)
{
    AudioLogEntry entry;
    entry.time = Clock::getInstance().getEngineTime();
    entry.player = player;
    entry.call = call;
    entry.file = file;
    entry.id = id;
    entry.args = args;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_entries.size() >= kMaxEntries)
        m_entries.pop_front();
    m_entries.push_back(std::move(entry));
}

std::vector<AudioLogEntry> AudioLog::entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<AudioLogEntry>(m_entries.begin(), m_entries.end());
}

std::vector<AudioLogEntry> AudioLog::entries(const std::string& call, const std::string& player) const
{
    std::vector<AudioLogEntry> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& entry : m_entries) {
        if (entry.call == call && (player.empty() || entry.player == player))
            out.push_back(entry);
    }
    return out;
}

int AudioLog::count(const std::string& call, const std::string& player) const
{
    return static_cast<int>(entries(call, player).size());
}

void AudioLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
}

} // namespace eng
