#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/EditBox.h"
#include "lobby/profile/LobbyPhoneLayer.h"
#include "tests/login/LoginFixture.h"

namespace {

using logintest::LoginFixture;
using logintest::WebApiBackEnd;

// The login screen's phone button opens the phone window of the profile windows in its login
// mode; what the window hands over is the screen's phone login.
class LoginPhoneWindowTest : public LoginFixture {
protected:
    void startIdle()
    {
        answerStartUp();
        startLogin();
        ASSERT_TRUE(until(3));
        ASSERT_FALSE(login()->IsBusy());
    }
    LobbyPhoneLayer* openPhone()
    {
        EXPECT_TRUE(host.tapNode("imgRightTop/btnPhone", login()->getRootNode()));
        host.stepSeconds(0.3);
        for (eng::Node* child : login()->getChildren())
            if (auto* phone = dynamic_cast<LobbyPhoneLayer*>(child))
                return phone;
        return nullptr;
    }
    void typeInto(eng::ui::EditBox* box, const std::string& text)
    {
        ASSERT_NE(box, nullptr);
        host.type(box, text);
        host.pressReturn(box);
        host.step();
    }
    static std::string field(const std::string& record, std::size_t offset, std::size_t width)
    {
        const std::string bytes = record.substr(offset, width);
        return bytes.substr(0, bytes.find('\0'));
    }
};

TEST_F(LoginPhoneWindowTest, TheStoredNumberAndTheCodeOrThePasswordReachThePhoneLogin)
{
    eng::Settings::getInstance()->setStringForKey(LobbyPhoneLayer::kPhoneNumberKey, "08123456789");
    startIdle();
    backEnd.answerResult(LoginLayer::kPhoneLoginMsg, 9, std::string("wrong\0", 6));
    LobbyPhoneLayer* phone = openPhone();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(LobbyPhoneLayer::kModeLogin, phone->m_iPhoneMode);
    EXPECT_EQ("08123456789", phone->m_pEditPhone->getText());

    typeInto(phone->m_pEditOTP, "2468");
    ASSERT_TRUE(host.tapNode("imgCenter/btnLogin", phone->getRootNode()));
    ASSERT_TRUE(until(4));
    ASSERT_TRUE(host.tapNode("imgCenter/btnChange", phone->getRootNode()));
    typeInto(phone->m_pEditPwd, "secret99");
    ASSERT_TRUE(host.tapNode("imgCenter/btnLogin", phone->getRootNode()));
    ASSERT_TRUE(until(5));

    const std::vector<WebApiBackEnd::Request> logins = requestsOf(LoginLayer::kPhoneLoginMsg);
    ASSERT_EQ(2u, logins.size());
    EXPECT_EQ("08123456789", field(logins[0].record, 148, 20));
    EXPECT_EQ("2468", field(logins[0].record, 168, 12));
    EXPECT_EQ("08123456789", field(logins[1].record, 148, 20));
    EXPECT_EQ(BaseFunc::GetMD5Passward("secret99"), field(logins[1].record, 244, 64));
}

} // namespace
