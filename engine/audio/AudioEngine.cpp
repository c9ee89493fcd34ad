/*
 * Simulates playback with timers. The static calls share one Impl, built on first use, which maps
 * ids to sounds. Commands are written to AudioLog even when the id is unknown, and then applied to
 * the sound if it is still there; getters are not logged. play2d starts a timer and asks for
 * ticks, and tick removes due sounds and queues their callbacks. A sound is in the map exactly as
 * long as it plays or is paused, so an id that has finished or was stopped counts as unknown.
 * Nothing here takes a lock.
 */
#include "engine/audio/AudioEngine.h"

#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/audio/AudioDurations.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/SoundTimer.h"
#include "engine/files/Files.h"

namespace eng {

using audio_detail::clampVolume;
using audio_detail::number;

namespace {
const char* kPlayer = "AudioEngine";
} // namespace

// State behind the static API.
class AudioEngine::Impl {
public:
    // One sound still playing or paused. The file name is kept for the log, for the finish
    // callback and for uncache.
    struct Sound {
        std::string file;
        float volume = 1.0f;
        SoundTimer timer;
        FinishCallback onFinish;
    };

    // The tick function captures this, so it has to be withdrawn before the object is gone.
    ~Impl() { stopAudioTicking(this); }

    void record(std::string_view call, std::string_view file = {}, int id = -1, std::string_view args = {}) const
    {
        AudioLog::getInstance()->record(kPlayer, call, file, id, args);
    }

    // Gives null for an unknown id. The pointer holds until that sound is erased, as map nodes do
    // not move when others come or go.
    Sound* find(int id)
    {
        auto it = sounds.find(id);
        return it == sounds.end() ? nullptr : &it->second;
    }

    // Returns a reference into the sound, or to a shared empty string for an unknown id. Use it
    // before the sound is erased.
    const std::string& fileOf(int id)
    {
        static const std::string none;
        Sound* sound = find(id);
        return sound ? sound->file : none;
    }

    void startTicking()
    {
        ensureAudioTicking(this, [this](float) { tick(); });
    }

    // Finishes due sounds, earliest end first (ties by id); callbacks go through the main-thread queue.
    void tick()
    {
        // Without a director there is no queue: due sounds are still recorded and removed, but
        // their callbacks are dropped.
        Scheduler* scheduler = Director::peekInstance() ? Director::peekInstance()->getScheduler() : nullptr;
        for (int id : dueSoundIds(sounds)) {
            // The sound is moved out and erased before its callback is queued, so when the
            // callback runs, the id is already unknown and getState gives ERROR.
            Sound sound = std::move(sounds[id]);
            sounds.erase(id);
            record("finish", sound.file, id);
            if (sound.onFinish && scheduler) {
                FinishCallback callback = std::move(sound.onFinish);
                std::string file = sound.file;
                // The callback, id and file are captured by value, not through this, so a queued
                // callback does not depend on the player still existing.
                scheduler->performInMainThread([callback, id, file]() { callback(id, file); });
            }
        }
    }

    // Sounds by id, both playing and paused.
    std::map<int, Sound> sounds;
    std::set<std::string> cached;
    // Ids are not reused within one Impl. A new Impl counts from 0 again, so ids kept across
    // destroyInstance no longer name the same sounds.
    int nextId = 0;
};

AudioEngine::Impl* AudioEngine::s_impl = nullptr;

AudioEngine::Impl* AudioEngine::impl()
{
    if (!s_impl)
        s_impl = new Impl();
    return s_impl;
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume)
{
    Impl* state = impl();
    char args[48];
    // The log gets the volume as the caller gave it, while the sound stores the clamped one: 1.5
    // is logged as "volume=1.5" and kept as 1.
    std::snprintf(args, sizeof args, "loop=%d volume=%g", loop ? 1 : 0, static_cast<double>(volume));
    // A missing file is logged with the invalid id and uses up no number, so the next successful
    // play still gets the next id.
    if (!Files::getInstance()->isFileExistOrLog(file)) {
        state->record("play2d", file, INVALID_AUDIO_ID, args);
        return INVALID_AUDIO_ID;
    }
    int id = state->nextId++;
    Impl::Sound& sound = state->sounds[id];
    sound.file = file;
    sound.volume = clampVolume(volume);
    // The length is read once, here. A later setDuration for the file does not reach a sound that
    // has already begun.
    sound.timer.begin(AudioDurations::getInstance()->getDuration(file), loop);
    state->cached.insert(file);
    state->record("play2d", file, id, args);
    state->startTicking();
    return id;
}

void AudioEngine::stop(int audioId)
{
    Impl* state = impl();
    // Recording comes before the erase because fileOf refers to the name inside the sound. An
    // unknown id is logged with an empty file and erases nothing.
    state->record("stop", state->fileOf(audioId), audioId);
    state->sounds.erase(audioId);
}

void AudioEngine::stopAll()
{
    Impl* state = impl();
    // One entry stands for the whole command; the sounds stopped by it get no entries of their
    // own, and no callbacks run.
    state->record("stopAll");
    state->sounds.clear();
}

void AudioEngine::pause(int audioId)
{
    Impl* state = impl();
    state->record("pause", state->fileOf(audioId), audioId);
    if (Impl::Sound* sound = state->find(audioId))
        sound->timer.pause();
}

void AudioEngine::pauseAll()
{
    Impl* state = impl();
    state->record("pauseAll");
    for (auto& item : state->sounds)
        item.second.timer.pause();
}

void AudioEngine::resume(int audioId)
{
    Impl* state = impl();
    state->record("resume", state->fileOf(audioId), audioId);
    if (Impl::Sound* sound = state->find(audioId)) {
        sound->timer.resume();
        // Ticks are requested again as in play2d, because only tick turns a due timer into a
        // finish.
        state->startTicking();
    }
}

void AudioEngine::resumeAll()
{
    Impl* state = impl();
    state->record("resumeAll");
    for (auto& item : state->sounds)
        item.second.timer.resume();
    if (!state->sounds.empty())
        state->startTicking();
}

void AudioEngine::setVolume(int audioId, float volume)
{
    Impl* state = impl();
    // The temporary text lives until the call returns, which is enough because the log keeps its
    // own copy.
    state->record("setVolume", state->fileOf(audioId), audioId, "volume=" + number(volume));
    if (Impl::Sound* sound = state->find(audioId))
        sound->volume = clampVolume(volume);
}

float AudioEngine::getVolume(int audioId)
{
    Impl::Sound* sound = impl()->find(audioId);
    return sound ? sound->volume : 0.0f;
}

void AudioEngine::setLoop(int audioId, bool loop)
{
    Impl* state = impl();
    state->record("setLoop", state->fileOf(audioId), audioId, std::string("loop=") + (loop ? "1" : "0"));
    if (Impl::Sound* sound = state->find(audioId))
        sound->timer.setLoop(loop);
}

bool AudioEngine::isLoop(int audioId)
{
    Impl::Sound* sound = impl()->find(audioId);
    return sound && sound->timer.isLoop();
}

AudioEngine::AudioState AudioEngine::getState(int audioId)
{
    Impl::Sound* sound = impl()->find(audioId);
    // Finished and stopped sounds are no longer in the map, so they report ERROR just like ids
    // that were never given out. INITIALIZING is not returned.
    if (!sound)
        return AudioState::ERROR;
    return sound->timer.isPaused() ? AudioState::PAUSED : AudioState::PLAYING;
}

float AudioEngine::getDuration(int audioId)
{
    Impl::Sound* sound = impl()->find(audioId);
    return sound ? static_cast<float>(sound->timer.getDuration()) : TIME_UNKNOWN;
}

float AudioEngine::getCurrentTime(int audioId)
{
    Impl::Sound* sound = impl()->find(audioId);
    return sound ? static_cast<float>(sound->timer.currentTime()) : 0.0f;
}

bool AudioEngine::setCurrentTime(int audioId, float seconds)
{
    Impl* state = impl();
    state->record("setCurrentTime", state->fileOf(audioId), audioId, "time=" + number(seconds));
    Impl::Sound* sound = state->find(audioId);
    // False for an unknown id; otherwise the timer's seek decides.
    return sound && sound->timer.seek(seconds);
}

void AudioEngine::setFinishCallback(int audioId, const FinishCallback& callback)
{
    Impl* state = impl();
    state->record("setFinishCallback", state->fileOf(audioId), audioId);
    // Replaces an earlier callback. For an unknown id the callback is not stored and will not run.
    if (Impl::Sound* sound = state->find(audioId))
        sound->onFinish = callback;
}

void AudioEngine::preload(const std::string& file)
{
    Impl* state = impl();
    state->record("preload", file);
    // The request is logged either way, but only an existing file enters the cache set.
    if (Files::getInstance()->isFileExist(file))
        state->cached.insert(file);
}

void AudioEngine::uncache(const std::string& file)
{
    Impl* state = impl();
    state->record("uncache", file);
    state->cached.erase(file);
    for (auto it = state->sounds.begin(); it != state->sounds.end();) {
        // erase returns the next position; advancing the erased iterator would be invalid. Several
        // sounds of the same file are all removed, without "finish" entries.
        if (it->second.file == file)
            it = state->sounds.erase(it);
        else
            ++it;
    }
}

void AudioEngine::uncacheAll()
{
    Impl* state = impl();
    state->record("uncacheAll");
    state->cached.clear();
    state->sounds.clear();
}

// Paused sounds count as well, since they stay in the map.
int AudioEngine::getPlayingAudioCount() { return static_cast<int>(impl()->sounds.size()); }

void AudioEngine::end()
{
    // Tests s_impl directly, as impl() would build a player just to log its end.
    if (s_impl)
        s_impl->record("end");
    destroyInstance();
}

void AudioEngine::destroyInstance()
{
    delete s_impl;
    s_impl = nullptr;
}

} // namespace eng
