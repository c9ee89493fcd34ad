/*
 * Drives the result screen through a table model filled by hand, a view that writes down the calls
 * it gets, and a fake bingo window hooked into the lobby services. Each test fills the model,
 * opens the screen, moves the host's clock forward and then checks nodes, recorded calls and
 * logged events. The model has to be complete before open(), and a screen has to be closed before
 * the next round opens another. The last suite feeds a result message to a real match view instead
 * and checks that one screen appears.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "games/vudu_plus/VuduPlus_ResultDetail.h"
#include "games/vudu_plus/VuduPlus_ResultLayer.h"
#include "lobby/LobbyServices.h"
#include "scene/QZ_CommonRedPoint.h"
#include "scene/SkeletonAnimationExtends.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/games/vudu_plus/VuduPlusLayerFixture.h"

using ns_vudu_plus::VuduPlus_ResultDetail;
using ns_vudu_plus::VuduPlus_ResultLayer;
using ns_vudu_plus::VuduPlusResultItem;
using vuduplayers::Card;

namespace {

using vudutest::shows;

eng::Node* in(eng::Node* parent, const std::string& name) { return parent ? parent->getChildByName(name) : nullptr; }

std::string textOf(eng::Node* node)
{
    if (auto* text = dynamic_cast<eng::ui::Text*>(node))
        return text->getString();
    if (auto* font = dynamic_cast<eng::ui::TextBMFont*>(node))
        return font->getString();
    return "<none>";
}

// Drops the alpha so that colours compare by RGB alone. The node has to be a Text, as the cast is
// used without a check.
eng::Color3B colourOf(eng::Node* node)
{
    const eng::Color4B c = dynamic_cast<eng::ui::Text*>(node)->getTextColor();
    return eng::Color3B(c.r, c.g, c.b);
}

// The view as the result screen sees it: again, leave and the daily-task window written down.
class ResultView : public vuduplayers::VuduPlusView {
public:
    void CallBackContinue() override { calls.push_back("continue"); }
    void CallBackCommEvent(int a, int, int, int, long long, long long) override
    {
        // Only the first argument is kept, so the tests look for an event such as "comm:1"
        // whatever the other values are.
        calls.push_back("comm:" + std::to_string(a));
    }
};

// The lobby's bingo window as the screen opens and closes it.
struct FakeBingo {
    // Both hooks capture this, so they must be gone before the FakeBingo is destroyed; the
    // fixture's destructor resets the services for that reason.
    void install()
    {
        LobbyServices::Get().openBingo = [this](eng::Node* parent, const std::function<void()>& onClose) {
            // The window is added under the name the screen uses for it, so it can be found among
            // the parent's children.
            parent->addChild(window(), 0, VuduPlus_ResultLayer::kBingoName);
            // Keeps the screen's callback so that a test can call closed() itself and play the
            // player closing the window.
            closed = onClose;
            ++opened;
        };
        LobbyServices::Get().closeBingo = [this](eng::Node* shown) {
            // Closing from the screen's side drops the callback without running it. An empty
            // closed therefore tells a test that this hook was called.
            closed = nullptr;
            shown->removeFromParent();
        };
    }
    static eng::Node* window() { return eng::Node::create(); }

    int opened = 0;
    std::function<void()> closed;
};

// Four seats, the player at server seat 0, the table model filled as the result message fills it.
class ResultLayerTest : public vuduplayers::VuduPlusLayerFixture {
protected:
    ResultLayerTest()
    {
        info->SetTablePlayerMax(4);
        info->m_iMyServerPos = 0;
        // The reset comes before install(), so the test starts without hooks left by an earlier
        // one and keeps the bingo hooks set next.
        LobbyServices::Reset();
        bingo.install();
        UserInfoModel::getInstance()->m_iBingoSwitch = 1;
    }
    // Runs before the member bingo is destroyed, so no hook is left pointing at it.
    ~ResultLayerTest() override { LobbyServices::Reset(); }

    // Returns the model's own record, so a test can change further fields in place.
    QZA_PlayerNode& seat(int serverSeat, int userId, const char* nick)
    {
        QZA_PlayerNode& node = info->m_PlayerNode[serverSeat];
        node.iUserID = userId;
        node.iServerPos = serverSeat;
        std::strncpy(node.szNickName, nick, sizeof(node.szNickName) - 1);
        node.lCoins = 50000;
        info->SetClientTablePlayer(serverSeat);
        return node;
    }
    // Appends to the result list, so the order of calls is the order of the panels. The returned
    // reference points into a vector and is valid only until the next entry() call, which may move
    // the elements.
    VuduPlusResultItem& entry(int serverSeat, int score, int sortValue, long long change, int multiple = 1,
                              int tag = 0, std::vector<signed char> cards = {})
    {
        VuduPlusResultItem item;
        item.uSeat = uint32_t(serverSeat);
        item.iScore = score;
        item.iSortValue = sortValue;
        item.lWinCoins = change;
        // The balance after the game, counted from 20000: a change of -300 gives 19700.
        item.lCoins = 20000 + change;
        // Every slot starts as -1, no card, and the given cards overwrite the first ones.
        std::memset(item.cCards, -1, sizeof(item.cCards));
        for (std::size_t i = 0; i < cards.size() && i < sizeof(item.cCards); ++i)
            item.cCards[i] = cards[i];
        item.iMultiple = multiple;
        item.iTag = tag;
        info->m_vcResult.push_back(item);
        return info->m_vcResult.back();
    }
    // The player and a rival; the winner first, as the table model sorts them.
    void twoPlayerGame(long long ownChange, int loserScore = 30, int loserMultiple = 2)
    {
        seat(0, 5001, "Me");
        seat(1, 6002, "Rival");
        // A change of 0 takes the else branch, so in a draw the rival is still listed first and
        // the player gets panel 2.
        if (ownChange > 0) {
            entry(0, 0, 1, ownChange);
            entry(1, loserScore, 2, -ownChange, loserMultiple);
        } else {
            entry(1, 0, 1, -ownChange);
            entry(0, loserScore, 2, ownChange, loserMultiple);
        }
        info->m_iResultAmount = 1200;
    }
    // Overwrites layer and held, so a test that needs an earlier screen has to keep its own
    // reference. The frame run at the end lets the screen start before the first check.
    VuduPlus_ResultLayer* open(bool autoContinue = true)
    {
        layer = VuduPlus_ResultLayer::CreateForView(&screenView, autoContinue);
        held = eng::RefPtr<VuduPlus_ResultLayer>(layer);
        host.add(layer, 150);
        host.step();
        return layer;
    }
    // The screen leaves the scene while held still owns it, and only then is the reference
    // dropped. Without the removal the next open() would meet a screen of the same game and its
    // own would remove itself.
    void close()
    {
        layer->removeFromParent();
        held = nullptr;
        layer = nullptr;
    }
    eng::Node* node(const std::string& name) const { return layer->FindNode(name); }
    // Panels are numbered from 1 in the order of the result list: panel 1 belongs to the first
    // entry, whatever its seat.
    eng::Node* panel(int n) const { return node("nodePlayerInfo" + std::to_string(n)); }
    eng::Node* bar(int n) const { return in(panel(n), "imgTimeBar"); }
    // Returns false when the click does not reach the widget, for example because a window above
    // takes the touch.
    bool press(const std::string& name) { return host.click(dynamic_cast<eng::ui::Widget*>(node(name))); }
    int continues() const { return screenView.count("continue"); }
    // Turns each log into "event:value". The list covers the whole test so far, since close() does
    // not empty it.
    std::vector<std::string> loggedEvents()
    {
        std::vector<std::string> events;
        for (const auto& log : logsBeforeMarker())
            events.push_back(log.event + ":" + std::to_string(log.value1));
        return events;
    }

    ResultView screenView;
    VuduPlus_ResultLayer* layer = nullptr;
    eng::RefPtr<VuduPlus_ResultLayer> held;
    FakeBingo bingo;
};

// ---------------------------------------------------------------- looks and panels

TEST_F(ResultLayerTest, OwnChangeChoosesTheLookTitleAndLog)
{
    // One row per outcome. The draw shares every picture and colour with the loss and differs only
    // in title animation, log value and coin text.
    struct Case {
        long long change;
        bool win;
        const char* title;
        const char* prefix;
        const char* pointBg;
        const char* scoreFont;
        eng::Color3B titleColour;
        int logValue;
        const char* ownCoin;
    } cases[] = {
        {1500, true, "victory_title", "Vudu_Victory_", "Vudu_plus_point1.png", "images/font/Vudu_plus_num02.fnt",
         {228, 136, 61}, 1, "+1.5K"},
        {-1500, false, "fail_title", "Vudu_Fail_", "Vudu_plus_point2.png", "images/font/Vudu_plus_num01.fnt",
         {64, 104, 214}, 0, "-1.5K"},
        {0, false, "draw_title", "Vudu_Fail_", "Vudu_plus_point2.png", "images/font/Vudu_plus_num01.fnt",
         {64, 104, 214}, 2, "+0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // twoPlayerGame() appends, so the entries of the round before have to go first.
        info->m_vcResult.clear();
        twoPlayerGame(c.change);
        open();
        const std::string prefix = c.prefix;
        EXPECT_EQ(c.win, layer->IsWin());
        EXPECT_TRUE(node("nodePlus")->isVisible());
        EXPECT_TRUE(shows(node("vuduLeftBg"), prefix + "bg.png"));
        EXPECT_TRUE(shows(node("vuduRightBg"), prefix + "bg02.png"));
        EXPECT_TRUE(shows(node("vuduRightBottomBg"), prefix + "bg03.png"));
        EXPECT_TRUE(shows(node("imgRole"), prefix + "role.png"));
        EXPECT_FLOAT_EQ(43, node("imgRole")->getPositionY());
        EXPECT_TRUE(shows(node("vuduLightBg"), prefix + "light01.png"));
        EXPECT_TRUE(shows(node("imgLine_2"), prefix + "line02.png"));
        EXPECT_EQ(c.win, node("nodeLeftLight")->isVisible());
        EXPECT_EQ(c.titleColour, colourOf(node("txtTitle_3")));
        EXPECT_TRUE(shows(in(panel(2), "imgPointBg"), c.pointBg));
        EXPECT_EQ(c.scoreFont, dynamic_cast<eng::ui::TextBMFont*>(node("fntScore"))->getFntFile());
        EXPECT_EQ(c.title, vuduplayers::currentAnimation(layer->GetTitleSpine()));
        // The winner is listed first, so the player has panel 1 after a win and panel 2 otherwise.
        // 3 - own is then the rival's panel: 3 - 1 = 2 or 3 - 2 = 1.
        const int own = c.win ? 1 : 2;
        EXPECT_EQ(c.ownCoin, textOf(in(in(panel(own), "imgResult"), "txtGetCoin")));
        EXPECT_EQ(!c.win, in(panel(own), "imgBgMe")->isVisible()) << "the own panel is marked when not won";
        EXPECT_FALSE(in(panel(3 - own), "imgBgMe")->isVisible());
        // By now the opening title animation has given way to the one with a 2 at the end of its
        // name, such as victory_title2.
        host.stepSeconds(1.1);
        EXPECT_EQ(std::string(c.title) + "2", vuduplayers::currentAnimation(layer->GetTitleSpine()));
        EXPECT_EQ(c.win ? "victory_g" : "fail_g", vuduplayers::currentAnimation(layer->GetGlowSpine()));
        const std::vector<std::string> events = loggedEvents();
        ASSERT_FALSE(events.empty());
        // Earlier rounds left their logs in the list, so only the last event belongs to this
        // round.
        EXPECT_EQ("over_result:" + std::to_string(c.logValue), events.back());
        close();
    }
}

TEST_F(ResultLayerTest, PanelsShowNamesScoresAmountChangesAndTags)
{
    seat(0, 5001, "Me");
    seat(1, 6002, "Rival");
    seat(2, 6003, "Third");
    // Pushed in the order seats 1, 0, 2, so the rival gets panel 1, the player panel 2 and the
    // third player panel 3. The last argument is the tag: 1 shows the cap picture, 2 the bankrupt
    // one, and the default 0 hides it.
    entry(1, 0, 1, 900);
    entry(0, 14, 2, -300, 2, 1);
    entry(2, 31, 3, -600, 3, 2);
    info->m_iResultAmount = 4500;
    open();
    EXPECT_TRUE(panel(1)->isVisible());
    EXPECT_TRUE(panel(3)->isVisible());
    EXPECT_FALSE(panel(4)->isVisible()) << "no entry, no panel";
    EXPECT_EQ("Rival", textOf(in(panel(1), "textName")));
    EXPECT_EQ(eng::Color3B(22, 55, 138), colourOf(in(panel(1), "textName")));
    EXPECT_EQ("0", textOf(in(in(panel(1), "imgPointBg"), "fntScore")));
    EXPECT_EQ("31", textOf(in(in(panel(3), "imgPointBg"), "fntScore")));
    // This text comes from the table's result amount, not from the panel's entry; 4500 is
    // shortened to 4.5K, while the change of 900 below stays in full.
    EXPECT_EQ("4.5K", textOf(in(panel(2), "txtBet")));
    eng::Node* gain = in(in(panel(1), "imgResult"), "txtGetCoin");
    eng::Node* loss = in(in(panel(3), "imgResult"), "txtGetCoin");
    EXPECT_EQ("+900", textOf(gain));
    EXPECT_EQ(eng::Color3B(222, 46, 28), colourOf(gain));
    EXPECT_EQ("-600", textOf(loss));
    EXPECT_EQ(eng::Color3B(64, 104, 214), colourOf(loss));
    EXPECT_FALSE(in(panel(1), "imgTag")->isVisible());
    EXPECT_TRUE(shows(in(panel(2), "imgTag"), "Vudu_cap.png"));
    EXPECT_TRUE(shows(in(panel(3), "imgTag"), "Vudu_bankrupt.png"));
    EXPECT_TRUE(in(panel(3), "imgTag")->isVisible());
    EXPECT_NE(nullptr, in(in(panel(1), "nodeHead"), "UserIcon"));
    // The winner shows the winner mark instead of a bar.
    EXPECT_FALSE(in(panel(1), "imgTimeBar")->isVisible());
    EXPECT_TRUE(in(panel(1), "imgTimesWinner")->isVisible());
    EXPECT_FALSE(in(panel(1), "imgAllClear")->isVisible());
    EXPECT_TRUE(in(panel(2), "imgTimeBar")->isVisible());
    EXPECT_TRUE(node("btnExit")->isVisible());
    EXPECT_TRUE(node("btnPlayAgain")->isVisible());
    EXPECT_EQ("Vudu_Fail_detail.png", dynamic_cast<eng::ui::Button*>(node("btnDetail"))->getNormalFile());
}

TEST_F(ResultLayerTest, AnEmptySeatShowsNoAvatarAndNoName)
{
    seat(0, 5001, "Me");
    entry(0, 0, 1, 500);
    entry(3, 20, 2, -500); // the rival has left the table
    open();
    EXPECT_TRUE(panel(2)->isVisible());
    EXPECT_EQ(nullptr, in(in(panel(2), "nodeHead"), "UserIcon"));
    EXPECT_EQ("", textOf(in(panel(2), "textName")));
}

// ---------------------------------------------------------------- multiplier bar and all clear

TEST_F(ResultLayerTest, BarFillsByHandScoreAndTheStarStopsAtTheMultiplier)
{
    // The bar is full at a score of 60: 30 gives 50 percent, 12 gives 20, and 75 is held at 100.
    // The label index comes from the multiplier alone: 3 selects label 2, 10 selects label 5, and
    // 7, which has no label of its own, falls back to label 0.
    struct Case {
        int score;
        int multiple;
        float percent;
        int label;
    } cases[] = {{30, 3, 50, 2}, {75, 10, 100, 5}, {60, 1, 100, 0}, {12, 7, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiple);
        info->m_vcResult.clear();
        twoPlayerGame(800, c.score, c.multiple);
        open();
        eng::Node* shownBar = bar(2);
        auto* progress = dynamic_cast<eng::ProgressTimer*>(in(shownBar, "progressBar"));
        ASSERT_NE(nullptr, progress);
        EXPECT_EQ(eng::ProgressTimer::Type::BAR, progress->getType());
        ASSERT_NE(nullptr, in(shownBar, "progressAni"));
        host.stepSeconds(0.53 + 0.6); // the second panel waits 0.53 s
        EXPECT_NEAR(c.percent, progress->getPercentage(), 0.5);
        // The moving effect sits at the end of the filled part: at 50 percent its x is half the
        // width of the bar.
        EXPECT_NEAR(c.percent / 100 * shownBar->getContentSize().width, in(shownBar, "progressAni")->getPositionX(), 1);
        eng::Node* star = in(shownBar, "imgStar");
        eng::Node* target = in(shownBar, "txtTime_" + std::to_string(c.label));
        EXPECT_FLOAT_EQ(target->getPositionX(), star->getPositionX());
        EXPECT_FLOAT_EQ(28, target->getPositionY());
        EXPECT_EQ(255, target->getOpacity());
        // Label 0 can be the chosen one itself, and then it is raised and opaque. Otherwise it
        // keeps the resting look, y 24 and opacity 46 instead of 28 and 255.
        if (c.label != 0) {
            EXPECT_FLOAT_EQ(24, in(shownBar, "txtTime_0")->getPositionY());
            EXPECT_EQ(46, in(shownBar, "txtTime_0")->getOpacity());
        }
        EXPECT_EQ("x2", textOf(in(shownBar, "txtTime_1"))) << "no all clear: the multipliers stay";
        close();
    }
}

TEST_F(ResultLayerTest, AllClearStampsTheWinnerAndDoublesEveryOtherPanel)
{
    twoPlayerGame(800, 40, 4);
    // Set before open(), because the screen chooses between winner mark and all-clear stamp as it
    // is built.
    info->m_cResultFlag = 1;
    provideSounds({VuduPlus_ResultLayer::kStarSound});
    open();
    eng::Node* winner = panel(1);
    EXPECT_FALSE(in(winner, "imgTimesWinner")->isVisible());
    eng::Node* allClear = in(winner, "imgAllClear");
    ASSERT_TRUE(allClear->isVisible());
    eng::Node* times = in(allClear, "BMFontTimes");
    EXPECT_EQ(0, times->getOpacity());
    // Stops just short of the 2 s delay; the next 0.15 s crosses it, so the two checks enclose the
    // moment the stamp appears.
    host.stepSeconds(1.9);
    EXPECT_EQ(0, times->getOpacity()) << "the stamp waits 2 s";
    host.stepSeconds(0.15);
    EXPECT_EQ(255, times->getOpacity());
    EXPECT_NEAR(0.65f, times->getScale(), 0.01f);
    EXPECT_NE(nullptr, in(times, "allClearCopy")) << "the fading copy grows over it";
    // Long enough for the growing copy to finish and take itself off, and for the stamp to settle
    // at full scale.
    host.stepSeconds(0.6);
    EXPECT_EQ(nullptr, in(times, "allClearCopy"));
    EXPECT_NEAR(1.0f, allClear->getScale(), 0.01f);

    // Twice the plain multipliers 1, 2, 3, 4, 5 and 10, in label order.
    const std::vector<std::string> doubled = {"x2", "x4", "x6", "x8", "x10", "x20"};
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(doubled[std::size_t(j)], textOf(in(bar(2), "txtTime_" + std::to_string(j))));
}

// ---------------------------------------------------------------- countdown and again

TEST_F(ResultLayerTest, CountdownContinuesOnceAfterTenSeconds)
{
    twoPlayerGame(100);
    open();
    auto* label = dynamic_cast<eng::ui::TextBMFont*>(node("fntCountTime"));
    EXPECT_EQ("10", label->getString());
    // Nine one-second ticks take the label from 10 to 1. The extra 0.05 s keeps the check away
    // from the edge of a tick.
    host.stepSeconds(9.05);
    EXPECT_EQ("1", label->getString());
    EXPECT_EQ(0, continues());
    host.stepSeconds(1.0);
    EXPECT_EQ(1, continues());
    host.stepSeconds(5.0);
    EXPECT_EQ(1, continues()) << "the countdown stops at 0";
    // The automatic continue also writes the over_again event, and the five further seconds add no
    // second one.
    EXPECT_EQ((std::vector<std::string>{"over_result:1", "over_again:0"}), loggedEvents());
}

TEST_F(ResultLayerTest, ATapAndTheLastTickInOneFrameContinueOnce)
{
    // Tap and timeout both lead to continue, so each order is tried to show that whichever comes
    // first shuts out the other.
    for (const bool tapFirst : {true, false}) {
        SCOPED_TRACE(tapFirst ? "tap, then the last tick" : "last tick, then a tap");
        info->m_vcResult.clear();
        twoPlayerGame(100);
        open();
        // Nine ticks have passed and the tenth is half a second away, so a single frame of 1 s is
        // sure to contain it.
        host.stepSeconds(9.5);
        ASSERT_EQ(0, continues());
        eng::Node* again = node("btnPlayAgain");
        const eng::Size size = again->getContentSize();
        // The host takes touches as world points, so the middle of the button is converted from
        // its own coordinates.
        const eng::Vec2 centre = again->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        if (tapFirst) {
            host.press(1, centre);
            host.release(1, centre);
            host.step(1, 1.0f); // the frame whose tick takes the countdown to 0
        } else {
            host.step(1, 1.0f);
            host.press(1, centre); // before the next frame
            host.release(1, centre);
        }
        // Gives a second continue time to show itself, whichever of the two would cause it.
        host.stepSeconds(3);
        EXPECT_EQ(1, continues());
        const std::vector<std::string> events = loggedEvents(); // both rounds so far
        // The log is not cleared between rounds, so the total is 1 after the first and 2 after the
        // second.
        EXPECT_EQ(tapFirst ? 1 : 2, std::count(events.begin(), events.end(), "over_again:0"));
        close();
        // The recorded calls, unlike the logs, are emptied here, so continues() counts one round
        // at a time.
        screenView.calls.clear();
    }
}

TEST_F(ResultLayerTest, WithoutAutoContinueNothingCountsDown)
{
    twoPlayerGame(100);
    open(false);
    EXPECT_FALSE(node("sprCountTime")->isVisible());
    EXPECT_FALSE(node("fntCountTime")->isVisible());
    EXPECT_FLOAT_EQ(173, in(node("btnPlayAgain"), "txt")->getPositionX());
    // Longer than the ten seconds of a full countdown, so a timer still running unseen would have
    // called continue by now.
    host.stepSeconds(12);
    EXPECT_EQ(0, continues());
}

TEST_F(ResultLayerTest, LeaveQuitsAndDetailStopsTheCountdownForGood)
{
    twoPlayerGame(-100);
    open();
    ASSERT_TRUE(press("btnDetail"));
    EXPECT_FALSE(node("sprCountTime")->isVisible());
    VuduPlus_ResultDetail* detail = nullptr;
    // The detail window is a direct child of the screen and is found by type; the first match is
    // kept.
    for (eng::Node* c : layer->getChildren())
        detail = detail ? detail : dynamic_cast<VuduPlus_ResultDetail*>(c);
    ASSERT_NE(nullptr, detail);
    host.stepSeconds(12);
    EXPECT_EQ(0, continues());
    EXPECT_FALSE(press("btnExit")) << "the detail table takes every touch";
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(in(detail->GetPanel(), "btnClose"))));
    ASSERT_TRUE(press("btnExit"));
    EXPECT_EQ(1, screenView.count("quit"));
    // The missing over_again event shows that the countdown did not fire between opening the
    // details and leaving.
    EXPECT_EQ((std::vector<std::string>{"over_result:0", "over_matchinfo:0", "over_exit:0"}), loggedEvents());
}

// ---------------------------------------------------------------- exchange and bingo

TEST_F(ResultLayerTest, ExchangeShowsOnlyWithTheFeatureFlagAndLeavesForTheLobbyEvent)
{
    twoPlayerGame(100);
    open();
    EXPECT_FALSE(node("btnExchange")->isVisible());
    close();

    int exchangeEvents = 0;
    // The hook counts into a local variable, so nothing may call it after the test body ends.
    LobbyServices::Get().setExchangeEventAuto = [&exchangeEvents] { ++exchangeEvents; };
    // Bit 3 of the flags switches the exchange button on. The text names what is still needed: a
    // threshold of 50 less 20 vouchers leaves 30.
    GameConfModel::getInstance()->m_uConfFlag = 1u << 3;
    GameConfModel::getInstance()->m_iVoucherThreshold = 50;
    UserInfoModel::getInstance()->m_iVoucher = 20;
    open();
    ASSERT_TRUE(node("btnExchange")->isVisible());
    EXPECT_EQ("Win 30 more vouchers to start \n earning! Keep going!", textOf(node("Text_1")));
    host.stepSeconds(1.5);
    ASSERT_TRUE(press("btnExchange"));
    // One press does both: it raises the lobby's event and leaves the table.
    EXPECT_EQ(1, exchangeEvents);
    EXPECT_EQ(1, screenView.count("quit"));
}

TEST_F(ResultLayerTest, PendingBingoOpensByItselfAndTheDailyTasksWaitForIt)
{
    UserBingoTaskInfo cell;
    // Progress equals the target, 3 of 3, which makes the cell ready to collect, and that is what
    // opens bingo without a press.
    std::strcpy(cell.szProgress, "3");
    std::strcpy(cell.szTargetCount, "3");
    UserInfoModel::getInstance()->m_vcBingoGrid.push_back(cell);
    VexaDailyTaskInfo task;
    // A finished task, 5 of 5, gives the daily-task window a reason to open, so its absence
    // further down can only come from waiting for bingo.
    task.iProgress = 5;
    task.iTarget = 5;
    task.vcGameIDs = {101};
    UserInfoModel::getInstance()->m_vcDailyTasks.push_back(task);
    twoPlayerGame(100);
    // Client seat 1 is the player's own. Opening bingo copies this balance into the user model,
    // and closing it copies the user model's balance back, so coins won in bingo reach the table.
    info->GetClientPlayer(1)->lCoins = 4321;
    open();
    EXPECT_EQ(1, bingo.opened);
    EXPECT_EQ(4321, UserInfoModel::getInstance()->m_lCoins);
    EXPECT_FALSE(node("sprCountTime")->isVisible());
    EXPECT_EQ(0, screenView.count("comm:1"));
    host.stepSeconds(12);
    EXPECT_EQ(0, continues()) << "bingo stops the countdown for good";

    // Without the finished cell nothing is left to collect, so the red point has to be off once
    // bingo closes.
    UserInfoModel::getInstance()->m_vcBingoGrid.clear();
    UserInfoModel::getInstance()->m_lCoins = 77777;
    ASSERT_TRUE(bingo.closed);
    // Plays the player closing the bingo window; the daily tasks, held back until now, are asked
    // for here.
    bingo.closed();
    EXPECT_EQ(1, screenView.count("comm:1"));
    EXPECT_FALSE(layer->GetBingoRedPoint()->IsShowRedPoint());
    EXPECT_EQ(77777, info->GetClientPlayer(1)->lCoins);
    close();
    EXPECT_FALSE(bingo.closed);
}

TEST_F(ResultLayerTest, BingoButtonFollowsTheSwitch)
{
    twoPlayerGame(100);
    // The switch is read when the screen is built, so it is set before each open().
    UserInfoModel::getInstance()->m_iBingoSwitch = 0;
    open();
    // With the switch off the button still exists and is only hidden.
    ASSERT_NE(nullptr, layer->GetBingoButton());
    EXPECT_FALSE(layer->GetBingoButton()->isVisible());
    close();
    UserInfoModel::getInstance()->m_iBingoSwitch = 1;
    open();
    EXPECT_TRUE(layer->GetBingoButton()->isVisible());
    host.stepSeconds(1.5);
    ASSERT_TRUE(host.click(layer->GetBingoButton()));
    EXPECT_EQ(1, bingo.opened);
    EXPECT_NE(nullptr, layer->getChildByName(VuduPlus_ResultLayer::kBingoName));
}

// ---------------------------------------------------------------- opened once

TEST_F(ResultLayerTest, ASecondScreenOfTheSameGameRemovesItselfUnseen)
{
    twoPlayerGame(100);
    open();
    // The next open() replaces both members, so the first screen is kept here for the comparison.
    VuduPlus_ResultLayer* first = layer;
    eng::RefPtr<VuduPlus_ResultLayer> firstHeld = held;
    open(); // another trigger of the same game
    // The extra screen is hidden at once but leaves the scene only in a later frame, so the parent
    // is checked after another step.
    EXPECT_FALSE(layer->isVisible());
    host.step();
    EXPECT_EQ(nullptr, layer->getParent());
    EXPECT_EQ(first, host.scene()->getChildByName(VuduPlus_ResultLayer::kName));
    host.stepSeconds(10.5);
    EXPECT_EQ(1, continues()) << "only the first screen counts down";
    // The extra screen wrote no over_result event of its own, so the result is logged once per
    // game.
    EXPECT_EQ((std::vector<std::string>{"over_result:1", "over_again:0"}), loggedEvents());
}

} // namespace

// ---------------------------------------------------------------- in a match

#include "tests/games/vudu_plus/VuduPlusMatchFixture.h"

namespace {

// A table of two served by the scripted game server, the player on server seat 1.
class ResultInMatchTest : public vuduplusmatch::VuduPlusMatchFixture {
protected:
    // Takes the message by value because the handler wants a writable buffer.
    static void feed(std::string message)
    {
        view()->CallBackHandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
    }
    // Counts by type among the view's direct children, so a hidden extra screen would be counted
    // too.
    static int screensOnView()
    {
        int n = 0;
        for (eng::Node* c : view()->getChildren())
            n += dynamic_cast<VuduPlus_ResultLayer*>(c) != nullptr ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(ResultInMatchTest, TheViewOpensTheScreenOnceWithItsCountdownSwitch)
{
    using vuduplusmatch::Card;
    namespace msg = vuduplusmatch::msg;
    const msg::Cards own = {Card(vuduplusmatch::kCross, 5), Card(vuduplusmatch::kStar, 9)};
    // The wrapper ends the test when the helper fails; a failed assertion inside a helper leaves
    // only the helper.
    ASSERT_NO_FATAL_FAILURE(serveTable({0}, msg::deal(2, own, Card(vuduplusmatch::kCross, 3), 0, 40, 0)));
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(settledOn(0));
    // Has to come before the result message, since it is what makes the view open this screen for
    // a result.
    VuduPlus_ResultLayer::InstallInView();

    msg::Result result;
    result.amount = 600;
    // Server seat 1, the player, is listed first and gains 300, so the screen must report a win.
    result.entries = {{1, 0, 1, 300, 10300, {}, 1, 0, 0},
                      {0, 25, 0, -300, 9700, {Card(vuduplusmatch::kStar, 9)}, 3, 0, 0}};
    feed(msg::result(result));
    ASSERT_TRUE(pump([] { return view()->getChildByName(VuduPlus_ResultLayer::kName) != nullptr; }));
    auto* screen = dynamic_cast<VuduPlus_ResultLayer*>(view()->getChildByName(VuduPlus_ResultLayer::kName));
    ASSERT_NE(nullptr, screen);
    // Keeps the screen alive for the remaining checks even if the view lets go of it.
    eng::RefPtr<VuduPlus_ResultLayer> held(screen);
    // The view's own countdown setting has to reach the screen as its auto-continue switch.
    EXPECT_EQ(view()->GetResultCountdown(), screen->m_bAutoContinue);
    EXPECT_EQ(150, screen->getLocalZOrder());
    EXPECT_TRUE(screen->IsWin());
    EXPECT_EQ("600", dynamic_cast<eng::ui::Text*>(screen->FindNode("txtBet"))->getString());

    // Every later trigger of the same game finds the screen open.
    view()->ShowResultLayer();
    view()->ShowTaskResult();
    // The frames let any extra screens take themselves off before the count.
    host.step(2);
    EXPECT_EQ(1, screensOnView());
}
