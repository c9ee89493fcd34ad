#include "BettingMessages.h"

#include <arpa/inet.h>

#include "GameTestServer.h"

namespace eng::test::betting {

std::string kickOut(int kind, int code, const std::string& text)
{
    Message message(0xFF04, 16 + 512);
    message.i8(12, kind & 0xFF).i8(13, (kind >> 8) & 0xFF).i8(14, code & 0xFF).i8(15, (code >> 8) & 0xFF);
    return message.text(16, text.substr(0, 511));
}

std::string serverList(const std::vector<ServerEntry>& entries)
{
    return serverList(static_cast<int>(entries.size()), entries);
}

std::string serverList(int count, const std::vector<ServerEntry>& entries)
{
    Message message(0xFF12, 16);
    message.i32(12, count);
    for (const ServerEntry& entry : entries) {
        message.append(littleEndian32(entry.ip) + littleEndian32(static_cast<uint32_t>(entry.port)) +
                       littleEndian32(entry.secondIp) + littleEndian32(static_cast<uint32_t>(entry.secondPort)));
    }
    return message;
}

ServerEntry loopbackServer(uint16_t port)
{
    ServerEntry entry;
    entry.ip = htonl(INADDR_LOOPBACK);
    entry.port = port;
    return entry;
}

std::string playerInfo(const PlayerRecord& player)
{
    Message message(0xE002, 384);
    message.i32(12, player.userId).i64(16, player.coins).i64(24, player.second);
    message.text(64, player.nickname.substr(0, 32)).text(96, player.text.substr(0, 200));
    return message.i32(296, player.level).i32(300, player.valueV);
}

std::string activeMoney(int a, int b)
{
    return Message(0xFFA3, 20).i32(12, a).i32(16, b);
}

std::string taskInfo(int value, std::size_t size)
{
    return Message(0xFFA4, size < 16 ? 16 : size).i32(12, value);
}

std::string taskTips(int value, const std::string& text)
{
    return Message(0xFFA5, 16).i32(12, value).append(text);
}

std::string giftPackage()
{
    return Message(0xFFA6, 16);
}

} // namespace eng::test::betting
