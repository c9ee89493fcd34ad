#pragma once

#include <functional>
#include <string>

namespace eng {

// The id-based sound player (static API). Record-only: every command goes to AudioLog.
// A non-looping sound finishes in the first frame whose clock reaches
// start + duration + paused time (durations from AudioDurations); its finish callback then
// runs on the main thread through the scheduler's queue. stop() calls nothing.
class AudioEngine {
public:
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;

    using FinishCallback = std::function<void(int, const std::string&)>;

    // Sound id (from 0), or INVALID_AUDIO_ID for a missing file.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    // A null file name gives INVALID_AUDIO_ID.
    static int play2d(const char* file, bool loop = false, float volume = 1.0f)
    {
        return play2d(std::string(file ? file : ""), loop, volume);
    }

    static void stop(int audioId);
    static void stopAll();
    static void pause(int audioId);
    static void pauseAll();
    static void resume(int audioId);
    static void resumeAll();

    static void setVolume(int audioId, float volume);
    // 0 for an unknown id.
    static float getVolume(int audioId);
    static void setLoop(int audioId, bool loop);
    static bool isLoop(int audioId);
    static AudioState getState(int audioId);
    // TIME_UNKNOWN for an unknown id.
    static float getDuration(int audioId);
    static float getCurrentTime(int audioId);
    static bool setCurrentTime(int audioId, float seconds);
    static void setFinishCallback(int audioId, const FinishCallback& callback);

    static void preload(const std::string& file);
    // Stops the sounds of the file (no callbacks) and drops it from the cache.
    static void uncache(const std::string& file);
    static void uncacheAll();
    static int getPlayingAudioCount();

    // Stops everything and releases the player (recorded).
    static void end();
    // Silently releases the player; the next call builds a fresh one.
    static void destroyInstance();
    static void reset() { destroyInstance(); }

private:
    class Impl;
    static Impl* impl();
    static Impl* s_impl;
};

} // namespace eng
