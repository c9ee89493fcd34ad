#pragma once

namespace ns_vudu_plus {

// Shapes of the ordinary cards; VUDUs give 5 and VUDU bombs 6 and up.
enum VUDUP_CARD_COLOR : int { VUDUP_COLOR_STAR = 0, VUDUP_COLOR_CROSS, VUDUP_COLOR_SQUARE, VUDUP_COLOR_CIRCLE,
                              VUDUP_COLOR_TRIANGLE, VUDUP_COLOR_VUDU };

// A card is one signed byte: 0..69 ordinary (shape byte / 14, number byte % 14 + 1), 70..83 a
// VUDU (number 20), 84 and up a VUDU bomb (number 21), negative no card (a card list ends at
// its first negative byte).
constexpr signed char kNoCard = -1;
constexpr signed char kFirstVuduCard = 70;
constexpr signed char kFirstBombCard = 84;
constexpr int kShapeCount = 5;
// A requested shape byte 0..4; this value requests none.
constexpr unsigned char kNoShape = 255;

// Numbers of the special cards (GetPoint).
enum VUDUP_CARD_POINT : int { VUDUP_POINT_HOLD_ON = 1, VUDUP_POINT_PICK_TWO = 2, VUDUP_POINT_REVERSE = 7,
                              VUDUP_POINT_SUSPENSION = 8, VUDUP_POINT_MARKET = 14, VUDUP_POINT_VUDU = 20,
                              VUDUP_POINT_BOMB = 21 };

// What the pile asks of the next card.
struct VuduPlusTableState {
    signed char cTopCard = kNoCard;
    signed char cCardUnderBomb = kNoCard;
    unsigned char cColor = kNoShape; // the shape named for the last VUDU
    bool bPickTwo = false;           // a pick-two stack stands
    bool bBombArmed = false;         // a VUDU bomb lies armed on the table
};

// Pure rules of Vudu plus: they read only their arguments.
class VuduPlus_CardRule {
public:
    static int GetPoint(char card);
    static signed char GetColor(char card);
    // What a card left in hand counts against its holder: VUDU and bomb 20, stars twice.
    static int GetScore(char card);
    static bool IsSamePoint(char a, char b);
    static bool IsSameColor(char a, char b);
    static bool IsVuduCard(char card);
    static bool IsVuduBombCard(char card);

    // The card that decides what may follow: the card under a bomb on top.
    static signed char DecidingCard(const VuduPlusTableState& table);
    // Whether `card` may be played on the table now (the turn being the player's).
    static bool CanSendCard(const VuduPlusTableState& table, char card);
    // A VUDU tapped without a shape (top bit set) while the hand still holds cards waits for
    // the shape choice; the last card goes at once.
    static bool NeedsShapeChoice(char card, char shape, int cardsLeft);
    // A VUDU that leaves at least 4 cards takes every card of its shape with it.
    static bool IsGoldVudu(char card, int cardsLeft);
};

} // namespace ns_vudu_plus
