#pragma once

#include <string>

// The app's sound front: the player's stored sound choices ("GameVoiceSetting"), the fixed
// button and pop-up sounds and the spoken voices in two languages, played through SoundManage
// on the engine's id-based audio player.
class AudioMgr {
public:
    static constexpr const char* kSettingKey = "GameVoiceSetting";
    static constexpr const char* kDefaultSetting = "1||1||1||1";

    static AudioMgr* getInstance();
    static void destroyInstance();

    virtual void onEnter();
    virtual void onExit();
    // Writes "[framework][AudioMgr] <text>" to the engine log.
    virtual void FormatLog(const std::string& text);

    void initBaseInfo();
    void SaveSettings();

    void playMusic(const char* file, bool loop);
    void stopMusic(bool releaseData);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying();
    void setMusicVolume(float volume);

    // 1 switches on, any other value off; both save the settings.
    void SetMusicState(int state);
    void SetSoundState(int state);
    bool getMusicStatus();
    bool getSoundStatus();
    int getLangStatus() const { return m_iLangFlag; }

    // Plays once; `loop` is ignored.
    void playEffect(const char* file, bool loop = false);
    void playEffect(const std::string& file, bool loop = false);
    // Both stop every effect.
    void pauseAllEffects();
    void stopAllEffects();

    void playButton(int type = 0);
    static void PlayPopLayerSound(int type);
    void playVoiceEffect(const std::string& file, bool loop = false);

    virtual ~AudioMgr() = default;
    AudioMgr(const AudioMgr&) = delete;
    AudioMgr& operator=(const AudioMgr&) = delete;

    // Written by the settings windows, which then call SaveSettings.
    int m_iVibrationFlag = 1;
    // Non-zero: voices from "sounds/EN/", zero: "sounds/NG/".
    int m_iLangFlag = 1;

    static AudioMgr* m_pInstance;

protected:
    AudioMgr();
};
