/*
 * Builds server messages at fixed byte offsets, so that each test controls what a parser gets to
 * read. The struct forms hold the layouts, and the shorter overloads fill a struct and pass it on,
 * so a layout stands in one place. Card lists go through Field, which pads or cuts them, and their
 * counts through CountOf, so a count may disagree with its list. Plays and results add a variable
 * tail after the fixed part.
 */
#include "VuduPlusMessages.h"

#include <algorithm>

#include "support/TableMessages.h"

namespace vuduplus::msg {

namespace {

using eng::test::table::Message;

// A card field of `width` bytes: the cards, then -1 to the end.
std::string Field(const Cards& cards, std::size_t width)
{
    std::string bytes(width, static_cast<char>(-1));
    // The smaller of the two sizes keeps a long list inside the field: 16 cards in a 14-byte field
    // lose the last two, though CountOf still reports 16.
    std::copy_n(cards.begin(), std::min(cards.size(), width), bytes.begin());
    return bytes;
}

std::string Bytes(const Cards& cards) { return std::string(cards.begin(), cards.end()); }

// An explicit 0 is a set count and is sent as 0; only an unset one falls back to the list.
int CountOf(const std::optional<int>& count, const Cards& cards)
{
    return count ? *count : static_cast<int>(cards.size());
}

} // namespace

std::string deal(const Deal& f)
{
    return Message(0xA002, 92)
        .i32(12, f.players)
        .text(16, Field(f.cards, 56))
        .i32(72, CountOf(f.cardCount, f.cards))
        .i8(76, f.top)
        .i32(80, static_cast<int32_t>(f.firstSeat))
        .i32(84, f.left)
        .i32(88, f.direction);
}

std::string deal(int players, const Cards& cards, signed char top, uint32_t firstSeat, int left, int direction)
{
    Deal f;
    f.players = players;
    f.cards = cards;
    f.top = top;
    f.firstSeat = firstSeat;
    f.left = left;
    f.direction = direction;
    return deal(f);
}

std::string draw(const Draw& f)
{
    return Message(0xA004, 40)
        .i32(12, static_cast<int32_t>(f.seat))
        .i32(16, static_cast<int32_t>(f.next))
        .text(21, Field(f.cards, 14))
        .i32(36, CountOf(f.count, f.cards));
}

std::string draw(uint32_t seat, uint32_t next, const Cards& cards)
{
    Draw f;
    f.seat = seat;
    f.next = next;
    f.cards = cards;
    return draw(f);
}

std::string drawHidden(uint32_t seat, uint32_t next, int count)
{
    // The card list stays empty, so all 14 card bytes are -1 and only the count tells how many
    // were drawn.
    Draw f;
    f.seat = seat;
    f.next = next;
    f.count = count;
    return draw(f);
}

std::string play(const Play& f)
{
    // The fixed part ends at byte 48, and the gold cards follow unpadded, so the reader needs the
    // count at 44 to know the tail's length.
    return Message(0xA006, 48)
        .i32(12, static_cast<int32_t>(f.seat))
        .i32(16, static_cast<int32_t>(f.next))
        .i8(20, f.card)
        .i8(21, f.shape)
        .text(23, Field(f.received, 5))
        .i32(28, CountOf(f.receivedCount, f.received))
        .i32(32, f.pickTwo)
        .i32(36, f.direction)
        .i8(40, f.bombArmed ? 1 : 0)
        .i32(44, CountOf(f.goldCount, f.gold))
        .append(Bytes(f.gold));
}

std::string play(uint32_t seat, uint32_t next, signed char card, uint8_t shape, int direction)
{
    Play f;
    f.seat = seat;
    f.next = next;
    f.card = card;
    f.shape = shape;
    f.direction = direction;
    return play(f);
}

std::string resultEntry(const ResultEntry& e, int size)
{
    // An entry has no head, so its fields start at offset 0.
    Message entry(0, 77);
    entry.i32(0, static_cast<int32_t>(e.seat))
        .i32(4, e.score)
        .i32(8, e.sortValue)
        .i64(12, e.winCoins)
        .i64(20, e.coins)
        .text(28, Field(e.cards, 40))
        .i32(68, e.multiple)
        .i32(72, e.tag)
        .i8(76, e.extra);
    std::string bytes = entry.bytes();
    // Cuts the entry or extends it with zeros to the asked size. With size 60 the last 8 of the 40
    // card bytes and everything behind them are gone; a negative size gives an empty entry.
    bytes.resize(static_cast<std::size_t>(std::max(size, 0)), '\0');
    return bytes;
}

std::string result(const Result& f)
{
    Message message(0xA007, 25);
    // The count and entry size go out as given, even when they don't fit the entries that follow.
    // The amount at 21 comes right after a single byte, without alignment.
    message.i32(12, f.count ? *f.count : static_cast<int>(f.entries.size()))
        .i32(16, f.entrySize)
        .i8(20, f.allClear)
        .i32(21, f.amount);
    for (const ResultEntry& entry : f.entries)
        message.append(resultEntry(entry, f.entrySize));
    return message;
}

std::string testCards(const std::array<Cards, 4>& cards)
{
    Message message(0xA0A0, 188);
    // The four blocks start at 28, 68, 108 and 148, and the last ends at 188, the message size.
    for (std::size_t seat = 0; seat < cards.size(); ++seat)
        message.text(28 + 40 * seat, Field(cards[seat], 40));
    return message;
}

std::string againLoginPart(const AgainLogin& f)
{
    Message part(0, 156);
    part.i8(0, f.top)
        .i8(1, f.shape)
        .i8(2, f.pickTwoActive)
        .i8(3, f.players)
        .i32(4, static_cast<int32_t>(f.nowSeat))
        .i32(8, f.secondsLeft)
        .i32(12, f.left)
        .text(16, Field(f.played, 52))
        .text(68, Field(f.own, 52));
    // Four counts of 4 bytes fill 120 to 135, right up to bombArmed at 136.
    for (std::size_t seat = 0; seat < f.cardCounts.size(); ++seat)
        part.i32(120 + 4 * seat, f.cardCounts[seat]);
    part.i32(136, f.bombArmed)
        .i32(140, f.pickTwo)
        .i32(144, f.direction)
        .i32(148, f.underBomb)
        .i32(152, static_cast<int32_t>(f.lastSeat));
    return part;
}

} // namespace vuduplus::msg
