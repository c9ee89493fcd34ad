#pragma once

#include <cstddef>
#include <cstdint>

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

} // namespace ns_vudu_common
