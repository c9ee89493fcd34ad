#include "LuckyFootballMessages.h"

#include <cstring>

namespace eng::test::football {

namespace {

// A text in its 256-byte field: cut to the field, zero-filled after it.
std::string field(const std::string& text)
{
    std::string bytes = text.substr(0, 256);
    bytes.resize(256, '\0');
    return bytes;
}

template <typename T>
T readAt(const std::string& bytes, std::size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

} // namespace

std::string modeTable(const ModeTable& table)
{
    return field(table.stakes) + field(table.recommend) + field(table.mags);
}

std::string gameStart()
{
    return Message(0xA001, 12);
}

std::string betResult(const BetResult& result)
{
    return Message(0xA003, 40)
        .i32(12, result.goal)
        .i32(16, result.collected)
        .i32(24, result.step)
        .i32(28, result.finished)
        .i64(32, result.winnings);
}

std::string tableNotice(const TableNotice& notice)
{
    Message message(0xA005, 40);
    message.i64(24, notice.stake).i32(32, notice.mode).i32(36, notice.step);
    for (const ModeTable& table : notice.tables)
        message.append(modeTable(table));
    return message;
}

bool readShot(const std::string& bytes, ShotRequest& shot)
{
    if (bytes.size() != 40 || readAt<uint16_t>(bytes, 4) != kShotReq)
        return false;
    shot.userId = readAt<int32_t>(bytes, 12);
    shot.mode = readAt<int32_t>(bytes, 16);
    shot.stake = readAt<int64_t>(bytes, 24);
    shot.step = readAt<int32_t>(bytes, 32);
    return true;
}

} // namespace eng::test::football
