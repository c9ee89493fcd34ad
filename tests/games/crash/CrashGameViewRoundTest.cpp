#include "tests/games/crash/CrashViewFixture.h"
#include "support/Recorders.h"

#include "engine/2d/Scale9Sprite.h"

namespace crashview {
namespace {

using Panel = CrashGameBetWin;

// A round played by taps on both panels: slot 0 cashed out by hand, slot 1 riding to the crash;
// the coins equal the server's ledger after the round and the hold is back at 0.
TEST_F(CrashViewTest, ARoundWithACashOutAndALossKeepsTheCoinsWithTheLedger)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    // 10000 coins and the list 100, 500, 1000, 5000: both slots recommend 5000; take 1000 and 500.
    ASSERT_EQ(5000, room()->m_vcSlots[0].llAmount);
    tapStepper(0, "btnReduceBetMoney");
    tapStepper(1, "btnReduceBetMoney");
    tapStepper(1, "btnReduceBetMoney");
    ASSERT_EQ(1000, room()->m_vcSlots[0].llAmount);
    ASSERT_EQ(500, room()->m_vcSlots[1].llAmount);

    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    // Free: the bet button is white and touchable with its picture.
    eng::ui::Button* bet = button(0, "btnBet");
    EXPECT_TRUE(bet->isTouchEnabled());
    EXPECT_EQ(255, bet->getColor().r);
    EXPECT_TRUE(bet->getRendererNormal()->isVisible());
    tapBet(0);
    tapBet(1);
    ASSERT_TRUE(playUntil([&] { return crashServer.bet(0).live && crashServer.bet(1).live; }));
    settle();
    EXPECT_EQ(kCoins - 1500, coins());
    EXPECT_EQ(Panel::kPlaced, panel(0)->GetState());
    // Placed: the button stays, grey and untouchable, without its picture; "Bet Placed" shows.
    EXPECT_TRUE(bet->isVisible());
    EXPECT_FALSE(bet->isTouchEnabled());
    EXPECT_EQ(158, bet->getColor().r);
    EXPECT_FALSE(bet->getRendererNormal()->isVisible());
    EXPECT_TRUE(eng::test::findOne(panel(0), "lblPlaced")->isVisible());
    // A second tap in the same betting time lands on the tip area over the placed bet: text 6, no bet.
    eng::Node* tips = eng::test::findOne(panel(0), "btnTips");
    ASSERT_TRUE(host.tapAt(eng::test::worldRect(button(0, "btnBet")).origin + eng::Vec2(20, 20), tips));
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(text(6), toasts.back());
    settle();
    EXPECT_EQ(2u, sentCrash(0xA004).size());
    const std::string first = sentCrash(0xA004)[0];
    EXPECT_EQ(0, I32(first, 12));
    EXPECT_EQ(0, I32(first, 16)); // automatic cash-out off
    EXPECT_EQ(1000, I64(first, 24));

    crashServer.stopBetting();
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 2; }));
    EXPECT_EQ(Panel::kFlying, panel(0)->GetState());
    EXPECT_EQ(Panel::kFlying, panel(1)->GetState());
    crashServer.fly(100, 0);
    crashServer.fly(250, 300);
    ASSERT_TRUE(playUntil([&] { return room()->m_fShownRatio >= 250; }));
    EXPECT_LE(room()->m_fShownRatio, 250.0f); // never above the server's value
    // The running amount follows the shown multiplier at the next report.
    crashServer.fly(250, 330);
    ASSERT_TRUE(playUntil([&] { return panel(0)->GetShownValue() == 2500; }));

    // Cash-out by hand on the panel's button.
    ASSERT_TRUE(tapButton(0, "btnCollectBet"));
    // The coins fly from the panel's position + (280, 20) to 70 points left of the coins label's
    // position, both taken in world coordinates.
    ASSERT_TRUE(playUntil([&] { return crashView->getChildByName("collectCoinEnd") != nullptr; }));
    eng::Node* label = crashView->GetCoinsLabel();
    const eng::Vec2 to = label->getParent()->convertToWorldSpace(label->getPosition()) - eng::Vec2(70, 0);
    const eng::Vec2 from = panel(0)->getParent()->convertToWorldSpace(panel(0)->getPosition() + eng::Vec2(280, 20));
    eng::Node* startBurst = crashView->getChildByName("collectCoinStart");
    ASSERT_NE(nullptr, startBurst);
    EXPECT_TRUE(startBurst->getPosition().fuzzyEquals(crashView->convertToNodeSpace(from), 0.5f));
    const eng::Vec2 endAt = crashView->getChildByName("collectCoinEnd")->getPosition();
    EXPECT_TRUE(endAt.fuzzyEquals(crashView->convertToNodeSpace(to), 0.5f)) << endAt.x << "," << endAt.y;
    ASSERT_TRUE(playUntil([&] { return crashView->GetTargetCoins() == 0 && coins() == kCoins - 1500 + 2500; }));
    ASSERT_EQ(1u, sentCrash(0xA007).size());
    EXPECT_EQ(250, I32(sentCrash(0xA007)[0], 16));
    EXPECT_TRUE(room()->m_vcSlots[0].bCashed);
    EXPECT_EQ(2500, panel(0)->m_llLastWin);

    // Slot 1 rides to the crash at 3.10x: the count-up reaches it, then the explosion frees the hold.
    crashServer.crash(310, 600);
    ASSERT_TRUE(playUntil([&] { return lock() == 0 && crashView->GetEffect()->GetCrashTime() == 0 &&
                                       room()->m_fShownRatio >= 310; }));
    crashServer.endRound();
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 3; }));
    settle();
    EXPECT_EQ(crashServer.ledger(), coins());
    EXPECT_EQ(kCoins - 1500 + 2500, crashServer.ledger());
    EXPECT_EQ(std::string("11K"), coinsText());
    EXPECT_EQ(0, lock());
    EXPECT_EQ(Panel::kFree, panel(1)->GetState());
    EXPECT_EQ(std::vector<int32_t>({310}), room()->m_vcHistory);
    // Leaving is allowed again and the bet choice is stored.
    EXPECT_EQ("2,1000;1,1000", stored["CRASH_GAME_BET_INFO"]);
}

// The largest multiplier shows as a float one past the int range; the cash-out still sends the largest int.
TEST_F(CrashViewTest, ACashOutAtTheLargestMultiplierSendsTheLargestRatio)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    tapBet(0);
    ASSERT_TRUE(playUntil([&] { return crashServer.bet(0).live; }));
    settle();
    crashServer.stopBetting();
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 2; }));
    crashServer.fly(INT32_MAX, 300);
    ASSERT_TRUE(playUntil([&] { return room()->m_fShownRatio >= static_cast<float>(INT32_MAX); }));
    ASSERT_TRUE(tapButton(0, "btnCollectBet"));
    ASSERT_TRUE(playUntil([&] { return sentCrash(0xA007).size() == 1u; }));
    EXPECT_EQ(INT32_MAX, I32(sentCrash(0xA007)[0], 16));
}

// A refused bet: text 3, the refund, panel 0 and leaving allowed; the ledger stays in step.
TEST_F(CrashViewTest, ARefusedBetIsRefundedAndLeavesNoLiveBet)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    crashServer.refuseNextBet(0);
    tapBet(0);
    ASSERT_TRUE(playUntil([&] { return !toasts.empty(); }));
    settle();
    EXPECT_EQ(text(3), toasts.back());
    EXPECT_EQ(kCoins, coins());
    EXPECT_EQ(crashServer.ledger(), coins());
    EXPECT_EQ(Panel::kFree, panel(0)->GetState());
    EXPECT_FALSE(room()->m_vcSlots[0].bPlaced);
    // No live bet: the menu's exit leaves (the lobby hears of it), no text 2.
    toasts.clear();
    {
        eng::RefPtr<CrashGameView> keep(crashView);
        ASSERT_NO_FATAL_FAILURE(tapMenuExit());
        EXPECT_TRUE(host.runUntil([&] { return crashView->getParent() == nullptr; }, 10));
        crashView = nullptr;
    }
    EXPECT_TRUE(std::find(toasts.begin(), toasts.end(), text(2)) == toasts.end());
}

// Leave and shop guards while a bet rides.
TEST_F(CrashViewTest, LeavingAndTheShopAreRefusedWhileABetRides)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    tapBet(1);
    ASSERT_TRUE(playUntil([&] { return crashServer.bet(1).live; }));
    settle();
    ASSERT_NO_FATAL_FAILURE(tapMenuExit());
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(text(2), toasts.back());
    host.step(3);
    EXPECT_NE(nullptr, crashView->getParent());
    toasts.clear();
    ASSERT_TRUE(host.tapOn(eng::test::findOne(crashView, "btnShop")));
    ASSERT_EQ(1u, toasts.size());
    EXPECT_EQ(text(2), toasts.back());
}

// A finger held for 14 ticks of 1/30 s starts the automatic bet, 13 is a tap.
TEST_F(CrashViewTest, AHoldOfFourteenTicksStartsTheAutomaticBet)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    struct Case {
        int slot;
        int ticks;
        bool autoBet;
    } cases[] = {{0, 13, false}, {1, 14, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        const eng::Rect rect = eng::test::worldRect(button(c.slot, "btnBet"));
        const eng::Vec2 at(rect.getMidX(), rect.getMidY());
        host.press(4, at);
        ASSERT_TRUE(panel(c.slot)->IsHolding()) << "the press went elsewhere";
        ASSERT_TRUE(host.runUntil([&] { return panel(c.slot)->GetHoldTicks() >= c.ticks; }, 60, 1.0f / 30));
        EXPECT_EQ(c.ticks, panel(c.slot)->GetHoldTicks());
        EXPECT_NE(nullptr, eng::test::findOne(panel(c.slot), "BetBtnAni")); // the hold effect from the tick of count 1
        EXPECT_NE(nullptr, eng::test::findOne(panel(c.slot), "BetBtnYaAni"));
        panel(c.slot)->SetBtnState(Panel::kFlying); // dropped while held
        EXPECT_NE(Panel::kFlying, panel(c.slot)->GetState());
        host.release(4, at);
        EXPECT_EQ(nullptr, eng::test::findOne(panel(c.slot), "BetBtnAni"));
        EXPECT_EQ(c.autoBet, room()->m_vcSlots[c.slot].bAutoBet);
        const int state = c.autoBet ? Panel::kAutoBet : Panel::kPlaced;
        ASSERT_TRUE(playUntil([&] { return crashServer.bet(c.slot).live && panel(c.slot)->GetState() == state; }));
        EXPECT_EQ(c.autoBet, room()->m_vcSlots[c.slot].bAutoBet);
    }
}

// A server-side automatic cash-out; a bet queued in flight is sent at the next start.
TEST_F(CrashViewTest, TheServersAutomaticCashOutAndAQueuedBet)
{
    crash::TableInfo table;
    table.steps = "100,10;200,800";
    ASSERT_NO_FATAL_FAILURE(enterCrash(table));
    tapStepper(0, "btnReduceRatio"); // 10.00x less the step of 200: 2.00x
    ASSERT_EQ(200, room()->m_vcSlots[0].iAutoRatio);
    ASSERT_TRUE(tapButton(0, "btnAutoRatio")); // the switch: automatic cash-out on
    ASSERT_TRUE(room()->m_vcSlots[0].bAutoCashOut);
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
    tapBet(0);
    ASSERT_TRUE(playUntil([&] { return crashServer.bet(0).live; }));
    EXPECT_EQ(200, I32(sentCrash(0xA004)[0], 16));
    crashServer.stopBetting();
    crashServer.fly(100, 0);
    // Queued while flying.
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 2; }));
    tapBet(1);
    ASSERT_TRUE(playUntil([&] { return room()->m_vcSlots[1].bQueued; }));
    EXPECT_EQ(room()->m_vcSlots[1].llAmount, room()->m_llWaitingMoney);
    EXPECT_EQ(Panel::kPlaced, panel(1)->GetState());
    crashServer.fly(210, 300);
    ASSERT_TRUE(playUntil([&] { return crashServer.bet(0).won && crashView->GetTargetCoins() == 0 &&
                                       coins() == crashServer.ledger(); }));
    crashServer.crash(220, 400);
    crashServer.endRound();
    ASSERT_TRUE(playUntil([&] { return room()->GetState() == 3; }));
    const std::size_t bets = sentCrash(0xA004).size();
    crashServer.startBetting(5);
    ASSERT_TRUE(playUntil([&] { return sentCrash(0xA004).size() == bets + 1; }));
    EXPECT_EQ(1, I32(sentCrash(0xA004).back(), 12));
    EXPECT_FALSE(room()->m_vcSlots[1].bQueued);
    EXPECT_EQ(0, room()->m_llWaitingMoney);
}

// A win notice that comes twice is credited once: the coins stay with the server's 15,000 (not
// 25,000), the second is dropped with a log line, and the next round's win is credited again.
TEST_F(CrashViewTest, AWinNoticeThatComesTwiceIsCreditedOnce)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    ASSERT_EQ(5000, room()->m_vcSlots[0].llAmount);
    struct Round {
        int ratio;
        int64_t ledger;
        int wins;
    } rounds[] = {{200, 15000, 1}, {300, 25000, 2}};
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.ratio);
        crashServer.startBetting(5);
        ASSERT_TRUE(playUntil([&] { return room()->GetState() == 1; }));
        tapBet(0);
        ASSERT_TRUE(playUntil([&] { return crashServer.bet(0).live; }));
        crashServer.stopBetting();
        crashServer.fly(100, 0);
        crashServer.fly(r.ratio, 300);
        ASSERT_TRUE(playUntil([&] { return room()->m_fShownRatio >= r.ratio && panel(0)->GetState() == Panel::kFlying; }));
        crashServer.fly(r.ratio, 330);
        ASSERT_TRUE(playUntil([&] { return panel(0)->GetShownValue() == 5000 * r.ratio / 100; }));
        eng::test::LogRecorder log;
        crashServer.repeatNextWin();
        ASSERT_TRUE(tapButton(0, "btnCollectBet"));
        ASSERT_TRUE(playUntil([&] { return crashServer.bet(0).won && allFedWritten(); }));
        settle();
        ASSERT_TRUE(playUntil([&] { return crashView->GetTargetCoins() == 0; }));
        EXPECT_EQ(r.ledger, crashServer.ledger());
        EXPECT_EQ(crashServer.ledger(), coins());
        EXPECT_EQ(5000 * r.ratio / 100, panel(0)->m_llLastWin);
        EXPECT_EQ(r.wins, UserInfoModel::getInstance()->m_mapGameInfo[1002].iWinNum);
        EXPECT_EQ(1, log.count("HandleResultNotice: slot 0 already settled this round; dropped"));
        crashServer.crash(r.ratio + 50, 600);
        crashServer.endRound();
        ASSERT_TRUE(playUntil([&] { return room()->GetState() == 3 && lock() == 0; }));
        settle();
        EXPECT_EQ(crashServer.ledger(), coins());
    }
    EXPECT_EQ(std::string("25K"), coinsText());
}

// Joining a flying room: up to 1737 hundredths start the climb there (and the climb's end turns
// it to cruising), from 1738 the cruising loop at once. The flight ticks and the rocket are read in
// frames of no time (as the snapshot was applied), the rest after time has run.
TEST_F(CrashViewTest, JoiningAFlightPicksTheRocketByTheFlightTime)
{
    struct Case {
        int time;
        bool cruisingAtJoin;
        int ticks;
        int64_t coins;
    } cases[] = {{1700, false, 510, 7700}, {1738, true, 480, 7738}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        crash::TableInfo table;
        table.state = 2;
        table.time = c.time;
        table.ratio = 180;
        table.hasBet[0] = 1;
        table.amount[0] = 500;
        table.autoRatio[0] = 300;
        table.coins = c.coins;
        if (c.time == 1700) {
            ASSERT_NO_FATAL_FAILURE(enterCrash(table));
        } else {
            feedCrash(crash::tableInfo(table));
            ASSERT_TRUE(host.pumpUntil([&] { return coins() == c.coins; }));
        }
        eng::Node* rocket = crashView->GetEffect()->GetRocketNode();
        EXPECT_EQ(c.ticks, crashView->GetEffect()->GetFlightTicks());
        EXPECT_EQ(c.cruisingAtJoin, rocket->getChildByName("KeepRocketAni") != nullptr);
        EXPECT_NE(nullptr, rocket->getChildByName("FlyRocketAni")); // the first join's climb
        settle();
        EXPECT_EQ(2, room()->GetState());
        EXPECT_EQ(c.coins, coins());
        EXPECT_EQ(Panel::kFlying, panel(0)->GetState());
        EXPECT_TRUE(room()->m_vcSlots[0].bAutoCashOut);
        EXPECT_EQ(300, room()->m_vcSlots[0].iAutoRatio) << "the server's ratio of the held bet";
        // Half a second on, the climb from 17.00 s has ended: both cruise, the climb hidden.
        ASSERT_NE(nullptr, rocket->getChildByName("KeepRocketAni"));
        EXPECT_FALSE(rocket->getChildByName("FlyRocketAni")->isVisible());
    }
}

// A join exactly at the climb's end turns to cruising at once.
TEST_F(CrashViewTest, JoiningAtTheClimbsEndCruises)
{
    crash::TableInfo table;
    table.state = 2;
    table.time = 1737;
    table.ratio = 180;
    ASSERT_NO_FATAL_FAILURE(enterCrash(table));
    eng::Node* rocket = crashView->GetEffect()->GetRocketNode();
    EXPECT_NE(nullptr, rocket->getChildByName("KeepRocketAni"));
    EXPECT_EQ(480, crashView->GetEffect()->GetFlightTicks());
}

// Reports at 1.00x while the rocket is already up leave its flight ticks counting on.
TEST_F(CrashViewTest, ARocketAlreadyUpKeepsCountingItsFlightTicks)
{
    ASSERT_NO_FATAL_FAILURE(enterCrash());
    feedCrash(crash::gameState(100, 0));
    ASSERT_TRUE(host.pumpUntil([&] {
        return crashView->GetEffect()->GetRocketNode()->getChildByName("FlyRocketAni") != nullptr;
    }));
    host.stepSeconds(1.0f);
    const int ticks = crashView->GetEffect()->GetFlightTicks();
    ASSERT_GE(ticks, 20);
    feedCrash(crash::gameState(100, 100));
    ASSERT_TRUE(allFedWritten());
    settle();
    EXPECT_GE(crashView->GetEffect()->GetFlightTicks(), ticks) << "the second report started the ticks again";
}

} // namespace
} // namespace crashview
