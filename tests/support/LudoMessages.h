#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "support/TableMessages.h"

// Ludo messages as the game server sends them (each with its 12-byte head), and the requests
// the client sends, for comparing bytes.
namespace eng::test::ludo {

constexpr uint16_t kStart = 0xA001;
constexpr uint16_t kRollReq = 0xA002;
constexpr uint16_t kDice = 0xA003;
constexpr uint16_t kMoveReq = 0xA004;
constexpr uint16_t kMove = 0xA005;
constexpr uint16_t kTurn = 0xA006;
constexpr uint16_t kScores = 0xA007;
constexpr uint16_t kFinish = 0xA008;
constexpr uint16_t kResult = 0xA009;
constexpr uint16_t kLeaveReq = 0xA010;
constexpr uint16_t kLeave = 0xA011;
constexpr uint16_t kGmCommand = 0xA020;

constexpr std::size_t kScoreRecord = 48;
constexpr std::size_t kResultRecord = 264;
constexpr std::size_t kRejoinSize = 68 + 4 * kScoreRecord;

// 0xE001 with the four turn limits in seconds at +36 to +48.
struct TurnTimes {
    int roll = 15;
    int move = 15;
    int autoRoll = 1;
    int autoMove = 1;
};
std::string tableInfo(const table::TableInfo& info, const TurnTimes& times = TurnTimes());

std::string start();                                                 // 0xA001
std::string dice(int serverSeat, int value, int combo = 0);          // 0xA003
// 0xA005; no capture unless a captured seat 0 or more is given.
struct Move {
    int seat = 0;
    int piece = 0;
    int target = 0;
    int capturedPiece = -1;
    int capturedSeat = -1;
    int emoteSeat = -1;
};
std::string move(const Move& m);
std::string turn(int serverSeat);                                    // 0xA006
std::string finish(int serverSeat, int place, int64_t coins);        // 0xA008
std::string leave(int serverSeat, int place, int kind = 0);          // 0xA011

// One seat of 0xA007 and of the rejoin part; seat -1 is an empty record.
struct SeatScore {
    int seat = -1;
    int place = 0;
    std::string name;
    int dies = 0;
    int kills = 0;
    int sixes = 0;
};
using SeatScores = std::array<SeatScore, 4>;
std::string seatScore(const SeatScore& score);                       // 48 bytes
std::string scores(const SeatScores& seats);                         // 0xA007

// One record of 0xA009; seat -1 is an empty record.
struct ResultItem {
    int seat = -1;
    int place = 0;
    int vip = 0;
    std::string head;
    std::string name;
    int userId = 0;
    int headType = 0;
    int frame = 0;
    int64_t win = 0;
    int64_t coins = 0;
};
using ResultItems = std::array<ResultItem, 4>;
std::string resultItem(const ResultItem& item);                      // 264 bytes
std::string result(const ResultItems& items);                        // 0xA009

// The Ludo part of the relogin reply 0xE007: the seat to act, the dice (-1 not rolled), the
// steps by server seat and piece, and the seat scores.
struct Rejoin {
    int current = 0;
    int diceValue = -1;
    std::array<std::array<int, 4>, 4> steps{{{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};
    SeatScores scores;
};
std::string rejoinPart(const Rejoin& rejoin);
std::string relogin(int tableNumber, int state, const Rejoin& rejoin); // 0xE007 with the part

// The requests as the client sends them.
std::string rollReq();                                               // 0xA002, 12 bytes
std::string moveReq(int piece);                                      // 0xA004, 16 bytes
std::string leaveReq(int kind);                                      // 0xA010, 16 bytes
std::string gmCommand(int command, int value, int second = 0);       // 0xA020, 28 bytes

} // namespace eng::test::ludo
