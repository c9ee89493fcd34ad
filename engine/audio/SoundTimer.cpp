/*
 * Derives a sound's position from differences of engine clock readings instead of counting frames
 * up. Played time is the clock (frozen while paused) minus the start and the paused total, and
 * m_endPlayed is the played time at which a non-looping sound ends. Looping, seeking and the due
 * check work on those values. The two functions at the end tie a player's tick to the director's
 * scheduler.
 */
#include "engine/audio/SoundTimer.h"

#include <cmath>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Clock.h"

namespace eng {

namespace {
constexpr double kTolerance = 1e-6;

double now() { return Clock::getInstance().getEngineTime(); }
} // namespace

void SoundTimer::begin(double duration, bool loop)
{
    m_start = now();
    m_startFrame = Clock::getInstance().getFrameCount();
    m_pausedTotal = 0;
    m_paused = false;
    m_loop = loop;
    m_duration = duration > 0 ? duration : 0;
    m_endPlayed = m_duration;
}

void SoundTimer::pause()
{
    if (m_paused)
        return;
    m_paused = true;
    m_pausedAt = now();
}

void SoundTimer::resume()
{
    if (!m_paused)
        return;
    m_paused = false;
    m_pausedTotal += now() - m_pausedAt;
}

void SoundTimer::setLoop(bool loop)
{
    if (loop == m_loop)
        return;
    m_loop = loop;
    if (loop)
        return;
    // The round in progress plays to its end.
    double played = playedTime();
    // A sound without length has no rounds to finish, so it ends at the time already played.
    if (m_duration <= 0)
        m_endPlayed = played;
    else
        m_endPlayed = (std::floor(played / m_duration + kTolerance) + 1) * m_duration;
}

double SoundTimer::playedTime() const
{
    double until = m_paused ? m_pausedAt : now();
    double played = until - m_start - m_pausedTotal;
    return played > 0 ? played : 0;
}

double SoundTimer::currentTime() const
{
    double played = playedTime();
    if (m_duration <= 0)
        return 0;
    if (m_loop)
        return std::fmod(played, m_duration);
    // Counts from the start of the last round. If a 2 s loop is switched off at 5 s played,
    // floor(2.5) + 1 = 3 rounds put the end at 6, and the position is 5 - (6 - 2) = 1.
    double position = played - (m_endPlayed - m_duration);
    return position < m_duration ? position : m_duration;
}

bool SoundTimer::seek(double seconds)
{
    // Written as a negated range test so that NaN is refused too.
    if (!(seconds >= 0 && seconds <= m_duration))
        return false;
    // Played time becomes the new position; the end stays one duration from the start.
    double shift = seconds - playedTime();
    m_start -= shift;
    m_endPlayed = m_duration;
    return true;
}

bool SoundTimer::isDue() const
{
    if (m_loop || m_paused)
        return false;
    // Keeps a zero-length sound from being due in the frame that started it.
    if (Clock::getInstance().getFrameCount() <= m_startFrame)
        return false;
    return now() + kTolerance >= endClock();
}

double SoundTimer::endClock() const { return m_start + m_pausedTotal + m_endPlayed; }

void ensureAudioTicking(void* target, const std::function<void(float)>& tick)
{
    Director* director = Director::peekInstance();
    if (!director || !director->getScheduler())
        return;
    Scheduler* scheduler = director->getScheduler();
    if (!scheduler->isUpdateScheduled(target))
        scheduler->scheduleUpdate(target, Scheduler::PRIORITY_SYSTEM, false, tick);
}

void stopAudioTicking(void* target)
{
    Director* director = Director::peekInstance();
    if (director && director->getScheduler())
        director->getScheduler()->unscheduleUpdate(target);
}

} // namespace eng
