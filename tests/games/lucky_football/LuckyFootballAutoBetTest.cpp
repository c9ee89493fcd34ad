// The auto-bet window driven by taps, and auto bets played to their end against the server.
#include "engine/ui/PageView.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "games/lucky_football/LuckyFootballAuto.h"
#include "games/lucky_football/LuckyFootballGoldLayer.h"
#include "games/lucky_football/LuckyFootballMenu.h"
#include "games/lucky_football/LuckyFootballSelect.h"
#include "tests/games/lucky_football/LuckyFootballScreenFixture.h"
#include "tests/games/lucky_football/LuckyFootballSpots.h"

namespace footballscreen {
namespace {

using ns_lucky_football::LuckyFootballAuto;

class LuckyFootballAutoBetTest : public LuckyFootballScreenTest {
protected:
    LuckyFootballAuto* window() const { return view->GetAutoLayer(); }
    std::string text(const char* name) const { return ns_bgame_qz_game::NodeText(node(name)); }
    bool enabled(const char* name) const { return node<eng::ui::Widget>(name)->isEnabled(); }
    bool shown(const char* name) const { return eng::test::isEffectivelyVisible(node(name)); }
    // Opens the window with "btnAutoBet".
    void open()
    {
        ASSERT_TRUE(tap("btnAutoBet"));
        ASSERT_TRUE(window()->isVisible());
    }
    // Turns the pages with the page buttons until the page is shown.
    bool turnTo(int page)
    {
        eng::ui::PageView* pages = window()->GetDoorPage();
        for (int i = 0; i < 5 && pages->getCurrentPageIndex() != page; ++i) {
            if (!tap(pages->getCurrentPageIndex() < page ? "btnNextRound" : "btnLastRound"))
                return false;
            host.settle(pages);
        }
        return pages->getCurrentPageIndex() == page;
    }
    // A tap where a spot of a page is drawn (the page turned to first); false when the spot lies
    // outside the page view's window or the spot does not take the tap.
    bool tapSpot(int page, int spot)
    {
        eng::ui::Button* button = window()->GetSpotButton(page, spot);
        if (!button || !turnTo(page))
            return false;
        const eng::Vec2 at = button->getParent()->convertToWorldSpace(footballspots::PageSpot(window()->GetPageMode(), spot));
        if (!eng::test::worldRect(window()->GetDoorPage()).containsPoint(at))
            return false;
        const bool hit = host.tapAt(at, button);
        host.step();
        return hit;
    }
    // The count set by taps: 50, then down with the arrow.
    void setTimes(int times)
    {
        ASSERT_TRUE(tap("btnTimes50"));
        while (window()->GetTimes() > times)
            ASSERT_TRUE(tap("reduceTimesBtn"));
    }
    // Sets the count and the goals by taps, then starts.
    void start(const char* timesButton, int rounds)
    {
        open();
        if (timesButton) {
            ASSERT_TRUE(tap(timesButton));
        }
        while (window()->GetRounds() < rounds)
            ASSERT_TRUE(tap("addRoundBtn"));
        ASSERT_TRUE(tap("StartBtn"));
    }
    bool autoOver() const { return !room()->m_bAutoBet && !view->IsResultHeld(); }
};

// Counts, goals, pages and the spot plan of the window, by taps.
TEST_F(LuckyFootballAutoBetTest, TheWindowSetsCountsGoalsAndSpots)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    EXPECT_FALSE(window()->isVisible());
    open();
    EXPECT_EQ(100, window()->GetTimes());
    EXPECT_EQ(1, window()->GetRounds());
    EXPECT_EQ("100", text("txtTimes"));
    EXPECT_EQ("1", text("txtRound"));
    EXPECT_FALSE(enabled("reduceRoundBtn"));
    ASSERT_EQ(5u, window()->GetDoorPage()->getPageCount());
    EXPECT_NE(nullptr, window()->GetSpotButton(4, 17));
    EXPECT_EQ(nullptr, window()->GetSpotButton(0, 18));

    // Count: the preset buttons, the arrows, "max".
    struct Step {
        const char* button;
        int times;
        const char* shown;
        bool reduce;
        bool add;
    } steps[] = {{"btnTimes50", 50, "50", true, true},     {"reduceTimesBtn", 49, "49", true, true},
                 {"btnTimes500", 500, "500", true, true},  {"addTimesBtn", 501, "501", true, true},
                 {"btnTimes200", 200, "200", true, true},  {"btnTimesMax", -1, "MAX", false, false}};
    for (const Step& s : steps) {
        ASSERT_TRUE(tap(s.button)) << s.button;
        EXPECT_EQ(s.times, window()->GetTimes()) << s.button;
        EXPECT_EQ(s.shown, text("txtTimes")) << s.button;
        EXPECT_EQ(s.reduce, enabled("reduceTimesBtn")) << s.button;
        EXPECT_EQ(s.add, enabled("addTimesBtn")) << s.button;
    }
    EXPECT_EQ("MAX", window()->GetMaxTitle());
    tap("addTimesBtn"); // disabled with no limit
    EXPECT_EQ(-1, window()->GetTimes());
    window()->OnClickAddTimes();      // the arrow's step itself starts again at 1
    EXPECT_EQ(1, window()->GetTimes());
    EXPECT_FALSE(enabled("reduceTimesBtn"));
    tap("reduceTimesBtn");
    EXPECT_EQ(1, window()->GetTimes());
    window()->OnClickReduceTimes(); // at 1 nothing even when asked
    EXPECT_EQ(1, window()->GetTimes());

    // Goals: 1 to 5 with the arrows disabled at the ends.
    for (int i = 2; i <= 5; ++i) {
        ASSERT_TRUE(tap("addRoundBtn"));
        EXPECT_EQ(i, window()->GetRounds());
    }
    EXPECT_EQ("5", text("txtRound"));
    EXPECT_FALSE(enabled("addRoundBtn"));
    window()->OnClickAddRounds();
    EXPECT_EQ(5, window()->GetRounds());
    for (int i = 4; i >= 1; --i)
        ASSERT_TRUE(tap("reduceRoundBtn"));
    EXPECT_EQ(1, window()->GetRounds());
    EXPECT_FALSE(enabled("reduceRoundBtn"));
    EXPECT_TRUE(enabled("addRoundBtn"));

    // Spots: a tap marks it and turns the page after 0.8 s; a second tap clears it; two spots
    // on one page leave the second marked.
    ASSERT_TRUE(tapSpot(0, 4));
    EXPECT_EQ(4, window()->GetShootPlan()[0]);
    EXPECT_NE(nullptr, window()->GetSpotButton(0, 4)->getChildByName("AimImg"));
    host.stepSeconds(0.7);
    EXPECT_EQ(0, window()->GetDoorPage()->getCurrentPageIndex());
    host.stepSeconds(0.2);
    host.stepSeconds(0.5);
    EXPECT_EQ(1, window()->GetDoorPage()->getCurrentPageIndex());
    ASSERT_TRUE(tapSpot(0, 4));
    EXPECT_EQ(-1, window()->GetShootPlan()[0]);
    EXPECT_EQ(nullptr, window()->GetSpotButton(0, 4)->getChildByName("AimImg"));
    ASSERT_TRUE(tapSpot(2, 1));
    ASSERT_TRUE(tapSpot(2, 16));
    EXPECT_EQ(16, window()->GetShootPlan()[2]);
    EXPECT_EQ(nullptr, window()->GetSpotButton(2, 1)->getChildByName("AimImg"));
    EXPECT_NE(nullptr, window()->GetSpotButton(2, 16)->getChildByName("AimImg"));

    // The page buttons; past the last page it stays on page 4.
    window()->GetDoorPage()->setCurrentPageIndex(3);
    ASSERT_TRUE(tap("btnNextRound"));
    host.stepSeconds(0.5);
    EXPECT_EQ(4, window()->GetDoorPage()->getCurrentPageIndex());
    ASSERT_TRUE(tap("btnNextRound"));
    host.stepSeconds(0.5);
    EXPECT_EQ(4, window()->GetDoorPage()->getCurrentPageIndex());
    ASSERT_TRUE(tap("btnLastRound"));
    host.stepSeconds(0.5);
    EXPECT_EQ(3, window()->GetDoorPage()->getCurrentPageIndex());

    // A tap beside the window closes it; the plan is kept while the mode stays.
    host.tap(eng::Vec2(100, 400));
    EXPECT_FALSE(window()->isVisible());
    open();
    EXPECT_EQ(16, window()->GetShootPlan()[2]);
    host.tap(eng::Vec2(100, 400));
    EXPECT_FALSE(window()->isVisible());
    // A new mode rebuilds the pages with its grid and a random plan.
    ASSERT_TRUE(tap("btnSelect"));
    ASSERT_TRUE(tap("btnHard"));
    ASSERT_TRUE(tap("btnClose"));
    open();
    EXPECT_EQ(2, window()->GetPageMode());
    EXPECT_NE(nullptr, window()->GetSpotButton(0, 11));
    EXPECT_EQ(nullptr, window()->GetSpotButton(0, 12));
    EXPECT_EQ(std::vector<int>(5, -1), window()->GetShootPlan());
}

// The pages follow the mode only when the window opens: a mode changed and changed back while
// the window is closed leaves its pages and their plan as they were.
TEST_F(LuckyFootballAutoBetTest, AModeChangedBackBeforeTheWindowOpensKeepsThePlan)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    open();
    ASSERT_TRUE(tapSpot(2, 16));
    ASSERT_EQ(16, window()->GetShootPlan()[2]);
    host.tap(eng::Vec2(100, 400));
    ASSERT_FALSE(window()->isVisible());
    for (const char* mode : {"btnHard", "btnStandard"}) {
        ASSERT_TRUE(tap("btnSelect")) << mode;
        ASSERT_TRUE(tap(mode)) << mode;
        ASSERT_TRUE(tap("btnClose")) << mode;
    }
    EXPECT_EQ(0, window()->GetPageMode());
    EXPECT_EQ(16, window()->GetShootPlan()[2]);
    open();
    EXPECT_EQ(0, window()->GetPageMode());
    EXPECT_EQ(16, window()->GetShootPlan()[2]);
    EXPECT_NE(nullptr, window()->GetSpotButton(2, 16)->getChildByName("AimImg"));
}

// Count 1, one goal each: a goal is collected by itself and the auto bet ends when the coins
// have flown; a miss ends it at once.
TEST_F(LuckyFootballAutoBetTest, CountOneCollectsAGoalOrEndsOnAMiss)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    ASSERT_EQ(1000, room()->m_iBetMoney);
    ledger.scriptShots({true}, 1000, 0);
    ledger.scriptCollect();
    open();
    setTimes(1);
    ASSERT_TRUE(tap("StartBtn"));
    EXPECT_TRUE(room()->m_bAutoBet);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_FALSE(shown("btnAutoBet"));
    EXPECT_TRUE(shown("btnStopAuto"));
    EXPECT_TRUE(shown("StopBtnBG"));
    EXPECT_EQ("0", text("btnStopNum"));
    ASSERT_TRUE(playUntil([&] { return autoOver(); }));
    EXPECT_EQ(1u, sentCount(football::kShotReq));
    EXPECT_EQ(1u, sentCount(football::kCollectReq));
    EXPECT_EQ(ledger.coins(), room()->Coins());
    EXPECT_EQ(10500, room()->Coins());
    EXPECT_TRUE(shown("btnAutoBet"));
    EXPECT_FALSE(shown("btnStopAuto"));
    EXPECT_FALSE(shown("StopBtnBG"));
    EXPECT_EQ(0, lock());
    EXPECT_TRUE(view->GetSelectLayer()->IsSelectEnable());

    ledger.scriptShots({false}, 1000, 0);
    open();
    setTimes(1);
    ASSERT_TRUE(tap("StartBtn"));
    ASSERT_TRUE(playUntil([&] { return autoOver(); }));
    EXPECT_EQ(2u, sentCount(football::kShotReq));
    EXPECT_EQ(1u, sentCount(football::kCollectReq));
    EXPECT_EQ(ledger.coins(), room()->Coins());
    EXPECT_EQ(0, lock());
}

// Count 2 aiming for 3 goals with goal, goal, miss: the second series starts after the miss with
// the count shown 0, is collected at 3 goals, and the auto bet stops. The plan's spots are shot.
TEST_F(LuckyFootballAutoBetTest, CountTwoPlaysTwoSeriesWithThePlannedSpots)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    ledger.scriptShots({true, true, false, true, true, true}, 1000, 0);
    ledger.scriptCollect();
    open();
    ASSERT_TRUE(tapSpot(0, 17));
    ASSERT_TRUE(tapSpot(1, 6));
    setTimes(2);
    while (window()->GetRounds() < 3)
        ASSERT_TRUE(tap("addRoundBtn"));
    ASSERT_TRUE(tap("StartBtn"));
    ASSERT_EQ(3, room()->m_AutoBetInfo.m_iRounds);
    EXPECT_EQ("1", text("btnStopNum"));
    std::vector<int> spots;
    std::string numberInSecond;
    ASSERT_TRUE(playUntil([&] { return autoOver(); }, 40, [&] {
        if (view->IsCollectReq())
            return;
        spots.push_back(room()->m_iShootIndex);
        if (spots.size() == 4)
            numberInSecond = text("btnStopNum");
    }));
    EXPECT_EQ(6u, sentCount(football::kShotReq));
    EXPECT_EQ(1u, sentCount(football::kCollectReq));
    EXPECT_EQ("0", numberInSecond);
    ASSERT_EQ(6u, spots.size());
    EXPECT_EQ(17, spots[0]);
    EXPECT_EQ(6, spots[1]);
    EXPECT_EQ(17, spots[3]); // the plan again for the second series
    EXPECT_EQ(6, spots[4]);
    const std::vector<football::ShotRequest> shots = ledger.shots();
    const int steps[] = {0, 1, 2, 0, 1, 2};
    for (std::size_t i = 0; i < shots.size(); ++i)
        EXPECT_EQ(steps[i], shots[i].step) << i;
    EXPECT_EQ(ledger.coins(), room()->Coins());
    EXPECT_EQ(10000 - 1000 - 1000 + 4000, room()->Coins());
    EXPECT_EQ(-1, room()->m_AutoBetInfo.m_iTimes);
    EXPECT_EQ(0, lock());
}

// Aiming for five goals: the series won to its end is paid by the server, its trophy and coins
// shown, and the next series starts without a collect request.
TEST_F(LuckyFootballAutoBetTest, FiveGoalsPayTheSeriesAndTheNextOneStarts)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    ledger.scriptShots({true, true, true, true, true, false}, 1000, 0);
    open();
    setTimes(2);
    while (window()->GetRounds() < 5)
        ASSERT_TRUE(tap("addRoundBtn"));
    ASSERT_TRUE(tap("StartBtn"));
    int trophies = 0;
    ASSERT_TRUE(playUntil([&] { return autoOver(); }, 40, [&] {
        if (view->IsSeriesEnd())
            ++trophies;
    }));
    EXPECT_EQ(1, trophies);
    EXPECT_EQ(6u, sentCount(football::kShotReq));
    EXPECT_EQ(0u, sentCount(football::kCollectReq));
    EXPECT_EQ(0, ledger.shots().back().step);
    EXPECT_EQ(ledger.coins(), room()->Coins());
    EXPECT_EQ(10000 - 1000 + 10000 - 1000, room()->Coins());
    EXPECT_EQ(0, lock());
    EXPECT_FALSE(view->IsSeriesEnd());
}

// "max" runs until the player stops it; leaving, recharging and the menu are refused meanwhile.
TEST_F(LuckyFootballAutoBetTest, MaxRunsUntilStoppedAndBlocksLeavingAndRecharge)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    ledger.scriptShots({false, false, false, true, true}, 1000, 0);
    start("btnTimesMax", 1);
    EXPECT_TRUE(room()->m_bAutoMax);
    EXPECT_EQ("MAX!", text("btnStopNum")); // the layout's text, 4 characters
    ASSERT_TRUE(playUntil([&] { return view->IsResultHeld() && sentCount(football::kShotReq) == 4; }));

    // Meanwhile: no leaving, no recharge, no menu, no chooser.
    const std::size_t toastsBefore = toasts.size();
    view->CallBackQuitGame();
    EXPECT_EQ(0u, stored.count("LUCKY_FOOTBALL_TOTALMONEY"));
    EXPECT_TRUE(shown("StopBtnBG"));
    EXPECT_FALSE(tap("btnAddBat")); // under the touch guard
    view->GetGoldLayer()->OnClickAddBtn(nullptr);
    EXPECT_EQ(0, view->GetRechargeOpen());
    ASSERT_EQ(toastsBefore + 2, toasts.size());
    EXPECT_EQ(QZGameText::getInstance()->GetTextString(kGameId, 3), toasts[toastsBefore]);
    EXPECT_EQ(QZGameText::getInstance()->GetTextString(kGameId, 2), toasts[toastsBefore + 1]);
    ASSERT_TRUE(tap("btnMenu"));
    EXPECT_FALSE(view->GetMenu()->IsOpen());
    EXPECT_FALSE(view->GetSelectLayer()->IsSelectEnable());

    // Stopped by the player while the fourth shot flies: it ends by hand, nothing more is sent.
    ASSERT_TRUE(tap("btnStopAuto"));
    EXPECT_FALSE(room()->m_bAutoBet);
    EXPECT_FALSE(room()->m_bAutoMax);
    EXPECT_TRUE(shown("btnAutoBet"));
    EXPECT_FALSE(shown("StopBtnBG"));
    ASSERT_TRUE(playUntil([&] { return !view->IsResultHeld() && room()->m_iProgressIndex == 1; }));
    host.stepSeconds(0.5);
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(4u, sentCount(football::kShotReq));
    EXPECT_EQ(0u, sentCount(football::kCollectReq));
    EXPECT_EQ(0, lock());
    // The series goes on by hand and the player collects it.
    EXPECT_TRUE(view->IsCollectEnabled());
    ledger.scriptCollect();
    ASSERT_TRUE(tap("btnCollect"));
    ASSERT_TRUE(playUntil([&] { return !view->IsResultHeld() && room()->m_iProgressIndex == 0; }));
    EXPECT_EQ(ledger.coins(), room()->Coins());
    EXPECT_TRUE(view->GetSelectLayer()->IsSelectEnable());
}

// The coins run out: the first shot of a series the coins cannot cover stops the auto bet with
// the toast, nothing is sent and shots are refused until relief.
TEST_F(LuckyFootballAutoBetTest, AnAutoBetStopsWhenTheCoinsRunOut)
{
    standard.stakes = "100-500-1000-4000";
    standard.recommend = "0-100;1000-500;5000-4000";
    ledger.setTables(standard, challenge, hard);
    ledger.noticeOnEntry(0, 0);
    enter();
    ASSERT_EQ(4000, room()->m_iBetMoney);
    ledger.scriptShots({false, false}, 4000, 0);
    start("btnTimes50", 1);
    ASSERT_TRUE(playUntil([&] { return !room()->m_bAutoBet; }));
    EXPECT_EQ(2u, sentCount(football::kShotReq));
    EXPECT_EQ(2000, room()->Coins());
    EXPECT_EQ(ledger.coins(), room()->Coins());
    EXPECT_TRUE(view->IsBankrupt());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(QZGameText::getInstance()->GetTextString(kGameId, 4), toasts.back());
    EXPECT_TRUE(shown("btnAutoBet"));
    EXPECT_FALSE(shown("btnStopAuto"));
    EXPECT_FALSE(shown("StopBtnBG"));
    EXPECT_EQ(0, lock());
    host.stepSeconds(0.5);
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(2u, sentCount(football::kShotReq));
}

// A planned spot is shot only when it lies in the current grid: outside it is drawn at random;
// with no grid at all the auto bet stops and nothing is sent.
TEST_F(LuckyFootballAutoBetTest, PlanSpotsAreCheckedAgainstTheGrid)
{
    ledger.noticeOnEntry(0, 2);
    stored["LUCKY_FOOTBALL_TOTALMODE"] = 2;
    enter();
    ASSERT_EQ(2, room()->m_iDoorMode);
    ledger.scriptShots({false}, 500, 2);
    room()->m_AutoBetInfo.m_iTimes = 1;
    room()->m_AutoBetInfo.m_iRounds = 1;
    room()->m_vcShootPlan = {17, 40, -7};
    room()->m_bAutoBet = true;
    view->StartAutoBet();
    ASSERT_TRUE(host.pumpUntil([&] { return sentCount(football::kShotReq) == 1; }));
    EXPECT_GE(room()->m_iShootIndex, 0);
    EXPECT_LT(room()->m_iShootIndex, 11);
    ASSERT_TRUE(playUntil([&] { return autoOver(); }));
    EXPECT_EQ(1u, sentCount(football::kShotReq));

    // No grid (a mode outside 0 to 2): no shot, the auto bet stops cleanly.
    room()->m_iDoorMode = 7;
    room()->m_AutoBetInfo.m_iTimes = 3;
    room()->m_vcShootPlan = {2};
    room()->m_bAutoBet = true;
    view->StartAutoBet();
    EXPECT_FALSE(room()->m_bAutoBet);
    EXPECT_TRUE(shown("btnAutoBet"));
    host.stepSeconds(0.3);
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(1u, sentCount(football::kShotReq));
    EXPECT_EQ(0, lock());
}

} // namespace
} // namespace footballscreen
