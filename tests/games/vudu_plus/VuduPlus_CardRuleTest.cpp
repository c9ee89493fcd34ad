/*
 * Checks the rules that turn a card byte into shape, number and score and decide whether a card
 * may follow the table. All calls are static and keep no state between them: the table travels in
 * a VuduPlusTableState that each test fills and then changes one field at a time. The helper
 * legal() runs a whole hand against one table, so the effect of a single flag shows as a change in
 * one row of answers.
 */
#include <gtest/gtest.h>

#include "games/vudu_plus/VuduPlus_CardRule.h"
#include "tests/games/vudu_plus/VuduPlusFixture.h"

using ns_vudu_plus::VuduPlus_CardRule;
using ns_vudu_plus::VuduPlusTableState;
using vuduplus::Card;
using vuduplus::kBomb;
using vuduplus::kVudu;

namespace {

constexpr int kStar = 0, kCross = 1, kSquare = 2, kCircle = 3, kTriangle = 4;

char c(int byte) { return static_cast<char>(byte); }

TEST(VuduPlusCardRuleTest, NumbersShapesAndScoresOfEveryKindOfByte)
{
    struct Case {
        int card;
        int point;
        int color;
        int score;
    };
    // The shape is the byte divided by 14, for bombs too: 69 / 14 gives 4 and 127 / 14 gives 9.
    // Below 70 the number is the remainder plus 1, so 69 = 4 * 14 + 13 is number 14. VUDUs and
    // bombs have the fixed numbers 20 and 21 and score 20. Stars, shape 0, score double: byte 13
    // is number 14 and scores 28.
    for (const Case& t : {Case{0, 1, 0, 2}, Case{13, 14, 0, 28}, Case{14, 1, 1, 1}, Case{69, 14, 4, 14},
                          Case{70, 20, 5, 20}, Case{83, 20, 5, 20}, Case{84, 21, 6, 20}, Case{127, 21, 9, 20}}) {
        SCOPED_TRACE(t.card);
        EXPECT_EQ(t.point, VuduPlus_CardRule::GetPoint(c(t.card)));
        EXPECT_EQ(t.color, VuduPlus_CardRule::GetColor(c(t.card)));
        EXPECT_EQ(t.score, VuduPlus_CardRule::GetScore(c(t.card)));
        EXPECT_EQ(t.card >= 70 && t.card <= 83, VuduPlus_CardRule::IsVuduCard(c(t.card)));
        EXPECT_EQ(t.card >= 84, VuduPlus_CardRule::IsVuduBombCard(c(t.card)));
    }
    EXPECT_FALSE(VuduPlus_CardRule::IsVuduCard(c(-1)));
    EXPECT_FALSE(VuduPlus_CardRule::IsVuduBombCard(c(-1)));
    EXPECT_TRUE(VuduPlus_CardRule::IsSameColor(c(70), c(83)));
    EXPECT_TRUE(VuduPlus_CardRule::IsSamePoint(Card(kStar, 5), Card(kTriangle, 5)));
    // Bytes 13 and 14 in the table above are the last star and the first cross, neighbours that
    // must not share a shape.
    EXPECT_FALSE(VuduPlus_CardRule::IsSameColor(Card(kStar, 14), Card(kCross, 1)));
}

// Which of a hand may follow the table.
std::vector<bool> legal(const VuduPlusTableState& table, const std::vector<int>& hand)
{
    // Answers keep the order of the hand, so each expected list is read position by position.
    std::vector<bool> result;
    for (int card : hand)
        result.push_back(VuduPlus_CardRule::CanSendCard(table, c(card)));
    return result;
}

TEST(VuduPlusCardRuleTest, TheCardUnderABombDecidesAndASecondBombWaits)
{
    VuduPlusTableState table;
    table.cTopCard = kBomb;
    table.cCardUnderBomb = Card(kCircle, 5);
    table.bBombArmed = true;
    EXPECT_EQ(Card(kCircle, 5), VuduPlus_CardRule::DecidingCard(table));
    const std::vector<int> hand = {Card(kCircle, 9), Card(kStar, 5), Card(kSquare, 9), kVudu, kBomb + 3};
    // Against the circle 5 under the bomb, the circle 9 fits by shape and the star 5 by number,
    // while the square 9 fits by neither. The VUDU passes, and the last card, a bomb, is refused
    // because one is armed.
    EXPECT_EQ((std::vector<bool>{true, true, false, true, false}), legal(table, hand));

    table.bBombArmed = false; // it blew: bombs may come again
    // Only the armed flag changed, so only the bomb's answer does; the card under the bomb still
    // decides.
    EXPECT_EQ((std::vector<bool>{true, true, false, true, true}), legal(table, hand));
}

TEST(VuduPlusCardRuleTest, APickTwoStackTakesOnlyTwos)
{
    VuduPlusTableState table;
    table.cTopCard = Card(kCross, 2);
    table.bPickTwo = true;
    const std::vector<int> hand = {Card(kTriangle, 2), Card(kCross, 3), kVudu, kBomb, Card(kStar, 2)};
    // The cross 3 shares the top card's shape and is refused all the same, as are the VUDU and the
    // bomb.
    EXPECT_EQ((std::vector<bool>{true, false, false, false, true}), legal(table, hand));
}

TEST(VuduPlusCardRuleTest, AVuduOnTopAsksForItsShape)
{
    VuduPlusTableState table;
    table.cTopCard = kVudu;
    table.cColor = kSquare;
    const std::vector<int> hand = {Card(kSquare, 7), Card(kCircle, 7), 83, kBomb};
    // The circle 7 fails against the named square, while another VUDU needs no shape and the bomb
    // may come because none is armed.
    EXPECT_EQ((std::vector<bool>{true, false, true, true}), legal(table, hand));
    table.bBombArmed = true;
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), legal(table, hand));
    table.cColor = ns_vudu_plus::kNoShape;
    EXPECT_EQ((std::vector<bool>{false, false, true, false}), legal(table, hand)) << "no shape named: only VUDUs";
}

TEST(VuduPlusCardRuleTest, AnOrdinaryTopTakesItsShapeOrNumber)
{
    VuduPlusTableState table;
    table.cTopCard = Card(kStar, 14);
    const std::vector<int> hand = {Card(kStar, 3), Card(kCross, 14), Card(kCross, 1), kVudu, -1};
    // The star 3 fits by shape, the cross 14 by number, the cross 1 by neither. The byte -1 is
    // refused although its shape, -1 / 14 truncated, equals the star's 0.
    EXPECT_EQ((std::vector<bool>{true, true, false, true, false}), legal(table, hand));
}

// With no card to follow the shape and number tests run against the byte -1: its shape is 0
// (truncated division), its number matches nothing, so only stars pass besides VUDUs and bombs.
TEST(VuduPlusCardRuleTest, WithNoTopCardOnlyStarsVudusAndBombsPass)
{
    const std::vector<int> hand = {Card(kTriangle, 9), Card(kStar, 1), Card(kStar, 14), kVudu, kBomb};
    VuduPlusTableState table; // no top card
    EXPECT_EQ((std::vector<bool>{false, true, true, true, true}), legal(table, hand));
    // The card under the bomb keeps its default, so the answers are the same as with no top card.
    table.cTopCard = kBomb; // a bomb that lay on nothing
    EXPECT_EQ((std::vector<bool>{false, true, true, true, true}), legal(table, hand));
    table.bBombArmed = true;
    EXPECT_EQ((std::vector<bool>{false, true, true, true, false}), legal(table, hand));
    EXPECT_EQ((std::vector<bool>{false, false}), legal(table, {Card(kCross, 4), Card(kSquare, 13)}));
}

TEST(VuduPlusCardRuleTest, OnlyAVuduThatLeavesCardsAsksForAShape)
{
    const char none = static_cast<char>(ns_vudu_plus::kNoShape);
    // The last argument is the number of cards left after the play: with 1 left a shape must be
    // chosen, with 0 the game needs none.
    EXPECT_TRUE(VuduPlus_CardRule::NeedsShapeChoice(kVudu, none, 1));
    EXPECT_FALSE(VuduPlus_CardRule::NeedsShapeChoice(kVudu, none, 0)) << "the own last card goes at once";
    EXPECT_FALSE(VuduPlus_CardRule::NeedsShapeChoice(kVudu, c(kSquare), 3)) << "the shape is known";
    // 0x90 is -112 as a signed byte, so the test for an unnamed shape covers more than the one
    // kNoShape value.
    EXPECT_TRUE(VuduPlus_CardRule::NeedsShapeChoice(kVudu, c(0x90), 3)) << "any byte with the top bit set";
    EXPECT_FALSE(VuduPlus_CardRule::NeedsShapeChoice(kBomb, none, 3));
    EXPECT_FALSE(VuduPlus_CardRule::NeedsShapeChoice(Card(kStar, 1), none, 3));

    // Gold starts at 4: a count of 3 is too low, and a bomb is never gold even with 9.
    EXPECT_TRUE(VuduPlus_CardRule::IsGoldVudu(kVudu, 4));
    EXPECT_FALSE(VuduPlus_CardRule::IsGoldVudu(kVudu, 3));
    EXPECT_FALSE(VuduPlus_CardRule::IsGoldVudu(kBomb, 9));
}

} // namespace
