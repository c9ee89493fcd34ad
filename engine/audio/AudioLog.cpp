/*
 * Keeps the latest audio commands in a ring of records. A record holds pointers to texts in a
 * shared set, so repeated names are stored once; entries copies them out into independent strings.
 * The rule to keep is that each text a record points to stays in m_texts. The set's nodes give the
 * texts fixed addresses, even when a node moves to another set. m_mutex guards this state and
 * s_instanceMutex guards only the instance pointer.
 */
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

AudioLog::AudioLog()
{
    m_records.reserve(kMaxEntries);
    m_spares.reserve(kSpareTexts);
    Texts spares;
    // The fill characters differ so that the set keeps all 32 strings; equal ones would merge into
    // one. Their content is overwritten on use.
    for (std::size_t i = 0; i < kSpareTexts; ++i)
        spares.emplace(std::string(kSpareRoom, static_cast<char>(i)));
    keepSpares(spares);
}

void AudioLog::record(std::string_view player, std::string_view call, std::string_view file, int id,
                      std::string_view args)
{
    const double time = Clock::getInstance().getEngineTime();
    std::lock_guard<std::mutex> lock(m_mutex);
    // One record adds at most four texts. The check must come before intern, because texts just
    // added but not yet named by a record would be dropped. Full records name at most 4 * 4096 =
    // 16384 texts, so a drop leaves at least 4096 of the 20480 places free.
    if (m_texts.size() + 4 > kMaxTexts)
        dropUnusedTexts();
    const Record entry{time, intern(player), intern(call), intern(file), intern(args), id};
    if (m_records.size() < kMaxEntries) {
        m_records.push_back(entry);
        return;
    }
    // The ring is full, so the oldest entry is overwritten and the next one becomes the oldest;
    // after index 4095 comes 0.
    m_records[m_oldest] = entry;
    m_oldest = (m_oldest + 1) % m_records.size();
}

// Returns the address of the one stored copy of the text, adding it if new. The lock must be held.
const std::string* AudioLog::intern(std::string_view text)
{
    auto it = m_texts.find(text);
    if (it != m_texts.end())
        return &*it;
    // A spare is used only if the text fits its capacity, as a longer one would allocate anyway.
    // The key may be changed here because the node is outside any set.
    if (!m_spares.empty() && m_spares.back().value().capacity() >= text.size()) {
        Texts::node_type node = std::move(m_spares.back());
        m_spares.pop_back();
        node.value().assign(text);
        return &*m_texts.insert(std::move(node)).position;
    }
    return &*m_texts.emplace(text).first;
}

void AudioLog::keepSpares(Texts& dropped)
{
    while (m_spares.size() < kSpareTexts && !dropped.empty()) {
        m_spares.push_back(dropped.extract(dropped.begin()));
        // The room is reserved now, so that a later intern can fill the node without allocating.
        m_spares.back().value().reserve(kSpareRoom);
    }
}

// The texts the records name move to a new set in their nodes, so the records' pointers hold.
void AudioLog::dropUnusedTexts()
{
    Texts kept;
    const auto keep = [&](const std::string* text) {
        // A text named by several records is extracted the first time; after that the node comes
        // back empty, as the text is already in kept.
        auto node = m_texts.extract(*text);
        if (!node.empty())
            kept.insert(std::move(node));
    };
    for (const Record& record : m_records) {
        keep(record.player);
        keep(record.call);
        keep(record.file);
        keep(record.args);
    }
    // After the swap, kept holds the texts no record names. Some become spares and the rest are
    // freed on return.
    m_texts.swap(kept);
    keepSpares(kept);
}

template <typename Visit>
void AudioLog::forEachRecord(Visit visit) const
{
    // Until the ring is full m_oldest is 0 and this is plain index order. Once full with m_oldest
    // = 10, it visits 10 to 4095 and then 0 to 9.
    for (std::size_t i = 0; i < m_records.size(); ++i)
        visit(m_records[(m_oldest + i) % m_records.size()]);
}

// Copies the texts, so the entry stays valid after the record is overwritten or the log is
// cleared.
AudioLogEntry AudioLog::entryOf(const Record& record)
{
    AudioLogEntry entry;
    entry.time = record.time;
    entry.player = *record.player;
    entry.call = *record.call;
    entry.file = *record.file;
    entry.id = record.id;
    entry.args = *record.args;
    return entry;
}

std::vector<AudioLogEntry> AudioLog::entries() const
{
    std::vector<AudioLogEntry> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    out.reserve(m_records.size());
    forEachRecord([&](const Record& record) { out.push_back(entryOf(record)); });
    return out;
}

std::vector<AudioLogEntry> AudioLog::entries(const std::string& call, const std::string& player) const
{
    std::vector<AudioLogEntry> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    forEachRecord([&](const Record& record) {
        if (*record.call == call && (player.empty() || *record.player == player))
            out.push_back(entryOf(record));
    });
    return out;
}

int AudioLog::count(const std::string& call, const std::string& player) const
{
    // Takes no lock itself: entries locks m_mutex, which must not be locked twice by one thread.
    return static_cast<int>(entries(call, player).size());
}

void AudioLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The records go first, as they point into the texts. Some nodes are then saved as spares
    // before the rest are freed.
    m_records.clear();
    m_oldest = 0;
    keepSpares(m_texts);
    m_texts.clear();
}

} // namespace eng
