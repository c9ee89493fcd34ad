// Joining bacca vudu in each state of the round, and bad messages mid-match.
#include "BaccaViewFixture.h"

#include "engine/2d/Label.h"
#include "games/bacca_vudu/BaccaVuduCards.h"

using namespace baccaview;

namespace {

// Takes the server's time as `now` because endTime is absolute: endIn 10 at time 7000 gives 7010.
// The bets and history are the same for each state, so the tests differ only in how the view
// joins.
bacca::TableInfo Snapshot(int state, int endIn, int now)
{
    bacca::TableInfo info;
    info.state = state;
    info.online = 33;
    info.totals = {3000, 0, 700, 0};
    info.own = {200, 0, 0, 0};
    info.endTime = now + endIn;
    // The records are first filled alike, so the one at index 7 stands out and a test can tell
    // that the newest record ended up at the back.
    for (auto& record : info.history)
        record = {2, 2, 2, 2};
    info.history[7] = {0, 1, 2, 0};
    info.banker = BankerHand();
    info.areas = AreaHands();
    return info;
}

} // namespace

TEST_F(BaccaViewTest, JoiningWhileBettingShowsTheTotalsAsChipsWithoutFlights)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    feed(bacca::tableInfo(Snapshot(1, 10, now())));
    ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 1; }));
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(room()->m_iOnlineNum, 33);
    EXPECT_EQ(room()->m_llSelfBet[0], 200);
    EXPECT_EQ(room()->m_llAreaTotal[0], 3000);
    // The player's own bet from the snapshot is also kept as the amount to repeat, but repeating
    // is not switched on by it.
    EXPECT_EQ(room()->m_llAutoBet[0], 200);
    EXPECT_EQ(room()->m_cAutoBet, 0);
    // 3,000 would take 30 chips of 100, so here the cap decides the number.
    EXPECT_EQ(table()->GetAreaChips(0).size(), 21u); // the crowd's 3,000 as chips of 100, at most 21
    ASSERT_FALSE(table()->GetAreaChips(2).empty());
    // A chip with no running action was put in place directly; one flying in from a player would
    // still have a move running.
    EXPECT_EQ(table()->GetAreaChips(0).front()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(table()->GetSelfBetLabel(0)->getString(), "200");
    EXPECT_TRUE(table()->GetTotalBoard(0)->isVisible());
    // The countdown is what remains until endTime, which the snapshot set 10 seconds ahead.
    EXPECT_EQ(view->GetBanker()->GetCountdown(), 10);
    EXPECT_EQ(room()->m_dqHistory.size(), 8u);
    EXPECT_EQ(room()->m_dqHistory.back().iResult[1], 1);
    EXPECT_FALSE(table()->GetCardPile()->isVisible());
}

TEST_F(BaccaViewTest, JoiningWhileDealingDealsTheSnapshotsCards)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    feed(bacca::tableInfo(Snapshot(2, 0, now())));
    ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 2; }));
    // The deal holds back further messages with one lock, which is let go once the cards have been
    // revealed, within the 10 seconds played below.
    EXPECT_EQ(lock(), 1);
    EXPECT_EQ(room()->m_iAreaPoint[0], 100);
    EXPECT_EQ(room()->m_dqHistory.size(), 8u); // the dealt round pushed the oldest out
    EXPECT_EQ(room()->m_dqHistory.back().iResult[0], 0);
    EXPECT_FALSE(table()->GetAreaChips(0).empty());
    play(10.0);
    EXPECT_EQ(lock(), 0);
    // Cards are named from card0, so card4 is the fifth and last of the hand.
    auto* card = dynamic_cast<ns_bacca_vudu::BaccaVuduCardNode*>(table()->GetHand(1)->GetRoot()->getChildByName("card4"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->FaceShown());
}

TEST_F(BaccaViewTest, JoiningWhileSettlingShowsTheWaitingPanel)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    feed(bacca::tableInfo(Snapshot(3, 6, now())));
    // A snapshot in state 3 leaves the room in state 0. The online count is part of the wait
    // because state 0 alone could also be true before the snapshot has been handled.
    ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 0 && room()->m_iOnlineNum == 33; }));
    EXPECT_EQ(lock(), 0);
    ASSERT_NE(view->GetEffects()->GetNextRoundPanel(), nullptr);
    EXPECT_TRUE(view->GetEffects()->GetNextRoundPanel()->isVisible());
    EXPECT_EQ(view->GetEffects()->GetNextRoundSecondsLeft(), 6);
    EXPECT_TRUE(table()->GetAreaChips(0).empty());
    EXPECT_EQ(table()->GetHand(1)->GetRoot()->getChildByName("card0"), nullptr);
    EXPECT_FALSE(view->GetBanker()->GetWordBoard()->isVisible());
    play(1.0);
    EXPECT_EQ(view->GetEffects()->GetNextRoundSeconds()->getString(), "5");
    // The next start hides it.
    ASSERT_NO_FATAL_FAILURE(startRound());
    EXPECT_FALSE(view->GetEffects()->GetNextRoundPanel()->isVisible());
}

// Bad messages in the middle of a round: nothing is applied, the lock stays balanced, and the
// round goes on to its settlement.
TEST_F(BaccaViewTest, HostileMessagesMidRoundChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_NO_FATAL_FAILURE(startRound());
    ASSERT_TRUE(tapChip(0));
    ASSERT_TRUE(tapArea(0));
    ASSERT_TRUE(betsAnswered(1));
    const int64_t coinsBefore = coins();
    // Drops the last byte, which leaves a message whose final field is incomplete.
    const auto cut = [](const std::string& message) { return message.substr(0, message.size() - 1); };
    bacca::TableInfo badState = Snapshot(9, 5, now());
    bacca::TableInfo negative = Snapshot(1, 5, now());
    negative.own = {-500, 0, 0, 0};
    const std::vector<std::string> bad = {
        cut(bacca::startBet(now() + 10)),
        cut(bacca::stopBet(BankerHand(), AreaHands(), 5)),
        cut(bacca::gameResult(bacca::Result{})),
        cut(bacca::otherBet({1, 1, 1, 1}, 5)),
        bacca::otherBet({-100, 0, 0, 0}, 5),
        cut(bacca::tableInfo(Snapshot(1, 5, now()))),
        bacca::tableInfo(badState),
        bacca::tableInfo(negative),
        eng::test::gameMessage(0xA001), // head only
    };
    for (const std::string& message : bad)
        feed(message);
    // Bet answers go through the second connection: one cut short, then two with 7 and -1 where
    // the first has area 0, both outside the four areas.
    server.second().feed(eng::test::tcpFrame(cut(bacca::betRes(1, 0, 100))));
    server.second().feed(eng::test::tcpFrame(bacca::betRes(2, 7, 100)));
    server.second().feed(eng::test::tcpFrame(bacca::betRes(2, -1, 100)));
    bacca.othersBet({0, 0, 0, 50}, 9); // a valid one after them
    // Rejected messages change nothing that could be waited for, so the valid bet's total of 50
    // serves as the signal to start checking.
    ASSERT_TRUE(host.pumpUntil([&] { return room()->m_llAreaTotal[3] == 50; }));
    EXPECT_EQ(room()->GetState(), 1);
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_EQ(room()->m_llSelfBet[0], 100);
    // Only the player's own 100 is in the area: neither the crowd's 1 nor the -100 was added.
    EXPECT_EQ(room()->m_llAreaTotal[0], 100);
    // The count of 9 comes from the valid message; the rejected ones carried 5 or 33.
    EXPECT_EQ(room()->m_iOnlineNum, 9);

    // A second stop notice while dealing is dropped: the deal happens once.
    play(13.5);
    bacca.stop(BankerHand(), AreaHands());
    ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 2; }));
    feed(bacca::stopBet(BankerHand(), AreaHands(), 5));
    play(10.0);
    EXPECT_EQ(room()->m_iBankerPoint, 38);
    EXPECT_EQ(lock(), 0);
    ASSERT_NO_FATAL_FAILURE(settleRound());
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(coins(), bacca.coins());
}

// Chips the server lists as zero and a result for an area without chips never stall the chain.
TEST_F(BaccaViewTest, ChipValuesOfZeroRefuseBetsAndTheRoundStillEnds)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    feed(bacca::gameInfo(50000, 20000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Index 9 is the last of the ten chips, so a zero there shows that the new list has replaced
    // the standard values.
    ASSERT_TRUE(host.pumpUntil([&] { return room()->ChipValue(9) == 0; }));
    ASSERT_NO_FATAL_FAILURE(startRound());
    // The chip is selected directly in the room, so the tap on the area meets a selected chip
    // worth zero.
    room()->m_iSelectIndex = 0;
    ASSERT_TRUE(tapArea(0));
    // The condition is never true, so this pumps for the full 50 ms and gives an unwanted bet
    // request time to reach the server.
    host.pumpUntil([&] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(betRequests().empty());
    bacca.othersBet({5000, 0, 0, 0}, 3);
    ASSERT_TRUE(host.pumpUntil([&] { return room()->m_llAreaTotal[0] == 5000; }));
    play(13.5);
    bacca.stop(BankerHand(), AreaHands());
    dealAndReveal();
    bacca.settle(now() + 5);
    // A next round time above zero shows that the result has arrived. Without this wait, the one
    // for state 0 would not be tied to the settlement.
    ASSERT_TRUE(host.pumpUntil([&] { return room()->ResultNextRoundTime() > 0; }));
    ASSERT_TRUE(host.runUntil([&] { return room()->GetState() == 0; }, 300));
    EXPECT_EQ(lock(), 0);
}

