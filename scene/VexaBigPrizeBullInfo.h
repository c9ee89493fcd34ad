#pragma once

#include <cstdint>

// One big-prize notice as the world-chat client queues it (280 bytes).
struct VexaBigPrizeBullInfo {
    char szWinnerName[32];
    int32_t iWinnerID;
    int32_t iWinnerHeadIndex;
    int32_t iWinnerVip;
    int32_t iWinnerFrameID;
    char szWinnerHead[200];
    int64_t llWinMoney;
    int32_t iWinGameID;
    int32_t iReserved[4];
};
static_assert(sizeof(VexaBigPrizeBullInfo) == 280, "big-prize record size");
