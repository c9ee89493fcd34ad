/*
 * Decodes a card byte by dividing by 14 and builds the play rules on the result. CanSendCard tests
 * in a fixed order: pick-two stack, bomb, VUDU, then a match with DecidingCard. The first test
 * that applies settles the answer.
 */
#include "games/vudu_plus/VuduPlus_CardRule.h"

#include <cstdint>

namespace ns_vudu_plus {

namespace {

int Remainder(char card) { return static_cast<signed char>(card) % 14; }

int Quotient(char card) { return static_cast<signed char>(card) / 14; }

} // namespace

int VuduPlus_CardRule::GetPoint(char card)
{
    if (IsVuduCard(card))
        return VUDUP_POINT_VUDU;
    if (IsVuduBombCard(card))
        return VUDUP_POINT_BOMB;
    return Remainder(card) + 1;
}

signed char VuduPlus_CardRule::GetColor(char card) { return static_cast<signed char>(Quotient(card)); }

int VuduPlus_CardRule::GetScore(char card)
{
    const signed char value = static_cast<signed char>(card);
    // Card 13 is star number 14 and scores 28; card 14 is number 1 of the next shape and scores 1.
    if (value >= kFirstVuduCard)
        return 20;
    const int number = Remainder(card) + 1;
    return value >= 0 && value < 14 ? number * 2 : number;
}

bool VuduPlus_CardRule::IsSamePoint(char a, char b) { return Remainder(a) == Remainder(b); }

bool VuduPlus_CardRule::IsSameColor(char a, char b)
{
    return static_cast<uint8_t>(Quotient(a)) == static_cast<uint8_t>(Quotient(b));
}

bool VuduPlus_CardRule::IsVuduCard(char card)
{
    // One unsigned comparison covers both ends: 83 gives 13 and passes, while 69 wraps to 255 and
    // fails.
    return static_cast<uint8_t>(static_cast<uint8_t>(card) - kFirstVuduCard) < 14;
}

// Where plain char is unsigned, a byte of -1 would read as 255 and pass for a bomb without the
// cast.
bool VuduPlus_CardRule::IsVuduBombCard(char card) { return static_cast<signed char>(card) >= kFirstBombCard; }

signed char VuduPlus_CardRule::DecidingCard(const VuduPlusTableState& table)
{
    return IsVuduBombCard(table.cTopCard) ? table.cCardUnderBomb : table.cTopCard;
}

bool VuduPlus_CardRule::CanSendCard(const VuduPlusTableState& table, char card)
{
    if (static_cast<signed char>(card) < 0)
        return false;
    // Tested first, so a standing stack turns away even VUDUs and bombs; card 15 answers it, as 15
    // % 14 + 1 = 2.
    if (table.bPickTwo)
        return GetPoint(card) == VUDUP_POINT_PICK_TWO;
    if (IsVuduBombCard(card))
        return !table.bBombArmed;
    if (IsVuduCard(card))
        return true;
    const signed char top = DecidingCard(table);
    // On a VUDU only the named shape counts, never the number; while the shape is kNoShape no
    // ordinary card matches.
    if (IsVuduCard(top))
        return Quotient(card) == table.cColor;
    return IsSameColor(top, card) || IsSamePoint(top, card);
}

bool VuduPlus_CardRule::NeedsShapeChoice(char card, char shape, int cardsLeft)
{
    return IsVuduCard(card) && (static_cast<uint8_t>(shape) & 0x80) != 0 && cardsLeft > 0;
}

bool VuduPlus_CardRule::IsGoldVudu(char card, int cardsLeft) { return IsVuduCard(card) && cardsLeft >= 4; }

} // namespace ns_vudu_plus
