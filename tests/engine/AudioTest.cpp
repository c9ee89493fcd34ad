/*
 * Drives the id-based AudioEngine and the simpler AudioPlayer on a stepped clock, and checks when
 * sounds end, which callbacks run and what AudioLog records. The sound files are stubs: a file
 * only has to exist, and its length comes from a text table or from setDuration. Time moves when a
 * test steps the host or calls the director's main loop, so end times can be stated as exact frame
 * counts. Audio state lives in singletons, which the fixture drops before and after each test; the
 * AudioLog tests run without the fixture and reset the log themselves. Where allocations are
 * counted, a warm-up call comes first and the log is read back only after counting stops, because
 * copying its entries allocates.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/audio/AudioDurations.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Clock.h"
#include "engine/files/Files.h"
#include "support/AllocationCount.h"
#include "support/FileFixtures.h"
#include "support/Host.h"

using eng::AudioDurations;
using eng::AudioEngine;
using eng::AudioLog;
using eng::AudioPlayer;

namespace {

using State = AudioEngine::AudioState;

// A host whose writable folder is also a search path holding the sound files and the
// duration table.
class AudioTest : public ::testing::Test {
protected:
    // The singletons outlive a single test within the process, so they are dropped before the new
    // host exists. The duration table read for an earlier test goes with them, and this test sees
    // the file written below.
    void SetUp() override
    {
        resetAudio();
        host = std::make_unique<eng::test::Host>();
        eng::Files::getInstance()->addSearchPath(host->writablePath());
        for (const char* name : {"sounds/short.mp3", "sounds/long.mp3", "sounds/other.mp3", "sounds/music.mp3"})
            eng::test::writeText(host->writableFile(name), "ID3");
        // The rows cover a space and a tab as separator, a broken line and a negative length. The
        // broken line must not end the reading: the music test depends on the 3 s row below it,
        // since the default of 1 s would end its music too early.
        eng::test::AudioDurationTable()
            .comment("sound lengths")
            .entry("sounds/short.mp3", 0.5)
            .entry("sounds/long.mp3", 2.25, '\t')
            .raw("this line is broken")
            .entry("sounds/other.mp3", -3)
            .entry("sounds/music.mp3", 3)
            .write(host->writableFile("audio_durations.txt"));
    }

    // Audio is dropped while the host still exists. Sounds left playing hold callbacks that refer
    // to local variables of the finished test, so they must not survive into the next one.
    void TearDown() override
    {
        resetAudio();
        host.reset();
    }

    // The log goes last, after the two players that record into it. A later getInstance() builds
    // each object anew.
    static void resetAudio()
    {
        AudioEngine::destroyInstance();
        AudioPlayer::destroyInstance();
        AudioDurations::destroyInstance();
        AudioLog::destroyInstance();
    }

    // Tests compare this with a value taken at the start of the test or case, so the counter need
    // not begin at zero.
    static uint64_t frame() { return eng::Director::getInstance()->getTotalFrames(); }

    // Plays with a finish callback that notes the frame it ran in.
    int playNoting(const std::string& file, std::vector<uint64_t>& frames, bool loop = false)
    {
        // Setting the callback after the start loses nothing, because even a sound of zero length
        // finishes in a later frame at the earliest. The callback keeps a reference to the vector,
        // which must therefore outlive the sound. With an invalid id the callback never runs.
        int id = AudioEngine::play2d(file, loop);
        AudioEngine::setFinishCallback(id, [&frames](int, const std::string&) { frames.push_back(frame()); });
        return id;
    }

    // Held by pointer so that SetUp can drop the audio state before the host is built, and
    // TearDown can destroy the host after the audio.
    std::unique_ptr<eng::test::Host> host;
};

TEST_F(AudioTest, DurationsComeFromTheTableFileWithDefaultAndSetter)
{
    AudioDurations* durations = AudioDurations::getInstance();
    EXPECT_DOUBLE_EQ(durations->getDuration("sounds/short.mp3"), 0.5);
    EXPECT_DOUBLE_EQ(durations->getDuration("sounds/long.mp3"), 2.25);
    // A negative length is refused; unknown files last the default.
    EXPECT_DOUBLE_EQ(durations->getDuration("sounds/other.mp3"), 1.0);
    // The default is looked up on each query and not stored per file: the same unknown name gives
    // 1.0 here and 4.0 once the default is changed.
    EXPECT_DOUBLE_EQ(durations->getDuration("sounds/none.mp3"), 1.0);
    durations->setDefaultDuration(4);
    durations->setDuration("sounds/other.mp3", 0.75);
    EXPECT_DOUBLE_EQ(durations->getDuration("sounds/none.mp3"), 4.0);
    EXPECT_DOUBLE_EQ(durations->getDuration("sounds/other.mp3"), 0.75);

    int id = AudioEngine::play2d("sounds/long.mp3");
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 2.25f);
    // An id that was never handed out has no duration, not even the default one.
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id + 1), AudioEngine::TIME_UNKNOWN);
}

// One sound length played with one frame length. The expected frame is the first whose summed time
// reaches the duration: 0.5 s in frames of 0.4 s gives 0.4, then 0.8, so frame 2.
struct FinishCase {
    const char* name;
    double duration;
    float dt;
    uint64_t expectedFrame; // frames after the start
};

// The table includes a case sensitive to rounding: 0.01f is slightly below 0.01, so fifty such
// steps add up to just under 0.5, yet the sound has to end in frame 50 and not in 51.
TEST_F(AudioTest, FinishCallbackRunsInTheFirstFrameReachingTheEnd)
{
    const FinishCase cases[] = {
        {"sixtieths", 0.5, 1.0f / 60.0f, 30},
        {"long frames", 0.5, 0.4f, 2},
        {"frame lands on the end", 0.5, 0.25f, 2},
        {"short frames", 0.5, 0.01f, 50},
        {"zero length waits a frame", 0.0, 0.1f, 1},
        {"longer than one frame", 2.25, 1.0f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioDurations::getInstance()->setDuration("sounds/short.mp3", c.duration);
        std::vector<uint64_t> frames;
        // The cases share one running director, so each measures its frames from its own start.
        uint64_t start = frame();
        int id = playNoting("sounds/short.mp3", frames);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        // Three frames beyond the expected one would reveal a callback that runs twice. Until the
        // expected frame the sound must still report PLAYING; afterwards its id is no longer known
        // and reads as ERROR.
        for (uint64_t i = 0; i < c.expectedFrame + 3; ++i) {
            host->step(1, c.dt);
            if (frame() - start < c.expectedFrame) {
                EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
            }
        }
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0] - start, c.expectedFrame);
        EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    }
}

// With a length of zero, a sound that already advanced in its starting frame would finish in that
// same frame. The callback must come exactly one frame later.
TEST_F(AudioTest, SoundStartedInsideAFrameFirstAdvancesInTheNext)
{
    AudioDurations::getInstance()->setDuration("sounds/short.mp3", 0);
    std::vector<uint64_t> frames;
    uint64_t startFrame = 0;
    // This update runs before the audio tick of the same frame (same priority, registered first).
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(
        this, eng::Scheduler::PRIORITY_SYSTEM, false, [&](float) {
            // Zero stands for "not started yet". This relies on the frame counter being above zero
            // during an update; otherwise the next frame would start a second sound and the count
            // of one finish would fail.
            if (startFrame == 0) {
                startFrame = frame();
                playNoting("sounds/short.mp3", frames);
            }
        });
    // Started only after the update above is registered, so that the audio tick comes behind it in
    // the frame. It loops, so it is still playing throughout the three steps.
    AudioEngine::play2d("sounds/long.mp3", true);
    host->step(3, 0.1f);
    // The scheduled lambda refers to local variables, so it has to be removed before the test
    // returns.
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], startFrame + 1);
}

// The sound plays 0.2 s, rests for 1 s and then needs 0.3 s more. The position stays at 0.2 during
// the pause, and the five final steps run two frames past the end to catch a second callback.
TEST_F(AudioTest, PausedTimeMovesTheEnd)
{
    std::vector<uint64_t> frames;
    uint64_t start = frame();
    int id = playNoting("sounds/short.mp3", frames); // 0.5 s
    host->step(2, 0.1f);
    AudioEngine::pause(id);
    EXPECT_EQ(AudioEngine::getState(id), State::PAUSED);
    host->step(10, 0.1f); // 1 s paused: no finish while paused
    EXPECT_TRUE(frames.empty());
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.2, 1e-5);
    AudioEngine::resume(id);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    host->step(5, 0.1f);
    // End = start + 0.5 + 1.0 paused = clock 1.5 = frame 15.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0] - start, 15u);
}

// Both sounds play 0.25 s before the pause and keep their own remaining time. A step of 0.25 is
// exact in binary, so the ends fall right on a frame: 1.5 / 0.25 = 6 and 3.25 / 0.25 = 13.
TEST_F(AudioTest, PauseAllAndResumeAllShiftEverySound)
{
    std::vector<uint64_t> shortFrames;
    std::vector<uint64_t> longFrames;
    uint64_t start = frame();
    playNoting("sounds/short.mp3", shortFrames);
    playNoting("sounds/long.mp3", longFrames);
    host->step(1, 0.25f);
    AudioEngine::pauseAll();
    host->step(4, 0.25f);
    AudioEngine::resumeAll();
    host->step(10, 0.25f);
    ASSERT_EQ(shortFrames.size(), 1u);
    ASSERT_EQ(longFrames.size(), 1u);
    EXPECT_EQ(shortFrames[0] - start, 6u); // 0.5 + 1.0
    EXPECT_EQ(longFrames[0] - start, 13u); // 2.25 + 1.0 = 3.25
}

// Three ways of ending a sound early are covered: by id, by uncaching its file, and all at once.
// Four sounds start, one is stopped and one uncached, so two remain. The 50 frames span 5 s, well
// past the longest length of 3 s, and the log must not show a "finish" for any of them.
TEST_F(AudioTest, StoppedSoundsCallNothing)
{
    std::vector<uint64_t> frames;
    int stopped = playNoting("sounds/short.mp3", frames);
    playNoting("sounds/long.mp3", frames);
    playNoting("sounds/music.mp3", frames);
    int uncached = playNoting("sounds/other.mp3", frames);
    host->step(1, 0.1f);
    AudioEngine::stop(stopped);
    AudioEngine::uncache("sounds/other.mp3");
    EXPECT_EQ(AudioEngine::getState(stopped), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(uncached), State::ERROR);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);
    AudioEngine::stopAll();
    host->step(50, 0.1f);
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(AudioLog::getInstance()->count("finish"), 0);
}

// Failed plays are still logged, with the id -1 and the arguments as requested. Calls made with
// the invalid id must be harmless, and a callback set on it must never run, which FAIL() would
// report.
TEST_F(AudioTest, MissingFileGivesInvalidIdAndIsRecorded)
{
    EXPECT_EQ(AudioEngine::play2d("sounds/missing.mp3", false, 0.5f), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(""), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(AudioEngine::INVALID_AUDIO_ID), State::ERROR);
    AudioEngine::stop(AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setFinishCallback(AudioEngine::INVALID_AUDIO_ID, [](int, const std::string&) { FAIL(); });
    host->step(100, 0.1f);
    auto plays = AudioLog::getInstance()->entries("play2d");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].file, "sounds/missing.mp3");
    EXPECT_EQ(plays[0].id, -1);
    EXPECT_EQ(plays[0].args, "loop=0 volume=0.5");
    EXPECT_EQ(AudioPlayer::getInstance()->playEffect("sounds/missing.mp3"), -1);
    // Building a std::string from a null pointer is not allowed, so the players have to catch null
    // before any such conversion. A typed variable makes the argument a const char*.
    const char* none = nullptr;
    EXPECT_EQ(AudioEngine::play2d(none), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioPlayer::getInstance()->playEffect(none), -1);
    AudioPlayer::getInstance()->playBackgroundMusic(none);
    EXPECT_FALSE(AudioPlayer::getInstance()->isBackgroundMusicPlaying());
}

// A sound whose file is missing, played again and again, is logged each time without allocating.
TEST_F(AudioTest, ReplayingAMissingSoundAllocatesNothing)
{
    // The name is too long for the inline room of the common std::string implementations, so
    // copying it into a new string would show up as an allocation.
    const std::string file = "sounds/missing_effect_with_a_long_name.mp3";
    AudioEngine::play2d(file, true, 0.25f); // reported once
    int invalid = 0;
    eng::test::AllocationCount::start();
    for (int i = 0; i < 20; ++i)
        invalid += AudioEngine::play2d(file, true, 0.25f) == AudioEngine::INVALID_AUDIO_ID;
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    EXPECT_EQ(invalid, 20);
    const std::vector<eng::AudioLogEntry> plays = AudioLog::getInstance()->entries("play2d");
    ASSERT_EQ(plays.size(), 21u);
    EXPECT_EQ(plays.back().file, file);
    EXPECT_EQ(plays.back().args, "loop=1 volume=0.25");
    EXPECT_EQ(plays.back().id, AudioEngine::INVALID_AUDIO_ID);
}

// The first play of a sound that is not shipped, in the middle of a round, allocates nothing:
// its report and its log entry go into the room kept for them.
TEST_F(AudioTest, TheFirstPlayOfAMissingSoundAllocatesNothing)
{
    // A miss under another name gets the first-use work done before counting starts, while the
    // name counted below is still new to the log.
    AudioEngine::play2d("sounds/missing_before_the_round.mp3", false, 1.0f);
    const std::string file = "sounds/lucky_football/keeper_dives_to_the_left.mp3";
    eng::test::AllocationCount::start();
    const int id = AudioEngine::play2d(file, false, 1.0f);
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    EXPECT_EQ(id, AudioEngine::INVALID_AUDIO_ID);
    const std::vector<eng::AudioLogEntry> plays = AudioLog::getInstance()->entries("play2d");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays.back().file, file);
    EXPECT_EQ(plays.back().args, "loop=0 volume=1");
}

// Switching the loop off must not end the sound at once, although 1.3 s is already beyond its
// length of 0.5 s. Only the position within the current round counts: 1.3 - 2 * 0.5 = 0.3, which
// leaves 0.2 s to play.
TEST_F(AudioTest, LoopingSoundRunsUntilTheLoopIsSwitchedOff)
{
    std::vector<uint64_t> frames;
    uint64_t start = frame();
    int id = playNoting("sounds/short.mp3", frames, true);
    host->step(13, 0.1f); // 1.3 s: in the third round
    EXPECT_TRUE(frames.empty());
    EXPECT_TRUE(AudioEngine::isLoop(id));
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.3, 1e-5);
    AudioEngine::setLoop(id, false);
    host->step(5, 0.1f);
    // The round in progress ends at 1.5 s.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0] - start, 15u);
}

// One step of 1 s passes both ends, 0.3 and 0.5, so the callbacks must follow the end times and
// not the order in which the sounds were started.
TEST_F(AudioTest, FinishesInOneFrameCallBackByEndTimeAndMayStartSounds)
{
    AudioDurations::getInstance()->setDuration("sounds/other.mp3", 0.3);
    std::vector<std::string> order;
    int first = AudioEngine::play2d("sounds/short.mp3");  // ends 0.5
    int second = AudioEngine::play2d("sounds/other.mp3"); // ends 0.3
    int chained = AudioEngine::INVALID_AUDIO_ID;
    AudioEngine::setFinishCallback(first, [&](int id, const std::string& file) {
        EXPECT_EQ(id, first);
        // The id is already retired when its own callback runs.
        EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
        order.push_back(file);
        chained = AudioEngine::play2d("sounds/short.mp3");
    });
    AudioEngine::setFinishCallback(second, [&](int, const std::string& file) { order.push_back(file); });
    // The chained sound begins at the clock of this frame, 1.0, and not at the 0.5 where its
    // predecessor was due to end. It therefore survives this step and ends at 1.5, in the next
    // one.
    host->step(1, 1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"sounds/other.mp3", "sounds/short.mp3"}));
    ASSERT_NE(chained, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(chained), State::PLAYING);
    host->step(1, 0.5f);
    EXPECT_EQ(AudioEngine::getState(chained), State::ERROR);
}

// The play at 0.5 s is due at 1.0 s. Pause and resume fall into the same frame and so do not move
// that end.
TEST_F(AudioTest, IdPlayerRecordsCallsWithTheClock)
{
    host->step(2, 0.25f);
    int id = AudioEngine::play2d("sounds/short.mp3", false, 0.8f);
    AudioEngine::setVolume(id, 1.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 1.0f);
    host->step(1, 0.25f);
    AudioEngine::pause(id);
    AudioEngine::resume(id);
    host->step(2, 0.25f);
    auto entries = AudioLog::getInstance()->entries();
    std::vector<std::string> calls;
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.player, "AudioEngine");
        calls.push_back(entry.call);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"play2d", "setVolume", "pause", "resume", "finish"}));
    EXPECT_DOUBLE_EQ(entries[0].time, 0.5);
    EXPECT_EQ(entries[0].id, id);
    EXPECT_EQ(entries[0].args, "loop=0 volume=0.8");
    // The log keeps the volume as requested, 1.5, while the sound itself uses the value limited to
    // 1.0.
    EXPECT_EQ(entries[1].args, "volume=1.5");
    EXPECT_DOUBLE_EQ(entries[2].time, 0.75);
    EXPECT_DOUBLE_EQ(entries[4].time, 1.0);
    EXPECT_EQ(entries[4].file, "sounds/short.mp3");
}

// Paused seconds do not count towards the 3 s: after four steps only 2 s have been played, and the
// fifth step completes the third.
TEST_F(AudioTest, SimplePlayerMusicEndsPausesAndStops)
{
    AudioPlayer* player = AudioPlayer::getInstance();
    player->playBackgroundMusic("sounds/music.mp3", false); // 3 s
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    host->step(1, 1.0f);
    player->pauseBackgroundMusic();
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    host->step(2, 1.0f);
    player->resumeBackgroundMusic();
    host->step(1, 1.0f);
    EXPECT_TRUE(player->isBackgroundMusicPlaying()); // 2 s played, 2 s paused
    host->step(1, 1.0f);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());

    player->playBackgroundMusic("sounds/music.mp3", true);
    // Ten seconds are more than three rounds of the 3 s track, so a track that did not loop would
    // have ended.
    host->step(10, 1.0f);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    player->stopBackgroundMusic(true);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_EQ(player->getBackgroundMusicFile(), "");

    player->playBackgroundMusic("sounds/missing.mp3", true);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
}

// The step of 1 s ends the 0.5 s effect but not the looping one. Pausing makes an effect count as
// not playing, though it can be resumed.
TEST_F(AudioTest, SimplePlayerEffectsAndRecordedCalls)
{
    AudioPlayer* player = AudioPlayer::getInstance();
    int once = player->playEffect("sounds/short.mp3", false, 1.0f, 0.0f, 1.0f);
    int looped = player->playEffect("sounds/long.mp3", true, 1.5f, -0.5f, 0.25f);
    EXPECT_GT(once, 0);
    EXPECT_NE(once, looped);
    player->setEffectsVolume(-2.0f);
    EXPECT_FLOAT_EQ(player->getEffectsVolume(), 0.0f);
    player->setBackgroundMusicVolume(0.5f);
    host->step(1, 1.0f);
    EXPECT_FALSE(player->isEffectPlaying(once));
    EXPECT_TRUE(player->isEffectPlaying(looped));
    player->pauseAllEffects();
    EXPECT_FALSE(player->isEffectPlaying(looped));
    player->resumeAllEffects();
    player->stopAllEffects();
    EXPECT_EQ(player->getPlayingEffectCount(), 0);

    auto entries = AudioLog::getInstance()->entries();
    std::vector<std::string> calls;
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.player, "AudioPlayer");
        calls.push_back(entry.call);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"playEffect", "playEffect", "setEffectsVolume",
                                               "setBackgroundMusicVolume", "finish", "pauseAllEffects",
                                               "resumeAllEffects", "stopAllEffects"}));
    EXPECT_EQ(entries[1].args, "loop=1 pitch=1.5 pan=-0.5 gain=0.25");
    EXPECT_EQ(entries[1].id, looped);
    // Here the limited value is logged, 0 for the requested -2, unlike AudioEngine's setVolume,
    // which logs the request.
    EXPECT_EQ(entries[2].args, "volume=0");
    EXPECT_EQ(entries[4].id, once);
    // A finish carries the clock of the frame that noticed it, 1.0, and not the moment the effect
    // was due, 0.5.
    EXPECT_DOUBLE_EQ(entries[4].time, 1.0);
}

// The sound begun before the rebuild and the one begun after it must both end. Only the number of
// callbacks is checked, since frame() now reads the counter of the new director.
TEST_F(AudioTest, SoundsKeepTickingAfterTheDirectorIsRebuilt)
{
    std::vector<uint64_t> frames;
    playNoting("sounds/short.mp3", frames);
    eng::Director::destroyInstance();
    eng::Director::getInstance();
    int id = playNoting("sounds/short.mp3", frames);
    for (int i = 0; i < 10; ++i)
        eng::Director::getInstance()->mainLoop(0.1f);
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    EXPECT_EQ(frames.size(), 2u);
}

} // namespace

namespace {

// A long session keeps only the latest commands: the record does not grow without end.
TEST(AudioLogTest, KeepsTheLatestEntriesOnly)
{
    // No fixture is in use here, so the test drops the log itself, both for an empty start and to
    // leave nothing behind.
    AudioLog::destroyInstance();
    AudioLog* log = AudioLog::getInstance();
    const int total = static_cast<int>(AudioLog::kMaxEntries) + 10;
    for (int i = 0; i < total; ++i)
        log->record("AudioEngine", "play2d", "sounds/short.mp3", i, "");
    const std::vector<eng::AudioLogEntry> entries = log->entries();
    ASSERT_EQ(entries.size(), AudioLog::kMaxEntries);
    // Ids run from 0 to kMaxEntries + 9. The ten oldest, 0 to 9, have been pushed out, so the
    // first one kept is 10.
    EXPECT_EQ(entries.front().id, 10);
    EXPECT_EQ(entries.back().id, total - 1);
    // The count covers the entries still kept, not everything ever recorded.
    EXPECT_EQ(log->count("play2d"), static_cast<int>(AudioLog::kMaxEntries));
    AudioLog::destroyInstance();
}

} // namespace

namespace {

// A command met before is logged in the room the log keeps, also before the log is full.
TEST(AudioLogTest, RepeatedCommandsAreLoggedWithoutAllocating)
{
    AudioLog::destroyInstance();
    AudioLog* log = AudioLog::getInstance();
    const std::string file = "sounds/effects/coin_collected_long_name.mp3";
    // The first record brings in the texts. The 99 that follow repeat them with new ids, while the
    // log is still filling up.
    log->record("AudioEngine", "play2d", file, 0, "loop=1 volume=0.25");
    eng::test::AllocationCount::start();
    for (int i = 1; i < 100; ++i)
        log->record("AudioEngine", "play2d", file, i, "loop=1 volume=0.25");
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    const std::vector<eng::AudioLogEntry> entries = log->entries();
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries[57].id, 57);
    EXPECT_EQ(entries[57].player, "AudioEngine");
    EXPECT_EQ(entries[57].call, "play2d");
    EXPECT_EQ(entries[57].file, file);
    EXPECT_EQ(entries[57].args, "loop=1 volume=0.25");
    AudioLog::destroyInstance();
}

// Texts no entry names any more are dropped along the way; the entries kept read the same.
TEST(AudioLogTest, ALongSessionOfNewNamesKeepsTheLatestEntriesWhole)
{
    AudioLog::destroyInstance();
    AudioLog* log = AudioLog::getInstance();
    // Enough records to replace the whole log several times. File and argument texts are new in
    // every record, while the player and the two call names recur and must stay readable
    // throughout.
    const int total = 4 * static_cast<int>(AudioLog::kMaxEntries) + 7;
    for (int i = 0; i < total; ++i)
        log->record("AudioPlayer", i % 2 ? "playEffect" : "setVolume", "sounds/s" + std::to_string(i) + ".mp3", i,
                    "volume=" + std::to_string(i));
    const std::vector<eng::AudioLogEntry> entries = log->entries();
    ASSERT_EQ(entries.size(), AudioLog::kMaxEntries);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // Maps a position in the log back to the number it was recorded with: position 0 holds 3 *
        // kMaxEntries + 7, and the last position holds total - 1.
        const int i = total - static_cast<int>(AudioLog::kMaxEntries) + static_cast<int>(k);
        ASSERT_EQ(entries[k].id, i);
        ASSERT_EQ(entries[k].file, "sounds/s" + std::to_string(i) + ".mp3");
        ASSERT_EQ(entries[k].args, "volume=" + std::to_string(i));
        ASSERT_EQ(entries[k].call, i % 2 ? "playEffect" : "setVolume");
        ASSERT_EQ(entries[k].player, "AudioPlayer");
    }
    // The kept numbers are consecutive and the odd ones were recorded as "playEffect", hence half
    // of them. Were kMaxEntries odd, the first number kept would be even, and the half rounded
    // down would still be right.
    EXPECT_EQ(log->count("playEffect", "AudioPlayer"), static_cast<int>(AudioLog::kMaxEntries) / 2);
    AudioLog::destroyInstance();
}

// Names met for the first time are logged in kept room, also after the log was cleared.
TEST(AudioLogTest, NewNamesAreLoggedWithoutAllocating)
{
    AudioLog::destroyInstance();
    AudioLog* log = AudioLog::getInstance();
    const std::string files[] = {"sounds/effects/first_new_name.mp3", "sounds/effects/second_new_name.mp3"};
    for (const std::string& file : files) {
        // The known name is recorded before counting, so just the new file name is unfamiliar in
        // the counted call. The second pass repeats this on a log emptied by clear(), which must
        // still have room for a new text.
        log->record("AudioEngine", "play2d", "sounds/known.mp3", 0, "loop=0");
        eng::test::AllocationCount::start();
        log->record("AudioEngine", "play2d", file, 1, "loop=0");
        EXPECT_EQ(0, eng::test::AllocationCount::stop()) << file;
        const std::vector<eng::AudioLogEntry> entries = log->entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].file, "sounds/known.mp3");
        EXPECT_EQ(entries[1].file, file);
        EXPECT_EQ(entries[1].args, "loop=0");
        log->clear();
    }
    AudioLog::destroyInstance();
}

} // namespace
