#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CommonSdkFake.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using platform::FacebookAnswer;
using platform::FakeFacebookLogin;
using platform::NativeCallbacks;

class FacebookLoginFakeTest : public platformtest::PlatformFixture {
protected:
    static void facebookLogin()
    {
        ASSERT_TRUE(bridge()->callStaticVoid(platform::kCommonThirdApiClass, "facebookLogin",
                                             platform::sig::kStringToVoid, {std::string()}));
    }
    static FakeFacebookLogin& facebook() { return FakeFacebookLogin::instance(); }
    static std::vector<platform::NativeCallbackRecord> results()
    {
        return NativeCallbacks::records("nativeCallBackFBAuthReult");
    }
};

TEST_F(FacebookLoginFakeTest, EachLoginTakesTheNextScriptedAnswerFromAJavaThread)
{
    facebook().script(FacebookAnswer::Success("fb-1", "token-1"));
    facebook().script(FacebookAnswer::Failure());
    facebookLogin();
    facebookLogin();
    facebookLogin(); // nothing scripted: silence

    EXPECT_EQ(3, facebook().logins());
    const std::vector<platform::NativeCallbackRecord> all = results();
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(std::vector<int>({1}), all[0].ints);
    EXPECT_EQ(std::vector<std::string>({"fb-1", "token-1"}), all[0].texts);
    EXPECT_EQ(std::vector<int>({0}), all[1].ints);
    for (const platform::NativeCallbackRecord& record : all)
        EXPECT_NE(std::this_thread::get_id(), record.thread);
}

TEST_F(FacebookLoginFakeTest, TheLastAnswerCanBeSentAgainAndAFreshBridgeStartsAFreshScript)
{
    EXPECT_FALSE(facebook().repeatLast());
    facebook().script(FacebookAnswer::Success("fb-1", "token-1"));
    facebookLogin();
    ASSERT_TRUE(facebook().repeatLast());
    facebook().send(FacebookAnswer::Success("fb-late", "t"));
    const std::vector<platform::NativeCallbackRecord> sent = results();
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(sent[0].texts, sent[1].texts);
    EXPECT_EQ("fb-late", sent[2].texts[0]);

    facebook().script(FacebookAnswer::Success("fb-2", "token-2"));
    platform::JavaBridge::destroyInstance();
    NativeCallbacks::clearRecords();
    facebookLogin();
    EXPECT_TRUE(results().empty());
    EXPECT_EQ(1, facebook().logins());
}

} // namespace
