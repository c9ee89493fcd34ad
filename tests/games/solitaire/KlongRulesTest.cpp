/*
 * Checks the solitaire rules and dealing without a table on screen: card values, the move rules,
 * the fixed deals, the shuffle and the exchange of face-down pairs. A card is one int, suit times
 * 16 plus rank, so decks can be compared, sorted and searched as plain numbers. Each test builds
 * its own vectors, which the dealing calls then fill or change in place. The host fixture supplies
 * the wall clock that the shuffle test sets.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "games/solitaire/Klong_Deal.h"
#include "games/solitaire/Klong_MoveRule.h"
#include "games/solitaire/Klong_OneCard.h"
#include "support/HostFixture.h"

namespace {

using namespace ns_klong;

int card(int suit, int rank) { return Klong_OneCard::MakeOneCard(suit, rank); }

class KlongRulesTest : public eng::test::HostFixture {};

TEST_F(KlongRulesTest, CardValuesAndTheMoveRules)
{
    // Suit 1 and rank 13 give 1 * 16 + 13 = 0x1D. Suits run from 1 to 4 and ranks from 1 to 13;
    // the pairs just outside either range give -1.
    EXPECT_EQ(0x1D, card(1, 13));
    EXPECT_EQ(0x41, card(4, 1));
    for (auto [suit, rank] : {std::pair{0, 1}, {5, 1}, {1, 0}, {1, 14}, {-1, 3}})
        EXPECT_EQ(-1, card(suit, rank)) << suit << "," << rank;
    const Klong_MoveRule* rule = Klong_MoveRule::GetInstance();
    // One layer for the process, never put on screen.
    EXPECT_EQ(rule, Klong_MoveRule::GetInstance());
    EXPECT_NE(nullptr, dynamic_cast<const TKGameLayer*>(rule));
    EXPECT_EQ(nullptr, rule->getParent());
    struct Case {
        int moved;
        int target;
        bool column;
        bool foundation;
    } cases[] = {
        {card(2, 6), card(1, 7), true, false},  // a red 6 on a black 7
        {card(2, 6), card(4, 7), false, false}, // and on no red 7
        {card(3, 6), card(1, 7), false, false}, // same colour
        {card(1, 2), card(1, 1), false, true},  // a 2 onto the ace of its suit
        {card(1, 2), card(3, 1), false, false},
        {card(4, 13), card(4, 12), false, true},
        {card(2, 5), card(1, 7), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.column, rule->IfCanBeMovedToColValue(c.moved, c.target)) << c.moved << " on " << c.target;
        EXPECT_EQ(c.foundation, rule->IfCanBeMovedToAimCardAreaValue(c.moved, c.target)) << c.moved << " on " << c.target;
        // The overloads that take card objects must agree with those that take values, so each
        // pair goes through both.
        eng::RefPtr<Klong_OneCard> moved(Klong_OneCard::create(c.moved, false));
        eng::RefPtr<Klong_OneCard> target(Klong_OneCard::create(c.target, false));
        EXPECT_EQ(c.column, rule->IfCanBeMovedToCol(moved.get(), target.get()));
        EXPECT_EQ(c.foundation, rule->IfCanBeMovedToAimCardArea(moved.get(), target.get()));
    }
    EXPECT_TRUE(rule->IfCardIsAValue(card(3, 1)));
    EXPECT_TRUE(rule->IfCardIsKValue(card(3, 13)));
    EXPECT_FALSE(rule->IfCardIsKValue(card(3, 12)));
}

TEST_F(KlongRulesTest, FixedDealsHoldTheWholeDeckAndOnlyTheirColumnsAreFixed)
{
    for (int index = 0; index < Klong_Deal::kFixedDeals; ++index) {
        eng::csrand(index);
        std::vector<int> deck;
        ASSERT_EQ(52, Klong_Deal::CreateNewPlayerCard(index, deck)) << index;
        // A set of 52 rules out duplicates, but a single -1 would still count as one distinct
        // value, hence the separate check for negatives.
        EXPECT_EQ(52u, std::set<int>(deck.begin(), deck.end()).size()) << index;
        EXPECT_TRUE(std::none_of(deck.begin(), deck.end(), [](int v) { return v < 0; })) << index;
    }
    std::vector<int> deck;
    EXPECT_EQ(0, Klong_Deal::CreateNewPlayerCard(5, deck));
    EXPECT_EQ(0, Klong_Deal::CreateNewPlayerCard(-1, deck));
    EXPECT_TRUE(deck.empty());
    Klong_Deal::CreateNewPlayerCard(0, deck);
    // Text 0: its first cards are the first of each dealing row.
    EXPECT_EQ(card(4, 3), deck[0]);
    // The rows shrink from seven cards to one, so the second starts at 7 and the last at 7 + 6 + 5
    // + 4 + 3 + 2 = 27.
    EXPECT_EQ(card(1, 3), deck[7]);
    EXPECT_EQ(card(1, 1), deck[27]);
}

TEST_F(KlongRulesTest, ShufflesOfOneSecondAreEqualAndKeepThePermutation)
{
    host.setWall(1800000000.2);
    std::vector<int> first = Klong_Deal::OrderedDeck();
    Klong_Deal::WashCardValue(first);
    // Still the same whole second as .2, so a freshly ordered deck must come out in the same
    // order; the time seven seconds on must give another.
    host.setWall(1800000000.9);
    std::vector<int> second = Klong_Deal::OrderedDeck();
    Klong_Deal::WashCardValue(second);
    EXPECT_EQ(first, second);
    EXPECT_NE(Klong_Deal::OrderedDeck(), first);
    host.setWall(1800000007.0);
    std::vector<int> later = Klong_Deal::OrderedDeck();
    Klong_Deal::WashCardValue(later);
    EXPECT_NE(first, later);
    // Both sides are sorted because only the set of cards matters here: the shuffle may reorder
    // but not lose or repeat a card.
    std::sort(later.begin(), later.end());
    std::vector<int> ordered = Klong_Deal::OrderedDeck();
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(ordered, later);
}

TEST_F(KlongRulesTest, FaceDownAdjustmentExchangesPairsOfARankAndColour)
{
    using Dealt = Klong_Deal::DealtCard;
    std::vector<Dealt> column = {{card(2, 12), true}, {card(2, 7), true}, {card(4, 12), true}, {card(2, 10), false}};
    std::vector<int> stock = {card(1, 2), card(1, 4)};
    // The queens of suits 2 and 4 lie face down and share a colour. The lower one, at index 0,
    // changes places with the 2 from the stock, and the result counts that one exchange.
    EXPECT_EQ(1, Klong_Deal::CheckCardValue(column, stock));
    EXPECT_EQ(card(1, 2), column[0].value);
    EXPECT_EQ(card(2, 12), stock[0]);
    EXPECT_EQ(card(4, 12), column[2].value) << "the upper card of the pair stays";
    // The top card is never part of a pair; a single card is left alone.
    std::vector<Dealt> topPair = {{card(1, 5), true}, {card(3, 5), false}};
    EXPECT_EQ(0, Klong_Deal::CheckCardValue(topPair, stock));
    std::vector<Dealt> single = {{card(1, 5), false}};
    EXPECT_EQ(0, Klong_Deal::CheckCardValue(single, stock));
    // Suits 1 and 2 are not one colour.
    std::vector<Dealt> mixed = {{card(1, 5), true}, {card(2, 5), true}, {card(3, 9), false}};
    EXPECT_EQ(0, Klong_Deal::CheckCardValue(mixed, stock));
}

} // namespace
