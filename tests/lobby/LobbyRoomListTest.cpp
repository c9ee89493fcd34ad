/*
 * Plays the lobby's room-list screens on a simulated host: rooms and servers go into DataModel, a
 * list is opened, its cards are tapped, frames are stepped, and the results are read from log
 * lines, toasts, the message box and the node tree. The base fixture holds the shared helpers, the
 * admission suite feeds them a table of coin amounts, and the Ludo fixture reuses them on a screen
 * it adds to the lobby itself. Data, coins and the message box are singletons, so a test sets its
 * rooms before opening a list. A tap enters a room only on a later frame, so checks follow a step.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/files/Settings.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ListView.h"
#include "lobby/shell/LobbyGameHelp.h"
#include "lobby/shell/LobbyLudoHelp.h"
#include "lobby/shell/LobbyLudoRoomList.h"
#include "lobby/shell/LobbyRoomList.h"
#include "scene/GameViewBase.h"
#include "tests/lobby/LobbyShellWindowFixture.h"

namespace {

using lobbytest::LobbyShellWindowFixture;
using lobbytest::Room;
using lobbytest::Server;
using lobbytest::WindowPlaceholder;

// Coins written through this count at the moment of a tap, not of opening: the admission test
// raises them while the list is open and the same card then enters.
UserInfoModel* user() { return UserInfoModel::getInstance(); }

// Expected amounts pass through the game's own formatter, so a test pins which amount is shown and
// not how it is written.
std::string coins(long long amount) { return BaseFunc::GetMoneyString(amount, 0, false, ','); }

class LobbyRoomListTest : public LobbyShellWindowFixture {
protected:
    // The base constructor has entered the lobby and stopped its pop-up timer before this adds the
    // game.
    LobbyRoomListTest() { addGame(100, 0); }

    // Replaces both sets together. A card needs a room and a server with the same game and room
    // ids; a room without a server gets no card.
    void setRooms(const std::vector<RoomInfo>& rooms, const std::vector<ServerInfoRes>& servers)
    {
        DataModel::getInstance()->setGameInfoData(rooms);
        DataModel::getInstance()->setServerInfoData(servers);
    }
    // The Vudu room list opened through the lobby controller, its cards slid in.
    LobbyRoomList* openList(int game = 100)
    {
        logic()->showLobbyRoomListLayer(game);
        // Null when the layer is missing or of another type, so callers assert on the result
        // before using it.
        auto* list = dynamic_cast<LobbyRoomList*>(lobby->getChildByName("LOBBY_ROOMLIST_LAYER"));
        // Cards refuse touches until they have slid in, about a third of a second for the first
        // one; a full second leaves them ready for a tap.
        if (list)
            host.stepSeconds(1);
        return list;
    }
    // The list of one Vudu room (stake 100, up to 5000 coins) with its server.
    LobbyRoomList* openWithOneRoom()
    {
        // The room's arguments are game, room, minimum, maximum and stake, in that order.
        setRooms({Room(100, 1, 0, 5000, 100)}, {Server(100, 1, 7000)});
        return openList();
    }
    bool tapRoom(eng::ui::ListView* list, int game, int room)
    {
        // Game 100 and room 1 give "ROOM_100_1", the name a card carries in the list.
        return tapItem(list, "ROOM_" + std::to_string(game) + "_" + std::to_string(room));
    }
    bool tapRoom(LobbyRoomList* screen, int game, int room) { return tapRoom(screen->GetRoomList(), game, room); }
    // Counts entries into room 1 of game 100 alone; a test that enters another room looks for its
    // own log line.
    int entered() const { return logs.count("EnterGame=gameID[100],roomID[1]"); }
};

// Entry from max(minimum, stake) up to the maximum. Each case on a fresh lobby, since an entry
// goes on into the game.
struct AdmissionCase {
    // The larger of this and the stake is what a player needs: 1000 with a stake of 2000 asks for
    // 2000, while 3000 with the same stake asks for 3000. The maximum is not a field, since the
    // test body fixes it at 5000.
    long long minimum;
    int stake;
    long long coins;
    int outcome; // the last value of "room_select"; -1 for none (the too-poor box)
    // Becomes the suffix of the test's name, so it must be unique in the table and hold letters
    // and digits only.
    const char* name;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the struct; without
// it a failure would print the raw bytes of the case.
void PrintTo(const AdmissionCase& c, std::ostream* os) { *os << c.name; }

class LobbyRoomAdmissionTest : public LobbyRoomListTest, public testing::WithParamInterface<AdmissionCase> {};

TEST_P(LobbyRoomAdmissionTest, ARoomAdmitsFromItsEntryCoinsUpToItsMaximumBothEndsIncluded)
{
    const AdmissionCase& c = GetParam();
    setRooms({Room(100, 1, c.minimum, 5000, c.stake)}, {Server(100, 1, 7000)});
    user()->m_lCoins = c.coins;
    LobbyRoomList* list = openList();
    ASSERT_NE(nullptr, list);
    // Opening the list shows no box by itself, so one found further down was raised by the tap.
    ASSERT_FALSE(QZMessageBox::getInstance()->isShowing());
    ASSERT_TRUE(tapRoom(list, 100, 1));
    // Entry waits for the frame after the tap, so checking at once would count nothing even for an
    // admitted player.
    host.step(2);
    // Outcome 0 is the only one that enters; 2 and -1 must leave the entry log empty.
    EXPECT_EQ(c.outcome == 0 ? 1 : 0, entered());
    if (c.outcome == 2) {
        EXPECT_EQ(BaseRoomLayer::kRichText, lastToast());
    }
    // With 1999 coins the player misses the 2000 of the stake but still holds the room's minimum
    // of 1000, so the message box appears and not the recharge offers. The box is closed before
    // the second tap, which 5000 coins then carry through.
    if (c.outcome < 0) {
        ASSERT_TRUE(QZMessageBox::getInstance()->isShowing()) << "a room of the game has a minimum within reach";
        QZMessageBox::getInstance()->CloseLayer(false);
        host.step();
        // Rich enough now: the entry's log is the only one.
        user()->m_lCoins = 5000;
        ASSERT_TRUE(tapRoom(list, 100, 1));
        host.step(2);
        // Comparing the whole list, not searching it, is what proves that the first tap logged
        // nothing: a line from it would make two entries.
        EXPECT_EQ(std::vector<std::string>{"room_select 13 999 1 0"}, windowLogs(1))
            << "the too-poor path with a box logs nothing";
    } else {
        EXPECT_EQ(std::vector<std::string>{"room_select 13 999 1 " + std::to_string(c.outcome)}, windowLogs(1));
    }
}

// Four cases share an entry of 2000: 2000 is let in, 1999 is not, 5000 still is and 5001 gives
// outcome 2. The remaining one has its minimum above the stake and is let in at exactly 3000.
INSTANTIATE_TEST_SUITE_P(Bounds, LobbyRoomAdmissionTest,
                         testing::Values(AdmissionCase{1000, 2000, 2000, 0, "AtTheStake"},
                                         AdmissionCase{3000, 2000, 3000, 0, "AtTheMinimum"},
                                         AdmissionCase{1000, 2000, 5000, 0, "AtTheMaximum"},
                                         AdmissionCase{1000, 2000, 1999, -1, "BetweenMinimumAndStake"},
                                         AdmissionCase{1000, 2000, 5001, 2, "OneAboveTheMaximum"}),
                         [](const testing::TestParamInfo<AdmissionCase>& info) { return std::string(info.param.name); });

TEST_F(LobbyRoomListTest, EnteringPutsUpTheOverlayAndEntersOnTheNextFrame)
{
    setRooms({Room(100, 1, 1000, 5000, 100)}, {Server(100, 1, 7000)});
    user()->m_lCoins = 1000;
    LobbyRoomList* list = openList();
    ASSERT_NE(nullptr, list);
    // The handler is called directly, so no frame passes between the click and the first check. A
    // tap through the host would not give that certainty.
    list->onRoomItemClick(itemOf(list->GetRoomList(), "ROOM_100_1"), Room(100, 1, 1000, 5000, 100));
    EXPECT_EQ(0, entered()) << "not in the frame of the tap";
    host.step();
    EXPECT_EQ(1, entered());
}

TEST_F(LobbyRoomListTest, TooPoorForEveryRoomOffersARechargeThenTheShop)
{
    setRooms({Room(100, 1, 1000, 5000, 100), Room(100, 2, 5000, 50000, 500)},
             {Server(100, 1, 7000), Server(100, 2, 7002)});
    // One coin short of the lowest minimum, so no room of the game is within reach. That is what
    // sends the tap to the offers with outcome 1 instead of the message box.
    user()->m_lCoins = 999;
    LobbyRoomList* list = openList();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(tapRoom(list, 100, 2));
    host.step();
    EXPECT_FALSE(QZMessageBox::getInstance()->isShowing());
    EXPECT_EQ(1, logic()->getContinueGameJudgeStatus());
    EXPECT_EQ(0, entered());
    // The shop follows only once the offers are closed with nothing bought, so this has to come
    // before the check for it.
    closeOffers();
    EXPECT_NE(nullptr, child(list, "LobbyShopLayer")) << "no offer bought: the shop on the room list";
    const std::vector<std::string> sent = windowLogs(3);
    // Single lines are counted because the window logs also hold others, whose text and order this
    // test leaves open.
    EXPECT_EQ(1, std::count(sent.begin(), sent.end(), "room_select 13 999 2 1"));
    EXPECT_EQ(1, std::count(sent.begin(), sent.end(), "store_pop 5 999 5 0"));
}

TEST_F(LobbyRoomListTest, TheInsufficientBoxChangesRoomOrRecharges)
{
    setRooms({Room(100, 1, 100, 5000, 100), Room(100, 2, 5000, 50000, 500)},
             {Server(100, 1, 7000), Server(100, 2, 7002)});
    // Enough for room 1, which asks for 100, but short of the 5000 for room 2. A reachable room
    // beside an unreachable one is the condition for the box.
    user()->m_lCoins = 1000;
    LobbyRoomList* list = openList();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(tapRoom(list, 100, 2));
    QZMessageBox* box = QZMessageBox::getInstance();
    ASSERT_TRUE(box->isShowing());
    // The box is a singleton that moves between parents; here it must hang on the list, not on the
    // lobby below.
    EXPECT_EQ(list, box->getParent());
    EXPECT_EQ(QZMessageBox::kZOrder, box->getLocalZOrder());

    // The right button recharges and the left one changes room. The handlers are called directly,
    // with null for a sender.
    box->onBtnRight(nullptr);
    host.stepSeconds(0.5);
    closeOffers();
    WindowPlaceholder* shop = child(list, "LobbyShopLayer");
    ASSERT_NE(nullptr, shop) << "Recharge: nothing bought, the shop";
    // Takes the shop off the list again, so that the second tap starts from the bare list with the
    // coins unchanged.
    shop->removeFromParent();
    host.stepSeconds(0.5);

    ASSERT_TRUE(tapRoom(list, 100, 2));
    ASSERT_TRUE(box->isShowing());
    // The tutorial done, so that the screen's quick start goes to a room.
    logic()->SetUserLocalDefaultInfoInt("GameVuduNewbieGuide", 1);
    box->onBtnLeft(nullptr);
    host.step(3);
    // The network value is left off the text, so the check holds whatever status the host reports.
    EXPECT_EQ(1, logs.count("onBtnQuickStartClick iNet == ")) << "Change: the quick start";
}

TEST_F(LobbyRoomListTest, AMissingServerIsReportedAndNothingIsEntered)
{
    LobbyRoomList* list = openWithOneRoom();
    ASSERT_NE(nullptr, list);
    // The servers vanish after the card was built, so the card is still there to tap. The toast
    // shows that the server is looked up at the tap and not remembered from opening.
    DataModel::getInstance()->setServerInfoData({});
    ASSERT_TRUE(tapRoom(list, 100, 1));
    host.step(2);
    EXPECT_EQ(BaseRoomLayer::kNotFoundText, lastToast());
    EXPECT_EQ(0, entered());
}

TEST_F(LobbyRoomListTest, CardsFollowTheStakeWithTheirPicturesFontsAndRanges)
{
    std::vector<RoomInfo> rooms;
    std::vector<ServerInfoRes> servers;
    // Out of order on purpose of the check: sorted by stake, 100, 300, 500, 700 and 900 belong to
    // rooms 2, 4, 1, 5 and 3, which is the order expected below.
    const int stakes[] = {500, 100, 900, 300, 700};
    for (int i = 0; i < 5; ++i) {
        // Room ids start at 1 and the minimum grows with them, so room 5 asks for 5000. Its huge
        // maximum is the one that must be shown as open-ended.
        rooms.push_back(Room(100, i + 1, 1000 * (i + 1), i == 4 ? 100000000000000LL : 100000, stakes[i]));
        servers.push_back(Server(100, i + 1, 7000 + 2 * i));
    }
    rooms.push_back(Room(100, 9, 0, 1000, 50)); // no server: never shown
    rooms.push_back(Room(101, 1, 0, 1000, 50)); // another game
    setRooms(rooms, servers);
    LobbyRoomList* list = openList();
    ASSERT_NE(nullptr, list);
    const auto& items = list->GetRoomList()->getItems();
    ASSERT_EQ(6u, items.size()) << "a spacer and five cards";
    const char* order[] = {"ROOM_100_2", "ROOM_100_4", "ROOM_100_1", "ROOM_100_5", "ROOM_100_3"};
    // The last two cards share an animation: the fifth does not get a number of its own.
    const char* intro[] = {"in1", "in2", "in3", "in4", "in4"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(order[i]);
        // Item 0 is the spacer, so card i sits at i + 1.
        eng::ui::Widget* card = items.at(i + 1);
        EXPECT_EQ(order[i], card->getName());
        auto* light = dynamic_cast<eng::spine::SkeletonAnimation*>(card->getChildByName("AniLight"));
        ASSERT_NE(nullptr, light);
        eng::spine::TrackEntry* current = light->getCurrent(0);
        ASSERT_NE(nullptr, current);
        // Adding 2 to the C string skips its "in", so "in3" leads to "wait3". After the second
        // spent in openList each card must have gone from its entrance to the matching idle
        // animation.
        EXPECT_EQ(std::string("wait") + (intro[i] + 2), current->getAnimationName()) << "after " << intro[i];
        auto* stake = dynamic_cast<eng::ui::TextBMFont*>(card->getChildByName("txtBMFDesc"));
        ASSERT_NE(nullptr, stake);
        // The first card, with the lowest stake, has a different font from all the later ones.
        EXPECT_EQ(i > 0, stake->getFntFile() == LobbyRoomList::kLaterCardFont);
        EXPECT_EQ(255, card->getOpacity());
    }
    // Item 4 is room 5, whose maximum is replaced by a plus sign; item 1 is room 2, which shows
    // both ends, 2000 and 100000.
    EXPECT_EQ(coins(5000) + "+", textOf(items.at(4)->getChildByName("txtCoinLimit")));
    EXPECT_EQ(coins(2000) + "-" + coins(100000), textOf(items.at(1)->getChildByName("txtCoinLimit")));
    EXPECT_EQ(coins(100), textOf(items.at(1)->getChildByName("txtBMFDesc")));
    EXPECT_FLOAT_EQ(1280 - 180, list->GetRoomList()->getContentSize().width) << "at most the window less 180";
    EXPECT_EQ(nullptr, itemOf(list->GetRoomList(), "ROOM_100_9"));
    EXPECT_EQ(nullptr, itemOf(list->GetRoomList(), "ROOM_101_1"));
    EXPECT_EQ("VUDU CLASSIC", textOf(named(list, "txtBMFontTitle")));
    EXPECT_EQ(coins(user()->m_lCoins), textOf(named(list, "txtCoinNum")));
}

TEST_F(LobbyRoomListTest, ACardTakesNoTapBeforeItHasSlidIn)
{
    setRooms({Room(100, 1, 0, 5000, 100)}, {Server(100, 1, 7000)});
    // Opened without openList, whose one-second wait would let the card finish sliding before it
    // could be seen refusing touches.
    logic()->showLobbyRoomListLayer(100);
    auto* list = dynamic_cast<LobbyRoomList*>(lobby->getChildByName("LOBBY_ROOMLIST_LAYER"));
    ASSERT_NE(nullptr, list);
    host.step();
    eng::ui::Widget* card = itemOf(list->GetRoomList(), "ROOM_100_1");
    ASSERT_NE(nullptr, card);
    EXPECT_FALSE(card->isTouchEnabled());
    // About 0.353 seconds, after which the card must accept touches.
    host.stepSeconds(0.1 + 7.0 / 30 + 0.02);
    EXPECT_TRUE(card->isTouchEnabled());
    ASSERT_TRUE(tapRoom(list, 100, 1));
    auto* light = dynamic_cast<eng::spine::SkeletonAnimation*>(card->getChildByName("AniLight"));
    ASSERT_NE(nullptr, light);
    EXPECT_EQ("dianji", light->getCurrent(0)->getAnimationName()) << "the click animation";
}

TEST_F(LobbyRoomListTest, TheCoinTextFollowsTheUserInfoEvent)
{
    LobbyRoomList* list = openWithOneRoom();
    ASSERT_NE(nullptr, list);
    user()->m_lCoins = 123456789;
    // The open list is told of the new coins by this event, so without it the text would not be
    // expected to change.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLogic::kFixUserInfoEvent);
    EXPECT_EQ(coins(123456789), textOf(named(list, "txtCoinNum")));
}

TEST_F(LobbyRoomListTest, QuickStartTakesTheTutorialFirstThenTheFittingRoom)
{
    setRooms({Room(100, 1, 0, 5000, 100)}, {Server(100, 1, 7000)});
    user()->m_lCoins = 1000;
    LobbyRoomList* list = openList();
    ASSERT_NE(nullptr, list);
    // The rest rests on the tutorial still being due; once it is marked as done, quick start goes
    // to a room.
    ASSERT_TRUE(logic()->checkGameVuduNewbieGuide());
    // These are static and outlive a test, so they are cleared first; otherwise values left by an
    // earlier one could satisfy the checks.
    GameViewBase::m_GlobalInfo.m_iEnterGameID = 0;
    GameViewBase::m_GlobalInfo.m_bNewbieGuide = false;
    ASSERT_TRUE(tapNamed(list, "btnQuickStart"));
    EXPECT_EQ(100, GameViewBase::m_GlobalInfo.m_iEnterGameID) << "the offline tutorial";
    EXPECT_TRUE(GameViewBase::m_GlobalInfo.m_bNewbieGuide);
    // The tutorial branches off before the shared quick start, which would have logged this line.
    EXPECT_EQ(0, logs.count("onBtnQuickStartClick"));
}

TEST_F(LobbyRoomListTest, QuickStartWithoutNetworkOnlyToasts)
{
    // Reports a network status of 0 and keeps the rest of the usual bridge.
    struct NoNet : lobbytest::UrlBridge {
        int GetNetStatusID() override { return 0; }
    } noNet;
    // The bridge is installed by pointer and this one lives on the stack, so it is uninstalled at
    // the end of the test and the fixture's own is put back.
    OsApiCommon::shareOsApiCommon(&noNet);
    setRooms({Room(101, 1, 0, 5000, 100)}, {Server(101, 1, 7000)});
    LobbyRoomList* list = openList(101);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("VUDU PLUS", textOf(named(list, "txtBMFontTitle")));
    // The qualified name bypasses virtual dispatch and runs the base class's handler, so the
    // tutorial check cannot get in the way of the network check.
    list->BaseRoomLayer::onBtnQuickStartClick(nullptr);
    host.step(2);
    EXPECT_EQ("Network error", lastToast());
    EXPECT_EQ(1, logs.count("onBtnQuickStartClick iNet == 0"));
    OsApiCommon::uninstall(&noNet);
    OsApiCommon::shareOsApiCommon(&urls);
}

TEST_F(LobbyRoomListTest, BackClosesTheListAndMovesTheChainOnWhenItHasNotStarted)
{
    LobbyRoomList* list = openWithOneRoom();
    ASSERT_NE(nullptr, list);
    // Says that the lobby's pop-up chain has yet to begin, in which case leaving the list has to
    // set it going.
    lobby->m_bAutoEventStarted = false;
    ASSERT_TRUE(tapNamed(list, "btnBack"));
    host.stepSeconds(0.1);
    EXPECT_EQ(nullptr, lobby->getChildByName("LOBBY_ROOMLIST_LAYER"));
    EXPECT_EQ(1, logs.count("JudgeAutoLobbyEvent="));
    EXPECT_EQ(1, logs.count("DelayRefresh visit")) << "the lobby screen refreshes";

    lobby->m_bAutoEventStarted = true;
    list = openList();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(tapNamed(list, "btnBack"));
    host.stepSeconds(0.1);
    // The count covers the whole test, so still 1 means that the second Back added nothing.
    EXPECT_EQ(1, logs.count("JudgeAutoLobbyEvent=")) << "the chain is already running";
}

TEST_F(LobbyRoomListTest, HelpOpensTheRulesBookAndBuyTheOfferThenTheShop)
{
    LobbyRoomList* list = openWithOneRoom();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(tapNamed(list, "btnHelp"));
    EXPECT_NE(nullptr, lobbytest::runningChild<LobbyGameHelp>(lobby));
    lobbytest::runningChild<LobbyGameHelp>(lobby)->removeFromParent();
    ASSERT_TRUE(tapNamed(list, "btnBuy"));
    host.step();
    closeOffers();
    host.step();
    EXPECT_NE(nullptr, child(list, "LobbyShopLayer"));
    // The book's opener and the offer log too.
    const std::vector<std::string> sent = windowLogs(4);
    // Searches without regard to order, so other window logs may stand between these lines.
    EXPECT_THAT(sent, testing::Contains("rules_pop 11 999 2 0"));
    EXPECT_THAT(sent, testing::Contains("store_pop 5 999 3 0"));
}

// ---- Ludo

class LobbyLudoRoomListTest : public LobbyRoomListTest {
protected:
    LobbyLudoRoomListTest()
    {
        // Game 107 holds the two-player rooms and 108 the four-player ones. Room 3 of game 108 has
        // no server: it gets no row but still counts for the recommended stake.
        setRooms({Room(107, 1, 0, 5000, 100), Room(107, 2, 1000, 50000, 1000), Room(108, 1, 0, 5000, 200),
                  Room(108, 3, 0, 5000, 300)},
                 {Server(107, 1, 7000), Server(107, 2, 7002), Server(108, 1, 7004)});
        user()->m_lCoins = 2000;
    }
    LobbyLudoRoomList* open()
    {
        // The 55 is neither of the two Ludo games, which lets a test show that the argument does
        // not choose the mode.
        auto* screen = new LobbyLudoRoomList(55);
        lobby->addChild(screen);
        // Drops the reference from new and leaves the screen to the lobby, so the returned pointer
        // is good only while the screen remains a child or a RefPtr holds it.
        screen->release();
        host.step();
        return screen;
    }
};

TEST_F(LobbyLudoRoomListTest, ItOpensInTwoPlayerModeAndRemembersFourPlayers)
{
    LobbyLudoRoomList* screen = open();
    EXPECT_EQ(LobbyLudoRoomList::kTwoPlayers, screen->GetGameId()) << "the given game id is not used";
    EXPECT_EQ("2P", textOf(named(screen, "imgCenter")->getChildByName("Text_Mode")));
    // With 2000 coins both rooms are open, from 0 and from 1000, and the stake of the higher one
    // is named.
    EXPECT_EQ("Bet:" + coins(1000), textOf(named(screen, "Text_Score"))) << "the highest room holding the coins";
    ASSERT_EQ(2u, screen->GetRoomList()->getItems().size());
    // This list has no spacer, so its first row is item 0.
    EXPECT_EQ("ROOM_107_1", screen->GetRoomList()->getItems().at(0)->getName());
    EXPECT_FLOAT_EQ(600, screen->GetRoomList()->getContentSize().width);

    ASSERT_TRUE(tapNamed(screen, "Panel_Player_4"));
    EXPECT_EQ(LobbyLudoRoomList::kFourPlayers, screen->GetGameId());
    // The fallback is 2, so reading 4 proves that the choice was written.
    EXPECT_EQ(4, eng::Settings::getInstance()->getIntegerForKey(LobbyLudoRoomList::kModeKey, 2));
    ASSERT_EQ(1u, screen->GetRoomList()->getItems().size()) << "room 3 has no server";
    EXPECT_EQ("4P", textOf(screen->GetRoomList()->getItems().at(0)->getChildByName("Text_Mode")));
    EXPECT_TRUE(named(screen, "Image_Select_4")->isVisible());
    EXPECT_FALSE(named(screen, "Image_Select_2")->isVisible());
    EXPECT_TRUE(namedAs<eng::ui::Widget>(screen, "Image_Bg")->isFlippedX());
    EXPECT_FALSE(namedAs<eng::ui::Widget>(screen, "Panel_Player_4")->isTouchEnabled()) << "the chosen mode";
    auto* click = dynamic_cast<eng::spine::SkeletonAnimation*>(named(screen, "Panel_Player_4")->getChildByName("ANI_CLICK"));
    ASSERT_NE(nullptr, click);
    EXPECT_EQ("xz_4", click->getCurrent(0)->getAnimationName());
    // The highest room (300) has no server: its stake is still the one recommended.
    EXPECT_EQ("Bet:" + coins(300), textOf(named(screen, "Text_Score")));

    // A new screen has nothing but the stored setting to learn the mode from.
    screen->removeFromParent();
    screen = open();
    EXPECT_EQ(LobbyLudoRoomList::kFourPlayers, screen->GetGameId());
}

TEST_F(LobbyLudoRoomListTest, HelpOpensTheLudoRulesOnTheScreenAndBackLeaves)
{
    // Back removes the screen from its parent; this extra reference keeps it alive so that its
    // parent can still be read afterwards.
    eng::RefPtr<LobbyLudoRoomList> screen(open());
    ASSERT_TRUE(tapNamed(screen.get(), "Button_Help"));
    EXPECT_NE(nullptr, lobbytest::runningChild<LobbyLudoHelp>(screen.get()));
    EXPECT_EQ(nullptr, lobbytest::runningChild<LobbyGameHelp>(lobby)) << "not the card games' book";
    lobbytest::runningChild<LobbyLudoHelp>(screen.get())->removeFromParent();
    // Discards what opening logged, so the music line counted below comes from leaving.
    logs.clear();
    ASSERT_TRUE(tapNamed(screen.get(), "Button_Back"));
    host.step();
    EXPECT_EQ(nullptr, screen->getParent());
    EXPECT_EQ(1, logs.count("playMusic = sounds/vexa_lobby_bgm.mp3")) << "the lobby music again";
}

TEST_F(LobbyLudoRoomListTest, ARowEntersThroughTheSharedDecision)
{
    LobbyLudoRoomList* screen = open();
    // Room 2 takes 1000 to 50000 coins with a stake of 1000, so the fixture's 2000 are enough.
    ASSERT_TRUE(tapRoom(screen->GetRoomList(), 107, 2));
    host.step();
    EXPECT_EQ(1, logs.count("EnterGame=gameID[107],roomID[2]"));
}

} // namespace
