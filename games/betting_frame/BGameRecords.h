#pragma once

#include <cstdint>

#include "scene/BGameGlobalInfo.h"

namespace ns_bgame_qz_game {


// One chat line; message 0xE015 carries it from its offset 12 on.
struct UserChatInfo {
    static constexpr int kWireSize = 506;
    int32_t iUserID;
    int32_t iValueV;
    int32_t iValue;
    int32_t iFlag;
    char szNickName[32];
    char szText[200];
    uint8_t cKind; // 1: a quick text
    uint8_t cSecond;
    char szChat[256];
    uint8_t cSpare[2];
};

// One quick text.
struct B_ChatTextInfo {
    char szText[256];
    int32_t iUrgeType;
    int32_t iSoundIndex;
};

} // namespace ns_bgame_qz_game
