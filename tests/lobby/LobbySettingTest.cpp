/*
 * Opens the settings window through the lobby controller, taps its rows and buttons, and checks
 * what each tap leaves behind: the stored switch string, the audio state, the page in the web
 * view, the addresses handed to the platform and the behaviour logs. Settings, audio,
 * configuration and version data are singletons that a test prepares before the tap that reads
 * them. AudioMgr is dropped before and after each test, so that no switch state in memory passes
 * from one to the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/WebViewMgr.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "engine/ui/WebView.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbySetting.h"
#include "platform/JavaBridge.h"
#include "support/FileFixtures.h"
#include "tests/lobby/LobbyShellWindowFixture.h"

namespace {

using lobbytest::LobbyShellWindowFixture;

class LobbySettingTest : public LobbyShellWindowFixture {
protected:
    // Destroying the manager makes the next getInstance build a new one, which must read its
    // switches again.
    LobbySettingTest() { AudioMgr::destroyInstance(); }
    ~LobbySettingTest() override { AudioMgr::destroyInstance(); }

    LobbySetting* open()
    {
        logic()->showLobbySettingLayer();
        LobbySetting* window = lobbytest::runningChild<LobbySetting>(lobby);
        // Gives the window half a second to open before a test taps it; null goes back to the
        // caller, who asserts.
        if (window)
            host.stepSeconds(0.5);
        return window;
    }
    bool tapRow(LobbySetting* window, int index)
    {
        return tapNamed(window, "item_" + std::to_string(index));
    }
    // All four switches share one string, in row order and joined by "||": turning off row 0 alone
    // gives "0||1||1||1".
    static std::string stored() { return eng::Settings::getInstance()->getStringForKey(AudioMgr::kSettingKey); }
    static eng::Node* switchPart(LobbySetting* window, int index, const char* part)
    {
        eng::Node* row = window->GetContentPanel()->getChildByName("item_" + std::to_string(index));
        // Null only when the row is missing; an existing row is taken to hold its imgItemOnOff
        // node.
        return row ? row->getChildByName("imgItemOnOff")->getChildByName(part) : nullptr;
    }
    static eng::Color4B colourOf(LobbySetting* window, int index, const char* part)
    {
        // The cast is dereferenced unchecked, so the part must name a text node of a row that
        // exists.
        return dynamic_cast<eng::ui::Text*>(switchPart(window, index, part))->getTextColor();
    }
};

TEST_F(LobbySettingTest, EachSwitchFlipsItsStoredValuePaintsItsRowAndLogs)
{
    LobbySetting* window = open();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(LobbyLogic::kWindowZOrder, window->getLocalZOrder());
    // All switches start on; the expected strings below depend on it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(switchPart(window, i, "imgItemOn")->isVisible()) << i;
        EXPECT_FALSE(switchPart(window, i, "imgItemOff")->isVisible()) << i;
    }
    // The taps add up, since no row is switched back: each string keeps the zeros of the rows
    // before it.
    const char* expected[] = {"0||1||1||1", "0||0||1||1", "0||0||0||1", "0||0||0||0"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(tapRow(window, i));
        EXPECT_EQ(expected[i], stored());
        EXPECT_FALSE(switchPart(window, i, "imgItemOn")->isVisible());
        EXPECT_TRUE(switchPart(window, i, "imgItemOff")->isVisible());
        EXPECT_EQ(eng::Color4B(141, 43, 188, 255), colourOf(window, i, "txtDescOff"));
        EXPECT_EQ(eng::Color4B(183, 89, 255, 255), colourOf(window, i, "txtDescOn"));
        // The first three rows show the text of their state; the language row keeps both.
        EXPECT_EQ(i == 3, switchPart(window, i, "txtDescOff")->isVisible());
        // Part names do not follow the state here: with the switch off, txtDescOn is the text in
        // view and, in the first three rows, txtDescOff is hidden.
        EXPECT_TRUE(switchPart(window, i, "txtDescOn")->isVisible());
    }
    // One line for opening the window, then one per tap in row order, each ending its switch with
    // the new value 0.
    EXPECT_EQ((std::vector<std::string>{"setting_pop 6 999 1 0", "setting_shake 6 999 0 0", "setting_music 6 999 0 0",
                                        "setting_sound 6 999 0 0", "setting_lang 6 999 0 0"}),
              windowLogs(5));
}

TEST_F(LobbySettingTest, TheLanguageRowTwiceReturnsToTheFirstLanguage)
{
    LobbySetting* window = open();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(tapRow(window, 3));
    EXPECT_EQ(0, AudioMgr::getInstance()->getLangStatus());
    // Only the last field moves; the other three must survive a change of language untouched.
    EXPECT_EQ("1||1||1||0", stored());
    ASSERT_TRUE(tapRow(window, 3));
    EXPECT_EQ(1, AudioMgr::getInstance()->getLangStatus());
    EXPECT_EQ("1||1||1||1", stored());
}

TEST_F(LobbySettingTest, TheMusicSwitchStopsAndRestartsTheLobbyMusic)
{
    ASSERT_TRUE(eng::test::writeText(host.writableFile(LobbySetting::kLobbyMusic), "ID3"));
    eng::Files::getInstance()->addSearchPath(host.writablePath());
    AudioMgr* audio = AudioMgr::getInstance();
    audio->playMusic(LobbySetting::kLobbyMusic, true);
    // Playback may not be reported at once, so the test polls for it, within a limit, before the
    // switch is tried.
    ASSERT_TRUE(host.runUntil([&] { return audio->isMusicPlaying(); }, 30));
    LobbySetting* window = open();
    ASSERT_NE(nullptr, window);
    // Created after the first playMusic, so the single start counted below can only come from
    // switching the music back on.
    eng::test::AudioRecorder sounds;

    ASSERT_TRUE(tapRow(window, 1));
    EXPECT_FALSE(audio->isMusicPlaying());
    ASSERT_TRUE(tapRow(window, 1));
    EXPECT_TRUE(host.runUntil([&] { return audio->isMusicPlaying(); }, 30));
    int switched = 0, lobbyMusic = 0;
    for (const eng::AudioLogEntry& entry : sounds.entries()) {
        switched += entry.file.find("lobby_general_switch") != std::string::npos ? 1 : 0;
        // && binds tighter than the conditional, so an entry counts only if it is both a play2d
        // call and the lobby music.
        lobbyMusic += entry.call == "play2d" && entry.file.find("vexa_lobby_bgm") != std::string::npos ? 1 : 0;
    }
    // Two taps were made, so more than one switch sound is acceptable, while the music must start
    // exactly once.
    EXPECT_GE(switched, 1) << "the switch sound";
    EXPECT_EQ(1, lobbyMusic) << "the lobby music from the start";
}

TEST_F(LobbySettingTest, TheUpdateButtonOpensTheUpdateAddressWhenAnUpdateIsDue)
{
    // Level 0 means nothing newer: a toast and no page. Levels 1 and 2 open the address, web or
    // market, but a javascript address is refused without a toast, even at level 2.
    struct Case {
        int level;
        const char* url;
        bool opened;
        const char* toast;
    } cases[] = {
        {0, "https://store.example/app", false, "Latest Version"},
        {1, "https://store.example/app", true, ""},
        {2, "market://details?id=com.ravenmoor.app", true, ""},
        {2, "javascript:alert(1)", false, ""},
    };
    LobbySetting* window = open();
    ASSERT_NE(nullptr, window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        urls.opened.clear();
        // Drops the previous toast; otherwise "Latest Version" from the first case would still be
        // read in the later ones, which expect none.
        LobbyToast::destroyInstance();
        VerCheckInfo info;
        info.iUpdateLevel = c.level;
        info.strUpdateUrl = c.url;
        DataModel::getInstance()->setVerCheckData(info);
        ASSERT_TRUE(tapNamed(window, "btnUpdate"));
        EXPECT_EQ(c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{}, urls.opened);
        EXPECT_EQ(c.toast, lastToast());
    }
}

TEST_F(LobbySettingTest, PagesOpenInAppAndTheDeletionPageOutsideOnlyWhenWeb)
{
    GameConfModel* conf = GameConfModel::getInstance();
    conf->m_strAgentUrl = "https://pages.example/terms";
    conf->m_strPrivacyUrl = "https://pages.example/privacy";
    LobbySetting* window = open();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(tapNamed(window, "btnProxy"));
    WebViewMgr* web = WebViewMgr::getInstance();
    EXPECT_EQ(2, web->m_iType);
    ASSERT_NE(nullptr, web->m_pWebView);
    EXPECT_EQ("https://pages.example/terms", web->m_pWebView->getLoadedURL());
    // Each page is closed before the next button is tapped, so the address read afterwards belongs
    // to the new page.
    web->CloseWebView();
    ASSERT_TRUE(tapNamed(window, "btnPrivacyPolicy"));
    EXPECT_EQ(1, web->m_iType);
    EXPECT_EQ("https://pages.example/privacy", web->m_pWebView->getLoadedURL());
    web->CloseWebView();
    conf->m_strAgentUrl = "file:///data/data/app/shared_prefs/settings.xml";
    ASSERT_TRUE(tapNamed(window, "btnProxy"));
    ASSERT_NE(nullptr, web->m_pWebView);
    // The web view itself still opens for the file address; it just has nothing loaded.
    EXPECT_TRUE(web->m_pWebView->getLoadedURL().empty()) << "a page that is not on the web is not loaded";
    web->CloseWebView();

    // The deletion page leaves the app through the platform's browser.
    platform::JavaBridge* java = platform::JavaBridge::getInstance();
    java->clearCalls();
    // Three taps but one expected call: the file and javascript addresses must never reach the
    // platform.
    for (const char* address : {"file:///data/data/app/secrets", "javascript:alert(1)", "https://pages.example/delete"}) {
        conf->m_strThirdUrl = address;
        ASSERT_TRUE(tapNamed(window, "btnDelete"));
    }
    std::vector<platform::JavaCall> opened = java->calls("openUrl");
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ("https://pages.example/delete", opened[0].args[0].asString());

    // An address past the window's field is cut to its 99 characters.
    java->clearCalls();
    // The prefix has 22 characters, so the address is 142 long and the 99 that are kept end after
    // 77 of the letters.
    conf->m_strThirdUrl = "https://pages.example/" + std::string(120, 'a');
    ASSERT_TRUE(tapNamed(window, "btnDelete"));
    opened = java->calls("openUrl");
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(conf->m_strThirdUrl.substr(0, 99), opened[0].args[0].asString());
    // The two ways out are recorded apart: the update button shows up in this list, the deletion
    // page only among the Java calls.
    EXPECT_TRUE(urls.opened.empty()) << "not through the in-app bridge";
}

TEST_F(LobbySettingTest, TheVersionShowsAndCloseLogsAndLeaves)
{
    LobbySetting* window = open();
    ASSERT_NE(nullptr, window);
    // At most 49 characters of the version are shown; substr leaves a shorter one whole.
    EXPECT_EQ("Game Version: V" + BaseFunc::getShowVersion().substr(0, 49), textOf(named(window, "txtVersion")));
    ASSERT_TRUE(tapNamed(window, "btnClose"));
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, lobbytest::runningChild<LobbySetting>(lobby));
    // The fourth field tells the two apart, 1 for opening and 0 for closing.
    EXPECT_EQ((std::vector<std::string>{"setting_pop 6 999 1 0", "setting_pop 6 999 0 0"}), windowLogs(2));
}

TEST_F(LobbySettingTest, LogoutGoesBackToTheLoginScreen)
{
    LobbySetting* window = open();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(tapNamed(window, "btnLogout"));
    EXPECT_EQ(1, logs.count("onLogout"));
    EXPECT_EQ(1, DataModel::getInstance()->m_iAutoLoginStatus);
    // Logging out writes its own line and no closing setting_pop.
    EXPECT_EQ((std::vector<std::string>{"setting_pop 6 999 1 0", "setting_logout 6 999 0 0"}), windowLogs(2));
}

} // namespace
