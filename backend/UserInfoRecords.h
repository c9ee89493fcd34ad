#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Records of the user model as the web replies carry them (fixed widths, little-endian).

// One bingo cell, line or final reward (476 bytes in the bingo reply).
struct UserBingoTaskInfo {
    static constexpr int kSize = 476;
    int32_t iTaskID = 0;         // 0
    int32_t iValue1 = 0;         // 4
    char szDesc[256] = {};       // 8
    char szTargetCount[20] = {}; // 264
    char szReward[128] = {};     // 284: "kind#amount;kind#amount"
    int32_t iValue2 = 0;         // 412
    char szProgress[20] = {};    // 416
    int32_t iState = 0;          // 436, 0 open
    int32_t iTaskType = 0;       // 440
    char szExtra[32] = {};       // 444
};

// One coin gift partner or history entry.
struct LobbySendMoneyGoldInfo {
    int32_t iUserID = 0;
    char szAmount[20] = {};
    int32_t iTime = 0;
    char szNickName[32] = {};
    int32_t iSex = 0;
    int32_t iHeadIndex = 0;
    char szHeadUrl[256] = {};
    int32_t iVipLevel = 0;
    int32_t iFramePropID = 0;
};

// One row of the invite activity.
struct InvitationActTaskClient {
    int32_t iTaskID = 0;
    char szText[20] = {};
    int32_t iCount = 0;
    int32_t iTarget = 0;
    char szReward[16] = {};
    int32_t iValue = 0;
    int32_t iState = 0; // 1 reward waiting
};

// One daily task.
struct VexaDailyTaskInfo {
    int32_t iTaskID = 0;
    int32_t iProgress = 0;
    int32_t iTarget = 0;
    int32_t iVipLevel = 0;
    int32_t iRewardTaken = 0;
    std::vector<int> vcGameIDs;
    std::string strDesc;
    std::string strReward;
};

// Per-game counts.
struct WebUserGameInfo {
    int32_t iGameID = 0;
    int32_t iPlayNum = 0;
    int32_t iWinNum = 0;
    char szWinCoins[20] = {};
};

// One bought product (36 bytes in the reply of web message 57).
struct BuyProductInfo {
    int32_t iItemID = 0;     // 0
    int32_t iCollected = 0;  // 4
    char reserved[24] = {};  // 8
    int32_t iNextCollectTime = 0; // 32
};

// Recharge items by their bit in the bought-item bits.
enum RECHARGE_ITEM_FLAG : int {
    RECHARGE_ITEM_FLAG_OTHER = 0,
};

// Recharge ids of the shop and the gift offers.
enum RECHARGE_ID : int {
    RECHARGE_ID_BANKRUPT_GIFT = 9002,
    RECHARGE_ID_FIRST_RECHARGE = 9021,
};
