/*
 * Checks the player's own hand of cards: its layout and order, the deal and draw animations, which
 * cards may be played, and the final count. The tests work on three shared objects: hand is the
 * layer under test, info is the table model it reads and changes, and vudu records what it sends
 * out as text or as a report with a state. A typical test fills the hand with holdCards(), sets
 * the table through myTurnOn() or info, lets CheckCanSendCard() mark the legal cards, and then
 * compares bytes and recorded calls. Animated steps need the host's clock to run before their
 * reports arrive, while empty deals and empty counts report at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "games/vudu_plus/VuduPlus_Card.h"
#include "games/vudu_plus/VuduPlus_SelfHandCard.h"
#include "tests/games/vudu_plus/VuduPlusLayerFixture.h"

using ns_vudu_plus::VuduPlus_Card;
using ns_vudu_plus::VuduPlus_SelfHandCard;
using vuduplayers::Card;
using vuduplayers::kBomb;
using vuduplayers::kVudu;

namespace {

// These are the first argument of Card(); the fifth shape has no constant here and is written as a
// plain 4.
constexpr int kStar = 0, kCross = 1, kSquare = 2, kCircle = 3;

// Googletest builds a new fixture for each test, so the hand, the model and the recorder start
// afresh. Inside one test they keep their state, which is why loops over cases call
// OneGameReset().
class SelfHandTest : public vuduplayers::VuduPlusLayerFixture {
protected:
    SelfHandTest()
    {
        hand = VuduPlus_SelfHandCard::create();
        hand->initSelfHandCard(&vudu);
        host.add(hand, 10);
    }

    std::vector<char> bytes(const std::vector<int>& cards) const
    {
        return std::vector<char>(cards.begin(), cards.end());
    }
    // The hand as the table model holds it after a deal, and the widgets as after a re-login.
    void holdCards(const std::vector<int>& cards)
    {
        for (int card : cards)
            info->m_vcSelfCards.push_back(static_cast<signed char>(card));
        // Model and widgets are filled separately, and both are needed, because RemoveCard() is
        // expected to change the two together. The cards are appended to the model, so a second
        // call adds to what is there.
        hand->AddCards(bytes(cards));
        host.step();
    }
    // Returns the bytes in the row's own order, left to right, so comparing the result also checks
    // the sorting.
    std::vector<int> cardBytes() const
    {
        std::vector<int> out;
        for (VuduPlus_Card* card : hand->GetCards())
            out.push_back(card->m_cCard);
        return out;
    }
    std::vector<int> marked() const
    {
        std::vector<int> out;
        for (VuduPlus_Card* card : hand->GetCards())
            if (card->m_bCanSend)
                out.push_back(card->m_cCard);
        return out;
    }
    VuduPlus_Card* widgetOf(signed char byte) const
    {
        for (VuduPlus_Card* card : hand->GetCards())
            if (card->m_cCard == byte)
                return card;
        return nullptr;
    }
    // Gives one entry for each card with a byte from 70 to 83, true when it carries the gold
    // animation. The bomb, byte 84, stays out, so a hand with a single VUDU yields a single entry.
    std::vector<bool> goldLooks() const
    {
        std::vector<bool> out;
        for (VuduPlus_Card* card : hand->GetCards())
            if (card->m_cCard >= 70 && card->m_cCard < 84)
                out.push_back(card->GetGoldAni() != nullptr);
        return out;
    }
    // Marks nothing by itself; CheckCanSendCard() has to run afterwards to apply the new top card.
    void myTurnOn(signed char top)
    {
        info->m_iGameState = ns_vudu_plus::VUDUP_STATE_MY_TURN;
        info->m_cNowCard = top;
    }
    eng::Vec2 pile() const { return eng::Vec2(380, 370); }

    VuduPlus_SelfHandCard* hand = nullptr;
};

TEST_F(SelfHandTest, LaysOutOneSortedRowWithSpacingByHandSize)
{
    struct Case {
        int count, spacing, first;
    };
    // The spacings fit 100 less 3 for each card above five, with a floor of 60: 6 cards give 97,
    // 18 give 61, and 19 would give 58 but get 60. The first x is the spacing minus half of count
    // times spacing, so 10 cards start at 85 - 425 = -340 and the last one sits at 425.
    const Case cases[] = {{1, 100, 50},   {5, 100, -150}, {6, 97, -194}, {10, 85, -340},
                          {18, 61, -488}, {19, 60, -510}, {25, 60, -690}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The row must be empty before each case, or the size check would also count the cards of
        // the case before.
        hand->OneGameReset();
        std::vector<int> cards;
        for (int i = 0; i < c.count; ++i)
            cards.push_back(i * 2 % 70); // ascending, so the row has to sort them
        hand->AddCards(bytes(cards));
        EXPECT_EQ(c.spacing, VuduPlus_SelfHandCard::CardSpacing(c.count));
        const auto& row = hand->GetCards();
        ASSERT_EQ(static_cast<size_t>(c.count), row.size());
        for (int i = 0; i < c.count; ++i) {
            EXPECT_FLOAT_EQ(static_cast<float>(c.first + i * c.spacing), row[i]->getPositionX());
            // The z order rises with the position, so each card overlaps its left neighbour.
            EXPECT_EQ(i, row[i]->getLocalZOrder());
            if (i > 0) {
                EXPECT_GT(row[i - 1]->m_cCard, row[i]->m_cCard);
            }
        }
    }
}

TEST_F(SelfHandTest, BombsComeFirstThenVudusThenTheShapesFromTheTop)
{
    // One descending sort by byte gives the whole order: the bomb is 84, VUDUs start at 70, and
    // the shapes lie below from 4 down to 0.
    holdCards({Card(kStar, 3), kVudu, Card(kCircle, 9), kBomb, Card(4, 1)});
    EXPECT_EQ((std::vector<int>{kBomb, kVudu, Card(4, 1), Card(kCircle, 9), Card(kStar, 3)}), cardBytes());
}

TEST_F(SelfHandTest, TheDealReportsEachCardAndItsEndOnceAndShowsVudusGold)
{
    // The list is already in hand order, so the finished row can be compared with it directly. Its
    // five cards are also just enough to turn the VUDU gold.
    const std::vector<int> dealt = {kBomb, kVudu, Card(kCircle, 5), Card(kSquare, 9), Card(kStar, 2)};
    const double start = now();
    hand->DealCard(bytes(dealt), pile());
    host.stepSeconds(3);

    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), vudu.statesOf(0));
    for (int i = 1; i < 5; ++i)
        EXPECT_NEAR(0.1 * i, vudu.timeOf(0, i) - vudu.timeOf(0, 0), 0.02) << i;
    EXPECT_EQ(1, vudu.reportCount(1, 0));
    // The fifth card leaves 0.4 s after the first and turns into a hand card when "fapai" ends.
    EXPECT_GE(vudu.timeOf(1, 0) - start, 0.4 + 0.4 - 0.02);
    EXPECT_EQ(dealt, cardBytes());
    EXPECT_EQ((std::vector<bool>{true}), goldLooks());
    EXPECT_EQ(5u, hand->GetHandNode()->getChildrenCount()) << "the deal skeletons are gone";
}

TEST_F(SelfHandTest, AnEmptyDealEndsAtOnce)
{
    hand->DealCard({}, pile());
    // Checked before any step, so the end report has to come from inside DealCard() itself.
    EXPECT_EQ((std::vector<std::string>{"ani:1:0"}), vudu.take());
    host.stepSeconds(1);
    EXPECT_TRUE(vudu.calls.empty());
}

TEST_F(SelfHandTest, LegalCardsAreMarkedByTheRulesOnlyOnTheOwnTurn)
{
    const signed char fiveOfCircles = Card(kCircle, 5);
    struct Case {
        const char* name;
        signed char top;
        int state;
        bool pickTwo;
        bool bombArmed;
        unsigned char shape;
        std::vector<int> legal;
    };
    // Against the 5 of circles, the 9 matches by shape and the square 5 by number; the cross 2 and
    // the star 7 match neither. A pending pick two turns this round and leaves just the cross 2.
    // With 71 on top and star requested, the star 7 becomes legal and the circle 9 does not.
    const std::vector<int> cards = {kBomb, kVudu, Card(kCircle, 9), Card(kSquare, 5), Card(kCross, 2), Card(kStar, 7)};
    const Case cases[] = {
        {"shape or number", fiveOfCircles, 5, false, false, 255, {kBomb, kVudu, Card(kCircle, 9), Card(kSquare, 5)}},
        {"bomb already armed", fiveOfCircles, 5, false, true, 255, {kVudu, Card(kCircle, 9), Card(kSquare, 5)}},
        {"pick two blocks the VUDU", fiveOfCircles, 5, true, false, 255, {Card(kCross, 2)}},
        {"requested shape", 71, 5, false, false, kStar, {kBomb, kVudu, Card(kStar, 7)}},
        {"not my turn", fiveOfCircles, 6, false, false, 255, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hand->OneGameReset();
        holdCards(cards);
        info->m_cNowCard = c.top;
        info->m_iGameState = c.state;
        info->m_cPickTwo = c.pickTwo;
        info->m_cBombArmed = c.bombArmed;
        info->m_cNowColor = c.shape;
        // The return value says whether at least one card was marked, so it must agree with the
        // list compared next.
        EXPECT_EQ(!c.legal.empty(), hand->CheckCanSendCard());
        EXPECT_EQ(c.legal, marked());
    }
}

TEST_F(SelfHandTest, ABombOnTopLetsTheCardUnderItDecide)
{
    // The bomb has neither shape nor number to follow, so the circle 5 beneath it is matched: the
    // 9 by shape, the square 5 by number, and the cross 3 not at all.
    holdCards({Card(kCircle, 9), Card(kSquare, 5), Card(kCross, 3)});
    myTurnOn(kBomb);
    info->m_cBombUnderCard = Card(kCircle, 5);
    info->m_cBombArmed = 1;
    EXPECT_TRUE(hand->CheckCanSendCard());
    EXPECT_EQ((std::vector<int>{Card(kCircle, 9), Card(kSquare, 5)}), marked());
}

TEST_F(SelfHandTest, ATapOnALegalCardAsksToPlayItAndOtherTapsDoNothing)
{
    holdCards({Card(kCircle, 9), Card(kSquare, 3), kVudu});
    myTurnOn(Card(kCircle, 5));
    ASSERT_TRUE(hand->CheckCanSendCard());
    host.step();

    VuduPlus_Card* illegal = widgetOf(Card(kSquare, 3));
    ASSERT_TRUE(illegal && illegal->GetButton());
    host.click(illegal->GetButton());
    EXPECT_TRUE(vudu.calls.empty());

    host.click(widgetOf(Card(kCircle, 9))->GetButton());
    host.click(widgetOf(kVudu)->GetButton());
    // Two taps give two requests, since the hand neither removes the card nor locks itself after
    // asking. The 255 at the end stands for no requested shape.
    EXPECT_EQ((std::vector<std::string>{"send:" + std::to_string(Card(kCircle, 9)) + ":255",
                                        "send:" + std::to_string(kVudu) + ":255"}),
              vudu.take());

    // Clearing the marks silences a card that was playable a moment ago: the mark decides whether
    // a tap counts, not the card itself.
    hand->ClearAllCardsSendState();
    host.step();
    host.click(widgetOf(Card(kCircle, 9))->GetButton());
    EXPECT_TRUE(vudu.calls.empty());
}

TEST_F(SelfHandTest, TheLoneLegalCardIsPlayedOnlyWhenTheViewAsksAfterTheCheck)
{
    // After a re-login the cards come back without animation; marking them sends nothing.
    holdCards({Card(kCircle, 9)});
    myTurnOn(Card(kCircle, 5));
    EXPECT_TRUE(hand->CheckCanSendCard());
    host.stepSeconds(1);
    EXPECT_TRUE(vudu.calls.empty());
    // Outside a re-login the view plays it by itself.
    EXPECT_TRUE(hand->AutoSendCard());
    EXPECT_EQ((std::vector<std::string>{"send:" + std::to_string(Card(kCircle, 9)) + ":255"}), vudu.take());
}

TEST_F(SelfHandTest, AutoSendWithoutAMarkedCardSendsNothing)
{
    holdCards({Card(kSquare, 3)});
    myTurnOn(Card(kCircle, 5));
    EXPECT_FALSE(hand->CheckCanSendCard());
    EXPECT_FALSE(hand->AutoSendCard());
    EXPECT_TRUE(vudu.calls.empty());
}

TEST_F(SelfHandTest, DrawnCardsLowerThePileReportAndTurnVudusGoldFromFiveCards)
{
    holdCards({kVudu, Card(kCircle, 9), Card(kSquare, 3)});
    info->m_iLeftCardNum = 10;
    hand->GetCard(Card(kStar, 1), false, 0, pile(), true);
    // The second argument flags the last card of the draw, so the end report follows this call
    // alone. The final true makes that state 0; the forced draw passes false and ends with 1.
    hand->GetCard(Card(kStar, 4), true, 0.1f, pile(), true);
    EXPECT_EQ(5u, info->m_vcSelfCards.size()) << "the model holds drawn cards at once";
    host.stepSeconds(2);

    // Each card that leaves the pile reports -1 and takes one off the count, here 10 to 8, before
    // the closing 0.
    EXPECT_EQ((std::vector<int>{-1, -1, 0}), vudu.statesOf(3));
    EXPECT_EQ(8, info->m_iLeftCardNum);
    EXPECT_EQ((std::vector<int>{kVudu, Card(kCircle, 9), Card(kSquare, 3), Card(kStar, 4), Card(kStar, 1)}),
              cardBytes());
    EXPECT_EQ((std::vector<bool>{true}), goldLooks());

    // Playing one of five turns the VUDU plain again.
    hand->RemoveCard(Card(kSquare, 3));
    EXPECT_EQ((std::vector<bool>{false}), goldLooks());
}

TEST_F(SelfHandTest, ADrawForcedByAnotherPlayerEndsWithStateOne)
{
    info->m_iLeftCardNum = 0;
    hand->GetCard(Card(kStar, 1), true, 0, pile(), false);
    host.stepSeconds(2);
    EXPECT_EQ((std::vector<int>{-1, 1}), vudu.statesOf(3));
    EXPECT_EQ(0, info->m_iLeftCardNum) << "the pile count never goes below zero";
}

TEST_F(SelfHandTest, RemovingACardAnswersWhereItWasAndUpdatesTheModel)
{
    holdCards({Card(kCircle, 9), Card(kSquare, 3)});
    // The position is read first because the widget is no longer in the row once the card is
    // removed.
    const eng::Vec2 expected = hand->GetHandNode()->convertToWorldSpace(widgetOf(Card(kSquare, 3))->getPosition());

    // A card that is not held answers with the zero vector and leaves both the row and the model
    // untouched.
    const eng::Vec2 missing = hand->RemoveCard(Card(kStar, 2));
    EXPECT_EQ(eng::Vec2::ZERO, missing);
    EXPECT_EQ(2, hand->GetHandCardSize());
    EXPECT_EQ(2u, info->m_vcSelfCards.size());

    const eng::Vec2 where = hand->RemoveCard(Card(kSquare, 3));
    EXPECT_EQ(expected, where);
    EXPECT_EQ((std::vector<int>{Card(kCircle, 9)}), cardBytes());
    EXPECT_EQ((std::vector<signed char>{Card(kCircle, 9)}), info->m_vcSelfCards);
}

TEST_F(SelfHandTest, AGoldVuduTakesEveryCardOfItsShape)
{
    // Bytes 28 and 41 both belong to the square, while 70 is a VUDU and must stay behind.
    holdCards({28, 30, 41, 70});
    const auto sent = hand->SendSameColorCard(kSquare);
    std::vector<int> keys;
    for (const auto& entry : sent)
        keys.push_back(entry.first);
    EXPECT_EQ((std::vector<int>{28, 30, 41}), keys);
    EXPECT_EQ((std::vector<int>{70}), cardBytes());
    EXPECT_TRUE(hand->SendSameColorCard(kStar).empty());
}

TEST_F(SelfHandTest, TheCountAtTheEndShowsTheRunningTotalAndReportsAfterTheLastCard)
{
    hand->CountTotalPoint();
    EXPECT_EQ((std::vector<std::string>{"ani:13:0"}), vudu.take());
    // The empty hand has just reported 13 with state 0, and leaving that in place would make the
    // later count 2 instead of 1.
    vudu.reports.clear();

    holdCards({Card(kStar, 5), kVudu});
    hand->CountTotalPoint();
    std::vector<std::string> totals;
    for (int frame = 0; frame < 180; ++frame) {
        host.step();
        const std::string shown = hand->GetTotalLabel()->getString();
        // A text is kept when it differs from the last one, so 180 frames shrink to the two
        // totals: one card takes 20 off and the next takes 10.
        if (!shown.empty() && (totals.empty() || totals.back() != shown))
            totals.push_back(shown);
    }
    EXPECT_EQ((std::vector<std::string>{"-20", "-30"}), totals);
    EXPECT_EQ(1, vudu.reportCount(13, 0));
    EXPECT_EQ(-30, hand->GetTotalPoint());
}

TEST_F(SelfHandTest, TheGuideMarksLegalCardsWithAFingerAndGreysTheOthers)
{
    holdCards({Card(kCircle, 9), Card(kSquare, 3)});
    myTurnOn(Card(kCircle, 5));
    hand->CheckCanSendCard();
    hand->setNewBieMask(true);
    // The second call must not add another finger to a card that already has one.
    hand->setNewBieMask(true);
    EXPECT_EQ(1, vuduplayers::childrenNamed(widgetOf(Card(kCircle, 9)), VuduPlus_SelfHandCard::kGuideHandName));
    EXPECT_EQ(nullptr, widgetOf(Card(kSquare, 3))->getChildByName(VuduPlus_SelfHandCard::kGuideHandName));
    hand->cleanAllNewBieHand();
    EXPECT_EQ(nullptr, widgetOf(Card(kCircle, 9))->getChildByName(VuduPlus_SelfHandCard::kGuideHandName));
}

} // namespace
