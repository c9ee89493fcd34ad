/*
 * Checks how the login decides that an update is due, and how the update prompt behaves once it is
 * shown. The first group calls the logic directly and reads its return value, the log and the
 * opened addresses; the second puts the prompt on the scene and plays it with taps and stepped
 * frames. The version record, the settings and the login state sit in singletons, so a test sets
 * what it depends on before it calls the logic or shows the prompt. Opened addresses are read back
 * from the calls recorded on the Java side.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/GameConfModel.h"
#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "login/LoginUpdate.h"
#include "support/Recorders.h"
#include "tests/login/LoginWindowsFixture.h"

namespace {

using logintest::LoginWindowsFixture;

constexpr const char* kUpdateUrl = "https://update.example/ravenmoor.apk";

class LoginVersionCheckTest : public LoginWindowsFixture {};

TEST_F(LoginVersionCheckTest, ThePromptIsDueByVersionLevelAndRegistrationAge)
{
    // -2 is free as a marker because -1 and 0 are themselves stored by rows of the table; either
    // of them would make a deleted key look like a stored one.
    constexpr long long kAbsent = -2;
    struct Case {
        const char* name;
        const char* app;
        const char* record;
        int level;
        long long regAge; // seconds before now; kAbsent: not stored; -1 and 0 stored as they are
        // The return value of checkVersion: 1 when the prompt is due, 0 when it is not.
        int expected;
    };
    // Level 2 prompts on a differing version even 10 seconds after registration. Level 1 also
    // wants 7 * 86400 = 604800 seconds since registration, so 604799 still gives 0. The comparison
    // walks the app's parts: "1.0" against "1.0.1" finds both of its parts equal and gives 0,
    // while "1.0.5" against "1.0" lacks a partner for the 5 and gives 1.
    const Case cases[] = {
        {"same version, forced", "1.0.5", "1.0.5", 2, 0, 0},
        {"newer record, forced, registered today", "1.0.5", "1.0.6", 2, 10, 1},
        {"level 0 never prompts", "1.0.5", "2.0.0", 0, kAbsent, 0},
        {"one second inside the 7 days", "1.0.5", "1.0.6", 1, 604799, 0},
        {"exactly 7 days", "1.0.5", "1.0.6", 1, 604800, 1},
        {"registered elsewhere (-1)", "1.0.5", "1.0.6", 1, -1, 1},
        {"no registration stored", "1.0.5", "1.0.6", 1, kAbsent, 1},
        {"an app newer than the record also differs", "1.0.6", "1.0.5", 1, kAbsent, 1},
        {"parts compare as numbers", "1.0.05", "1.0.5", 2, 0, 0},
        {"an empty part differs", "1.0.5", "1..5", 2, 0, 1},
        {"a record with fewer parts differs", "1.0.5", "1.0", 2, 0, 1},
        {"only the app's parts are compared", "1.0", "1.0.1", 2, 0, 0},
        {"no app version", "", "1.0.5", 2, 0, 1},
        {"no version record yet", "1.0.5", "", 2, kAbsent, 0},
    };
    eng::Settings* settings = eng::Settings::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's getAPKVersion service returns this member at the time of the call, so
        // assigning it is enough to change the version the logic sees.
        appVersion = c.app;
        setVersionRecord(c.record, c.level);
        // Settings outlive a row, so an absent time has to be deleted or the value of an earlier
        // row would still be read. Positive ages become a point in time: 604799 is stored as now()
        // - 604799.
        if (c.regAge == kAbsent)
            settings->deleteValueForKey(LoginLogic::kRegTimeKey);
        else if (c.regAge < 1)
            settings->setIntegerForKey(LoginLogic::kRegTimeKey, static_cast<int>(c.regAge));
        else
            settings->setIntegerForKey(LoginLogic::kRegTimeKey, static_cast<int>(now() - c.regAge));
        // Made anew for each row, so that a status logged for an earlier row cannot satisfy the
        // check.
        eng::test::LogRecorder logs;
        EXPECT_EQ(c.expected, LoginLogic::getInstance()->checkVersion());
        EXPECT_TRUE(logs.contains("[LOGIN][logics][LoginLogic] checkVersion status = " + std::to_string(c.expected)));
    }
}

TEST_F(LoginVersionCheckTest, TheUpdateAddressOpensUnlessItReadsOrRunsSomethingOnThePhone)
{
    eng::test::LogRecorder logs;
    setVersionRecord("1.0.6", 1, "");
    LoginLogic::getInstance()->gotoUpdate();
    EXPECT_TRUE(logs.contains("[LOGIN][logics][LoginLogic] url is none:"));
    // The javascript: address would run something and the file: address would read something on
    // the phone. One recorder covers both calls, hence the count of 2 below.
    setVersionRecord("1.0.6", 1, "javascript:alert(1)");
    LoginLogic::getInstance()->gotoUpdate();
    setVersionRecord("1.0.6", 1, "file:///data/app.apk");
    LoginLogic::getInstance()->gotoUpdate();
    EXPECT_EQ(2, logs.count("OpenUrl refused: address may not leave the app"));
    // Covers all three calls so far: the empty address and both refused ones reach no browser.
    EXPECT_TRUE(openedUrls().empty());

    // An address longer than the record keeps is cut to 1023 characters.
    const std::string longUrl = "https://update.example/" + std::string(2000, 'a');
    // The address has 23 + 2000 = 2023 characters, so the cut keeps the host and 1000 of the
    // letters. It is still opened, as the first address of this test.
    setVersionRecord("1.0.6", 1, longUrl);
    LoginLogic::getInstance()->gotoUpdate();
    ASSERT_EQ(1u, openedUrls().size());
    EXPECT_EQ(longUrl.substr(0, LoginLogic::kUrlLimit), openedUrls()[0]);
}

TEST_F(LoginVersionCheckTest, TheLogicIsASingletonThatAddsTheLoginSearchPathOnce)
{
    // Counts the search paths that end with the login path, whatever root stands in front of it.
    // The size test has to come first: for a shorter path the unsigned subtraction would wrap
    // round and compare would throw.
    const auto loginPaths = [] {
        const std::string tail = LoginLogic::kSearchPath;
        int n = 0;
        for (const std::string& path : eng::Files::getInstance()->getSearchPaths())
            n += path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
        return n;
    };
    LoginLogic* first = LoginLogic::getInstance();
    EXPECT_EQ(first, LoginLogic::getInstance());
    EXPECT_EQ(1, loginPaths());
    // The search paths belong to the Files singleton and not to the logic, so a second instance
    // could add the login path again; the count has to stay at 1.
    LoginLogic::destroyInstance();
    EXPECT_FALSE(LoginLogic::hasInstance());
    LoginLogic::getInstance();
    EXPECT_EQ(1, loginPaths());
}

// The prompt shown as the login screen shows it, played by taps and frames.
class LoginUpdateTest : public LoginWindowsFixture {
protected:
    // Shows the prompt through the logic and then looks it up by name among the scene's children.
    // The cast gives null when none is there, so check the result before using it. The half second
    // is shorter than one countdown step, so the layout's number is still unchanged on return.
    LoginUpdate* showPrompt()
    {
        LoginLogic::getInstance()->showLoginUpdateLayer();
        auto* prompt = dynamic_cast<LoginUpdate*>(scene->getChildByName("LoginUpdate"));
        host.stepSeconds(0.5); // the appear animation
        return prompt;
    }
    static eng::Node* content(LoginUpdate* prompt)
    {
        return eng::test::find(prompt->getRootNode(), "imgCenter/imgContentBg");
    }
    // The path starts at the content panel and may go down several levels, as in
    // "btnUpdate/imgCount".
    static eng::Node* part(LoginUpdate* prompt, const std::string& path)
    {
        return eng::test::find(content(prompt), path);
    }
    // Reads the prompt's own pointer to the number. Without one it returns a text that no count
    // can equal, so a comparison fails readably instead of crashing.
    static std::string count(LoginUpdate* prompt)
    {
        return prompt->m_pTxtBMFontCount ? prompt->m_pTxtBMFontCount->getString() : "<none>";
    }
    // Returns whether the tap reached the button. Tests rely on false for a hidden button, so a
    // tap that must work belongs in ASSERT_TRUE.
    bool tap(LoginUpdate* prompt, const std::string& button)
    {
        return host.tapNode("imgCenter/imgContentBg/" + button, prompt->getRootNode());
    }
};

TEST_F(LoginUpdateTest, AForcedUpdateCountsDownAndOpensTheUpdateAddress)
{
    setVersionRecord("1.0.6", LoginLogic::kUpdateForced, kUpdateUrl, "Version 1.0.6 fixes the tables.");
    LoginUpdate* prompt = showPrompt();
    ASSERT_NE(nullptr, prompt);
    EXPECT_EQ(LoginLogic::kPromptZOrder, prompt->getLocalZOrder());
    // A forced prompt offers no way out: both closing buttons are hidden, the update button has a
    // position of its own, and a tap on the hidden cancel button does not arrive.
    EXPECT_FALSE(part(prompt, "btnClose")->isVisible());
    EXPECT_FALSE(part(prompt, "btnCancel")->isVisible());
    EXPECT_FLOAT_EQ(LoginUpdate::kForcedUpdateX, part(prompt, "btnUpdate")->getPositionX());
    EXPECT_FALSE(tap(prompt, "btnCancel"));

    // The layout's number is 10: one step a second, the address opens at zero.
    EXPECT_EQ("10", count(prompt));
    // Looks one step before the end: 10 - 9 = 1 with no address opened, which ties the opening to
    // the step from 1 to 0.
    host.stepSeconds(9.0);
    EXPECT_EQ("1", count(prompt));
    EXPECT_TRUE(openedUrls().empty());
    host.stepSeconds(1.0);
    EXPECT_EQ("0", count(prompt));
    EXPECT_EQ(std::vector<std::string>{kUpdateUrl}, openedUrls());
    // With the number gone the caption moves to the middle of the button, so its x is half the
    // button's width.
    EXPECT_FALSE(part(prompt, "btnUpdate/imgCount")->isVisible());
    eng::Node* caption = part(prompt, "btnUpdate/txtUpdate");
    EXPECT_FLOAT_EQ(part(prompt, "btnUpdate")->getContentSize().width / 2, caption->getPositionX());

    // The countdown is over and the prompt stays; the update button opens the address again.
    host.stepSeconds(20.0);
    // Twenty seconds are twice the whole countdown, so one that started again would show up as a
    // second address.
    EXPECT_EQ(1u, openedUrls().size());
    EXPECT_TRUE(onScene(prompt));
    ASSERT_TRUE(tap(prompt, "btnUpdate"));
    EXPECT_EQ(2u, openedUrls().size());
    EXPECT_TRUE(onScene(prompt));
}

// A store address (not a web page) is what the phone needs to leave a forced update.
TEST_F(LoginUpdateTest, AForcedUpdateOpensTheStoreAddress)
{
    // Neither http nor https, yet it must pass the check that refuses javascript: and file:
    // addresses.
    const std::string store = "market://details?id=com.ravenmoor.app";
    setVersionRecord("1.0.6", LoginLogic::kUpdateForced, store, "Version 1.0.6 fixes the tables.");
    LoginUpdate* prompt = showPrompt();
    ASSERT_NE(nullptr, prompt);
    host.stepSeconds(10.0);
    EXPECT_EQ(std::vector<std::string>{store}, openedUrls());
    ASSERT_TRUE(tap(prompt, "btnUpdate"));
    // The outer parentheses are needed: the macro would otherwise take the comma between the
    // braces as the start of another argument.
    EXPECT_EQ((std::vector<std::string>{store, store}), openedUrls());
    EXPECT_TRUE(onScene(prompt));
}

TEST_F(LoginUpdateTest, TheUpdateButtonStopsTheCountdownAndShowsTheMessage)
{
    // Long enough to wrap, which the height check further down depends on.
    const std::string message = "Version 1.0.6 brings new tables, a faster lobby and many fixes for the "
                                "card games; please update to keep playing online.";
    setVersionRecord("1.0.6", 1, kUpdateUrl, message);
    LoginUpdate* prompt = showPrompt();
    ASSERT_NE(nullptr, prompt);
    EXPECT_TRUE(part(prompt, "btnClose")->isVisible());
    EXPECT_TRUE(part(prompt, "btnCancel")->isVisible());

    auto* list = dynamic_cast<eng::ui::ListView*>(part(prompt, "lvContent"));
    ASSERT_NE(nullptr, list);
    // The whole message is a single list item, however many lines it wraps to.
    ASSERT_EQ(1u, list->getItems().size());
    eng::ui::Widget* item = list->getItem(0);
    auto* text = dynamic_cast<eng::ui::Text*>(item->getChildByName("txtContent"));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(message, text->getString());
    EXPECT_TRUE(item->isVisible());
    // The wrapped text gets 30 points more; the item keeps the template's width.
    EXPECT_GT(text->getRenderer()->getContentSize().height, 40.0f);
    EXPECT_FLOAT_EQ(part(prompt, "imgItemContent")->getContentSize().width, item->getContentSize().width);
    EXPECT_FLOAT_EQ(item->getContentSize().height, text->getContentSize().height);

    // Stops the countdown in the middle, well before it would open the address by itself; the one
    // address seen after the tap therefore comes from the button.
    host.stepSeconds(2.0);
    ASSERT_TRUE(tap(prompt, "btnUpdate"));
    EXPECT_EQ(std::vector<std::string>{kUpdateUrl}, openedUrls());
    EXPECT_FALSE(part(prompt, "btnUpdate/imgCount")->isVisible());
    const std::string stopped = count(prompt);
    // Longer than what was left of the countdown: if it were still running, the number would
    // change and a second address would open.
    host.stepSeconds(20.0);
    EXPECT_EQ(stopped, count(prompt));
    EXPECT_EQ(1u, openedUrls().size());
    EXPECT_TRUE(onScene(prompt));
}

TEST_F(LoginUpdateTest, ACountdownAboveFifteenStopsAtOneWithoutOpening)
{
    setVersionRecord("1.0.6", 1, kUpdateUrl);
    // Built by hand and not through showPrompt, because the number has to be changed before the
    // prompt enters the scene.
    auto* prompt = new LoginUpdate();
    auto* number = dynamic_cast<eng::ui::TextBMFont*>(
        eng::test::find(prompt->getRootNode(), "imgCenter/imgContentBg/btnUpdate/imgCount/txtBMFontCount"));
    ASSERT_NE(nullptr, number);
    number->setString("20");
    scene->addChild(prompt, LoginLogic::kPromptZOrder);
    // Gives up the reference from new. The scene holds its own since addChild, so the order
    // matters: releasing first would destroy the prompt.
    prompt->release();
    // From 20 the count takes 15 steps and rests at 5. Thirty seconds would have been enough to
    // reach 0, so the number, the missing address and the visible counter together show that it
    // has stopped.
    host.stepSeconds(30.0);
    EXPECT_EQ("5", count(prompt));
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_TRUE(part(prompt, "btnUpdate/imgCount")->isVisible());
}

TEST_F(LoginUpdateTest, ClosingGoesOnWithTheLoginOnlyWhileAutoLoginIsOff)
{
    struct Case {
        int autoLogin;
        int continued;
    } cases[] = {{0, 1}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoLogin);
        std::vector<bool> goOn;
        // The login screen is only named, never used by the logic itself.
        static char screen;
        // The callback keeps a reference to goOn, which lives for one pass of the loop only; the
        // reset at the end of the pass removes the callback before goOn is gone.
        LoginLogic::getInstance()->SetLoginLayer(reinterpret_cast<LoginLayer*>(&screen),
                                                 [&goOn](bool fromPrompt) { goOn.push_back(fromPrompt); });
        DataModel::getInstance()->setAutoLoginStatus(c.autoLogin);
        setVersionRecord("1.0.6", 1, kUpdateUrl);
        LoginUpdate* prompt = showPrompt();
        ASSERT_NE(nullptr, prompt);
        ASSERT_TRUE(tap(prompt, c.autoLogin == 0 ? "btnCancel" : "btnClose"));
        // With continued 1 this is a vector holding one true, with 0 an empty one, so the check
        // covers both the number of calls and the flag passed.
        EXPECT_EQ(std::vector<bool>(c.continued, true), goOn);
        // onScene only compares addresses and does not touch the node, so it may be asked about a
        // prompt that has already been destroyed.
        EXPECT_TRUE(host.runUntil([&] { return !onScene(prompt); }, 60));
        EXPECT_TRUE(openedUrls().empty());
        LoginLogic::getInstance()->SetLoginLayer(nullptr, nullptr);
    }
    // Without a referenced login screen closing only closes.
    DataModel::getInstance()->setAutoLoginStatus(0);
    LoginUpdate* prompt = showPrompt();
    ASSERT_TRUE(tap(prompt, "btnClose"));
    EXPECT_TRUE(host.runUntil([&] { return !onScene(prompt); }, 60));
}

TEST_F(LoginUpdateTest, ServiceAndOfflineButtonsBesideThePrompt)
{
    setVersionRecord("1.0.6", LoginLogic::kUpdateForced, kUpdateUrl);
    LoginUpdate* prompt = showPrompt();
    ASSERT_NE(nullptr, prompt);
    // The two side buttons are children of the backdrop and not of the content panel, so they are
    // looked up and tapped from the backdrop.
    eng::Node* backdrop = prompt->GetSplash();
    eng::Node* offline = backdrop->getChildByName("btnOffline");
    eng::Node* service = backdrop->getChildByName("btnService");
    ASSERT_NE(nullptr, offline);
    ASSERT_NE(nullptr, service);
    // The right edge of an area 1280 wide and centred in the backdrop, less the inset. For a
    // backdrop 1600 wide that is 800 + 640 = 1440 minus kSideButtonInset.
    const float x = backdrop->getContentSize().width / 2 + 1280.0f / 2 - LoginUpdate::kSideButtonInset;
    EXPECT_FLOAT_EQ(x, offline->getPositionX());
    EXPECT_FLOAT_EQ(backdrop->getContentSize().height - LoginUpdate::kOfflineTopInset, offline->getPositionY());
    EXPECT_FLOAT_EQ(x, service->getPositionX());
    EXPECT_FLOAT_EQ(backdrop->getContentSize().height - LoginUpdate::kServiceTopInset, service->getPositionY());

    eng::test::LogRecorder logs;
    GameConfModel::getInstance()->m_strServiceUrl = "content://contacts/people";
    ASSERT_TRUE(host.tapNode("btnService", backdrop));
    EXPECT_TRUE(logs.contains("OpenUrl refused"));
    // Changing the address between two taps is enough, because the button reads it when it is
    // tapped.
    GameConfModel::getInstance()->m_strServiceUrl = "https://service.example/chat";
    ASSERT_TRUE(host.tapNode("btnService", backdrop));
    EXPECT_EQ(std::vector<std::string>{"https://service.example/chat"}, openedUrls());

    // Offline play drops the logged-in player and starts Vudu classic against the robots.
    addGame(LoginUpdate::kOfflineGameId, 0);
    ASSERT_TRUE(host.tapNode("btnOffline", backdrop));
    EXPECT_EQ(0, UserInfoModel::getInstance()->m_iUserID);
    EXPECT_TRUE(logs.contains("EnterGame=gameID[100]"));
    EXPECT_NE(nullptr, GameSceneBase::m_pGameView);
    EXPECT_FALSE(onScene(prompt));
}

} // namespace
