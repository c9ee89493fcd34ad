#pragma once

#include <string>
#include <vector>

namespace ns_klong {

// Building a Klondike deck: five fixed deals for the first games, then shuffles.
namespace Klong_Deal {

constexpr int kFixedDeals = 5;
constexpr int kCards = 52;
constexpr int kColumnCards = 28;

// The fixed deal text of an index 0..4 (empty outside).
const std::string& FixedDealText(int index);
// Appends the 28 column cards of the text, then the 24 others in random order (one seed).
// Returns the number of values appended; 0 for an index outside 0..4.
int CreateNewPlayerCard(int index, std::vector<int>& deck);
// The 52 values in order: suit 1 ranks 1..13, then suits 2, 3 and 4.
std::vector<int> OrderedDeck();
// Three passes of swaps, reseeded with the clock second before every draw.
void WashCardValue(std::vector<int>& deck);

// One column of the deal for the face-down adjustment.
struct DealtCard {
    int value = 0;
    bool faceDown = false;
};
// Exchanges face-down values of the column with stock values where a card has the other card
// of its rank and colour face down above it. Returns the number of exchanges.
int CheckCardValue(std::vector<DealtCard>& column, std::vector<int>& stock);

} // namespace Klong_Deal

} // namespace ns_klong
