/*
 * Checks the life of a ParticleSystem in simulated time: how long it emits, when it leaves the
 * scene, how many particles are alive, and what it reads from property lists. Emitters are built
 * by emitter() or loaded from files written by the test, added to the scene of a test::Host, and
 * advanced by host.step() with a chosen frame time. An emitter becomes inactive once its duration
 * has passed, and with auto-removal on it leaves its parent after the longest possible particle
 * life has passed as well. The last test feeds extreme numbers through the parser and then runs
 * the resulting emitters.
 */
#include <cfloat>
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Scene.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Clock.h"
#include "engine/files/Files.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"
#include "support/Recorders.h"

using namespace eng;

namespace {

// Frames of dt summed the way the clock sums them, until the total reaches `seconds`.
int framesUntil(double seconds, float dt)
{
    // The total is a double although dt is a float, so rounding errors stay tiny, and the 1e-6
    // absorbs what is left. With dt 0.07 and 0.2 + 0.33 + 0.1 seconds, nine frames give a sum a
    // hair below the total; the tolerance accepts it, where an exact comparison would ask for a
    // tenth frame.
    double clock = 0;
    int frames = 0;
    while (clock + 1e-6 < seconds) {
        clock += dt;
        ++frames;
    }
    // A duration of zero still needs one frame, because the emitter notices its end only when it
    // is advanced.
    return std::max(frames, 1);
}

// Emits 10 particles a second with room for 50. The lives used in these tests are about a second
// at most, so the cap does not interfere unless a test lowers it.
ParticleSystem* emitter(float duration, float life, float lifeVar)
{
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(50);
    system->setDuration(duration);
    system->setLife(life);
    system->setLifeVar(lifeVar);
    system->setEmissionRate(10);
    return system;
}

} // namespace

struct EmitterTiming {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    float dt;
    float duration, life, lifeVar;
};

class ParticleSystemTimingTest : public ::testing::TestWithParam<EmitterTiming> {
protected:
    // Built anew for each parameter, so each case starts with a fresh host.
    test::Host host;
};

TEST_P(ParticleSystemTimingTest, StopsAtDurationAndLeavesAfterLastParticle)
{
    const EmitterTiming& c = GetParam();
    ParticleSystem* system = emitter(c.duration, c.life, c.lifeVar);
    system->setAutoRemoveOnFinish(true);
    host.add(system);
    // Keeps the emitter alive after the scene lets go of it, so it can still be queried in the
    // last frame and after it.
    RefPtr<ParticleSystem> hold(system);

    const int inactiveFrame = framesUntil(c.duration, c.dt);
    // The variance is added in full: removal waits for the longest life a particle could have
    // drawn, not for the lives actually drawn, so the frame is predictable. For "tenth" the
    // emitter stops in frame 10 and leaves in frame 20; for "long_frame" both happen in frame 1.
    const int removeFrame = framesUntil(static_cast<double>(c.duration) + c.life + c.lifeVar, c.dt);
    for (int frame = 1; frame <= removeFrame; ++frame) {
        SCOPED_TRACE(frame);
        host.step(1, c.dt);
        EXPECT_EQ(system->isActive(), frame < inactiveFrame);
        EXPECT_EQ(system->getParent() != nullptr, frame < removeFrame);
    }
    EXPECT_EQ(host.scene()->getChildrenCount(), 0u);
    // Further frames after removal must not start the emitter again.
    host.step(3, c.dt);
    EXPECT_FALSE(system->isActive());
}

INSTANTIATE_TEST_SUITE_P(Frames, ParticleSystemTimingTest,
                         ::testing::Values(EmitterTiming{"sixtieth", 1.0f / 60, 0.5f, 1.0f, 0.25f},
                                           EmitterTiming{"thirtieth", 1.0f / 30, 0.3f, 0.7f, 0.0f},
                                           EmitterTiming{"tenth", 0.1f, 1.0f, 0.5f, 0.5f},
                                           EmitterTiming{"uneven", 0.07f, 0.2f, 0.33f, 0.1f},
                                           EmitterTiming{"long_frame", 1.0f, 0.5f, 0.25f, 0.0f},
                                           EmitterTiming{"zero_duration", 1.0f / 60, 0.0f, 0.1f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystemTest, AddedDuringAFrameFirstAdvancesInTheNext)
{
    test::Host host;
    ParticleSystem* system = emitter(0.5f, 0.2f, 0);
    // Holds the emitter until the callback adds it to the scene, and again after its automatic
    // removal.
    RefPtr<ParticleSystem> hold(system);
    system->setAutoRemoveOnFinish(true);
    // The zero delay makes the callback run within the next step, so the emitter joins the scene
    // in the middle of a frame. That frame's 0.1 s must not count towards its age.
    host.scene()->scheduleOnce([&](float) { host.add(system); }, 0, "add");
    host.step(1, 0.1f);
    ASSERT_EQ(system->getParent(), host.scene());
    EXPECT_DOUBLE_EQ(system->getElapsed(), 0.0);
    // Added at 0.1 s: inactive at 0.6 s, gone at 0.8 s.
    host.step(5, 0.1f);
    EXPECT_FALSE(system->isActive());
    host.step(1, 0.1f);
    EXPECT_NE(system->getParent(), nullptr);
    host.step(1, 0.1f);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST(ParticleSystemTest, StopSystemEndsAnEndlessEmitter)
{
    test::Host host;
    ParticleSystem* endless = emitter(ParticleSystem::DURATION_INFINITY, 0.5f, 0.1f);
    ParticleSystem* kept = emitter(ParticleSystem::DURATION_INFINITY, 0.5f, 0.1f);
    endless->setAutoRemoveOnFinish(true);
    host.add(endless);
    host.add(kept);
    RefPtr<ParticleSystem> hold(endless);

    // 600 steps of 0.1 s are far beyond any particle's life, so staying active shows that the
    // infinite duration does not run out.
    host.step(600, 0.1f);
    EXPECT_TRUE(endless->isActive());
    EXPECT_TRUE(kept->isActive());

    endless->stopSystem();
    kept->stopSystem();
    EXPECT_FALSE(endless->isActive());
    // Stopped at 60 s: the last particle is gone at 60.6 s.
    host.step(5, 0.1f);
    EXPECT_EQ(endless->getParent(), host.scene());
    host.step(1, 0.1f);
    EXPECT_EQ(endless->getParent(), nullptr);
    // Without auto-removal a finished emitter stays in the scene, which lets resetSystem() start
    // it again in place.
    EXPECT_EQ(kept->getParent(), host.scene());

    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    EXPECT_DOUBLE_EQ(kept->getElapsed(), 0.0);
}

TEST(ParticleSystemTest, ResetAfterTheEndStartsAgain)
{
    test::Host host;
    ParticleSystem* system = emitter(0.2f, 0.1f, 0);
    host.add(system);
    // The duration of 0.2 s is over after two steps; the third shows that the emitter stays
    // inactive.
    host.step(3, 0.1f);
    EXPECT_FALSE(system->isActive());
    system->resetSystem();
    // After the reset the age counts from zero again: 0.1 s is still within the duration, and 0.2
    // s ends it.
    host.step(1, 0.1f);
    EXPECT_TRUE(system->isActive());
    host.step(1, 0.1f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), host.scene()); // not auto-removed
}

TEST(ParticleSystemTest, ParticleCountFollowsRateAndLife)
{
    test::Host host;
    ParticleSystem* system = emitter(2.0f, 1.0f, 0);
    // Replaces the 50 set by emitter(). Rate times life would allow 10 particles at once, so a
    // total of 8 makes the cap visible.
    system->setTotalParticles(8);
    host.add(system);
    host.step(5, 0.1f);
    // 10 particles a second for 0.5 s, none of them old enough to die.
    EXPECT_EQ(system->getParticleCount(), 5);
    host.step(10, 0.1f);
    EXPECT_EQ(system->getParticleCount(), 8); // capped by the total
    EXPECT_TRUE(system->isFull());
    host.step(10, 0.1f); // stopped at 2 s
    EXPECT_EQ(system->getParticleCount(), 5);
    host.step(10, 0.1f);
    // At 3.5 s, even a particle emitted at the very end, at 2 s, has outlived its life of 1 s.
    EXPECT_EQ(system->getParticleCount(), 0);
}

TEST(ParticleSystemTest, PropertyListGivesTheEmitter)
{
    test::Host host;
    const std::string dir = host.writablePath() + "fx/";
    Files::getInstance()->createDirectory(dir);
    test::writePngFile(dir + "spark.png", 16, 8);
    test::writeParticlePlist(dir + "burst.plist", {{"maxParticles", Value(40)},
                                                   {"duration", Value(1.5)},
                                                   {"particleLifespan", Value(0.5)},
                                                   {"particleLifespanVariance", Value(0.25)},
                                                   {"startParticleSize", Value(32.0)},
                                                   {"finishParticleSize", Value(4.0)},
                                                   {"blendFuncSource", Value(770)},
                                                   {"blendFuncDestination", Value(1)},
                                                   {"gravityy", Value(-98.0)},
                                                   {"textureFileName", Value("spark.png")}});
    // Has no duration, texture or blend entries, to show the defaults. Its explicit rate of 7 must
    // win over the derived 30 / 2 = 15.
    test::writeParticlePlist(dir + "rate.plist", {{"maxParticles", Value(30)},
                                                  {"particleLifespan", Value(2.0)},
                                                  {"emissionRate", Value(7.0)}});

    ParticleSystem* burst = ParticleSystem::create(dir + "burst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getTotalParticles(), 40);
    EXPECT_FLOAT_EQ(burst->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(burst->getLife(), 0.5f);
    EXPECT_FLOAT_EQ(burst->getLifeVar(), 0.25f);
    EXPECT_FLOAT_EQ(burst->getStartSize(), 32);
    EXPECT_FLOAT_EQ(burst->getEndSize(), 4);
    // The file gives no emissionRate, so the rate is derived: 40 / 0.5 = 80.
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 80); // max / life
    EXPECT_EQ(burst->getBlendFunc(), BlendFunc::ADDITIVE);
    EXPECT_TRUE(burst->isBlendAdditive());
    EXPECT_EQ(burst->getGravity(), Vec2(0, -98));
    ASSERT_NE(burst->getTexture(), nullptr);
    EXPECT_EQ(burst->getTexture()->getPixelsWide(), 16);
    // The bare file name was resolved against the property list's own directory, and the texture
    // is cached under that full path.
    EXPECT_EQ(burst->getTexture(), TextureCache::getInstance()->getTextureForKey(dir + "spark.png"));
    EXPECT_TRUE(burst->isActive());

    ParticleSystem* rate = ParticleSystem::create(dir + "rate.plist");
    ASSERT_NE(rate, nullptr);
    EXPECT_FLOAT_EQ(rate->getEmissionRate(), 7);
    EXPECT_FLOAT_EQ(rate->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(rate->getTexture(), nullptr);

    burst->setBlendAdditive(false);
    EXPECT_EQ(burst->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    burst->setBlendFunc(BlendFunc::DISABLE);
    EXPECT_FALSE(burst->isBlendAdditive());
    EXPECT_EQ(burst->getBlendFunc(), BlendFunc::DISABLE);
}

TEST(ParticleSystemTest, MissingOrBrokenPropertyListGivesNull)
{
    test::Host host;
    test::writeParticlePlist(host.writableFile("empty.plist"), {});
    // Breaks off inside the key element, so the text is not well-formed XML.
    test::writeText(host.writableFile("broken.plist"), "<plist><dict><key>maxParticles");
    const std::string missingFile = host.writableFile("no_such_effect.plist");
    test::LogRecorder logs;
    EXPECT_EQ(ParticleSystem::create(missingFile), nullptr);
    // The repeat is deliberate: the log may name a missing file only once, however often it is
    // asked for.
    EXPECT_EQ(ParticleSystem::create(missingFile), nullptr);
    EXPECT_EQ(ParticleSystem::create(host.writableFile("empty.plist")), nullptr);
    EXPECT_EQ(ParticleSystem::create(host.writableFile("broken.plist")), nullptr);
    EXPECT_EQ(ParticleSystem::create(""), nullptr);
    int missing = 0;
    // Counts only lines naming this one path, so messages about the other files do not disturb the
    // result.
    for (const std::string& line : logs.lines())
        missing += line.find("ParticleSystem: cannot find \"" + missingFile + "\"") != std::string::npos ? 1 : 0;
    EXPECT_EQ(missing, 1);
}

TEST(ParticleSystemTest, PausedEmitterDoesNotAge)
{
    test::Host host;
    ParticleSystem* system = emitter(0.5f, 0.1f, 0);
    host.add(system);
    host.step(2, 0.1f);
    system->pause();
    // These 10 steps last 1 s, twice the duration, so an emitter that aged while paused would be
    // inactive afterwards.
    host.step(10, 0.1f);
    EXPECT_TRUE(system->isActive());
    system->resume();
    // 0.2 s before the pause and 0.3 s now make up the 0.5 s duration.
    host.step(3, 0.1f);
    EXPECT_FALSE(system->isActive());
}

namespace {

// A property list whose dictionary holds the given entries, written as text.
std::string emitterXml(const std::string& entries)
{
    return "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

// Takes the number as text, so that "nan", "inf" or "1e30" reach the parser exactly as a file
// would spell them.
std::string real(const char* key, const char* value)
{
    return std::string("<key>") + key + "</key><real>" + value + "</real>";
}

struct OutOfRangeEmitter {
    const char* name;
    std::string entries;
    // Otherwise the expected particle total, which is also the upper bound for living particles
    // when the case is run.
    int total; // 0: no emitter
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*check)(const ParticleSystem& system);
};

void noCheck(const ParticleSystem&) {}

} // namespace

TEST(ParticleSystemTest, OutOfRangeNumbersAreClampedToTheirFields)
{
    // Put before the entries under test in cases that are not about the count, because an emitter
    // with a total of 0 is not created at all.
    const std::string ten = real("maxParticles", "10");
    // Numbers beyond a field's range end at its nearest limit: a count of 1e30 becomes INT_MAX,
    // and -1e30 becomes 0, which gives no emitter. NaN has no nearest limit and takes a fallback
    // instead, such as GRAVITY for the emitter type or 0 for a count. The tiny life matters
    // because the rate is derived from it: 100 / 1e-40 is more than a float can hold.
    const OutOfRangeEmitter cases[] = {
        {"huge count", real("maxParticles", "1e30"), INT_MAX, noCheck},
        {"infinite count", real("maxParticles", "inf"), INT_MAX, noCheck},
        {"count past 64 bits", "<key>maxParticles</key><integer>99999999999999999999</integer>", INT_MAX, noCheck},
        {"NaN count", real("maxParticles", "nan"), 0, noCheck},
        {"negative huge count", real("maxParticles", "-1e30"), 0, noCheck},
        {"minus infinite count", real("maxParticles", "-inf"), 0, noCheck},
        {"blend out of range", ten + real("blendFuncSource", "-1e30") + real("blendFuncDestination", "1e30"), 10,
         [](const ParticleSystem& s) {
             // Blend factors are unsigned, so the lower limit is 0 and not a negative number.
             EXPECT_EQ(s.getBlendFunc().src, 0u);
             EXPECT_EQ(s.getBlendFunc().dst, UINT_MAX);
         }},
        {"NaN blend", ten + real("blendFuncSource", "nan") + real("blendFuncDestination", "nan"), 10,
         [](const ParticleSystem& s) { EXPECT_EQ(s.getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED); }},
        {"huge emitter type", ten + real("emitterType", "1e30"), 10,
         [](const ParticleSystem& s) { EXPECT_EQ(s.getEmitterMode(), ParticleSystem::Mode::RADIUS); }},
        {"NaN emitter type", ten + real("emitterType", "nan"), 10,
         [](const ParticleSystem& s) { EXPECT_EQ(s.getEmitterMode(), ParticleSystem::Mode::GRAVITY); }},
        {"minus infinite emitter type", ten + real("emitterType", "-inf"), 10,
         [](const ParticleSystem& s) { EXPECT_EQ(s.getEmitterMode(), ParticleSystem::Mode::GRAVITY); }},
        {"tiny life", real("maxParticles", "100") + real("particleLifespan", "1e-40"), 100, noCheck},
        {"infinite rate", ten + real("particleLifespan", "1") + real("emissionRate", "inf"), 10,
         [](const ParticleSystem& s) { EXPECT_EQ(s.getEmissionRate(), FLT_MAX); }},
        {"sizes", ten + real("startParticleSize", "nan") + real("startParticleSizeVariance", "-1e300") +
                      real("finishParticleSize", "-1") + real("finishParticleSizeVariance", "inf"),
         10,
         [](const ParticleSystem& s) {
             EXPECT_EQ(s.getStartSize(), 0);
             // A variance may be negative, so it is limited to the float range and not raised to
             // 0.
             EXPECT_EQ(s.getStartSizeVar(), -FLT_MAX);
             // The -1 in the file is a marker here and must pass through unchanged, not be clamped
             // to 0 as a negative size.
             EXPECT_EQ(s.getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
             EXPECT_EQ(s.getEndSizeVar(), FLT_MAX);
         }},
        {"NaN times", ten + real("duration", "nan") + real("particleLifespan", "nan") +
                          real("particleLifespanVariance", "nan") + real("emissionRate", "nan"),
         10,
         [](const ParticleSystem& s) {
             // An unreadable duration means endless emission, while the other NaN times become 0.
             EXPECT_EQ(s.getDuration(), ParticleSystem::DURATION_INFINITY);
             EXPECT_EQ(s.getLife(), 0);
             EXPECT_EQ(s.getLifeVar(), 0);
             EXPECT_EQ(s.getEmissionRate(), 0);
         }},
        {"huge times", ten + real("duration", "1e300") + real("particleLifespan", "-1e300") +
                           real("speed", "inf") + real("gravityx", "-inf"),
         10,
         [](const ParticleSystem& s) {
             EXPECT_EQ(s.getDuration(), FLT_MAX);
             // A life cannot be negative, so -1e300 ends at 0, whereas the signed gravity below
             // goes down to -FLT_MAX.
             EXPECT_EQ(s.getLife(), 0);
             EXPECT_EQ(s.getSpeed(), FLT_MAX);
             EXPECT_EQ(s.getGravity().x, -FLT_MAX);
         }},
    };
    test::Host host;
    for (const OutOfRangeEmitter& c : cases) {
        SCOPED_TRACE(c.name);
        // One path is rewritten for each case, so create() has to read the file's current text
        // each time.
        const std::string file = host.writableFile("fx/odd.plist");
        ASSERT_TRUE(test::writeText(file, emitterXml(c.entries)));
        ParticleSystem* system = ParticleSystem::create(file);
        if (c.total == 0) {
            EXPECT_EQ(system, nullptr);
            continue;
        }
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTotalParticles(), c.total);
        c.check(*system);
        // Checked before and after running, since converting a huge rate or total to a particle
        // count could overflow into a negative number.
        EXPECT_GE(system->getParticleCount(), 0);
        host.add(system);
        host.step(3, 0.1f);
        EXPECT_GE(system->getParticleCount(), 0);
        EXPECT_LE(system->getParticleCount(), c.total);
        // Takes the emitter out of the shared host's scene, so the next case runs without it.
        system->removeFromParent();
    }
}
