/*
 * Drives the battle ship table view through a scripted match and checks what a player would see:
 * the top bar, guide bubbles, test start, resets, details card and menu. The fixture enters and
 * seats the own player at client seat 1, and the helpers then add an opponent at client seat 0 or
 * read the card's labels. Tests act through the view's methods or simulated taps, step the host so
 * that timed actions run, and then look nodes up by name. View, model, details card and lock count
 * are reached through shared pointers or statics, so the order of calls within a test matters.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "framework/QZGameText.h"
#include "framework/TKDebugSetting.h"
#include "games/battle_ship/BattleChip_GameMenu.h"
#include "games/battle_ship/Chip_GameTopLayer.h"
#include "games/battle_ship/Chip_MatchLayer.h"
#include "games/battle_ship/Chip_PlayerDetailsInfo.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "games/table_frame/QZAGameMenu.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZA_NetworkStatusNode.h"
#include "scene/VexaBigPrizeBull.h"
#include "tests/games/battle_ship/ChipMatchFixture.h"

namespace chipmatch {
namespace {

// The view entered from the scene against the scripted server and seated, the opponent sought.
class ChipGameViewToolsTest : public ChipMatchFixture {
protected:
    // Serving the table has to come before entering, since the view talks to the scripted server
    // as soon as it is entered. A fatal assertion inside a helper returns only from that helper,
    // so the wrappers are what stop the set-up here. The lock tally is cleared last, which lets
    // the tests compare exact lock counts without anything left over from entering.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(serveTable(kDealt));
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_TRUE(pump([] { return view()->GetMatchLayer() != nullptr && model()->GetClientPlayer(1) != nullptr; }));
        GameViewBase::ResetLockTally();
    }
    static eng::Node* onTop(const std::string& name) { return view()->GetGameTopLayer()->getChildByName(name); }
    // Searches the view's direct children by type, not by name, and gives the first match, or null
    // when there is none. Callers must check the result.
    static VexaBigPrizeBull* banner()
    {
        for (eng::Node* child : view()->getChildren())
            if (auto* bull = dynamic_cast<VexaBigPrizeBull*>(child))
                return bull;
        return nullptr;
    }
};

// The red-packet leftovers: the turn seat's place is the panel's (0, 0), and both delays lower
// the lock once each.
TEST_F(ChipGameViewToolsTest, RedPacketLeftoversGiveTheTurnPanelsPlaceAndLowerTheLock)
{
    // Seat 1 has a panel and -1 is no seat at all, so the same (0, 0) result covers both a valid
    // turn and no turn.
    model()->m_iTurnPos = 1;
    ASSERT_NE(view()->GetPlayerInfo(1), nullptr);
    EXPECT_EQ(view()->GetRPPosition(), eng::Vec2(0, 0));
    model()->m_iTurnPos = -1;
    EXPECT_EQ(view()->GetRPPosition(), eng::Vec2(0, 0));
    // Starting at 2 makes each call's effect visible on its own: UnDelayLock takes the count to 1
    // and ShowRpNum takes it to 0.
    GameViewBase::m_iLockMainMsgCount = 2;
    view()->UnDelayLock(0);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    view()->ShowRpNum(1, 2, eng::Vec2(), 0);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

// The hiding flags must win over later requests to show something: the chat button and the network
// node are each asked for after the flags are set, and both stay invisible.
TEST_F(ChipGameViewToolsTest, TheBarKeepsChatMenuAndNetworkHiddenAndTheBannerMovesUp)
{
    QZA_GameTopLayer* bar = view()->GetTopLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->m_bHideChat);
    EXPECT_TRUE(bar->m_bHideNet);
    ASSERT_NE(bar->GetChatBtn(), nullptr);
    bar->ShowChatBtn(true); // as the frame does when a player sits
    EXPECT_FALSE(bar->GetChatBtn()->isVisible());
    bar->UpdateNetDelay(80);
    EXPECT_FALSE(bar->GetNetNode()->isVisible());
    EXPECT_FALSE(bar->GetMenuBtn()->isVisible());

    VexaBigPrizeBull* bull = banner();
    ASSERT_NE(bull, nullptr);
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    // The x is twice the scene's middle, so it lies as far right of the middle as the middle is
    // from zero; the y is 447 above the middle.
    EXPECT_EQ(bull->getPosition(), eng::Vec2(2 * mid.x, mid.y + 447));
    EXPECT_EQ(bull->getLocalZOrder(), 13);

    ns_battle_ship::Chip_GameTopLayer* top = view()->GetGameTopLayer();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getParent(), view());
    // One above the banner's 13, so among the view's children this layer draws over the banner.
    EXPECT_EQ(top->getLocalZOrder(), 14);
    EXPECT_EQ(ns_battle_ship::Chip_GameTopLayer::sharedGameTopLayer(), top);
}

// Runs one point on each side of the scene's middle through the same checks, then covers the
// looping hand and the two ways of closing a guide.
TEST_F(ChipGameViewToolsTest, AGuideHandAndItsBubbleSitOnTheSideOfThePoint)
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    const std::string text = QZGameText::getInstance()->GetTextString(103, 31);
    // An empty string would let the label comparison below pass without any text being shown, so
    // the text is checked first.
    ASSERT_FALSE(text.empty());
    // A point right of the middle, such as mid.x + 150, puts the bubble 80 further right with its
    // arrow at -60; a point left of it mirrors both signs. The height offset of 90 is the same for
    // both.
    struct Case {
        eng::Vec2 point;
        float dx;
        float arrowX; // the arrow of the bubble layout: right-hand bubbles point back left
    } cases[] = {{mid + eng::Vec2(150, -200), 80, -60}, {mid + eng::Vec2(-150, 100), -80, 60}};
    ns_battle_ship::Chip_GameTopLayer* top = view()->GetGameTopLayer();
    for (const Case& c : cases) {
        view()->ShowGuide(0, c.point, 0);
        eng::Node* hand = onTop("guide_hand");
        eng::Node* tip = onTop("guideNodeTip");
        ASSERT_NE(hand, nullptr);
        ASSERT_NE(tip, nullptr);
        // ShowGuide takes a scene point, but the hand and bubble are children of the top layer, so
        // the expected place has to be converted into that layer's space first.
        const eng::Vec2 local = top->convertToNodeSpace(c.point);
        EXPECT_EQ(hand->getPosition(), local);
        EXPECT_EQ(hand->getLocalZOrder(), 100);
        EXPECT_EQ(tip->getPosition(), local + eng::Vec2(c.dx, 90));
        EXPECT_EQ(tip->getLocalZOrder(), 100);
        ASSERT_NE(tip->getChildByName("img_arrow"), nullptr);
        EXPECT_EQ(tip->getChildByName("img_arrow")->getPositionX(), c.arrowX);
        auto* label = dynamic_cast<eng::ui::Text*>(tip->getChildByName("Text_1"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text);
        eng::Node* background = tip->getChildByName("img_bg");
        // The background follows the text: its width is the label's width plus 40, while its
        // height stays 56. A longer text widens the bubble without making it taller.
        EXPECT_FLOAT_EQ(background->getContentSize().width, label->getContentSize().width + 40);
        EXPECT_FLOAT_EQ(background->getContentSize().height, 56);
        // A lookup by name gives only one match and would hide a leftover hand, so the children
        // are counted. The second pass of the loop is the one that proves replacement.
        int hands = 0;
        for (eng::Node* child : top->getChildren())
            hands += child->getName() == "guide_hand" ? 1 : 0;
        EXPECT_EQ(hands, 1) << "a new guide replaces the old";
    }

    // The hand's timeline loops: it still moves long after one pass.
    eng::Node* picture = onTop("guide_hand")->getChildByName("img_hand");
    ASSERT_NE(picture, nullptr);
    // Two samples 0.2 seconds apart are compared after a wait of two seconds; a timeline that had
    // played once and stopped would give the same position twice.
    host.stepSeconds(2);
    const eng::Vec2 before = picture->getPosition();
    host.stepSeconds(0.2);
    EXPECT_NE(picture->getPosition(), before);

    view()->ShowGuide(2, mid, 0);
    EXPECT_EQ(onTop("guide_hand"), nullptr) << "kind 2 only closes";
    EXPECT_EQ(onTop("guideNodeTip"), nullptr);
    view()->ShowGuide(1, mid, 0);
    view()->CloseAllGuide();
    EXPECT_EQ(onTop("guide_hand"), nullptr);
    EXPECT_EQ(onTop("guideNodeTip"), nullptr);
}

// Covers the start with the debug setting off, then on, then a restart during the wait. The second
// start comes at 5 seconds, so its own wait ends at 15, counted from the first start.
TEST_F(ChipGameViewToolsTest, TheTestStartPlacesAFleetAndShowsItAsTheOpponentsTenSecondsLater)
{
    // Stored as 1 so that the start has something to clear. The later read passes 7 as its
    // default, which tells a key that is missing apart from one that was written again.
    eng::Settings::getInstance()->setIntegerForKey("battle_chip_guide_move_chip", 1);
    view()->GameStartTest();
    EXPECT_TRUE(view()->GetMap()->GetSelfChess().empty()) << "off without the debug setting";
    EXPECT_EQ(view()->GetSettingCountdown(), 0);

    TKDebugSetting::SetOn(true);
    // A failed ASSERT returns from the test at once, so the global debug setting is switched off
    // by a destructor; a plain call at the end would be skipped and the setting would leak into
    // later tests.
    struct Off {
        ~Off() { TKDebugSetting::SetOn(false); }
    } off;
    view()->GameStartTest();
    ns_battle_ship::Chip_GameMap* map = view()->GetMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetSelfChess().size(), 5u);
    // Cleared by the test start, written again by the move hint it shows.
    EXPECT_EQ(eng::Settings::getInstance()->getIntegerForKey("battle_chip_guide_move_chip", 7), 1);
    EXPECT_NE(map->getChildByName(ns_battle_ship::Chip_GameMap::kGuideNode), nullptr);
    EXPECT_EQ(model()->m_iPropNum[ns_battle_ship::E_PROP_BOOM1], 0);
    EXPECT_EQ(model()->m_iPropNum[ns_battle_ship::E_PROP_LEIDA9], 10);
    EXPECT_EQ(model()->m_iPropNum[ns_battle_ship::E_PROP_DAODAN4], 10);
    EXPECT_EQ(view()->GetSettingCountdown(), 100);
    EXPECT_TRUE(view()->GetReadyButton()->isVisible());
    EXPECT_EQ(model()->m_iGameState, ns_battle_ship::CHIP_STATE_SETTING);

    // After 5 and then 6 seconds the clock stands at 11. A surviving first wait would have ended
    // at 10 and put the table in play, so the state still being different shows that the restart
    // replaced it.
    host.stepSeconds(5);
    view()->GameStartTest(); // restarts the wait; the first one never runs
    map = view()->GetMap();
    host.stepSeconds(6);
    EXPECT_NE(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    EXPECT_TRUE(map->GetOtherChess().empty());

    // This brings the restarted wait to 6 + 4.5 = 10.5 seconds, just past its ten.
    host.stepSeconds(4.5);
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    ASSERT_NE(view()->GetPlayerInfo(0), nullptr) << "the opponent's seat played by the own record";
    // Both client seats point to the same record, so a change made through one seat in this mode
    // shows at the other.
    EXPECT_EQ(model()->GetClientPlayer(0), model()->GetClientPlayer(1));
    ASSERT_EQ(view()->GetMap(), map);
    EXPECT_EQ(map->GetOtherChess().size(), 5u) << "the test fleet shown as the opponent's";
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1) << "the enemy fleet holds the lock";
    host.stepSeconds(4);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

// Separates three levels of clearing: a match reset, closing the pop-ups, and the full reset that
// drops the layer itself.
TEST_F(ChipGameViewToolsTest, ResetsClearTheTopLayersTipsAndAFullResetRemovesIt)
{
    ns_battle_ship::Chip_GameTopLayer* top = view()->GetGameTopLayer();
    // Three tips share one name so that removing a single tip (3 to 2) can be told apart from
    // removing them all.
    for (int i = 0; i < 3; ++i) {
        eng::Node* tip = eng::Node::create();
        tip->setName("tips_node");
        top->addChild(tip);
    }
    eng::Node* rules = eng::Node::create();
    rules->setName("rulelayer");
    top->addChild(rules);
    view()->OneGameResetGameInfo();
    int tips = 0;
    for (eng::Node* child : top->getChildren())
        tips += child->getName() == "tips_node" ? 1 : 0;
    EXPECT_EQ(tips, 2) << "one tip goes with a match";
    EXPECT_EQ(onTop("rulelayer"), nullptr);
    view()->CloseShowLayer();
    EXPECT_EQ(onTop("tips_node"), nullptr) << "closing the pop-ups takes every tip";

    // The local pointer to the layer is not used from here on; the view is asked again, first to
    // see that it gives null and then to get the layer that AddGameElement puts back.
    view()->ResetAllGameInfo();
    EXPECT_EQ(view()->GetGameTopLayer(), nullptr);
    view()->AddGameElement();
    ASSERT_NE(view()->GetGameTopLayer(), nullptr);
    EXPECT_EQ(view()->GetGameTopLayer()->getParent(), view());
}

// The details card's labels by name.
std::string cardText(const std::string& path)
{
    // The card must already exist, because its global pointer is used directly. A missing node or
    // one that is not a label gives "(none)", so a wrong path shows up as a readable mismatch
    // instead of a crash.
    eng::Node* node = eng::test::find(ns_battle_ship::g_pPlayerDetailsInfo->GetBackground(), path);
    auto* label = dynamic_cast<eng::Label*>(node);
    return label ? label->getString() : "(none)";
}

// Taps use world coordinates, while a node's own position is relative to its parent and depends on
// its anchor; the world rectangle avoids both.
eng::Vec2 middleOf(eng::Node* node)
{
    const eng::Rect rect = eng::test::worldRect(node);
    return eng::Vec2(rect.getMidX(), rect.getMidY());
}

// A second player on server seat 1 (client seat 0) with a panel.
void seatOpponent()
{
    // The record is filled before it is assigned to a client seat, and that happens before the
    // view adds the panel. The two calls count seats differently: SetClientTablePlayer(1) takes
    // the server seat, AddPlayerToTable(0) the client seat.
    QZA_PlayerNode* other = Chip_TableInfo::sharedChessTableInfo()->GetServerPlayer(1);
    other->ResetNode();
    other->iUserID = kOtherId;
    other->iServerPos = 1;
    std::strcpy(other->szNickName, "Other");
    Chip_TableInfo::sharedChessTableInfo()->SetClientTablePlayer(1);
    dynamic_cast<Chip_GameView*>(GameSceneBase::m_pGameView)->AddPlayerToTable(0);
}

// Once the match screen has gone, a tap on the opponent's head opens the card; a touch outside
// the card or on it closes it.
TEST_F(ChipGameViewToolsTest, TappingAHeadOpensTheDetailsCardAndATouchClosesIt)
{
    seatOpponent();
    view()->CallBackMatchSuccessful();
    ASSERT_EQ(view()->GetMatchLayer(), nullptr);
    ns_battle_ship::Chip_PlayerInfo* panel = view()->GetPlayerInfo(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetHead(), nullptr);
    host.tap(middleOf(panel->GetHead()));
    // Closing only detaches the card: the same object is opened again later, so the test keeps
    // this pointer and reads a null parent as closed.
    ns_battle_ship::Chip_PlayerDetailsInfo* card = ns_battle_ship::g_pPlayerDetailsInfo;
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->getParent(), view()->GetGameTopLayer());
    EXPECT_EQ(card->getLocalZOrder(), 15);
    EXPECT_EQ(card->GetSeat(), 0);
    EXPECT_EQ(card->GetUserID(), kOtherId);
    EXPECT_EQ(card->getPosition(), ns_battle_ship::Chip_PlayerInfo::GetPosition(0) + eng::Vec2(260, -30));
    ASSERT_NE(card->GetBackground(), nullptr);
    EXPECT_EQ(card->GetBackground()->getContentSize(), eng::Size(440, 190));
    EXPECT_EQ(cardText("content/profile/id"), "ID:" + BaseFunc::HideUserID(kOtherId)) << "a masked id";
    EXPECT_EQ(cardText("content/name"), "Other");
    EXPECT_EQ(cardText("content/games"), "0");
    EXPECT_EQ(cardText("content/winrate"), "0%");

    // Building the card again would replace its background, so an unchanged pointer shows that the
    // repeated call left the card alone.
    eng::Scale9Sprite* background = card->GetBackground();
    view()->CallBackShowPlayerDetails(0);
    EXPECT_EQ(card->GetBackground(), background) << "the same seat again changes nothing";

    // The box is measured while the card is still open; the tap then lands 30 past its right edge
    // at mid height, clear of the card.
    const eng::Rect box = eng::test::worldRect(background);
    host.tap(eng::Vec2(box.getMaxX() + 30, box.getMidY()));
    EXPECT_EQ(card->getParent(), nullptr) << "a touch outside closes the card";
    host.tap(middleOf(panel->GetHead()));
    ASSERT_EQ(card->getParent(), view()->GetGameTopLayer());
    host.tap(middleOf(card->GetBackground()));
    EXPECT_EQ(card->getParent(), nullptr) << "a touch on the card closes it too";
}

// Shows the card for both seats and then closes it through one view event after another. It is
// shown again before each event, since a card that was already closed would make the next check
// pass for nothing.
TEST_F(ChipGameViewToolsTest, TheOwnCardShowsTheFullIdAndTheViewsEventsCloseIt)
{
    QZA_PlayerNode* own = model()->GetClientPlayer(1);
    // 7 wins in 9 games is 77.7 percent, which the card must show as "77%", cut off and not
    // rounded up to 78.
    own->iPlayNum = 9;
    own->iWinNum = 7;
    own->cSex = 1;
    seatOpponent();
    ASSERT_NE(view()->GetPlayerInfo(0), nullptr);

    // Nothing closes the card between these calls, so the second has to move the open card and
    // refill it for seat 1.
    view()->CallBackShowPlayerDetails(0);
    view()->CallBackShowPlayerDetails(1);
    ns_battle_ship::Chip_PlayerDetailsInfo* card = ns_battle_ship::g_pPlayerDetailsInfo;
    ASSERT_EQ(card->getParent(), view()->GetGameTopLayer());
    EXPECT_EQ(card->GetSeat(), 1) << "moved to the other seat";
    EXPECT_EQ(card->getPosition(), ns_battle_ship::Chip_PlayerInfo::GetPosition(1) + eng::Vec2(260, 30));
    EXPECT_EQ(cardText("content/profile/id"), "ID:" + std::to_string(kOwnId)) << "the own id in full";
    EXPECT_EQ(cardText("content/games"), "9");
    EXPECT_EQ(cardText("content/winrate"), "77%");

    view()->CloseShowLayer();
    EXPECT_EQ(card->getParent(), nullptr) << "closing the pop-ups";
    view()->CallBackShowPlayerDetails(0);
    view()->SubPlayerToTable(0);
    EXPECT_EQ(card->getParent(), nullptr) << "the player left";
    view()->CallBackShowPlayerDetails(1);
    model()->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    view()->PlayerTuoGuan(1, 1);
    EXPECT_EQ(card->getParent(), nullptr) << "auto play switched on";
    view()->CallBackShowPlayerDetails(1);
    view()->ResetAllGameInfo();
    EXPECT_EQ(card->getParent(), nullptr) << "the full reset";
    // The full reset removed the top layer. It is put back first so that seat 5 fails for want of
    // a record and not for want of a layer to hold the card.
    view()->AddGameElement();
    view()->CallBackShowPlayerDetails(5);
    EXPECT_EQ(card->getParent(), nullptr) << "no record at that seat";

    // A parent off the screen shows nothing.
    QZA_PlayerNode player;
    player.iUserID = kOtherId;
    // This layer is never added to a scene, which makes it a parent off the screen; the RefPtr
    // keeps it alive for the call.
    eng::RefPtr<TKGameLayer> away(TKGameLayer::create());
    card->ShowPlayerDetailsInfo(&player, away.get(), nullptr, 0, eng::Vec2(0, 0), true, 15);
    EXPECT_EQ(card->getParent(), nullptr);
}

// Needs no table, since WinRate is static and works on its two arguments alone. Two wins in three
// games give 66, and a played count of zero or below gives 0, which also keeps the division away
// from zero.
TEST(ChipPlayerDetailsRate, WinRateIsTruncatedAndZeroWithoutGames)
{
    struct Case {
        int played, won, rate;
    } cases[] = {{0, 0, 0}, {9, 7, 77}, {3, 1, 33}, {3, 2, 66}, {1, 1, 100}, {-2, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ns_battle_ship::Chip_PlayerDetailsInfo::WinRate(c.played, c.won), c.rate) << c.played << "/" << c.won;
}

// The top layer's menu button opens the menu; its rules entry opens the rules window, which a
// tap anywhere closes; a second press of the menu button closes the menu.
TEST_F(ChipGameViewToolsTest, TheMenuOpensTheRulesWindowWhichATapCloses)
{
    ns_battle_ship::Chip_GameTopLayer* top = view()->GetGameTopLayer();
    ASSERT_NE(top->GetMenuButton(), nullptr);
    EXPECT_EQ(top->GetMenuButton()->getPosition(), GameSceneBase::m_ptSceneMid + eng::Vec2(297, 592));
    view()->CallBackMatchSuccessful(); // the match screen covers the table until it ends
    EXPECT_TRUE(host.click(top->GetMenuButton()));
    auto* menu = dynamic_cast<ns_battle_ship::BattleChip_GameMenu*>(onTop("m_pGameMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), GameSceneBase::m_ptSceneMid + eng::Vec2(214, 459));
    EXPECT_TRUE(host.click(top->GetMenuButton()));
    EXPECT_EQ(onTop("m_pGameMenu"), nullptr) << "the button toggles the menu";

    EXPECT_TRUE(host.click(top->GetMenuButton()));
    menu = dynamic_cast<ns_battle_ship::BattleChip_GameMenu*>(onTop("m_pGameMenu"));
    ASSERT_NE(menu, nullptr);
    host.stepSeconds(0.3); // the entries pop in
    EXPECT_TRUE(host.click(menu->GetRuleButton()));
    eng::Node* rules = onTop("rulelayer");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->getLocalZOrder(), 110);
    // The menu needs a few steps to go after its entry is pressed, so its absence is checked only
    // after them.
    host.step(3);
    EXPECT_EQ(onTop("m_pGameMenu"), nullptr) << "the menu closes itself";
    // The labels count from 1 and the strings from 19: Text_1 shows string 19 of group 103, and
    // Text_5 shows string 23.
    for (int i = 0; i < 5; ++i) {
        auto* text = dynamic_cast<eng::ui::Text*>(eng::test::find(rules, "root/Text_" + std::to_string(i + 1)));
        ASSERT_NE(text, nullptr) << i;
        EXPECT_EQ(text->getString(), QZGameText::getInstance()->GetTextString(103, 19 + i));
    }
    EXPECT_NE(eng::test::find(rules, "root/guize"), nullptr) << "the rules animation";
    host.tap(GameSceneBase::m_ptSceneMid + eng::Vec2(-300, -500));
    EXPECT_EQ(onTop("rulelayer"), nullptr) << "a tap anywhere closes the rules";

    // Opened through the view this time, without the menu, to reach the close image and the toggle
    // directly.
    view()->CallBackShowRule();
    ASSERT_NE(onTop("rulelayer"), nullptr);
    eng::Node* close = eng::test::find(onTop("rulelayer"), "root/img_close");
    ASSERT_NE(close, nullptr);
    host.tap(middleOf(close));
    EXPECT_EQ(onTop("rulelayer"), nullptr) << "the close image";
    view()->CallBackShowRule();
    view()->CallBackShowRule();
    EXPECT_EQ(onTop("rulelayer"), nullptr) << "the view toggles the window";
}

// During a match the lobby entry toggles leaving when the match ends; outside one it leaves now.
TEST_F(ChipGameViewToolsTest, TheMenusLobbyEntryTogglesTheLeaveWishDuringAMatchAndLeavesOutsideOne)
{
    ns_battle_ship::Chip_GameTopLayer* top = view()->GetGameTopLayer();
    view()->CallBackMatchSuccessful();
    model()->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    // The menu button toggles, so it is pressed only when no menu is up; otherwise the press would
    // close it. The inner check is an EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    auto openMenu = [&] {
        if (!onTop("m_pGameMenu")) {
            EXPECT_TRUE(host.click(top->GetMenuButton()));
        }
        host.stepSeconds(0.3);
        return dynamic_cast<ns_battle_ship::BattleChip_GameMenu*>(onTop("m_pGameMenu"));
    };
    ns_battle_ship::BattleChip_GameMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->GetLobbyButton()->isVisible());
    EXPECT_FALSE(menu->GetMarkedLobbyButton()->isVisible());
    EXPECT_TRUE(host.click(menu->GetLobbyButton()));
    EXPECT_EQ(model()->m_iEndAction, QZA_TableInfo::END_QUIT);
    EXPECT_NE(view()->GetPlayerInfo(1)->GetEndMark(), nullptr) << "the end mark on the own panel";
    // Lets the old menu disappear first. If it were still there, openMenu would skip the press and
    // return the old menu, whose entries were set before the wish changed.
    host.step(3);

    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->GetLobbyButton()->isVisible());
    EXPECT_TRUE(menu->GetMarkedLobbyButton()->isVisible()) << "the marked entry";
    EXPECT_TRUE(host.click(menu->GetMarkedLobbyButton()));
    EXPECT_EQ(model()->m_iEndAction, QZA_TableInfo::END_NOTHING) << "undone";
    host.step(3);
    // Setting and undoing the wish changes only the end action in the model; no leave request may
    // have reached the server by now.
    EXPECT_TRUE(sent(QZA_GameView::kLeaveTableReq).empty());

    // A seated table that is not in play counts as outside a match, so the same entry now leaves
    // at once.
    model()->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(host.click(menu->GetLobbyButton()));
    // Leaving may take the view away altogether or just stop it running, so null is tested first
    // and either outcome ends the wait.
    EXPECT_TRUE(pump([] { return view() == nullptr || !view()->isRunning(); }, 120)) << "the table is left";
}

} // namespace
} // namespace chipmatch
