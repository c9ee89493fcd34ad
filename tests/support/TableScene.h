#pragma once

#include <cstring>

#include "engine/2d/Director.h"
#include "scene/GameScene.h"
#include "scene/GameViewBase.h"
#include "support/Host.h"

namespace eng::test {

// A running game scene set to enter game `gameId` on the loopback server at `port`.
inline GameScene* startTableScene(Host& host, int gameId, int ownId, int port)
{
    GameScene* scene = GameScene::create();
    Director::getInstance()->replaceScene(scene);
    host.step();
    scene->GetUserLoginData().iEnterGameID = gameId;
    // The scene starts a fresh record when it shows the login screen.
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    info.m_iUserID = ownId;
    info.m_iGameType = 0;
    info.m_iEnterGameID = gameId;
    std::strcpy(info.m_szServerIP, "127.0.0.1");
    info.m_iServerPort = port;
    return scene;
}

} // namespace eng::test
