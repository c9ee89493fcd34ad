#pragma once

#include <cstring>

#include "games/vudu_classic/DevaDariviz_TableInfo.h"

namespace vudulayers {

// Seats a player at a server seat of the table and maps it to its client seat.
inline QZA_PlayerNode& seatPlayer(ns_vudu_classic::DevaDariviz_TableInfo* info, int serverSeat, int userId,
                                  const char* nick)
{
    QZA_PlayerNode& node = info->m_PlayerNode[serverSeat];
    node.iUserID = userId;
    node.iServerPos = serverSeat;
    std::strncpy(node.szNickName, nick, sizeof(node.szNickName) - 1);
    info->SetClientTablePlayer(serverSeat);
    return node;
}

} // namespace vudulayers
