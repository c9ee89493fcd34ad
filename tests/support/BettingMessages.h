#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TableMessages.h"

// Messages of the betting-game frame as a game server sends them (each with its 12-byte head).
namespace eng::test::betting {

using table::Message;

// 0xFF04: kind at 12, code at 14, text from 16 (a field of 512 bytes).
std::string kickOut(int kind, int code, const std::string& text = std::string());

// One server of a list; addresses in network byte order.
struct ServerEntry {
    uint32_t ip = 0;
    int port = 0;
    uint32_t secondIp = 0;
    int secondPort = 0;
};
// 0xFF12: the count at 12 (the entries' number unless given), entries of 16 bytes from 16.
std::string serverList(const std::vector<ServerEntry>& entries);
std::string serverList(int count, const std::vector<ServerEntry>& entries);
// A loopback entry on this port.
ServerEntry loopbackServer(uint16_t port);

// 0xE002: one player record (384 bytes).
struct PlayerRecord {
    int userId = 0;
    int64_t coins = 0;
    int64_t second = 0;
    std::string nickname = "Player";
    std::string text;
    int level = 1;
    int valueV = 0;
};
std::string playerInfo(const PlayerRecord& player);

std::string activeMoney(int a, int b);                    // 0xFFA3
std::string taskInfo(int value, std::size_t size = 16);  // 0xFFA4
std::string taskTips(int value, const std::string& text); // 0xFFA5, the text ends the message
std::string giftPackage();                               // 0xFFA6

} // namespace eng::test::betting
