/*
 * Builds table messages as byte strings: a zero-filled buffer with the id in its head, into which
 * chained setters write numbers and texts at offsets counted from the start of the message. Bytes
 * that no setter touches stay zero. append() adds variable data at the current end, so its place
 * depends on the size given at the start and on any growth since.
 */
#include "TableMessages.h"

#include <cstring>

namespace eng::test::table {

// A size below 12 is raised to 12, so the head exists before it is written.
Message::Message(uint16_t id, std::size_t size) : m_bytes(size < 12 ? 12 : size, '\0')
{
    m_bytes[0] = 3;
    // The id goes in low byte first: 0xE001 becomes 01 E0.
    m_bytes[4] = static_cast<char>(id & 0xFF);
    m_bytes[5] = static_cast<char>(id >> 8);
}

Message& Message::put(std::size_t offset, const void* data, std::size_t size)
{
    // Growing has to come before the address is taken, as resize may move the bytes. The copy
    // keeps the host's byte order, so numbers come out little-endian on a little-endian host.
    if (offset + size > m_bytes.size())
        m_bytes.resize(offset + size, '\0');
    std::memcpy(&m_bytes[offset], data, size);
    return *this;
}

Message& Message::i8(std::size_t offset, int value)
{
    const auto byte = static_cast<char>(value);
    return put(offset, &byte, 1);
}

Message& Message::i32(std::size_t offset, int32_t value) { return put(offset, &value, 4); }
Message& Message::i64(std::size_t offset, int64_t value) { return put(offset, &value, 8); }
Message& Message::f32(std::size_t offset, float value) { return put(offset, &value, 4); }
// The text is copied without a terminator. The zero fill ends it as long as it is shorter than its
// field, such as the 32 bytes from 48 to 80 for a nickname.
Message& Message::text(std::size_t offset, const std::string& value) { return put(offset, value.data(), value.size()); }

Message& Message::append(const std::string& bytes)
{
    m_bytes += bytes;
    return *this;
}

std::string tableInfo(const TableInfo& info)
{
    return Message(0xE001, 124)
        .i8(12, info.running)
        .i8(13, info.mode)
        .i8(14, info.minPlayers)
        .i32(24, info.startTime)
        .i32(28, info.turnTime)
        .f32(32, info.autoTurnTime)
        .i64(104, info.stake)
        .i64(112, info.carried);
}

std::string playerInfo(const Player& player)
{
    return Message(0xE002, 432)
        .i32(12, player.userId)
        .text(16, "account" + std::to_string(player.userId))
        .text(48, player.nickname)
        .text(80, player.head)
        .i64(304, player.coins)
        .i64(312, player.vouchers)
        .f32(320, player.level)
        .i8(340, player.seat)
        .i8(342, player.ready)
        .i8(345, player.readyWait)
        .i8(346, player.vip)
        .append(player.props);
}

std::string leaveNotice(int kind, int userId) { return Message(0xE004, 20).i32(12, kind).i32(16, userId); }

std::string readyNotice(int serverSeat) { return Message(0xE006, 16).i8(12, serverSeat); }

std::string relogin(int tableNumber, int state, const std::string& game)
{
    // The game's own part starts at offset 24, right after the fixed bytes.
    return Message(0xE007, 24).i32(12, 24).i32(16, tableNumber).i8(22, state).append(game);
}

std::string sitDownRes(int result, int mode, int tableNumber, int autoReady, int64_t coins)
{
    return Message(0xE009, 32).i8(12, result).i8(13, mode).i8(17, autoReady).i32(20, tableNumber).i64(24, coins);
}

std::string intoMoneyRes(int result, int serverSeat) { return Message(0xE00B, 16).i8(12, result).i8(13, serverSeat); }

std::string facePropMsg(int senderSeat, int targetSeat, int prop, int payKind, int price)
{
    return Message(0xE014, 24).i8(13, senderSeat).i8(14, targetSeat).i8(15, prop).i32(16, payKind).i32(20, price);
}

std::string chatMsg(int senderSeat, int kind, int value)
{
    return Message(0xE015, 272).i8(12, senderSeat).i8(13, kind).i8(14, value);
}

std::string autoPlayNotice(int serverSeat, int on) { return Message(0xE016, 16).i8(12, serverSeat).i8(13, on); }

std::string levelUp(float level, int award, int nextExp)
{
    return Message(0xE017, 28).f32(12, level).i32(16, award).i32(24, nextExp);
}

std::string refreshUser(int userId, int64_t coins, int64_t vouchers)
{
    return Message(0xE018, 40).i32(16, userId).i64(24, coins).i64(32, vouchers);
}

std::string facePropPrices(const std::vector<FacePrice>& prices, int stride)
{
    Message message(0xE020, 20);
    message.i32(12, static_cast<int32_t>(prices.size())).i32(16, stride);
    for (std::size_t i = 0; i < prices.size(); ++i) {
        // With a stride of 16 the first rows start at 20 and 36. Each writes 12 bytes, put() grows
        // the message as needed, and the gap between rows is zero.
        const std::size_t at = 20 + i * static_cast<std::size_t>(stride);
        message.i32(at, prices[i].prop).i32(at + 4, prices[i].price).i32(at + 8, 0);
    }
    return message;
}

} // namespace eng::test::table
