/*
 * Exercises the phone window in its two modes, binding and login. When binding, "Send" requests a
 * code and the reply decides whether the button is locked by a count-down; the confirm button then
 * sends number and code, and a successful reply updates the model and closes the window. In login
 * mode the confirm button sends no binding but passes the number with a code or password to
 * m_phoneLoginCallback, which the fixture records in handed. Replies are scripted on backEnd
 * before the tap, and settleWeb() lets them be handled before the checks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/profile/LobbyPhoneLayer.h"
#include "lobby/profile/LobbyProfileWidgets.h"
#include "tests/lobby/profile/AccountFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using lobbytest::BindReply;

// One hand-over to the login screen.
struct HandedOver {
    // Copies of what the callback received as bare char pointers, so they stay valid after the
    // call returns.
    std::string phone;
    // Holds the code or the password, depending on isPassword.
    std::string text;
    bool isPassword = false;
};

// Opens the window in a chosen mode and reaches its controls by path. Tests may open several
// windows in turn, and remove each one themselves when it doesn't close.
class LobbyPhoneLayerTest : public lobbytest::AccountFixture {
protected:
    LobbyPhoneLayer* open(int mode)
    {
        auto* window = new LobbyPhoneLayer();
        // Set before addChild, so the window already knows its mode when it enters the lobby.
        window->m_iPhoneMode = mode;
        lobby->addChild(window, 300);
        // Gives up the reference from new; the lobby's is then the one that keeps the window, and
        // removing it from its parent lets it go.
        window->release();
        // A binding window gets no callback, so handed can only fill in login mode.
        if (mode == LobbyPhoneLayer::kModeLogin)
            window->m_phoneLoginCallback = [this](char* phone, char* text, bool isPassword) {
                handed.push_back({phone, text, isPassword});
            };
        host.stepSeconds(0.3);
        return window;
    }
    bool send(LobbyPhoneLayer* window) { return tap(window, "imgCenter/nodeOTP/btnSend"); }
    bool confirm(LobbyPhoneLayer* window) { return tap(window, "imgCenter/btnLogin"); }
    static std::string sendLabel(LobbyPhoneLayer* window) { return window->m_pLabelBtn->getString(); }
    // One label per digit, in order: a full code gives four one-character strings, an empty one
    // four empty strings.
    static std::vector<std::string> codeLabels(LobbyPhoneLayer* window)
    {
        std::vector<std::string> shown;
        for (eng::ui::TextBMFont* label : window->m_vcOTPLabels)
            shown.push_back(label->getString());
        return shown;
    }
    // Types a number and a code, taps "Send" with the reply scripted and lets it be handled.
    void askCode(LobbyPhoneLayer* window, const std::string& reply)
    {
        // Queued ahead of the tap that triggers the request. The number typed next has 11 digits
        // and passes the window's own checks, so the request really goes out.
        backEnd.queueAnswer(LobbyPhoneLayer::kCodeMsg, reply);
        typeInto(window->m_pEditPhone, "08123456789");
        // A failure here ends only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(send(window));
        settleWeb();
    }

    std::vector<HandedOver> handed;
};

TEST_F(LobbyPhoneLayerTest, NumbersAreCheckedByLengthThenByCharactersOnSendAndOnConfirm)
{
    struct Case {
        const char* name;
        std::string typed;
        std::string code;
        std::string cleaned;
        const char* sendToast;    // "" : the request goes out
        const char* confirmToast; // "" : the binding goes out
    };
    const char* tooShort = "The phone number is less than 11 digits!";
    const char* illegal = "Wrong phone number, illegal characters!";
    const char* noCode = "Please enter your OTP code";
    // Length is judged after blanks are removed and counts signs too: "081 2345678" shrinks to 10
    // characters and is too short, while "+6281234567" has 11 and fails on its plus sign. Confirm
    // puts the code check between the two, so the same number with the code "123" is told about
    // the code first.
    const std::vector<Case> cases = {
        {"blanks removed", "081 2345678", "1234", "0812345678", tooShort, tooShort},
        {"ten digits", "0812345678", "1234", "0812345678", tooShort, tooShort},
        {"plus sign", "+6281234567", "1234", "+6281234567", illegal, illegal},
        {"dash", "0812-345678", "1234", "0812-345678", illegal, illegal},
        {"short with signs", "+62-8123", "1234", "+62-8123", tooShort, tooShort},
        {"code missing before characters", "+6281234567", "123", "+6281234567", illegal, noCode},
        {"accepted", "08123456789", "1234", "08123456789", "", ""},
    };
    // The length is passed because a string made from the literal alone would stop at the zero
    // byte, which belongs to the reply. Result 5 is a refusal, so neither reply locks "Send" or
    // closes the window, and all rows can share one window.
    backEnd.answer(LobbyPhoneLayer::kCodeMsg, WebApiBackEnd::ResultReply(5, std::string("busy\0", 5)));
    backEnd.answer(LobbyBindAccount::kMsg, WebApiBackEnd::ResultReply(5, std::string("busy\0", 5)));
    LobbyPhoneLayer* window = open(LobbyPhoneLayer::kModeBind);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew in each round, so the checks below compare growth: by one if the request
        // goes out, by none if the number is refused.
        const std::size_t codes = requestsOfType(LobbyPhoneLayer::kCodeMsg).size();
        const std::size_t binds = requestsOfType(LobbyBindAccount::kMsg).size();
        LobbyToast::destroyInstance();
        typeInto(window->m_pEditPhone, c.typed);
        host.stepSeconds(0.6); // past the button's cool time
        ASSERT_TRUE(send(window));
        EXPECT_EQ(c.cleaned, window->m_pEditPhone->getText());
        // Tests the first character, so an empty string means that no local refusal is expected.
        if (*c.sendToast) {
            EXPECT_EQ(c.sendToast, lastToast());
            EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        }
        settleWeb();
        EXPECT_EQ(codes + (*c.sendToast ? 0 : 1), requestsOfType(LobbyPhoneLayer::kCodeMsg).size());

        // Drops the toast left by "Send", which for most rows has the same text as the one
        // expected from confirm.
        LobbyToast::destroyInstance();
        // Typed again in its raw form because "Send" has already replaced the field's text with
        // the cleaned number; confirm has to do its own cleaning.
        typeInto(window->m_pEditPhone, c.typed);
        typeInto(window->m_pEditOTP, c.code);
        ASSERT_TRUE(confirm(window));
        if (*c.confirmToast) {
            EXPECT_EQ(c.confirmToast, lastToast());
        }
        settleWeb();
        EXPECT_EQ(binds + (*c.confirmToast ? 0 : 1), requestsOfType(LobbyBindAccount::kMsg).size());
    }
    const std::vector<WebApiBackEnd::Request> codes = requestsOfType(LobbyPhoneLayer::kCodeMsg);
    // Only the row named "accepted" may have reached the back end.
    ASSERT_EQ(1u, codes.size());
    ASSERT_EQ(static_cast<std::size_t>(LobbyPhoneLayer::kCodeRecordSize), codes[0].record.size());
    EXPECT_EQ(3, WebApiBackEnd::I32At(codes[0].record, 148));
    // The number fills a 32-byte field from offset 152, 11 digits and 21 zero bytes, and the next
    // value follows at 152 + 32 = 184.
    EXPECT_EQ(std::string("08123456789") + std::string(21, '\0'), codes[0].record.substr(152, 32));
    EXPECT_EQ(1, WebApiBackEnd::I32At(codes[0].record, 184));
    const std::vector<WebApiBackEnd::Request> binds = requestsOfType(LobbyBindAccount::kMsg);
    ASSERT_EQ(1u, binds.size());
    ASSERT_EQ(static_cast<std::size_t>(LobbyBindAccount::kRecordSize), binds[0].record.size());
    EXPECT_EQ(3, WebApiBackEnd::I32At(binds[0].record, 148));
    // The binding gives the number 64 bytes, which moves the code to 152 + 64 = 216. The code
    // takes the remaining 1024 bytes, 4 digits and 1020 zeros.
    EXPECT_EQ(std::string("08123456789") + std::string(53, '\0'), binds[0].record.substr(152, 64));
    EXPECT_EQ(std::string("1234") + std::string(1020, '\0'), binds[0].record.substr(216));
    EXPECT_EQ(window, find<LobbyPhoneLayer>()) << "a refused binding keeps the window";
}

TEST_F(LobbyPhoneLayerTest, TheCodeReplyLocksSendForSixtyOrFiveSeconds)
{
    struct Case {
        const char* name;
        std::string reply; // empty: transport failure
        int seconds;       // 0: no count-down
        const char* toast;
    };
    // Result 0 locks the button for 60 seconds and 211 for 5, while another refusal leaves it free
    // for a new try. Two bytes are too few for a result and are treated like a lost connection,
    // not as a success made of zeros.
    const std::vector<Case> cases = {
        {"sent", WebApiBackEnd::ResultReply(0, ""), 60, ""},
        {"asked too often", WebApiBackEnd::ResultReply(211, std::string("wait\0", 5)), 5, "wait Code[211]"},
        {"refused", WebApiBackEnd::ResultReply(7, std::string("no\0", 3)), 0, "no Code[7]"},
        {"lost", "", 0, "Network error, please try again."},
        {"short", std::string("\0\0", 2), 0, "Network error, please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyToast::destroyInstance();
        LobbyPhoneLayer* window = open(LobbyPhoneLayer::kModeBind);
        // An unfinished code, there to show that the field is emptied whatever the reply turns out
        // to be.
        typeInto(window->m_pEditOTP, "98");
        if (c.reply.empty()) {
            // An empty reply can't go through askCode, which scripts an answer; a transport
            // failure has its own queue call.
            backEnd.queueFailure(LobbyPhoneLayer::kCodeMsg);
            typeInto(window->m_pEditPhone, "08123456789");
            ASSERT_TRUE(send(window));
            settleWeb();
        } else {
            askCode(window, c.reply);
        }
        EXPECT_EQ((std::vector<std::string>{"", "", "", ""}), codeLabels(window)) << "the code is cleared";
        EXPECT_EQ("", window->m_strOTP);
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        if (*c.toast) {
            EXPECT_EQ(c.toast, lastToast());
        }
        if (c.seconds == 0) {
            EXPECT_EQ("Send", sendLabel(window));
            EXPECT_TRUE(window->m_pBtnSend->isTouchEnabled());
            EXPECT_FALSE(lobbytest::timerRunning(window, LobbyPhoneLayer::kCountDownTimer));
            window->removeFromParent();
            // Without a lock there is no count-down to follow, so the timing checks below are
            // skipped.
            continue;
        }
        EXPECT_EQ(std::to_string(c.seconds) + "s", sendLabel(window));
        EXPECT_FALSE(window->m_pBtnSend->isTouchEnabled());
        EXPECT_EQ(LobbyPhoneLayer::kGreyButton, window->m_pBtnSend->getNormalFile());
        EXPECT_EQ(LobbyPhoneLayer::kCountDownFont, window->m_pLabelBtn->getFntFile());
        host.stepSeconds(1.0);
        EXPECT_EQ(std::to_string(c.seconds - 1) + "s", sendLabel(window));
        // Brings the total to half a second before the end. With 5 seconds that is 1.0 + 3.5 =
        // 4.5, where "1s" must still show; the next 0.6 reach 5.1, past the end.
        host.stepSeconds(c.seconds - 1.5);
        EXPECT_EQ("1s", sendLabel(window));
        host.stepSeconds(0.6);
        EXPECT_EQ("Send", sendLabel(window));
        EXPECT_TRUE(window->m_pBtnSend->isTouchEnabled());
        EXPECT_EQ(LobbyPhoneLayer::kGreenButton, window->m_pBtnSend->getNormalFile());
        EXPECT_EQ(LobbyPhoneLayer::kSendFont, window->m_pLabelBtn->getFntFile());
        // The timer has to stop along with the lock, or it would go on counting below zero.
        EXPECT_FALSE(lobbytest::timerRunning(window, LobbyPhoneLayer::kCountDownTimer));
        window->removeFromParent();
    }
}

TEST_F(LobbyPhoneLayerTest, TwoTapsOnSendWithinItsCoolTimeSendOneRequest)
{
    // A refusal is scripted on purpose: a success would start the count-down, and that lock would
    // hide the effect of the cool time.
    backEnd.answer(LobbyPhoneLayer::kCodeMsg, WebApiBackEnd::ResultReply(7, std::string("no\0", 3)));
    LobbyPhoneLayer* window = open(LobbyPhoneLayer::kModeBind);
    typeInto(window->m_pEditPhone, "08123456789");
    host.stepSeconds(0.6);
    ASSERT_TRUE(send(window));
    settleWeb(); // answered at once: no lock, no block
    // The tap lands on the button, so the assertion holds, yet it must not lead to a request.
    ASSERT_TRUE(send(window));
    settleWeb();
    EXPECT_EQ(1u, requestsOfType(LobbyPhoneLayer::kCodeMsg).size());
    // Lets the cool time run out, so the third tap sends the second request.
    host.stepSeconds(0.5);
    ASSERT_TRUE(send(window));
    settleWeb();
    EXPECT_EQ(2u, requestsOfType(LobbyPhoneLayer::kCodeMsg).size());
}

TEST_F(LobbyPhoneLayerTest, ABindingBindsTheNumberCreditsItsRewardAndCloses)
{
    backEnd.answer(LobbyBindAccount::kMsg, BindReply(0, 2000));
    // A different number is stored beforehand, to show that the binding window ignores it and
    // later overwrites it.
    eng::Settings::getInstance()->setStringForKey(LobbyPhoneLayer::kPhoneNumberKey, "07000000000");
    LobbyPhoneLayer* window = open(LobbyPhoneLayer::kModeBind);
    EXPECT_EQ("", window->m_pEditPhone->getText()) << "the stored number is for the phone login";
    EXPECT_FALSE(window->getRootNode()->getChildByName("imgCenter")->getChildByName("btnChange")->isVisible());
    typeInto(window->m_pEditPhone, "08123456789");
    typeInto(window->m_pEditOTP, "4321");
    EXPECT_EQ((std::vector<std::string>{"4", "3", "2", "1"}), codeLabels(window));
    ASSERT_TRUE(confirm(window));
    settleWeb();

    EXPECT_EQ(1, user()->GetFlagBind(0));
    EXPECT_EQ("08123456789", eng::Settings::getInstance()->getStringForKey(LobbyPhoneLayer::kPhoneNumberKey));
    EXPECT_EQ("08123456789", std::string(user()->m_szBindAccount));
    // The reward of 2000 is added to the fixture's 10000 coins.
    EXPECT_EQ(12000, user()->m_lCoins);
    // One refresh event covers the whole success, even though flag, account and coins all change.
    EXPECT_EQ(1, refreshes);
    ASSERT_EQ(1u, rewards.size());
    EXPECT_EQ(2000, rewards[0].reward.coins);
    EXPECT_EQ(3, rewards[0].reward.option);
    EXPECT_EQ(300, rewards[0].reward.zOrder);
    // Closing takes some steps after the reply, so the test polls for it instead of checking at
    // once.
    EXPECT_TRUE(host.runUntil([this] { return find<LobbyPhoneLayer>() == nullptr; }, 60));
    // The last value is 1 for a successful binding; a refused one logs 2.
    EXPECT_EQ(std::vector<std::string>{"account_phone 7 999 0 1"}, logsNamed("account_phone", 1));
}

TEST_F(LobbyPhoneLayerTest, ARefusedOrShortBindingKeepsTheWindowAndTheModel)
{
    struct Case {
        const char* name;
        std::string reply;
        const char* log;
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"refused", WebApiBackEnd::ResultReply(12, std::string("bad code\0", 9)), "account_phone 7 999 0 2",
         "bad code Code[12]"},
        {"short", BindReply(0, 2000).substr(0, 7), nullptr, "Network error, please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyToast::destroyInstance();
        backEnd.queueAnswer(LobbyBindAccount::kMsg, c.reply);
        LobbyPhoneLayer* window = open(LobbyPhoneLayer::kModeBind);
        typeInto(window->m_pEditPhone, "08123456789");
        typeInto(window->m_pEditOTP, "4321");
        ASSERT_TRUE(confirm(window));
        settleWeb();
        EXPECT_EQ(c.toast, lastToast());
        EXPECT_EQ(0, user()->GetFlagBind(0));
        EXPECT_EQ(10000, user()->m_lCoins);
        EXPECT_TRUE(rewards.empty());
        // Leaves time for a closing window to vanish, so that finding it afterwards proves it was
        // kept.
        host.stepSeconds(0.5);
        EXPECT_EQ(window, find<LobbyPhoneLayer>());
        window->removeFromParent();
    }
    // One line for two attempts: the refusal is logged, the reply that was cut short is not.
    EXPECT_EQ(std::vector<std::string>{"account_phone 7 999 0 2"}, logsNamed("account_phone", 1));
}

TEST_F(LobbyPhoneLayerTest, PhoneLoginHandsTheStoredNumberAndTheCodeOrThePasswordOver)
{
    eng::Settings::getInstance()->setStringForKey(LobbyPhoneLayer::kPhoneNumberKey, "07012345678");
    LobbyPhoneLayer* window = open(LobbyPhoneLayer::kModeLogin);
    EXPECT_EQ("07012345678", window->m_pEditPhone->getText());
    eng::Node* center = window->getRootNode()->getChildByName("imgCenter");
    EXPECT_TRUE(center->getChildByName("btnChange")->isVisible());
    EXPECT_EQ("PHONE LOGIN", static_cast<eng::ui::TextBMFont*>(center->getChildByName("labelTitle"))->getString());

    // Confirmed with a full code first, which makes this the only hand-over with isPassword false.
    typeInto(window->m_pEditOTP, "5678");
    ASSERT_TRUE(confirm(window));
    typeInto(window->m_pEditOTP, "12");
    ASSERT_TRUE(tap(window, "imgCenter/btnChange"));
    EXPECT_TRUE(center->getChildByName("nodePwd")->isVisible());
    EXPECT_FALSE(center->getChildByName("nodeOTP")->isVisible());
    EXPECT_EQ("", window->m_strOTP) << "switching empties the code";
    // The button pictures the way of login it leads to, so it shows the code picture while the
    // password is in use.
    EXPECT_EQ(LobbyPhoneLayer::kOtpPicture, LobbyProfile::ButtonOf(center, "btnChange")->getNormalFile());
    struct Try {
        std::string password;
        const char* toast;
    };
    // Five characters are refused, while six and twenty are accepted. The refused one must not
    // reach the callback, which is why three hand-overs are expected in all: one code and two
    // passwords.
    for (const Try& t : {Try{"abc12", "The Password is incorrect!"}, Try{"abc123", ""}, Try{std::string(20, 'p'), ""}}) {
        SCOPED_TRACE(t.password);
        typeInto(window->m_pEditPwd, t.password);
        // With the old toast gone, an empty lastToast() means that the password was accepted
        // without a message.
        LobbyToast::destroyInstance();
        ASSERT_TRUE(confirm(window));
        EXPECT_EQ(t.toast, lastToast());
    }
    ASSERT_TRUE(tap(window, "imgCenter/btnChange"));
    EXPECT_EQ(LobbyPhoneLayer::kPwdPicture, LobbyProfile::ButtonOf(center, "btnChange")->getNormalFile());
    // Switching back empties the password too, so neither secret survives a change of mode.
    EXPECT_EQ("", window->m_pEditPwd->getText());

    ASSERT_EQ(3u, handed.size());
    EXPECT_EQ("07012345678", handed[0].phone);
    EXPECT_EQ("5678", handed[0].text);
    EXPECT_FALSE(handed[0].isPassword);
    EXPECT_EQ("abc123", handed[1].text);
    EXPECT_TRUE(handed[1].isPassword);
    EXPECT_EQ(std::string(20, 'p'), handed[2].text);
    EXPECT_TRUE(requestsOfType(LobbyBindAccount::kMsg).empty()) << "the login screen sends the login";
    EXPECT_EQ(window, find<LobbyPhoneLayer>()) << "the window stays";
}

} // namespace
