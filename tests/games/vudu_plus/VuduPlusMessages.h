#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Messages of the Vudu plus game server, each with its 12-byte head, for the scripted game
// server and the parsers' tests. Seats are server seats. A count left unset is the list's size.
namespace vuduplus::msg {

using Cards = std::vector<signed char>;

// 0xA002.
struct Deal {
    int players = 2;
    Cards cards;
    std::optional<int> cardCount;
    signed char top = 0;
    uint32_t firstSeat = 0;
    int left = 40;
    int direction = 0;
};
std::string deal(const Deal& fields);
std::string deal(int players, const Cards& cards, signed char top, uint32_t firstSeat, int left, int direction = 0);

// 0xA004.
struct Draw {
    uint32_t seat = 0;
    uint32_t next = 0;
    Cards cards;
    std::optional<int> count;
};
std::string draw(const Draw& fields);
std::string draw(uint32_t seat, uint32_t next, const Cards& cards);
// Another seat's draw: `count` unknown cards (-1 bytes).
std::string drawHidden(uint32_t seat, uint32_t next, int count);

// 0xA006.
struct Play {
    uint32_t seat = 0;
    uint32_t next = 0;
    signed char card = 0;
    uint8_t shape = 255;
    Cards received;
    std::optional<int> receivedCount;
    int pickTwo = 0;
    int direction = 0;
    bool bombArmed = false;
    Cards gold;
    std::optional<int> goldCount;
};
std::string play(const Play& fields);
std::string play(uint32_t seat, uint32_t next, signed char card, uint8_t shape = 255, int direction = 0);

// 0xA007 and its 77-byte entries.
struct ResultEntry {
    uint32_t seat = 0;
    int score = 0;
    int sortValue = 0;
    int64_t winCoins = 0;
    int64_t coins = 0;
    Cards cards;
    int multiple = 1;
    int tag = 0;
    uint8_t extra = 0;
};
struct Result {
    std::vector<ResultEntry> entries;
    std::optional<int> count;
    int entrySize = 77;
    uint8_t allClear = 0;
    int amount = 0;
};
std::string resultEntry(const ResultEntry& entry, int size = 77);
std::string result(const Result& fields);

// 0xA0A0: the cards of server seats 0..3.
std::string testCards(const std::array<Cards, 4>& cards);

// The game's part of the re-login reply 0xE007 (156 bytes, no head of its own); wrap it with
// eng::test::table::relogin.
struct AgainLogin {
    signed char top = 0;
    uint8_t shape = 255;
    uint8_t pickTwoActive = 0;
    int8_t players = 2;
    uint32_t nowSeat = 0;
    int secondsLeft = 10;
    int left = 40;
    Cards played;
    Cards own;
    std::array<int32_t, 4> cardCounts = {};
    int bombArmed = 0;
    int pickTwo = 0;
    int direction = 0;
    signed char underBomb = -1;
    uint32_t lastSeat = 0;
};
std::string againLoginPart(const AgainLogin& fields);

} // namespace vuduplus::msg
