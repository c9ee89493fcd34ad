#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backend/GameConfModel.h"
#include "engine/ui/EditBox.h"
#include "login/LoginAccountLayer.h"
#include "login/LoginCredentials.h"
#include "support/Recorders.h"
#include "tests/login/LoginWindowsFixture.h"

namespace {

using logintest::LoginWindowsFixture;

// The window opened as the login screen opens it, played by typing and taps.
class LoginAccountLayerTest : public LoginWindowsFixture {
protected:
    LoginAccountLayer* openWindow()
    {
        auto* layer = new LoginAccountLayer();
        layer->SetConfirmCallback([this](int id, const char* password) { confirmed.emplace_back(id, password); });
        scene->addChild(layer, 300);
        layer->release();
        host.stepSeconds(0.5); // the appear animation
        return layer;
    }
    bool tap(LoginAccountLayer* layer, const std::string& button)
    {
        return host.tapNode("imgCenter/" + button, layer->getRootNode());
    }
    void fill(LoginAccountLayer* layer, const std::string& id, const std::string& password)
    {
        layer->m_pIdBox->setText("");
        layer->m_pPasswordBox->setText("");
        host.type(layer->m_pIdBox, id);
        host.pressReturn(layer->m_pIdBox);
        host.type(layer->m_pPasswordBox, password);
        host.pressReturn(layer->m_pPasswordBox);
    }

    std::vector<std::pair<int, std::string>> confirmed;
};

TEST_F(LoginAccountLayerTest, TheInputIsCheckedBeforeTheLoginScreenHearsOfIt)
{
    struct Case {
        const char* id;
        const char* password;
        const char* shownId;
        const char* toast; // nullptr: handed to the callback
        int accountId;
    };
    const Case cases[] = {
        {" 1 2 34 ", "secret", "1234", nullptr, 1234},
        {"", "secret", "", "Please enter your ID", 0},
        {"    ", "secret", "", "Please enter your ID", 0},
        {"1234", "", "1234", "Please enter your password", 0},
        {"12a", "secret", "12a", "Wrong ID!", 0},
        {"-12", "secret", "-12", "Wrong ID!", 0},
        {"12.5", "secret", "12.5", "Wrong ID!", 0},
        {"999999999", "p w", "999999999", nullptr, 999999999},
    };
    LoginAccountLayer* layer = openWindow();
    ASSERT_NE(nullptr, layer->m_pIdBox);
    ASSERT_NE(nullptr, layer->m_pPasswordBox);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LobbyToast::destroyInstance();
        confirmed.clear();
        host.stepSeconds(2.0); // past the cool-down of an earlier accepted confirm
        fill(layer, c.id, c.password);
        ASSERT_TRUE(tap(layer, "btnLogin"));
        EXPECT_EQ(c.shownId, layer->m_pIdBox->getText());
        if (c.toast) {
            EXPECT_EQ(c.toast, lastToast());
            EXPECT_TRUE(confirmed.empty());
        } else {
            EXPECT_EQ(std::string(), lastToast());
            ASSERT_EQ(1u, confirmed.size());
            EXPECT_EQ(c.accountId, confirmed[0].first);
            EXPECT_EQ(c.password, confirmed[0].second);
        }
        EXPECT_EQ(c.password, layer->m_pPasswordBox->getText());
    }
    EXPECT_TRUE(onScene(layer)); // the window stays for the login screen's answer
}

TEST_F(LoginAccountLayerTest, TheBoxesLimitWhatCanBeTyped)
{
    LoginAccountLayer* layer = openWindow();
    host.type(layer->m_pIdBox, "123456789012");
    host.type(layer->m_pPasswordBox, std::string(30, 'p'));
    EXPECT_EQ("123456789", layer->m_pIdBox->getText());
    EXPECT_EQ(std::string(20, 'p'), layer->m_pPasswordBox->getText());
    EXPECT_EQ(eng::ui::EditBox::InputFlag::PASSWORD, layer->m_pPasswordBox->getInputFlag());
    EXPECT_EQ(eng::ui::EditBox::InputMode::PHONE_NUMBER, layer->m_pIdBox->getInputMode());
    EXPECT_EQ("Please input User ID here", layer->m_pIdBox->getPlaceHolder());
    EXPECT_EQ("Please input password here", layer->m_pPasswordBox->getPlaceHolder());
    EXPECT_NE(layer->m_pPasswordBox->getText(), layer->m_pPasswordBox->getDisplayedText());

    // Ids the box could not hold are refused, not read past the range of an account id.
    int id = 0;
    EXPECT_FALSE(LoginAccountLayer::ParseAccountId("99999999999", id));
    EXPECT_FALSE(LoginAccountLayer::ParseAccountId(std::string(25, '9'), id));
    EXPECT_TRUE(LoginAccountLayer::ParseAccountId("2147483647", id));
    EXPECT_EQ(2147483647, id);
}

TEST_F(LoginAccountLayerTest, ASecondConfirmWithinTwoSecondsIsIgnored)
{
    LoginAccountLayer* layer = openWindow();
    // A refused confirm does not start the cool-down.
    fill(layer, "12a", "secret");
    ASSERT_TRUE(tap(layer, "btnLogin"));
    fill(layer, "4321", "secret");
    ASSERT_TRUE(tap(layer, "btnLogin"));
    ASSERT_EQ(1u, confirmed.size());

    host.stepSeconds(1.0);
    ASSERT_TRUE(tap(layer, "btnLogin"));
    EXPECT_EQ(1u, confirmed.size());
    host.stepSeconds(1.0);
    ASSERT_TRUE(tap(layer, "btnLogin"));
    ASSERT_EQ(2u, confirmed.size());
    EXPECT_EQ(4321, confirmed[1].first);
}

TEST_F(LoginAccountLayerTest, AStoredAccountFillsTheBoxes)
{
    eng::Settings::getInstance()->setIntegerForKey(LoginAccountLayer::kStoredIdKey, 0);
    LoginCredentials::Write(LoginAccountLayer::kStoredPasswordKey, "kept");
    LoginAccountLayer* empty = openWindow();
    EXPECT_EQ("", empty->m_pIdBox->getText());
    EXPECT_EQ("", empty->m_pPasswordBox->getText());
    empty->removeFromParent();

    eng::Settings::getInstance()->setIntegerForKey(LoginAccountLayer::kStoredIdKey, 77);
    LoginCredentials::Write(LoginAccountLayer::kStoredPasswordKey, "hunter2");
    eng::test::LogRecorder logs;
    LoginAccountLayer* filled = openWindow();
    EXPECT_EQ("77", filled->m_pIdBox->getText());
    EXPECT_EQ("hunter2", filled->m_pPasswordBox->getText());
    EXPECT_FALSE(logs.contains("hunter2"));
    ASSERT_TRUE(tap(filled, "btnLogin"));
    ASSERT_EQ(1u, confirmed.size());
    EXPECT_EQ(77, confirmed[0].first);
    EXPECT_EQ("hunter2", confirmed[0].second);
}

TEST_F(LoginAccountLayerTest, ForgetOpensCustomerServiceAndCloseClosesTheWindow)
{
    eng::test::LogRecorder logs;
    LoginAccountLayer* layer = openWindow();
    GameConfModel::getInstance()->m_strServiceUrl.clear();
    ASSERT_TRUE(tap(layer, "btnForget"));
    EXPECT_EQ("Network error", lastToast());
    GameConfModel::getInstance()->m_strServiceUrl = "content://contacts/people";
    ASSERT_TRUE(tap(layer, "btnForget"));
    EXPECT_TRUE(openedUrls().empty());
    GameConfModel::getInstance()->m_strServiceUrl = "tel:+620000";
    ASSERT_TRUE(tap(layer, "btnForget"));
    GameConfModel::getInstance()->m_strServiceUrl = "https://service.example/forgot";
    ASSERT_TRUE(tap(layer, "btnForget"));
    EXPECT_EQ((std::vector<std::string>{"tel:+620000", "https://service.example/forgot"}), openedUrls());
    EXPECT_FALSE(logs.contains("onBtForgetClick")) << "the forget button logs nothing of its own";

    ASSERT_TRUE(tap(layer, "btnClose"));
    EXPECT_TRUE(host.runUntil([&] { return !onScene(layer); }, 60));
    EXPECT_TRUE(confirmed.empty());
}

} // namespace
