#include "engine/2d/Scheduler.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Threads.h"

namespace eng {

namespace {
constexpr double kTolerance = 1e-6;
constexpr std::size_t kUpdatesAhead = 4; // entries fetched ahead of the frame's walk
std::atomic<uint64_t> g_passes{0};      // passes of every scheduler: each has its own number
} // namespace

thread_local uint64_t Scheduler::t_mainThreadPass = 0;

// What a frame reads of a timer comes first; the key only serves look-ups.
struct Scheduler::Timer {
    TargetRecord* record = nullptr;
    uint64_t pass = 0;
    bool dead = false;
    bool paused = false; // the record's, kept here for the frame's walk
    bool useDelay = false;
    bool bySelector = false;
    unsigned int repeat = 0;
    unsigned int fired = 0;
    double elapsed = 0;
    double interval = 0;
    double delay = 0;
    void* target = nullptr;
    Ref* refTarget = nullptr;
    SEL_SCHEDULE selector = nullptr;
    Callback callback;
    std::string key;
};

// One cache line each, what a frame's walk reads first: the flags, then the callback.
struct alignas(64) Scheduler::UpdateEntry {
    uint64_t pass = 0;
    bool dead = false;
    bool paused = false; // the record's, kept here for the frame's walk
    uint16_t skipLeft = 0; // passes still to skip, while parked or while the list changes
    int priority = 0;
    Callback callback;
    void* target = nullptr;
    TargetRecord* record = nullptr;
};

struct Scheduler::TargetRecord {
    bool paused = false;
    uint32_t skipAsked = 0;  // passes asked since the last resume
    uint32_t skipUnused = 0; // of them, those a skip ended before
    std::vector<Timer*> timers;
    UpdateEntry* update = nullptr;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { removeAllFunctionsToBePerformed(); }

// ---------------------------------------------------------------- records

Scheduler::TargetRecord& Scheduler::recordFor(void* target, bool paused)
{
    auto it = m_records.find(target);
    if (it != m_records.end())
        return *it->second;
    auto record = std::make_unique<TargetRecord>();
    record->paused = paused;
    TargetRecord& ref = *record;
    m_records.emplace(target, std::move(record));
    return ref;
}

Scheduler::TargetRecord* Scheduler::findRecord(const void* target)
{
    auto it = m_records.find(target);
    return it == m_records.end() ? nullptr : it->second.get();
}

const Scheduler::TargetRecord* Scheduler::findRecord(const void* target) const
{
    auto it = m_records.find(target);
    return it == m_records.end() ? nullptr : it->second.get();
}

Scheduler::Timer* Scheduler::findTimer(const TargetRecord& record, const std::string& key,
                                       SEL_SCHEDULE selector, bool bySelector) const
{
    for (Timer* timer : record.timers) {
        if (timer->bySelector != bySelector)
            continue;
        if (bySelector ? timer->selector == selector : timer->key == key)
            return timer;
    }
    return nullptr;
}

void Scheduler::dropRecordIfEmpty(void* target)
{
    auto it = m_records.find(target);
    if (it != m_records.end() && it->second->timers.empty() && !it->second->update)
        m_records.erase(it);
}

// ---------------------------------------------------------------- scheduling

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key)
{
    if (!callback || !target)
        return;
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = callback;
    scheduleTimer(std::move(timer), interval, repeat, delay, paused);
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused,
                         const std::string& key)
{
    schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused)
{
    if (!selector || !target)
        return;
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->refTarget = target;
    timer->selector = selector;
    timer->bySelector = true;
    scheduleTimer(std::move(timer), interval, repeat, delay, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
{
    schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::scheduleTimer(std::unique_ptr<Timer> timer, float interval, unsigned int repeat, float delay,
                              bool paused)
{
    TargetRecord& record = recordFor(timer->target, paused);
    if (Timer* live = findTimer(record, timer->key, timer->selector, timer->bySelector)) {
        live->interval = std::max(0.0f, interval);
        return;
    }
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    timer->record = &record;
    timer->paused = record.paused;
    addTimer(std::move(timer));
}

void Scheduler::addTimer(std::unique_ptr<Timer> timer)
{
    timer->pass = m_inPass ? m_pass : 0;
    timer->record->timers.push_back(timer.get());
    m_timers.push_back(std::move(timer));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, const Callback& callback)
{
    if (!target || !callback)
        return;
    TargetRecord& record = recordFor(target, paused);
    if (record.update) {
        if (record.update->priority == priority)
            return;
        killUpdate(*record.update);
        record.update = nullptr;
        m_needsCompact = true;
    }
    UpdateEntry entry;
    entry.target = target;
    entry.priority = priority;
    entry.callback = callback;
    entry.pass = m_inPass ? m_pass : 0;
    entry.record = &record;
    entry.paused = record.paused;
    if (m_inPass) {
        // Inserting would move the running pass's entries; park it until the pass is over.
        m_parked.push_back(std::make_unique<UpdateEntry>(std::move(entry)));
        record.update = m_parked.back().get();
        m_needsCompact = true;
        return;
    }
    // Kept sorted by (priority, registration); new entries go after equal priorities.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const UpdateEntry& e) { return p < e.priority; });
    const UpdateEntry* before = m_updates.data();
    const std::size_t index = static_cast<std::size_t>(pos - m_updates.begin());
    takeBackGates();
    m_updates.insert(pos, std::move(entry));
    makeGates();
    relinkUpdates(m_updates.data() == before ? index : 0);
}

Scheduler::Gate* Scheduler::gateOf(const UpdateEntry& entry)
{
    if (m_updates.empty() || &entry < m_updates.data() || &entry >= m_updates.data() + m_updates.size())
        return nullptr;
    return &m_gates[static_cast<std::size_t>(&entry - m_updates.data())];
}

uint16_t& Scheduler::skipLeftOf(UpdateEntry& entry)
{
    Gate* gate = gateOf(entry);
    return gate ? gate->skipLeft : entry.skipLeft;
}

void Scheduler::killUpdate(UpdateEntry& entry)
{
    entry.dead = true;
    if (Gate* gate = gateOf(entry))
        gate->blocked = true;
}

void Scheduler::takeBackGates()
{
    for (std::size_t i = 0; i < m_gates.size(); ++i)
        m_updates[i].skipLeft = m_gates[i].skipLeft;
}

void Scheduler::makeGates()
{
    m_gates.resize(m_updates.size());
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        const UpdateEntry& entry = m_updates[i];
        m_gates[i] = Gate{entry.skipLeft, entry.dead || entry.paused};
    }
}

void Scheduler::relinkUpdates(std::size_t from)
{
    for (std::size_t i = from; i < m_updates.size(); ++i)
        if (!m_updates[i].dead)
            m_updates[i].record->update = &m_updates[i];
}

// ---------------------------------------------------------------- unscheduling

void Scheduler::killTimer(Timer* timer)
{
    timer->dead = true;
    auto& list = timer->record->timers;
    list.erase(std::remove(list.begin(), list.end(), timer), list.end());
    m_needsCompact = true;
}

// A pass may still be walking the entries killed in it: they go once it is over. Between passes
// nothing walks them, and no frame may come to take them (a caller that only schedules and
// unschedules would keep them all).
void Scheduler::dropDeadBetweenPasses()
{
    if (!m_inPass)
        compact();
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    TargetRecord* record = findRecord(target);
    if (!record)
        return;
    if (Timer* timer = findTimer(*record, key, nullptr, false)) {
        killTimer(timer);
        dropRecordIfEmpty(target);
        dropDeadBetweenPasses();
    }
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target)
{
    TargetRecord* record = findRecord(target);
    if (!record)
        return;
    if (Timer* timer = findTimer(*record, std::string(), selector, true)) {
        killTimer(timer);
        dropRecordIfEmpty(target);
        dropDeadBetweenPasses();
    }
}

void Scheduler::unscheduleUpdate(void* target)
{
    TargetRecord* record = findRecord(target);
    if (!record || !record->update)
        return;
    killUpdate(*record->update);
    record->update = nullptr;
    m_needsCompact = true;
    dropRecordIfEmpty(target);
    dropDeadBetweenPasses();
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    TargetRecord* record = findRecord(target);
    if (!record)
        return;
    for (Timer* timer : record->timers)
        timer->dead = true;
    record->timers.clear();
    if (record->update) {
        killUpdate(*record->update);
        record->update = nullptr;
    }
    m_needsCompact = true;
    m_records.erase(target);
    dropDeadBetweenPasses();
}

void Scheduler::unscheduleAll()
{
    for (auto& timer : m_timers)
        timer->dead = true;
    for (auto& entry : m_updates)
        entry.dead = true;
    for (Gate& gate : m_gates)
        gate.blocked = true;
    for (auto& entry : m_parked)
        entry->dead = true;
    m_records.clear();
    m_needsCompact = true;
    dropDeadBetweenPasses();
}

// ---------------------------------------------------------------- skipping

// A target's own update, calling in, is the running entry: its record needs no look-up.
Scheduler::TargetRecord* Scheduler::findSkipRecord(const void* target)
{
    if (m_running && !m_running->dead && m_running->target == target)
        return m_running->record;
    return findRecord(target);
}

bool Scheduler::skipUpdates(void* target, uint32_t passes, Epoch epoch)
{
    TargetRecord* record = findSkipRecord(target);
    if (!record || !record->update || !passes)
        return false;
    if (epoch != m_skipEpoch) {
        if (m_skipsLive && m_skipEpoch)
            return false;
        m_skipEpoch = epoch;
        m_skipEpochValue = epoch ? *epoch : 0;
    } else if (epoch && !m_skipsLive) {
        m_skipEpochValue = *epoch;
    }
    uint16_t& skipLeft = skipLeftOf(*record->update);
    record->skipUnused += skipLeft;
    skipLeft = static_cast<uint16_t>(std::min<uint32_t>(passes, 0xffff));
    record->skipAsked += skipLeft;
    m_skipsLive = true;
    return true;
}

uint32_t Scheduler::resumeUpdates(void* target)
{
    TargetRecord* record = findSkipRecord(target);
    if (!record)
        return 0;
    uint32_t unused = record->skipUnused;
    if (record->update) {
        uint16_t& skipLeft = skipLeftOf(*record->update);
        unused += skipLeft;
        skipLeft = 0;
    }
    const uint32_t skipped = record->skipAsked - unused;
    record->skipAsked = 0;
    record->skipUnused = 0;
    return skipped;
}

void Scheduler::endSkips()
{
    if (!m_skipsLive)
        return;
    const auto end = [](UpdateEntry& entry, uint16_t& skipLeft) {
        if (!entry.dead && skipLeft) {
            entry.record->skipUnused += skipLeft;
            skipLeft = 0;
        }
    };
    for (std::size_t i = 0; i < m_updates.size(); ++i)
        if (m_gates[i].skipLeft)
            end(m_updates[i], m_gates[i].skipLeft);
    for (auto& entry : m_parked)
        end(*entry, entry->skipLeft);
    m_skipsLive = false;
}

// The epoch is read only for entries that skip.
inline bool Scheduler::skipHolds()
{
    if (!m_skipEpoch || *m_skipEpoch == m_skipEpochValue)
        return true;
    endSkips();
    return false;
}

// ---------------------------------------------------------------- queries

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    const TargetRecord* record = findRecord(target);
    return record && findTimer(*record, key, nullptr, false);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const
{
    const TargetRecord* record = findRecord(target);
    return record && findTimer(*record, std::string(), selector, true);
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    const TargetRecord* record = findRecord(target);
    return record && record->update;
}

std::size_t Scheduler::getTimerCount() const
{
    std::size_t count = 0;
    for (const auto& entry : m_records)
        count += entry.second->timers.size();
    return count;
}

std::size_t Scheduler::getUpdateCount() const
{
    std::size_t count = 0;
    for (const auto& entry : m_records)
        count += entry.second->update ? 1 : 0;
    return count;
}

std::size_t Scheduler::getTimerCountForTarget(const void* target) const
{
    const TargetRecord* record = findRecord(target);
    return record ? record->timers.size() : 0;
}

// ---------------------------------------------------------------- pausing

void Scheduler::pauseTarget(void* target)
{
    if (!isMainThread()) {
        performInMainThread([this, target] { pauseTarget(target); });
        return;
    }
    if (TargetRecord* record = findRecord(target))
        setPaused(*record, true);
}

void Scheduler::resumeTarget(void* target)
{
    if (!isMainThread()) {
        performInMainThread([this, target] { resumeTarget(target); });
        return;
    }
    if (TargetRecord* record = findRecord(target))
        setPaused(*record, false);
}

void Scheduler::setPaused(TargetRecord& record, bool paused)
{
    record.paused = paused;
    for (Timer* timer : record.timers)
        timer->paused = paused;
    if (UpdateEntry* entry = record.update) {
        entry->paused = paused;
        if (Gate* gate = gateOf(*entry))
            gate->blocked = entry->dead || paused;
    }
}

bool Scheduler::isTargetPaused(const void* target) const
{
    const TargetRecord* record = findRecord(target);
    return record && record->paused;
}

// ---------------------------------------------------------------- main-thread queue

void Scheduler::performInMainThread(std::function<void()> fn)
{
    if (!fn)
        return;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queue.push_back(std::move(fn));
    m_queued.store(true, std::memory_order_release);
}

void Scheduler::removeAllFunctionsToBePerformed()
{
    // Destroy the queued functions outside the lock: what they hold may wait for a worker
    // that is itself waiting to queue.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        dropped.swap(m_queue);
        m_queued.store(false, std::memory_order_relaxed);
    }
}

void Scheduler::drainQueue()
{
    // Most frames find nothing queued: look before locking. What comes in meanwhile waits for
    // the next frame, as it would coming in just after the swap.
    if (!m_queued.load(std::memory_order_acquire))
        return;
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        queue.swap(m_queue);
        m_queued.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : queue)
        fn();
}

// ---------------------------------------------------------------- frame

void Scheduler::update(float dt)
{
    // A frame run from a callback leaves the entries, whose callbacks may be running, to the
    // end of the outer one.
    const bool outer = m_inPass;
    compact();
    dt *= m_timeScale;
    m_pass = g_passes.fetch_add(1, std::memory_order_relaxed) + 1;
    if (dt != m_lastDt) {
        m_lastDt = dt;
        endSkips();
    }
    m_inPass = true;
    const uint64_t outerMainThreadPass = t_mainThreadPass;
    const bool onMainThread = isMainThread();
    if (onMainThread)
        t_mainThreadPass = m_pass;
    runUpdates(dt);
    runTimers(dt);
    drainQueue();
    if (onMainThread)
        t_mainThreadPass = outerMainThreadPass;
    m_inPass = outer;
    compact();
}

// Neither out of the walk nor skipping this pass (a skip still held counts the pass). Whether
// skips hold is looked at once between callbacks (`skipsHold`, -1 until then): only a callback
// moves the epoch.
inline bool Scheduler::takesTurn(bool blocked, uint16_t& skipLeft, int& skipsHold)
{
    if (blocked)
        return false;
    if (!skipLeft)
        return true;
    if (skipsHold < 0)
        skipsHold = skipHolds();
    if (!skipsHold)
        return true;
    --skipLeft;
    return false;
}

// Called in place: an entry that unschedules or replaces itself is only marked dead, and
// entries go (with their callbacks) once the pass is over. The parked ones come last.
void Scheduler::runUpdates(float dt)
{
    const std::size_t count = m_updates.size();
    for (std::size_t i = 0; i < std::min(count, kUpdatesAhead); ++i)
        if (runs(m_gates[i]))
            __builtin_prefetch(&m_updates[i]);
    int skipsHold = -1;
    for (std::size_t i = 0; i < count; ++i) {
        Gate& gate = m_gates[i];
        if (!takesTurn(gate.blocked, gate.skipLeft, skipsHold))
            continue;
        prefetchUpdate(i);
        runUpdate(m_updates[i], dt);
        skipsHold = -1;
    }
    for (std::size_t i = 0; i < m_parked.size(); ++i) {
        UpdateEntry& entry = *m_parked[i];
        if (!takesTurn(entry.dead || entry.paused, entry.skipLeft, skipsHold))
            continue;
        runUpdate(entry, dt);
        skipsHold = -1;
    }
}

// After the gate's checks (an entry added in this pass waits for the next).
inline void Scheduler::runUpdate(UpdateEntry& entry, float dt)
{
    if (entry.dead || entry.pass == m_pass)
        return;
    UpdateEntry* outer = m_running;
    m_running = &entry;
    entry.callback(dt);
    m_running = outer;
}

// Forced inline: a call to a function that only prefetches counts as free of effects and is dropped.
[[gnu::always_inline]] inline void Scheduler::prefetchTimer(std::size_t index) const
{
    // Timers and their targets are scattered over the heap: fetch a timer ahead, then its target.
    constexpr std::size_t kAhead = 8;
    std::size_t count = m_timers.size();
    if (index + kAhead < count) {
        const char* timer = reinterpret_cast<const char*>(m_timers[index + kAhead].get());
        __builtin_prefetch(timer);
        __builtin_prefetch(timer + 64);
    }
    if (index + kAhead / 2 < count)
        __builtin_prefetch(m_timers[index + kAhead / 2]->target, 1);
}

[[gnu::always_inline]] inline void Scheduler::prefetchUpdate(std::size_t index) const
{
    // The entries are in line but a frame starts with them out of the caches: fetch a few
    // ahead of those that run. Their targets are scattered: fetch the next one's.
    const std::size_t count = m_updates.size();
    if (index + kUpdatesAhead < count && runs(m_gates[index + kUpdatesAhead]))
        __builtin_prefetch(&m_updates[index + kUpdatesAhead]);
    if (index + 1 < count && runs(m_gates[index + 1]))
        __builtin_prefetch(m_updates[index + 1].target, 1);
}

void Scheduler::runTimers(float dt)
{
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        prefetchTimer(i);
        Timer* timer = m_timers[i].get();
        if (timer->dead || timer->pass == m_pass || timer->paused)
            continue;
        fireTimer(*timer, dt);
    }
}

void Scheduler::fireTimer(Timer& timer, float dt)
{
    timer.elapsed += dt;
    double threshold = (timer.fired == 0 && timer.useDelay) ? timer.delay : timer.interval;
    if (timer.elapsed + kTolerance < threshold)
        return;
    // One firing per frame; a long frame leaves the rest in elapsed for the next frames.
    timer.elapsed = threshold > 0 ? timer.elapsed - threshold : 0;
    float arg = threshold > 0 ? static_cast<float>(threshold) : dt;
    if (timer.fired < 0xffffffffu)
        ++timer.fired;
    bool last = timer.repeat != kRepeatForever && timer.fired > timer.repeat;
    if (last) {
        killTimer(&timer);
        dropRecordIfEmpty(timer.target);
    }
    // Called in place: a killed timer (and its callback) stays until the pass is over.
    if (timer.selector)
        (timer.refTarget->*timer.selector)(arg);
    else
        timer.callback(arg);
}

void Scheduler::compact()
{
    if (!m_needsCompact || m_inPass)
        return;
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                   m_timers.end());
    takeBackGates();
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& e) { return e.dead; }),
                    m_updates.end());
    for (auto& entry : m_parked)
        if (!entry->dead)
            m_updates.push_back(std::move(*entry));
    m_parked.clear();
    sortUpdates();
    makeGates();
    relinkUpdates(0);
    m_needsCompact = false;
}

// Insertion sort in place: the list is sorted but for the few entries added at its end, which
// came later than all the others. Stable, so ties stay in registration order.
void Scheduler::sortUpdates()
{
    const auto before = [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; };
    for (std::size_t i = 1; i < m_updates.size(); ++i) {
        if (!before(m_updates[i], m_updates[i - 1]))
            continue;
        UpdateEntry entry = std::move(m_updates[i]);
        std::size_t j = i;
        for (; j > 0 && before(entry, m_updates[j - 1]); --j)
            m_updates[j] = std::move(m_updates[j - 1]);
        m_updates[j] = std::move(entry);
    }
}

} // namespace eng
