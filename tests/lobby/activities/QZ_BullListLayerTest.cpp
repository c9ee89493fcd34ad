/*
 * Runs the bulletin list window in a test lobby: how it opens by itself or by hand, which bulletin
 * it selects, what it remembers and which actions it carries out. The lobby's chain asks the
 * pop-up rule, which picks one bulletin from the shown types, the stored ids and the day of the
 * last opening; by hand, request 37 fetches the list and the first bulletin not yet clicked is
 * selected. Selecting a row stores its id as clicked and updates the red dots. Part of this state
 * is static or stored per user, so tests that run several rounds have to reset it between them.
 */
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "support/GameTestServer.h"
#include "support/Host.h"
#include "tests/lobby/activities/BulletinFixture.h"

namespace {

using eng::test::GameTestServer;
using lobbytest::BulletinFixture;
using lobbytest::BulletinShape;

// 1799971200 is 20833 whole days of 86400 seconds, a midnight at offset 0. Starting at noon leaves
// twelve hours, so the short advances in the tests stay on the same day.
constexpr int kNoon = 1799971200 + 12 * 3600; // a noon (time zone offset 0)
constexpr int kDay = 24 * 3600;

// A bulletin without a picture. popType 0 does not open by itself, 1 opens once a day and 2 opens
// once altogether.
BulletinShape plain(int id, int popType = 0)
{
    BulletinShape shape;
    shape.id = id;
    shape.popType = popType;
    shape.kind = 0;
    return shape;
}

class QZ_BullListLayerTest : public BulletinFixture {
protected:
    // Fixes the time zone and the device clock, because the daily rule compares calendar days and
    // would otherwise depend on the machine. The server's time is set separately.
    QZ_BullListLayerTest()
    {
        host.setTimeZoneOffset(0);
        host.setWall(kNoon);
        setServerTime(kServerStart);
    }
    eng::ui::Button* closeButton(QZ_BullListLayer* list)
    {
        return dynamic_cast<eng::ui::Button*>(eng::test::findOne(list, "btnClose"));
    }
    // Leaves the lobby screen and enters a new one; its chain runs.
    void reenterLobby()
    {
        if (lobby) {
            // The old lobby leaves the scene before its reference is given up, and the pointer is
            // cleared so that nothing uses it before enterLobby makes a new one.
            lobby->removeFromParent();
            lobby->release();
            lobby = nullptr;
        }
        enterLobby();
        // Gives the lobby's opening chain enough time to get to the bulletin window.
        host.stepSeconds(0.9);
    }
    // Starts from a fixed point, so the vertical distance is all that differs between swipes.
    void swipeBy(float dy)
    {
        const eng::Vec2 from(1000, 200);
        host.swipe(from, from + eng::Vec2(0, dy));
    }
};

// ---------------------------------------------------------------- opening

TEST_F(QZ_BullListLayerTest, OpensByItselfOncePerBulletinAndDailyOnesAgainTheNextDay)
{
    // One of each type. Bulletin 7 comes first in the list but must not be chosen.
    fetchList({plain(7, 0), plain(8, 1), plain(9, 2)});
    reenterLobby();
    QZ_BullListLayer* list = window();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(lobby, list->getParent());
    EXPECT_EQ(8, selectedId(list)) << "the first daily one";
    EXPECT_EQ("8", stored(QZ_BullListLayer::kAutoShownKey));
    // The time of the drawing is stored with the id. The rule later compares its day with the
    // current one to tell whether daily ids are used up.
    EXPECT_EQ(kNoon, logic()->GetUserLocalDefaultInfoInt(QZ_BullListLayer::kPopTimeKey));
    ASSERT_TRUE(host.click(closeButton(list)));
    EXPECT_EQ(nullptr, window());

    // About seven minutes past noon, still the same day: 8 counts as shown and the turn goes to 9.
    advance(400);
    reenterLobby();
    list = window();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(9, selectedId(list)) << "the once-only one next";
    EXPECT_EQ("8,9", stored(QZ_BullListLayer::kAutoShownKey));
    ASSERT_TRUE(host.click(closeButton(list)));

    advance(400);
    reenterLobby();
    EXPECT_EQ(nullptr, window()) << "nothing left for today";

    // On a new day the daily 8 is taken out of the stored ids and the once-only 9 stays. Showing 8
    // again puts it back, so the text is "8,9" once more.
    advance(kDay);
    reenterLobby();
    list = window();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(8, selectedId(list)) << "the daily one pops again on a new day";
    EXPECT_EQ("8,9", stored(QZ_BullListLayer::kAutoShownKey));
    EXPECT_EQ(static_cast<int>(eng::Clock::getInstance().nowTimeT()),
              logic()->GetUserLocalDefaultInfoInt(QZ_BullListLayer::kPopTimeKey));

    // Three openings, two closes and three selections (8, 9 and 8 again) make eight logs; the
    // third window is still open.
    const std::vector<std::string> logsSeen = behaviourLogs(8);
    EXPECT_EQ(3, std::count(logsSeen.begin(), logsSeen.end(), "news_pop 3 999 1 0")) << "the chain's openings";
    EXPECT_EQ(2, std::count(logsSeen.begin(), logsSeen.end(), "news_pop 3 999 0 0")) << "the closes";
    EXPECT_EQ(2, std::count(logsSeen.begin(), logsSeen.end(), "news_select 3 999 8 0"));
}

TEST_F(QZ_BullListLayerTest, ByHandTheListIsFetchedAndTheFirstNewBulletinSelected)
{
    quietLobby();
    backEnd.answer(37, lobbytest::BulletinListReply({plain(21), plain(22), plain(23)}));
    // Bulletin 21 has been clicked before, so the first new one is 22 in the second row.
    logic()->SetUserLocalDefaultInfoString(QZ_BullListLayer::kClickedKey, "21");
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(1u, requestsOf(37));
    EXPECT_EQ(180u, backEnd.requests().back().record.size());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    ASSERT_EQ(3u, list->GetBulletins().size());
    EXPECT_EQ(22, selectedId(list));
    // Opening the window is enough to count 22 as clicked, without a tap on its row.
    EXPECT_EQ("21,22", stored(QZ_BullListLayer::kClickedKey)) << "selected means clicked";
    EXPECT_FALSE(list->GetRow(0)->IsShowRedPoint());
    EXPECT_FALSE(list->GetRow(1)->IsShowRedPoint()) << "the selected row";
    EXPECT_TRUE(list->GetRow(2)->IsShowRedPoint());
    EXPECT_TRUE(list->GetRow(1)->IsSelected());
    // 1101 is shown because 23 is still new, and 1022 is hidden as 22 gets selected.
    EXPECT_EQ((std::vector<std::string>{"show 1101", "hide 1022"}), redPoints);

    ASSERT_TRUE(host.selectItem(list->GetTitleList(), 2));
    EXPECT_EQ(23, selectedId(list));
    EXPECT_FALSE(list->GetRow(1)->IsSelected());
    EXPECT_TRUE(list->GetRow(2)->IsSelected());
    EXPECT_FALSE(list->GetRow(2)->GetRedPoint()->IsShowRedPoint()) << "its dot follows the hide event";
    EXPECT_EQ("21,22,23", stored(QZ_BullListLayer::kClickedKey));
    // With 21, 22 and 23 clicked there is nothing new left, so the hint in the lobby has to go as
    // well.
    EXPECT_FALSE(QZ_BullListLayer::IfHaveNewBullClue());

    ASSERT_TRUE(host.click(closeButton(list)));
    EXPECT_EQ(nullptr, window());
    EXPECT_EQ("hide 1101", redPoints.back());
    EXPECT_EQ((std::vector<std::string>{"news_select 3 999 22 0", "news_select 3 999 23 0", "news_pop 3 999 0 0"}),
              behaviourLogs(3));
    // Closing the window reports lobby event 0, and it must do so once.
    EXPECT_EQ(1, logs.count("CallBackLobbyEvent=0"));
}

TEST_F(QZ_BullListLayerTest, AListThatCannotBeFetchedEndsInABoxThatClosesTheWindow)
{
    using eng::test::WebApiBackEnd;
    struct Case {
        const char* label;
        // The answer is queued by a function inside the round, so that it is there for that
        // round's request and not used by another.
        std::function<void()> queue;
        const char* button;
    };
    // A failed transport and an answer too short to read give a box with btnRight, a refusal with
    // a message one with btnClose. The refusal passes a length of 5 to keep the ending zero, at
    // which the string would otherwise stop.
    const std::vector<Case> cases = {
        {"transport failure", [this] { backEnd.queueFailure(37); }, "btnRight"},
        {"refused", [this] { backEnd.queueResult(37, 5, std::string("busy\0", 5)); }, "btnClose"},
        {"short", [this] { backEnd.queueAnswer(37, "ab"); }, "btnRight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const char* button = c.button;
        // Cleared per round, so that the close event counted below belongs to this window.
        logs.clear();
        c.queue();
        QZ_BullListLayer* list = openByHand();
        ASSERT_NE(nullptr, list);
        // The list must not count as loaded after a failure, or the next opening would show an
        // empty list instead of asking again.
        EXPECT_FALSE(LobbyServices::Get().bLoadBullListInfo);
        QZMessageBox* box = QZMessageBox::getInstance();
        ASSERT_TRUE(box->isRunning());
        EXPECT_EQ(QZMessageBox::kZOrder, box->getLocalZOrder());
        ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(box, button))));
        EXPECT_EQ(nullptr, window());
        EXPECT_EQ(1, logs.count("CallBackLobbyEvent=0"));
    }
    const std::vector<std::string> seen = behaviourLogs(cases.size());
    EXPECT_EQ(static_cast<long>(cases.size()), std::count(seen.begin(), seen.end(), "news_pop 3 999 0 0"));
    EXPECT_EQ(0u, DataModel::getInstance()->getBulletinList().size());
}

// Records whose slots are narrower than a record are read from each slot's start.
TEST_F(QZ_BullListLayerTest, OverlappingRecordsAreReadFromTheirSlots)
{
    using eng::test::WebApiBackEnd;
    // Three numbers come first: the result 0, a count of 2 and a slot width of 8. Then 2 * 8 = 16
    // bytes follow, which is exactly two slots, though a full record is longer than its slot.
    backEnd.queueAnswer(37, WebApiBackEnd::ResultReply(0, "") + WebApiBackEnd::ResultReply(2, "") +
                                WebApiBackEnd::ResultReply(8, "") + std::string(16, 'x'));
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    EXPECT_FALSE(QZMessageBox::getInstance()->isRunning());
    EXPECT_EQ(2u, list->GetBulletins().size());
    EXPECT_EQ(2u, DataModel::getInstance()->getBulletinList().size());
}

TEST_F(QZ_BullListLayerTest, AnEmptyListShowsNothingAndKeepsTheClickedIds)
{
    // Neither id is in the list that follows. An empty list must not be taken as a reason to clear
    // what the player has clicked.
    logic()->SetUserLocalDefaultInfoString(QZ_BullListLayer::kClickedKey, "5,6");
    fetchList({});
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    // One check for two things: no bulletin is selected and there are no rows.
    EXPECT_EQ(0, selectedId(list) + static_cast<int>(list->GetTitleList()->getItems().size()));
    EXPECT_EQ("5,6", stored(QZ_BullListLayer::kClickedKey));
    // Long enough to step the selection in a filled list. With no rows there is nothing to step
    // to, and no id may be stored.
    swipeBy(150);
    EXPECT_EQ("5,6", stored(QZ_BullListLayer::kClickedKey));
    ASSERT_TRUE(host.click(closeButton(list)));
    EXPECT_EQ(std::vector<std::string>{"news_pop 3 999 0 0"}, behaviourLogs(1));
}

TEST_F(QZ_BullListLayerTest, TheNextPlayerReadsHisOwnClickedIdsAfterALogout)
{
    logic()->SetUserLocalDefaultInfoString(QZ_BullListLayer::kClickedKey, "5,6");
    fetchList({plain(5), plain(6)});
    EXPECT_FALSE(QZ_BullListLayer::IfHaveNewBullClue());
    EXPECT_EQ("hide 1101", redPoints.back());

    // Logging out has to drop the clicked ids held in memory; they are static and would pass to
    // the next player.
    logic()->onLogout();
    // The stored text belongs to the current user, so the id changes before the second player's
    // "6" is written.
    UserInfoModel::getInstance()->m_iUserID = lobbytest::kOwnId + 1;
    logic()->SetUserLocalDefaultInfoString(QZ_BullListLayer::kClickedKey, "6");
    fetchList({plain(5), plain(6)});
    EXPECT_TRUE(QZ_BullListLayer::IfHaveNewBullClue());
    EXPECT_EQ("show 1101", redPoints.back());
    // Exactly the second player's ids. A leftover 5 would make bulletin 5 look read and hide the
    // dot.
    EXPECT_EQ((std::set<int>{6}), QZ_BullListLayer::m_setClickBulletinID);
}

// ---------------------------------------------------------------- rows, swipes, clicks

TEST_F(QZ_BullListLayerTest, ATitleOfTwoPartsShowsTwoLines)
{
    BulletinShape two = plain(41);
    // The two characters "!@" split a title into its lines and are not shown.
    two.title = "Big!@Sale";
    fetchList({two, plain(42)});
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    // A row has one set of labels for its normal look and one for its selected look, and both must
    // be split.
    for (const char* holder : {"nodeOff", "nodeOn"}) {
        eng::Node* lines = eng::test::findOne(list->GetRow(0), holder);
        ASSERT_NE(nullptr, lines);
        ASSERT_EQ(2u, lines->getChildren().size());
        EXPECT_EQ("Big", dynamic_cast<eng::Label*>(lines->getChildren().at(0))->getString());
        // Two lines sit above and below the middle, at 21 and -14, with the second moved 25 to the
        // right. A title of one part stays at height 0.
        EXPECT_FLOAT_EQ(21, lines->getChildren().at(0)->getPositionY());
        EXPECT_FLOAT_EQ(-14, lines->getChildren().at(1)->getPositionY());
        EXPECT_FLOAT_EQ(25, lines->getChildren().at(1)->getPositionX());
    }
    EXPECT_EQ(1u, eng::test::findOne(list->GetRow(1), "nodeOff")->getChildren().size());
    EXPECT_FLOAT_EQ(0, eng::test::findOne(list->GetRow(1), "nodeOff")->getChildren().at(0)->getPositionY());
    EXPECT_TRUE(eng::test::findOne(list->GetRow(0), "imgLine")->isVisible());
    EXPECT_FALSE(eng::test::findOne(list->GetRow(1), "imgLine")->isVisible()) << "no line under the last row";
}

TEST_F(QZ_BullListLayerTest, SwipesOfAHundredPointsStepTheSelection)
{
    fetchList({plain(51), plain(52), plain(53)});
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    struct Case {
        float dy;
        int selected;
    };
    // The cases run on from each other, starting at 51. A distance of 99 does nothing and 100
    // moves one row; 150 and -300 also move just one. At either end a further swipe leaves the
    // selection where it is.
    const Case cases[] = {{99, 51}, {100, 52}, {150, 53}, {100, 53}, {-99, 53}, {-100, 52}, {-300, 51}, {-100, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        swipeBy(c.dy);
        EXPECT_EQ(c.selected, selectedId(list));
        EXPECT_TRUE(list->GetRow(list->GetCurrentIndex())->IsSelected());
    }
    // A row reached by swiping counts as clicked, the same as one that was tapped.
    EXPECT_EQ("51,52,53", stored(QZ_BullListLayer::kClickedKey));
}

TEST_F(QZ_BullListLayerTest, TheClickedIdsKeepTheFiftyLargest)
{
    std::string fifty;
    for (int id = 2; id <= 51; ++id)
        fifty += (fifty.empty() ? "" : ",") + std::to_string(id);
    // Cuts off "2," at the front and adds 52, which gives the ids 3 to 52, again fifty of them.
    std::string upTo52 = fifty.substr(fifty.find(',') + 1) + ",52";
    struct Case {
        int clicked;
        std::string kept;
    };
    // Adding 52 makes 51 ids, and the smallest, 2, is dropped. Adding 1 makes 1 itself the
    // smallest, so it goes at once and the text stays as it was. 30 is already among them.
    const Case cases[] = {{52, upTo52}, {1, fifty}, {30, fifty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        logic()->SetUserLocalDefaultInfoString(QZ_BullListLayer::kClickedKey, fifty);
        // Without this the class would go on with the ids in memory and not read the text just
        // stored.
        LobbyServices::Get().bLoadBullClickInfo = false;
        fetchList({plain(c.clicked)});
        QZ_BullListLayer* list = openByHand();
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(c.clicked, selectedId(list));
        EXPECT_EQ(c.kept, stored(QZ_BullListLayer::kClickedKey));
        EXPECT_EQ(50u, QZ_BullListLayer::m_setClickBulletinID.size());
        list->OnBtnClose(nullptr);
    }
}

// ---------------------------------------------------------------- the pop-up rule

TEST_F(QZ_BullListLayerTest, PopRules)
{
    struct Case {
        const char* label;
        std::vector<BulletinShape> list;
        bool fetched;
        std::string autoShown;
        int lastDraw; // stored device second of the last drawing
        bool pops;
        int chosen;
        std::string autoShownAfter;
    };
    // Eleven o'clock on the same day and noon of the day before: what counts is the calendar day,
    // not the hours that have passed.
    const int today = kNoon - 3600;
    const int yesterday = kNoon - kDay;
    // Among bulletins that may pop, the first in list order wins, so 9 goes before 4. In the case
    // from yesterday the new day takes the daily 3 out of "2,3" and leaves the once-only 2. The
    // result is "2" and not "2,3" because the rule only chooses; the id is stored when the window
    // opens.
    const std::vector<Case> cases = {
        {"not fetched", {plain(1, 2)}, false, "", today, false, 0, ""},
        {"never pops", {plain(1, 0)}, true, "", yesterday, false, 0, ""},
        {"once, not yet", {plain(1, 0), plain(2, 2), plain(3, 1)}, true, "", today, true, 2, ""},
        {"once, already", {plain(2, 2)}, true, "2", yesterday, false, 0, "2"},
        {"daily, today already", {plain(3, 1)}, true, "3", today, false, 0, "3"},
        {"daily, yesterday", {plain(3, 1), plain(2, 2)}, true, "2,3", yesterday, true, 3, "2"},
        {"first in list order", {plain(9, 1), plain(4, 2)}, true, "", today, true, 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The class state and both load flags survive a round, and with them the ids and the
        // choice of the case before.
        QZ_BullListLayer::ResetClassState();
        LobbyServices::Get().bLoadBullClickInfo = false;
        LobbyServices::Get().bLoadBullListInfo = false;
        logic()->SetUserLocalDefaultInfoString(QZ_BullListLayer::kAutoShownKey, c.autoShown);
        logic()->SetUserLocalDefaultInfoInt(QZ_BullListLayer::kPopTimeKey, c.lastDraw);
        if (c.fetched) {
            fetchList(c.list);
        } else {
            std::vector<LobbyBulletinItem> items;
            for (const BulletinShape& shape : c.list)
                items.push_back(lobbytest::MakeBulletin(shape));
            // Puts the list into the model without a fetch, so the loaded flag stays false.
            // Bulletin 1 could pop, but the rule must wait for a real list.
            DataModel::getInstance()->setBulletinList(items);
        }
        EXPECT_EQ(c.pops, QZ_BullListLayer::IfShowPopBullListLayer());
        // The choice is left in this static id, which the window opened afterwards selects; 0
        // means none.
        EXPECT_EQ(c.chosen, QZ_BullListLayer::s_iDefaultID);
        EXPECT_EQ(c.autoShownAfter, stored(QZ_BullListLayer::kAutoShownKey));
    }
}

// ---------------------------------------------------------------- actions

TEST_F(QZ_BullListLayerTest, ActionNinetyEightEntersAKnownGame)
{
    GameTestServer server;
    ASSERT_TRUE(server.start());
    addGame(100, 0);
    // The room and server entries lead to the local test server, so entering the game makes a real
    // connection.
    DataModel::getInstance()->setGameInfoData({lobbytest::Room(100, 1, 0, 99999, 10)});
    DataModel::getInstance()->setServerInfoData({lobbytest::Server(100, 1, server.port(), 9)});
    BulletinShape vudu = plain(61);
    vudu.action = 98;
    vudu.gameId = "100";
    vudu.clickArea = "0,0,200,100";
    // The copies keep the action and the click area, so the game id alone decides what happens.
    BulletinShape unknown = vudu;
    unknown.id = 62;
    unknown.gameId = "555";
    BulletinShape notANumber = vudu;
    notANumber.id = 63;
    // Begins with the known id 100. Reading just the leading digits would enter that game, so the
    // whole text has to be a number.
    notANumber.gameId = "100abc";
    fetchList({unknown, notANumber, vudu});
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);

    for (int index : {0, 1}) {
        list->GetTitleList()->setCurSelectedIndex(index);
        ASSERT_TRUE(host.click(list->GetContent()->GetGotoButton()));
        // The window stays open, so the player can go on reading after a tap that leads nowhere.
        EXPECT_EQ(list, window()) << "an unknown game is dropped";
    }
    EXPECT_EQ(1, logs.count("no such game [555]"));
    EXPECT_EQ(1, logs.count("no such game [100abc]"));
    EXPECT_EQ(0, logs.count("EnterGame="));

    list->GetTitleList()->setCurSelectedIndex(2);
    ASSERT_TRUE(host.click(list->GetContent()->GetGotoButton()));
    EXPECT_EQ(1, logs.count("EnterGame=gameID[100]"));
    // Waits for the login message on the server: the log line before shows the attempt, this shows
    // that the game was reached.
    EXPECT_TRUE(host.pumpUntil(
        [&server] { return !GameTestServer::withId(server.mainMessages(), GameTestServer::kAuthenReq).empty(); }));
    EXPECT_EQ(nullptr, window());
    EXPECT_EQ(1, logs.count("CallBackLobbyEvent=0"));
}

TEST_F(QZ_BullListLayerTest, OnlyLobbyEventsForBulletinsRun)
{
    struct Case {
        int action;
        const char* opened; // placeholder opened by the event, "" for none
        bool closes;
        bool runs;
    };
    // 13 and 14 open a lobby window and close this one, while 99 opens the web address and leaves
    // it open. The remaining numbers are turned away with a log line, among them 0, the event that
    // closing itself reports.
    const Case cases[] = {
        {13, "LobbyShopLayer:0", true, true},   {14, "LobbyCDKeyLayer:0", true, true},
        {99, "", false, true},                  {4, "", false, false},
        {0, "", false, false},                  {5, "", false, false},
        {7, "", false, false},                  {-1, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Windows opened in the round before would still be listed by opened() and could lie over
        // the button.
        for (const eng::RefPtr<lobbytest::WindowPlaceholder>& placeholder : built)
            placeholder->removeFromParent();
        built.clear();
        urls.opened.clear();
        logs.clear();
        BulletinShape shape = plain(70);
        shape.action = c.action;
        // A bulletin without an area has a hidden button, which could not be clicked.
        shape.clickArea = "0,0,200,100";
        shape.param = "https://news.example/page";
        fetchList({shape});
        QZ_BullListLayer* list = openByHand();
        ASSERT_NE(nullptr, list);
        ASSERT_TRUE(host.click(list->GetContent()->GetGotoButton()));
        EXPECT_EQ(c.closes, window() == nullptr);
        // Event 0 comes from the closing of the window, so it is counted apart from the bulletin's
        // own action.
        EXPECT_EQ(c.closes ? 1 : 0, logs.count("CallBackLobbyEvent=0"));
        EXPECT_EQ(c.runs ? 1 : 0, logs.count("CallBackLobbyEvent=" + std::to_string(c.action)));
        EXPECT_EQ(c.runs ? 0 : 1, logs.count("is not for bulletins"));
        const std::vector<std::string> windows = opened();
        EXPECT_EQ(std::string(c.opened), windows.empty() ? "" : windows.front());
        if (c.action == 99) {
            EXPECT_EQ(std::vector<std::string>{"https://news.example/page"}, urls.opened);
        }
        // Actions that leave the window open need it closed here, so that the next round opens a
        // new one with its own list.
        if (window())
            window()->OnBtnClose(nullptr);
    }
}

} // namespace
