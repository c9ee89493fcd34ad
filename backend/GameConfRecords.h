#pragma once

#include <cstdint>

// One game of "game_info.conf" (428 bytes).
struct GameInfoClient {
    int32_t iGameID = 0;
    char szGameName[64] = {};
    int32_t iDownloadRes = 0;
    int32_t iResVersion = 0;   // set at run time
    char szDownloadDir[128] = {};
    char szSecondDir[128] = {}; // set at run time
    char szDownloadSize[64] = {};
    int32_t iDownloaded = 0;    // set at run time
    int32_t iGameType = 0;      // 0 table, 1 betting, 2 single-player
    int32_t iSortWeight = 0;
    int32_t iCornerMark = 0;
    int32_t iOpenState = 1;
    int32_t iRegDayLimit = 0;
    int32_t iLevelLimit = 99;
    int32_t iShowRoomList = 0;
};
static_assert(sizeof(GameInfoClient) == 428, "game record of 428 bytes");

// One item of "lobby_shop_%d.conf" (176 bytes).
struct ShopItemConf {
    int32_t iItemID = 0;
    char szChargeID[52] = {};
    int32_t iPrice = 0;
    int32_t iNowPrice = 0;
    char szGetCoin[50] = {};
    char szFirstChargeGetCoin[50] = {};
    int32_t iTipsIcon = 0;
    int32_t iPriceUSD = 0;
    int32_t iVipExp = 0;
};
static_assert(sizeof(ShopItemConf) == 176, "shop record of 176 bytes");

// One VIP level of the game-configuration reply (80 bytes).
struct VipLevelConf {
    int32_t iLevel = 0;
    unsigned char privileges[68] = {};
    int32_t iNeedExp = 0;
    int32_t iReserved = 0;
};
static_assert(sizeof(VipLevelConf) == 80, "VIP record of 80 bytes");
