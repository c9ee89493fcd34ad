#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HostOptions.h"
#include "app/HostRunner.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "framework/BaseFunc.h"
#include "net/NetWebServices.h"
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
        eng::Settings::destroyInstance();
        eng::Files::destroyInstance();
    }
    int run(std::vector<std::string> args)
    {
        args.insert(args.end(), {"--res", eng::test::Host::resDir(), "--writable", temp.file("w")});
        EXPECT_EQ(options.parse(args, [](const char*) -> const char* { return nullptr; }), HostOptions::Result::Run);
        runner = std::make_unique<HostRunner>(options);
        return runner->run();
    }
    const std::vector<std::string>& screens() const { return runner->play().screens(); }
    static bool has(const std::vector<std::string>& list, const std::string& item)
    {
        for (const std::string& entry : list)
            if (entry == item)
                return true;
        return false;
    }

    eng::test::TempDir temp;
    eng::test::LogRecorder log;
    HostOptions options;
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

TEST_F(HostMainRunTest, ARunCanStopAtTheLoginScreen)
{
    ASSERT_EQ(run({"--stop-at-login"}), 0);
    EXPECT_EQ(runner->play().outcome(), "stopped at the login screen");
    ASSERT_FALSE(screens().empty());
    EXPECT_EQ(screens().back(), "LoginLayer");
    EXPECT_FALSE(log.contains("host: tap btnStartGame"));
}

TEST_F(HostMainRunTest, ARunLogsInAsAGuestAgainstTheBackEndGiven)
{
    WebApiBackEnd::Keys keys;
    keys.signSecret = BaseFunc::getSecretKey();
    NetWebKeys::Text("web_client", "sign_constant", keys.packetConstant);
    WebApiBackEnd backEnd(keys);
    backEnd.answer(1, logintest::ConfReply({0, 1, 2, 3, 4, 5}));
    backEnd.answerResult(2, 0);
    backEnd.answer(3, logintest::VersionReply(0));
    backEnd.answer(4, logintest::LoginReplyBytes(4, 321, "tok-321", "acc-321"));
    backEnd.answer(6, logintest::PlayerRecord());
    ASSERT_EQ(run({"--backend", backEnd.apiUrl(), "--tracking", backEnd.trackingUrl()}), 0);
    EXPECT_EQ(runner->play().outcome(), "logged in; the lobby loading (game 9999) was requested");
    std::vector<int> types;
    for (const WebApiBackEnd::Request& request : backEnd.requests())
        types.push_back(request.msgType);
    ASSERT_GE(types.size(), 5u);
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 5), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_TRUE(log.contains("host: logged in as 'Ravenna' (user 321"));
    EXPECT_FALSE(backEnd.trackingRequests().empty());
}

} // namespace
