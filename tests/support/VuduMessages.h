#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/TableMessages.h"

// Vudu classic messages as the game server sends them (each with its 12-byte head). Seats are
// server seats.
namespace eng::test::vudu {

// The card byte of a shape (0 star, 1 cross, 2 square, 3 circle, 4 triangle) and a number.
signed char card(int shape, int number);

// 0xA002: the deal of a match of `players`, the own hand, the first table card, the seat that
// plays first and the cards left in the pile.
std::string deal(int players, const std::vector<signed char>& hand, signed char top, int first, int left);
// 0xA006: a seat plays a card (next -1: the match is over), with the cards it had to draw after.
std::string play(int seat, int next, signed char played, int shape = -1, const std::vector<signed char>& extra = {});
// 0xA007: the result, one entry per seat in rank order (rank 1 first) with the cards left in
// hand; the winner gains 900 coins, every other seat loses 900.
std::string result(const std::vector<std::pair<int, std::vector<signed char>>>& seatsAndHands);

} // namespace eng::test::vudu
