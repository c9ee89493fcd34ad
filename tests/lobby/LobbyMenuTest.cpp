/*
 * Drives the lobby's fold-out menu and the week-card guide with simulated taps and stepped time,
 * then checks windows, visibility and logs. Menu tests go through open(), which has the lobby
 * logic add the menu, and then openMenu(), which unfolds it by a tap. Guide tests enter by lobby
 * event 19 or by building the guide with a close callback; the count of "JudgeAutoLobbyEvent="
 * logs tells whether the chain of automatic lobby events moved on.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lobby/shell/LobbyGameHelp.h"
#include "lobby/shell/LobbyMoreFun.h"
#include "lobby/shell/LobbySetting.h"
#include "lobby/shell/LobbyWeekCardGuideLayer.h"
#include "tests/lobby/LobbyShellWindowFixture.h"

namespace {

using lobbytest::LobbyShellWindowFixture;
using lobbytest::runningChild;
using lobbytest::WindowPlaceholder;

class LobbyMenuTest : public LobbyShellWindowFixture {
protected:
    LobbyMoreFun* open()
    {
        // Gives null if no menu reached the lobby, so callers assert on the result before using
        // it.
        logic()->showLobbyMoreFunlayer();
        LobbyMoreFun* menu = runningChild<LobbyMoreFun>(lobby);
        if (menu)
            menu->setPosition(600, 650);
        host.step();
        return menu;
    }
    // Past the menu button's cool-down, a tap on it.
    bool openMenu(LobbyMoreFun* menu)
    {
        host.stepSeconds(0.6);
        if (!tapNamed(menu, "btnMenu"))
            return false;
        // The unfolding gets 0.3 seconds before the state is read, so false can mean a missed tap
        // or a menu that stayed folded.
        host.stepSeconds(0.3);
        return menu->IsMenuShown();
    }
    static float yOf(LobbyMoreFun* menu, const char* name) { return named(menu, name)->getPositionY(); }
    static std::vector<bool> lines(LobbyMoreFun* menu)
    {
        std::vector<bool> shown;
        for (int i = 0; i < 4; ++i)
            shown.push_back(named(menu, "line" + std::to_string(i))->isVisible());
        return shown;
    }
};

TEST_F(LobbyMenuTest, TheRedeemEntryAppearsOnlyWithItsConfigurationFlag)
{
    // Entries sit 64 apart. Without redeem, account drops from 230 to 166, settings from 294 to
    // 230, and the background shrinks by the same 64, from 397 to 333. A y of -1 marks an entry
    // that must be hidden, and the fourth line shows with five entries.
    struct Case {
        bool flag;
        float height;
        std::vector<float> ys; // exit, help, redeem, account, settings
        std::vector<bool> lines;
    } cases[] = {
        {false, 333, {38, 102, -1, 166, 230}, {true, true, true, false}},
        {true, 397, {38, 102, 166, 230, 294}, {true, true, true, true}},
    };
    const char* entries[] = {"btnExit", "btnHelp", "btnCDKey", "btnAccount", "btnSetting"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Set before the menu opens, because the layout is checked straight after opening.
        GameConfModel::getInstance()->SetGameConfFlag(0, c.flag);
        LobbyMoreFun* menu = open();
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ(eng::Size(66, c.height), named(menu, "imgBG")->getContentSize());
        for (int i = 0; i < 5; ++i) {
            if (c.ys[i] < 0) {
                EXPECT_FALSE(named(menu, entries[i])->isVisible());
            } else {
                EXPECT_FLOAT_EQ(c.ys[i], yOf(menu, entries[i])) << entries[i];
            }
        }
        EXPECT_EQ(c.lines, lines(menu));
        // Removed so that the next case finds its own menu, laid out under the other flag.
        menu->removeFromParent();
    }
}

TEST_F(LobbyMenuTest, TheMenuButtonFoldsAndAnEntryActsThenFolds)
{
    LobbyMoreFun* menu = open();
    ASSERT_NE(nullptr, menu);
    EXPECT_FALSE(menu->IsMenuShown());
    EXPECT_FALSE(eng::test::isEffectivelyVisible(named(menu, "btnSetting"))) << "folded at first";
    ASSERT_TRUE(openMenu(menu));
    EXPECT_TRUE(eng::test::isEffectivelyVisible(named(menu, "btnSetting")));

    ASSERT_TRUE(tapNamed(menu, "btnSetting"));
    // The state flips with the tap itself; the button's disappearance is checked half a second
    // later, once the folding has had time to run.
    EXPECT_FALSE(menu->IsMenuShown());
    EXPECT_NE(nullptr, runningChild<LobbySetting>(lobby));
    host.stepSeconds(0.5);
    EXPECT_FALSE(eng::test::isEffectivelyVisible(named(menu, "btnSetting"))) << "folded again";

    runningChild<LobbySetting>(lobby)->removeFromParent();
    host.stepSeconds(0.6);
    ASSERT_TRUE(openMenu(menu));
    // Unfolding was itself a tap on btnMenu, so the cool-down has to pass again before the next
    // one counts.
    host.stepSeconds(0.6);
    ASSERT_TRUE(tapNamed(menu, "btnMenu"));
    EXPECT_FALSE(menu->IsMenuShown()) << "the button folds it too";
}

TEST_F(LobbyMenuTest, ATouchOnTheBackgroundFoldsTheOpenMenu)
{
    LobbyMoreFun* menu = open();
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(openMenu(menu));
    host.tap(eng::Vec2(1100, 100));
    EXPECT_FALSE(menu->IsMenuShown());
    // A second tap shows that the background folds the menu but does not toggle it.
    host.tap(eng::Vec2(1100, 100));
    EXPECT_FALSE(menu->IsMenuShown()) << "a folded menu stays folded";
}

TEST_F(LobbyMenuTest, EntriesOpenTheirWindows)
{
    // The redeem entry is hidden without this flag, and the test taps it below.
    GameConfModel::getInstance()->SetGameConfFlag(0, true);
    LobbyMoreFun* menu = open();
    ASSERT_NE(nullptr, menu);
    ASSERT_TRUE(openMenu(menu));
    ASSERT_TRUE(tapNamed(menu, "btnHelp"));
    EXPECT_NE(nullptr, runningChild<LobbyGameHelp>(lobby));
    runningChild<LobbyGameHelp>(lobby)->removeFromParent();
    host.stepSeconds(0.6);

    ASSERT_TRUE(openMenu(menu));
    ASSERT_TRUE(tapNamed(menu, "btnCDKey"));
    EXPECT_FALSE(menu->IsMenuShown());
    for (WindowPlaceholder* window : openWindows())
        window->removeFromParent();
    ASSERT_TRUE(openMenu(menu));
    ASSERT_TRUE(tapNamed(menu, "btnAccount"));
    for (WindowPlaceholder* window : openWindows())
        window->removeFromParent();
    // opened() still lists both windows after their removal, as kind and argument in the order
    // they were opened.
    EXPECT_EQ((std::vector<std::string>{"LobbyCDKeyLayer:0", "LobbyAccMgr:0"}), opened());
    const std::vector<std::string> sent = windowLogs(2);
    EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), "rules_pop 11 999 1 0"));

    ASSERT_TRUE(openMenu(menu));
    ASSERT_TRUE(tapNamed(menu, "btnExit"));
    EXPECT_EQ(1, logs.count("onLogout"));
}

// ---- week-card guide

class LobbyWeekCardGuideTest : public LobbyShellWindowFixture {};

TEST_F(LobbyWeekCardGuideTest, ClosingTheGuideOfTheChainMovesTheChainOn)
{
    // A fixed clock lets the stored shown time be compared exactly; it is already saved when the
    // guide appears, before any button is tapped.
    host.setWall(1800000000);
    logic()->CallBackLobbyEvent(19, nullptr, nullptr, 0);
    LobbyWeekCardGuideLayer* guide = runningChild<LobbyWeekCardGuideLayer>(lobby);
    ASSERT_NE(nullptr, guide);
    EXPECT_EQ(1800000000, logic()->GetUserLocalDefaultInfoInt(LobbyWeekCardGuideLayer::kShownKey));
    host.stepSeconds(0.5);
    ASSERT_TRUE(tapNamed(guide, "btnClose"));
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, runningChild<LobbyWeekCardGuideLayer>(lobby));
    EXPECT_EQ(1, logs.count("JudgeAutoLobbyEvent="));
}

TEST_F(LobbyWeekCardGuideTest, ConfirmingOpensTheWeekCardAndHoldsTheChain)
{
    logic()->CallBackLobbyEvent(19, nullptr, nullptr, 0);
    LobbyWeekCardGuideLayer* guide = runningChild<LobbyWeekCardGuideLayer>(lobby);
    ASSERT_NE(nullptr, guide);
    host.stepSeconds(0.5);
    ASSERT_TRUE(tapNamed(guide, "btnConfirm"));
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, runningChild<LobbyWeekCardGuideLayer>(lobby));
    EXPECT_NE(nullptr, child(lobby, "LobbyShopLayer"));
    EXPECT_EQ((std::vector<std::string>{"LobbyShopLayer:1"}), opened());
    // Confirming leads to the shop with argument 1, and the chain waits instead of moving on
    // behind that window.
    EXPECT_EQ(0, logs.count("JudgeAutoLobbyEvent="));
}

TEST_F(LobbyWeekCardGuideTest, AGuideWithACloseCallbackReportsInsteadOfTheChain)
{
    int closed = 0;
    auto* guide = new LobbyWeekCardGuideLayer([&closed] { ++closed; });
    lobby->addChild(guide, LobbyLogic::kWindowZOrder);
    // The lobby holds its own reference after addChild, so the one from new is given up here and
    // the guide lives as long as its parent keeps it.
    guide->release();
    host.stepSeconds(0.5);
    ASSERT_TRUE(tapNamed(guide, "btnClose"));
    host.stepSeconds(0.5);
    EXPECT_EQ(1, closed);
    EXPECT_EQ(0, logs.count("JudgeAutoLobbyEvent="));

    // Reset so that the confirm half counts from zero.
    closed = 0;
    guide = new LobbyWeekCardGuideLayer([&closed] { ++closed; });
    lobby->addChild(guide, LobbyLogic::kWindowZOrder);
    guide->release();
    host.stepSeconds(0.5);
    ASSERT_TRUE(tapNamed(guide, "btnConfirm"));
    host.stepSeconds(0.5);
    EXPECT_EQ(0, closed) << "confirming does not report";
}

} // namespace
