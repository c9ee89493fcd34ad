#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TKByteReader;

// One room of web message 53 (76 bytes).
struct RoomInfo {
    static constexpr std::size_t kSize = 76;
    int32_t iGameId = 0;
    int32_t iRoomId = 0;
    char szMinMoney[20] = {};
    char szMaxMoney[20] = {};
    int32_t iReserved = 0;
    int32_t iBasePoint = 0;
    char reserved[20] = {};

    // False (record untouched) when the bytes are not there.
    static bool Read(TKByteReader& reader, std::size_t offset, RoomInfo& out);
};
static_assert(sizeof(RoomInfo) == RoomInfo::kSize, "room record of 76 bytes");

// One server of web message 53 (44 bytes); addresses in network byte order.
struct ServerInfoRes {
    static constexpr std::size_t kSize = 44;
    int32_t iGameId = 0;
    int32_t iCenterServerId = 0;
    uint32_t iServerIP = 0;
    int32_t iServerPort = 0;
    uint32_t iServerIP2 = 0;
    int32_t iServerPort2 = 0;
    int32_t iRoomId = 0;
    int32_t iOpenHour = 0;
    int32_t iOpenHours = 0;
    int32_t reserved[2] = {};

    static bool Read(TKByteReader& reader, std::size_t offset, ServerInfoRes& out);
};
static_assert(sizeof(ServerInfoRes) == ServerInfoRes::kSize, "server record of 44 bytes");

// One leaderboard entry of web message 52 (604 bytes).
struct LobbyRankInfo {
    static constexpr std::size_t kSize = 604;
    int32_t iUserID = 0;          // 0
    char szNickName[32] = {};     // 4
    int32_t iPlace = 0;           // 36
    char szRankValue[20] = {};    // 40
    int32_t iSex = 0;             // 60
    int32_t iHeadIndex = 0;       // 64
    unsigned char other1[128] = {}; // 68
    char szVipValue[20] = {};     // 196
    int32_t iLevel = 0;           // 216
    unsigned char other2[128] = {}; // 220
    char szHeadUrl[256] = {};     // 348
};
static_assert(sizeof(LobbyRankInfo) == LobbyRankInfo::kSize, "rank record of 604 bytes");
static_assert(offsetof(LobbyRankInfo, szVipValue) == 196, "VIP value at 196");
static_assert(offsetof(LobbyRankInfo, szHeadUrl) == 348, "avatar address at 348");

// One external pay channel of web message 67 (72 bytes).
struct ThirdPayChannel {
    static constexpr std::size_t kSize = 72;
    int32_t iChannelID = 0;
    int32_t iPayType = 0; // 2 e-wallet, 3 bank transfer, 4 card
    unsigned char data[64] = {};
};
static_assert(sizeof(ThirdPayChannel) == ThirdPayChannel::kSize, "pay channel of 72 bytes");

// One scrolling notice.
struct LobbyRollMessage {
    int32_t iDelay = 0;
    std::string strText;
};

// The answer of the version check.
struct VerCheckInfo {
    std::string strCurVersion;
    std::string strLastVersion;
    int32_t iUpdateLevel = 0;
    int32_t iMsgLen = 0;
    int32_t iUrlLen = 0;
    std::string strUpdateMsg;
    std::string strUpdateUrl;
    std::string strFifth;
};
