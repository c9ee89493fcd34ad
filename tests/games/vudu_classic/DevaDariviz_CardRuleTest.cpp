/*
 * Pins the card rules as pure functions on a signed byte: what number, shape and score a byte
 * stands for, which cards the deck holds, which card may follow which, and how a hand is sorted.
 * The later tests build on the byte layout that the first one fixes. Tables of cases carry the
 * expected values, so a changed rule shows up as the row that fails.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "games/vudu_classic/DevaDariviz_CardRule.h"

using ns_vudu_classic::DevaDariviz_CardRule;
using ns_vudu_classic::kOfflineDeck;

namespace {

// Packs a card as shape * 14 + number - 1, for shapes 0 to 4 and numbers 1 to 14: Card(3, 7) is 3
// * 14 + 6 = 48, and the highest, Card(4, 14), is 69, just below the first VUDU. A number outside
// the range silently becomes a card of another shape: Card(1, 0) equals Card(0, 14), which is 13.
signed char Card(int shape, int number) { return static_cast<signed char>(shape * 14 + number - 1); }

} // namespace

TEST(VuduCardRuleTest, PointShapeAndScoreOfEveryKindOfByte)
{
    struct Case {
        int byte;
        int point;
        int color;
        int score;
        bool vudu;
        bool special;
    } cases[] = {
        {0, 1, 0, 2, false, true},     // star 1
        {7, 8, 0, 16, false, true},    // star 8
        {13, 14, 0, 28, false, true},  // star 14
        {14, 1, 1, 1, false, true},    // cross 1
        {21, 8, 1, 8, false, true},    // cross 8
        {27, 14, 1, 14, false, true},  // cross 14
        {16, 3, 1, 3, false, false},   // cross 3
        {55, 14, 3, 14, false, true},  // circle 14
        {69, 14, 4, 14, false, true},  // triangle 14
        {70, 20, 5, 20, true, true},   // VUDU
        {74, 20, 5, 20, true, true},
        {127, 20, 9, 20, true, true},  // every byte from 70 on is a VUDU
        {-1, 0, 0, 0, false, false},   // no card
    };
    // Byte 55 shows the split: 55 / 14 is shape 3 and 55 % 14 + 1 is number 14. Shape 0 scores
    // double, so byte 7 (number 8) gives 16. No card (-1) shares colour 0 with the stars, so only
    // its point of 0 tells them apart.
    for (const Case& c : cases) {
        const auto card = static_cast<signed char>(c.byte);
        EXPECT_EQ(DevaDariviz_CardRule::GetPoint(card), c.point) << c.byte;
        EXPECT_EQ(DevaDariviz_CardRule::GetColor(card), c.color) << c.byte;
        EXPECT_EQ(DevaDariviz_CardRule::GetScore(card), c.score) << c.byte;
        EXPECT_EQ(DevaDariviz_CardRule::IsVuduCard(card), c.vudu) << c.byte;
        EXPECT_EQ(DevaDariviz_CardRule::IsFuncCard(card), c.special) << c.byte;
    }
}

TEST(VuduCardRuleTest, TheOfflineDeck)
{
    std::map<int, std::vector<int>> numbers;
    int total = 0;
    for (signed char card : kOfflineDeck) {
        // Numbers are gathered per shape in deck order, so the comparisons below also require each
        // shape to be listed in ascending order. A VUDU is stored as 0, since only the number of
        // VUDUs is checked.
        numbers[DevaDariviz_CardRule::GetColor(card)].push_back(DevaDariviz_CardRule::GetPoint(card) == 20
                                                                     ? 0
                                                                     : DevaDariviz_CardRule::GetPoint(card));
        total += DevaDariviz_CardRule::GetScore(card);
    }
    EXPECT_EQ(numbers[0], (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(numbers[1], (std::vector<int>{1, 2, 3, 5, 7, 10, 11, 13, 14}));
    EXPECT_EQ(numbers[2], numbers[1]);
    EXPECT_EQ(numbers[3], (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14}));
    EXPECT_EQ(numbers[4], numbers[3]);
    EXPECT_EQ(numbers[5].size(), 5u);
    // Stars 60, crosses and squares 66 each, circles and triangles 90 each, VUDU 100.
    EXPECT_EQ(total, 60 + 2 * 66 + 2 * 90 + 100);
}

TEST(VuduCardRuleTest, WhatMayBePlayed)
{
    const signed char vudu = 70;
    struct Case {
        signed char top;
        signed char card;
        int color;
        bool pickTwo;
        bool allowed;
    } cases[] = {
        {Card(1, 5), Card(3, 5), -1, false, true},   // same number
        {Card(1, 5), Card(1, 9), -1, false, true},   // same shape
        {Card(1, 5), Card(2, 9), -1, false, false},
        {Card(1, 5), vudu, -1, false, true},         // a VUDU goes on anything
        {Card(2, 14), Card(3, 5), 3, false, true},   // the requested circle
        {Card(2, 14), Card(2, 14), 3, false, false}, // the number does not count against a request
        {Card(2, 14), vudu, 3, false, true},
        {Card(4, 2), vudu, -1, true, false},         // pick two: only a 2
        {Card(4, 2), Card(0, 2), -1, true, true},
        {Card(4, 2), Card(3, 2), 1, true, true},     // whatever shape was requested
        {Card(4, 2), Card(4, 5), -1, true, false},
        {vudu, Card(0, 1), -1, false, true},         // inconsistent: 70 counts as number 1
        {vudu, Card(0, 3), -1, false, false},
    };
    // A colour of -1 means that no shape was requested. The order of precedence shows in the rows:
    // pick two overrules a request, and a request overrules the match by number.
    for (const Case& c : cases)
        EXPECT_EQ(DevaDariviz_CardRule::CanSendCard(c.top, c.card, c.color, c.pickTwo), c.allowed)
            << int(c.top) << " " << int(c.card) << " " << c.color << " " << c.pickTwo;
    // Only the cross 2 shares anything with the cross 7 on top, yet all five pass: during a pick
    // two the top card does not matter.
    for (int shape = 0; shape < 5; ++shape)
        EXPECT_TRUE(DevaDariviz_CardRule::CanSendCard(Card(1, 7), Card(shape, 2), -1, true)) << shape;
}

TEST(VuduCardRuleTest, SortingByScore)
{
    // The scores are 16, 20, 14 and 1, so the star 8 goes ahead of the circle 14 through its
    // doubled score. No two are equal; the order of ties is left open.
    std::vector<signed char> cards = {Card(0, 8), 70, Card(3, 14), Card(1, 1)};
    DevaDariviz_CardRule::SortCardsByScore(cards);
    EXPECT_EQ(cards, (std::vector<signed char>{70, Card(0, 8), Card(3, 14), Card(1, 1)}));
    std::vector<signed char> one = {5};
    DevaDariviz_CardRule::SortCardsByScore(one);
    EXPECT_EQ(one, std::vector<signed char>{5});
    // The comparison works on the byte, where 70 % 14 + 1 is 1, and not on GetPoint, which gives
    // 20.
    EXPECT_TRUE(DevaDariviz_CardRule::IsSamePoint(70, Card(2, 1)));
    EXPECT_FALSE(DevaDariviz_CardRule::IsSameColor(Card(0, 1), Card(1, 1)));
}
