#pragma once

// A table game's room entered as a player enters it: the lobby's room list of the game on the
// scene, and a tap on the room's card where it is drawn. For test binaries that link the lobby.
#include <arpa/inet.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "backend/DataModel.h"
#include "engine/base/Ref.h"
#include "engine/ui/ListView.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyRegistration.h"
#include "lobby/shell/LobbyRoomList.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "support/Host.h"

namespace eng::test {

// The lobby's services for the room list and the entry it starts; gone with the test.
struct LobbyEntryServices {
    LobbyEntryServices() { RegisterLobbyServices(); }
    ~LobbyEntryServices()
    {
        QZMessageBox::destroyInstance();
        LobbyToast::destroyInstance();
        LobbyLogic::destroyInstance();
        LobbyServices::Reset();
    }
    LobbyEntryServices(const LobbyEntryServices&) = delete;
    LobbyEntryServices& operator=(const LobbyEntryServices&) = delete;
};

// The one room of a game with its one server, the loopback server at `port`, open all day.
inline void listOneRoom(int gameId, int roomId, uint16_t port, const char* maxMoney = "100000", int stake = 0)
{
    RoomInfo room;
    room.iGameId = gameId;
    room.iRoomId = roomId;
    std::strcpy(room.szMinMoney, "0");
    std::snprintf(room.szMaxMoney, sizeof room.szMaxMoney, "%s", maxMoney);
    room.iBasePoint = stake;
    DataModel::getInstance()->m_vcRoomInfo = {room};
    ServerInfoRes listed;
    listed.iGameId = gameId;
    listed.iRoomId = roomId;
    listed.iCenterServerId = 30;
    listed.iServerIP = htonl(INADDR_LOOPBACK);
    listed.iServerPort = port;
    listed.iOpenHours = 24;
    DataModel::getInstance()->m_vcServerInfo = {listed};
}

// The room list of `gameId` on `parent`, its cards slid in.
inline RefPtr<LobbyRoomList> showRoomList(Host& host, Node* parent, int gameId)
{
    RefPtr<LobbyRoomList> rooms(new LobbyRoomList(gameId));
    rooms->release();
    parent->addChild(rooms.get());
    host.stepSeconds(1);
    return rooms;
}

// A finger on the room's card where it is drawn; false when the card is not listed or another
// node takes the touch.
inline bool tapRoomCard(Host& host, LobbyRoomList* rooms, int gameId, int roomId)
{
    const std::string name = "ROOM_" + std::to_string(gameId) + "_" + std::to_string(roomId);
    for (Node* item : rooms->GetRoomList()->getItems())
        if (item->getName() == name)
            return host.tapOn(item);
    return false;
}

} // namespace eng::test
