/*
 * Checks how command-line words and environment variables become the settings of a host run, and
 * how a run ends when it cannot reach its goal. The option tests hand parse a word list and a
 * map-backed lookup in place of the real environment, then read the getters; several reuse one
 * options object to show that a parse keeps nothing from the one before. The runner test feeds
 * parsed options to three runners in turn and compares exit codes, frame counts and log lines.
 * These runs touch process-wide singletons, which is why the test ends by dropping some of them.
 */
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "app/HostOptions.h"
#include "app/HostRunner.h"
#include "framework/TKDebugSetting.h"
#include "framework/TKKeys.h"
#include "tests/support/Recorders.h"
#include "tests/support/TempDir.h"
#include "engine/2d/Director.h"
#include "engine/files/Files.h"

namespace {

using Env = std::map<std::string, std::string>;

// The returned function keeps a reference to the map, so the map must outlive it; a temporary
// passed here would dangle once the full expression ends.
HostOptions::EnvLookup lookup(const Env& env)
{
    return [&env](const char* name) -> const char* {
        auto it = env.find(name);
        // Null means the variable is not set, as with getenv, and stays distinct from a variable
        // set to an empty string.
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

TEST(HostOptionsTest, Defaults)
{
    Env env{{"HOME", "/home/u"}};
    HostOptions options;
    ASSERT_EQ(options.parse({}, lookup(env)), HostOptions::Result::Run);
    EXPECT_EQ(options.resourceDir(), std::string(RAVENMOOR_SOURCE_DIR) + "/res");
    EXPECT_EQ(options.writableDir(), "/home/u/.local/share/ravenmoor");
    EXPECT_EQ(options.frameCount(), HostOptions::kMainRunFrames);
    EXPECT_FALSE(options.paced());
    EXPECT_FALSE(options.stopAtLogin());
    EXPECT_TRUE(options.backEnd().empty());

    // HOME is still set, so this parse shows that XDG_DATA_HOME takes precedence and that only the
    // application folder is appended to it.
    env["XDG_DATA_HOME"] = "/data";
    ASSERT_EQ(options.parse({}, lookup(env)), HostOptions::Result::Run);
    EXPECT_EQ(options.writableDir(), "/data/ravenmoor");
}

TEST(HostOptionsTest, ValidOptions)
{
    Env env;
    HostOptions options;
    ASSERT_EQ(options.parse({"--res", "/r", "--writable", "/w", "--frames", "3", "--paced"}, lookup(env)),
              HostOptions::Result::Run);
    EXPECT_EQ(options.resourceDir(), "/r");
    EXPECT_EQ(options.writableDir(), "/w");
    EXPECT_EQ(options.frameCount(), 3);
    EXPECT_TRUE(options.paced());

    // Seconds become frames at 60 per second: 2.5 * 60 = 150.
    ASSERT_EQ(options.parse({"--seconds", "2.5"}, lookup(env)), HostOptions::Result::Run);
    EXPECT_EQ(options.frameCount(), 150);
    EXPECT_FALSE(options.paced()); // parse starts over

    EXPECT_EQ(options.parse({"--frames", "1", "--help"}, lookup(env)), HostOptions::Result::Help);
}

TEST(HostOptionsTest, BadUsageIsAnError)
{
    // Beside missing and malformed values, the list holds combinations: a frame count together
    // with seconds, tracking without a back end, and stopping at login with a back end. "12x" must
    // fail as a whole rather than be read as 12.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},          {"--frames"},           {"--frames", "-1"},    {"--frames", "12x"},
        {"--frames", ""},     {"--seconds", "abc"},   {"--seconds", "-2"},   {"--seconds", "nan"},
        {"--res"},            {"--res", ""},          {"--frames", "1", "--seconds", "1"},
        {"positional"},
        {"--backend"},        {"--backend", "ftp://x"}, {"--backend", "127.0.0.1:80"},
        {"--backend", "http://"}, {"--tracking", "http://a/"}, {"--stop-at-login", "--backend", "http://a/"},
    };
    Env env;
    for (const auto& args : cases) {
        // A new object for each case keeps an earlier case's error text from satisfying the check
        // below.
        HostOptions options;
        EXPECT_EQ(options.parse(args, lookup(env)), HostOptions::Result::Error) << args[0];
        EXPECT_FALSE(options.error().empty()) << args[0];
    }
}

TEST(HostOptionsTest, DebugPathsAreOffUnlessAsked)
{
    Env env;
    HostOptions options;
    ASSERT_EQ(options.parse({}, lookup(env)), HostOptions::Result::Run);
    EXPECT_FALSE(options.debug());
    ASSERT_EQ(options.parse({"--debug", "--frames", "1"}, lookup(env)), HostOptions::Result::Run);
    EXPECT_TRUE(options.debug());
    ASSERT_EQ(options.parse({"--frames", "1"}, lookup(env)), HostOptions::Result::Run);
    EXPECT_FALSE(options.debug());
    EXPECT_NE(HostOptions::usage().find("--debug"), std::string::npos);
}

TEST(HostOptionsTest, MainRunOptions)
{
    Env env;
    HostOptions options;
    ASSERT_EQ(options.parse({"--stop-at-login"}, lookup(env)), HostOptions::Result::Run);
    EXPECT_TRUE(options.stopAtLogin());
    // The stop-at-login flag of the parse before must be gone here, since together with a back end
    // it is a usage error.
    ASSERT_EQ(options.parse({"--backend", "http://127.0.0.1:9/", "--tracking", "https://127.0.0.1:10/"}, lookup(env)),
              HostOptions::Result::Run);
    EXPECT_EQ(options.backEnd(), "http://127.0.0.1:9/");
    EXPECT_EQ(options.tracking(), "https://127.0.0.1:10/");
    EXPECT_FALSE(options.stopAtLogin());
    ASSERT_EQ(options.parse({"--seconds", "10"}, lookup(env)), HostOptions::Result::Run);
    EXPECT_EQ(options.frameCount(), 600);
    EXPECT_TRUE(options.backEnd().empty()) << "parse starts over";
}

TEST(HostRunnerTest, EndsBeforeItsGoalWithoutTheScreensOrFrames)
{
    eng::test::TempDir temp;
    std::filesystem::create_directories(temp.file("res"));
    Env env;
    HostOptions options;
    // Neither "w" nor "w/x" exists yet; the run has to create both levels.
    ASSERT_EQ(options.parse({"--res", temp.file("res"), "--writable", temp.file("w/x"), "--frames", "50"},
                            lookup(env)),
              HostOptions::Result::Run);
    eng::test::LogRecorder log;
    HostRunner runner(options);
    // Code 3 stands for a run that started but ended before its goal. The missing button ends it
    // after one frame, not after the 50 allowed.
    EXPECT_EQ(runner.run(), 3) << "no layouts: the login screen has no offline-play button";
    EXPECT_EQ(runner.framesRun(), 1);
    EXPECT_TRUE(log.contains("GameSceneBase::ShowLoginLayer ---------"));
    EXPECT_TRUE(log.contains("host: the offline-play button is missing"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("w/x")));
    EXPECT_EQ(eng::Director::peekInstance(), nullptr);

    // Without --res the default resource folder is used again, so this run gets past the missing
    // button and uses up its five frames instead.
    ASSERT_EQ(options.parse({"--writable", temp.file("w2"), "--frames", "5"}, lookup(env)), HostOptions::Result::Run);
    HostRunner shortRun(options);
    EXPECT_EQ(shortRun.run(), 3);
    EXPECT_EQ(shortRun.framesRun(), 5);
    EXPECT_TRUE(log.contains("host: the frames ran out before the run reached its end"));

    ASSERT_EQ(options.parse({"--res", temp.file("missing"), "--writable", temp.file("w"), "--frames", "5"},
                            lookup(env)),
              HostOptions::Result::Run);
    // A missing resource folder fails before the first frame, which gives code 1 rather than 3.
    HostRunner failing(options);
    EXPECT_EQ(failing.run(), 1);
    EXPECT_EQ(failing.framesRun(), 0);
    EXPECT_FALSE(TKDebugSetting::IsOn());
    // The keys were looked for in the empty resource folder: later runs read them again.
    TKKeys::destroyInstance();
    eng::Files::destroyInstance();
}

} // namespace
