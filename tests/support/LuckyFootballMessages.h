#pragma once

#include <cstdint>
#include <string>

#include "TableMessages.h"

// Messages of the lucky-football game as its server sends them (each with its 12-byte head),
// and the reading of the client's requests.
namespace eng::test::football {

using table::Message;

// One mode's table: three texts of 256 bytes each (longer texts are cut to fill the field
// without a terminating zero).
struct ModeTable {
    std::string stakes = "100-500-1000-5000";
    std::string recommend = "0-100;1000-500;5000-1000";
    std::string mags = "15-0;25-0;40-0;60-0;100-0";
};
// The 768 bytes of one mode.
std::string modeTable(const ModeTable& table);

std::string gameStart(); // 0xA001

// 0xA003: goal at 12, collected at 16, step at 24, finished at 28, winnings at 32.
struct BetResult {
    int goal = 0;
    int collected = 0;
    int step = 0;
    int finished = 0;
    int64_t winnings = 0;
};
std::string betResult(const BetResult& result);

// 0xA005: stake at 24, mode at 32, step at 36, the three mode tables from 40.
struct TableNotice {
    int64_t stake = 0;
    int mode = 0;
    int step = 0;
    ModeTable tables[3];
};
std::string tableNotice(const TableNotice& notice);

// A shot request 0xA002 as the client sends it (40 bytes).
struct ShotRequest {
    int userId = 0;
    int mode = 0;
    int64_t stake = 0;
    int step = 0;
};
// False when the bytes are no 0xA002 of 40 bytes.
bool readShot(const std::string& bytes, ShotRequest& shot);

constexpr uint16_t kGameStart = 0xA001;
constexpr uint16_t kShotReq = 0xA002;
constexpr uint16_t kBetResult = 0xA003;
constexpr uint16_t kCollectReq = 0xA004;
constexpr uint16_t kTableNotice = 0xA005;

} // namespace eng::test::football
