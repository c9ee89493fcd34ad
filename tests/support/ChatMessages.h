#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Messages of the world-chat server as it sends them (each with its 12-byte head).
namespace eng::test::chat {

constexpr uint16_t kKeepAlive = 0xFF01;
constexpr uint16_t kKickOut = 0xFF04;
constexpr uint16_t kNetTest = 0xFF05;
constexpr uint16_t kServerList = 0xFF12;
constexpr uint16_t kBigPrizeBull = 0xFF30;
constexpr uint16_t kAuthenReq = 0xFFA0;
constexpr uint16_t kAuthenRes = 0xFFA1;
constexpr uint16_t kPlayerInfo = 0xC001;
constexpr uint16_t kChatMass = 0xC002;
constexpr uint16_t kChatContent = 0xC004;
constexpr uint16_t kRefreshUserInfo = 0xC010;
constexpr uint16_t kMyselfOnline = 0xC022;
constexpr uint16_t kHistoryMsg = 0xC029;
constexpr uint16_t kUpdateUser = 0xC031;

std::string authenRes(int result);                                       // 0xFFA1, 16 bytes
struct ServerEntry {
    std::string address = "127.0.0.1";
    int port = 0;
};
// 0xFF12: the count (may differ from the entries given) and the value sent back at +76.
std::string serverList(int count, const std::vector<ServerEntry>& entries, int value = 0);
std::string kickOut(int kind, const std::string& text = std::string()); // 0xFF04, 528 bytes
// 0xC001, 320 bytes.
std::string playerInfo(int chatUserId, int coolDown, int bound);
std::string refreshRes(int coolDown);                                    // 0xC010, 60 bytes

// One chat message of 0xC004 or one record of 0xC029.
struct Content {
    int kind = 0;
    int sender = 815;
    std::string nickname = "Robin";
    float level = 3.0f;
    int head = 2;
    int vip = 1;
    int gender = 0;
    int64_t coins = 12345;
    int frame = 0;
    std::string headUrl;
    int face = -1;
    int bubble = 0;
    int time = 0;
    std::string text = "hello";
};
// 0xC004: the fixed 304 bytes and the text after them; textOffset < 0 puts it right after them.
std::string contentNotice(const Content& content, int textOffset = -1);
// 0xC029: the count given (or the record count) and the records, each of `fixed` bytes then its text.
std::string history(const std::vector<Content>& records, int count = -1, int fixed = 288);
// 0xFF30, 536 bytes: type 100 is shown.
struct Bull {
    int gameId = 100;
    int type = 100;
    int vip = 2;
    std::string nickname = "Winner";
    std::string text = "won big";
    std::string headUrl = "http://127.0.0.1:9/head.png";
    int userId = 900;
    int head = 3;
    int frame = 4;
    int64_t coins = 5000000;
};
std::string bigPrizeBull(const Bull& bull);

} // namespace eng::test::chat
