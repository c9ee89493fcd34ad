#pragma once

#include <cstdint>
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

// A task reward on a balance near an end of its type: coins and seat vouchers hold at the ends
// of 64 bits, the user's vouchers at the ends of 32.
struct RewardBoundCase {
    const char* what;
    int64_t balance;
    int32_t vouchers;
    int32_t award;
    int64_t ownAfter;
    int32_t vouchersAfter;
};
inline constexpr RewardBoundCase kRewardBoundCases[] = {
    {"the largest awards", INT64_MAX - 10, INT32_MAX - 10, INT32_MAX, INT64_MAX, INT32_MAX},
    {"awards below zero", INT64_MIN + 10, INT32_MIN + 10, INT32_MIN, INT64_MIN, INT32_MIN},
};

} // namespace eng::test::vudu
