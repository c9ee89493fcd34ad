#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

// Audio-engine id of the current background music; -1 when there is none.
extern int g_iBGMusicID;
// Audio-engine ids of the effects that are playing.
extern std::vector<int> g_vcAllSoundID;

// The framework's sound player over the engine's two audio players. Requests are queued and
// played on a 0.05 s tick: at most one effect and one music change per tick, and only the
// newest music request waiting for a tick survives.
class SoundManage : public eng::Ref {
public:
    static constexpr float kTickInterval = 0.05f;

    static SoundManage* shareSoundManage();
    // Unschedules and drops the singleton; also forgets the playing ids.
    static void destroyInstance();

    void SetUseAudioEngine(bool use);
    bool IsUseAudioEngine() const { return m_bUseAudioEngine; }

    void PlaySoundByFile(const char* file);
    void PlayMusicByFile(const char* file, bool loop);

    void StopBackgroundMusic();
    void StopAllSound();
    void PauseMusic();
    void ResumeMusic();
    bool IsPlayingMusic() const;

    void SetVolumeInfo(float music, float sound);
    void SetSoundOpen(bool open);
    void SetBackgroundMusicOpen(bool open);
    void SetAllAttribute(float music, float sound, bool musicOn, bool soundOn);
    void GetAllAttribute(float& music, float& sound, bool& musicOn, bool& soundOn) const;

    void TryStartSchedule();
    void TryStopSchedule(bool force);
    void OnEngineSchedulerTimer(float dt);

    bool IsScheduled() const { return m_bScheduled; }
    std::size_t GetQueuedSoundCount() const { return m_vcSoundQueue.size(); }
    std::size_t GetQueuedMusicCount() const { return m_vcMusicQueue.size(); }

    ~SoundManage() override;

private:
    struct MusicRequest {
        std::string file;
        bool loop = false;
    };

    SoundManage() = default;
    void PlayNextSound();
    void PlayNextMusic();
    void Unschedule();
    bool QueuesEmpty() const { return m_vcSoundQueue.empty() && m_vcMusicQueue.empty(); }

    bool m_bUseAudioEngine = false;
    bool m_bScheduled = false;
    float m_fMusicVolume = 0.5f;
    float m_fSoundVolume = 0.5f;
    bool m_bMusicOn = true;
    bool m_bSoundOn = true;
    std::deque<std::string> m_vcSoundQueue;
    std::vector<MusicRequest> m_vcMusicQueue;

    static SoundManage* s_pInstance;
};
