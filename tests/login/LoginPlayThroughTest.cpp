#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/UserInfoModel.h"
#include "engine/ui/EditBox.h"
#include "login/LoginAccountLayer.h"
#include "support/Recorders.h"
#include "tests/login/LoginFixture.h"

namespace {

using logintest::LoginFixture;
using logintest::LoginReplyBytes;
using logintest::PlayerRecord;
using logintest::WebApiBackEnd;

// The login screen played as a person would: taps on the named buttons, typing into the
// account window, frames stepped between, against the loopback back end.
class LoginPlayThroughTest : public LoginFixture {
protected:
    ~LoginPlayThroughTest() override { LoginLayer::s_openPhoneWindow = nullptr; }

    void startIdle()
    {
        answerStartUp();
        startLogin();
        ASSERT_TRUE(until(3));
        ASSERT_FALSE(login()->IsBusy());
    }
    bool tap(const std::string& path)
    {
        const bool hit = host.tapNode(path, login()->getRootNode());
        host.step(2);
        return hit;
    }
    LoginAccountLayer* accountWindow() const
    {
        return dynamic_cast<LoginAccountLayer*>(login()->getChildByName("LoginAccountLayer"));
    }
    // Types into a box as a person does: a tap on the box, the text, the keyboard's return.
    void typeInto(eng::ui::EditBox* box, const std::string& text)
    {
        EXPECT_TRUE(host.click(box)) << "the box takes the tap";
        host.type(box, text);
        host.pressReturn(box);
        host.step();
    }
    bool reachedLobbyLoading()
    {
        return host.pumpUntil([this] { return !loadings.empty(); }) && login()->HasAskedForLobby();
    }

    // The phone window stand-in: opened by the phone button with the screen's callback.
    LoginLayer::PhoneConfirm phoneConfirm;
    int phoneWindows = 0;
};

// One way into the lobby: the button or window played, the login message it sends and what
// the successful login leaves stored.
struct LoginWay {
    const char* name;
    int loginMsg;
    const char* lastLoginType;
    int userKind;
};
void PrintTo(const LoginWay& way, std::ostream* out) { *out << way.name; }

class LoginWayTest : public LoginPlayThroughTest, public ::testing::WithParamInterface<LoginWay> {
protected:
    // The login reply cut to `cut` bytes (0: whole).
    void answer(int loginMsg, const std::string& reply)
    {
        backEnd.answer(loginMsg, cut ? reply.substr(0, cut) : reply);
    }
    void play(int loginMsg)
    {
        switch (loginMsg) {
        case LoginLayer::kGuestLoginMsg:
            answer(loginMsg, LoginReplyBytes(4, 5, "tok-5", "acc-5"));
            ASSERT_TRUE(tap("imgCenterBottom/nodeGW/btnGuest0"));
            break;
        case LoginLayer::kIdLoginMsg: {
            answer(loginMsg, LoginReplyBytes(48, 4242, "tok-acc"));
            ASSERT_TRUE(tap("imgCenterBottom/nodeGW/btnID"));
            LoginAccountLayer* window = accountWindow();
            ASSERT_NE(window, nullptr);
            host.stepSeconds(0.5); // the window appears
            typeInto(window->m_pIdBox, " 42 42");
            typeInto(window->m_pPasswordBox, "secret-pw");
            ASSERT_TRUE(host.tapNode("imgCenter/btnLogin", window->getRootNode()));
            EXPECT_EQ(window->m_pIdBox->getText(), "4242") << "the blanks are stripped in the box";
            break;
        }
        case LoginLayer::kPhoneLoginMsg:
            answer(loginMsg, LoginReplyBytes(32, 43, "tok-43", "ptok"));
            LoginLayer::s_openPhoneWindow = [this](LoginLayer*, const LoginLayer::PhoneConfirm& confirm) {
                ++phoneWindows;
                phoneConfirm = confirm;
            };
            ASSERT_TRUE(tap("imgRightTop/btnPhone"));
            ASSERT_EQ(phoneWindows, 1);
            ASSERT_TRUE(phoneConfirm);
            phoneConfirm("0812345", "1234", false);
            break;
        case LoginLayer::kFacebookLoginMsg:
            answer(loginMsg, LoginReplyBytes(5, 808, "tok-808", "fbacc"));
            ASSERT_TRUE(tap("imgRightTop/btnFB"));
            ASSERT_EQ(loginBridge.facebookLogins, 1) << "the platform's login starts";
            // The platform's answer, as the bridge delivers it.
            login()->CallBackFaceBookAuthRt(1, "open-1", "fbtok-1");
            break;
        default:
            FAIL() << "no way for message " << loginMsg;
        }
    }

    std::size_t cut = 0;
};

TEST_P(LoginWayTest, PlayedThroughItEndsInTheLobbyLoading)
{
    const LoginWay& way = GetParam();
    eng::test::LogRecorder logs;
    startIdle();
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    play(way.loginMsg);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(reachedLobbyLoading());

    const std::vector<int> types = msgTypes();
    ASSERT_GE(types.size(), 5u);
    EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + 5), (std::vector<int>{1, 2, 3, way.loginMsg, 6}));
    EXPECT_EQ(loadings, (std::vector<int>{LoginLayer::kLobbyGameId}));
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), way.lastLoginType);
    EXPECT_EQ(UserInfoModel::getInstance()->m_iLoginType, way.userKind);
    EXPECT_STREQ(UserInfoModel::getInstance()->m_szNickName, "Ravenna");
    for (const char* secret : {"secret-pw", "fbtok-1", "ptok", "acc-5"})
        EXPECT_FALSE(logs.contains(secret)) << secret;
}

// A successful reply too short for its user id, token and codes is refused as a network error;
// nothing is stored and the screen takes taps again.
TEST_P(LoginWayTest, AReplyTooShortForItsFieldsIsRefused)
{
    const LoginWay& way = GetParam();
    startIdle();
    cut = 30;
    play(way.loginMsg);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(host.pumpUntil([this] { return !boxes.empty(); }));
    settle();
    EXPECT_EQ(boxes.back(), "Network error, please try again.Code[" + std::to_string(BaseView::kShortReplyCode) + "]");
    EXPECT_TRUE(requestsOf(LoginLayer::kRealLoginMsg).empty());
    EXPECT_EQ(stored(LoginLayer::kLastLoginType), "");
    EXPECT_EQ(UserInfoModel::getInstance()->m_iUserID, 0);
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_FALSE(blocking());
    EXPECT_TRUE(loadings.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, LoginWayTest,
                         ::testing::Values(LoginWay{"guest", LoginLayer::kGuestLoginMsg, "0", 0},
                                           LoginWay{"account", LoginLayer::kIdLoginMsg, "5", 2},
                                           LoginWay{"phone", LoginLayer::kPhoneLoginMsg, "6", 3},
                                           LoginWay{"facebook", LoginLayer::kFacebookLoginMsg, "4", 1}),
                         [](const ::testing::TestParamInfo<LoginWay>& info) { return std::string(info.param.name); });

TEST_F(LoginPlayThroughTest, TheAccountWindowSendsWhatWasTyped)
{
    startIdle();
    backEnd.answer(LoginLayer::kIdLoginMsg, LoginReplyBytes(48, 77, "tok-77"));
    backEnd.answer(LoginLayer::kRealLoginMsg, PlayerRecord());
    ASSERT_TRUE(tap("imgCenterBottom/nodeGW/btnID"));
    LoginAccountLayer* window = accountWindow();
    ASSERT_NE(window, nullptr);
    host.stepSeconds(0.5);

    // A wrong id is refused in the window; nothing reaches the back end.
    typeInto(window->m_pIdBox, "7a");
    typeInto(window->m_pPasswordBox, "pw-77");
    ASSERT_TRUE(host.tapNode("imgCenter/btnLogin", window->getRootNode()));
    EXPECT_EQ(lobbytest::LobbyFixture::lastToast(), "Wrong ID!");
    settle();
    EXPECT_EQ(msgTypes(), (std::vector<int>{1, 2, 3}));

    window->m_pIdBox->setText("");
    typeInto(window->m_pIdBox, "77");
    ASSERT_TRUE(host.tapNode("imgCenter/btnLogin", window->getRootNode()));
    EXPECT_TRUE(blocking()) << "the screen is blocked while the login is out";
    ASSERT_TRUE(reachedLobbyLoading());
    const std::vector<WebApiBackEnd::Request> sent = requestsOf(LoginLayer::kIdLoginMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(WebApiBackEnd::I32At(sent[0].record, 108), 77);
    EXPECT_EQ(std::string(sent[0].record.c_str() + 148), WebApiBackEnd::Md5Hex("pw-77"));
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey(LoginLayer::kAccountId, 0), 77);
    EXPECT_EQ(LoginAccountLayer::ReadStoredPassword(), "pw-77");
}

TEST_F(LoginPlayThroughTest, ThePhoneButtonWithoutItsWindowLeavesTheScreenIdle)
{
    startIdle();
    eng::test::LogRecorder logs;
    ASSERT_TRUE(tap("imgRightTop/btnPhone"));
    settle();
    EXPECT_TRUE(logs.contains("onClickPhoneLogin"));
    EXPECT_EQ(msgTypes(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(login()->IsBusy());
    EXPECT_FALSE(blocking());
    // The phone button is not guarded by the terms tick.
    ASSERT_TRUE(tap("imgCenterBottom/imgProxy/btnProxySelect"));
    LoginLayer::s_openPhoneWindow = [this](LoginLayer* screen, const LoginLayer::PhoneConfirm& confirm) {
        EXPECT_EQ(screen, login());
        ++phoneWindows;
        phoneConfirm = confirm;
    };
    ASSERT_TRUE(tap("imgRightTop/btnPhone"));
    EXPECT_EQ(phoneWindows, 1);
}

} // namespace
