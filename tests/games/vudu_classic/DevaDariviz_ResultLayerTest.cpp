/*
 * Drives the result screen and its detail window without a display and checks what a player would
 * see. A test seats players, pushes result entries in the order the screen is to rank them, and
 * then opens a window, which builds its page from that table state. Stepping the host advances
 * animations and the countdown, and clicks go through the host as well. Effects are read back from
 * node visibility, picture names, animation names, calls recorded by the view, and logged events.
 * Seats and entries have to be in place before the window opens, and a test that opens several
 * screens clears the entries when the next case needs different ones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "games/vudu_classic/DevaDariviz_ResultDetail.h"
#include "games/vudu_classic/DevaDariviz_ResultLayer.h"
#include "lobby/LobbyServices.h"
#include "scene/QZ_CommonRedPoint.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/games/vudu_classic/VuduLayerFixture.h"
#include "tests/games/vudu_classic/VuduSeats.h"

using ns_vudu_classic::DevaDariviz_ResultDetail;
using ns_vudu_classic::DevaDariviz_ResultLayer;
using ns_vudu_classic::VuduResultItem;
using vudulayers::Card;

namespace {

using vudutest::shows;

// Reads track 0. A null spine and a spine with nothing playing both give an empty string, so a
// test that expects "" should first assert that the spine exists, as the draw case of the king
// test does.
std::string currentAnimation(eng::spine::SkeletonAnimation* spine)
{
    eng::spine::TrackEntry* entry = spine ? spine->getCurrent(0) : nullptr;
    return entry ? entry->getAnimationName() : std::string();
}

// The sprites of a card row, in order.
std::vector<eng::Sprite*> cardSprites(eng::Node* holder)
{
    // A missing holder, a missing "cardRow" and a row without sprites all give an empty list. A
    // test that cares about the difference has to look up "cardRow" itself. Children that are not
    // sprites are skipped, so indexes count cards, not children.
    std::vector<eng::Sprite*> sprites;
    eng::Node* row = holder ? holder->getChildByName("cardRow") : nullptr;
    if (!row)
        return sprites;
    for (eng::Node* c : row->getChildren())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(c))
            sprites.push_back(sprite);
    return sprites;
}

// The view as the result screen sees it, with "again" written down too.
class ResultView : public vudulayers::VuduView {
public:
    // Records the call instead of starting a new match, so the screen stays open unless it removes
    // itself. continues() counts these entries.
    void CallBackContinue() override { calls.push_back("continue"); }
};

// A headless table of four seats, the player at server seat 0, and the result screen on it.
class ResultLayerTest : public vudulayers::VuduLayerFixture {
protected:
    ResultLayerTest()
    {
        info->SetTablePlayerMax(4);
        info->m_iMyServerPos = 0;
        LobbyServices::Reset();
        // Stands in for the lobby's bingo window: an empty node with the name the screen looks
        // for, added to the parent the screen passes in. The closed callback is kept so that a
        // test can decide when the player closes the window.
        LobbyServices::Get().openBingo = [this](eng::Node* parent, const std::function<void()>& closed) {
            auto* window = eng::Node::create();
            window->setName(DevaDariviz_ResultLayer::kBingoName);
            parent->addChild(window);
            bingoClosed = closed;
            ++bingoOpened;
        };
        // The callback is dropped before the window goes, so a close started by the screen cannot
        // be reported back to it. Tests check bingoClosed to tell this path from a close by the
        // player.
        LobbyServices::Get().closeBingo = [this](eng::Node* window) {
            bingoClosed = nullptr;
            window->removeFromParent();
            ++bingoClosedByScreen;
        };
        UserInfoModel::getInstance()->m_iBingoSwitch = 1;
    }
    // The bingo lambdas capture this, and one test adds a lambda that refers to a local counter.
    // Left in the shared services after the test, they would point to dead objects.
    ~ResultLayerTest() override { LobbyServices::Reset(); }

    // Seats start with 50000 coins while entry() starts from 20000, so seat coins and result coins
    // stay distinguishable. The returned node can be changed further by the test.
    QZA_PlayerNode& seat(int serverSeat, int userId, const char* nick)
    {
        QZA_PlayerNode& node = vudulayers::seatPlayer(info, serverSeat, userId, nick);
        node.lCoins = 50000;
        return node;
    }
    // Appends one result, and the order of calls is the order of the rows and heads. The change is
    // added to 20000: a change of -300 gives lCoins 19700. The reference points into
    // info->m_vcResult, so it must not be used after that list is cleared.
    VuduResultItem& entry(int serverSeat, int score, int rank, long long change, std::vector<signed char> cards = {})
    {
        VuduResultItem item;
        item.uSeat = uint32_t(serverSeat);
        item.iScore = score;
        item.iRank = rank;
        item.lWinCoins = change;
        item.lCoins = 20000 + change;
        // Card slots that are not filled hold -1. The fill comes before the copy, which overwrites
        // just the leading slots and drops cards beyond the array.
        std::memset(item.cCards, -1, sizeof(item.cCards));
        for (std::size_t i = 0; i < cards.size() && i < sizeof(item.cCards); ++i)
            item.cCards[i] = cards[i];
        info->m_vcResult.push_back(item);
        return info->m_vcResult.back();
    }
    // The callback target and the auto-continue choice are set before the layer joins the host,
    // because the countdown, the bingo window and the daily tasks are already decided when the
    // screen enters. The single step then lets the first frame run before the checks. Each call
    // creates a new screen and replaces the one held before, so remove the old one first if it is
    // still shown.
    DevaDariviz_ResultLayer* open(bool autoContinue = true)
    {
        layer = DevaDariviz_ResultLayer::create();
        held = eng::RefPtr<DevaDariviz_ResultLayer>(layer); // it removes itself when it closes
        layer->setName("DevaDariviz_ResultLayer");
        layer->initCallback(&screenView);
        layer->m_bAutoContinue = autoContinue;
        host.add(layer, 150);
        host.step();
        return layer;
    }
    eng::Node* node(const std::string& name) const { return layer->FindNode(name); }
    template <typename T>
    T* nodeAs(const std::string& name) const
    {
        return dynamic_cast<T*>(node(name));
    }
    // Looks below a given parent, which is needed because names such as "textName" and "nodeHead"
    // occur once per player. A null parent passes through as null, so calls can be nested.
    eng::Node* in(eng::Node* parent, const std::string& name) const
    {
        return parent ? parent->getChildByName(name) : nullptr;
    }
    bool press(const std::string& name) { return host.click(nodeAs<eng::ui::Widget>(name)); }
    int continues() const { return screenView.count("continue"); }
    // Turns each log into "event:value", for example "over_result:1" for a win, so that a whole
    // sequence can be compared in one expectation, including its order and the absence of extra
    // events.
    std::vector<std::string> loggedEvents()
    {
        std::vector<std::string> events;
        for (const auto& log : logsBeforeMarker())
            events.push_back(log.event + ":" + std::to_string(log.value1));
        return events;
    }
    // A bingo cell that is done and not yet collected.
    void pendingBingo()
    {
        // Progress equal to target, 3 of 3, is what makes the cell count as done. Call this before
        // open(), since the screen looks for pending cells on entry.
        UserBingoTaskInfo cell;
        std::strcpy(cell.szProgress, "3");
        std::strcpy(cell.szTargetCount, "3");
        UserInfoModel::getInstance()->m_vcBingoGrid.push_back(cell);
    }
    void completedDailyTask()
    {
        // A task at 5 of 5 makes the screen ask the view for the daily tasks, which shows up as
        // the recorded call "comm:1".
        VexaDailyTaskInfo task;
        task.iProgress = 5;
        task.iTarget = 5;
        task.vcGameIDs = {100};
        UserInfoModel::getInstance()->m_vcDailyTasks.push_back(task);
    }
    // Two players online, the player with the given change.
    void twoPlayerMatch(long long ownChange)
    {
        // The winner is entered first with score 0 and no cards, the loser second with 25. With
        // 1500 the own entry leads and the rival gets -1500; with -1500 the rival leads and the
        // own entry is at index 1. A change of 0 uses the losing order too, so the draw has to be
        // recognised by the coins and not by rank or score.
        seat(0, 5001, "Me");
        seat(1, 6002, "Rival");
        const bool won = ownChange > 0;
        if (won) {
            entry(0, 0, 1, ownChange);
            entry(1, 25, 2, -ownChange, {Card(1, 5)});
        } else {
            entry(1, 0, 1, ownChange == 0 ? 0 : -ownChange);
            entry(0, 25, 2, ownChange, {Card(1, 5)});
        }
    }

    ResultView screenView;
    DevaDariviz_ResultLayer* layer = nullptr;
    // Keeps the screen alive after it has left its parent, so that tests can still ask for
    // getParent() following a press that closes it.
    eng::RefPtr<DevaDariviz_ResultLayer> held;
    std::function<void()> bingoClosed;
    int bingoOpened = 0;
    int bingoClosedByScreen = 0;
};

// ---------------------------------------------------------------- online page

TEST_F(ResultLayerTest, OnlineOutcomeChoosesStyleTitleFontAndLog)
{
    // A draw borrows the losing pictures and font but has titles of its own and logs 2, where a
    // win logs 1 and a loss 0. It is also not a win for IsWin(), so code that tests only that flag
    // would treat it as a defeat.
    struct Case {
        long long change;
        bool win;
        const char* title;
        const char* title2;
        const char* rightBg;
        const char* font;
        int logValue;
        const char* coinText;
    } cases[] = {
        {1500, true, "victory_title", "victory_title2", "Vudu_Victory_bg01.png", "images/font/Vudu_gold_num2.fnt", 1,
         "+1.5K"},
        {-1500, false, "fail_title", "fail_title2", "Vudu_Fail_bg01.png", "images/font/Vudu_gold_num1.fnt", 0, "-1.5K"},
        {0, false, "draw_title", "draw_title2", "Vudu_Fail_bg01.png", "images/font/Vudu_gold_num1.fnt", 2, "+0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The table outlives each pass of the loop, so the previous entries must go; otherwise the
        // new case would be ranked behind them.
        info->m_vcResult.clear();
        twoPlayerMatch(c.change);
        open();
        EXPECT_EQ(c.win, layer->IsWin());
        EXPECT_TRUE(node("nodeOnline")->isVisible());
        EXPECT_FALSE(node("nodeSingle")->isVisible());
        EXPECT_TRUE(shows(node("vuduRightBg"), c.rightBg));
        EXPECT_TRUE(shows(node("vuduLeftBg"), c.win ? "Vudu_Victory_bg.png" : "Vudu_Fail_bg.png"));
        EXPECT_TRUE(shows(node("imgRole"), c.win ? "Vudu_Victory_role.png" : "Vudu_Fail_role.png"));
        EXPECT_EQ(c.win, node("nodeLeftLight")->isVisible());
        EXPECT_EQ(c.win, node("nodeRightLight")->isVisible());
        auto* coin = nodeAs<eng::ui::TextBMFont>("fntSelfCoin");
        EXPECT_EQ(c.font, coin->getFntFile());
        EXPECT_EQ(c.coinText, coin->getString());
        EXPECT_EQ(c.coinText, nodeAs<eng::ui::TextBMFont>("fntSelfCoinUp")->getString());
        EXPECT_EQ(c.title, currentAnimation(layer->GetTitleSpine()));
        EXPECT_TRUE(layer->GetTitleSpine()->isVisible());
        EXPECT_TRUE(shows(node("sprDetail"), c.win ? "Vudu_Victory_detail.png" : "Vudu_Fail_detail.png"));
        // The first title animation has to run out before the second takes over, so the clock
        // moves a little past one second before the follow-up title and the glow are checked.
        host.stepSeconds(1.1);
        EXPECT_EQ(c.title2, currentAnimation(layer->GetTitleSpine()));
        EXPECT_EQ(c.win ? "victory_g" : "fail_g", currentAnimation(layer->GetGlowSpine()));
        const std::vector<std::string> events = loggedEvents();
        ASSERT_FALSE(events.empty());
        // Only the newest event is compared, because this test opens a screen for each of its
        // cases.
        EXPECT_EQ(std::string("over_result:") + std::to_string(c.logValue), events.back());
        layer->removeFromParent();
    }
}

// Three screens in one test cover where the king is placed, how large it is and whether it plays.
// Placement and playing are separate: in a draw the spine exists but stays hidden with no
// animation.
TEST_F(ResultLayerTest, KingGoesToTheWinnerOnlyWhenTheMatchWasNotDrawn)
{
    // Own win: the king on the own head at scale 1.
    twoPlayerMatch(800);
    open();
    ASSERT_NE(nullptr, layer->GetKingSpine());
    EXPECT_EQ(node("nodeSelfKing"), layer->GetKingSpine()->getParent());
    EXPECT_TRUE(node("nodeSelfKing")->isVisible());
    EXPECT_EQ("king2", currentAnimation(layer->GetKingSpine()));
    EXPECT_FLOAT_EQ(1.0f, layer->GetKingSpine()->getScale());
    EXPECT_TRUE(layer->GetKingSpine()->isVisible());
    layer->removeFromParent();

    // Another player won: the first other head wears it, shrunk when the own coins went negative.
    info->m_vcResult.clear();
    twoPlayerMatch(-800);
    // Index 1 is the own entry, since a lost match enters the rival first. It would hold 20000 -
    // 800 = 19200 coins; overwriting it with -5 leads to the 0.7 scale checked below.
    info->m_vcResult[1].lCoins = -5;
    open();
    ASSERT_NE(nullptr, layer->GetKingSpine());
    EXPECT_EQ(in(node("nodeHead1"), "nodeHeadKing"), layer->GetKingSpine()->getParent());
    EXPECT_FALSE(node("nodeSelfKing")->isVisible());
    EXPECT_FLOAT_EQ(0.7f, layer->GetKingSpine()->getScale());
    layer->removeFromParent();

    // A draw: the king is placed but never plays.
    info->m_vcResult.clear();
    twoPlayerMatch(0);
    open();
    ASSERT_NE(nullptr, layer->GetKingSpine());
    EXPECT_FALSE(layer->GetKingSpine()->isVisible());
    EXPECT_EQ("", currentAnimation(layer->GetKingSpine()));
}

// The own entry sits in the middle on purpose. The other heads are filled in result order with the
// own entry left out, so the Rival takes head 1, Third takes head 2, and head 3 has nobody left
// and is hidden.
TEST_F(ResultLayerTest, HeadsShowScoresChecksNamesAndHideUnusedSeats)
{
    seat(0, 5001, "Me");
    seat(1, 6002, "Rival");
    seat(2, 6003, "Third");
    entry(1, 0, 1, 900);
    entry(0, 14, 2, -300, {Card(0, 3)});
    entry(2, 31, 3, -600, {Card(2, 9), Card(3, 1)});
    open();
    EXPECT_FALSE(layer->IsWin());
    EXPECT_TRUE(node("nodeHead1")->isVisible());
    EXPECT_TRUE(node("nodeHead2")->isVisible());
    EXPECT_FALSE(node("nodeHead3")->isVisible());
    eng::Node* first = node("nodeHead1");
    EXPECT_EQ("Rival", dynamic_cast<eng::ui::Text*>(in(first, "textName"))->getString());
    EXPECT_FALSE(in(first, "textScore")->isVisible()) << "a player who went out shows the check mark";
    EXPECT_TRUE(in(first, "sprCheckUp")->isVisible());
    // Amounts below a thousand are written out with their sign, in contrast to the "+1.5K" form in
    // the outcome test.
    EXPECT_EQ("+900", dynamic_cast<eng::ui::TextBMFont*>(in(first, "fntCoin"))->getString());
    EXPECT_TRUE(shows(in(first, "imgLine"), "Vudu_Fail_line01.png"));
    eng::Node* second = node("nodeHead2");
    EXPECT_EQ("31", dynamic_cast<eng::ui::Text*>(in(second, "textScore"))->getString());
    EXPECT_FALSE(in(second, "sprCheckUp")->isVisible());
    EXPECT_EQ("14", nodeAs<eng::ui::Text>("txtSelfScore")->getString());
    EXPECT_NE(nullptr, in(node("nodeSelfHead"), "UserIcon"));
    EXPECT_NE(nullptr, in(in(first, "nodeHead"), "UserIcon"));
    EXPECT_TRUE(node("btnPlayAgain")->isVisible());
    EXPECT_FALSE(node("btnPlayAgainSingle")->isVisible());
    EXPECT_FALSE(node("btnSelectModeSingle")->isVisible());
    EXPECT_TRUE(node("btnExit")->isVisible());
}

// ---------------------------------------------------------------- countdown and again

TEST_F(ResultLayerTest, CountdownContinuesOnceAfterTenSeconds)
{
    twoPlayerMatch(100);
    open();
    auto* label = nodeAs<eng::ui::TextBMFont>("fntCountTime");
    EXPECT_EQ("10", label->getString());
    // The extra 0.05 puts the check just after the ninth tick, when "1" is showing and nothing has
    // been continued. One more second reaches 0 and triggers the single continue.
    host.stepSeconds(9.05);
    EXPECT_EQ("1", label->getString());
    EXPECT_EQ(0, continues());
    host.stepSeconds(1.0);
    EXPECT_EQ(1, continues());
    host.stepSeconds(5.0);
    EXPECT_EQ(1, continues()) << "the countdown stops at 0";
    EXPECT_EQ((std::vector<std::string>{"over_result:1", "over_again:0"}), loggedEvents());
}

// A continue that goes through takes the screen away in the next frame: a second press before
// then is the same "again". A screen that stays (the coins no longer fit the room) takes later
// presses, and the countdown, which a press does not stop, continues once more at 0.
TEST_F(ResultLayerTest, AgainActsOnceUntilTheNextFrameAndAgainWhileTheScreenStays)
{
    twoPlayerMatch(100);
    open();
    ASSERT_TRUE(press("btnPlayAgain"));
    ASSERT_TRUE(press("btnPlayAgain"));
    EXPECT_EQ(1, continues());
    EXPECT_TRUE(node("sprCountTime")->isVisible()) << "pressing again leaves the countdown running";
    // Stepping frames ends the period in which a repeated press is ignored. Without it the third
    // press would be swallowed like the second and the count would stay at 1.
    host.step(2);
    ASSERT_TRUE(press("btnPlayAgain"));
    EXPECT_EQ(2, continues()) << "the screen stayed: a later press continues again";
    // The countdown has been running since the screen opened, so this passes its end whatever the
    // presses did. The total of three is two accepted presses plus the countdown, and the log
    // below holds one "over_again" for each.
    host.stepSeconds(10.5);
    EXPECT_EQ(3, continues()) << "the countdown's own again";
    EXPECT_EQ((std::vector<std::string>{"over_result:1", "over_again:0", "over_again:0", "over_again:0"}),
              loggedEvents());
}

TEST_F(ResultLayerTest, WithoutAutoContinueTheCountdownIsHidden)
{
    twoPlayerMatch(100);
    open(false);
    EXPECT_FALSE(node("sprCountTime")->isVisible());
    // With the countdown hidden, the button text is expected at x 173. The detail test checks the
    // same position after the countdown is stopped, so both ways of losing the countdown must lay
    // the button out alike.
    EXPECT_FLOAT_EQ(173, node("btnPlayAgain")->getChildByName("txt")->getPositionX());
    // Twelve seconds outlast the ten of the countdown, so a timer that was merely hidden and still
    // running would be caught.
    host.stepSeconds(12);
    EXPECT_EQ(0, continues());
}

TEST_F(ResultLayerTest, DetailStopsTheCountdownAndOpensTheDetailWindow)
{
    twoPlayerMatch(-100);
    open();
    ASSERT_TRUE(press("btnDetail"));
    EXPECT_FALSE(node("sprCountTime")->isVisible());
    EXPECT_FLOAT_EQ(173, node("btnPlayAgain")->getChildByName("txt")->getPositionX());
    bool detailShown = false;
    // The window is searched by type among the direct children, so the test does not depend on the
    // name it is given.
    for (eng::Node* c : layer->getChildren())
        detailShown = detailShown || dynamic_cast<DevaDariviz_ResultDetail*>(c) != nullptr;
    EXPECT_TRUE(detailShown);
    host.stepSeconds(12);
    EXPECT_EQ(0, continues());
    EXPECT_EQ((std::vector<std::string>{"over_result:0", "over_matchinfo:0"}), loggedEvents());
}

// ---------------------------------------------------------------- bingo and exchange

TEST_F(ResultLayerTest, PendingBingoOpensOnEntryStopsTheCountdownAndDefersTheDailyTasks)
{
    pendingBingo();
    completedDailyTask();
    twoPlayerMatch(100);
    open();
    EXPECT_EQ(1, bingoOpened);
    ASSERT_NE(nullptr, layer->GetBingoRedPoint());
    EXPECT_TRUE(layer->GetBingoRedPoint()->IsShowRedPoint());
    EXPECT_FALSE(node("sprCountTime")->isVisible());
    EXPECT_EQ(0, screenView.count("comm:1")) << "the daily tasks wait for the bingo window";
    host.stepSeconds(12);
    EXPECT_EQ(0, continues());

    // The model is changed before the callback runs, as if the player had collected the cell. The
    // screen rereads it on closing: an empty grid clears the red point, and 77777 is copied to the
    // own seat, which is client seat 1 while the own server seat is 0.
    UserInfoModel::getInstance()->m_vcBingoGrid.clear();
    UserInfoModel::getInstance()->m_lCoins = 77777;
    ASSERT_TRUE(bingoClosed);
    bingoClosed();
    EXPECT_EQ(1, screenView.count("comm:1"));
    EXPECT_FALSE(layer->GetBingoRedPoint()->IsShowRedPoint());
    EXPECT_EQ(77777, info->GetClientPlayer(1)->lCoins) << "coins won in the bingo window reach the seat";
}

TEST_F(ResultLayerTest, BingoButtonFollowsTheSwitchAndDailyTasksOpenAtOnceWithoutBingo)
{
    completedDailyTask();
    UserInfoModel::getInstance()->m_iBingoSwitch = 0;
    twoPlayerMatch(100);
    open();
    EXPECT_EQ(0, bingoOpened);
    // Online the button is still created when the switch is 0 and is just hidden. Offline there is
    // no button at all, which the two-player loss test checks.
    ASSERT_NE(nullptr, layer->GetBingoButton());
    EXPECT_FALSE(layer->GetBingoButton()->isVisible());
    EXPECT_EQ(1, screenView.count("comm:1"));
    EXPECT_TRUE(node("sprCountTime")->isVisible());
}

TEST_F(ResultLayerTest, TappingBingoCopiesTheSeatCoinsAndLeavingClosesTheWindow)
{
    twoPlayerMatch(100);
    // Coins travel from the seat to the user model when bingo opens, and back when the player
    // closes it. The value 4321 differs from the seat default of 50000, so a missed copy shows.
    info->GetClientPlayer(1)->lCoins = 4321;
    open();
    ASSERT_NE(nullptr, layer->GetBingoButton());
    host.stepSeconds(1.5); // faded in
    ASSERT_TRUE(host.click(layer->GetBingoButton()));
    EXPECT_EQ(1, bingoOpened);
    EXPECT_EQ(4321, UserInfoModel::getInstance()->m_lCoins);
    EXPECT_FALSE(node("sprCountTime")->isVisible());
    ASSERT_NE(nullptr, layer->getChildByName(DevaDariviz_ResultLayer::kBingoName));
    // Removing the screen has to take its bingo window along through closeBingo. Otherwise the
    // window could later call back into a screen that has gone.
    layer->removeFromParent();
    EXPECT_EQ(1, bingoClosedByScreen);
    EXPECT_FALSE(bingoClosed) << "the window closed with the screen never calls back";
}

TEST_F(ResultLayerTest, ExchangeShowsOnlyWithTheFeatureFlag)
{
    twoPlayerMatch(100);
    open();
    EXPECT_FALSE(node("btnExchange")->isVisible());
    layer->removeFromParent();

    int exchangeEvents = 0;
    // The lambda writes to a local counter; the fixture's destructor resets the services when the
    // test is over.
    LobbyServices::Get().setExchangeEventAuto = [&exchangeEvents] { ++exchangeEvents; };
    // Bit 3 of the flags switches the exchange button on. With a threshold of 50 and 20 vouchers
    // owned, the text has to name the difference, 30.
    GameConfModel::getInstance()->m_uConfFlag = 1u << 3;
    GameConfModel::getInstance()->m_iVoucherThreshold = 50;
    UserInfoModel::getInstance()->m_iVoucher = 20;
    open();
    ASSERT_TRUE(node("btnExchange")->isVisible());
    EXPECT_EQ("Win 30 more vouchers to start \n earning! Keep going!", nodeAs<eng::ui::Text>("Text_1")->getString());
    EXPECT_EQ(eng::Vec2(105, -12), node("Image_1")->getPosition());
    host.stepSeconds(1.5); // faded in
    ASSERT_TRUE(press("btnExchange"));
    EXPECT_EQ(1, exchangeEvents);
    EXPECT_EQ(1, screenView.count("quit"));
    // The configuration model is shared by the whole process, so the bit is cleared to keep the
    // button out of tests that run later.
    GameConfModel::getInstance()->m_uConfFlag = 0;
}

// ---------------------------------------------------------------- offline page

class OfflineResultTest : public ResultLayerTest {
protected:
    // Runs after the online fixture's constructor and turns its table into an offline one: the
    // player at seat 0 and robots, marked by their user id, at the others. Tests then push entries
    // for as many seats as they need.
    OfflineResultTest()
    {
        info->m_iMode = 1;
        info->m_iSinglePlayerNum = 4;
        seat(0, 0, "");
        seat(1, DevaDariviz_ResultLayer::kRobotUserId, "");
        seat(2, DevaDariviz_ResultLayer::kRobotUserId, "");
        seat(3, DevaDariviz_ResultLayer::kRobotUserId, "");
    }
    int rankShown(int row) const
    {
        // Reads the rank from the picture, since the row shows no number to compare. The result is
        // 1 to 4, or 0 when none of the four pictures is on the row.
        for (int picture = 1; picture <= 4; ++picture)
            if (shows(node("sprRank" + std::to_string(row)), "Vudu_Victory_rank0" + std::to_string(picture) + ".png"))
                return picture;
        return 0;
    }
};

// Equal scores share a picture and the next higher score takes the next one without a gap: 0, 12,
// 12, 30 gives 1, 2, 2, 3. The entries carry ranks 1, 2, 3, 4, so a screen that used iRank for the
// picture would fail here.
TEST_F(OfflineResultTest, RankPicturesFollowEqualScores)
{
    struct Case {
        std::vector<int> scores;
        std::vector<int> pictures;
    } cases[] = {
        {{0, 12, 12, 30}, {1, 2, 2, 3}},
        {{0, 0, 8}, {1, 1, 2}},
        {{0, 5, 9, 9}, {1, 2, 3, 3}},
        {{5, 0, 0}, {1, 2, 1}}, // a repeated 0 always counts as first
    };
    for (const Case& c : cases) {
        info->m_vcResult.clear();
        for (std::size_t i = 0; i < c.scores.size(); ++i)
            entry(int(i), c.scores[i], int(i) + 1, 0, c.scores[i] ? std::vector<signed char>{Card(0, 2)} : std::vector<signed char>{});
        open();
        std::vector<int> shown;
        for (std::size_t r = 1; r <= c.scores.size(); ++r)
            shown.push_back(rankShown(int(r)));
        EXPECT_EQ(c.pictures, shown);
        // Rows past the last entry must be hidden together with their rank picture, which is
        // checked as a separate node.
        for (std::size_t r = c.scores.size() + 1; r <= 4; ++r) {
            EXPECT_FALSE(node("nodePlayerInfo" + std::to_string(r))->isVisible()) << r;
            EXPECT_FALSE(node("sprRank" + std::to_string(r))->isVisible()) << r;
        }
        layer->removeFromParent();
    }
}

TEST_F(OfflineResultTest, TwoPlayerLossRanksTheRobotFirstWithTheLoseStyle)
{
    // The fixture has set up four seats, so the table is cut to two and both client seats are set
    // again after the new size is in place.
    info->m_iSinglePlayerNum = 2;
    info->SetTablePlayerMax(2);
    info->SetClientTablePlayer(0);
    info->SetClientTablePlayer(1);
    // The robot is entered first with score 0, so it takes row 1 and the player row 2. The coin
    // changes are 0 offline, so here the loss comes from the ranking, whereas online a change of 0
    // means a draw.
    entry(1, 0, 1, 0);
    entry(0, 18, 2, 0, {Card(4, 13), Card(0, 1)});
    open();
    EXPECT_FALSE(layer->IsWin());
    EXPECT_TRUE(node("nodeSingle")->isVisible());
    EXPECT_FALSE(node("nodeOnline")->isVisible());
    eng::Node* first = node("nodePlayerInfo1");
    EXPECT_EQ("Robot", dynamic_cast<eng::ui::Text*>(in(first, "textName"))->getString());
    EXPECT_EQ("User", dynamic_cast<eng::ui::Text*>(in(node("nodePlayerInfo2"), "textName"))->getString());
    EXPECT_EQ(3u, in(first, "nodeHead")->getChildren().size()) << "a robot gets frame, mask and picture";
    EXPECT_TRUE(shows(in(first, "nodeHead")->getChildren().front(), "Vudu_Fail_rank_bk.png"));
    EXPECT_TRUE(shows(node("vuduRightBg"), "Vudu_Fail_bg02.png"));
    EXPECT_TRUE(shows(node("line1"), "Vudu_Fail_line01.png"));
    EXPECT_TRUE(node("line2")->isVisible());
    EXPECT_FALSE(node("line3")->isVisible());
    EXPECT_EQ("fail_title", currentAnimation(layer->GetTitleSpine()));
    EXPECT_FALSE(node("btnPlayAgain")->isVisible());
    EXPECT_TRUE(node("btnPlayAgainSingle")->isVisible());
    EXPECT_TRUE(node("btnSelectModeSingle")->isVisible());
    EXPECT_FALSE(node("btnExchange")->isVisible());
    EXPECT_EQ(nullptr, layer->GetBingoButton());
    EXPECT_EQ(0, bingoOpened);
}

// Two players end with score 0, but only the first row gets the check mark; the second shows an
// empty card area. The third row has one card more than a line holds, to force the break.
TEST_F(OfflineResultTest, CardRowsCheckMarkAndTwoLinesOfCards)
{
    std::vector<signed char> thirteen;
    for (int n = 1; n <= 12; ++n)
        thirteen.push_back(Card(1, n));
    // Thirteen cards are one more than the twelve of a line. This byte is pushed last and expected
    // first, drawn with picture 70, so the row must sort the cards and not keep their order in the
    // record.
    thirteen.push_back(74);
    entry(0, 0, 1, 0);
    entry(1, 0, 2, 0);
    entry(2, 60, 3, 0, thirteen);
    open();
    EXPECT_TRUE(layer->IsWin());
    eng::Node* tag = in(node("nodePlayerInfo1"), "sprCheckUpTag");
    EXPECT_TRUE(tag->isVisible());
    EXPECT_TRUE(shows(tag, "Vudu_checkup.png"));
    EXPECT_TRUE(cardSprites(in(node("nodePlayerInfo1"), "nodeCard")).empty());
    EXPECT_FALSE(in(node("nodePlayerInfo2"), "sprCheckUpTag")->isVisible());
    ASSERT_NE(nullptr, in(in(node("nodePlayerInfo2"), "nodeCard"), "cardRow")) << "an empty card area";
    EXPECT_TRUE(cardSprites(in(node("nodePlayerInfo2"), "nodeCard")).empty());

    std::vector<eng::Sprite*> cards = cardSprites(in(node("nodePlayerInfo3"), "nodeCard"));
    ASSERT_EQ(13u, cards.size());
    EXPECT_TRUE(shows(cards[0], "vudu_result_card70.png")) << "the VUDU sorts first";
    for (std::size_t k = 0; k < cards.size(); ++k) {
        EXPECT_FLOAT_EQ(0.5f, cards[k]->getScale());
        // Each line restarts at x 0 with steps of 20. Card 11 sits at x 220 on the upper line, y
        // 12, and card 12 at x 0 on the lower one, y -12.
        EXPECT_FLOAT_EQ(float(k % 12) * 20, cards[k]->getPositionX());
        EXPECT_FLOAT_EQ(k < 12 ? 12.0f : -12.0f, cards[k]->getPositionY());
    }
    EXPECT_EQ("victory_title", currentAnimation(layer->GetTitleSpine()));
    EXPECT_TRUE(shows(node("vuduRightBg"), "Vudu_Victory_bg02.png"));
    EXPECT_TRUE(node("line3")->isVisible());
}

TEST_F(OfflineResultTest, ButtonsContinueChooseModeOrQuitAndTheScreenLeaves)
{
    entry(0, 0, 1, 0);
    entry(1, 10, 2, 0, {Card(0, 1)});
    int modeEvents = 0;
    // Choosing another mode is announced through a custom event, not through the view, so the test
    // listens for it. The lambda refers to a local counter, which is why the listener is removed
    // further down.
    auto* listener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "VuducShowSingleSelect", [&](eng::EventCustom*) { ++modeEvents; });

    open();
    ASSERT_TRUE(press("btnPlayAgainSingle"));
    EXPECT_EQ(1, continues());
    // Offline the screen has left its parent as soon as the press returns, with no frame stepped
    // in between. The online screen stays after a continue and takes later presses.
    EXPECT_EQ(nullptr, layer->getParent());

    open();
    ASSERT_TRUE(press("btnSelectModeSingle"));
    EXPECT_EQ(1, modeEvents);
    EXPECT_EQ(nullptr, layer->getParent());
    EXPECT_EQ(1, continues());

    open();
    ASSERT_TRUE(press("btnExit"));
    EXPECT_EQ(1, screenView.count("quit"));
    host.stepSeconds(12);
    EXPECT_EQ(1, continues()) << "no countdown offline";
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    // Offline neither the result nor the two other buttons are logged, so leaving by the exit
    // button is the single event after three screens.
    EXPECT_EQ((std::vector<std::string>{"over_exit:0"}), loggedEvents());
}

TEST_F(ResultLayerTest, NarrowWindowsScaleTheCentre)
{
    twoPlayerMatch(100);
    open();
    const float width = winSize().width;
    // The scale sits on the parent of the page, not on the page itself. A window 1280 wide gives
    // 1280 / 1612, about 0.79, while 1612 and wider stay at 1.
    EXPECT_FLOAT_EQ(width < 1612 ? width / 1612 : 1.0f, node("nodeOnline")->getParent()->getScale());
}

// No entry belongs to server seat 0, so the screen finds no own result. It must fall back to the
// draw look although the first entry won 500, and both entries fill heads because there is no own
// one to leave out.
TEST_F(ResultLayerTest, WatcherWithoutOwnEntryShowsADrawWithoutCrashing)
{
    seat(1, 6002, "A");
    seat(2, 6003, "B");
    entry(1, 0, 1, 500);
    entry(2, 20, 2, -500, {Card(0, 1)});
    open();
    EXPECT_FALSE(layer->IsWin());
    EXPECT_EQ("draw_title", currentAnimation(layer->GetTitleSpine()));
    EXPECT_TRUE(node("nodeHead1")->isVisible());
    EXPECT_TRUE(node("nodeHead2")->isVisible());
}

// ---------------------------------------------------------------- detail window

class ResultDetailTest : public ResultLayerTest {
protected:
    // The window is added before showResult() fills it, and one step follows before the checks.
    // The look comes from the argument and not from the entries, so a test has to pass the outcome
    // that fits its data.
    DevaDariviz_ResultDetail* show(bool win)
    {
        detail = DevaDariviz_ResultDetail::create();
        heldDetail = eng::RefPtr<DevaDariviz_ResultDetail>(detail);
        host.add(detail, 160);
        detail->showResult(win);
        host.step();
        return detail;
    }
    // Rows count from 0 here, unlike the heads and player rows of the result screen, which count
    // from 1. Null means the row was removed, not hidden.
    eng::Node* row(int i) const { return detail->GetPanel()->getChildByName("img_Rank_" + std::to_string(i)); }
    DevaDariviz_ResultDetail* detail = nullptr;
    eng::RefPtr<DevaDariviz_ResultDetail> heldDetail;
};

TEST_F(ResultDetailTest, RowsFollowTheEntriesAndShowTheCardsLeft)
{
    seat(0, 5001, "Me");
    seat(1, 6002, "Rival");
    seat(2, 6003, "Third");
    // Thirty cards with the even values 0 to 58, in rising order. The window shows 24, highest
    // first, so the last one shown is 58 - 2 * 23 = 12 and the six lowest are left out. Sorting
    // has to come before the cut, or the high cards would be lost.
    std::vector<signed char> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.push_back(static_cast<signed char>(i * 2));
    entry(1, 0, 1, 12000, {Card(0, 1), Card(0, 2)}); // out, yet card bytes in the record
    entry(0, 40, 2, -2000, thirty);
    entry(2, 7, 3, -10000, {Card(3, 3)});
    show(true);
    EXPECT_EQ(nullptr, row(3)) << "rows without an entry are removed";
    ASSERT_NE(nullptr, row(2));

    EXPECT_TRUE(in(row(0), "imgCheckUp")->isVisible());
    EXPECT_TRUE(cardSprites(in(row(0), "imgHand")).empty());
    EXPECT_EQ("+12K", dynamic_cast<eng::ui::Text*>(in(row(0), "txtCoin"))->getString());
    EXPECT_EQ("Rival", dynamic_cast<eng::ui::Text*>(in(row(0), "txtName"))->getString());
    EXPECT_FALSE(in(row(0), "imgMineBg")->isVisible());
    auto* icon = dynamic_cast<VexaUserIcon*>(in(in(row(0), "imgPlyIcon"), "UserIcon"));
    ASSERT_NE(nullptr, icon);
    ASSERT_NE(nullptr, icon->GetDefaultFrame()) << "a plain avatar shows the default frame";
    EXPECT_FLOAT_EQ(0.79f, icon->GetDefaultFrame()->getScale());
    EXPECT_EQ(-1, icon->getLocalZOrder());

    EXPECT_TRUE(in(row(1), "imgMineBg")->isVisible());
    EXPECT_EQ("40", dynamic_cast<eng::ui::Text*>(in(row(1), "txtScore"))->getString());
    std::vector<eng::Sprite*> cards = cardSprites(in(row(1), "imgHand"));
    ASSERT_EQ(24u, cards.size());
    EXPECT_TRUE(shows(cards[0], "vudu_result_card58.png")) << "the highest first";
    EXPECT_TRUE(shows(cards[23], "vudu_result_card12.png"));
    for (std::size_t k = 0; k < cards.size(); ++k) {
        EXPECT_FLOAT_EQ(0.5f, cards[k]->getScale());
        EXPECT_FLOAT_EQ(k < 12 ? 12.0f : -12.0f, cards[k]->getPositionY());
    }
    EXPECT_FALSE(in(row(1), "imgCheckUp")->isVisible());
    EXPECT_EQ("Vudu_Victory_close.png",
              dynamic_cast<eng::ui::ImageView*>(in(in(detail->GetPanel(), "btnClose"), "Image_2"))->getTextureFile());
}

TEST_F(ResultDetailTest, DefeatLookRepaintsAndKeepsTheOwnRowMarked)
{
    seat(0, 5001, "Me");
    seat(1, 6002, "Rival");
    entry(1, 0, 1, 500);
    entry(0, 9, 2, -500, {Card(2, 2)});
    show(false);
    eng::Node* panel = detail->GetPanel();
    EXPECT_EQ("Vudu_Fail_close.png", dynamic_cast<eng::ui::ImageView*>(in(in(panel, "btnClose"), "Image_2"))->getTextureFile());
    auto* background = dynamic_cast<eng::ui::ImageView*>(in(panel, "imgDetailBg"));
    EXPECT_EQ("Vudu_Fail_detail_bg.png", background->getTextureFile());
    // The repaint has to leave the background at this size with these cap insets. Checking the
    // picture name alone would miss a background that is stretched wrongly.
    EXPECT_EQ(eng::Size(936, 520), background->getContentSize());
    EXPECT_EQ(eng::Rect(30, 30, 20, 20), background->getCapInsets());
    EXPECT_EQ("Vudu_Fail_detail_line.png",
              dynamic_cast<eng::ui::ImageView*>(in(in(panel, "imgTitle"), "imgLine_0"))->getTextureFile());
    auto* mine = dynamic_cast<eng::ui::ImageView*>(in(row(1), "imgMineBg"));
    EXPECT_TRUE(mine->isVisible());
    EXPECT_EQ("Vudu_Fail_detail_select.png", mine->getTextureFile());
    EXPECT_EQ(nullptr, row(2));
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(in(panel, "btnClose"))));
    // The window removes itself on the press; heldDetail keeps the object alive so that its parent
    // can still be read.
    EXPECT_EQ(nullptr, detail->getParent());
}

} // namespace
