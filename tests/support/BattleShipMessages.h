#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "TableMessages.h"

// Messages of the battle-ship game server, each with its 12-byte head, for the scripted game
// server and the game's tests. Seats are server seats; fleets list up to five ships.
namespace battleship::msg {

struct Ship {
    int cell = 0;
    int id = 0;
    int rotation = 0;
};
using Fleet = std::vector<Ship>;

// 0xE001 with the battle-ship fields: the stake at 16, the charge at 20, the value at 44.
struct GameInfo {
    eng::test::table::TableInfo table;
    int32_t baseScore = 100;
    int32_t charge = 0;
    int32_t value = 0;
};
std::string gameInfo(const GameInfo& info);

// 0xA010: the dealt fleet (rotation 0) and the seconds of the placement phase.
std::string gameStart(const Fleet& fleet, int seconds);
// 0xA011: whose turn, its seconds, the own radar and missile counts, the no-pulse flag.
std::string turn(int seat, int seconds, int radars = 0, int missiles = 0, int noPulse = 0);

// 0xA013, per target i: hit, sunk (with the sunk ship), collected weapon.
struct Target {
    bool hit = false;
    bool sunk = false;
    Ship ship;
    int prop = 0; // the weapon collected, 0 none
};
struct Attack {
    int seat = 0;
    int weapon = 10;
    int cell = 0; // the missile's smallest square
    std::array<int, 9> openMap = {};
    std::vector<Target> targets;
};
std::string attack(const Attack& fields);

std::string ready(int seat); // 0xA015

// 0xA017: the own fleet as the server keeps it, weapons by cell and the counts of 10, 11, 12.
struct FleetFix {
    Fleet fleet;
    std::vector<std::pair<int, int>> props; // (cell, weapon)
    int booms = 99;
    int radars = 0;
    int missiles = 0;
};
std::string fleetNotice(const FleetFix& fields);
std::string enemyFleet(const Fleet& fleet); // 0xA018

// 0xA020, by server seat.
struct Result {
    int64_t winCoins[2] = {};
    int64_t change[2] = {};
    int win = 0;
    int seconds = 0;
    int continueTime = 0;
    int startTime = 0;
    int64_t balance[2] = {};
    int count1[2] = {};
    int count2[2] = {};
};
std::string result(const Result& fields);

// The game's part of 0xE007 (204 bytes, no head); boards by server seat.
struct Rejoin {
    int turnSeat = 0;
    int seconds = 0;
    bool placing = false;
    int ready[2] = {};
    Fleet own;
    Fleet otherSunk;
    Fleet ownSunk;
    std::array<std::array<uint8_t, 70>, 2> boards = {};
    int booms = 99;
    int radars = 0;
    int missiles = 0;
};
std::string rejoin(const Rejoin& fields);

} // namespace battleship::msg
