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

std::string gameInfo(int value = 0);                          // 0xE001, 128 bytes, the value at 124
// 0xE007: the offset of the game's part at 12, the part appended from 16.
std::string againLogin(int offset, const std::string& part = std::string());
// 0xE015: one chat line from a user, 518 bytes.
std::string chat(int userId, const std::string& nickname, const std::string& text);
std::string levelUp(int level, int award, int second);        // 0xE017
std::string refreshUser(int64_t coins, int64_t second);       // 0xE018, 40 bytes
// 0xE01E: the task strip, 184 bytes.
struct TaskStrip {
    int kind = 1;
    int taskId = 0;
    std::string text;
    int valueA = 0, valueB = 0, valueD = 0, valueF = 0, valueG = 0;
    int64_t amountM = 0, amountN = 0;
};
std::string userTask(const TaskStrip& task);
// 0xE021: bingo progress entries (task id, progress) of `size` bytes each; count as given.
std::string bingoProgress(const std::vector<std::pair<int, int64_t>>& entries, int size = 16, int count = -1);
std::string netTest(int kind, int delay = 0);                 // 0xFF05, 20 bytes
// 0xFF30: a bulletin, the name at 28 (32 bytes), the text at 316.
std::string bulletin(const std::string& name, const std::string& text);
// One daily-task entry of 288 bytes.
struct DailyTask {
    int taskId = 0;
    int vipLevel = 0;
    int progress = 0;
    int target = 0;
    std::string description;
    std::string reward;
    std::string games;
};
// 0xFFAC: reward text, result, new task id, then the entries (count as given, or their number).
std::string dailyTaskReward(const std::string& reward, int result, int newTask, const std::vector<DailyTask>& tasks,
                            int count = -1);
// 0xFFAD: the task id, then the entries.
std::string dailyTaskUpdate(int taskId, const std::vector<DailyTask>& tasks, int count = -1);
std::string dailyTaskInfo(int value);                         // 0xFFAE, 232 bytes
// 0xFFAE with a task: the id, 1 at 16 keeps the strip hidden, the text at 20 (128 bytes, not
// cut), the progress at 216 and the target at 224.
struct DailyTaskNotice {
    int taskId = 0;
    int hidden = 0;
    std::string text;
    int64_t progress = 0, target = 0;
};
std::string dailyTaskInfo(const DailyTaskNotice& task);

} // namespace eng::test::betting
