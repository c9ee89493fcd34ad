#pragma once

#include <array>
#include <vector>

namespace ns_vudu_classic {

// Shapes of the ordinary cards; the VUDU bytes give 5.
enum VUDU_CARD_COLOR : int { VUDU_COLOR_STAR = 0, VUDU_COLOR_CROSS, VUDU_COLOR_SQUARE, VUDU_COLOR_CIRCLE,
                             VUDU_COLOR_TRIANGLE, VUDU_COLOR_VUDU };

// A card is one signed byte: 0..69 ordinary (shape byte / 14, number byte % 14 + 1), 70 and
// above a VUDU, negative no card (a card list ends at the first negative byte).
constexpr signed char kNoCard = -1;
constexpr signed char kFirstVuduCard = 70;

// The 54 cards of the offline deck, ascending.
extern const std::array<signed char, 54> kOfflineDeck;

// Pure rules of the classic game: they read only their arguments.
class DevaDariviz_CardRule {
public:
    static int GetPoint(signed char card);
    static signed char GetColor(signed char card);
    // What a card left in hand counts against its holder: VUDU 20, stars twice their number.
    static int GetScore(signed char card);
    static bool IsSamePoint(signed char a, signed char b);
    static bool IsSameColor(signed char a, signed char b);
    static bool IsVuduCard(signed char card);
    // VUDU, and the numbers 1 (hold on), 2 (pick two), 8 (suspension) and 14 (general market).
    static bool IsFuncCard(signed char card);
    static bool SortByCardScore(signed char a, signed char b);
    // Highest score first.
    static void SortCardsByScore(std::vector<signed char>& cards);
    // Whether `card` may go on `top`; `color` is the requested shape (negative: none).
    static bool CanSendCard(signed char top, signed char card, int color, bool pickTwo);
};

} // namespace ns_vudu_classic
