/*
 * Tests the fields of a server message, each at its fixed offset, against the ranges the games
 * accept. The Check functions stop at the first bad field, log it through Refuse and answer false;
 * CheckPlayFields starts with CheckDrawSeats because both messages carry the same two seats.
 * ResultEntriesFit answers false without a log, and CardsOfField extracts cards rather than
 * judging them.
 */
#include "games/vudu_common/VuduMessageChecks.h"

namespace ns_vudu_common {

namespace {

constexpr std::size_t kDealCardBytes = 56;
constexpr std::size_t kReceivedCardBytes = 5;
constexpr std::size_t kMaxHeldCards = 108;

// Bytes from 0x80 up turn negative here, which the callers treat as no card; 0xFF reads as -1.
signed char CardAt(TKByteReader& reader, std::size_t offset) { return static_cast<signed char>(reader.u8(offset)); }

} // namespace

std::vector<signed char> CardsOfField(TKByteReader& reader, std::size_t offset, std::size_t width)
{
    std::vector<signed char> cards;
    // The end of the message ends the list as a negative byte does: the bytes 5, 17, 0xFF, 9 give
    // 5 and 17.
    for (std::size_t i = 0; i < width && reader.has(offset + i, 1); ++i) {
        const signed char card = CardAt(reader, offset + i);
        if (card < 0)
            break;
        cards.push_back(card);
    }
    return cards;
}

bool CheckDealFields(TKByteReader& reader, const char* message)
{
    if (!IsPlayerCount(reader.i32(12)))
        return Refuse(message, "players", reader.i32(12));
    if (!IsCountWithin(reader.i32(72), kDealCardBytes))
        return Refuse(message, "own card count", reader.i32(72));
    if (CardAt(reader, 76) < 0)
        return Refuse(message, "table card", CardAt(reader, 76));
    if (!IsSeatField(reader.u32(80)))
        return Refuse(message, "first seat", reader.u32(80));
    // Zero passes, as an empty pile is a valid state.
    if (reader.i32(84) < 0)
        return Refuse(message, "pile", reader.i32(84));
    return true;
}

bool CheckPlayFields(TKByteReader& reader, const char* message)
{
    if (!CheckDrawSeats(reader, message))
        return false;
    if (CardAt(reader, 20) < 0)
        return Refuse(message, "card", CardAt(reader, 20));
    if (!IsShapeByte(reader.u8(21)))
        return Refuse(message, "shape", reader.u8(21));
    const int32_t count = reader.i32(28);
    // The count is tested before the cast, since a negative one would become a huge size. A count
    // of 3 has the bytes 23 to 25 checked, and 0 checks no card.
    if (!IsCountWithin(count, kReceivedCardBytes) || !AreCards(reader, 23, static_cast<std::size_t>(count)))
        return Refuse(message, "received cards", count);
    return true;
}

bool CheckDrawSeats(TKByteReader& reader, const char* message)
{
    if (!IsSeatField(reader.u32(12)))
        return Refuse(message, "seat", reader.u32(12));
    if (!IsNextSeatField(reader.u32(16)))
        return Refuse(message, "next seat", reader.u32(16));
    return true;
}

bool CheckAgainLoginFields(TKByteReader& reader, const char* message)
{
    if (!IsShapeByte(reader.u8(1)))
        return Refuse(message, "shape", reader.u8(1));
    if (!IsPlayerCount(static_cast<int8_t>(reader.u8(3))))
        return Refuse(message, "players", static_cast<int8_t>(reader.u8(3)));
    if (!IsNextSeatField(reader.u32(4)))
        return Refuse(message, "turn seat", reader.u32(4));
    if (reader.i32(8) < 0)
        return Refuse(message, "seconds left", reader.i32(8));
    if (reader.i32(12) < 0)
        return Refuse(message, "pile", reader.i32(12));
    for (std::size_t seat = 0; seat < kServerSeats; ++seat) {
        // The counts are four bytes apart, at 120, 124, 128 and 132.
        if (!IsCountWithin(reader.i32(120 + 4 * seat), kMaxHeldCards))
            return Refuse(message, "card count", reader.i32(120 + 4 * seat));
    }
    return true;
}

bool ResultEntriesFit(TKByteReader& reader, std::size_t headSize, int32_t count, int32_t entrySize,
                      std::size_t itemSize)
{
    if (!IsCountWithin(count, kServerSeats) || !reader.has(0, headSize))
        return false;
    // Leaving here keeps count - 1 below from going negative; with no entries the entry size does
    // not matter.
    if (count == 0)
        return true;
    const std::size_t stride = static_cast<std::size_t>(entrySize > 0 ? entrySize : 0);
    // Entries may be longer than itemSize, and the last one needs only its first itemSize bytes.
    // With a head of 20, three entries of 16 and an itemSize of 12, the message must hold 20 + 2 *
    // 16 + 12 = 64 bytes.
    if (stride < itemSize || !reader.has(headSize, static_cast<std::size_t>(count - 1) * stride + itemSize))
        return false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        if (!IsSeatField(reader.u32(headSize + i * stride)))
            return false;
    }
    return true;
}

} // namespace ns_vudu_common
