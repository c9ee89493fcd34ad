/*
 * Drives the sound queue and the settings-backed front end above it on a stepped host, and checks
 * what reached the two players through the shared audio log. Play requests only enter a queue; a
 * scheduled tick starts them later, so the tests step the host between a request and its checks.
 * AudioMgr hands its requests to SoundManage, which plays through AudioEngine or AudioPlayer
 * depending on a switch. The instances, the log and the globals g_iBGMusicID and g_vcAllSoundID
 * are shared by all tests, so they are reset around each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "engine/audio/AudioDurations.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/SoundManage.h"
#include "support/Host.h"
#include "support/AllocationCount.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

namespace {

using eng::AudioLog;
using eng::AudioLogEntry;

// A file that does not exist is dropped when its turn comes, so each name a test expects to hear
// must be created. The content is a dummy; tests that depend on a sound's length set it in
// AudioDurations.
const char* const kSoundFiles[] = {
    "a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3", "music1.mp3", "music2.mp3", "music3.mp3",
    "sounds/lobby_general_icon.mp3", "sounds/lobby_general_enter.mp3", "sounds/lobby_general_btn.mp3",
    "sounds/lobby_general_popup01.mp3", "sounds/lobby_general_popup02.mp3", "sounds/lobby_general_bubble.mp3",
    "sounds/EN/win.mp3", "sounds/NG/win.mp3",
};

// Reduces log entries to their file names in log order, so a play order can be compared with one
// list.
std::vector<std::string> filesOf(const std::vector<AudioLogEntry>& entries)
{
    std::vector<std::string> files;
    for (const AudioLogEntry& entry : entries)
        files.push_back(entry.file);
    return files;
}

// Both suites below are aliases of this fixture and so share its files, helpers and resets.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::mkdir(m_dir.file("sounds").c_str(), 0755);
        ::mkdir(m_dir.file("sounds/EN").c_str(), 0755);
        ::mkdir(m_dir.file("sounds/NG").c_str(), 0755);
        // The directories have to exist by now: an ofstream creates none, and a failed open would
        // go unnoticed here.
        for (const char* name : kSoundFiles)
            std::ofstream(m_dir.file(name), std::ios::binary) << "sound";
        eng::Files::getInstance()->addSearchPath(m_dir.path(), true);
        clearAudio();
    }

    void TearDown() override
    {
        clearAudio();
        // Creating AudioMgr installs a vibration callback in BaseFunc, and destroying it does not
        // take the callback out. Empty services keep it from reaching the next test.
        BaseFunc::setServices(BaseFuncServices());
    }

    static void clearAudio()
    {
        AudioMgr::destroyInstance();
        SoundManage::destroyInstance();
        eng::AudioEngine::reset();
        eng::AudioPlayer::reset();
        eng::AudioDurations::getInstance()->clear();
        // Cleared last, so that anything the resets above log is dropped too.
        AudioLog::getInstance()->clear();
    }

    // One scheduler frame of exactly one tick.
    void tick(int ticks = 1) { m_host.step(ticks, SoundManage::kTickInterval); }

    // The players log under different call names: play2d and stop belong to AudioEngine,
    // playEffect and playBackgroundMusic to AudioPlayer.
    static std::vector<AudioLogEntry> calls(const std::string& call, const std::string& player)
    {
        return AudioLog::getInstance()->entries(call, player);
    }

    static int count(const std::string& call, const std::string& player)
    {
        return AudioLog::getInstance()->count(call, player);
    }

    // Built before SetUp adds the search path, and destroyed after the directory.
    eng::test::Host m_host;
    eng::test::TempDir m_dir;
};

// ---------------------------------------------------------------- SoundManage

using SoundManageTest = SoundTest;

TEST_F(SoundManageTest, StartsWithItsInitialValues)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    float music = 0;
    float effects = 0;
    bool musicOn = false;
    bool soundOn = false;
    sound->GetAllAttribute(music, effects, musicOn, soundOn);
    EXPECT_FLOAT_EQ(music, 0.5f);
    EXPECT_FLOAT_EQ(effects, 0.5f);
    EXPECT_TRUE(musicOn);
    EXPECT_TRUE(soundOn);
    EXPECT_FALSE(sound->IsUseAudioEngine());
    EXPECT_FALSE(sound->IsScheduled());
    // The invalid id stands for "no engine music" throughout these tests.
    EXPECT_EQ(g_iBGMusicID, eng::AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(SoundManageTest, TheLastOfThreeMusicRequestsWins)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlayMusicByFile("music1.mp3", true);
    sound->PlayMusicByFile("music2.mp3", false);
    sound->PlayMusicByFile("music3.mp3", true);
    // The music queue holds one request at most: each new one replaces the one still waiting, so
    // three calls leave a count of 1.
    EXPECT_EQ(sound->GetQueuedMusicCount(), 1u);
    EXPECT_EQ(count("play2d", "AudioEngine"), 0) << "nothing plays before the tick";

    tick();
    const std::vector<AudioLogEntry> plays = calls("play2d", "AudioEngine");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, "music3.mp3");
    // The loop flag comes from the third request; the second one asked for no loop.
    EXPECT_EQ(plays[0].args, "loop=1 volume=0.5");
    EXPECT_EQ(g_iBGMusicID, plays[0].id);
    // Further ticks must not repeat the music, and with both queues empty the tick is no longer
    // scheduled.
    tick(3);
    EXPECT_EQ(count("play2d", "AudioEngine"), 1);
    EXPECT_FALSE(sound->IsScheduled());
}

TEST_F(SoundManageTest, QueuedEffectsStartOnePerTickInOrder)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    for (const char* file : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"})
        sound->PlaySoundByFile(file);
    EXPECT_TRUE(sound->IsScheduled());

    // Frames of 0.01 s: the starts fall 0.05 s apart.
    m_host.step(30, 0.01f);
    // 30 frames of 0.01 s make 0.3 s, enough for five starts of which the last is due near 0.25 s.
    const std::vector<AudioLogEntry> plays = calls("play2d", "AudioEngine");
    ASSERT_EQ(plays.size(), 5u);
    EXPECT_EQ(filesOf(plays), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    // A start can slip to the next frame, so the tolerance is one frame of 0.01 s plus a little
    // for rounding.
    for (std::size_t i = 1; i < plays.size(); ++i)
        EXPECT_NEAR(plays[i].time - plays[i - 1].time, 0.05, 0.0101) << i;
    // The first effect waits a whole interval as well; a request never plays at once.
    EXPECT_NEAR(plays[0].time, 0.05, 0.0101);
    EXPECT_EQ(plays[0].args, "loop=0 volume=0.5");
    EXPECT_FALSE(sound->IsScheduled());
}

TEST_F(SoundManageTest, OneEffectAndOneMusicChangePerTick)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlaySoundByFile("a.mp3");
    sound->PlaySoundByFile("b.mp3");
    sound->PlayMusicByFile("music1.mp3", true);
    tick();
    // One tick takes one entry from each queue, the effect first. b.mp3 has to wait for the next
    // tick although it was requested before the music.
    EXPECT_EQ(filesOf(calls("play2d", "AudioEngine")), (std::vector<std::string>{"a.mp3", "music1.mp3"}));
    sound->PlayMusicByFile("music2.mp3", true);
    tick();
    EXPECT_EQ(filesOf(calls("play2d", "AudioEngine")),
              (std::vector<std::string>{"a.mp3", "music1.mp3", "b.mp3", "music2.mp3"}));
    // The new music replaced the old one on both players.
    const std::vector<AudioLogEntry> stops = calls("stop", "AudioEngine");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].file, "music1.mp3");
    const std::vector<AudioLogEntry> simpleStops = calls("stopBackgroundMusic", "AudioPlayer");
    // AudioPlayer is told to stop at each of the two music starts, even though it never played
    // anything here.
    ASSERT_EQ(simpleStops.size(), 2u);
    EXPECT_EQ(simpleStops[0].args, "releaseData=1");
}

TEST_F(SoundManageTest, SimplePlayerPlaysWhenTheAudioEngineIsNotUsed)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->PlaySoundByFile("a.mp3");
    sound->PlayMusicByFile("music1.mp3", true);
    tick();
    const std::vector<AudioLogEntry> effects = calls("playEffect", "AudioPlayer");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].file, "a.mp3");
    // The gain stays 1 although the effect volume starts at 0.5, since this player keeps the
    // volume as a setting of its own.
    EXPECT_EQ(effects[0].args, "loop=0 pitch=1 pan=0 gain=1");
    const std::vector<AudioLogEntry> stops = calls("stopBackgroundMusic", "AudioPlayer");
    ASSERT_EQ(stops.size(), 1u);
    // Without the engine the data is kept (0); with the engine in use the same stop is logged with
    // 1.
    EXPECT_EQ(stops[0].args, "releaseData=0");
    const std::vector<AudioLogEntry> music = calls("playBackgroundMusic", "AudioPlayer");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].file, "music1.mp3");
    EXPECT_EQ(count("play2d", "AudioEngine"), 0);
    EXPECT_TRUE(sound->IsPlayingMusic());
}

TEST_F(SoundManageTest, SwitchingToTheSimplePlayerStopsTheEngineMusic)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlayMusicByFile("music1.mp3", true);
    tick();
    // Kept aside because the global is set back to the invalid id once the music has been stopped.
    const int engineMusic = g_iBGMusicID;
    ASSERT_NE(engineMusic, eng::AudioEngine::INVALID_AUDIO_ID);

    eng::test::LogRecorder log;
    sound->SetUseAudioEngine(false);
    EXPECT_TRUE(log.contains("-------------- SoundManage::SetUseAudioEngine[false]"));
    sound->PlayMusicByFile("music2.mp3", false);
    tick();
    // Checked after the tick, so the test holds whether the switch or the start of music2.mp3
    // stops the old music. What matters is one stop, with the old id.
    const std::vector<AudioLogEntry> stops = calls("stop", "AudioEngine");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, engineMusic);
    EXPECT_EQ(g_iBGMusicID, eng::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(count("playBackgroundMusic", "AudioPlayer"), 1);
}

TEST_F(SoundManageTest, SoundOffEmptiesTheQueueAndStopsPlayingEffects)
{
    // Ten seconds keep a.mp3 playing until the sound is switched off. A finished effect would have
    // left the id list and there would be nothing to stop.
    eng::AudioDurations::getInstance()->setDuration("a.mp3", 10.0);
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlaySoundByFile("a.mp3");
    tick();
    ASSERT_EQ(g_vcAllSoundID.size(), 1u);
    const int playing = g_vcAllSoundID.front();
    sound->PlaySoundByFile("b.mp3");
    sound->PlaySoundByFile("c.mp3");

    sound->SetSoundOpen(false);
    // b.mp3 and c.mp3 were still waiting and are thrown away; a.mp3 was already playing and is
    // stopped by its id.
    EXPECT_EQ(sound->GetQueuedSoundCount(), 0u);
    EXPECT_TRUE(g_vcAllSoundID.empty());
    const std::vector<AudioLogEntry> stops = calls("stop", "AudioEngine");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, playing);
    EXPECT_EQ(count("stopAllEffects", "AudioPlayer"), 1);

    sound->PlaySoundByFile("d.mp3");  // dropped while off
    // Effects start one per tick, so four ticks would bring out b, c and d if any of them had been
    // kept.
    tick(4);
    EXPECT_EQ(filesOf(calls("play2d", "AudioEngine")), (std::vector<std::string>{"a.mp3"}));

    sound->SetSoundOpen(true);
    EXPECT_EQ(count("play2d", "AudioEngine"), 1) << "switching on plays nothing by itself";
    sound->PlaySoundByFile("e.mp3");
    tick();
    EXPECT_EQ(filesOf(calls("play2d", "AudioEngine")), (std::vector<std::string>{"a.mp3", "e.mp3"}));
}

TEST_F(SoundManageTest, MusicOffDropsTheRequestWaitingForItsTick)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlayMusicByFile("music1.mp3", true);
    // The request was accepted while music was on, so the switch itself has to remove it from the
    // queue.
    sound->SetBackgroundMusicOpen(false);
    tick(3);
    EXPECT_EQ(count("play2d", "AudioEngine"), 0);
    EXPECT_EQ(count("playBackgroundMusic", "AudioPlayer"), 0);
    sound->PlayMusicByFile("music2.mp3", true);  // dropped while off
    EXPECT_EQ(sound->GetQueuedMusicCount(), 0u);
}

TEST_F(SoundManageTest, StopKeepsAQueuedMusicRequest)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlayMusicByFile("music1.mp3", true);
    tick();
    sound->PlayMusicByFile("music2.mp3", true);
    // Stopping ends the music that plays and leaves the waiting request alone, unlike switching
    // music off, which drops it.
    sound->StopBackgroundMusic();
    EXPECT_EQ(g_iBGMusicID, eng::AudioEngine::INVALID_AUDIO_ID);
    tick();
    EXPECT_EQ(filesOf(calls("play2d", "AudioEngine")), (std::vector<std::string>{"music1.mp3", "music2.mp3"}));
}

TEST_F(SoundManageTest, FinishedEffectsLeaveTheIdList)
{
    eng::AudioDurations::getInstance()->setDuration("a.mp3", 0.1);
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlaySoundByFile("a.mp3");
    tick();
    EXPECT_EQ(g_vcAllSoundID.size(), 1u);
    // The effect lasts 0.1 s, so 0.3 s is enough for it to end and for its id to be removed.
    m_host.stepSeconds(0.3);
    EXPECT_TRUE(g_vcAllSoundID.empty());
}

TEST_F(SoundManageTest, NonLoopingMusicThatEndsIsNoLongerResumed)
{
    eng::AudioDurations::getInstance()->setDuration("music1.mp3", 0.2);
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlayMusicByFile("music1.mp3", false);
    tick();
    EXPECT_TRUE(sound->IsPlayingMusic());
    // 0.5 s is well past the 0.2 s of the file. When it ends the id becomes invalid, and that
    // keeps ResumeMusic from calling the engine for music that is gone.
    m_host.stepSeconds(0.5);
    EXPECT_FALSE(sound->IsPlayingMusic());
    EXPECT_EQ(g_iBGMusicID, eng::AudioEngine::INVALID_AUDIO_ID);
    sound->ResumeMusic();
    EXPECT_EQ(count("resume", "AudioEngine"), 0);
}

TEST_F(SoundManageTest, PauseAndResumeReachBothPlayers)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlayMusicByFile("music1.mp3", true);
    tick();
    sound->PauseMusic();
    // Paused music does not count as playing, but its id must survive the pause or the resume
    // below could not reach it.
    EXPECT_FALSE(sound->IsPlayingMusic());
    EXPECT_EQ(count("pause", "AudioEngine"), 1);
    // Both players get the call, whichever of them holds the music.
    EXPECT_EQ(count("pauseBackgroundMusic", "AudioPlayer"), 1);
    sound->ResumeMusic();
    EXPECT_TRUE(sound->IsPlayingMusic());
    EXPECT_EQ(count("resume", "AudioEngine"), 1);
    EXPECT_EQ(count("resumeBackgroundMusic", "AudioPlayer"), 1);
}

TEST_F(SoundManageTest, VolumesReachEveryPlayingSound)
{
    eng::AudioDurations::getInstance()->setDuration("a.mp3", 10.0);
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlaySoundByFile("a.mp3");
    sound->PlayMusicByFile("music1.mp3", true);
    tick();
    // Drops the entries logged while the sounds started, so the count below covers SetVolumeInfo
    // alone.
    AudioLog::getInstance()->clear();

    sound->SetVolumeInfo(0.25f, 0.75f);
    const std::vector<AudioLogEntry> volumes = calls("setVolume", "AudioEngine");
    // One call for the music and one for the single playing effect, music first. AudioPlayer gets
    // the same values although it plays nothing.
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].file, "music1.mp3");
    EXPECT_EQ(volumes[0].args, "volume=0.25");
    EXPECT_EQ(volumes[1].file, "a.mp3");
    EXPECT_EQ(volumes[1].args, "volume=0.75");
    EXPECT_FLOAT_EQ(eng::AudioPlayer::getInstance()->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(eng::AudioPlayer::getInstance()->getEffectsVolume(), 0.75f);
}

TEST_F(SoundManageTest, MissingFilesAreDroppedQuietly)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlaySoundByFile("no_such.mp3");
    sound->PlayMusicByFile("no_such_music.mp3", true);
    tick();
    EXPECT_TRUE(g_vcAllSoundID.empty());
    EXPECT_EQ(g_iBGMusicID, eng::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(count("stopBackgroundMusic", "AudioPlayer"), 0) << "a failed start stops nothing";
    // A failed start uses up its request and is not tried again, so one tick empties both queues
    // and ends the schedule.
    EXPECT_FALSE(sound->IsScheduled());
}

TEST_F(SoundManageTest, TickIsScheduledAgainOnARebuiltDirector)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->SetUseAudioEngine(true);
    sound->PlaySoundByFile("a.mp3");
    // The rebuilt director knows nothing of the tick, while a.mp3 still waits in the queue of
    // SoundManage.
    m_host.reset();
    // The reset also loses the added search path, without which neither file would be found.
    eng::Files::getInstance()->addSearchPath(m_dir.path(), true);
    // This request puts the tick on the new director. Two ticks then play both files, the older
    // one first.
    sound->PlaySoundByFile("b.mp3");
    tick(2);
    EXPECT_EQ(filesOf(calls("play2d", "AudioEngine")), (std::vector<std::string>{"a.mp3", "b.mp3"}));
}

TEST_F(SoundManageTest, TryStopScheduleHonoursForce)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->PlaySoundByFile("a.mp3");
    // Without force the call gives way to the queued effect and the tick stays.
    sound->TryStopSchedule(false);
    EXPECT_TRUE(sound->IsScheduled());
    sound->TryStopSchedule(true);
    EXPECT_FALSE(sound->IsScheduled());
    // A forced stop halts the tick but keeps the queue: nothing plays now, and a.mp3 plays once
    // the schedule is started again.
    tick(2);
    EXPECT_EQ(count("playEffect", "AudioPlayer"), 0);
    sound->TryStartSchedule();
    tick();
    EXPECT_EQ(count("playEffect", "AudioPlayer"), 1);
}

// A tick that finds the queues emptied stops itself, and a forced stop does too, without an
// allocation: the frames after the last sound stay free of them.
TEST_F(SoundManageTest, StoppingTheTickAllocatesNothing)
{
    SoundManage* sound = SoundManage::shareSoundManage();
    sound->PlaySoundByFile("a.mp3");
    // Empties the queue but leaves the tick scheduled, so the next tick is the one that finds
    // nothing to do.
    sound->StopAllSound();
    ASSERT_TRUE(sound->IsScheduled());
    // Counting starts after the request, whose own allocations are not the subject here.
    eng::test::AllocationCount::start();
    tick();
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    EXPECT_FALSE(sound->IsScheduled());
    EXPECT_EQ(count("playEffect", "AudioPlayer"), 0);

    sound->PlaySoundByFile("b.mp3");
    ASSERT_TRUE(sound->IsScheduled());
    eng::test::AllocationCount::start();
    sound->TryStopSchedule(true);
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    EXPECT_FALSE(sound->IsScheduled());
}

// ---------------------------------------------------------------- AudioMgr

using AudioMgrTest = SoundTest;

TEST_F(AudioMgrTest, NoStoredSettingMeansEverythingOn)
{
    AudioMgr* audio = AudioMgr::getInstance();
    // Creating AudioMgr is what turns the engine on; SoundManage by itself starts with it off.
    EXPECT_TRUE(SoundManage::shareSoundManage()->IsUseAudioEngine());
    EXPECT_TRUE(audio->getMusicStatus());
    EXPECT_TRUE(audio->getSoundStatus());
    EXPECT_EQ(audio->m_iVibrationFlag, 1);
    EXPECT_EQ(audio->getLangStatus(), 1);

    float music = 0;
    float effects = 0;
    bool musicOn = false;
    bool soundOn = false;
    SoundManage::shareSoundManage()->GetAllAttribute(music, effects, musicOn, soundOn);
    // The new instance raises both volumes from their initial 0.5 to 1.
    EXPECT_FLOAT_EQ(effects, 1.0f);
    EXPECT_FLOAT_EQ(music, 1.0f);

    audio->playMusic("music1.mp3", true);
    SoundManage::shareSoundManage()->GetAllAttribute(music, effects, musicOn, soundOn);
    // playMusic lowers the music volume to 0.5 as part of the call, before any tick has run.
    EXPECT_FLOAT_EQ(music, 0.5f);
    audio->playVoiceEffect("win.mp3");
    tick();
    // With the language flag at 1 the voice comes from sounds/EN. It is logged first although it
    // was requested second, because a tick serves the effect before the music.
    EXPECT_EQ(filesOf(calls("play2d", "AudioEngine")), (std::vector<std::string>{"sounds/EN/win.mp3", "music1.mp3"}));
    EXPECT_EQ(calls("play2d", "AudioEngine")[0].args, "loop=0 volume=1");
    EXPECT_EQ(calls("play2d", "AudioEngine")[1].args, "loop=1 volume=0.5");
}

TEST_F(AudioMgrTest, StoredSettingWithMusicAndLanguageOff)
{
    // The second field is music, the third sound and the fourth language, so here music is off,
    // sound is on and voices come from sounds/NG.
    eng::Settings::getInstance()->setStringForKey("GameVoiceSetting", "1||0||1||0");
    eng::test::LogRecorder log;
    AudioMgr* audio = AudioMgr::getInstance();
    EXPECT_FALSE(audio->getMusicStatus());
    EXPECT_TRUE(audio->getSoundStatus());
    audio->playMusic("music1.mp3", true);
    // The request is logged even though the closed switch then turns it away.
    EXPECT_TRUE(log.contains("[framework][AudioMgr] playMusic = music1.mp3,loop = 1"));
    EXPECT_TRUE(log.contains("[framework][AudioMgr] Music is Close"));
    audio->playVoiceEffect("win.mp3");
    tick(2);
    EXPECT_EQ(filesOf(calls("play2d", "AudioEngine")), (std::vector<std::string>{"sounds/NG/win.mp3"}));
}

TEST_F(AudioMgrTest, StoredSwitchesPastTheIntRangeStayOn)
{
    // Multiples of 2^32 that a cut to int would read as 0.
    eng::Settings::getInstance()->setStringForKey("GameVoiceSetting", "1||4294967296||-8589934592||1");
    AudioMgr* audio = AudioMgr::getInstance();
    EXPECT_TRUE(audio->getMusicStatus());
    EXPECT_TRUE(audio->getSoundStatus());
}

TEST_F(AudioMgrTest, SwitchesAreSavedWithTheOtherFlagsUnchanged)
{
    eng::Settings::getInstance()->setStringForKey("GameVoiceSetting", "0||1||0||1");
    AudioMgr* audio = AudioMgr::getInstance();
    // Created after the stored text was seeded and the instance was made, so it records just the
    // writes of the three calls below.
    eng::test::SettingsRecorder writes;
    audio->SetMusicState(0);
    EXPECT_EQ(eng::Settings::getInstance()->getStringForKey("GameVoiceSetting"), "0||0||0||1");
    audio->SetSoundState(1);
    EXPECT_EQ(eng::Settings::getInstance()->getStringForKey("GameVoiceSetting"), "0||0||1||1");
    audio->SetMusicState(2);
    EXPECT_FALSE(audio->getMusicStatus()) << "only 1 switches on";
    // Each call writes the setting, including the last one, which leaves music off as it was.
    ASSERT_EQ(writes.writes().size(), 3u);
    EXPECT_EQ(writes.writes()[0].first, "GameVoiceSetting");
}

TEST_F(AudioMgrTest, SettingsSurviveARestart)
{
    // The settings have to reach the disk here, or nothing would be left after the instance is
    // destroyed.
    eng::Settings::getInstance()->setInMemory(false);
    AudioMgr* audio = AudioMgr::getInstance();
    audio->m_iLangFlag = 0;
    audio->m_iVibrationFlag = 0;
    // The two flags above are plain fields and setting them saves nothing. This call writes all
    // fields together and so carries them along.
    audio->SetSoundState(0);
    clearAudio();
    // Forces the next access to load the stored file instead of using values held in memory.
    eng::Settings::destroyInstance();

    audio = AudioMgr::getInstance();
    EXPECT_TRUE(audio->getMusicStatus());
    EXPECT_FALSE(audio->getSoundStatus());
    EXPECT_EQ(audio->getLangStatus(), 0);
    EXPECT_EQ(audio->m_iVibrationFlag, 0);
}

TEST_F(AudioMgrTest, MalformedSettingKeepsTheMissingFieldsOn)
{
    struct Case {
        const char* text;
        bool musicOn;
        bool soundOn;
        int lang;
    };
    // A field that is absent or empty counts as on: "1||0" switches music off and leaves sound and
    // language on. A fifth field is ignored.
    const Case cases[] = {
        {"1||0", false, true, 1},
        {"garbage", true, true, 1},
        {"0||0||0||0||9", false, false, 0},
        {"||||||", true, true, 1},
        {"", true, true, 1},
    };
    for (const Case& c : cases) {
        // The setting is read when the instance is created, so the old instance has to go and the
        // text has to be stored before getInstance.
        clearAudio();
        eng::Settings::getInstance()->setStringForKey("GameVoiceSetting", c.text);
        AudioMgr* audio = AudioMgr::getInstance();
        EXPECT_EQ(audio->getMusicStatus(), c.musicOn) << c.text;
        EXPECT_EQ(audio->getSoundStatus(), c.soundOn) << c.text;
        EXPECT_EQ(audio->getLangStatus(), c.lang) << c.text;
    }
}

TEST_F(AudioMgrTest, FixedSoundsByType)
{
    struct Case {
        bool button;
        int type;
        const char* file;
    };
    // An unknown button type, such as 7, falls back to the sound of type 0. An unknown pop-up type
    // plays nothing, marked by a null file.
    const Case cases[] = {
        {true, 1, "sounds/lobby_general_icon.mp3"},     {true, 2, "sounds/lobby_general_enter.mp3"},
        {true, 0, "sounds/lobby_general_btn.mp3"},      {true, 7, "sounds/lobby_general_btn.mp3"},
        {false, 0, "sounds/lobby_general_popup01.mp3"}, {false, 1, "sounds/lobby_general_popup02.mp3"},
        {false, 2, "sounds/lobby_general_bubble.mp3"},  {false, 3, nullptr},
        {false, -1, nullptr},
    };
    for (const Case& c : cases) {
        clearAudio();
        if (c.button)
            AudioMgr::getInstance()->playButton(c.type);
        else
            AudioMgr::PlayPopLayerSound(c.type);
        // clearAudio has just removed the instance and the pop-up call is static, so it must
        // create one. Otherwise the engine would stay off and play2d would log nothing.
        ASSERT_NE(AudioMgr::m_pInstance, nullptr) << "the pop-up sound makes the instance";
        tick();
        const std::vector<std::string> played = filesOf(calls("play2d", "AudioEngine"));
        if (c.file)
            EXPECT_EQ(played, std::vector<std::string>{c.file}) << c.type;
        else
            EXPECT_TRUE(played.empty()) << c.type;
    }
}

TEST_F(AudioMgrTest, EffectsStopAndMusicStops)
{
    eng::AudioDurations::getInstance()->setDuration("a.mp3", 10.0);
    AudioMgr* audio = AudioMgr::getInstance();
    audio->playEffect(std::string("a.mp3"), true);
    audio->playMusic("music1.mp3", true);
    tick();
    EXPECT_EQ(calls("play2d", "AudioEngine")[0].args, "loop=0 volume=1") << "effects never loop";
    EXPECT_TRUE(audio->isMusicPlaying());

    eng::test::LogRecorder log;
    audio->pauseAllEffects();
    EXPECT_TRUE(log.contains("[framework][AudioMgr] pauseAllEffects"));
    // Despite the word pause, the effects are ended: their ids are gone and cannot be resumed.
    EXPECT_TRUE(g_vcAllSoundID.empty());
    audio->stopMusic(true);
    EXPECT_TRUE(log.contains("[framework][AudioMgr] stopMusic releaseData = 1"));
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(AudioMgrTest, ResumeOnlyWhileMusicIsOn)
{
    AudioMgr* audio = AudioMgr::getInstance();
    audio->playMusic("music1.mp3", true);
    tick();
    audio->pauseMusic();
    audio->SetMusicState(0);
    // Recorded from here on, so the message found below comes from resumeMusic.
    eng::test::LogRecorder log;
    audio->resumeMusic();
    EXPECT_TRUE(log.contains("[framework][AudioMgr] Music is Close"));
    EXPECT_EQ(count("resume", "AudioEngine"), 0);
}

TEST_F(AudioMgrTest, BaseFuncReadsTheVibrationSwitch)
{
    AudioMgr* audio = AudioMgr::getInstance();
    // Calling an empty function object would throw, so the test stops here if the callback was not
    // installed.
    ASSERT_TRUE(BaseFunc::getServices().getVibrationSwitch);
    EXPECT_EQ(BaseFunc::getServices().getVibrationSwitch(), 1);
    audio->m_iVibrationFlag = 0;
    // The callback reads the field at each call; a value copied when it was installed would still
    // be 1.
    EXPECT_EQ(BaseFunc::getServices().getVibrationSwitch(), 0);
    AudioMgr::destroyInstance();
    // The callback outlives the instance and must still be callable without it.
    EXPECT_EQ(BaseFunc::getServices().getVibrationSwitch(), 0);
}

} // namespace
