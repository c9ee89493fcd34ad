#pragma once

#include <cstdint>

// One lobby bulletin as the bulletin-list reply carries it (632 bytes, little-endian), filled
// by the lobby controller. The data model keeps the list whole and reads no field of it.
struct LobbyBulletinItem {
    static constexpr int kSize = 632;

    int32_t iBulletinID = 0;
    char szReserved[8] = {};
    char szTitle[64] = {};       // lines separated by "!@"
    char szNoticeUrl[128] = {};
    char szPictureUrl[128] = {};
    int32_t iAction = 0;         // 98 enter a game, else a lobby event code
    char szActionParam[128] = {};
    char szClickArea[96] = {};   // "x,y,width,height"
    int32_t iPopType = 0;        // 0 never, 1 daily, 2 once
    char szGameID[64] = {};
    int32_t iContentKind = 0;    // 1 long picture, 2 single picture
};

static_assert(sizeof(LobbyBulletinItem) == LobbyBulletinItem::kSize, "bulletin record layout");
