// A deal that reaches the table again before a start notice clears it: each hand shows one set
// of five cards with the points of the last deal, and the round still plays to its end.
#include "BaccaViewFixture.h"

#include "games/bacca_vudu/BaccaVuduCards.h"

namespace baccaview {
namespace {

struct Deal {
    bacca::Hand banker;
    std::array<bacca::Hand, 4> areas;
};

Deal First() { return {BankerHand(), AreaHands()}; }
// Other hands: the banker holds the five Vudus (100) and beats every area.
Deal Other()
{
    const std::array<bacca::Hand, 4> areas = AreaHands();
    return {areas[0], {BankerHand(), areas[2], areas[3], areas[1]}};
}

enum class Again {
    SnapshotAfterStop,      // the round dealt from a stop notice, then its snapshot
    SnapshotTwice,          // joined while dealing, then the same snapshot again
    StopAfterSettledRound,  // a round settled, then a stop notice with no start before it
    SnapshotAfterReconnect, // the round dealt, the connection lost and taken again, its snapshot
    StopAgain,              // the round dealt from a stop notice, its countdown run out, a second one
};

struct Case {
    const char* name;
    Again again;
    Deal second;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class BaccaRedealTest : public BaccaViewTest, public testing::WithParamInterface<Case> {
protected:
    void snapshot(const Deal& deal)
    {
        bacca::TableInfo info;
        info.state = 2;
        info.online = 9;
        info.endTime = now() + 10;
        info.banker = deal.banker;
        info.areas = deal.areas;
        feed(bacca::tableInfo(info));
    }
    // The deal taken (its hold), then dealt and revealed until the hold is let go.
    void dealt()
    {
        ASSERT_TRUE(host.pumpUntil([&] { return lock() == 1; }));
        EXPECT_EQ(room()->GetState(), 2);
        play(10.0);
        EXPECT_EQ(lock(), 0);
    }
    void reconnect()
    {
        server.main().feedClose();
        ASSERT_TRUE(host.pumpUntil([&] { return view->GetNetworkLost() == 1 && !logic()->IsMainSocketConnect(); }));
        later.boxAction();
        host.stepSeconds(0.2);
        ASSERT_TRUE(host.pumpUntil([&] { return logic()->IsAllSocketConnect() && lock() == 0; }));
    }
    // Every card node under each hand, in the order laid: "card0" to "card4" once each, with the
    // deal's bytes, face up; the points of the hand in the model and on its label.
    void expectOneSet(const Deal& deal)
    {
        for (int h = 0; h < 5; ++h) {
            SCOPED_TRACE("hand " + std::to_string(h));
            const bacca::Hand& hand = h == 0 ? deal.banker : deal.areas[static_cast<std::size_t>(h - 1)];
            std::vector<std::string> names;
            std::vector<int> bytes;
            for (eng::Node* child : table()->GetHand(h)->GetRoot()->getChildren()) {
                if (auto* card = dynamic_cast<ns_bacca_vudu::BaccaVuduCardNode*>(child)) {
                    names.push_back(card->getName());
                    bytes.push_back(card->GetCard());
                    EXPECT_TRUE(card->FaceShown()) << card->getName();
                }
            }
            EXPECT_EQ(names, (std::vector<std::string>{"card0", "card1", "card2", "card3", "card4"}));
            EXPECT_EQ(bytes, std::vector<int>(hand.begin(), hand.end()));
            const int points = BaccaServer::handPoint(hand);
            EXPECT_EQ(h == 0 ? room()->m_iBankerPoint : room()->m_iAreaPoint[h - 1], points);
            EXPECT_EQ(table()->GetHand(h)->GetPointLabel()->getString(), std::to_string(points));
        }
    }

    scenetest::LaterSubsystems later;
};

TEST_P(BaccaRedealTest, TheHandsShowOneSetOfTheLastDealAndTheRoundEnds)
{
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    if (c.again == Again::SnapshotTwice) {
        snapshot(First());
    } else {
        ASSERT_NO_FATAL_FAILURE(startRound());
        play(13.5);
        bacca.stop(First().banker, First().areas);
    }
    ASSERT_NO_FATAL_FAILURE(dealt());
    ASSERT_NO_FATAL_FAILURE(expectOneSet(First()));

    switch (c.again) {
    case Again::SnapshotAfterStop:
    case Again::SnapshotTwice:
        snapshot(c.second);
        break;
    case Again::StopAfterSettledRound:
        ASSERT_NO_FATAL_FAILURE(settleRound());
        play(6.0); // the banker's countdown to the next round has run out
        bacca.stop(c.second.banker, c.second.areas);
        break;
    case Again::SnapshotAfterReconnect:
        ASSERT_NO_FATAL_FAILURE(reconnect());
        snapshot(c.second);
        break;
    case Again::StopAgain:
        play(2.0); // the banker's 11 seconds of the deal have run out; no result yet
        bacca.stop(c.second.banker, c.second.areas);
        break;
    }
    ASSERT_NO_FATAL_FAILURE(dealt());
    ASSERT_NO_FATAL_FAILURE(expectOneSet(c.second));

    ASSERT_NO_FATAL_FAILURE(settleRound());
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(coins(), bacca.coins());
}

INSTANTIATE_TEST_SUITE_P(Deals, BaccaRedealTest,
                         testing::Values(Case{"SnapshotAfterStop", Again::SnapshotAfterStop, First()},
                                         Case{"SnapshotTwice", Again::SnapshotTwice, First()},
                                         Case{"StopAfterSettledRound", Again::StopAfterSettledRound, Other()},
                                         Case{"SnapshotAfterReconnect", Again::SnapshotAfterReconnect, First()},
                                         Case{"StopAgain", Again::StopAgain, Other()}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace baccaview
