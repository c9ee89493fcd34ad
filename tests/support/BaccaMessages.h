#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "TableMessages.h"

// Bacca vudu's messages as its game server sends them (each with its 12-byte head).
namespace eng::test::bacca {

using Hand = std::array<int, 5>;
using Areas = std::array<int64_t, 4>;

// 0xE001 with the round limit, the area limit and the ten chip values.
std::string gameInfo(int64_t roundLimit, int64_t areaLimit, const std::array<int64_t, 10>& chips);
// The chip values 100, 200, 500, 1000, ... 100000.
std::array<int64_t, 10> standardChips();
std::string startBet(int endTime);                                                         // 0xA001
std::string stopBet(const Hand& banker, const std::array<Hand, 4>& areas, int online);      // 0xA002, 96 bytes
struct Result {
    Areas payouts{};
    int64_t net = 0;
    int64_t winnings = 0;
    int64_t coins = 0;
    int nextTime = 0;
    Areas totals{};
};
std::string gameResult(const Result& result);                                              // 0xA003, 112 bytes
std::string otherBet(const Areas& totals, int online);                                     // 0xA004, 52 bytes
std::string betReq(int area, int64_t amount);                                              // 0xA005, 24 bytes
std::string betRes(int result, int area, int64_t amount);                                  // 0xA006, 32 bytes
struct TableInfo {
    int state = 1;
    int online = 10;
    Areas totals{};
    Areas own{};
    int endTime = 0;
    std::array<std::array<int, 4>, 8> history{};
    Hand banker{};
    std::array<Hand, 4> areas{};
};
std::string tableInfo(const TableInfo& info);                                              // 0xA007, 172 bytes

} // namespace eng::test::bacca
