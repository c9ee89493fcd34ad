#pragma once

#include <cstddef>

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

} // namespace fuzz
