#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/TableMessages.h"

// Snakes-and-ladders messages as the game server sends them (each with its 12-byte head).
namespace eng::test::snakes {

struct Event {
    int start = 0;
    int end = 0;
    int id = 0;
    int type = 0;
};
using Events = std::vector<Event>;
std::string events(const Events& list); // 4 bytes each

// `count` kListed writes the number of events given; another value claims that many.
constexpr int kListed = -1000;
std::string gameStart(int skin0, int skin1, const Events& items, int count = kListed);      // 0xA010
std::string turn(int serverSeat, int seconds, int canRun, int seZiNum, const Events& queued = {},
                 int count = kListed);                                                        // 0xA011
std::string dice(int serverSeat, int value, const Events& played, bool fast = false, int count = kListed); // 0xA013
std::string continueNotice(int serverSeat, bool seat0, bool seat1);                    // 0xA016
std::string mapEvent(const Event& item);                                                // 0xA017
std::string crazy(int props0, int props1, bool on);                                    // 0xA018

struct Result {
    int own = 1; // 0 lose, 1 win, 2 draw
    int count = 0;
    int stats[3][2] = {};
    int seconds = 0;
    int nextCountdown = 0;
    int startCountdown = 0;
    int64_t coins[2] = {0, 0};
};
std::string result(const Result& r);                                                    // 0xA020, 96 bytes

// 0xE001 with the game's fields.
struct GameInfo {
    int resType = 0;
    int baseScore = 100;
    int secondCharge = 0;
    float autoDelay = 0.5f;
    int maxPropNum = 0;
    int inviteGame = 0;
};
std::string tableInfo(const table::TableInfo& info, const GameInfo& game);

// The game part of 0xE007.
struct Rejoin {
    int serverSeat = 0;
    int square[2] = {-1, -1};
    int step = 9;
    int secondsLeft = 10;
    int crazy = 0;
    int props[2] = {0, 0};
    int skin[2] = {0, 0};
    Events items;
    int count = kListed;
};
std::string rejoinPart(const Rejoin& rejoin);
std::string relogin(int tableNumber, int state, const Rejoin& rejoin);

} // namespace eng::test::snakes
