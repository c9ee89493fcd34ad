#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/audio/SoundTimer.h"

namespace eng {

// The simple sound player: effects by id and one background music. Record-only (no sound
// device): every command goes to AudioLog. A non-looping effect or music ends after its
// duration (AudioDurations); a missing file plays nothing.
class AudioPlayer {
public:
    static AudioPlayer* getInstance();
    static void destroyInstance();
    // Stops everything and destroys the player (recorded).
    static void end();
    // Silently back to a fresh player.
    static void reset();

    // --- background music ---
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // A null file name plays nothing.
    void playBackgroundMusic(const char* file, bool loop = false) { playBackgroundMusic(std::string(file ? file : ""), loop); }
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() const { return true; }
    // Playing and not paused.
    bool isBackgroundMusicPlaying() const;
    const std::string& getBackgroundMusicFile() const { return m_musicFile; }
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // --- effects ---
    // Sound id (from 1), or -1 for a missing file.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    int playEffect(const char* file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f)
    {
        return playEffect(std::string(file ? file : ""), loop, pitch, pan, gain);
    }
    void pauseEffect(int soundId);
    void pauseAllEffects();
    void resumeEffect(int soundId);
    void resumeAllEffects();
    void stopEffect(int soundId);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    // Stops the effects of the file and forgets its preload.
    void unloadEffect(const std::string& file);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

    bool isEffectPlaying(int soundId) const;
    int getPlayingEffectCount() const { return static_cast<int>(m_effects.size()); }
    bool isPreloaded(const std::string& file) const { return m_preloaded.count(file) != 0; }

    ~AudioPlayer();

private:
    struct Effect {
        std::string file;
        SoundTimer timer;
    };

    AudioPlayer() = default;
    void record(const std::string& call, const std::string& file = "", int id = -1,
                const std::string& args = "") const;
    void tick();
    void startTicking();
    void finishMusic();

    std::map<int, Effect> m_effects;
    std::set<std::string> m_preloaded;
    int m_nextEffectId = 1;
    float m_effectsVolume = 1.0f;

    std::string m_musicFile;
    SoundTimer m_musicTimer;
    bool m_musicActive = false;
    float m_musicVolume = 1.0f;
};

} // namespace eng
