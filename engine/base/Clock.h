#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>

namespace eng {

// The one clock of the app. Engine time is the sum of frame lengths; wall time is an epoch
// base plus engine time (test mode) or the system clock (live mode).
class Clock {
public:
    enum class Mode { Test, Live };

    static Clock& getInstance();

    void setMode(Mode mode);
    Mode getMode() const { return m_mode.load(std::memory_order_relaxed); }
    // Back to test mode at engine time 0, wall base 2026-01-01 00:00:00 UTC, zone offset 0.
    void reset();

    // Called by the director once per frame.
    void advance(double dt);
    double getEngineTime() const { return m_engineTime.load(std::memory_order_relaxed); }
    uint64_t getFrameCount() const { return m_frames.load(std::memory_order_relaxed); }

    // Wall time. In test mode it moves only with frames, setWall and main-thread sleep.
    double nowSeconds() const;
    int64_t nowMilliseconds() const;
    int64_t nowMicroseconds() const;
    std::time_t nowTimeT() const { return static_cast<std::time_t>(nowSeconds()); }
    // Sets the wall time (seconds since the epoch) in test mode.
    void setWall(double epochSeconds);

    // Offset of local time from UTC in seconds (used for local hour and calendar).
    void setTimeZoneOffset(int seconds) { m_zoneOffset = seconds; }
    int getTimeZoneOffset() const { return m_zoneOffset.load(std::memory_order_relaxed); }
    // Calendar of a moment in local time (offset applied) or UTC.
    std::tm localTime(std::time_t t) const;
    std::tm localNow() const { return localTime(nowTimeT()); }
    static std::tm utcTime(std::time_t t);

    // Test mode on the main thread: advances wall time without waiting. Elsewhere: sleeps.
    void sleep(int milliseconds);
    // Milliseconds slept through sleep() on the main thread in test mode.
    int64_t getSleptMilliseconds() const { return m_slept.load(std::memory_order_relaxed); }

private:
    Clock();

    // Written on the main thread, read from workers too (time-outs, GetTime).
    std::atomic<Mode> m_mode{Mode::Test};
    std::atomic<double> m_engineTime{0};
    std::atomic<double> m_wallBase{0};
    std::atomic<uint64_t> m_frames{0};
    std::atomic<int> m_zoneOffset{0};
    std::atomic<int64_t> m_slept{0};
};

} // namespace eng
