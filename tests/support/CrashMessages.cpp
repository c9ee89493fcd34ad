/*
 * Builds the crash game's server messages, each with a fixed total size given to Message up front
 * and its fields set at offsets counted from the start of the head. Texts and lists are cut to fit
 * their places, so long test data can't run into the fields behind them.
 */
#include "CrashMessages.h"

namespace eng::test::crash {

using table::Message;

std::string startBet(int startTime, int endTime) { return Message(0xA001, 20).i32(12, startTime).i32(16, endTime); }
std::string stopBet() { return Message(0xA002, 12); }
std::string gameResult() { return Message(0xA003, 12); }

std::string betRes(int result, int slot, int64_t refund)
{
    return Message(0xA005, 32).i32(12, result).i32(16, slot).i64(24, refund);
}

std::string tableInfo(const TableInfo& info)
{
    Message message(0xA006, 856);
    message.i32(12, info.state).i64(16, info.amount[0]).i64(24, info.amount[1]);
    message.i32(32, info.hasBet[0]).i32(36, info.hasBet[1]).i32(40, info.cashed[0]).i32(44, info.cashed[1]);
    message.i32(48, info.autoRatio[0]).i32(52, info.autoRatio[1]).i32(56, info.time);
    // Each text has 256 bytes, 60 to 315 and 316 to 571; the cut at 255 leaves at least one of
    // them free.
    message.text(60, info.betList.substr(0, 255)).text(316, info.steps.substr(0, 255));
    // 65 entries end at byte 832, short of the ratio at 840.
    for (std::size_t i = 0; i < info.history.size() && i < 65; ++i)
        message.i32(572 + 4 * i, info.history[i]);
    message.i32(840, info.ratio).i64(848, info.coins);
    return message;
}

std::string resultNotice(int result, int slot, int64_t win)
{
    return Message(0xA008, 32).i32(12, result).i32(16, slot).i64(24, win);
}

std::string gameState(int ratio, int flightTime, bool crashed)
{
    return Message(0xA009, 28).i32(12, ratio).i32(20, flightTime).i32(24, crashed ? 1 : 0);
}

std::string betRank(int players, int64_t total, const std::vector<RankRow>& rows)
{
    Message message(0xA010, 536);
    message.i32(12, players).i64(16, total);
    for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
        // Rows are 64 bytes apart: row 2 starts at 152, and the eighth ends at 536, the size of
        // the message.
        const std::size_t at = 24 + 64 * i;
        message.text(at, rows[i].name.substr(0, 31)).i32(at + 36, rows[i].ratio).i32(at + 40, rows[i].vip);
        message.i32(at + 44, rows[i].userId).i64(at + 48, rows[i].win).i64(at + 56, rows[i].bet);
    }
    return message;
}

std::string historyRatio(int high1, int high2, const std::vector<int>& history)
{
    Message message(0xA011, 280);
    message.i32(12, high1).i32(16, high2);
    // 65 entries fill the message exactly, from byte 20 to 279.
    for (std::size_t i = 0; i < history.size() && i < 65; ++i)
        message.i32(20 + 4 * i, history[i]);
    return message;
}

} // namespace eng::test::crash
