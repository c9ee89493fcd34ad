/*
 * Runs the table's top bar, with its menu, chat button, network icon and start countdown, against
 * a view that records the calls it gets. The bar reads the game's id from a global when it is
 * built, takes its callback through initAGameTopLayer, and makes its parts on entering the host.
 * Tests then click its buttons or call its methods, step the clock past the animation concerned,
 * and compare the recorded calls in order. Since take empties the record and clear drops what a
 * set-up step left, each check sees only the calls of its own step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/GLView.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "framework/BaseGlobal.h"
#include "games/table_frame/QZAGameMenu.h"
#include "games/table_frame/QZA_GameChat.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZA_NetworkStatusNode.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace tablewidgets {
namespace {

using eng::test::find;

// A table model made the current one, as each game's getter does.
class CurrentTable : public QZA_TableInfo {
public:
    CurrentTable() { g_pTableInfo = this; }
};

// Keeps a reference to the bar, so tests can take it off the screen and still question it or put
// it back. The parts are fetched through the bar each time, because they vanish when it leaves.
class GameTopLayerTest : public TableWidgetFixture {
protected:
    // The global game id is set back to 100 here, since an earlier test may have left one of the
    // Ludo ids in it.
    GameTopLayerTest()
    {
        GameViewBase::m_GlobalInfo.m_iEnterGameID = 100;
        QZChatData::GetInstance()->LoadLocalQuickText(0, 0);
        provideSounds({"sounds/game_vudu_beep.mp3"});
    }

    // The id must be in the global before create, as the bar isn't given it in any other way.
    // Entering again replaces the fixture's reference, so loops remove the old bar from its parent
    // first.
    QZA_GameTopLayer* enter(int gameId = 100)
    {
        GameViewBase::m_GlobalInfo.m_iEnterGameID = gameId;
        bar = QZA_GameTopLayer::create();
        bar->initAGameTopLayer(&view);
        host.add(bar.get(), 102);
        host.step();
        return bar.get();
    }
    // Null when no panel is open; the panel is found by its name among the bar's direct children.
    eng::Node* chatPanel() const { return bar->getChildByName(QZA_GameChat::kName); }
    eng::ui::Button* menuEntry(const std::string& name) const
    {
        return dynamic_cast<eng::ui::Button*>(find(bar->GetMenuBtn(), "clipMenu/imgDropDown/" + name));
    }
    bool menuOpen() const { return bar->GetMenuBtn()->GetDropDown()->isVisible(); }
    // The menu button toggles, so this returns false if the menu was open already. It waits out
    // the slide so that the entries lie where a click expects them.
    bool openMenu()
    {
        const bool clicked = host.click(bar->GetMenuBtn()->GetMenuButton());
        host.stepSeconds(0.4); // the drop-down slides down in 1/3 s
        return clicked && menuOpen();
    }
    // Compares the file as well as the call, so other sounds played meanwhile aren't counted.
    static int beeps(const eng::test::AudioRecorder& audio)
    {
        int count = 0;
        for (const auto& entry : audio.entries())
            count += entry.call == "play2d" && entry.file == QZA_GameTopLayer::kBeep ? 1 : 0;
        return count;
    }

    eng::RefPtr<QZA_GameTopLayer> bar;
};

// Below three seconds the countdown runs without a label or a beep but still starts the game. From
// three on it beeps once when shown and once a tick.
TEST_F(GameTopLayerTest, CountdownShowsFromThreeSecondsAndStartsTheGameOnItsLastTick)
{
    struct Case {
        int seconds;
        bool shown;
    } cases[] = {{1, false}, {2, false}, {3, true}, {5, true}};
    enter();
    for (const Case& c : cases) {
        eng::test::AudioRecorder audio;
        bar->SetGameStartTime(c.seconds);
        EXPECT_EQ(bar->GetCountDownNode() != nullptr, c.shown) << c.seconds;
        if (c.shown) {
            ASSERT_NE(bar->GetCountDownLabel(), nullptr);
            // The expected text comes from the same formatter, so the check is about the number
            // and not about how it is drawn.
            EXPECT_EQ(bar->GetCountDownLabel()->getString(), BaseGlobal::GetMonyString(c.seconds, 3, false));
            EXPECT_EQ(bar->GetCountDownNode()->getPosition(), bar->GetCentre() + eng::Vec2(0, 20));
        }
        // Stops half a second before the last tick. From 5 that is 4.5 s: four ticks have passed,
        // the label shows 1, and 1 + 4 = 5 beeps were heard.
        host.stepSeconds(c.seconds - 0.5);
        EXPECT_EQ(view.count("start"), 0) << c.seconds;
        if (c.shown) {
            EXPECT_EQ(bar->GetCountDownLabel()->getString(), BaseGlobal::GetMonyString(1, 3, false));
        }
        EXPECT_EQ(beeps(audio), c.shown ? c.seconds : 0) << "one beep when shown and one a tick";
        host.stepSeconds(1.0);
        // Taking the call also empties the record, so the next case can again expect no start
        // before its last tick.
        EXPECT_EQ(view.take(), std::vector<std::string>{"start"}) << c.seconds;
        EXPECT_EQ(bar->GetCountDownNode(), nullptr);
        EXPECT_EQ(bar->getChildByName("nodeCountDown"), nullptr);
        EXPECT_EQ(bar->GetCountDown(), 0);
    }
}

TEST_F(GameTopLayerTest, ARunningCountdownIgnoresANewStartAndZeroStopsIt)
{
    enter();
    bar->SetGameStartTime(5);
    // One tick has passed after 1.5 s, which leaves 4. A new start with 10 must not change that.
    host.stepSeconds(1.5);
    bar->SetGameStartTime(10);
    EXPECT_EQ(bar->GetCountDown(), 4) << "ignored while running";
    bar->OneGameReset();
    EXPECT_EQ(bar->GetCountDown(), 0);
    EXPECT_EQ(bar->getChildByName("nodeCountDown"), nullptr);
    // Longer than the four seconds that were left, so a tick still scheduled after the reset would
    // have started the game by now.
    host.stepSeconds(6);
    EXPECT_EQ(view.count("start"), 0);
    bar->SetGameStartTime(3);
    EXPECT_NE(bar->getChildByName("nodeCountDown"), nullptr) << "a stopped countdown can start again";
}

// The button sits 75 inside the right edge, with the width counted as at most 1680: 1280 / 2 - 75
// = 565, 1680 / 2 - 75 = 765, and 2000 gives 765 as well.
TEST_F(GameTopLayerTest, ChatButtonLiesByTheRightEdgeOfTheCappedWidth)
{
    struct Case {
        float width;
        float right; // of the centre
    } cases[] = {{1280, 565}, {1680, 765}, {2000, 765}};
    for (const Case& c : cases) {
        // Set before the bar enters, because its parts get their places when they are built.
        eng::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(c.width, 720, eng::ResolutionPolicy::SHOW_ALL);
        enter();
        ASSERT_NE(bar->GetChatBtn(), nullptr);
        EXPECT_EQ(bar->GetChatBtn()->getPosition(), eng::Vec2(c.width / 2 + c.right, 360 - 270)) << c.width;
        EXPECT_FALSE(bar->GetChatBtn()->isVisible()) << "hidden until a seat is taken";
        bar->removeFromParent();
    }
}

// Opening and closing go through the same button, but the view is told different things: clickChat
// comes last and only on opening.
TEST_F(GameTopLayerTest, ChatButtonOpensThePanelAndASecondTapClosesIt)
{
    enter();
    bar->ShowChatBtn(true);
    ASSERT_TRUE(bar->GetChatBtn()->isVisible());
    ASSERT_TRUE(host.click(bar->GetChatBtn()));
    ASSERT_NE(chatPanel(), nullptr);
    EXPECT_EQ(chatPanel()->getLocalZOrder(), QZA_GameTopLayer::kChatZOrder);
    EXPECT_EQ(view.take(),
              (std::vector<std::string>{"tuoguan:0", "closeDetails", "closeDetails", "clickChat"}));
    // Lets the panel finish growing before the button is used again.
    host.stepSeconds(0.3);
    ASSERT_TRUE(host.click(bar->GetChatBtn()));
    EXPECT_EQ(chatPanel(), nullptr);
    EXPECT_EQ(view.take(), (std::vector<std::string>{"tuoguan:0", "closeDetails"}));

    // The panel calls the view through the bar's callback.
    ASSERT_TRUE(host.click(bar->GetChatBtn()));
    host.stepSeconds(0.3);
    // Drops the calls made by opening the panel, so that only the tap on the emote is compared.
    view.calls.clear();
    auto* chat = static_cast<QZA_GameChat*>(chatPanel());
    auto* emotes = dynamic_cast<eng::ui::ListView*>(find(chat->GetItemLayer(), "imgLayerEmoji/lvEmoji"));
    // First row, third place: 3 * 0 + 2 = 2, hence face:2. Had the same touch also reached the
    // bar, closeDetails would stand beside it.
    const eng::Rect cell = eng::test::worldRect(find(emotes->getItem(0), "itemEmoji_2"));
    host.tap(eng::Vec2(cell.getMidX(), cell.getMidY()));
    EXPECT_EQ(view.take(), std::vector<std::string>{"face:2"}) << "the panel's own tap does not reach the bar";
    EXPECT_EQ(chatPanel(), nullptr);
}

// The menu has to be opened twice, since pressing the chat button closes it; the second time
// brings menu and chat together before the touch.
TEST_F(GameTopLayerTest, ATouchAnywhereOnTheBarClosesTheMenuTheDetailAndTheChat)
{
    enter();
    bar->ShowChatBtn(true);
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(host.click(bar->GetChatBtn()));
    ASSERT_NE(chatPanel(), nullptr);
    EXPECT_FALSE(menuOpen()) << "the chat button closes the menu";
    ASSERT_TRUE(openMenu());
    view.calls.clear();
    // A spot on the bar away from its buttons, so the closing comes from the bar's own touch
    // handling.
    host.tap(eng::Vec2(300, 300));
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(chatPanel(), nullptr);
    EXPECT_EQ(view.take(), std::vector<std::string>{"closeDetails"});
}

// The drop-down slides from its own height down to 0. Entries take touches only while the menu is
// open, and pressing one calls the view and closes the menu.
TEST_F(GameTopLayerTest, MenuDropsDownAndEachEntryCallsTheView)
{
    struct Case {
        const char* entry;
        const char* call;
    } cases[] = {{"btnSetting", "settings"}, {"btnRule", "rule"}, {"btnExit", "quit"}};
    enter();
    QZAGameMenu* menu = bar->GetMenuBtn();
    // The menu's position is relative to its parent, so the two are added: 1205 from the left and
    // 632 from the bottom on a 1280 by 720 screen.
    EXPECT_EQ(menu->getParent()->getPosition() + menu->getPosition(), eng::Vec2(1280 - 75, 720 - 88));
    EXPECT_FALSE(menuOpen());
    ASSERT_NE(menuEntry("btnSetting"), nullptr);
    EXPECT_FALSE(host.click(menuEntry("btnSetting"))) << "a closed menu's entries take no touch";

    // Clicked directly and not through openMenu, which would wait until the slide is over; the
    // checks below need the drop-down one frame into its way.
    ASSERT_TRUE(host.click(menu->GetMenuButton()));
    eng::Sprite* dropDown = menu->GetDropDown();
    const float height = dropDown->getContentSize().height;
    host.step();
    EXPECT_GT(dropDown->getPositionY(), 0);
    EXPECT_LT(dropDown->getPositionY(), height);
    host.stepSeconds(0.35);
    EXPECT_EQ(dropDown->getPosition(), eng::Vec2(0, 0));
    ASSERT_TRUE(host.click(menu->GetMenuButton()));
    EXPECT_FALSE(menuOpen()) << "the button toggles";

    for (const Case& c : cases) {
        // Opened anew for each entry, because the entry pressed before has closed it.
        ASSERT_TRUE(openMenu());
        view.calls.clear();
        ASSERT_TRUE(host.click(menuEntry(c.entry))) << c.entry;
        EXPECT_EQ(view.take(), std::vector<std::string>{c.call}) << c.entry;
        EXPECT_FALSE(menuOpen()) << c.entry;
    }

    // A second call replaces the callback of a bar that is already on the screen, here with none.
    bar->initAGameTopLayer(nullptr);
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(host.click(menuEntry("btnExit")));
    EXPECT_FALSE(menuOpen()) << "without a callback the entry still closes the menu";
    EXPECT_TRUE(view.calls.empty());
}

// The two Ludo ids share their pictures. The exit button shows the auto picture only while the
// current table's end action is END_QUIT.
TEST_F(GameTopLayerTest, MenuPicturesByGameAndTheQuitAfterThisGameExit)
{
    struct Case {
        int gameId;
        const char* button;
        const char* exit;
    } cases[] = {{100, "game_common_btn_menu.png", "game_common_back.png"},
                 {107, "ludo_zjm_btn.png", "ludo_zjm_btn05.png"},
                 {108, "ludo_zjm_btn.png", "ludo_zjm_btn05.png"}};
    for (const Case& c : cases) {
        enter(c.gameId);
        EXPECT_EQ(bar->GetMenuBtn()->GetMenuButton()->getNormalFile(), c.button) << c.gameId;
        EXPECT_EQ(bar->GetMenuBtn()->GetExitButton()->getNormalFile(), c.exit) << c.gameId;
        bar->removeFromParent();
    }
    enter();
    QZAGameMenu* menu = bar->GetMenuBtn();
    menu->UpdateAutoExit();
    EXPECT_EQ(menu->GetExitButton()->getNormalFile(), "game_common_back.png") << "no table yet";
    // Made only after the check above, which needs no current table: its constructor sets the
    // global one.
    CurrentTable table;
    const struct {
        int action;
        // END_QUIT comes before each of the two other actions, so both have to change the picture
        // back and can't pass just because it was never changed.
        const char* picture;
    } actions[] = {{QZA_TableInfo::END_QUIT, "game_common_back_auto.png"},
                   {QZA_TableInfo::END_CHANGE_TABLE, "game_common_back.png"},
                   {QZA_TableInfo::END_QUIT, "game_common_back_auto.png"},
                   {QZA_TableInfo::END_NOTHING, "game_common_back.png"}};
    for (const auto& a : actions) {
        table.m_iEndAction = a.action;
        menu->UpdateAutoExit();
        EXPECT_EQ(menu->GetExitButton()->getNormalFile(), a.picture) << a.action;
    }
}

// A hide flag overrides a request to show. Without it, a measured delay shows the icon even after
// ShowNetNode(false); with it, the delay is still written to the label but the icon stays hidden.
TEST_F(GameTopLayerTest, HiddenFlagsKeepTheChatButtonAndTheNetworkIconHidden)
{
    bridge.setNetStatusName("WIFI");
    enter();
    bar->ShowNetNode(true);
    EXPECT_TRUE(bar->GetNetNode()->isVisible());
    bar->ShowNetNode(false);
    bar->UpdateNetDelay(250);
    EXPECT_TRUE(bar->GetNetNode()->isVisible()) << "a measured delay shows the icon";
    EXPECT_EQ(bar->GetNetNode()->GetDelayLabel()->getString(), "250MS");

    bar->m_bHideChat = true;
    bar->m_bHideNet = true;
    bar->ShowChatBtn(true);
    // The icon was visible up to here, and setting the field alone doesn't touch it; this call,
    // though it asks to show, has to hide it.
    bar->ShowNetNode(true);
    EXPECT_FALSE(bar->GetChatBtn()->isVisible());
    EXPECT_FALSE(bar->GetNetNode()->isVisible());
    bar->UpdateNetDelay(600);
    EXPECT_FALSE(bar->GetNetNode()->isVisible());
    EXPECT_EQ(bar->GetNetNode()->GetDelayLabel()->getString(), "600MS") << "still measured";
    bar->ShowMenuBtn(false);
    EXPECT_FALSE(bar->GetMenuBtn()->isVisible());

}

// The fixture's reference keeps the bar alive off the screen. The getters must then return null
// instead of pointers to removed children, and the methods must cope with having no parts.
TEST_F(GameTopLayerTest, OffTheScreenTheBarForgetsItsPartsAndBuildsThemAgainOnReturn)
{
    enter();
    bar->SetGameStartTime(5);
    bar->ShowChatBtn(true);
    bar->removeFromParent(); // leaving removes every child of the layer
    EXPECT_EQ(bar->GetChatBtn(), nullptr);
    EXPECT_EQ(bar->GetMenuBtn(), nullptr);
    EXPECT_EQ(bar->GetNetNode(), nullptr);
    EXPECT_EQ(bar->GetCountDownLabel(), nullptr);
    // From here on methods are called with no button, menu, icon or label to work on; each must
    // return without touching one.
    bar->ShowChatBtn(true);
    bar->ShowMenu(true);
    bar->ShowNetNode(true);
    bar->UpdateNetDelay(300);
    bar->CloseChatFaceUI();
    const QZA_PlayerNode player{};
    bar->ShowVipEnterPop(const_cast<QZA_PlayerNode*>(&player));
    // Longer than the five seconds set before leaving, so a countdown that had survived would show
    // up as a start.
    host.stepSeconds(6);
    EXPECT_EQ(view.count("start"), 0) << "the countdown left with the bar";

    // The callback isn't given again: the start counted at the end shows that the bar kept it
    // while away.
    host.add(bar.get(), 102);
    host.step();
    ASSERT_NE(bar->GetChatBtn(), nullptr);
    EXPECT_FALSE(bar->GetChatBtn()->isVisible());
    ASSERT_NE(bar->GetMenuBtn(), nullptr);
    ASSERT_TRUE(openMenu());
    // Two seconds is a countdown without a label, so this checks the ticking alone. It is also a
    // proof that the old countdown no longer counts as running, since a running one would ignore
    // the call.
    bar->SetGameStartTime(2);
    host.stepSeconds(2.1);
    EXPECT_EQ(view.count("start"), 1) << "a new countdown runs";
}

// The button refuses touches for three seconds: still at 2.9, no longer at 3.1.
TEST_F(GameTopLayerTest, ChatCoolDownHoldsTheButtonUntilItsAnimationEnds)
{
    enter();
    bar->ShowChatBtn(true);
    bar->SetChatCoolDown();
    ASSERT_NE(bar->getChildByName("chatCoolDown"), nullptr);
    EXPECT_EQ(bar->getChildByName("chatCoolDown")->getPosition(), bar->GetChatBtn()->getPosition());
    EXPECT_FALSE(host.click(bar->GetChatBtn()));
    host.stepSeconds(2.9);
    EXPECT_FALSE(bar->GetChatBtn()->isTouchEnabled());
    host.stepSeconds(0.2);
    EXPECT_TRUE(bar->GetChatBtn()->isTouchEnabled());
    // The animation's node goes a little later than the button comes back, so two more frames pass
    // before it is looked for.
    host.step(2);
    EXPECT_EQ(bar->getChildByName("chatCoolDown"), nullptr) << "the animation removes itself";
    EXPECT_TRUE(host.click(bar->GetChatBtn()));
    EXPECT_NE(chatPanel(), nullptr);
}

// Making a bar sets the global pointer to it, and destroying that bar clears it. It doesn't fall
// back to the first bar, which is still alive here; asking for the shared bar then makes a new one
// and keeps returning it.
TEST_F(GameTopLayerTest, TheSharedBarIsTheLastOneMadeAndIsForgottenWithIt)
{
    eng::RefPtr<QZA_GameTopLayer> first(QZA_GameTopLayer::create());
    {
        eng::RefPtr<QZA_GameTopLayer> second(QZA_GameTopLayer::create());
        EXPECT_EQ(QZA_GameTopLayer::sharedAGameTopLayer(), second.get());
        // Without this step the pool would still hold a reference, and the bar would outlive the
        // inner scope.
        host.step(); // the autorelease pool lets go
    }
    EXPECT_EQ(ns_agame_qz_game::g_pAGameTopLayer, nullptr);
    QZA_GameTopLayer* made = QZA_GameTopLayer::sharedAGameTopLayer();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, first.get());
    // Compared before any further step, as the test holds no reference of its own to the new bar.
    EXPECT_EQ(QZA_GameTopLayer::sharedAGameTopLayer(), made);
}

} // namespace
} // namespace tablewidgets
