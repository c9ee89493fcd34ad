#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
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

    void record(std::string_view player, std::string_view call, std::string_view file, int id,
                std::string_view args);
    std::vector<AudioLogEntry> entries() const;
    // Entries with this call name (and player, when given).
    std::vector<AudioLogEntry> entries(const std::string& call, const std::string& player = "") const;
    int count(const std::string& call, const std::string& player = "") const;
    void clear();

private:
    // An entry as kept: its texts are shared, so that recording a command met before copies
    // nothing.
    struct Record {
        double time;
        const std::string* player;
        const std::string* call;
        const std::string* file;
        const std::string* args;
        int id;
    };
    using Texts = std::set<std::string, std::less<>>;
    // Texts kept before those no record names are dropped.
    static constexpr std::size_t kMaxTexts = 5 * kMaxEntries;

    // Texts met for the first time go into spare nodes while there are some, so that a new
    // name (a missing sound's, say) is logged without allocating; dropped texts refill them.
    static constexpr std::size_t kSpareTexts = 32;
    static constexpr std::size_t kSpareRoom = 64;

    AudioLog();
    const std::string* intern(std::string_view text);
    void dropUnusedTexts();
    // Keeps nodes of `dropped` as spares, up to kSpareTexts.
    void keepSpares(Texts& dropped);
    // The records, oldest first (lock held).
    template <typename Visit>
    void forEachRecord(Visit visit) const;
    static AudioLogEntry entryOf(const Record& record);

    mutable std::mutex m_mutex;
    Texts m_texts;
    std::vector<Texts::node_type> m_spares;
    // Room for every record from the start; a ring once full: m_oldest is the index of the
    // oldest record.
    std::vector<Record> m_records;
    std::size_t m_oldest = 0;
};

} // namespace eng
