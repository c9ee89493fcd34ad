#pragma once

#include <cstdint>
#include <string>

// One lobby bulletin, filled by the lobby controller from the bulletin-list reply. The data
// model keeps the list whole and reads no field of it.
struct LobbyBulletinItem {
    int32_t iBulletinID = 0;
    std::string strTitle;
    std::string strContent;
};
