/*
 * Queues sound and music requests and starts them from a repeating scheduler tick, through either
 * the simple audio player or the id-based audio engine. The Play calls fill the queues and start
 * the tick; the tick takes requests out and unschedules itself once both queues are empty. Ids of
 * audio-engine playback live in two globals shared by the finish callbacks and the stop and volume
 * calls. Stop, pause and volume calls reach both players, so audio begun before a switch of player
 * is still controlled.
 */
#include "framework/SoundManage.h"

#include <algorithm>
#include <utility>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"

int g_iBGMusicID = eng::AudioEngine::INVALID_AUDIO_ID;
std::vector<int> g_vcAllSoundID;

SoundManage* SoundManage::s_pInstance = nullptr;

namespace {

// A string made once: the tick's key is looked up on every unschedule.
const std::string kTickKey = "SoundManage::OnEngineSchedulerTimer";
constexpr int kNoAudio = eng::AudioEngine::INVALID_AUDIO_ID;

eng::AudioPlayer* simplePlayer()
{
    return eng::AudioPlayer::getInstance();
}

eng::Scheduler* scheduler()
{
    return eng::Director::getInstance()->getScheduler();
}

void forgetSoundId(int id, const std::string&)
{
    g_vcAllSoundID.erase(std::remove(g_vcAllSoundID.begin(), g_vcAllSoundID.end(), id), g_vcAllSoundID.end());
}

void forgetMusicId(int id, const std::string&)
{
    // A late callback of a replaced track must not clear its successor: if 7 ends after 9 became
    // current, 9 stays.
    if (g_iBGMusicID == id)
        g_iBGMusicID = kNoAudio;
}

void stopEngineMusic()
{
    if (g_iBGMusicID != kNoAudio)
        eng::AudioEngine::stop(g_iBGMusicID);
    g_iBGMusicID = kNoAudio;
}

} // namespace

SoundManage* SoundManage::shareSoundManage()
{
    if (!s_pInstance)
        s_pInstance = new SoundManage();
    return s_pInstance;
}

void SoundManage::destroyInstance()
{
    if (s_pInstance)
        s_pInstance->release();
    s_pInstance = nullptr;
    g_iBGMusicID = kNoAudio;
    g_vcAllSoundID.clear();
}

SoundManage::~SoundManage()
{
    // The tick's function holds a bare this pointer, so it has to go before the object does.
    Unschedule();
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void SoundManage::SetUseAudioEngine(bool use)
{
    if (use == m_bUseAudioEngine)
        return;
    m_bUseAudioEngine = use;
    eng::log("-------------- SoundManage::SetUseAudioEngine[%s]", use ? "true" : "false");
}

void SoundManage::PlaySoundByFile(const char* file)
{
    // With sound off the request is dropped, not kept for later.
    if (!m_bSoundOn || !file)
        return;
    m_vcSoundQueue.emplace_back(file);
    TryStartSchedule();
}

void SoundManage::PlayMusicByFile(const char* file, bool loop)
{
    if (!m_bMusicOn || !file)
        return;
    // A newer request overwrites the waiting one, so this queue holds at most one entry.
    if (m_vcMusicQueue.empty())
        m_vcMusicQueue.push_back({file, loop});
    else
        m_vcMusicQueue.front() = {file, loop};
    TryStartSchedule();
}

void SoundManage::TryStartSchedule()
{
    // A rebuilt director has lost the tick: schedule it again.
    if (m_bScheduled && !scheduler()->isScheduled(kTickKey, this))
        m_bScheduled = false;
    if (m_bScheduled || QueuesEmpty())
        return;
    scheduler()->schedule([this](float dt) { OnEngineSchedulerTimer(dt); }, this, kTickInterval,
                          eng::Scheduler::kRepeatForever, 0.0f, false, kTickKey);
    m_bScheduled = true;
}

void SoundManage::Unschedule()
{
    // Peeks and tests, because at shutdown there may be no director; then only the flag is reset.
    if (eng::Director* director = eng::Director::peekInstance())
        director->getScheduler()->unschedule(kTickKey, this);
    m_bScheduled = false;
}

// A forced stop leaves waiting requests in the queues; the next accepted Play call schedules the
// tick again.
void SoundManage::TryStopSchedule(bool force)
{
    if (m_bScheduled && (force || QueuesEmpty()))
        Unschedule();
}

// Starts at most one of each kind per tick, so five effects queued together are spread over five
// ticks, about 0.25 s.
void SoundManage::OnEngineSchedulerTimer(float)
{
    if (!m_vcSoundQueue.empty())
        PlayNextSound();
    if (!m_vcMusicQueue.empty())
        PlayNextMusic();
    if (QueuesEmpty())
        Unschedule();
}

void SoundManage::PlayNextSound()
{
    // Taken out before playing, so a file that fails to start is not tried again.
    const std::string file = std::move(m_vcSoundQueue.front());
    m_vcSoundQueue.pop_front();
    if (!m_bUseAudioEngine) {
        simplePlayer()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
        return;
    }
    const int id = eng::AudioEngine::play2d(file, false, m_fSoundVolume);
    if (id == kNoAudio)
        return;
    // Remembered for stopping and volume changes until the finish callback removes it.
    g_vcAllSoundID.push_back(id);
    eng::AudioEngine::setFinishCallback(id, forgetSoundId);
}

void SoundManage::PlayNextMusic()
{
    const MusicRequest request = m_vcMusicQueue.front();
    m_vcMusicQueue.erase(m_vcMusicQueue.begin());
    if (!m_bUseAudioEngine) {
        simplePlayer()->stopBackgroundMusic(false);
        stopEngineMusic();
        simplePlayer()->playBackgroundMusic(request.file, request.loop);
        return;
    }
    // The new track starts before the old one stops, so a failed start leaves the current music
    // playing.
    const int id = eng::AudioEngine::play2d(request.file, request.loop, m_fMusicVolume);
    if (id == kNoAudio)
        return;
    simplePlayer()->stopBackgroundMusic(true);
    stopEngineMusic();
    g_iBGMusicID = id;
    // A looping track does not end by itself; its id is cleared when it is stopped or replaced.
    if (!request.loop)
        eng::AudioEngine::setFinishCallback(id, forgetMusicId);
}

void SoundManage::StopAllSound()
{
    simplePlayer()->stopAllEffects();
    for (int id : g_vcAllSoundID)
        eng::AudioEngine::stop(id);
    g_vcAllSoundID.clear();
    // The queue goes too, or waiting effects would start on later ticks.
    m_vcSoundQueue.clear();
}

void SoundManage::StopBackgroundMusic()
{
    simplePlayer()->stopBackgroundMusic(m_bUseAudioEngine);
    stopEngineMusic();
}

void SoundManage::PauseMusic()
{
    simplePlayer()->pauseBackgroundMusic();
    if (g_iBGMusicID != kNoAudio)
        eng::AudioEngine::pause(g_iBGMusicID);
}

void SoundManage::ResumeMusic()
{
    simplePlayer()->resumeBackgroundMusic();
    if (g_iBGMusicID != kNoAudio)
        eng::AudioEngine::resume(g_iBGMusicID);
}

// Asks only the player now selected; a request still waiting for its tick does not count.
bool SoundManage::IsPlayingMusic() const
{
    if (m_bUseAudioEngine) {
        return g_iBGMusicID != kNoAudio &&
               eng::AudioEngine::getState(g_iBGMusicID) == eng::AudioEngine::AudioState::PLAYING;
    }
    return simplePlayer()->isBackgroundMusicPlaying();
}

void SoundManage::SetVolumeInfo(float music, float sound)
{
    // Kept for audio-engine tracks started later; the calls below adjust those already playing.
    m_fMusicVolume = music;
    m_fSoundVolume = sound;
    if (g_iBGMusicID != kNoAudio)
        eng::AudioEngine::setVolume(g_iBGMusicID, music);
    for (int id : g_vcAllSoundID)
        eng::AudioEngine::setVolume(id, sound);
    simplePlayer()->setBackgroundMusicVolume(music);
    simplePlayer()->setEffectsVolume(sound);
}

void SoundManage::SetSoundOpen(bool open)
{
    m_bSoundOn = open;
    if (!open)
        StopAllSound();
}

void SoundManage::SetBackgroundMusicOpen(bool open)
{
    m_bMusicOn = open;
    if (!open) {
        // A request still waiting for its tick would otherwise start with the music off.
        m_vcMusicQueue.clear();
        StopBackgroundMusic();
    }
}

void SoundManage::SetAllAttribute(float music, float sound, bool musicOn, bool soundOn)
{
    SetVolumeInfo(music, sound);
    SetSoundOpen(soundOn);
    SetBackgroundMusicOpen(musicOn);
}

void SoundManage::GetAllAttribute(float& music, float& sound, bool& musicOn, bool& soundOn) const
{
    music = m_fMusicVolume;
    sound = m_fSoundVolume;
    musicOn = m_bMusicOn;
    soundOn = m_bSoundOn;
}
