#pragma once

// The data model's room and server lists naming one betting game's room on a loopback server.
#include <cstdint>

#include <arpa/inet.h>

#include "backend/DataModel.h"

namespace eng::test::betting {

// Room 1 of the game (added once) and a server of that room, open from openHour for openHours.
inline void listServer(int gameId, int serverId, uint16_t port, int openHour = 0, int openHours = 24, int roomId = 1)
{
    DataModel* data = DataModel::getInstance();
    if (data->m_vcRoomInfo.empty()) {
        RoomInfo room;
        room.iGameId = gameId;
        room.iRoomId = 1;
        data->m_vcRoomInfo.push_back(room);
    }
    ServerInfoRes entry;
    entry.iGameId = gameId;
    entry.iRoomId = roomId;
    entry.iCenterServerId = serverId;
    entry.iServerIP = htonl(INADDR_LOOPBACK);
    entry.iServerPort = port;
    entry.iOpenHour = openHour;
    entry.iOpenHours = openHours;
    data->m_vcServerInfo.push_back(entry);
}

} // namespace eng::test::betting
