/*
 * Keeps engine time, which grows by each frame's length, and derives wall time from it in test
 * mode or from the system clock in live mode. In test mode the wall base is stored apart from
 * engine time, so setting the wall or sleeping leaves sound timers and frame counts untouched.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <thread>

#include "engine/base/Threads.h"

namespace eng {

namespace {
constexpr double kDefaultWallBase = 1767225600.0; // 2026-01-01 00:00:00 UTC

double systemSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
} // namespace

Clock& Clock::getInstance()
{
    static Clock clock;
    return clock;
}

Clock::Clock() { reset(); }

void Clock::reset()
{
    m_mode = Mode::Test;
    m_engineTime = 0;
    m_wallBase = kDefaultWallBase;
    m_frames = 0;
    m_zoneOffset = 0;
    m_slept = 0;
}

void Clock::setMode(Mode mode) { m_mode = mode; }

void Clock::advance(double dt)
{
    m_engineTime.store(m_engineTime.load() + dt);
    ++m_frames;
}

double Clock::nowSeconds() const
{
    if (m_mode.load() == Mode::Live)
        return systemSeconds();
    return m_wallBase.load() + m_engineTime.load();
}

int64_t Clock::nowMilliseconds() const
{
    return static_cast<int64_t>(nowSeconds() * 1000.0 + 1e-6);
}

int64_t Clock::nowMicroseconds() const
{
    return static_cast<int64_t>(nowSeconds() * 1e6 + 0.5);
}

void Clock::setWall(double epochSeconds)
{
    // Takes engine time out, because nowSeconds adds it back: setWall(1000) at engine time 40
    // stores 960. Live mode ignores the base.
    m_wallBase.store(epochSeconds - m_engineTime.load());
}

std::tm Clock::localTime(std::time_t t) const
{
    // Shifts the moment and then splits it as UTC, so the machine's own time zone plays no part.
    return utcTime(t + m_zoneOffset.load());
}

std::tm Clock::utcTime(std::time_t t)
{
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

void Clock::sleep(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    if (m_mode.load() == Mode::Test && isMainThread()) {
        m_wallBase.store(m_wallBase.load() + milliseconds / 1000.0);
        m_slept += milliseconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace eng
