#pragma once

#include <arpa/inet.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/files/Settings.h"
#include "framework/QZGameBaseText.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyRegistration.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "scene/QZSpineCache.h"
#include "support/Recorders.h"
#include "tests/scene/SceneFixture.h"

namespace lobbytest {

constexpr int kOwnId = 4711;

inline RoomInfo Room(int game, int room, long long minMoney, long long maxMoney, int stake)
{
    RoomInfo info;
    info.iGameId = game;
    info.iRoomId = room;
    std::snprintf(info.szMinMoney, sizeof info.szMinMoney, "%lld", minMoney);
    std::snprintf(info.szMaxMoney, sizeof info.szMaxMoney, "%lld", maxMoney);
    info.iBasePoint = stake;
    return info;
}

inline ServerInfoRes Server(int game, int room, int port, int center = 7, const char* address = "127.0.0.1")
{
    ServerInfoRes server;
    server.iGameId = game;
    server.iCenterServerId = center;
    server.iServerIP = inet_addr(address);
    server.iServerPort = port;
    server.iServerIP2 = inet_addr("127.0.0.2");
    server.iServerPort2 = port + 1;
    server.iRoomId = room;
    server.iOpenHour = 0;
    server.iOpenHours = 24;
    return server;
}

// The room list reply (message 53): result 0, the counts, the rooms, the servers.
inline std::string RoomListReply(const std::vector<RoomInfo>& rooms, const std::vector<ServerInfoRes>& servers)
{
    std::string bytes(12, '\0');
    const int32_t counts[] = {static_cast<int32_t>(rooms.size()), static_cast<int32_t>(servers.size())};
    std::memcpy(&bytes[4], counts, sizeof counts);
    for (const RoomInfo& room : rooms)
        bytes.append(reinterpret_cast<const char*>(&room), sizeof room);
    for (const ServerInfoRes& server : servers)
        bytes.append(reinterpret_cast<const char*>(&server), sizeof server);
    return bytes;
}

// The app's scene with the lobby registered, as the host program starts it.
class LobbyFixture : public scenetest::SceneFixture {
protected:
    LobbyFixture()
    {
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        RegisterLobbyServices();
        ns_vudu_classic::DevaDariviz_GameView::RegisterGameView();
        GameSceneBase::g_szBaseText.assign(60, std::string());
        GameSceneBase::g_szBaseText[49] = "The game cannot open";
        UserInfoModel::getInstance()->m_iUserID = kOwnId;
        UserInfoModel::getInstance()->m_lCoins = 10000;
    }
    ~LobbyFixture() override
    {
        OsApiCommon::uninstall(); // the tests' bridges are gone before the scene leaves
        QZMessageBox::destroyInstance();
        LobbyToast::destroyInstance();
        LobbyLogic::destroyInstance();
        Lobby_ChatManage::destroyInstance();
        GameViewBase::m_iLockMainMsgCount = 0;
        QZChatData::DestroyInstance();
        DataModel::destroyInstance();
        UserInfoModel::destroyInstance();
        GameConfModel::destroyInstance();
        HttpMgr::destroyInstance();
        QZOsApiBase::destroyInstance();
        QZSpineCache::destroyInstance();
        QZA_TableInfo::DestroyInstance();
        LobbyServices::Reset();
    }

    GameScene* startScene()
    {
        GameScene* scene = GameScene::create();
        eng::Director::getInstance()->replaceScene(scene);
        host.step();
        return scene;
    }
    // One game of the configuration: kind 0 table, 1 betting, 2 single-player.
    static void addGame(int id, int kind, int regDayLimit = 0, int levelLimit = 99)
    {
        GameInfoClient game;
        game.iGameID = id;
        std::snprintf(game.szGameName, sizeof game.szGameName, "Game%d", id);
        game.iGameType = kind;
        game.iRegDayLimit = regDayLimit;
        game.iLevelLimit = levelLimit;
        GameConfModel::getInstance()->m_vcGameInfo.push_back(game);
    }
    static std::string lastToast()
    {
        return LobbyToast::m_sharedLobbyToast ? LobbyToast::m_sharedLobbyToast->GetLastText() : std::string();
    }

    scenetest::FakeBridge bridge;
};

} // namespace lobbytest
