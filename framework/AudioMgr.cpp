/*
 * Keeps the player's sound choices and passes playback on to the shared SoundManage. The music and
 * sound switches live in SoundManage, while the vibration and language flags live here;
 * initBaseInfo reads all four from one settings text and SaveSettings writes them back in the same
 * order. The first getInstance call builds the object, loads that text through onEnter and offers
 * the vibration flag to BaseFunc. Changing one switch or volume means reading the current
 * attributes first, because SoundManage takes them in groups.
 */
#include "framework/AudioMgr.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/Settings.h"
#include "framework/BaseFunc.h"
#include "framework/SaturatingNumbers.h"
#include "framework/SoundManage.h"

AudioMgr* AudioMgr::m_pInstance = nullptr;

namespace {

SoundManage* sound()
{
    return SoundManage::shareSoundManage();
}

struct Attributes {
    float music = 0;
    float effects = 0;
    bool musicOn = false;
    bool soundOn = false;
};

Attributes attributes()
{
    Attributes now;
    sound()->GetAllAttribute(now.music, now.effects, now.musicOn, now.soundOn);
    return now;
}

// Gives the fallback only for a missing or empty field. Text without leading digits parses as 0,
// so "abc" switches a flag off, and "1x" reads as 1.
int fieldValue(const std::vector<std::string>& fields, std::size_t index, int fallback)
{
    if (index >= fields.size() || fields[index].empty())
        return fallback;
    const long long value = std::strtoll(fields[index].c_str(), nullptr, 10);
    return SaturatingCast<int>(value);
}

// Lets BaseFunc read the vibration switch while the sound front lives.
void offerVibrationToBaseFunc()
{
    // Works on a copy because setServices replaces the whole table; the other slots must be
    // written back unchanged. A vibration slot that is already filled is kept.
    BaseFuncServices services = BaseFunc::getServices();
    if (services.getVibrationSwitch)
        return;
    // Looks the instance up on each call instead of capturing it, so the slot still answers 0
    // after destroyInstance.
    services.getVibrationSwitch = [] { return AudioMgr::m_pInstance ? AudioMgr::m_pInstance->m_iVibrationFlag : 0; };
    BaseFunc::setServices(services);
}

} // namespace

AudioMgr::AudioMgr()
{
    sound()->SetUseAudioEngine(true);
}

AudioMgr* AudioMgr::getInstance()
{
    if (!m_pInstance) {
        // The pointer is set before onEnter runs, so a getInstance call made during the loading
        // finds this object instead of building a second one.
        m_pInstance = new AudioMgr();
        m_pInstance->onEnter();
    }
    return m_pInstance;
}

void AudioMgr::destroyInstance()
{
    if (m_pInstance) {
        m_pInstance->onExit();
        delete m_pInstance;
    }
    m_pInstance = nullptr;
}

void AudioMgr::onEnter()
{
    FormatLog("onEnter");
    initBaseInfo();
    offerVibrationToBaseFunc();
}

void AudioMgr::onExit()
{
    FormatLog("onExit");
}

void AudioMgr::FormatLog(const std::string& text)
{
    // The text is passed as an argument, not as the format, so a percent sign in a file name is
    // printed as it is.
    eng::log("[%s][%s] %s", "framework", "AudioMgr", text.c_str());
}

void AudioMgr::initBaseInfo()
{
    FormatLog("initBaseInfo");
    const std::string text = eng::Settings::getInstance()->getStringForKey(kSettingKey, kDefaultSetting);
    bool musicOn = true;
    bool soundOn = true;
    // With "1||0||1||0" vibration is on, music off, sound on and the language flag 0. An empty
    // text leaves both flags as they are and switches music and sound on.
    if (!text.empty()) {
        std::vector<std::string> fields;
        BaseFunc::CutString(fields, text, "||");
        if (fields.size() < 4)
            FormatLog("GameVoiceSetting has " + std::to_string(fields.size()) + " fields; the rest keep their defaults");
        m_iVibrationFlag = fieldValue(fields, 0, 1);
        musicOn = fieldValue(fields, 1, 1) != 0;
        soundOn = fieldValue(fields, 2, 1) != 0;
        m_iLangFlag = fieldValue(fields, 3, 1);
    }
    // Volumes are not part of the stored text, so each load sets both to full.
    sound()->SetAllAttribute(1.0f, 1.0f, musicOn, soundOn);
}

void AudioMgr::SaveSettings()
{
    const Attributes now = attributes();
    char text[64];
    // The field order must match the indexes read in initBaseInfo. Two ints of up to 11
    // characters, two single digits and three separators make 30 characters at most, well within
    // the buffer.
    std::snprintf(text, sizeof text, "%d||%d||%d||%d", m_iVibrationFlag, now.musicOn ? 1 : 0, now.soundOn ? 1 : 0,
                  m_iLangFlag);
    eng::Settings* settings = eng::Settings::getInstance();
    settings->setStringForKey(kSettingKey, text);
    if (!settings->flush())
        FormatLog("cannot store GameVoiceSetting");
}

void AudioMgr::playMusic(const char* file, bool loop)
{
    char line[320];
    std::snprintf(line, sizeof line, "playMusic = %s,loop = %d", file ? file : "", loop ? 1 : 0);
    FormatLog(line);
    // With music switched off the request is dropped, not remembered; switching music on later
    // does not start this file from here.
    if (!getMusicStatus()) {
        FormatLog("Music is Close");
        return;
    }
    const Attributes now = attributes();
    // Each start sets the music volume to 0.5, replacing what setMusicVolume set before, and hands
    // the effects volume back unchanged.
    sound()->SetVolumeInfo(0.5f, now.effects);
    sound()->PlayMusicByFile(file, loop);
}

// The flag only reaches the log; the music is stopped the same way for either value.
void AudioMgr::stopMusic(bool releaseData)
{
    FormatLog("stopMusic releaseData = " + std::to_string(releaseData ? 1 : 0));
    sound()->StopBackgroundMusic();
}

void AudioMgr::pauseMusic()
{
    FormatLog("pauseMusic releaseData");
    sound()->PauseMusic();
}

void AudioMgr::resumeMusic()
{
    FormatLog("resumeMusic");
    if (!getMusicStatus()) {
        FormatLog("Music is Close");
        return;
    }
    sound()->ResumeMusic();
}

bool AudioMgr::isMusicPlaying()
{
    return sound()->IsPlayingMusic();
}

void AudioMgr::setMusicVolume(float volume)
{
    const Attributes now = attributes();
    sound()->SetVolumeInfo(volume, now.effects);
}

void AudioMgr::SetMusicState(int state)
{
    const Attributes now = attributes();
    // Must come before SaveSettings, which reads the switches back from SoundManage and would
    // otherwise store the old state.
    sound()->SetAllAttribute(now.music, now.effects, state == 1, now.soundOn);
    SaveSettings();
}

void AudioMgr::SetSoundState(int state)
{
    const Attributes now = attributes();
    sound()->SetAllAttribute(now.music, now.effects, now.musicOn, state == 1);
    SaveSettings();
}

bool AudioMgr::getMusicStatus()
{
    return attributes().musicOn;
}

bool AudioMgr::getSoundStatus()
{
    return attributes().soundOn;
}

void AudioMgr::playEffect(const char* file, bool)
{
    sound()->PlaySoundByFile(file);
}

void AudioMgr::playEffect(const std::string& file, bool loop)
{
    playEffect(file.c_str(), loop);
}

void AudioMgr::pauseAllEffects()
{
    FormatLog("pauseAllEffects");
    sound()->StopAllSound();
}

void AudioMgr::stopAllEffects()
{
    FormatLog("stopAllEffects");
    sound()->StopAllSound();
}

void AudioMgr::playButton(int type)
{
    if (type == 1)
        playEffect("sounds/lobby_general_icon.mp3");
    else if (type == 2)
        playEffect("sounds/lobby_general_enter.mp3");
    else
        playEffect("sounds/lobby_general_btn.mp3");
}

void AudioMgr::PlayPopLayerSound(int type)
{
    static const char* const kFiles[] = {
        "sounds/lobby_general_popup01.mp3",
        "sounds/lobby_general_popup02.mp3",
        "sounds/lobby_general_bubble.mp3",
    };
    AudioMgr* audio = getInstance();
    // Types 0 to 2 index the table; any other value plays nothing.
    if (type >= 0 && type < 3)
        audio->playEffect(kFiles[type]);
}

void AudioMgr::playVoiceEffect(const std::string& file, bool loop)
{
    // The parentheses matter: without them the file name would be joined to the "sounds/NG/"
    // branch only. With flag 0, "a.mp3" becomes "sounds/NG/a.mp3".
    playEffect((m_iLangFlag != 0 ? "sounds/EN/" : "sounds/NG/") + file, loop);
}
