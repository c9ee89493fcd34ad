#pragma once

#include <cstdint>

namespace ns_ludo {

// What the score and result screens show of one seat.
struct LudoPlayerInfo {
    static constexpr int kNameSize = 32;
    static constexpr int kHeadSize = 200;

    char szName[kNameSize] = {};
    char szHead[kHeadSize] = {}; // avatar picture name or URL
    int8_t cClientPos = -1;      // -1 marks an empty record
    int8_t cFinishPlace = 0;     // 0 playing, 1-3 the place, negative: left the table
    uint8_t cVipLevel = 0;
    int32_t iUserID = 0;
    int32_t iHeadType = 0;
    int32_t iAvatarFrame = 0;
    int32_t iDies = 0;  // how often this player's pieces were captured
    int32_t iKills = 0; // captures made
    int32_t iSixes = 0; // sixes rolled
    int64_t lWinAmount = 0;

    // Zero-filled, client seat -1.
    void Clear() { *this = LudoPlayerInfo(); }
    bool IsEmpty() const { return cClientPos < 0; }
};

} // namespace ns_ludo
