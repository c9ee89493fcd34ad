#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Messages of the table-game frame as a game server sends them (each with its 12-byte head).
namespace eng::test::table {

// A zeroed body of `size` bytes from the head on, with fields put at message offsets.
class Message {
public:
    Message(uint16_t id, std::size_t size);
    Message& i8(std::size_t offset, int value);
    Message& i32(std::size_t offset, int32_t value);
    Message& i64(std::size_t offset, int64_t value);
    Message& f32(std::size_t offset, float value);
    Message& text(std::size_t offset, const std::string& value);
    // Appends bytes after the current end.
    Message& append(const std::string& bytes);
    const std::string& bytes() const { return m_bytes; }
    operator const std::string&() const { return m_bytes; }

private:
    Message& put(std::size_t offset, const void* data, std::size_t size);
    std::string m_bytes;
};

// 0xE001: whether a game runs, the room's rules and stake.
struct TableInfo {
    int running = 0;
    int mode = 0;
    int minPlayers = 2;
    int startTime = 0;
    int turnTime = 10;
    float autoTurnTime = 0.5f;
    int64_t stake = 100;
    int64_t carried = 0;
};
std::string tableInfo(const TableInfo& info);

// 0xE002: one player on a server seat (255 not seated).
struct Player {
    int userId = 0;
    std::string nickname = "Player";
    std::string head = "1";
    int seat = 0;
    int64_t coins = 10000;
    int64_t vouchers = 0;
    float level = 1.0f;
    int ready = 0;
    int readyWait = 0;
    int vip = 0;
    std::string props;
};
std::string playerInfo(const Player& player);

std::string leaveNotice(int kind, int userId);                             // 0xE004
std::string readyNotice(int serverSeat);                                  // 0xE006
std::string relogin(int tableNumber, int state, const std::string& game); // 0xE007, the game's part after it
// 0xE009: result (0 seated, 98 stood up, 99 re-seated), mode (0 seated, 1 matching, 2 watching).
std::string sitDownRes(int result, int mode, int tableNumber, int autoReady = 0, int64_t coins = 0);
std::string intoMoneyRes(int result, int serverSeat);                      // 0xE00B
std::string facePropMsg(int senderSeat, int targetSeat, int prop, int payKind = 0, int price = 0); // 0xE014
std::string chatMsg(int senderSeat, int kind, int value);                 // 0xE015
std::string autoPlayNotice(int serverSeat, int on);                       // 0xE016
std::string levelUp(float level, int award, int nextExp);                 // 0xE017
std::string refreshUser(int userId, int64_t coins, int64_t vouchers);     // 0xE018
struct FacePrice {
    int prop;
    int price;
};
std::string facePropPrices(const std::vector<FacePrice>& prices, int stride = 12); // 0xE020

} // namespace eng::test::table
