#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/QZPropInfo.h"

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
    std::string strTitle;
    char szNumber1[20] = {};
    char szNumber2[20] = {};
    int64_t lNumber3 = 0; // the two numbers of the "#" text
    int64_t lNumber4 = 0;
    int32_t iOrder = 0;
};

// One daily task.
struct VexaDailyTaskInfo {
    int32_t iTaskID = 0;
    int32_t iValue2 = 0;
    int32_t iValue3 = 0;
    int64_t iProgress = 0;
    int64_t iTarget = 0;
    int32_t iVipLevel = 0;
    int32_t iValue4 = 0;
    int32_t iRewardTaken = 0;
    std::vector<int> vcGameIDs;
    std::string strDesc;
    std::string strReward;
    std::vector<QZPropInfo> vcRewards;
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
    char reserved[20] = {};  // 8
    int32_t iDaysLeft = 0;   // 28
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

// One mail (840 bytes): the record of the reply of web message 39 (its first 836 bytes) and
// the mail's file.
struct LobbyMailInfo {
    static constexpr std::size_t kSize = 840;
    static constexpr std::size_t kReplySize = 836;
    char szMailID[20] = {};       // 0: decimal text
    int32_t iSenderKind = 0;      // 20: 0 the game
    char szTitle[128] = {};       // 24
    char szContent[512] = {};     // 152
    char szAttach[4][16] = {};    // 664: "kind#amount"
    int32_t iSendTime = 0;        // 728
    int32_t iSenderID = 0;        // 732
    char szSenderName[32] = {};   // 736
    int32_t iState = 0;           // 768: 0 open, 1 collected
    char reserved1[4] = {};       // 772
    int32_t iExpireTime = 0;      // 776: 0 or less never
    char reserved2[56] = {};      // 780
    uint8_t bRead = 0;            // 836
    char reserved3[3] = {};       // 837
};
static_assert(sizeof(LobbyMailInfo) == LobbyMailInfo::kSize, "mail record of 840 bytes");
static_assert(offsetof(LobbyMailInfo, iSendTime) == 728, "send time at 728");
static_assert(offsetof(LobbyMailInfo, iExpireTime) == 776, "expiry at 776");
static_assert(offsetof(LobbyMailInfo, bRead) == 836, "read flag at 836");
