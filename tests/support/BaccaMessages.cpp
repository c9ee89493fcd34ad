/*
 * Builds each message by writing its fields at fixed byte offsets into a buffer of fixed size.
 * Offsets count from the start of the message, so the 12-byte head is included and the first field
 * can sit at 12. Two helpers lay out the repeated parts, hands as single bytes and per-area
 * amounts as 64-bit values, and the builders place them between the scalar fields.
 */
#include "BaccaMessages.h"

namespace eng::test::bacca {

using table::Message;

namespace {

// A hand takes 5 bytes from `at`; callers that place hands 8 apart leave 3 bytes between them.
void putHand(Message& message, std::size_t at, const Hand& hand)
{
    for (std::size_t i = 0; i < hand.size(); ++i)
        message.i8(at + i, hand[i]);
}

// Four values take 32 bytes, so a block at 16 ends just before 48.
void putAreas(Message& message, std::size_t at, const Areas& values)
{
    for (std::size_t a = 0; a < values.size(); ++a)
        message.i64(at + 8 * a, values[a]);
}

} // namespace

std::string gameInfo(int64_t roundLimit, int64_t areaLimit, const std::array<int64_t, 10>& chips)
{
    Message message(0xE001, 128);
    message.i64(24, roundLimit).i64(32, areaLimit);
    for (std::size_t i = 0; i < chips.size(); ++i)
        message.i64(40 + 8 * i, chips[i]);
    return message;
}

std::array<int64_t, 10> standardChips() { return {100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000}; }

std::string startBet(int endTime) { return Message(0xA001, 16).i32(12, endTime); }

std::string stopBet(const Hand& banker, const std::array<Hand, 4>& areas, int online)
{
    // The area hands start at 56, 64, 72 and 80; the last ends at 84, clear of the count at 88.
    Message message(0xA002, 96);
    putHand(message, 48, banker);
    for (std::size_t a = 0; a < areas.size(); ++a)
        putHand(message, 56 + 8 * a, areas[a]);
    return message.i32(88, online);
}

std::string gameResult(const Result& result)
{
    // The totals fill 80 to 111, exactly up to the message's end.
    Message message(0xA003, 112);
    putAreas(message, 16, result.payouts);
    message.i64(48, result.net).i64(56, result.winnings).i64(64, result.coins).i32(72, result.nextTime);
    putAreas(message, 80, result.totals);
    return message;
}

std::string otherBet(const Areas& totals, int online)
{
    Message message(0xA004, 52);
    putAreas(message, 16, totals);
    return message.i32(48, online);
}

// BaccaServer::answerBets reads the area and amount back from these same offsets, so both must
// change together.
std::string betReq(int area, int64_t amount) { return Message(0xA005, 24).i32(12, area).i64(16, amount); }

std::string betRes(int result, int area, int64_t amount)
{
    return Message(0xA006, 32).i32(12, result).i32(16, area).i64(24, amount);
}

std::string tableInfo(const TableInfo& info)
{
    // History is stored row by row, 4 bytes a round: round 2, area 3 lands at 100 + 8 + 3 = 111,
    // and the last byte at 131 touches the banker's hand.
    Message message(0xA007, 172);
    message.i32(12, info.state).i32(16, info.online);
    putAreas(message, 32, info.totals);
    putAreas(message, 64, info.own);
    message.i32(96, info.endTime);
    for (std::size_t r = 0; r < info.history.size(); ++r)
        for (std::size_t a = 0; a < 4; ++a)
            message.i8(100 + 4 * r + a, info.history[r][a]);
    putHand(message, 132, info.banker);
    for (std::size_t a = 0; a < info.areas.size(); ++a)
        putHand(message, 140 + 8 * a, info.areas[a]);
    return message;
}

} // namespace eng::test::bacca
