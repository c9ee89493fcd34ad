/*
 * Drives the player's own hand through layout, legality, play, dealing, drawing, removal and point
 * counting. The hand keeps card widgets in sorted order, while the table info holds the raw bytes
 * and the turn state that decide which cards are lifted. Plays arrive in the recorder as "send:"
 * strings and animation progress as number pairs, so the animated tests step frames until the
 * expected end report and then a little longer to catch repeats. CheckCanSendCard has to run after
 * the table state or the hand changes, because taps and automatic play act on the lifted flags it
 * sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/spine/SkeletonAnimation.h"
#include "games/vudu_classic/DevaDariviz_Card.h"
#include "games/vudu_classic/DevaDariviz_CardAni.h"
#include "games/vudu_classic/DevaDariviz_SelfHandCard.h"
#include "tests/games/vudu_classic/VuduLayerFixture.h"

using ns_vudu_classic::DevaDariviz_Card;
using ns_vudu_classic::DevaDariviz_SelfHandCard;
using vudulayers::Card;
using vudulayers::kVudu;

namespace {

class SelfHandTest : public vudulayers::VuduLayerFixture {
protected:
    SelfHandTest()
    {
        hand = DevaDariviz_SelfHandCard::create();
        hand->initSelfHandCard(&vudu);
        host.add(hand, 5);
    }

    std::vector<float> cardXs() const
    {
        std::vector<float> xs;
        for (DevaDariviz_Card* card : hand->GetCards())
            xs.push_back(card->getPositionX());
        return xs;
    }
    std::vector<int> cardBytes() const
    {
        std::vector<int> bytes;
        for (DevaDariviz_Card* card : hand->GetCards())
            bytes.push_back(card->m_cCard);
        return bytes;
    }
    // Collects in hand order, so comparing against it checks the order of the lifted cards as well
    // as which they are.
    std::vector<int> liftedCards() const
    {
        std::vector<int> lifted;
        for (DevaDariviz_Card* card : hand->GetCards())
            if (card->m_bCanSend)
                lifted.push_back(card->m_cCard);
        return lifted;
    }
    // With duplicate bytes this returns the first match in hand order, or null if the hand has
    // none.
    DevaDariviz_Card* widgetOf(signed char byte) const
    {
        for (DevaDariviz_Card* card : hand->GetCards())
            if (card->m_cCard == byte)
                return card;
        return nullptr;
    }
    eng::Vec2 pileOrigin() const { return eng::Vec2(400, 400); }

    DevaDariviz_SelfHandCard* hand = nullptr;
};

struct SpacingCase {
    int count;
    int spacing;
    int first;
};

// The first x equals -(count - 2) / 2 * spacing, so the row's middle lies half a spacing right of
// the card node. For 6 cards that is -2 * 97 = -194, for 19 cards -8.5 * 60 = -510, and for a
// single card +50. Spacing is 100 for the smaller hands and is 60 at both 19 and 25 cards.
TEST_F(SelfHandTest, LaysOutTheHandInOneRowWhateverItsSize)
{
    const SpacingCase cases[] = {{1, 100, 50},  {5, 100, -150}, {6, 97, -194},  {10, 85, -340},
                                 {18, 61, -488}, {19, 60, -510}, {25, 60, -690}};
    for (const SpacingCase& c : cases) {
        SCOPED_TRACE(c.count);
        // Without the reset the cards of the previous case would stay and be counted in the new
        // row.
        hand->OneGameReset();
        std::vector<signed char> cards;
        // Bytes fall from 69, so the cards are already in the hand's descending order.
        for (int i = 0; i < c.count; ++i)
            cards.push_back(static_cast<signed char>(69 - i));
        hand->AddCards(cards);
        EXPECT_EQ(c.spacing, DevaDariviz_SelfHandCard::CardSpacing(c.count));
        const std::vector<float> xs = cardXs();
        ASSERT_EQ(static_cast<std::size_t>(c.count), xs.size());
        for (int i = 0; i < c.count; ++i)
            EXPECT_FLOAT_EQ(static_cast<float>(c.first + i * c.spacing), xs[i]) << "card " << i;
        // The z order rises from left to right, so each card overlaps its left neighbour.
        EXPECT_EQ(c.count - 1, hand->GetCards().back()->getLocalZOrder());
    }
}

TEST_F(SelfHandTest, SortsVuduFirstThenByShapeAndNumberDescending)
{
    // Given out of order on purpose: AddCards itself has to sort. Three cards at spacing 100 then
    // start at -50.
    hand->AddCards({Card(3, 3), kVudu, Card(0, 5)});
    EXPECT_EQ((std::vector<int>{kVudu, Card(3, 3), Card(0, 5)}), cardBytes());
    EXPECT_EQ((std::vector<float>{-50, 50, 150}), cardXs());
    const eng::Vec2 centre(winSize().width / 2, winSize().height / 2 - 240);
    EXPECT_EQ(centre, hand->GetCardNode()->getPosition());
}

struct LegalityCase {
    const char* name;
    int stage;
    signed char top;
    signed char color;
    bool pickTwo;
    std::vector<signed char> cards;
    std::vector<int> lifted; // in hand order
};

TEST_F(SelfHandTest, LiftsExactlyTheCardsThatMayBePlayed)
{
    // Stage 5 is the one in which cards may be lifted here; the first case uses 6 and lifts
    // nothing, although Card(0, 3) matches the top card's shape. Bytes above 70, such as 71 and
    // 73, also count as VUDU. Under a pending pick two only another two is lifted: neither a VUDU
    // nor Card(1, 5), which has the shape of the top card, will do.
    const LegalityCase cases[] = {
        {"not the own turn", 6, Card(0, 5), -1, false, {Card(0, 3), Card(1, 5)}, {}},
        {"same shape, same number or VUDU", 5, Card(0, 5), -1, false,
         {Card(0, 9), Card(1, 5), Card(3, 7), 73}, {73, Card(1, 5), Card(0, 9)}},
        {"VUDU on top before a shape is asked", 5, 70, -1, false, {Card(3, 3), kVudu, Card(0, 5)}, {kVudu}},
        {"VUDU on top with circle asked", 5, 70, 3, false, {Card(3, 3), 71, Card(0, 5)}, {71, Card(3, 3)}},
        {"pending pick two", 5, Card(1, 2), -1, true, {Card(0, 2), 70, Card(1, 5)}, {Card(0, 2)}},
        {"nothing fits", 5, Card(4, 11), -1, false, {Card(0, 3), Card(1, 5)}, {}},
    };
    for (const LegalityCase& c : cases) {
        SCOPED_TRACE(c.name);
        hand->OneGameReset();
        info->m_iGameStage = c.stage;
        info->m_cNowCard = c.top;
        info->m_cNowColor = c.color;
        info->m_bPickTwo = c.pickTwo;
        hand->AddCards(c.cards);
        // Every card is iced first, so that the check has an effect to end on lifted and unlifted
        // cards alike.
        hand->ShowIceEffect(true);
        // The return value tells whether at least one card was lifted.
        EXPECT_EQ(!c.lifted.empty(), hand->CheckCanSendCard());
        EXPECT_EQ(c.lifted, liftedCards());
        for (DevaDariviz_Card* card : hand->GetCards()) {
            const bool lifted = card->m_bCanSend;
            EXPECT_FLOAT_EQ(lifted ? 15.0f : 0.0f, card->getPositionY()) << int(card->m_cCard);
            EXPECT_EQ(lifted, card->m_pHintAni != nullptr) << int(card->m_cCard);
            EXPECT_EQ(nullptr, card->m_pIceAni) << "every ice effect ends";
        }
    }
}

TEST_F(SelfHandTest, TappingALiftedCardPlaysItAndOtherCardsDoNothing)
{
    info->m_iGameStage = 5;
    // On shape 2, number 4, Card(2, 9) fits by shape and Card(1, 4) by number, while Card(0, 7)
    // fits by neither.
    info->m_cNowCard = Card(2, 4);
    hand->AddCards({Card(2, 9), Card(0, 7), Card(1, 4)});
    hand->CheckCanSendCard();
    host.step();

    // The tap does reach the button, as the true result shows; it is the missing lifted flag that
    // stops the play.
    EXPECT_TRUE(host.tapNode("nodeCard/card_" + std::to_string(Card(0, 7)) + "/btnCard", hand));
    EXPECT_TRUE(vudu.calls.empty());
    EXPECT_TRUE(host.tapNode("nodeCard/card_" + std::to_string(Card(1, 4)) + "/btnCard", hand));
    // The trailing -1 means that no shape is asked for.
    EXPECT_EQ((std::vector<std::string>{"send:" + std::to_string(Card(1, 4)) + ":-1"}), vudu.take());

    // Card(2, 9) still fits the top card by the rules, but once the flags are cleared a tap on it
    // must do nothing.
    hand->ClearAllCardsSendState();
    EXPECT_TRUE(host.tapNode("nodeCard/card_" + std::to_string(Card(2, 9)) + "/btnCard", hand));
    EXPECT_TRUE(vudu.calls.empty());
}

TEST_F(SelfHandTest, AutoPlayTakesTheFirstLiftedCardInHandOrder)
{
    hand->AddCards({Card(0, 3), Card(4, 3), Card(4, 9)});
    // Nothing has been lifted yet, so there is nothing to play and the call returns false.
    EXPECT_FALSE(hand->AutoSendCard());
    info->m_iGameStage = 5;
    info->m_cNowCard = Card(2, 3);
    hand->CheckCanSendCard();
    EXPECT_TRUE(hand->AutoSendCard());
    // The sorted hand is Card(4, 9), Card(4, 3), Card(0, 3). The last two match the number 3 on
    // top, and Card(4, 3) comes first of them.
    EXPECT_EQ((std::vector<std::string>{"send:" + std::to_string(Card(4, 3)) + ":-1"}), vudu.take());
}

TEST_F(SelfHandTest, TheHintFrameIsMadeOnceAndLoweringEndsTheIce)
{
    hand->AddCards({Card(1, 6)});
    DevaDariviz_Card* card = hand->GetCards().front();
    card->SetCanSendState(true);
    // Lifting a card that is already lifted must not add a second frame, which would leave one
    // behind when the card is lowered.
    card->SetCanSendState(true);
    int frames = 0;
    for (eng::Node* child : card->getChildren())
        frames += child == card->m_pHintAni ? 1 : 0;
    EXPECT_EQ(1, frames);
    // One permanent child plus the hint frame; after lowering only the permanent one remains.
    EXPECT_EQ(2u, card->getChildrenCount()) << eng::test::dumpTree(card);

    card->ShowIceEffect(true);
    ASSERT_NE(nullptr, card->m_pIceAni);
    EXPECT_EQ("pai_tx", card->m_pIceAni->getCurrent(0)->getAnimationName());
    card->SetCanSendState(false);
    EXPECT_EQ(nullptr, card->m_pIceAni);
    EXPECT_EQ(nullptr, card->m_pHintAni);
    EXPECT_FLOAT_EQ(0, card->getPositionY());
    EXPECT_EQ(1u, card->getChildrenCount());
}

TEST_F(SelfHandTest, TheDealReportsEachCardAndEndsOnce)
{
    const std::vector<signed char> cards = {Card(0, 2), kVudu, Card(3, 11), Card(2, 1), Card(4, 14)};
    hand->DealCard(cards, true, pileOrigin());
    // At this point the five children are the flying skeletons, not the hand's card widgets.
    ASSERT_EQ(5u, hand->GetCardNode()->getChildrenCount());
    EXPECT_TRUE(ns_vudu_classic::DevaDariviz_CardAni::IsSkeleton(hand->GetCardNode()->getChildren().front()));
    ASSERT_TRUE(host.runUntil([&] { return vudu.reportCount(1, 0) > 0; }, 300));
    // Runs on past the end report, so that a second one would be counted below.
    host.stepSeconds(0.5);

    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), vudu.statesOf(0));
    EXPECT_EQ(1, vudu.reportCount(1, 0));
    EXPECT_EQ(vudu.reports.back(), std::make_pair(1, 0)) << "the end comes after every card";
    ASSERT_EQ(5u, hand->GetCards().size());
    std::vector<float> xs = cardXs();
    // Sorted because only the set of positions is checked here, not which widget stands where.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ((std::vector<float>{-150, -50, 50, 150, 250}), xs);
    // Ten children would remain here if the flights stayed beside the five real cards.
    EXPECT_EQ(5u, hand->GetCardNode()->getChildrenCount()) << "the flying cards removed themselves";
}

TEST_F(SelfHandTest, AnEmptyDealStillEnds)
{
    // With no flight to wait for, the end report (1, 0) must still come, or whoever waits for the
    // deal would never go on.
    hand->DealCard({}, false, pileOrigin());
    host.step(2);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 0}}), vudu.reports);
}

// Each of the three cards reports (3, -1), and the one flagged as last adds a single end report:
// state 0 for the player's own draw, 1 otherwise. The pile count falls by one per card but stops
// at zero, so 10 becomes 7 while 2 becomes 0 and not -1.
TEST_F(SelfHandTest, ADrawBatchLowersThePileAndReportsItsEndOnce)
{
    struct Case {
        bool ownDraw;
        int endState;
        int leftBefore;
        int leftAfter;
    };
    for (const Case& c : {Case{true, 0, 10, 7}, Case{false, 1, 2, 0}}) {
        SCOPED_TRACE(c.ownDraw);
        vudu.reports.clear();
        hand->OneGameReset();
        info->m_vcSelfCards.assign({Card(1, 1)});
        hand->AddCards({Card(1, 1)});
        info->m_iLeftCardNum = c.leftBefore;
        const std::vector<signed char> drawn = {Card(0, 4), kVudu, Card(2, 12)};
        // Later cards get a longer delay, and only the final one carries the flag that ends the
        // batch.
        for (std::size_t i = 0; i < drawn.size(); ++i)
            hand->GetCard(drawn[i], i + 1 == drawn.size(), 0.1f * i, pileOrigin(), c.ownDraw);
        ASSERT_TRUE(host.runUntil([&] { return vudu.reportCount(3, c.endState) > 0; }, 300));
        host.stepSeconds(0.3);

        EXPECT_EQ((std::vector<int>{-1, -1, -1, c.endState}), vudu.statesOf(3));
        EXPECT_EQ(c.leftAfter, info->m_iLeftCardNum);
        // The table info keeps the cards in the order drawn, whereas the widgets checked next are
        // sorted. The two lists hold the same cards in different orders.
        EXPECT_EQ((std::vector<signed char>{Card(1, 1), Card(0, 4), kVudu, Card(2, 12)}), info->m_vcSelfCards);
        EXPECT_EQ((std::vector<int>{kVudu, Card(2, 12), Card(1, 1), Card(0, 4)}), cardBytes());
        EXPECT_EQ((std::vector<float>{-100, 0, 100, 200}), cardXs());
    }
}

TEST_F(SelfHandTest, TheFirstMatchLogsEveryDraw)
{
    // Only the draw made while the game count is 0 may be logged; the same call with a count of 4
    // must leave no entry.
    UserInfoModel::getInstance()->m_iAllGameNum = 0;
    hand->GetCard(Card(3, 6), true, 0, pileOrigin(), true);
    UserInfoModel::getInstance()->m_iAllGameNum = 4;
    hand->GetCard(Card(3, 7), true, 0, pileOrigin(), true);

    const std::vector<tablewidgets::TrackedLog> logs = logsBeforeMarker();
    ASSERT_EQ(1u, logs.size());
    EXPECT_EQ("first_match_draw", logs[0].event);
    EXPECT_EQ(210, logs[0].type);
    EXPECT_EQ(100, logs[0].gameId);
    EXPECT_EQ(Card(3, 6), logs[0].value1);
}

TEST_F(SelfHandTest, RemovingACardGivesItsPlaceAndForgetsOneByte)
{
    // Card(2, 5) is held twice, so that removing by byte can be seen to take one copy from the
    // widgets and one from the table info.
    info->m_vcSelfCards.assign({Card(2, 5), Card(2, 5), Card(4, 1)});
    hand->AddCards({Card(2, 5), Card(2, 5), Card(4, 1)});
    // Taken before the removal, since the widget is gone afterwards. The returned place is in
    // world space, not relative to the card node.
    const eng::Vec2 expected = hand->GetCardNode()->convertToWorldSpace(widgetOf(Card(2, 5))->getPosition());

    EXPECT_EQ(expected, hand->RemoveCard(Card(2, 5)));
    EXPECT_EQ((std::vector<signed char>{Card(2, 5), Card(4, 1)}), info->m_vcSelfCards);
    EXPECT_EQ((std::vector<int>{Card(4, 1), Card(2, 5)}), cardBytes());

    // A card that is not held yields the zero vector and changes neither list. Zero is therefore
    // the "not found" result.
    EXPECT_EQ(eng::Vec2::ZERO, hand->RemoveCard(Card(0, 9)));
    EXPECT_EQ(2u, hand->GetCards().size());
    EXPECT_EQ((std::vector<signed char>{Card(2, 5), Card(4, 1)}), info->m_vcSelfCards);
}

TEST_F(SelfHandTest, ThePointCountShowsTheTotalAndReportsOnce)
{
    hand->AddCards({Card(0, 8), kVudu});
    hand->CountTotalPoint();
    ASSERT_TRUE(host.runUntil([&] { return vudu.reportCount(11, 0) > 0; }, 300));
    host.stepSeconds(0.5);
    ASSERT_NE(nullptr, hand->GetTotalLabel());
    // The total is shown and stored as a negative number.
    EXPECT_EQ("-36", hand->GetTotalLabel()->getString());
    EXPECT_EQ(-36, hand->GetTotalPoint());
    EXPECT_EQ(1, vudu.reportCount(11, 0));
    EXPECT_EQ(2u, hand->GetCardNode()->getChildrenCount()) << "the point labels removed themselves";

    hand->OneGameReset();
    EXPECT_EQ("", hand->GetTotalLabel()->getString());
    vudu.reports.clear();
    // An empty hand has no labels to animate, so the report arrives within the call, without a
    // frame being stepped.
    hand->CountTotalPoint();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{11, 0}}), vudu.reports) << "an empty hand ends at once";
}

} // namespace
