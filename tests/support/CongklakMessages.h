#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/TableMessages.h"

// Congklak messages as the game server sends them (each with its 12-byte head), the requests
// the client sends, and a board that sows and captures as the client does, so that a scripted
// server's boards match the client's.
namespace eng::test::congklak {

constexpr uint16_t kStart = 0xA009;
constexpr uint16_t kBoard = 0xA010;
constexpr uint16_t kTurn = 0xA011;
constexpr uint16_t kPickReq = 0xA012;
constexpr uint16_t kPick = 0xA013;
constexpr uint16_t kStepEndReq = 0xA014;
constexpr uint16_t kStep = 0xA015;
constexpr uint16_t kStepReq = 0xA016;
constexpr uint16_t kForceEndReq = 0xA017;
constexpr uint16_t kResult = 0xA020;
constexpr std::size_t kRejoinSize = 36;

// Seeds by server row, pit (7 the store) and colour.
class Board {
public:
    using Counts = std::array<std::array<int, 2>, 8>;

    // Every pit 0-6 of row s holding `perPit` seeds of colour s.
    static Board Start(int perPit = 7);

    int& at(int row, int pit, int colour) { return m_rows[row][pit][colour]; }
    int at(int row, int pit, int colour) const { return m_rows[row][pit][colour]; }
    int pitTotal(int row, int pit) const { return at(row, pit, 0) + at(row, pit, 1); }
    int rowTotal(int row) const;
    // The 16 bytes of a row: colour c of pit p at 2p + c.
    std::string counts(int row) const;

    struct Drop {
        int row;
        int pit;
        int colour;
    };
    struct Sowing {
        std::vector<Drop> drops;
        bool capture = false;
        int captured = 0; // seeds flown into the mover's store
    };
    // Sows every seed of a pit of `row` for `mover` (server seats), colour 0 first.
    Sowing sow(int mover, int row, int pit);
    // Sows a hand of given seeds from beside a pit, the board untouched before the first drop.
    Sowing sowHand(int mover, int row, int pit, int colour0, int colour1);

private:
    Sowing sowSeeds(int mover, int row, int pit, std::vector<int> colours);
    std::array<Counts, 2> m_rows{};
};

// 0xE001 with Congklak's stake per player at +16 and the table fee at +20.
std::string tableInfo(const table::TableInfo& info, int stake, int fee = 0);
std::string start(int firstMover, int colour0 = 0, int colour1 = 1, int interval = 5); // 0xA009
std::string board(const Board& board);                                            // 0xA010, 44 bytes
std::string turn(int serverSeat, int seconds = 0);                                // 0xA011
std::string pick(int serverSeat);                                                 // 0xA013
struct Step {
    int mode = 0;
    int mover = 0;
    int play = 1;
    int pit = 0;
    int row = 0;
    int colour0 = 0;
    int colour1 = 0;
};
std::string step(const Step& step, const Board& before);                          // 0xA015, 52 bytes
struct Result {
    int seconds = 300;
    int outcome = 1;
    std::array<int, 2> first{};
    std::array<int, 2> second{};
    std::array<int, 2> colours{{0, 1}};
};
std::string result(const Result& result);                                         // 0xA020, 28 bytes
std::string rejoinPart(int turnSeat, int interval, const Board& board);           // 36 bytes
std::string relogin(int tableNumber, int state, int turnSeat, int interval, const Board& board); // 0xE007

std::string pickReq(int pit);  // 0xA012, 16 bytes
std::string stepEndReq();      // 0xA014, 12 bytes
std::string stepReq();         // 0xA016, 12 bytes
std::string forceEndReq();     // 0xA017, 16 bytes

} // namespace eng::test::congklak
