#pragma once

#include <cstdint>
#include <cstring>

#include <arpa/inet.h>

#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"

namespace vudulayers {

// A loopback game server of id 30 as the one server of one Vudu room for 0 to 100000 coins, so
// that a change of server or a continue finds it.
inline void listVuduServer(uint16_t port)
{
    HttpMgr::RegisterSceneServices();
    RoomInfo room;
    room.iGameId = ns_vudu_classic::DevaDariviz_GameView::kGameId;
    room.iRoomId = 1;
    std::strcpy(room.szMinMoney, "0");
    std::strcpy(room.szMaxMoney, "100000");
    DataModel::getInstance()->m_vcRoomInfo = {room};
    ServerInfoRes listed;
    listed.iGameId = ns_vudu_classic::DevaDariviz_GameView::kGameId;
    listed.iRoomId = 1;
    listed.iCenterServerId = 30;
    listed.iServerIP = htonl(INADDR_LOOPBACK);
    listed.iServerPort = port;
    listed.iOpenHours = 24;
    DataModel::getInstance()->m_vcServerInfo = {listed};
}

} // namespace vudulayers
