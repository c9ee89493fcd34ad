#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "login/SilentGetResource.h"
#include "support/Recorders.h"
#include "tests/login/LoginFixture.h"

namespace {

using logintest::ConfReply;
using logintest::LoginFixture;
using logintest::LoginReplyBytes;
using logintest::PlayerRecord;
using logintest::VersionReply;
using logintest::WebApiBackEnd;

class LoginStartUpTest : public LoginFixture {};

// First start with a stored guest slot: messages 1, 2, 3, then the guest login of the slot and
// the real login, which asks the scene for the lobby loading.
TEST_F(LoginStartUpTest, FirstStartRunsTheChainAndLogsTheStoredGuestInAgain)
{
    eng::test::LogRecorder logs;
    answerStartUp();
    backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 77, "tok-77", "code-77"));
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    store(LoginLayer::kLastLoginType, "2");
    LoginCredentials::Write(LoginLayer::AccessCodeKey(2), "2||code-77||77");

    startLogin();
    ASSERT_NE(login(), nullptr);
    EXPECT_TRUE(login()->IsBusy()) << "the start-up requests block the screen";
    EXPECT_EQ(login()->GetPolicySelect(), 1) << "the terms are accepted by default";
    ASSERT_TRUE(until(5));
    ASSERT_TRUE(host.runUntil([this] { return !loadings.empty(); }, 60));

    EXPECT_EQ(msgTypes(), (std::vector<int>{1, 2, 3, 4, 6, 35})) << "35: the account bindings";
    const WebApiBackEnd::Request guest = requestsOf(LoginLayer::kGuestLoginMsg).at(0);
    ASSERT_EQ(guest.record.size(), 244u);
    EXPECT_EQ(std::string(guest.record.c_str() + 148), "code-77");
    EXPECT_EQ(requestsOf(LoginLayer::kRealLoginMsg).at(0).record.size(), 148u);
    EXPECT_EQ(loadings, (std::vector<int>{9999}));

    ASSERT_EQ(behaviours("auto_login").size(), 1u);
    EXPECT_EQ(behaviours("auto_login")[0].value, 1);
    ASSERT_EQ(behaviours("get_game_config").size(), 1u);
    EXPECT_EQ(behaviours("get_game_config")[0].value, 0);
    EXPECT_EQ(behaviours("get_version_end").at(0).value, 0);
    EXPECT_TRUE(behaviours("GAME_CONF_VIP_ERROR").empty()) << "six VIP records";

    UserInfoModel* user = UserInfoModel::getInstance();
    EXPECT_EQ(user->m_iUserID, 77);
    EXPECT_STREQ(user->m_szToken, "tok-77");
    EXPECT_STREQ(user->m_szNickName, "Ravenna");
    EXPECT_EQ(user->m_lCoins, 123456789012LL);
    EXPECT_EQ(DataModel::getInstance()->getDeviceActiveStatus(), 1);
    EXPECT_EQ(GameConfModel::getInstance()->m_strServiceUrl, "http://cs.example/help");
    EXPECT_EQ(GameConfModel::getInstance()->m_lBindRewards[1], 2500);
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), "2");
    EXPECT_FALSE(logs.contains("code-77")) << "access codes never reach the log";
}

TEST_F(LoginStartUpTest, AStartAfterALogoutWaitsForThePlayer)
{
    answerStartUp();
    store(LoginLayer::kLastLoginType, "2");
    LoginCredentials::Write(LoginLayer::AccessCodeKey(2), "2||code-77||77");
    DataModel::getInstance()->setAutoLoginStatus(1);
    startLogin();
    host.step(30);
    settle();
    ASSERT_NE(login(), nullptr);
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_FALSE(blocking());
    EXPECT_TRUE(backEnd.requests().empty());
}

// Stored login states that do not lead to an automatic login: the chain ends idle.
struct IdleCase {
    const char* what;
    const char* last;
    const char* slotValue; // stored for slot 1
    int accountId;
};

void PrintTo(const IdleCase& item, std::ostream* os) { *os << item.what; }

class LoginIdleStartTest : public LoginFixture, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(LoginIdleStartTest, TheChainEndsIdle)
{
    const IdleCase& item = GetParam();
    answerStartUp();
    store(LoginLayer::kLastLoginType, item.last);
    store(LoginLayer::AccessCodeKey(1), item.slotValue);
    eng::Settings::getInstance()->setIntegerForKey(LoginLayer::kAccountId, item.accountId);
    startLogin();
    ASSERT_TRUE(until(3));
    host.step(10);
    settle();
    EXPECT_EQ(msgTypes(), (std::vector<int>{1, 2, 3})) << "nothing after the start-up requests";
    ASSERT_NE(login(), nullptr);
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_FALSE(blocking());
    EXPECT_EQ(login()->GetContinueLogin(), -1);
    EXPECT_TRUE(behaviours("auto_login").empty());
}

INSTANTIATE_TEST_SUITE_P(StoredStates, LoginIdleStartTest,
                         ::testing::Values(IdleCase{"slot of another slot", "1", "3||code||5", 0},
                                           IdleCase{"slot without a key", "1", "", 0},
                                           IdleCase{"kind cleared after a refusal", "-1", "1||code||5", 0},
                                           IdleCase{"account kind without an id", "5", "", 0},
                                           IdleCase{"nothing stored", "", "", 0}),
                         [](const ::testing::TestParamInfo<IdleCase>& info) { return std::to_string(info.index); });

TEST_F(LoginStartUpTest, AConfigurationWithFewVipRecordsIsStoredSortedAndReported)
{
    std::string conf = ConfReply({3, 1, 2});
    logintest::putI32(conf, 408, 7); // a resource version for the silent updater
    backEnd.answer(LoginLayer::kGameConfMsg, conf);
    backEnd.answerResult(LoginLayer::kDeviceActiveMsg, 0);
    backEnd.answer(LoginLayer::kVerCheckMsg, VersionReply(0));
    ASSERT_FALSE(SilentGetResource::hasInstance());
    startLogin();
    ASSERT_TRUE(until(3));
    EXPECT_TRUE(SilentGetResource::hasInstance());
    EXPECT_EQ(GameConfModel::getInstance()->m_iResScreenValue, 7);
    const std::vector<VipLevelConf>& vips = GameConfModel::getInstance()->m_vcVipLevels;
    ASSERT_EQ(vips.size(), 3u);
    EXPECT_EQ(vips[0].iLevel, 1);
    EXPECT_EQ(vips[1].iLevel, 2);
    EXPECT_EQ(vips[2].iLevel, 3);
    EXPECT_EQ(vips[2].iNeedExp, 300);
    EXPECT_EQ(GameConfModel::getInstance()->m_iUnlockDays, 3);
    EXPECT_EQ(GameConfModel::getInstance()->m_iVoucherThreshold, 250);
    ASSERT_EQ(behaviours("GAME_CONF_VIP_ERROR").size(), 1u);
    const logintest::Behaviour error = behaviours("GAME_CONF_VIP_ERROR")[0];
    EXPECT_EQ(error.type, 1000);
    EXPECT_EQ(error.value, 3);
    EXPECT_EQ(error.value2, 3);
}

// A configuration reply must hold every record it announces; one that does not changes nothing.
std::string cutConfReply()
{
    std::string cut = ConfReply({1, 2, 3});
    cut.resize(cut.size() - 100);
    return cut;
}

class LoginShortConfTest : public LoginFixture, public ::testing::WithParamInterface<int> {
protected:
    static std::string reply(int kind)
    {
        switch (kind) {
        case 0:
            return ConfReply({1, 2}, 40); // more records announced than sent
        case 1:
            return ConfReply({1}, 0x7fffffff); // a huge count
        case 2:
            return cutConfReply(); // the last record cut
        default:
            return ConfReply({}).substr(0, 500); // only the head of the reply
        }
    }
};

TEST_P(LoginShortConfTest, ChangesNothingAndEndsIdle)
{
    backEnd.answer(LoginLayer::kGameConfMsg, reply(GetParam()));
    startLogin();
    ASSERT_TRUE(until(1));
    host.step(10);
    settle();
    EXPECT_EQ(msgTypes(), (std::vector<int>{1})) << "the chain stops";
    EXPECT_TRUE(GameConfModel::getInstance()->m_vcVipLevels.empty());
    EXPECT_TRUE(GameConfModel::getInstance()->m_strServiceUrl.empty());
    EXPECT_EQ(behaviours("get_game_config").at(0).value, 1);
    ASSERT_NE(login(), nullptr);
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_FALSE(blocking());
}

INSTANTIATE_TEST_SUITE_P(Replies, LoginShortConfTest, ::testing::Range(0, 4));

// The lengths of the version reply are checked against it; the texts keep their limits.
struct VersionCase {
    const char* what;
    std::string reply;
    bool stored;
    std::size_t msgSize;
    std::size_t urlSize;
};

std::string versionWithLength(std::size_t offset, int32_t value)
{
    std::string reply = VersionReply(0, "hello", "http://u");
    logintest::putI32(reply, offset, value);
    return reply;
}

void PrintTo(const VersionCase& item, std::ostream* os) { *os << item.what; }

class LoginVersionReplyTest : public LoginFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(LoginVersionReplyTest, LengthsAreCheckedAndTextsCut)
{
    const VersionCase& item = GetParam();
    backEnd.answer(LoginLayer::kGameConfMsg, ConfReply({0, 1, 2, 3, 4, 5}));
    backEnd.answerResult(LoginLayer::kDeviceActiveMsg, 0);
    backEnd.answer(LoginLayer::kVerCheckMsg, item.reply);
    startLogin();
    ASSERT_TRUE(until(3));
    host.step(5);
    settle();
    const VerCheckInfo info = DataModel::getInstance()->getVerCheckData();
    EXPECT_EQ(!info.strCurVersion.empty(), item.stored);
    EXPECT_EQ(info.strUpdateMsg.size(), item.msgSize);
    EXPECT_EQ(info.strUpdateUrl.size(), item.urlSize);
    EXPECT_FALSE(blocking()) << "no overlay is left";
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_EQ(boxes.empty(), item.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LoginVersionReplyTest,
    ::testing::Values(VersionCase{"plain", VersionReply(0, "hello", "http://u"), true, 5, 8},
                      VersionCase{"long", VersionReply(0, std::string(3000, 'm'), "http://" + std::string(2000, 'u')),
                                  true, 2047, 1023},
                      VersionCase{"address past the end", versionWithLength(36, 9000), false, 0, 0},
                      VersionCase{"negative length", versionWithLength(32, -3), false, 0, 0},
                      VersionCase{"shorter than its head", VersionReply(0).substr(0, 30), false, 0, 0}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::to_string(info.index); });

// The version list failing in transport or by its result code: the overlay goes with the error.
TEST_F(LoginStartUpTest, AFailingVersionCheckRemovesTheOverlay)
{
    backEnd.answer(LoginLayer::kGameConfMsg, ConfReply({0, 1, 2, 3, 4, 5}));
    backEnd.answerResult(LoginLayer::kDeviceActiveMsg, 0);
    startLogin();
    ASSERT_TRUE(until(3));
    host.step(5);
    settle();
    ASSERT_EQ(boxes.size(), 1u) << "message 3 is unscripted: a transport failure";
    EXPECT_EQ(boxes[0].find("Network error, please try again.Code["), 0u);
    EXPECT_FALSE(blocking());
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_EQ(behaviours("get_version_end").at(0).value, 1);

    // The result code of a refused check.
    backEnd.answerResult(LoginLayer::kVerCheckMsg, 9, std::string("busy\0", 5));
    login()->SendVerCheckReq(nullptr);
    EXPECT_TRUE(blocking());
    ASSERT_TRUE(until(4));
    EXPECT_FALSE(blocking());
    EXPECT_EQ(lobbytest::LobbyFixture::lastToast(), "busy Code[9]");
}

TEST_F(LoginStartUpTest, TheScreenCountsItsStayAndEndsAWaitAfterFiveSeconds)
{
    answerStartUp();
    startLogin();
    ASSERT_TRUE(until(3));
    login()->StartRequestTimer();
    host.stepSeconds(5.1);
    settle();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Network error, please try again.Code[-5]");
    EXPECT_FALSE(login()->IsBusy());
    host.stepSeconds(1.5);
    settle();
    EXPECT_EQ(login()->GetStayTicks(), 2);
    ASSERT_EQ(behaviours("login_stay").size(), 2u);
    EXPECT_EQ(behaviours("login_stay")[1].value, 2);
}

} // namespace
