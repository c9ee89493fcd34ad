#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// Play time of one sound against the engine clock. A sound started in frame N first advances
// in frame N + 1; a non-looping one is due in the first frame whose clock reaches
// start + duration + paused time.
class SoundTimer {
public:
    void begin(double duration, bool loop);
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // Switching the loop off lets the current round finish.
    void setLoop(bool loop);
    bool isLoop() const { return m_loop; }
    double getDuration() const { return m_duration; }

    // Seconds played (paused time excluded).
    double playedTime() const;
    // Position within the sound: wraps when looping, stops at the end otherwise.
    double currentTime() const;
    // Moves the position; false when outside [0, duration].
    bool seek(double seconds);

    bool isDue() const;
    // Clock at which a non-looping sound ends (for ordering finishes).
    double endClock() const;

private:
    double m_start = 0;
    uint64_t m_startFrame = 0;
    double m_pausedTotal = 0;
    double m_pausedAt = 0;
    bool m_paused = false;
    bool m_loop = false;
    double m_duration = 0;
    double m_endPlayed = 0;
};

// Ids of the due sounds of an id -> sound map (each with a `timer`), earliest end first, ties by id.
template <typename SoundMap>
std::vector<int> dueSoundIds(const SoundMap& sounds)
{
    std::vector<std::pair<double, int>> due;
    for (const auto& item : sounds) {
        if (item.second.timer.isDue())
            due.emplace_back(item.second.timer.endClock(), item.first);
    }
    std::sort(due.begin(), due.end());
    std::vector<int> ids;
    for (const auto& entry : due)
        ids.push_back(entry.second);
    return ids;
}

// Keeps a per-frame update of `target` registered on the current director's scheduler
// (registering again when the director was rebuilt).
void ensureAudioTicking(void* target, const std::function<void(float)>& tick);
void stopAudioTicking(void* target);

} // namespace eng
