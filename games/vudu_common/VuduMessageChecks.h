#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "framework/TKByteReader.h"

// The field checks the Vudu games make on a whole server message before they act on it.
namespace ns_vudu_common {

// The seat field that names nobody (the match is over).
constexpr uint32_t kNoSeat = 0xFFFFFFFFu;
constexpr uint32_t kServerSeats = 4;

// A seat that acts: server seat 0..3.
inline bool IsSeatField(uint32_t seat) { return seat < kServerSeats; }

// The seat to move next: a server seat, or nobody.
inline bool IsNextSeatField(uint32_t seat) { return seat < kServerSeats || seat == kNoSeat; }

// A count of entries in a field of `limit` entries.
inline bool IsCountWithin(int32_t count, std::size_t limit)
{
    return count >= 0 && static_cast<std::size_t>(count) <= limit;
}

// The number of players at a table of four.
inline bool IsPlayerCount(int32_t players) { return players >= 2 && players <= 4; }

// Whether the `count` bytes at `offset` are all cards (no negative byte).
inline bool AreCards(TKByteReader& reader, std::size_t offset, std::size_t count)
{
    if (!reader.has(offset, count))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<signed char>(reader.u8(offset + i)) < 0)
            return false;
    }
    return true;
}

// Logs why a message is dropped; always false, for `return Refuse(...)`.
inline bool Refuse(const char* message, const char* field, long long value)
{
    eng::log("%s: %s %lld out of range, message dropped", message, field, value);
    return false;
}

// A requested shape byte: one of the five, or none (0xFF).
inline bool IsShapeByte(uint8_t shape) { return shape < 5 || shape == 0xFF; }

// The card bytes of a field of `width` bytes, up to the first negative one.
std::vector<signed char> CardsOfField(TKByteReader& reader, std::size_t offset, std::size_t width);

// The fields both games' deal notices share: players at 12, the own card count at 72 (of 56),
// the table card at 76, the first seat at 80, the pile at 84.
bool CheckDealFields(TKByteReader& reader, const char* message);
// The fields both games' play notices share: the seat at 12, the next seat at 16, the card at
// 20, the shape at 21, the received cards at 23 with their count at 28 (of 5).
bool CheckPlayFields(TKByteReader& reader, const char* message);
// The seat that draws (12) and the seat to move next (16).
bool CheckDrawSeats(TKByteReader& reader, const char* message);
// The fields both games' re-login parts share: the shape at 1, players at 3, the turn's seat
// at 4, its seconds at 8, the pile at 12, the four seats' card counts from 120.
bool CheckAgainLoginFields(TKByteReader& reader, const char* message);
// Whether `count` result entries of `entrySize` bytes (at least `itemSize`, at most four)
// follow a result head of `headSize` bytes, each beginning with a seat of the table.
bool ResultEntriesFit(TKByteReader& reader, std::size_t headSize, int32_t count, int32_t entrySize,
                      std::size_t itemSize);

} // namespace ns_vudu_common
