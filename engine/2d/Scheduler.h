#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/2d/Node.h"

namespace eng {

// Per-frame updates, interval and once callbacks, and the main-thread queue.
// Targets are opaque pointers (nodes or plain objects); a (target, key) pair names a callback.
class Scheduler {
public:
    static constexpr unsigned int kRepeatForever = 0xfffffffe;
    static constexpr int PRIORITY_SYSTEM = -2147483647 - 1;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;

    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs one frame: updates, callbacks, then the main-thread queue.
    void update(float dt);

    // Interval 0 = every frame. First firing after delay (when > 0), else after interval.
    // Firings = repeat + 1 (kRepeatForever for no end). A live (target, key) only gets its interval changed.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                  float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

    // Per-frame update, priority ascending, ties in registration order.
    void scheduleUpdate(void* target, int priority, bool paused, const Callback& callback);
    template <typename T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        scheduleUpdate(static_cast<void*>(target), priority, paused,
                       [target](float dt) { target->update(dt); });
    }

    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    bool isUpdateScheduled(const void* target) const;

    // Skips the target's per-frame update for the next passes (at most 65535), as if paused, while
    // every pass hands out the same dt as the one before and the counter at epoch (when given)
    // keeps its value. One epoch per scheduler: false (nothing skipped) while skips on another
    // epoch are live.
    using Epoch = const uint64_t*;
    bool skipUpdates(void* target, uint32_t passes, Epoch epoch = nullptr);
    // Ends the target's skip; returns the passes skipped since skipUpdates (paused ones not counted).
    uint32_t resumeUpdates(void* target);

    // Callable from any thread (posted to the main-thread queue off the main thread).
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe; drained FIFO on the main thread after the callbacks of the next frame.
    void performFunctionInCocosThread(std::function<void()> fn) { performInMainThread(std::move(fn)); }
    void performInMainThread(std::function<void()> fn);
    void removeAllFunctionsToBePerformed();

    // Multiplies every dt this scheduler hands out.
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // A frame's pass is under way; each pass of any scheduler has its own number.
    bool isInPass() const { return m_inPass; }
    uint64_t getPassNumber() const { return m_pass; }
    // The number of the innermost pass under way on the main thread when called there, else 0.
    static uint64_t getMainThreadPass() { return t_mainThreadPass; }

    // Counts of live entries (tests, leak checks).
    std::size_t getTimerCount() const;
    std::size_t getUpdateCount() const;
    std::size_t getTimerCountForTarget(const void* target) const;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetRecord;
    // What the frame's walk reads first of a listed entry, 16 to a cache line: whether it is
    // out of the walk (dead or paused) and the passes it still skips. A listed entry's skip
    // count lives here; a parked one's in the entry.
    struct Gate {
        uint16_t skipLeft = 0;
        bool blocked = false;
    };

    TargetRecord& recordFor(void* target, bool paused);
    void setPaused(TargetRecord& record, bool paused);
    TargetRecord* findRecord(const void* target);
    const TargetRecord* findRecord(const void* target) const;
    TargetRecord* findSkipRecord(const void* target);
    Timer* findTimer(const TargetRecord& record, const std::string& key, SEL_SCHEDULE selector,
                     bool bySelector) const;
    void addTimer(std::unique_ptr<Timer> timer);
    // Adds the timer, or only re-times the live one with the same (target, key or selector).
    void scheduleTimer(std::unique_ptr<Timer> timer, float interval, unsigned int repeat, float delay,
                       bool paused);
    void killTimer(Timer* timer);
    void dropDeadBetweenPasses();
    void dropRecordIfEmpty(void* target);
    void runUpdates(float dt);
    void runTimers(float dt);
    void prefetchTimer(std::size_t index) const;
    void prefetchUpdate(std::size_t index) const;
    void runUpdate(UpdateEntry& entry, float dt);
    static bool runs(const Gate& gate) { return !gate.blocked && !gate.skipLeft; }
    bool takesTurn(bool blocked, uint16_t& skipLeft, int& skipsHold);
    Gate* gateOf(const UpdateEntry& entry);
    uint16_t& skipLeftOf(UpdateEntry& entry);
    void killUpdate(UpdateEntry& entry);
    // The listed entries' skip counts go back into them before the list changes; the gates
    // are made again after.
    void takeBackGates();
    void makeGates();
    bool skipHolds();
    void endSkips();
    // Points the records of the live entries from index on at them (after entries moved).
    void relinkUpdates(std::size_t from);
    void fireTimer(Timer& timer, float dt);
    void drainQueue();
    void compact();
    void sortUpdates();

    std::vector<std::unique_ptr<Timer>> m_timers;   // registration order
    // Walked every frame: the entries in place, sorted by (priority, registration). Entries
    // added during a pass wait in m_parked (their addresses stay put) until the pass is over.
    std::vector<UpdateEntry> m_updates;
    std::vector<Gate> m_gates; // one per listed entry, in step
    std::vector<std::unique_ptr<UpdateEntry>> m_parked;
    UpdateEntry* m_running = nullptr; // the update whose callback runs (entries stay put in a pass)
    std::unordered_map<const void*, std::unique_ptr<TargetRecord>> m_records;
    uint64_t m_pass = 0;
    bool m_inPass = false;
    bool m_needsCompact = false;
    bool m_skipsLive = false; // an entry may be skipping
    float m_timeScale = 1.0f;
    float m_lastDt = -1.0f;
    Epoch m_skipEpoch = nullptr;
    uint64_t m_skipEpochValue = 0;
    static thread_local uint64_t t_mainThreadPass; // set on the main thread only

    mutable std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_queue;
    std::atomic<bool> m_queued{false}; // m_queue holds functions (written under the mutex)
};

} // namespace eng
