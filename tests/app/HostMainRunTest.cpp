#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HostOptions.h"
#include "app/HostRunner.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "framework/BaseFunc.h"
#include "net/NetWebServices.h"
#include "net/TKFileDowndloader.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/TempDir.h"
#include "support/WebApiBackEnd.h"
#include "tests/login/LoginFixture.h"

namespace {

using eng::test::WebApiBackEnd;

// The host program's main run, as ./scripts/run.sh starts it, in a fresh writable folder.
class HostMainRunTest : public ::testing::Test {
protected:
    ~HostMainRunTest() override
    {
        // The run left no downloader behind on its (gone) director's scheduler.
        TKFileDowndloader::destroyInstance();
        eng::Settings::destroyInstance();
        eng::Files::destroyInstance();
    }
    int run(std::vector<std::string> args)
    {
        if (resArgs.empty())
            resArgs = {"--res", eng::test::Host::resDir()};
        args.insert(args.end(), resArgs.begin(), resArgs.end());
        args.insert(args.end(), {"--writable", temp.file("w")});
        EXPECT_EQ(options.parse(args, [](const char*) -> const char* { return nullptr; }), HostOptions::Result::Run);
        runner = std::make_unique<HostRunner>(options);
        return runner->run();
    }
    static WebApiBackEnd::Keys backEndKeys()
    {
        WebApiBackEnd::Keys keys;
        keys.signSecret = BaseFunc::getSecretKey();
        NetWebKeys::Text("web_client", "sign_constant", keys.packetConstant);
        return keys;
    }
    // Configuration, activation, no update.
    static void answerStartUp(WebApiBackEnd& backEnd)
    {
        backEnd.answer(1, logintest::ConfReply({0, 1, 2, 3, 4, 5}));
        backEnd.answerResult(2, 0);
        backEnd.answer(3, logintest::VersionReply(0));
    }
    const std::vector<std::string>& screens() const { return runner->play().screens(); }
    static bool has(const std::vector<std::string>& list, const std::string& item)
    {
        for (const std::string& entry : list)
            if (entry == item)
                return true;
        return false;
    }
    // Index of the first log line holding the fragment at or after `from` (-1 when none).
    long lineOf(const std::string& fragment, long from = 0) const
    {
        const std::vector<std::string> lines = log.lines();
        for (std::size_t i = static_cast<std::size_t>(from < 0 ? 0 : from); i < lines.size(); ++i)
            if (lines[i].find(fragment) != std::string::npos)
                return static_cast<long>(i);
        return -1;
    }

    eng::test::TempDir temp;
    eng::test::LogRecorder log;
    HostOptions options;
    std::vector<std::string> resArgs;
    std::unique_ptr<HostRunner> runner;
};

TEST_F(HostMainRunTest, AFirstStartPlaysAnOfflineMatchToItsResultScreen)
{
    ASSERT_EQ(run({}), 0);
    const HostPlay& play = runner->play();
    EXPECT_EQ(play.outcome(), "the offline match ended on its result screen");
    EXPECT_TRUE(has(screens(), "LoginLayer"));
    EXPECT_TRUE(has(screens(), "DevaDariviz_SingleGameLayer"));
    ASSERT_FALSE(screens().empty());
    EXPECT_EQ(screens().back(), HostPlay::kResultLayerName);
    EXPECT_GT(play.moves(), 0);
    EXPECT_GE(play.playerRank(), 1) << "the player is ranked";
    EXPECT_TRUE(log.contains("host: tap btnStartGame (offline play)"));
    EXPECT_TRUE(log.contains("host: result seat"));
    EXPECT_TRUE(log.contains("host: screens shown: "));
    EXPECT_LT(runner->framesRun(), HostOptions::kMainRunFrames);
}

// The host only taps: each tap is answered by the app's own handling, and the robots' turns and
// the result come from the game.
TEST_F(HostMainRunTest, TheRunTapsAndTheGamePlays)
{
    ASSERT_EQ(run({}), 0);
    const long offline = lineOf("host: tap btnStartGame (offline play)");
    ASSERT_GE(offline, 0);
    EXPECT_GT(lineOf("EnterGame=gameID[100]", offline), offline) << "the login screen's button entered the game";
    const long start = lineOf("host: tap btnStart (start the match)", offline);
    ASSERT_GT(start, offline);
    EXPECT_GT(lineOf("SetVuduMode PlayNum:2, Mode:1", start), start) << "the mode choice started the match";
    EXPECT_GT(lineOf("TurnToCurrentPlayer  iNowPos = [0]", start), start) << "the robot took turns";
    const long result = lineOf("host: screen " + std::string(HostPlay::kResultLayerName), start);
    EXPECT_GT(result, start);
    EXPECT_EQ(log.count("host: result seat"), 2) << "one line per seat of the two-player match";
    EXPECT_EQ(log.count("(the player) rank"), 1);
}

// A resource folder given relative to the working folder plays the same run.
TEST_F(HostMainRunTest, ARelativeResourceFolderPlaysTheSameRun)
{
    const std::string relative = std::filesystem::relative(eng::test::Host::resDir()).string();
    ASSERT_FALSE(relative.empty());
    ASSERT_NE(relative.front(), '/');
    resArgs = {"--res", relative};
    ASSERT_EQ(run({}), 0);
    EXPECT_EQ(runner->play().outcome(), "the offline match ended on its result screen");
    EXPECT_TRUE(log.contains("host: started (res " + std::filesystem::absolute(relative).lexically_normal().string()));
}

TEST_F(HostMainRunTest, ARunCanStopAtTheLoginScreen)
{
    ASSERT_EQ(run({"--stop-at-login"}), 0);
    EXPECT_EQ(runner->play().outcome(), "stopped at the login screen");
    ASSERT_FALSE(screens().empty());
    EXPECT_EQ(screens().back(), "LoginLayer");
    EXPECT_FALSE(log.contains("host: tap btnStartGame"));
    EXPECT_TRUE(log.contains("host: screen LoginLayer"));
    EXPECT_TRUE(log.contains("host: stopped at the login screen"));
}

TEST_F(HostMainRunTest, ARunLogsInAsAGuestAgainstTheBackEndGiven)
{
    WebApiBackEnd backEnd(backEndKeys());
    answerStartUp(backEnd);
    backEnd.answer(4, logintest::LoginReplyBytes(4, 321, "tok-321", "acc-321"));
    backEnd.answer(6, logintest::PlayerRecord());
    ASSERT_EQ(run({"--backend", backEnd.apiUrl(), "--tracking", backEnd.trackingUrl()}), 0);
    EXPECT_EQ(runner->play().outcome(), "logged in; the lobby is shown");
    ASSERT_FALSE(screens().empty());
    EXPECT_EQ(screens().back(), HostPlay::kLobbyLayerName);
    const long lobby = lineOf("host: screen LobbyLayer");
    ASSERT_GT(lobby, lineOf("host: logged in as 'Ravenna'"));
    EXPECT_GE(lineOf("host: logged in; the lobby is shown", lobby), lobby);
    std::vector<int> types;
    for (const WebApiBackEnd::Request& request : backEnd.requests())
        types.push_back(request.msgType);
    ASSERT_GE(types.size(), 5u);
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 5), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_TRUE(log.contains("host: web API " + backEnd.apiUrl()));
    EXPECT_TRUE(log.contains("host: tap btnGuest0 (guest login)"));
    EXPECT_TRUE(log.contains("host: logged in as 'Ravenna' (user 321"));
    EXPECT_FALSE(log.contains("acc-321")) << "the access code is never logged";
    EXPECT_FALSE(backEnd.trackingRequests().empty());
}

// A guest login the back end refuses ends the run short of its goal, and says so.
TEST_F(HostMainRunTest, ARefusedLoginEndsTheRunWithoutReachingItsGoal)
{
    WebApiBackEnd backEnd(backEndKeys());
    answerStartUp(backEnd);
    backEnd.answerResult(4, 17, std::string("no guests today\0", 16));
    EXPECT_EQ(run({"--backend", backEnd.apiUrl(), "--tracking", backEnd.trackingUrl()}), 3);
    EXPECT_EQ(runner->play().outcome(), "the login did not succeed; the login screen is idle");
    EXPECT_FALSE(runner->play().reachedGoal());
    EXPECT_TRUE(log.contains("host: the login did not succeed"));
    EXPECT_FALSE(log.contains("host: logged in as"));
}

// A person running the host reads its "host: ..." lines on standard output; the app's log goes
// to standard error.
TEST_F(HostMainRunTest, HostLinesGoToStandardOutputAndTheLogToStandardError)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = run({"--stop-at-login"});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0);

    std::istringstream lines(out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_EQ(line.rfind("host: ", 0), 0u) << "only host lines on standard output: " << line;
    EXPECT_GE(count, 3);
    EXPECT_NE(out.find("host: started (res "), std::string::npos);
    EXPECT_NE(out.find("host: stopped at the login screen\n"), std::string::npos);
    EXPECT_NE(err.find("[LOGIN][views][LoginLayer]"), std::string::npos) << "the app's log";
    EXPECT_EQ(err.find("\nhost: "), std::string::npos) << "no bare host line in the log";
}

} // namespace
