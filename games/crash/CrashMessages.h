/*
 * Gives the sizes and byte offsets of the messages and the readers that copy values out of a raw
 * buffer. ReadRankRow builds a whole ranking row from ReadText, ReadI32 and ReadI64. None of the
 * readers knows the message length, so the caller must compare it with the matching size constant
 * first.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>

// The crash game's wire messages: ids, sizes and offsets (head of 12 bytes, little-endian body).
namespace ns_crash_game {

enum : uint16_t {
    kStartBetNotice = 0xA001,
    kStopBetNotice = 0xA002,
    kGameResultNotice = 0xA003,
    kBetReq = 0xA004,
    kBetRes = 0xA005,
    kTableInfoNotice = 0xA006,
    kCollectReq = 0xA007,
    kResultNotice = 0xA008,
    kGameStateNotice = 0xA009,
    kBetRankInfo = 0xA010,
    kHistoryRatioInfo = 0xA011,
};

constexpr int kHeadSize = 12;
constexpr int kStartBetSize = 20;
constexpr int kBetResSize = 32;
constexpr int kResultSize = 32;
constexpr int kGameStateSize = 28;
constexpr int kHistoryCount = 65;
constexpr int kHistorySize = 280;
constexpr int kTableInfoSize = 856;
constexpr int kTableTextSize = 256;
constexpr int kRankRows = 8;
constexpr int kRankRowSize = 64;
constexpr int kRankSize = 536;
constexpr int kBetReqSize = 32;
constexpr int kCollectReqSize = 24;

// Table info offsets.
constexpr int kTableState = 12, kTableAmount0 = 16, kTableAmount1 = 24, kTableHasBet0 = 32, kTableHasBet1 = 36,
              kTableCashed0 = 40, kTableCashed1 = 44, kTableAuto0 = 48, kTableAuto1 = 52, kTableTime = 56,
              kTableBetList = 60, kTableSteps = 316, kTableHistory = 572, kTableRatio = 840, kTableCoins = 848;

// One bettor of the ranking (64 bytes on the wire).
struct CrashClientRankBetInfo {
    char szName[32] = {};
    int32_t iReserved = 0;
    int32_t iRatio = 0;
    int32_t iVip = 0;
    int32_t iUserID = 0;
    int64_t llWin = 0;
    int64_t llBet = 0;
};

// memcpy allows any offset, aligned or not. The bytes keep their order, so the result is right on
// a little-endian host.
inline int32_t ReadI32(const char* msg, int at)
{
    int32_t v = 0;
    std::memcpy(&v, msg + at, 4);
    return v;
}
inline int64_t ReadI64(const char* msg, int at)
{
    int64_t v = 0;
    std::memcpy(&v, msg + at, 8);
    return v;
}
// A text field read within its size (a missing terminator ends it at the field's end).
inline std::string ReadText(const char* msg, int at, int size)
{
    const char* start = msg + at;
    const void* end = std::memchr(start, 0, static_cast<std::size_t>(size));
    return std::string(start, end ? static_cast<const char*>(end) - start : size);
}
inline CrashClientRankBetInfo ReadRankRow(const char* msg, int at)
{
    CrashClientRankBetInfo row;
    const std::string name = ReadText(msg, at, 32);
    // At most 31 bytes are copied, so the last byte of the zeroed szName stays as terminator; a
    // 32-byte name without one loses its final byte.
    std::memcpy(row.szName, name.data(), std::min<std::size_t>(name.size(), 31));
    row.iReserved = ReadI32(msg, at + 32);
    row.iRatio = ReadI32(msg, at + 36);
    row.iVip = ReadI32(msg, at + 40);
    row.iUserID = ReadI32(msg, at + 44);
    row.llWin = ReadI64(msg, at + 48);
    row.llBet = ReadI64(msg, at + 56);
    return row;
}

} // namespace ns_crash_game
