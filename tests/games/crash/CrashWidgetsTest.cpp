// The crash screen's widgets on the entered view: effects, panels and history, by table.
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "games/crash/CrashGameHistory.h"
#include "games/crash/CrashGameRankItem.h"
#include "games/crash/CrashGameRankWin.h"
#include "tests/games/crash/CrashViewFixture.h"

namespace crashview {
namespace {

using ns_crash_game::CrashGameEffect;
using ns_crash_game::CrashGameHistory;
using Panel = CrashGameBetWin;

TEST(CrashTables, MultiplierTextsAndChips)
{
    struct Case {
        int ratio;
        const char* text;
        const char* chip;
    } cases[] = {{150, "1.50", "Crash_add_blue.png"},   {250, "2.50", "Crash_add_green.png"},
                 {1000, "10.00", "Crash_add_gold.png"}, {12345, "123", "Crash_add_gold.png"},
                 {600000, "5000", "Crash_add_gold.png"}, {199, "1.99", "Crash_add_blue.png"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, CrashGameHistory::RatioText(c.ratio)) << c.ratio;
        EXPECT_EQ(c.chip, CrashGameHistory::ChipPicture(c.ratio)) << c.ratio;
    }
    // The strip keeps at least one chip on narrow windows.
    EXPECT_EQ(13, CrashGameHistory::StripCount(1680));
    EXPECT_EQ(13, CrashGameHistory::StripCount(2400));
    EXPECT_EQ(6, CrashGameHistory::StripCount(1280));
    EXPECT_EQ(1, CrashGameHistory::StripCount(400));
}

TEST(CrashTables, MilestonesShowOncePerFlightWithinTheirWindow)
{
    struct Case {
        int shown;
        int lastBefore;
        const char* banner;
    } cases[] = {{200, 0, "01_NOTBAD"}, {220, 0, "01_NOTBAD"}, {221, 0, ""},      {230, 0, ""},
                 {215, 200, ""},        {1010, 500, "05_PERFECT"}, {1011, 500, ""}, {100100, 50000, "10_TREMENDOUS"},
                 {51200, 10000, "09_STUNNING"}};
    for (const Case& c : cases) {
        int last = c.lastBefore;
        EXPECT_EQ(c.banner, CrashGameEffect::Milestone(c.shown, last)) << c.shown;
    }
}

TEST(CrashTables, ExplosionAndFigurePositions)
{
    EXPECT_EQ(eng::Vec2(0, 0), CrashGameEffect::BoomPosition(0));
    EXPECT_EQ(eng::Vec2(612, 331), CrashGameEffect::BoomPosition(2000));
    EXPECT_EQ(eng::Vec2(612, 331), CrashGameEffect::BoomPosition(1737));
    const eng::Vec2 figure = CrashGameEffect::FigurePosition(150);
    EXPECT_NEAR(238.46f, figure.x, 0.01f);
    EXPECT_NEAR(45.0f, figure.y, 0.01f);
    EXPECT_EQ(eng::Vec2(612, 331), CrashGameEffect::FigurePosition(480));
}

// The panels' amount and automatic cash-out steps on the entered view, by taps on the steppers.
TEST_F(CrashViewTest, AmountsWrapAndRatiosStep)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    auto& slot = room()->m_vcSlots[0];
    // 100, 500, 1000, 5000 with 10000 coins: adding at the last wraps to the first.
    ASSERT_EQ(3, slot.iIndex);
    tapStepper(0, "btnAddBetMoney");
    EXPECT_EQ(0, slot.iIndex);
    // Reducing at the first wraps to the highest affordable.
    room()->m_stSelf.m_llMoney = 700;
    tapStepper(0, "btnReduceBetMoney");
    EXPECT_EQ(1, slot.iIndex);
    tapStepper(0, "btnAddBetMoney"); // 1000 is above 700 coins: index 0
    EXPECT_EQ(0, slot.iIndex);
    ASSERT_TRUE(tapButton(0, "btnMaxBet"));
    EXPECT_EQ(1, slot.iIndex);
    EXPECT_EQ(500, slot.llAmount);

    // Steps "100,10;200,50;1000,100": 101 -> 110 -> 120; 110 -> 101; below 1.00x wraps; above 5000x wraps.
    struct Case {
        int from;
        bool add;
        int to;
    } cases[] = {{101, true, 110}, {110, true, 120}, {250, true, 300}, {1000, true, 1100}, {110, false, 101},
                 {120, false, 110}, {1000, false, 950}, {105, false, 500000}, {499950, true, 101}};
    for (const Case& c : cases) {
        slot.iAutoRatio = c.from;
        tapStepper(0, c.add ? "btnAddRatio" : "btnReduceRatio");
        EXPECT_EQ(c.to, slot.iAutoRatio) << c.from << (c.add ? " +" : " -");
    }
}

// A cash-out by hand never claims more than the automatic one.
TEST_F(CrashViewTest, AManualCashOutIsCappedByTheAutomaticOne)
{
    struct Case {
        bool autoOn;
        int autoRatio;
        int sent;
    } cases[] = {{true, 200, 200}, {true, 500, 347}, {false, 200, 347}};
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    for (const Case& c : cases) {
        auto& slot = room()->m_vcSlots[0];
        slot.bPlaced = true;
        slot.bCashed = false;
        slot.bAutoCashOut = c.autoOn;
        slot.iAutoRatio = c.autoRatio;
        room()->m_fShownRatio = 347.6f;
        const std::size_t before = sentCrash(0xA007).size();
        crashView->CallBackCollect(0);
        crashView->CallBackCollect(0); // already cashed: nothing more
        ASSERT_TRUE(host.pumpUntil([&] { return sentCrash(0xA007).size() == before + 1; }));
        settle();
        EXPECT_EQ(before + 1, sentCrash(0xA007).size());
        EXPECT_EQ(c.sent, I32(sentCrash(0xA007).back(), 16));
    }
}

// The eleven coins of a win's flight: coin i waits d(i) ticks of 1/30 s (coin 0 only its growth
// to full size), then flies for t(i) and is gone; each leaves at full size and lands at 0.8.
TEST_F(CrashViewTest, TheWinsCoinsLeaveAndLandOnTheirTicks)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    const eng::Vec2 from = crashView->convertToWorldSpace(eng::Vec2(300, 200));
    const eng::Vec2 to = crashView->convertToWorldSpace(eng::Vec2(900, 700));
    crashView->PlayCollectCoinAni(from, to, 0);
    std::vector<eng::Node*> coins;
    for (eng::Node* child : crashView->getChildren())
        if (child->getName() == "collectCoin")
            coins.push_back(child);
    ASSERT_EQ(11u, coins.size());
    std::vector<eng::RefPtr<eng::Node>> keep(coins.begin(), coins.end());
    const int waits[11] = {1, 2, 4, 6, 8, 10, 12, 15, 18, 22, 26};
    const int flights[11] = {22, 22, 22, 22, 22, 22, 22, 25, 25, 27, 31};
    std::vector<int> left(11, -1), gone(11, -1);
    std::vector<float> scaleAtLeave(11, 0);
    host.step(1, 1.0f / 60); // samples half a tick after each tick
    for (int tick = 0; tick < 70; ++tick) {
        for (int i = 0; i < 11; ++i) {
            if (gone[i] < 0 && !coins[static_cast<std::size_t>(i)]->getParent())
                gone[i] = tick;
            if (left[i] < 0 && !coins[static_cast<std::size_t>(i)]->getPosition().fuzzyEquals(eng::Vec2(300, 200), 1e-4f)) {
                left[i] = tick;
                scaleAtLeave[i] = coins[static_cast<std::size_t>(i)]->getScale();
            }
        }
        host.step(1, 1.0f / 30);
    }
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(waits[i], left[i]);
        EXPECT_EQ(waits[i] + flights[i], gone[i]);
        EXPECT_NEAR(1.0f, scaleAtLeave[i], 0.02f);
    }
}

// A crash reported while the text counts up leaves the count-up's timer on its beat.
TEST_F(CrashViewTest, ACrashReportKeepsTheCountUpOnItsBeat)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    CrashGameEffect* effect = crashView->GetEffect();
    auto countUp = [&]() -> const ns_crash_game::CrashGameEffect::TimerElement* {
        for (const auto& timer : effect->GetTimers())
            if (timer.id == CrashGameEffect::kRatioTimer && !timer.done)
                return &timer;
        return nullptr;
    };
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    crashServer.stopBetting();
    crashServer.fly(100, 0);
    crashServer.fly(250, 300);
    ASSERT_TRUE(playUntil([&] { return room()->m_iTargetRatio == 250 && countUp(); }));
    host.step(3);
    const unsigned restarts = countUp()->restarts;
    crashServer.crash(400, 600);
    ASSERT_TRUE(playUntil([&] { return effect->GetCrashTime() > 0; }));
    ASSERT_NE(nullptr, countUp());
    EXPECT_EQ(restarts, countUp()->restarts);
    ASSERT_TRUE(playUntil([&] { return lock() == 0 && effect->GetCrashTime() == 0; }));
    EXPECT_EQ(400.0f, room()->m_fShownRatio);
}

// A crash at 1.00x explodes at once; a small win still counts up to its end.
TEST_F(CrashViewTest, CrashAtOneExplodesAtOnceAndSmallWinsCountUp)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    crashServer.startBetting(5);
    crashServer.stopBetting();
    crashServer.crash(100, 0);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 2 && room()->m_iFlightTime == 0 && lock() == 0 &&
                                       !crashView->GetEffect()->GetRocketNode()->getChildrenCount(); }));
    settle();
    EXPECT_EQ(0, lock());

    // A win of 7 coins: a step of at least 1 ends the count-up.
    room()->m_vcSlots[1].bPlaced = true;
    room()->m_vcSlots[1].llAmount = 5;
    const int64_t before = coins();
    feedCrash(crash::resultNotice(0, 1, 7));
    ASSERT_TRUE(playUntil([&] { return crashView->GetTargetCoins() == 0 && coins() == before + 7; }));
    // 1000 coins: 50 per tick.
    room()->m_vcSlots[0].bPlaced = true;
    feedCrash(crash::resultNotice(0, 0, 1000));
    ASSERT_TRUE(playUntil([&] { return crashView->GetTargetCoins() > 0; }));
    EXPECT_EQ(50, crashView->GetCoinStep());
    // The server's coins stop a running count-up.
    room()->m_stSelf.m_iUserID = bettingview::kOwnId; // as the player record set it
    feedCrash(bettingview::betting::refreshUser(4321, 0));
    ASSERT_TRUE(playUntil([&] { return coins() == 4321; }));
    settle();
    EXPECT_EQ(4321, coins());
    EXPECT_EQ(0, crashView->GetTargetCoins());
}

// A countdown of 5 s plays its sounds and shows 05.00 then 00.00; the history strip fills.
TEST_F(CrashViewTest, CountdownAndHistoryStrip)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    CrashGameEffect* effect = crashView->GetEffect();
    ASSERT_NE(nullptr, effect->GetCountdownLabel());
    EXPECT_EQ(std::string("05.00"), effect->GetCountdownLabel()->getString());
    EXPECT_TRUE(effect->GetStartPicture()->isVisible());
    ASSERT_TRUE(playUntil([&] { return effect->GetCountdown() == 0; }, 900));
    EXPECT_EQ(nullptr, effect->GetCountdownLabel());

    feedCrash(crash::historyRatio(250, 0, {150, 250, 1000, 0, 12345, 600000, 180}));
    ASSERT_TRUE(playUntil([&] { return !crashView->GetHistory()->GetStripChips().empty(); }));
    const auto& strip = crashView->GetHistory()->GetStripChips();
    ASSERT_EQ(6u, strip.size()); // 1280 points wide
    EXPECT_EQ(std::string("Crash_add_blue.png"), strip[0]->getName()); // the newest, 180
    EXPECT_FLOAT_EQ(-116, strip[0]->getPositionX());
    EXPECT_FLOAT_EQ(316, crashView->GetHistory()->GetMoreButton()->getPositionX());
    EXPECT_EQ(6u, crashView->GetHistory()->GetPanelChips().size());
    EXPECT_EQ(std::string("2.50x"), crashView->GetHistory()->GetMaxLabel(0)->getString());
    EXPECT_EQ(std::string("00.00x"), crashView->GetHistory()->GetMaxLabel(1)->getString());
}

// The betting time is the server's end minus its start, however long; a notice and a snapshot
// alike. Only a negative one counts as none.
TEST_F(CrashViewTest, ALongBettingTimeIsTakenAsTheServerGivesIt)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    struct Case {
        int start, end, countdown;
    } cases[] = {{100, 4100, 4000}, {0, 7200, 7200}, {50, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        feedCrash(crash::startBet(c.start, c.end));
        ASSERT_TRUE(allFedWritten());
        settle();
        EXPECT_EQ(c.countdown, room()->m_iCountdown);
    }
    crash::TableInfo table;
    table.state = 1;
    table.time = 5400;
    feedCrash(crash::tableInfo(table));
    ASSERT_TRUE(allFedWritten());
    settle();
    EXPECT_EQ(5400, room()->m_iCountdown);
    EXPECT_GT(crashView->GetEffect()->GetCountdown(), 5399 * 1000) << "the countdown runs from there";
}

// The screen's sprite sheets come in 32-bit RGBA whatever the default is; the default is left as
// it was.
TEST_F(CrashViewTest, TheSheetsLoadInThirtyTwoBitColourAndTheDefaultStays)
{
    eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("images/crash_game_bet.plist");
    eng::TextureCache::getInstance()->removeTextureForKey("images/crash_game_bet.png");
    eng::Texture2D::setDefaultAlphaPixelFormat(eng::PixelFormat::RGBA4444);
    enterCrash();
    const eng::PixelFormat after = eng::Texture2D::getDefaultAlphaPixelFormat();
    eng::Texture2D::setDefaultAlphaPixelFormat(eng::PixelFormat::RGBA8888);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(eng::PixelFormat::RGBA4444, after);
    eng::Texture2D* sheet = eng::TextureCache::getInstance()->getTextureForKey("images/crash_game_bet.png");
    ASSERT_NE(nullptr, sheet);
    EXPECT_EQ(eng::PixelFormat::RGBA8888, sheet->getPixelFormat());
}

} // namespace
} // namespace crashview

namespace crashview {
namespace {

std::vector<crash::RankRow> Bettors(int count)
{
    std::vector<crash::RankRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({"Player" + std::to_string(i), 0, 1, 100 + i, 0, 500});
    return rows;
}

// The ranking on the second socket: rows only from a full list of eight during betting; during
// the flight a row with a win switches to its multiplier and win.
TEST_F(CrashViewTest, RankingRowsNeedEightBettorsAndShowWinsInFlight)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    ns_crash_game::CrashGameRankWin* rank = crashView->GetRankWin();
    server.second().feed(eng::test::tcpFrame(crash::betRank(7, 3500, Bettors(7))));
    settle();
    EXPECT_TRUE(rank->GetItems().empty());
    server.second().feed(eng::test::tcpFrame(crash::betRank(8, 4000, Bettors(8))));
    ASSERT_TRUE(playUntil([&] { return rank->GetItems().size() == 8; }));
    EXPECT_TRUE(rank->IsArranged());

    crashServer.stopBetting();
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 2; }));
    std::vector<crash::RankRow> rows = Bettors(8);
    rows[2].win = 1250;
    rows[2].ratio = 250;
    server.second().feed(eng::test::tcpFrame(crash::betRank(8, 4000, rows)));
    ASSERT_TRUE(playUntil([&] { return rank->GetItems()[2]->GetInfo().llWin == 1250; }));
    auto* ratio = dynamic_cast<eng::ui::Text*>(eng::test::findOne(rank->GetItems()[2], "txtRatio"));
    ASSERT_NE(nullptr, ratio);
    EXPECT_EQ(std::string("x2.50"), ratio->getString());
    EXPECT_TRUE(ratio->isVisible());
}

} // namespace
} // namespace crashview
