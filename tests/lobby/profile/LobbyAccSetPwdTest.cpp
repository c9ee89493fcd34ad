#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "lobby/profile/LobbyAccMgr.h"
#include "lobby/profile/LobbyAccSetPwd.h"
#include "lobby/profile/LobbyAccSetPwdSucc.h"
#include "tests/lobby/profile/AccountFixture.h"

namespace {

using eng::test::WebApiBackEnd;

class LobbyAccSetPwdTest : public lobbytest::AccountFixture {
protected:
    LobbyAccSetPwd* open(bool guideMode = false)
    {
        logic()->showLobbyAccSetPwdLayer(guideMode);
        return opened<LobbyAccSetPwd>();
    }
    void enter(LobbyAccSetPwd* window, const std::string& first, const std::string& second)
    {
        typeInto(window->m_pEditPwd, first);
        typeInto(window->m_pEditPwdAgain, second);
    }
    bool confirm(LobbyAccSetPwd* window) { return tap(window, "imgSetPwdBG/btnConfirm"); }
    static std::string errorShown(LobbyAccSetPwd* window)
    {
        return window->m_pTxtErrDesc->isVisible() ? window->m_pTxtErrDesc->getString() : std::string();
    }
    static std::string label(eng::Node* node) { return static_cast<eng::ui::Text*>(node)->getString(); }
    // Confirms and lets the request go out on its later frame.
    void confirmAndSend(LobbyAccSetPwd* window)
    {
        const std::size_t before = requestsOfType(LobbyAccSetPwd::kPwdMsg).size();
        ASSERT_TRUE(confirm(window));
        EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking()) << "blocked before the request";
        EXPECT_EQ(before, requestsOfType(LobbyAccSetPwd::kPwdMsg).size()) << "sent on a later frame";
        host.stepSeconds(0.2);
    }
    static std::string pwdStatus() { return LobbyAccMgr::PwdStatusKey(lobbytest::kOwnId); }
};

TEST_F(LobbyAccSetPwdTest, TheChecksRunInOrderAndOnlyReturnedTextCounts)
{
    struct Case {
        const char* name;
        std::string first, second;
        int error;
    };
    const std::vector<Case> cases = {
        {"mismatch before illegal", "ab_12!", "cd 34?", LobbyAccSetPwd::kPwdMismatch},
        {"both empty", "", "", LobbyAccSetPwd::kPwdIllegal},
        {"illegal before length", "a_b", "a_b", LobbyAccSetPwd::kPwdIllegal},
        {"space", "abc 123", "abc 123", LobbyAccSetPwd::kPwdIllegal},
        {"non-ASCII letter", "p\xc3\xa4sswd1", "p\xc3\xa4sswd1", LobbyAccSetPwd::kPwdIllegal},
        {"five characters", "abc12", "abc12", LobbyAccSetPwd::kPwdLength},
    };
    LobbyAccSetPwd* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->m_pTxtErrDesc->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(window, c.first, c.second);
        ASSERT_TRUE(confirm(window));
        EXPECT_EQ(LobbyAccSetPwd::s_errorTexts[c.error], errorShown(window));
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    }
    // The boxes take 20 characters; typed text counts once its box returned.
    typeInto(window->m_pEditPwd, std::string(25, 'a'));
    EXPECT_EQ(std::string(20, 'a'), window->m_strPwd);
    typeInto(window->m_pEditPwdAgain, "abc123", false);
    EXPECT_EQ("abc12", window->m_strPwdAgain) << "the text of its last return";
    host.step(10);
    EXPECT_TRUE(requestsOfType(LobbyAccSetPwd::kPwdMsg).empty());
}

TEST_F(LobbyAccSetPwdTest, ASetPasswordSendsItsDigestAndStoresItOnlyForTheLoginScreensAccount)
{
    struct Case {
        const char* name;
        int storedId;
        std::string password;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"the login screen's account", lobbytest::kOwnId, "abc123", true},
        {"another account", lobbytest::kOwnId + 1, "Secret2020Secret2020", false},
        {"no account", 0, "XyZ789", false},
    };
    backEnd.answerResult(LobbyAccSetPwd::kPwdMsg, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::CredentialStore::getInstance()->put(LobbyAccSetPwd::kStoredPasswordKey, "old-one");
        eng::Settings::getInstance()->setIntegerForKey(LobbyAccSetPwd::kStoredIdKey, c.storedId);
        eng::Settings::getInstance()->setIntegerForKey(pwdStatus(), 0);
        user()->m_uFlagOne = 0;
        const std::size_t before = requestsOfType(LobbyAccSetPwd::kPwdMsg).size();
        LobbyAccSetPwd* window = open();
        ASSERT_NE(window, nullptr);
        enter(window, c.password, c.password);
        confirmAndSend(window);

        const std::vector<WebApiBackEnd::Request> sent = requestsOfType(LobbyAccSetPwd::kPwdMsg);
        ASSERT_EQ(before + 1, sent.size());
        ASSERT_EQ(static_cast<std::size_t>(LobbyAccSetPwd::kRecordSize), sent.back().record.size());
        EXPECT_EQ(WebApiBackEnd::Md5Hex(c.password) + std::string(32, '\0'), sent.back().record.substr(148));
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        EXPECT_EQ(1, eng::Settings::getInstance()->getIntegerForKey(pwdStatus(), 0));
        EXPECT_EQ(1, user()->GetFlagOne(2));
        EXPECT_EQ(c.stored ? c.password : "old-one",
                  platform::CredentialStore::getInstance()->get(LobbyAccSetPwd::kStoredPasswordKey));
        EXPECT_EQ("", eng::Settings::getInstance()->getStringForKey(LobbyAccSetPwd::kStoredPasswordKey));

        EXPECT_EQ(nullptr, find<LobbyAccSetPwd>()) << "replaced at once";
        LobbyAccSetPwdSucc* success = find<LobbyAccSetPwdSucc>();
        ASSERT_NE(success, nullptr);
        EXPECT_EQ(scene(), success->getParent());
        EXPECT_EQ(std::to_string(lobbytest::kOwnId), label(success->m_pTxtAccID));
        EXPECT_EQ(c.password, label(success->m_pTxtPwd));
        EXPECT_FALSE(success->m_bNotifyLobbyOnClose) << "its close never continues the chain";
        ASSERT_TRUE(tap(success, "imgSetPwdBG/btnClose"));
        EXPECT_TRUE(host.runUntil([this] { return find<LobbyAccSetPwdSucc>() == nullptr; }, 60));
        EXPECT_FALSE(logs.contains(c.password)) << "the password never reaches a log line";
        EXPECT_FALSE(logs.contains(WebApiBackEnd::Md5Hex(c.password)));
    }
    EXPECT_TRUE(guideSteps.empty());
}

TEST_F(LobbyAccSetPwdTest, ARefusedOrLostRequestKeepsTheWindowAndChangesNothing)
{
    for (bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost" : "refused");
        if (lost)
            backEnd.queueFailure(LobbyAccSetPwd::kPwdMsg);
        else
            backEnd.queueResult(LobbyAccSetPwd::kPwdMsg, 9, std::string("weak\0", 5));
        eng::Settings::getInstance()->setIntegerForKey(LobbyAccSetPwd::kStoredIdKey, lobbytest::kOwnId);
        LobbyAccSetPwd* window = open();
        ASSERT_NE(window, nullptr);
        enter(window, "abc123", "abc123");
        confirmAndSend(window);
        EXPECT_EQ(window, find<LobbyAccSetPwd>());
        EXPECT_EQ("abc123", window->m_strPwd);
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        EXPECT_EQ(0, eng::Settings::getInstance()->getIntegerForKey(pwdStatus(), 0));
        EXPECT_EQ(0, user()->GetFlagOne(2));
        EXPECT_FALSE(platform::CredentialStore::getInstance()->contains(LobbyAccSetPwd::kStoredPasswordKey));
        EXPECT_EQ(nullptr, find<LobbyAccSetPwdSucc>());
        window->removeFromParent();
    }
}

TEST_F(LobbyAccSetPwdTest, GuideModePostsTheNextGuideStepAndBreaksTheChain)
{
    struct Case {
        const char* name;
        bool guideMode;
        bool chained; // the close continues the lobby's pop-up chain
    };
    for (const Case& c : {Case{"normal", false, true}, Case{"guide", true, false}}) {
        SCOPED_TRACE(c.name);
        guideSteps.clear();
        LobbyAccSetPwd* window = open(c.guideMode);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(c.guideMode, window->m_bGuideMode);
        EXPECT_TRUE(window->m_bNotifyLobbyOnClose) << "a member of the chain when opened";
        ASSERT_TRUE(tap(window, "imgSetPwdBG/btnClose"));
        EXPECT_EQ(c.chained, window->m_bNotifyLobbyOnClose);
        EXPECT_EQ(c.guideMode ? std::vector<int>{1} : std::vector<int>{}, guideSteps);
        EXPECT_TRUE(host.runUntil([this] { return find<LobbyAccSetPwd>() == nullptr; }, 60));
    }

    // After a success in guide mode the success window's close posts the step.
    backEnd.answerResult(LobbyAccSetPwd::kPwdMsg, 0);
    guideSteps.clear();
    LobbyAccSetPwd* window = open(true);
    ASSERT_NE(window, nullptr);
    enter(window, "abc123", "abc123");
    confirmAndSend(window);
    LobbyAccSetPwdSucc* success = find<LobbyAccSetPwdSucc>();
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(success->m_bGuideMode);
    EXPECT_TRUE(guideSteps.empty());
    ASSERT_TRUE(tap(success, "imgSetPwdBG/btnClose"));
    EXPECT_EQ(std::vector<int>{1}, guideSteps);
}

} // namespace
