#include "login/LoginResourceRegistration.h"

#include <cstdio>

#include "backend/HttpMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/LobbyServices.h"
#include "login/LobbyGameResourceLayer.h"
#include "login/SilentGetResource.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

namespace {

// The lobby's background update of its own folder, queued at the first stage of the lobby
// loading: the node goes on the game scene first when it is not running.
void CheckAndStartSlientUpdate()
{
    SilentGetResource* silent = SilentGetResource::GetInstance();
    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    if (!silent->isRunning() && scene) {
        if (silent->getParent())
            silent->removeFromParent();
        scene->addChild(silent);
    }
    SilentTask task;
    task.Clear();
    task.strName = "lobby";
    task.strBaseUrl = HttpMgr::s_szHttpResUrl;
    char path[128] = {0};
    std::snprintf(path, sizeof path, "lobby/%d/%d", BaseLogic::getInstance()->GetAgentType(),
                  BaseFunc::getInstance()->getSysLangType());
    task.strPath = path;
    silent->AddTransferTask(task);
}

} // namespace

void RegisterLoginResourceServices()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.openGameDownload = [](const GameInfoClient& game) { return LobbyGameResourceLayer::OpenForGame(game); };
    lobby.isGameDownloading = [] { return LobbyGameResourceLayer::s_bIsDownloading; };
    SceneServices::Get().checkAndStartSlientUpdate = CheckAndStartSlientUpdate;
}
