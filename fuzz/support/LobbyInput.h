#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/network/HttpClient.h"
#include "framework/BaseFunc.h"
#include "fuzz/support/FuzzSupport.h"
#include "lobby/shell/LobbyRegistration.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/QZMessageBox.h"
#include "net/TKWebClient.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

// What the targets that play a lobby window share (header only: they link the lobby).
namespace fuzz {

// The app's scene with the lobby registered, on a network, web requests refused.
inline GameScene* startLobbyInput()
{
    setUp();
    platform::SimulatedDevice::getInstance()->setNetworkName("WIFI");
    GameScene* scene = runningScene(RegisterLobbyServices);
    refuseWebRequests();
    return scene;
}

// Puts back what an input left: the scene's first `keep` children stay, the models, the web
// client (nothing of a request stays in flight) and the lobby's boxes start again.
inline void endLobbyInput(GameScene* scene, std::size_t keep)
{
    clearScene(scene, keep);
    LobbyToast::destroyInstance();
    QZMessageBox::destroyInstance();
    HttpMgr::destroyInstance();
    TKWebClient::destroyInstance();
    eng::HttpClient::destroyInstance();
    GameConfModel::destroyInstance();
    UserInfoModel::destroyInstance();
    DataModel::destroyInstance();
    BaseFunc::getInstance()->unBlockUI();
    endInput();
}

// A window's reply handed over while the window waits for it.
using LobbyFeeder = void (*)(GameScene*, std::vector<char>&);

// One input of a target of lobby replies: its first byte picks the feeder, the rest is the reply.
template <std::size_t N>
int feedLobbyReply(const uint8_t* data, size_t size, const LobbyFeeder (&feeders)[N])
{
    if (size < 1)
        return 0;
    GameScene* scene = startLobbyInput();
    static const std::size_t sceneChildren = scene->getChildrenCount();
    std::vector<char> reply(data + 1, data + size);
    feeders[data[0] % N](scene, reply);
    endLobbyInput(scene, sceneChildren);
    return 0;
}

} // namespace fuzz
