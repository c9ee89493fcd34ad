#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TableMessages.h"

// Messages of the crash game as its server sends them (each with its 12-byte head).
namespace eng::test::crash {

std::string startBet(int startTime, int endTime); // 0xA001
std::string stopBet();                            // 0xA002
std::string gameResult();                         // 0xA003
// 0xA005: result (0 accepted), slot, refund.
std::string betRes(int result, int slot, int64_t refund = 0);
// 0xA006: the snapshot of the round and of the player's two bets (856 bytes).
struct TableInfo {
    int state = 0;
    int64_t amount[2] = {0, 0};
    int hasBet[2] = {0, 0};
    int cashed[2] = {0, 0};
    int autoRatio[2] = {0, 0};
    int time = 0;
    std::string betList = "100,500,1000,5000";
    std::string steps = "100,10;200,50;1000,100";
    std::vector<int> history;
    int ratio = 0;
    int64_t coins = 0;
};
std::string tableInfo(const TableInfo& info);
// 0xA008: result (1: no cash-out), slot, win.
std::string resultNotice(int result, int slot, int64_t win);
// 0xA009: multiplier, flight time, crashed.
std::string gameState(int ratio, int flightTime, bool crashed = false);
// 0xA010: players, total bet and up to eight rows.
struct RankRow {
    std::string name;
    int ratio = 0;
    int vip = 0;
    int userId = 0;
    int64_t win = 0;
    int64_t bet = 0;
};
std::string betRank(int players, int64_t total, const std::vector<RankRow>& rows);
// 0xA011: two highest multipliers and up to 65 past ones.
std::string historyRatio(int high1, int high2, const std::vector<int>& history);

} // namespace eng::test::crash
