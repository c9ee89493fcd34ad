/*
 * Decides which card may be played and what a card is worth, by arithmetic on the card byte alone.
 * The quotient by 14 is the shape and the remainder the number less one. VUDU bytes have
 * remainders too, so the rules that treat them apart test for them before looking at the number.
 */
#include "games/vudu_classic/DevaDariviz_CardRule.h"

#include <algorithm>
#include <cstdint>

namespace ns_vudu_classic {

const std::array<signed char, 54> kOfflineDeck = {
    0,  1,  2,  3,  4,  6,  7,  14, 15, 16, 18, 20, 23, 24, 26, 27, 28, 29, 30, 32, 34, 37, 38, 40, 41, 42, 43,
    44, 45, 46, 48, 49, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 62, 63, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74,
};

namespace {

constexpr int kSpecialNumbers = 0x2083; // remainders 0, 1, 7 and 13
constexpr int kTwoRemainder = 1;

int Remainder(signed char card) { return card % 14; }

// Division truncates towards zero, so -1 also gives 0, the quotient of the stars; callers should
// pass real cards.
uint8_t Quotient(signed char card) { return static_cast<uint8_t>(card / 14); }

} // namespace

int DevaDariviz_CardRule::GetPoint(signed char card)
{
    return IsVuduCard(card) ? 20 : Remainder(card) + 1;
}

signed char DevaDariviz_CardRule::GetColor(signed char card)
{
    return static_cast<signed char>(card / 14);
}

int DevaDariviz_CardRule::GetScore(signed char card)
{
    if (IsVuduCard(card))
        return 20;
    const int number = Remainder(card) + 1;
    // One unsigned comparison stands for card / 14 == 0: bytes -13..13 map to 0..26. Card 13 is
    // number 14 and scores 28; card 14 maps to 27 and scores 1.
    return static_cast<uint8_t>(card + 13) < 27 ? number * 2 : number;
}

bool DevaDariviz_CardRule::IsSamePoint(signed char a, signed char b)
{
    return Remainder(a) == Remainder(b);
}

bool DevaDariviz_CardRule::IsSameColor(signed char a, signed char b)
{
    return Quotient(a) == Quotient(b);
}

bool DevaDariviz_CardRule::IsVuduCard(signed char card)
{
    return card >= kFirstVuduCard;
}

bool DevaDariviz_CardRule::IsFuncCard(signed char card)
{
    if (IsVuduCard(card))
        return true;
    const int remainder = Remainder(card);
    // A negative card can have a negative remainder, and shifting by that is undefined, hence the
    // test first.
    return remainder >= 0 && ((kSpecialNumbers >> remainder) & 1) != 0;
}

bool DevaDariviz_CardRule::SortByCardScore(signed char a, signed char b)
{
    // Must stay a strict comparison: std::sort requires that equal scores compare false both ways.
    return GetScore(a) > GetScore(b);
}

void DevaDariviz_CardRule::SortCardsByScore(std::vector<signed char>& cards)
{
    if (cards.size() >= 2)
        std::sort(cards.begin(), cards.end(), SortByCardScore);
}

bool DevaDariviz_CardRule::CanSendCard(signed char top, signed char card, int color, bool pickTwo)
{
    // The VUDU test is needed here, since byte 71 also has remainder 1 and would pass for a number
    // 2.
    if (pickTwo)
        return !IsVuduCard(card) && Remainder(card) == kTwoRemainder;
    if (IsVuduCard(card))
        return true;
    // A requested shape replaces the top card: a matching number no longer helps. Without a
    // request, card 3 goes on 17, as both are number 4.
    if (color >= 0)
        return card / 14 == color;
    return IsSamePoint(top, card) || IsSameColor(top, card);
}

} // namespace ns_vudu_classic
