/*
 * Builds the betting game's server messages as raw byte strings. Each builder sizes a Message with
 * its id, writes fields at offsets counted from the start of the 12-byte head, and returns it as a
 * string. Variable parts such as list entries are appended after the fixed part, so the size given
 * to the constructor also decides where they begin. Counts and offsets are written as the caller
 * gives them, which lets a test announce something other than what follows.
 */
#include "BettingMessages.h"

#include <arpa/inet.h>

#include <algorithm>

#include "GameTestServer.h"

namespace eng::test::betting {

std::string kickOut(int kind, int code, const std::string& text)
{
    Message message(0xFF04, 16 + 512);
    // Both numbers go out as 16 bits, low byte first: kind 0x0102 puts 02 at 12 and 01 at 13.
    // Higher bits are dropped.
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
    // The count is not compared with the entries, so a count of 3 with one entry sends 3 and 16
    // bytes of entries.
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
    // The cuts match the layout: 64 + 32 = 96 and 96 + 200 = 296, so neither text runs into the
    // next field.
    message.text(64, player.nickname.substr(0, 32)).text(96, player.text.substr(0, 200));
    return message.i32(296, player.level).i32(300, player.valueV);
}

std::string activeMoney(int a, int b)
{
    return Message(0xFFA3, 20).i32(12, a).i32(16, b);
}

std::string taskInfo(int value, std::size_t size)
{
    // A size under 16 is raised to 16, because the value occupies bytes 12 to 15.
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

std::string gameInfo(int value)
{
    Message message(0xE001, 128);
    return message.text(16, "info").i32(124, value);
}

std::string againLogin(int offset, const std::string& part)
{
    return Message(0xE007, 16).i32(12, offset).append(part);
}

std::string chat(int userId, const std::string& nickname, const std::string& text)
{
    Message message(0xE015, 12 + 506);
    message.i32(12, userId).text(28, nickname.substr(0, 31));
    // The text covers at most bytes 262 to 516, one short of the 518-byte end.
    return message.i8(260, 0).text(262, text.substr(0, 255));
}

std::string levelUp(int level, int award, int second)
{
    return Message(0xE017, 28).i32(12, level).i32(16, award).i32(24, second);
}

std::string refreshUser(int64_t coins, int64_t second)
{
    return Message(0xE018, 40).i64(24, coins).i64(32, second);
}

std::string userTask(const TaskStrip& task)
{
    Message message(0xE01E, 184);
    message.i8(12, task.kind).i32(16, task.taskId).text(20, task.text.substr(0, 127));
    // The wire order differs from the struct's: valueD comes before valueA, and amountN before
    // amountM.
    message.i32(148, task.valueD).i32(152, task.valueA).i32(156, task.valueB);
    return message.i64(160, task.amountN).i64(168, task.amountM).i32(176, task.valueF).i32(180, task.valueG);
}

std::string bingoProgress(const std::vector<std::pair<int, int64_t>>& entries, int size, int count)
{
    Message message(0xE021, 20);
    message.i32(12, count < 0 ? static_cast<int>(entries.size()) : count).i32(16, size);
    for (const auto& [taskId, progress] : entries) {
        // The scratch entry has at least 16 bytes so that the progress at 8 to 15 fits, and is
        // then cut to the announced size. With size 12 an entry carries the id and only the low
        // half of the progress; with size 24 it is padded after the progress.
        Message entry(0, static_cast<std::size_t>(size < 16 ? 16 : size));
        entry.i32(0, taskId).i64(8, progress);
        message.append(entry.bytes().substr(0, static_cast<std::size_t>(size)));
    }
    return message;
}

std::string netTest(int kind, int delay)
{
    return Message(0xFF05, 20).i8(12, kind).i32(16, delay);
}

std::string bulletin(const std::string& name, const std::string& text)
{
    Message message(0xFF30, 316 + 256);
    return message.text(28, name.substr(0, 31)).text(316, text.substr(0, 255));
}

namespace {
std::string dailyTaskEntry(const DailyTask& task)
{
    Message entry(0, 288);
    // The target sits at 12, ahead of the VIP level and the progress. The three texts then fill
    // the rest: 32 + 128 = 160, 160 + 64 = 224 and 224 + 64 = 288.
    entry.i32(0, task.taskId).i32(12, task.target).i32(16, task.vipLevel).i32(28, task.progress);
    entry.text(32, task.description.substr(0, 127)).text(160, task.reward.substr(0, 63));
    return entry.text(224, task.games.substr(0, 63)).bytes();
}
} // namespace

std::string dailyTaskReward(const std::string& reward, int result, int newTask, const std::vector<DailyTask>& tasks,
                            int count)
{
    Message message(0xFFAC, 88);
    message.text(12, reward.substr(0, 63)).i32(76, result).i32(80, newTask);
    // A negative count means the real number of tasks; 0 or more is sent unchanged, even when it
    // disagrees with the entries.
    message.i32(84, count < 0 ? static_cast<int>(tasks.size()) : count);
    for (const DailyTask& task : tasks)
        message.append(dailyTaskEntry(task));
    return message;
}

std::string dailyTaskUpdate(int taskId, const std::vector<DailyTask>& tasks, int count)
{
    Message message(0xFFAD, 20);
    message.i32(12, taskId).i32(16, count < 0 ? static_cast<int>(tasks.size()) : count);
    for (const DailyTask& task : tasks)
        message.append(dailyTaskEntry(task));
    return message;
}

std::string dailyTaskInfo(int value)
{
    return Message(0xFFAE, 232).i32(12, value);
}

std::string dailyTaskInfo(const DailyTaskNotice& task)
{
    std::string message = Message(0xFFAE, 232).i32(12, task.taskId).i32(16, task.hidden).i64(216, task.progress)
                              .i64(224, task.target);
    // Exactly as many bytes are replaced as are inserted, so the message stays 232 bytes and the
    // numbers at 216 and 224 keep their places. A text of 200 characters overwrites bytes 20 to
    // 147 with its first 128.
    message.replace(20, std::min<std::size_t>(task.text.size(), 128), task.text.substr(0, 128));
    return message;
}

} // namespace eng::test::betting
