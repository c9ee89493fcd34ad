#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// One recorded call of an audio player (or a sound that finished by itself: call "finish").
struct AudioLogEntry {
    double time = 0;     // engine clock at the call
    std::string player;  // "AudioPlayer" or "AudioEngine"
    std::string call;    // operation name, e.g. "play2d"
    std::string file;    // sound file, "" when the call has none
    int id = -1;         // sound id, -1 when the call has none (or the play failed)
    std::string args;    // the other arguments, e.g. "loop=1 volume=0.5"
};

// Records the commands given to the audio players, with the engine clock: the latest
// kMaxEntries of them, so a long session does not grow the record without end.
class AudioLog {
public:
    static constexpr std::size_t kMaxEntries = 4096;

    static AudioLog* getInstance();
    static void destroyInstance();

    void record(const std::string& player, const std::string& call, const std::string& file,
                int id, const std::string& args);
    std::vector<AudioLogEntry> entries() const;
    // Entries with this call name (and player, when given).
    std::vector<AudioLogEntry> entries(const std::string& call, const std::string& player = "") const;
    int count(const std::string& call, const std::string& player = "") const;
    void clear();

private:
    AudioLog() = default;

    mutable std::mutex m_mutex;
    std::deque<AudioLogEntry> m_entries;
};

} // namespace eng
