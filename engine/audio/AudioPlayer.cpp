/*
 * Simulates one background music track and any number of effects with timers. Commands are logged
 * to AudioLog, also when they have no effect, and start or change a timer. Starting and resuming
 * ask for ticks, and tick then ends whatever is due. Effects live in m_effects from playEffect
 * until they finish, are stopped or are unloaded, whereas music has a single slot marked by
 * m_musicActive. No callbacks are run here; a natural end shows only as a "finish" entry.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioDurations.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioLog.h"
#include "engine/files/Files.h"

namespace eng {

using audio_detail::clampVolume;
using audio_detail::number;

namespace {
AudioPlayer* s_player = nullptr;
const char* kPlayer = "AudioPlayer";

bool soundFileExists(const std::string& file)
{
    return Files::getInstance()->isFileExistOrLog(file);
}
} // namespace

AudioPlayer* AudioPlayer::getInstance()
{
    if (!s_player)
        s_player = new AudioPlayer();
    return s_player;
}

void AudioPlayer::destroyInstance()
{
    delete s_player;
    s_player = nullptr;
}

void AudioPlayer::end()
{
    // Recorded only when a player exists, so that end does not build one just to log it.
    if (s_player)
        s_player->record("end");
    destroyInstance();
}

void AudioPlayer::reset() { destroyInstance(); }

// The tick function captures this and must not be called after destruction.
AudioPlayer::~AudioPlayer() { stopAudioTicking(this); }

void AudioPlayer::record(const std::string& call, const std::string& file, int id,
                         const std::string& args) const
{
    AudioLog::getInstance()->record(kPlayer, call, file, id, args);
}

void AudioPlayer::startTicking()
{
    ensureAudioTicking(this, [this](float) { tick(); });
}

void AudioPlayer::tick()
{
    for (int id : dueSoundIds(m_effects)) {
        // The file name is read from the effect, so the entry is recorded before the erase.
        record("finish", m_effects[id].file, id);
        m_effects.erase(id);
    }
    if (m_musicActive && m_musicTimer.isDue())
        finishMusic();
}

void AudioPlayer::finishMusic()
{
    record("finish", m_musicFile);
    // Only the flag is cleared. The file name stays, so later music commands are still logged with
    // the last track.
    m_musicActive = false;
}

// ---------------------------------------------------------------- music

void AudioPlayer::preloadBackgroundMusic(const std::string& file)
{
    // Just logs the request; unlike preloadEffect, it does not look up the file.
    record("preloadBackgroundMusic", file);
}

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop)
{
    bool exists = soundFileExists(file);
    // A missing file is marked in the arguments, for example "loop=0 missing=1", as there is no id
    // that could show the failure.
    record("playBackgroundMusic", file, -1, std::string("loop=") + (loop ? "1" : "0") +
                                                (exists ? "" : " missing=1"));
    // The old track ends here even if the new file is missing, and no "finish" entry is written
    // for it.
    m_musicActive = false;
    m_musicFile = file;
    if (!exists)
        return;
    m_musicTimer.begin(AudioDurations::getInstance()->getDuration(file), loop);
    m_musicActive = true;
    startTicking();
}

void AudioPlayer::stopBackgroundMusic(bool releaseData)
{
    // Logged before the name may be cleared, so the entry still tells which track was stopped.
    record("stopBackgroundMusic", m_musicFile, -1, std::string("releaseData=") + (releaseData ? "1" : "0"));
    m_musicActive = false;
    if (releaseData)
        m_musicFile.clear();
}

void AudioPlayer::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic", m_musicFile);
    if (m_musicActive)
        m_musicTimer.pause();
}

void AudioPlayer::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic", m_musicFile);
    // Music that has finished or was stopped cannot be resumed; the call is then only logged.
    if (m_musicActive) {
        m_musicTimer.resume();
        startTicking();
    }
}

void AudioPlayer::rewindBackgroundMusic()
{
    record("rewindBackgroundMusic", m_musicFile);
    // Moves a track that is still active back to its start. It does not restart one that has
    // ended.
    if (m_musicActive)
        m_musicTimer.seek(0);
}

bool AudioPlayer::isBackgroundMusicPlaying() const { return m_musicActive && !m_musicTimer.isPaused(); }

void AudioPlayer::setBackgroundMusicVolume(float volume)
{
    // Clamped before logging, so the entry shows the value in force: 1.5 is logged as "volume=1".
    m_musicVolume = clampVolume(volume);
    record("setBackgroundMusicVolume", "", -1, "volume=" + number(m_musicVolume));
}

// ---------------------------------------------------------------- effects

int AudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    // Pitch, pan and gain go only into the log; the timer takes the duration and the loop flag, so
    // pitch does not change when an effect ends.
    std::string args = std::string("loop=") + (loop ? "1" : "0") + " pitch=" + number(pitch) +
                       " pan=" + number(pan) + " gain=" + number(gain);
    // A missing file is logged with id -1 and uses up no id.
    if (!soundFileExists(file)) {
        record("playEffect", file, -1, args);
        return -1;
    }
    int id = m_nextEffectId++;
    Effect& effect = m_effects[id];
    effect.file = file;
    effect.timer.begin(AudioDurations::getInstance()->getDuration(file), loop);
    record("playEffect", file, id, args);
    startTicking();
    return id;
}

void AudioPlayer::pauseEffect(int soundId)
{
    auto it = m_effects.find(soundId);
    // An unknown or finished id is logged with an empty file name and otherwise ignored.
    record("pauseEffect", it == m_effects.end() ? "" : it->second.file, soundId);
    if (it != m_effects.end())
        it->second.timer.pause();
}

void AudioPlayer::pauseAllEffects()
{
    record("pauseAllEffects");
    for (auto& item : m_effects)
        item.second.timer.pause();
}

void AudioPlayer::resumeEffect(int soundId)
{
    auto it = m_effects.find(soundId);
    record("resumeEffect", it == m_effects.end() ? "" : it->second.file, soundId);
    if (it != m_effects.end()) {
        it->second.timer.resume();
        startTicking();
    }
}

void AudioPlayer::resumeAllEffects()
{
    record("resumeAllEffects");
    for (auto& item : m_effects)
        item.second.timer.resume();
    // With no effects left there is nothing to time, so no ticks are requested.
    if (!m_effects.empty())
        startTicking();
}

void AudioPlayer::stopEffect(int soundId)
{
    auto it = m_effects.find(soundId);
    // Must precede the erase, which would invalidate the iterator the name is read through.
    record("stopEffect", it == m_effects.end() ? "" : it->second.file, soundId);
    if (it != m_effects.end())
        m_effects.erase(it);
}

void AudioPlayer::stopAllEffects()
{
    record("stopAllEffects");
    m_effects.clear();
}

void AudioPlayer::preloadEffect(const std::string& file)
{
    record("preloadEffect", file);
    // The request is logged before the check, so a missing file leaves an entry but is not added
    // to the set.
    if (soundFileExists(file))
        m_preloaded.insert(file);
}

void AudioPlayer::unloadEffect(const std::string& file)
{
    record("unloadEffect", file);
    m_preloaded.erase(file);
    // Effects still playing the file are removed too, without "finish" entries. erase supplies the
    // next position because the erased iterator cannot be advanced.
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        if (it->second.file == file)
            it = m_effects.erase(it);
        else
            ++it;
    }
}

void AudioPlayer::setEffectsVolume(float volume)
{
    m_effectsVolume = clampVolume(volume);
    record("setEffectsVolume", "", -1, "volume=" + number(m_effectsVolume));
}

bool AudioPlayer::isEffectPlaying(int soundId) const
{
    auto it = m_effects.find(soundId);
    // False for paused effects as well as for ids that are unknown, stopped or finished.
    return it != m_effects.end() && !it->second.timer.isPaused();
}

} // namespace eng
