#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {
class Node;
}

// The cards left in a hand as the Vudu result windows show them.
namespace ns_vudu_common {

// The small picture of a card byte; every byte above 70 shares the picture of 70.
std::string ResultCardPicture(int card);

// The bytes of a hand up to the first negative one (at most count), highest first.
std::vector<signed char> SortedResultCards(const signed char* cards, std::size_t count);

// A node named "cardRow" with at most maxCards sprites: one row of 12 at scale 0.6, or two
// rows at y +12 and -12 at scale 0.5 when the hand holds more than 12.
eng::Node* CreateResultCardRow(std::vector<signed char> cards, std::size_t maxCards);

} // namespace ns_vudu_common
