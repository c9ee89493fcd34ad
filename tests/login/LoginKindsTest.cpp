#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Widget.h"
#include "login/LoginAccountLayer.h"
#include "platform/SimulatedDevice.h"
#include "support/Recorders.h"
#include "tests/login/LoginFixture.h"

namespace {

using logintest::LoginFixture;
using logintest::LoginReplyBytes;
using logintest::PlayerRecord;
using logintest::WebApiBackEnd;

std::string bodyText(const WebApiBackEnd::Request& request, std::size_t offset)
{
    return request.record.size() > offset ? std::string(request.record.c_str() + offset) : std::string();
}

class LoginKindsTest : public LoginFixture {
protected:
    // The screen after a start-up without a stored login: idle, configuration and version known.
    void startIdle()
    {
        answerStartUp();
        startLogin();
        ASSERT_TRUE(until(3));
        ASSERT_FALSE(login()->IsBusy());
    }
    bool tap(const std::string& path) { return host.tapNode(path, login()->getRootNode()); }
    std::vector<int> behaviourValues(const std::string& name) const
    {
        std::vector<int> values;
        for (const logintest::Behaviour& item : behaviours(name))
            values.push_back(item.value);
        return values;
    }
};

TEST_F(LoginKindsTest, TheMainGuestButtonLogsInAndKeepsTheSlotSealed)
{
    eng::test::LogRecorder logs;
    startIdle();
    backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 5, "tok-5", "acc-5"));
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    ASSERT_TRUE(tap("imgCenterBottom/nodeGW/btnGuest0"));
    ASSERT_TRUE(until(5));
    ASSERT_TRUE(host.runUntil([this] { return !loadings.empty(); }, 60));

    EXPECT_EQ(msgTypes(), (std::vector<int>{1, 2, 3, 4, 6, 35}));
    const WebApiBackEnd::Request guest = requestsOf(LoginLayer::kGuestLoginMsg).at(0);
    EXPECT_EQ(bodyText(guest, 148), "") << "a new guest sends no access code";
    EXPECT_EQ(WebApiBackEnd::I32At(guest.record, 108), 0);

    const std::string kept = stored(LoginLayer::AccessCodeKey(0));
    EXPECT_TRUE(LoginCredentials::IsSealed(kept));
    EXPECT_EQ(kept.find("acc-5"), std::string::npos);
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::AccessCodeKey(0)), "0||acc-5||5");
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), "0");
    EXPECT_EQ(behaviourValues("yk_login"), (std::vector<int>{0, -1}));
    ASSERT_EQ(behaviours("request_test").size(), 2u) << "guest reply and real-login reply";
    for (const logintest::Behaviour& item : behaviours("request_test")) {
        EXPECT_EQ(item.type, 999);
        EXPECT_EQ(item.game, 999);
    }
    EXPECT_EQ(behaviours("request_test")[0].value2, 1);
    EXPECT_EQ(behaviours("request_test")[1].value2, 0);
    EXPECT_EQ(UserInfoModel::getInstance()->m_iLoginType, 0);
    EXPECT_STREQ(UserInfoModel::getInstance()->m_szAccessCode, "acc-5");
    EXPECT_EQ(loadings, (std::vector<int>{9999}));
    EXPECT_FALSE(logs.contains("acc-5"));
}

// A back end that issues 32-character tokens and 64-character access codes gets them back whole.
TEST_F(LoginKindsTest, TheWholeTokenAndAccessCodeTravelInLaterHeads)
{
    const std::string token = "0123456789abcdefghijklmnopqrstuv";
    const std::string code(64, 'c');
    startIdle();
    backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 5, token, code));
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    ASSERT_TRUE(tap("imgCenterBottom/nodeGW/btnGuest0"));
    ASSERT_TRUE(until(5));
    ASSERT_TRUE(host.runUntil([this] { return !loadings.empty(); }, 60));

    EXPECT_EQ(std::string(UserInfoModel::getInstance()->m_szToken), token);
    EXPECT_EQ(std::string(UserInfoModel::getInstance()->m_szAccessCode), code);
    const WebApiBackEnd::Request real = requestsOf(LoginLayer::kRealLoginMsg).at(0);
    EXPECT_EQ(real.record.substr(112, 32), token) << "all 32 characters, the field without a zero";
    EXPECT_TRUE(real.signatureOk);
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::AccessCodeKey(0)), "0||" + code + "||5");
}

TEST_F(LoginKindsTest, TheTermsTickGuardsTheLoginButtons)
{
    startIdle();
    eng::Node* tick = eng::test::find(login()->getRootNode(), "imgCenterBottom/imgProxy/btnProxySelect/imgSelect");
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isVisible());
    ASSERT_TRUE(tap("imgCenterBottom/imgProxy/btnProxySelect"));
    EXPECT_FALSE(tick->isVisible());
    EXPECT_EQ(stored(LoginLayer::kPolicySelect), "0");
    EXPECT_EQ(login()->GetPolicySelect(), 0);

    const char* const buttons[] = {"imgCenterBottom/nodeGW/btnGuest0", "imgRightTop/btnFB", "imgCenterBottom/nodeGW/btnID"};
    for (const char* button : buttons) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(tap(button));
        EXPECT_EQ(lobbytest::LobbyFixture::lastToast(), LoginLayer::kTermsToast);
        EXPECT_FALSE(blocking());
    }
    settle();
    EXPECT_EQ(msgTypes(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(login()->getChildByName("LoginAccountLayer"), nullptr);
    host.stepSeconds(4); // the toast goes

    ASSERT_TRUE(tap("imgCenterBottom/imgProxy/btnProxySelect"));
    EXPECT_TRUE(tick->isVisible());
    EXPECT_EQ(stored(LoginLayer::kPolicySelect), "1");
    ASSERT_TRUE(tap("imgCenterBottom/nodeGW/btnID"));
    EXPECT_NE(login()->getChildByName("LoginAccountLayer"), nullptr) << "the account window opens";
}

TEST_F(LoginKindsTest, TheOfflineButtonStartsVuduClassicAgainstRobots)
{
    startIdle();
    ASSERT_TRUE(tap("imgRightTop/btnStartGame"));
    host.step(30);
    ASSERT_NE(GameSceneBase::m_pGameView, nullptr);
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iEnterGameID, 100);
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iGameType, 1u) << "offline";
    ASSERT_TRUE(host.pumpUntil([this] { return !behaviours("click_offline").empty(); }));
}

// The service button hands the configured address to the phone under the one address rule.
TEST_F(LoginKindsTest, TheServiceButtonOpensTheConfiguredAddress)
{
    startIdle();
    GameConfModel* conf = GameConfModel::getInstance();
    conf->m_strServiceUrl.clear();
    ASSERT_TRUE(tap("imgRightTop/btnCS"));
    EXPECT_EQ(lobbytest::LobbyFixture::lastToast(), "Network error");
    for (const char* url : {"file:///sdcard/help.html", "market://details?id=help", "https://help.example/chat"}) {
        conf->m_strServiceUrl = url;
        ASSERT_TRUE(tap("imgRightTop/btnCS"));
    }
    EXPECT_EQ(loginBridge.opened, (std::vector<std::string>{"market://details?id=help", "https://help.example/chat"}));
    settle();
    EXPECT_EQ(behaviourValues("service_click"), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(LoginKindsTest, AnOldConfigurationIsFetchedAgainBeforeTheGuestLogin)
{
    startIdle();
    GameConfModel::getInstance()->m_iConfigTime -= 1801;
    ASSERT_TRUE(tap("imgCenterBottom/nodeGW/btnGuest0"));
    ASSERT_TRUE(until(4));
    EXPECT_EQ(backEnd.requests().at(3).msgType, LoginLayer::kGameConfMsg);
}

// Result 203 of the Facebook login starts the platform's login again; its result logs in.
TEST_F(LoginKindsTest, FacebookResult203AsksThePlatformAgain)
{
    answerStartUp();
    store(LoginLayer::kLastLoginType, "4");
    LoginCredentials::Write(LoginLayer::kFacebookInfo, "open-1|fbtok-1");
    backEnd.answerResult(LoginLayer::kFacebookLoginMsg, LoginLayer::kFacebookRetry, std::string("again\0", 6));
    startLogin();
    ASSERT_TRUE(until(4));
    const WebApiBackEnd::Request first = requestsOf(LoginLayer::kFacebookLoginMsg).at(0);
    ASSERT_EQ(first.record.size(), 1236u);
    EXPECT_EQ(bodyText(first, 148), "open-1");
    EXPECT_EQ(bodyText(first, 212), "fbtok-1");
    EXPECT_EQ(behaviourValues("auto_login"), (std::vector<int>{2}));
    EXPECT_EQ(loginBridge.facebookLogins, 1);
    EXPECT_EQ(behaviourValues("fb_login"), (std::vector<int>{2}));

    backEnd.answer(LoginLayer::kFacebookLoginMsg, LoginReplyBytes(5, 808, "tok-808", "fbacc"));
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    login()->CallBackFaceBookAuthRt(1, "open-2", "fbtok-2");
    ASSERT_TRUE(until(6));
    EXPECT_EQ(bodyText(requestsOf(LoginLayer::kFacebookLoginMsg).at(1), 148), "open-2");
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::kFacebookInfo), "open-2|fbtok-2");
    EXPECT_TRUE(LoginCredentials::IsSealed(stored(LoginLayer::kFacebookInfo)));
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), "4");
    EXPECT_EQ(UserInfoModel::getInstance()->m_iLoginType, 1);
}

TEST_F(LoginKindsTest, AFailedPlatformFacebookLoginLeavesTheScreenIdle)
{
    answerStartUp();
    store(LoginLayer::kLastLoginType, "4");
    LoginCredentials::Write(LoginLayer::kFacebookInfo, "open-without-token");
    startLogin();
    ASSERT_TRUE(until(3));
    EXPECT_EQ(loginBridge.facebookLogins, 1) << "no token stored: the platform's login starts";
    EXPECT_TRUE(login()->IsBusy()) << "a confirmed kind: the screen waits for the platform's result";
    EXPECT_FALSE(blocking());
    login()->CallBackFaceBookAuthRt(0, "", "");
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_FALSE(blocking());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Facebook login failed, please try it later");
    settle();
    EXPECT_EQ(behaviourValues("fb_login"), (std::vector<int>{1}));
}

// The Facebook button before the configuration: the chain ends in the stored Facebook login with
// no confirmed kind, and the screen is idle again while that request is under way.
TEST_F(LoginKindsTest, AContinuedLoginWithoutAConfirmedKindLeavesTheScreenIdle)
{
    startIdle();
    GameConfModel::getInstance()->m_strServiceUrl.clear();
    LoginCredentials::Write(LoginLayer::kFacebookInfo, "open-1|fbtok-1");
    backEnd.queueAnswer(LoginLayer::kFacebookLoginMsg, LoginReplyBytes(5, 808, "tok-808", "fbacc"), "fb");
    answerStartUp();
    ASSERT_TRUE(tap("imgRightTop/btnFB"));
    ASSERT_TRUE(host.pumpUntil([this] { return !requestsOf(LoginLayer::kFacebookLoginMsg).empty(); }));
    host.step(3);
    EXPECT_EQ(msgTypes(), (std::vector<int>{1, 2, 3, 1, 2, 3, 5}));
    EXPECT_FALSE(blocking());
    EXPECT_FALSE(login()->IsBusy());
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    backEnd.release("fb");
    ASSERT_TRUE(host.pumpUntil([this] { return !loadings.empty(); }));
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), "4");
}

// From the button the platform's failure only lifts the overlay: the screen is already idle.
TEST_F(LoginKindsTest, AFailedPlatformFacebookLoginFromTheButtonOnlyLiftsTheOverlay)
{
    startIdle();
    UserInfoModel::getInstance()->m_iUserID = 77;
    ASSERT_TRUE(tap("imgRightTop/btnFB"));
    EXPECT_EQ(loginBridge.facebookLogins, 1);
    EXPECT_TRUE(blocking());
    login()->CallBackFaceBookAuthRt(0, "", "");
    EXPECT_FALSE(blocking());
    EXPECT_EQ(UserInfoModel::getInstance()->m_iUserID, 77) << "no resetLogin";
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Facebook login failed, please try it later");
}

// The typed code is held for a later login only when the update prompt came between.
TEST_F(LoginKindsTest, APhoneCodeIsHeldOnlyAcrossTheUpdatePrompt)
{
    startIdle();
    backEnd.answer(LoginLayer::kPhoneLoginMsg, LoginReplyBytes(32, 43, "tok-43", "ptok"));
    backEnd.answerResult(LoginLayer::kRealLoginMsg, 5, std::string("busy\0", 5));
    login()->OnPhoneConfirmed("0812345", "1234", false);
    ASSERT_TRUE(until(5));
    EXPECT_EQ(lobbytest::LobbyFixture::lastToast(), "busy Code[5]");
    EXPECT_EQ(bodyText(requestsOf(LoginLayer::kPhoneLoginMsg).at(0), 168), "1234");
    // The continuation takes the phone kind of the last reply with the number the screen keeps.
    login()->GoOnLogin(false);
    ASSERT_TRUE(until(7));
    ASSERT_EQ(requestsOf(LoginLayer::kPhoneLoginMsg).size(), 2u);
    const WebApiBackEnd::Request again = requestsOf(LoginLayer::kPhoneLoginMsg).at(1);
    EXPECT_EQ(bodyText(again, 148), "0812345");
    EXPECT_EQ(bodyText(again, 168), "") << "no code was held";
}

TEST_F(LoginKindsTest, AccountResult207IsAWrongPassword)
{
    startIdle();
    eng::test::LogRecorder logs;
    backEnd.answerResult(LoginLayer::kIdLoginMsg, LoginLayer::kWrongPassword, std::string("wrong\0", 6));
    ASSERT_TRUE(tap("imgCenterBottom/nodeGW/btnID"));
    auto* window = dynamic_cast<LoginAccountLayer*>(login()->getChildByName("LoginAccountLayer"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->m_confirmCallback);
    window->m_confirmCallback(4242, "secret-pw");
    ASSERT_TRUE(until(4));
    const WebApiBackEnd::Request request = requestsOf(LoginLayer::kIdLoginMsg).at(0);
    ASSERT_EQ(request.record.size(), 260u);
    EXPECT_EQ(WebApiBackEnd::I32At(request.record, 108), 4242) << "the account id travels in the head";
    EXPECT_EQ(bodyText(request, 148), WebApiBackEnd::Md5Hex("secret-pw"));
    EXPECT_EQ(lobbytest::LobbyFixture::lastToast(), "wrong Code[207]");
    EXPECT_EQ(behaviourValues("psw_login"), (std::vector<int>{0, 1}));
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_FALSE(blocking());
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey(LoginLayer::kAccountId, 0), 0);
    EXPECT_FALSE(logs.contains("secret-pw"));
}

TEST_F(LoginKindsTest, AnAccountLoginStoresTheAccountSealed)
{
    startIdle();
    backEnd.answer(LoginLayer::kIdLoginMsg, LoginReplyBytes(48, 4242, "tok-acc"));
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    login()->OnAccountConfirmed(4242, "secret-pw");
    ASSERT_TRUE(until(5));
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey(LoginLayer::kAccountId, 0), 4242);
    EXPECT_TRUE(LoginCredentials::IsSealed(stored(LoginLayer::kAccountPwd)));
    EXPECT_EQ(LoginAccountLayer::ReadStoredPassword(), "secret-pw");
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), "5");
    EXPECT_EQ(UserInfoModel::getInstance()->m_iLoginType, 2);
}

// Results 314 and 318 refuse the stored credentials of the account and phone kinds.
class LoginRefusedTest : public LoginKindsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoginRefusedTest, TheAccountAutoLoginClearsTheStoredAccount)
{
    answerStartUp();
    store(LoginLayer::kLastLoginType, "5");
    eng::Settings::getInstance()->setIntegerForKey(LoginLayer::kAccountId, 42);
    LoginCredentials::Write(LoginLayer::kAccountPwd, "pw-42");
    backEnd.answerResult(LoginLayer::kIdLoginMsg, GetParam(), std::string("refused\0", 8));
    startLogin();
    ASSERT_TRUE(until(4));
    EXPECT_EQ(WebApiBackEnd::I32At(requestsOf(LoginLayer::kIdLoginMsg).at(0).record, 108), 42);
    EXPECT_EQ(bodyText(requestsOf(LoginLayer::kIdLoginMsg).at(0), 148), WebApiBackEnd::Md5Hex("pw-42"));
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey(LoginLayer::kAccountId, -5), 0);
    EXPECT_EQ(stored(LoginLayer::kAccountPwd), "");
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), "-1");
    EXPECT_EQ(lobbytest::LobbyFixture::lastToast(), "refused Code[" + std::to_string(GetParam()) + "]");
    EXPECT_FALSE(login()->IsBusy());
}

TEST_P(LoginRefusedTest, ThePhoneAutoLoginClearsTheStoredToken)
{
    answerStartUp();
    store(LoginLayer::kLastLoginType, "6");
    store(LoginLayer::kPhoneNumber, "0812345");
    LoginCredentials::Write(LoginLayer::kPhoneToken, "phone-token");
    backEnd.answerResult(LoginLayer::kPhoneLoginMsg, GetParam(), std::string("refused\0", 8));
    startLogin();
    ASSERT_TRUE(until(4));
    const WebApiBackEnd::Request request = requestsOf(LoginLayer::kPhoneLoginMsg).at(0);
    ASSERT_EQ(request.record.size(), 340u);
    EXPECT_EQ(bodyText(request, 148), "0812345");
    EXPECT_EQ(bodyText(request, 180), "phone-token") << "token mode";
    EXPECT_EQ(stored(LoginLayer::kPhoneToken), "");
    EXPECT_EQ(stored(LoginLayer::kPhoneNumber), "0812345");
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), "-1");
    EXPECT_TRUE(behaviours("phone_login").empty()) << "nothing is reported in token mode";
    EXPECT_FALSE(login()->IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Results, LoginRefusedTest, ::testing::Values(314, 318));

// The phone token goes only when the stored account id is the screen's, which is 0 during a
// phone login.
TEST_F(LoginKindsTest, ARefusedPhoneAutoLoginKeepsTheTokenBesideAStoredAccount)
{
    answerStartUp();
    store(LoginLayer::kLastLoginType, "6");
    store(LoginLayer::kPhoneNumber, "0812345");
    eng::Settings::getInstance()->setIntegerForKey(LoginLayer::kAccountId, 42);
    LoginCredentials::Write(LoginLayer::kPhoneToken, "phone-token");
    backEnd.answerResult(LoginLayer::kPhoneLoginMsg, 318, std::string("refused\0", 8));
    startLogin();
    ASSERT_TRUE(until(4));
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::kPhoneToken), "phone-token");
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), "-1");
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey(LoginLayer::kAccountId, 0), 42);
}

TEST_F(LoginKindsTest, ARefusedPhoneLoginKeepsTheTokenOfAnotherKind)
{
    startIdle();
    store(LoginLayer::kLastLoginType, "0");
    LoginCredentials::Write(LoginLayer::kPhoneToken, "phone-token");
    backEnd.answerResult(LoginLayer::kPhoneLoginMsg, 314, std::string("refused\0", 8));
    login()->OnPhoneConfirmed("0812345", "1234", false);
    ASSERT_TRUE(until(4));
    EXPECT_EQ(bodyText(requestsOf(LoginLayer::kPhoneLoginMsg).at(0), 168), "1234") << "code mode";
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::kPhoneToken), "phone-token");
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), "-1");
    EXPECT_EQ(behaviourValues("phone_login"), (std::vector<int>{1}));
}

// Result 314 of the real login after the main guest button logs the slot in again at once, with
// the access code the user model holds.
TEST_F(LoginKindsTest, RealLoginResult314SendsTheGuestLoginAgain)
{
    startIdle();
    eng::test::SettingsRecorder writes;
    backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 5, "tok-5", "acc-old"));
    backEnd.answerResult(LoginLayer::kRealLoginMsg, 314, std::string("gone\0", 5));
    ASSERT_TRUE(tap("imgCenterBottom/nodeGW/btnGuest0"));
    ASSERT_TRUE(host.pumpUntil([this] { return requestsOf(LoginLayer::kGuestLoginMsg).size() >= 2; }));
    backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 6, "tok-6", "acc-new"));
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    ASSERT_TRUE(host.pumpUntil([this] { return !loadings.empty(); }));
    EXPECT_EQ(bodyText(requestsOf(LoginLayer::kGuestLoginMsg).at(0), 148), "");
    EXPECT_EQ(bodyText(requestsOf(LoginLayer::kGuestLoginMsg).at(1), 148), "acc-old") << "the code the model holds";
    bool emptied = false;
    for (const auto& write : writes.writes())
        emptied = emptied || (write.first == LoginLayer::AccessCodeKey(0) && write.second.empty());
    EXPECT_TRUE(emptied) << "the slot-0 key is emptied";
}

// A guest login of slot 2 answered with 314 is only refused.
TEST_F(LoginKindsTest, RealLoginResult314OfAnotherSlotIsRefused)
{
    startIdle();
    LoginCredentials::Write(LoginLayer::AccessCodeKey(2), "2||acc-2||9");
    backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 9, "tok-9", "acc-2"));
    backEnd.answerResult(LoginLayer::kRealLoginMsg, 314, std::string("gone\0", 5));
    login()->onClickGuestLogin2(nullptr);
    ASSERT_TRUE(until(5));
    settle();
    EXPECT_EQ(requestsOf(LoginLayer::kGuestLoginMsg).size(), 1u);
    EXPECT_EQ(lobbytest::LobbyFixture::lastToast(), "gone Code[314]");
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::AccessCodeKey(2)), "2||acc-2||9");
    EXPECT_FALSE(login()->IsBusy());
}

// A player record saying the guest account must be made again, after a login of a kind that
// has no guest slot: the key is emptied and the screen takes taps again.
class LoginRecreateTest : public LoginKindsTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoginRecreateTest, TheScreenIsNotLeftBlocked)
{
    const int kind = GetParam();
    answerStartUp();
    store(LoginLayer::kLastLoginType, std::to_string(kind));
    LoginCredentials::Write(LoginLayer::kFacebookInfo, "open-1|fbtok-1");
    eng::Settings::getInstance()->setIntegerForKey(LoginLayer::kAccountId, 42);
    store(LoginLayer::kPhoneNumber, "0812345");
    store(LoginLayer::AccessCodeKey(kind), "kept");
    backEnd.answer(LoginLayer::kFacebookLoginMsg, LoginReplyBytes(5, 808, "tok-808", "fbacc"));
    backEnd.answer(LoginLayer::kIdLoginMsg, LoginReplyBytes(48, 42, "tok-42"));
    backEnd.answer(LoginLayer::kPhoneLoginMsg, LoginReplyBytes(32, 43, "tok-43", "ptok"));
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord(0, 2));
    startLogin();
    ASSERT_TRUE(until(5));
    settle();
    EXPECT_EQ(msgTypes().back(), LoginLayer::kRealLoginMsg);
    EXPECT_EQ(stored(LoginLayer::AccessCodeKey(kind)), "");
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_FALSE(blocking());
    EXPECT_TRUE(loadings.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoginRecreateTest, ::testing::Values(4, 5, 6));

// The same record after a login chosen by a button: the Facebook kind only lifts the overlay, the
// account and phone kinds leave it to run out; none of them drops the logged-in user.
TEST_F(LoginKindsTest, ARecreateRecordAfterAButtonLoginTouchesOnlyTheOverlay)
{
    struct Case {
        int kind;
        bool overlay;
    };
    const Case cases[] = {{4, false}, {5, true}, {6, true}};
    startIdle();
    backEnd.answer(LoginLayer::kFacebookLoginMsg, LoginReplyBytes(5, 808, "tok-808", "fbacc"));
    backEnd.answer(LoginLayer::kIdLoginMsg, LoginReplyBytes(48, 42, "tok-42"));
    backEnd.answer(LoginLayer::kPhoneLoginMsg, LoginReplyBytes(32, 43, "tok-43", "ptok"));
    for (const Case& item : cases) {
        SCOPED_TRACE(item.kind);
        backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord(0, 2));
        store(LoginLayer::AccessCodeKey(item.kind), "kept");
        const std::size_t before = requestsOf(LoginLayer::kRealLoginMsg).size();
        if (item.kind == 4) {
            ASSERT_TRUE(tap("imgRightTop/btnFB"));
            login()->CallBackFaceBookAuthRt(1, "open-1", "fbtok-1");
        } else if (item.kind == 5) {
            login()->OnAccountConfirmed(42, "pw-42");
        } else {
            login()->OnPhoneConfirmed("0812345", "1234", false);
        }
        ASSERT_TRUE(host.pumpUntil([&] { return requestsOf(LoginLayer::kRealLoginMsg).size() > before; }));
        settle();
        EXPECT_EQ(stored(LoginLayer::AccessCodeKey(item.kind)), "");
        EXPECT_EQ(blocking(), item.overlay);
        EXPECT_NE(UserInfoModel::getInstance()->m_iUserID, 0) << "no resetLogin";
        EXPECT_FALSE(login()->IsBusy());
        EXPECT_TRUE(loadings.empty());
        host.stepSeconds(11); // the overlay runs out
        EXPECT_FALSE(blocking());
    }
}

// A slot stored in clear by an earlier version is still read, and sealed at its next write.
TEST_F(LoginKindsTest, AGuestSlotStoredInClearIsReadAndSealedAgain)
{
    answerStartUp();
    store(LoginLayer::kLastLoginType, "2");
    store(LoginLayer::AccessCodeKey(2), "2||plain-code||77");
    backEnd.answer(LoginLayer::kGuestLoginMsg, LoginReplyBytes(4, 77, "tok-77", "plain-code"));
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    startLogin();
    ASSERT_TRUE(until(5));
    EXPECT_EQ(bodyText(requestsOf(LoginLayer::kGuestLoginMsg).at(0), 148), "plain-code");
    EXPECT_TRUE(LoginCredentials::IsSealed(stored(LoginLayer::AccessCodeKey(2))));
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::AccessCodeKey(2)), "2||plain-code||77");
}

TEST_F(LoginKindsTest, ASealedValueOpensOnlyOnItsDevice)
{
    LoginCredentials::Write(LoginLayer::kAccountPwd, "pw");
    const std::string sealed = stored(LoginLayer::kAccountPwd);
    ASSERT_TRUE(LoginCredentials::IsSealed(sealed));
    // The same text under another key, or altered, does not open.
    store(LoginLayer::kPhoneToken, sealed);
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::kPhoneToken), "");
    std::string altered = sealed;
    altered.back() = altered.back() == '0' ? '1' : '0';
    store(LoginLayer::kAccountPwd, altered);
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::kAccountPwd), "");
    store(LoginLayer::kAccountPwd, "SEC1:zz");
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::kAccountPwd), "");

    // Another device's key does not open it.
    store(LoginLayer::kAccountPwd, sealed);
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::kAccountPwd), "pw");
    platform::SimulatedDevice::getInstance()->setFact("getDeviceAndroidID", "0f0f0f0f0f0f0f0f");
    EXPECT_EQ(LoginCredentials::Read(LoginLayer::kAccountPwd), "");
}

} // namespace

namespace {

class LoginAgentTest : public LoginKindsTest {};

TEST_F(LoginAgentTest, TheGoogleAgentShowsItsOwnGroupAndLowersTwoButtons)
{
    BaseLogicServices::Get().getAgentID = [] { return 10190112; };
    startIdle();
    eng::Node* root = login()->getRootNode();
    EXPECT_TRUE(eng::test::find(root, "imgCenterBottom/nodeGoogle")->isVisible());
    EXPECT_FALSE(eng::test::find(root, "imgCenterBottom/nodeGW")->isVisible());
    EXPECT_FLOAT_EQ(eng::test::find(root, "imgRightTop/btnFB")->getPositionY(), 320 - 110);
    EXPECT_FLOAT_EQ(eng::test::find(root, "imgRightTop/btnPhone")->getPositionY(), 250 - 110);
    backEnd.answer(LoginLayer::kIdLoginMsg, LoginReplyBytes(48, 1, "t"));
    ASSERT_TRUE(tap("imgRightTop/btnID"));
    EXPECT_NE(login()->getChildByName("LoginAccountLayer"), nullptr);
    login()->getChildByName("LoginAccountLayer")->removeFromParent();
    ASSERT_TRUE(tap("imgCenterBottom/nodeGoogle/btnGuest0"));
    settle();
    EXPECT_EQ(behaviourValues("yk_login").front(), 0);
}

} // namespace
