/*
 * Answers whether a card may go onto a column card or an aim-area card, and whether it is an A or
 * a K. Each test exists for card objects and for plain values; except for the column test, the
 * object form checks for null and hands over to the value form.
 */
#include "games/solitaire/Klong_MoveRule.h"

#include "games/solitaire/Klong_OneCard.h"

namespace ns_klong {

Klong_MoveRule* Klong_MoveRule::GetInstance()
{
    static Klong_MoveRule* rule = [] {
        auto* made = new Klong_MoveRule();
        made->init();
        return made;
    }();
    return rule;
}

// A null target gives false, so an empty column is not covered by this test.
bool Klong_MoveRule::IfCanBeMovedToCol(const Klong_OneCard* card, const Klong_OneCard* target) const
{
    return card && target && card->GetCardColor() != target->GetCardColor() &&
           card->GetBackCardValue() + 1 == target->GetBackCardValue();
}

bool Klong_MoveRule::IfCanBeMovedToAimCardArea(const Klong_OneCard* card, const Klong_OneCard* top) const
{
    return card && top && IfCanBeMovedToAimCardAreaValue(card->GetCardValue(), top->GetCardValue());
}

bool Klong_MoveRule::IfCardIsA(const Klong_OneCard* card) const { return card && IfCardIsAValue(card->GetCardValue()); }

bool Klong_MoveRule::IfCardIsK(const Klong_OneCard* card) const { return card && IfCardIsKValue(card->GetCardValue()); }

// Suits of different parity count as different colours: 0 and 1 may pair, 0 and 2 may not. The
// moved card must be one rank lower, such as 7 onto 8.
bool Klong_MoveRule::IfCanBeMovedToColValue(int value, int target) const
{
    return Klong_OneCard::SuitOf(value) % 2 != Klong_OneCard::SuitOf(target) % 2 &&
           Klong_OneCard::RankOf(value) + 1 == Klong_OneCard::RankOf(target);
}

// Builds upwards in one suit: with a 4 on top only the 5 of that suit fits.
bool Klong_MoveRule::IfCanBeMovedToAimCardAreaValue(int value, int top) const
{
    return Klong_OneCard::SuitOf(value) == Klong_OneCard::SuitOf(top) &&
           Klong_OneCard::RankOf(top) + 1 == Klong_OneCard::RankOf(value);
}

bool Klong_MoveRule::IfCardIsAValue(int value) const { return Klong_OneCard::RankOf(value) == 1; }

bool Klong_MoveRule::IfCardIsKValue(int value) const { return Klong_OneCard::RankOf(value) == 13; }

} // namespace ns_klong
