// Rounds of bacca vudu played by taps against the scripted server.
#include "BaccaViewFixture.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextBMFont.h"
#include "games/bacca_vudu/BaccaVuduCards.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Recorders.h"

using namespace baccaview;

namespace {

std::string Text(int line) { return QZGameText::getInstance()->GetTextString(kGameId, line); }

int Sounds(const eng::test::AudioRecorder& audio, const std::string& file)
{
    int n = 0;
    for (const auto& entry : audio.entries())
        n += entry.call == "play2d" && entry.file.find(file) != std::string::npos;
    return n;
}

} // namespace

// Chip 1 chosen, two taps on area 0, one each on areas 1 and 2: the deal of 25 cards, the reveal,
// area 0 paid three times, area 1's stake back, area 2 taken; the coins are the server's.
TEST_F(BaccaViewTest, ARoundByTapsIsDealtRevealedAndSettledToTheServersCoins)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(authens, std::vector<int>{0});
    ASSERT_NO_FATAL_FAILURE(startRound());
    ASSERT_TRUE(tapChip(1));
    EXPECT_EQ(room()->m_iSelectIndex, 1);
    for (int area : {0, 0, 1, 2})
        ASSERT_TRUE(tapArea(area)) << area;
    ASSERT_TRUE(betsAnswered(4));
    EXPECT_EQ(bacca.ownBets(), (bacca::Areas{400, 200, 200, 0}));
    EXPECT_EQ(room()->m_llSelfBet[0], 400);
    EXPECT_EQ(coins(), bacca.coins());
    EXPECT_EQ(coinsText(), "9.2K");
    EXPECT_EQ(table()->GetAreaChips(0).size(), 2u);
    EXPECT_EQ(table()->GetSelfBetLabel(0)->getString(), "400");

    bacca.othersBet({1000, 0, 500, 0}, 20);
    ASSERT_TRUE(host.pumpUntil([&] { return room()->m_llAreaTotal[0] == 1400; }));
    EXPECT_EQ(room()->m_iOnlineNum, 20);
    EXPECT_EQ(view->GetOnlineLabel()->getString(), "20");

    play(13.5); // the countdown runs out
    bacca.stop(BankerHand(), AreaHands());
    ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 2; }));
    EXPECT_EQ(lock(), 1);
    play(1.6 + 4.3); // the stop banner and the deal
    int cards = 0;
    for (int hand = 0; hand < 5; ++hand)
        for (int i = 0; i < 5; ++i)
            cards += table()->GetHand(hand)->GetRoot()->getChildByName("card" + std::to_string(i)) != nullptr;
    EXPECT_EQ(cards, 25);
    play(3.5); // the reveal and the chips shown again
    EXPECT_EQ(lock(), 0);
    auto* lastCard = dynamic_cast<ns_bacca_vudu::BaccaVuduCardNode*>(table()->GetHand(4)->GetRoot()->getChildByName("card4"));
    ASSERT_NE(lastCard, nullptr);
    EXPECT_TRUE(lastCard->FaceShown());
    EXPECT_EQ(table()->GetHand(1)->GetPointLabel()->getString(), "100");
    EXPECT_EQ(room()->m_dqHistory.back().iResult[0], 0);
    EXPECT_EQ(room()->m_dqHistory.back().iResult[1], 1);
    EXPECT_EQ(room()->m_dqHistory.back().iResult[2], 2);

    const bacca::Result result = bacca.settle(now() + 8);
    EXPECT_EQ(result.payouts, (bacca::Areas{1600, 200, 0, 0}));
    ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 3; }));
    EXPECT_EQ(coins(), 11000);
    EXPECT_EQ(lock(), 1);
    play(0.8); // the losing chips to the banker
    EXPECT_TRUE(table()->GetAreaChips(2).empty());
    play(1.2); // the payout
    play(0.7); // the collection
    ASSERT_TRUE(host.runUntil([&] { return room()->GetState() == 0; }, 120));
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(coins(), bacca.coins());
    EXPECT_EQ(coinsText(), "11K");
    EXPECT_NE(view->GetEffects()->getChildByName("FloatMoney"), nullptr);

    // Winnings of 1,800 for 800 staked: the big-win panel; a tap completes, the next closes.
    ASSERT_NE(view->GetEffects()->GetMask(), nullptr);
    play(0.5);
    EXPECT_LT(view->GetEffects()->GetWinStep(), 70);
    ASSERT_TRUE(host.tapOn(view->GetEffects()->GetMask()));
    EXPECT_EQ(view->GetEffects()->GetWinStep(), 70);
    EXPECT_EQ(view->GetEffects()->GetWinLabel()->getString(), "1,800");
    ASSERT_TRUE(host.tapOn(view->GetEffects()->GetMask()));
    EXPECT_EQ(view->GetEffects()->GetMask(), nullptr);

    // The next round resets the table, and the hold counter stays balanced.
    ASSERT_NO_FATAL_FAILURE(startRound());
    EXPECT_TRUE(table()->GetAreaChips(0).empty());
    EXPECT_EQ(table()->GetHand(1)->GetRoot()->getChildByName("card0"), nullptr);
}

// The big-win panel comes with a won round (net at least 1) whose winnings are at least twice the
// own bets: 300 for 200 staked shows none, exactly 200 for 100 shows it with 200, and a result
// whose net reads 0 shows none.
TEST_F(BaccaViewTest, TheBigWinPanelStartsAtWinningsOfExactlyTwiceTheStake)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    // Banker 5 points (five crosses of 1); area 0 has 10 (five crosses of 2) and wins once; the others tie.
    const bacca::Hand five{14, 14, 14, 14, 14};
    const bacca::Hand ten{15, 15, 15, 15, 15};
    struct Case {
        const char* name;
        std::vector<int> areas;
        bool netZero;
        bool panel;
    } cases[] = {{"a win and a tie", {0, 1}, false, false}, {"exactly twice", {0}, false, true}, {"net 0", {0}, true, false}};
    std::size_t bets = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startRound());
        ASSERT_TRUE(tapChip(0));
        for (int area : c.areas)
            ASSERT_TRUE(tapArea(area));
        bets += c.areas.size();
        ASSERT_TRUE(betsAnswered(bets));
        play(13.5);
        bacca.stop(five, {ten, five, five, five});
        ASSERT_NO_FATAL_FAILURE(dealAndReveal());
        if (c.netZero) {
            bacca::Result result;
            result.payouts = {200, 0, 0, 0};
            result.winnings = 200;
            result.coins = bacca.coins() + 200;
            result.nextTime = now() + 5;
            result.totals = bacca.totals();
            feed(bacca::gameResult(result));
            ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 3; }));
            ASSERT_TRUE(host.runUntil([&] { return room()->GetState() == 0; }, 300));
        } else {
            ASSERT_NO_FATAL_FAILURE(settleRound());
        }
        ns_bacca_vudu::BaccaVuduEffectLayer* effects = view->GetEffects();
        ASSERT_EQ(c.panel, effects->GetMask() != nullptr);
        if (!c.panel)
            continue;
        EXPECT_EQ(room()->m_llSelfTotal, 100);
        play(1.0 / 6 + 70.0 / 30 + 0.2);
        EXPECT_EQ(effects->GetWinLabel()->getString(), "200");
        ASSERT_TRUE(host.tapOn(effects->GetMask())); // the amount is complete: the tap closes
        EXPECT_EQ(effects->GetMask(), nullptr);
    }
}

// A refusal (result 2) shows its toast and gives the stake back; the coins equal the server's.
TEST_F(BaccaViewTest, ARefusedBetIsRevertedWithItsToast)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(startRound());
    ASSERT_TRUE(tapChip(2));
    bacca.refuseNext(0);
    bacca.refuseNext(2);
    ASSERT_TRUE(tapArea(3));
    ASSERT_TRUE(tapArea(3));
    ASSERT_TRUE(betsAnswered(2));
    ASSERT_TRUE(host.pumpUntil([&] { return room()->m_llSelfBet[3] == 500; }));
    EXPECT_EQ(toasts, std::vector<std::string>{Text(14)});
    EXPECT_EQ(coins(), bacca.coins());
    EXPECT_EQ(room()->m_llAutoBet[3], 500);
    EXPECT_EQ(table()->GetSelfBetLabel(3)->getString(), "500");

    // A refusal of more than is booked, and one for an area outside 0 to 3, take nothing more;
    // each still shows its toast.
    server.second().feed(eng::test::tcpFrame(bacca::betRes(1, 3, 100000)));
    server.second().feed(eng::test::tcpFrame(bacca::betRes(1, -1, 500)));
    ASSERT_TRUE(host.pumpUntil([&] { return room()->m_llSelfBet[3] == 0; }));
    host.pumpUntil([&] { return toasts.size() >= 3; }, std::chrono::milliseconds(500));
    EXPECT_EQ(coins(), 10000);
    EXPECT_EQ(room()->m_llSelfTotal, 0);
    EXPECT_EQ(toasts, (std::vector<std::string>{Text(14), Text(13), Text(13)}));
}

// Taps refused by the client's own check: codes 2 to 5 show their toasts, 1 nothing.
TEST_F(BaccaViewTest, TapsRefusedByTheBetCheck)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    // Before any round: not betting (1), no toast, no sound, nothing sent.
    {
        eng::test::AudioRecorder audio;
        ASSERT_TRUE(tapArea(0));
        EXPECT_TRUE(toasts.empty());
        host.step(3); // sounds are played from their queue
        EXPECT_EQ(Sounds(audio, "game_vudu_forbid"), 0);
    }
    ASSERT_NO_FATAL_FAILURE(startRound());
    struct Case {
        const char* name;
        int chip;
        int64_t roundStart;
        int64_t coins;
        int bookedArea;
        int64_t booked;
        int line;
    };
    const Case cases[] = {
        {"area limit", 4, 1000000, 1000000, 0, 19000, 9},
        {"three times", 3, 2999, 1000000, 1, 0, 14},
        {"coins", 3, 1000000, 999, 1, 0, 11},
        {"round limit", 5, 1000000, 1000000, 1, 46000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        room()->OneGameReset();
        room()->m_llRoundStartMoney = c.roundStart;
        room()->m_stSelf.m_llMoney = c.coins;
        room()->m_llSelfBet[c.bookedArea] = c.booked;
        room()->m_llSelfTotal = c.booked;
        room()->m_iSelectIndex = c.chip;
        const std::size_t before = betRequests().size();
        eng::test::AudioRecorder audio;
        ASSERT_TRUE(tapArea(0));
        EXPECT_EQ(toasts, std::vector<std::string>{Text(c.line)});
        host.step(3); // sounds are played from their queue
        EXPECT_EQ(Sounds(audio, "sounds/game_vudu_forbid.mp3"), 1);
        host.pumpUntil([&] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(betRequests().size(), before);
    }
}

// The three-times rule with 900 coins: a chip of 300 is allowed, 301 is not.
TEST_F(BaccaViewTest, TheThreeTimesRuleAtThreeHundredAndThreeHundredAndOne)
{
    bacca.setCoins(900);
    UserInfoModel::getInstance()->m_lCoins = 900;
    ASSERT_NO_FATAL_FAILURE(enter());
    feed(bacca::gameInfo(50000, 20000, {300, 301, 400, 500, 600, 700, 800, 900, 1000, 2000}));
    ASSERT_TRUE(host.pumpUntil([&] { return room()->ChipValue(0) == 300; }));
    ASSERT_NO_FATAL_FAILURE(startRound());
    room()->m_iSelectIndex = 1;
    ASSERT_TRUE(tapArea(1));
    EXPECT_EQ(toasts, std::vector<std::string>{Text(14)});
    room()->m_iSelectIndex = 0;
    ASSERT_TRUE(tapArea(1));
    ASSERT_TRUE(betsAnswered(1));
    EXPECT_EQ(bacca.ownBets()[1], 300);
    EXPECT_EQ(coins(), 600);
}

// A stop notice two seconds early waits for the countdown; a result that comes meanwhile is
// applied after the reveal; the hold counter is back at 0 after the round.
TEST_F(BaccaViewTest, AnEarlyStopNoticeWaitsForTheCountdownAndAnEarlyResultForTheReveal)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(startRound(4));
    ASSERT_TRUE(tapChip(0));
    ASSERT_TRUE(tapArea(0));
    ASSERT_TRUE(betsAnswered(1));
    ASSERT_EQ(view->GetBanker()->GetCountdown(), 2);
    bacca.stop(BankerHand(), AreaHands());
    ASSERT_TRUE(host.pumpUntil([&] { return room()->m_bStopNoticeHeld; }));
    EXPECT_EQ(room()->GetState(), 1);
    EXPECT_EQ(lock(), 0);
    const bacca::Result result = bacca.settle(now() + 20);
    ASSERT_TRUE(host.pumpUntil([&] { return room()->ResultNextRoundTime() > 0; }));
    EXPECT_EQ(room()->GetState(), 1); // kept, not applied
    play(2.1);
    EXPECT_EQ(room()->GetState(), 2);
    EXPECT_FALSE(room()->m_bStopNoticeHeld);
    play(10.0);
    play(4.0);
    ASSERT_TRUE(host.runUntil([&] { return room()->GetState() == 0; }, 300));
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(coins(), result.coins);
    EXPECT_EQ(coins(), bacca.coins());
}

// Auto bet repeats the last round's manual bets after the start banner, flying from the avatar.
TEST_F(BaccaViewTest, AutoBetRepeatsTheLastManualRoundAndStopsWhenCoinsFallShort)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(startRound());
    ASSERT_TRUE(tapChip(0));
    ASSERT_TRUE(tapArea(1));
    ASSERT_TRUE(tapChip(1));
    ASSERT_TRUE(tapArea(3));
    ASSERT_TRUE(betsAnswered(2));
    EXPECT_EQ(room()->AutoBetSum(), 300);
    auto* autoButton = dynamic_cast<eng::ui::Widget*>(eng::test::findOne(chooser(), "btnAuto"));
    ASSERT_NE(autoButton, nullptr);
    ASSERT_TRUE(host.tapOn(autoButton)); // code 3: on, from the next round
    EXPECT_EQ(room()->m_cAutoBet, 1);
    EXPECT_TRUE(chooser()->GetAutoMarker()->isVisible());
    play(13.5);
    bacca.stop(BankerHand(), AreaHands());
    dealAndReveal();
    ASSERT_NO_FATAL_FAILURE(settleRound());
    const std::size_t before = betRequests().size();
    ASSERT_NO_FATAL_FAILURE(startRound());
    ASSERT_TRUE(betsAnswered(before + 2));
    const std::vector<std::string> requests = betRequests();
    EXPECT_EQ(requests[before], bacca::betReq(1, 100));
    EXPECT_EQ(requests[before + 1], bacca::betReq(3, 200));
    EXPECT_EQ(room()->AutoBetSum(), 300); // auto bets leave the record as it was
    EXPECT_EQ(coins(), bacca.coins());

    // A lost round with coins below three times the record switches auto bet off.
    play(13.5);
    bacca.stop({70, 70, 70, 70, 70}, {bacca::Hand{0, 0, 0, 0, 0}, bacca::Hand{0, 0, 0, 0, 0},
                                      bacca::Hand{0, 0, 0, 0, 0}, bacca::Hand{0, 0, 0, 0, 0}});
    dealAndReveal();
    bacca.setCoins(bacca.coins() - 8100); // the server took more (a loss elsewhere)
    ASSERT_NO_FATAL_FAILURE(settleRound());
    EXPECT_EQ(coins(), bacca.coins());
    EXPECT_EQ(room()->m_cAutoBet, 0);
    EXPECT_EQ(room()->AutoBetSum(), 0);
    EXPECT_FALSE(chooser()->GetAutoMarker()->isVisible());
}

// Leaving with chips in the round: line 15 and the leave marker; a second tap cancels; with the
// flag set again the view quits at the end of the round.
TEST_F(BaccaViewTest, LeavingWithChipsWaitsForTheRoundsEnd)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(startRound());
    ASSERT_TRUE(tapChip(0));
    ASSERT_TRUE(tapArea(2));
    ASSERT_TRUE(betsAnswered(1));
    ASSERT_NO_FATAL_FAILURE(tapMenuExit());
    EXPECT_EQ(toasts.back(), Text(15));
    EXPECT_EQ(room()->m_iLeaveAfterRound, 1);
    EXPECT_TRUE(view->GetLeaveMarker()->isVisible());
    ASSERT_NO_FATAL_FAILURE(tapMenuExit());
    EXPECT_EQ(room()->m_iLeaveAfterRound, 0);
    EXPECT_FALSE(view->GetLeaveMarker()->isVisible());
    ASSERT_NO_FATAL_FAILURE(tapMenuExit());
    play(13.5);
    bacca.stop(BankerHand(), AreaHands());
    dealAndReveal();
    bacca.settle(now() + 5);
    eng::RefPtr<BaccaVuduGameView> keep(view);
    ASSERT_TRUE(host.runUntil([&] { return view->getParent() == nullptr; }, 300));
    view = nullptr;
}

// The banker's hint bubble and the areas' hints come in the first betting time, then only after
// more than five rounds in a row without an own bet: not at five, at six.
TEST_F(BaccaViewTest, TheBetHintsComeBackAfterMoreThanFiveRoundsWithoutABet)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    const auto shown = [&] {
        int areas = 0;
        for (int a = 0; a < 4; ++a)
            areas += table()->GetBetHint(a) && table()->GetBetHint(a)->isVisible();
        return std::to_string(room()->m_iRoundsNoBet) + (view->GetBanker()->GetHintBubble()->isVisible() ? " bubble " : " - ") +
               std::to_string(areas);
    };
    std::vector<std::string> seen;
    for (int round = 0; round < 7; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(startRound(4));
        seen.push_back(shown());
        play(2.5); // the countdown runs out
        bacca.stop(BankerHand(), AreaHands());
        ASSERT_NO_FATAL_FAILURE(dealAndReveal());
        ASSERT_NO_FATAL_FAILURE(settleRound());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0 bubble 4", "1 - 0", "2 - 0", "3 - 0", "4 - 0", "5 - 0",
                                              "6 bubble 4"}));
}

// The player's value H takes the coins after the round when chips were collected, and stays when
// the table held none.
TEST_F(BaccaViewTest, ARoundWithoutChipsLeavesThePlayersValueH)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    room()->m_stSelf.m_llValueH = 77;
    ASSERT_NO_FATAL_FAILURE(startRound(4));
    play(2.5);
    bacca.stop(BankerHand(), AreaHands());
    ASSERT_NO_FATAL_FAILURE(dealAndReveal());
    ASSERT_NO_FATAL_FAILURE(settleRound());
    EXPECT_EQ(room()->m_stSelf.m_llValueH, 77);

    ASSERT_NO_FATAL_FAILURE(startRound(4));
    ASSERT_TRUE(tapChip(0));
    ASSERT_TRUE(tapArea(1));
    ASSERT_TRUE(betsAnswered(1));
    play(2.5);
    bacca.stop(BankerHand(), AreaHands());
    ASSERT_NO_FATAL_FAILURE(dealAndReveal());
    ASSERT_NO_FATAL_FAILURE(settleRound());
    EXPECT_EQ(room()->m_stSelf.m_llValueH, bacca.coins());
}
