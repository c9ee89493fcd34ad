#include "scene/RoomListLayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/TKRemoveChildManage.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"
#include "scene/SceneServices.h"

namespace {

RoomListLayer* g_RoomListLayer = nullptr;

constexpr int kTextRefused = 7;
constexpr int kTextNoConnection = 8;
constexpr int kTextListFailed = 9;
constexpr int kTextListEmpty = 10;
constexpr int kTextListRefused = 11;
constexpr int kTextOtherGame = 13;

const std::string& BaseText(int index)
{
    return GameSceneBase::GetBaseText(static_cast<std::size_t>(index));
}

// The shared two-button box on the scene: "Confirm" runs the first action, "Cancel" the second
// (an empty one only closes).
void ShowBox(const std::string& text, const MsgBoxAction& first, const MsgBoxAction& second)
{
    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    if (scene)
        scene->ShowMsgBox2(0, text, scene, first, second, "TIP", "Cancel", "Confirm", 10086, MsgBoxAction(), "TIP");
}

void QuitGameView(int how)
{
    if (GameSceneBase::m_pGameScene)
        GameSceneBase::m_pGameScene->QuitGameView(how);
}

} // namespace

RoomListLayer::RoomListLayer() : TKGameLayer(nullptr)
{
    std::srand(static_cast<unsigned>(eng::Clock::getInstance().nowTimeT()));
}

RoomListLayer* RoomListLayer::shareRoomListLayer(RoomListLayer* layer)
{
    if (layer) {
        g_RoomListLayer = layer;
        return layer;
    }
    if (!g_RoomListLayer)
        g_RoomListLayer = new RoomListLayer();
    return g_RoomListLayer;
}

void RoomListLayer::Destory()
{
    if (g_RoomListLayer)
        g_RoomListLayer->release();
    g_RoomListLayer = nullptr;
}

void RoomListLayer::update(float dt)
{
    if (GameSceneBase::m_pGameView)
        GameSceneBase::m_pGameView->GameUpdate(dt);
}

void RoomListLayer::LeaveRoomList()
{
    if (CallBackQuitRoomList())
        QuitGameView(0);
}

void RoomListLayer::GameViewAuthenResult(int result, int serverId, int lockServerId, int gameId)
{
    if (result == 0) {
        if (m_bShowViewOnAuthen)
            ShowGameView();
        return;
    }
    if (result == 1) {
        if (EnterLockServer(serverId, lockServerId)) {
            if (GameSceneBase::m_pGameScene)
                GameSceneBase::m_pGameScene->GetUserLoginData().iEnterGameID = gameId;
            eng::log("iResult == RUGAR_IN_GAME iGameID = %d", gameId);
            return;
        }
        std::string text = BaseText(kTextOtherGame);
        GameSceneBase* scene = GameSceneBase::m_pGameScene;
        if (scene && scene->CallBackIntoGame(gameId, serverId, lockServerId, &text[0]))
            return;
        auto leave = [this] { LeaveRoomList(); };
        ShowBox(BaseText(kTextOtherGame), leave, leave);
        return;
    }
    if (result == 2) {
        ShowBox(BaseText(kTextRefused), [] { QuitGameView(-1); }, MsgBoxAction());
        return;
    }
    ShowAuthenErrorMsg(result);
}

bool RoomListLayer::EnterLockServer(int, int)
{
    // The room list of this app holds no servers to enter.
    return false;
}

void RoomListLayer::ShowGameView()
{
    if (GameViewBase::m_GlobalInfo.m_iGameType != 0)
        return;
    unscheduleUpdate();
    if (getParent())
        TKRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    if (!scene)
        return;
    if (m_bNextFrameShowView)
        scene->NextFrameShowGameView();
    else
        scene->ShowGameView();
}

std::string RoomListLayer::AuthenErrorText(int code)
{
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    char text[512];
    switch (code) {
    case GameViewBase::kNoServer:
        if (info.m_bUseProxy && info.m_iProxyPort >= 1)
            std::snprintf(text, sizeof(text), "[%s:%d:%d]%s", info.m_strProxyServer, info.m_iProxyPort,
                          info.m_iServerPort, BaseText(kTextNoConnection).c_str());
        else
            std::snprintf(text, sizeof(text), "[%s:%d]%s", info.m_szServerIP, info.m_iServerPort,
                          BaseText(kTextNoConnection).c_str());
        return text;
    case GameViewBase::kListFailed:
        return BaseText(kTextListFailed);
    case GameViewBase::kListEmpty:
        return BaseText(kTextListEmpty);
    case GameViewBase::kListRefused:
        return BaseText(kTextListRefused);
    default:
        std::snprintf(text, sizeof(text), "error code:[%d]", code);
        return text;
    }
}

void RoomListLayer::ShowAuthenErrorMsg(int code)
{
    const std::string text = AuthenErrorText(code).substr(0, 511);
    GameViewBase* view = GameSceneBase::m_pGameView;
    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    if (view && view->isRunning()) {
        if (scene)
            scene->ShowMsgBox(1, text.c_str(), view, MsgBoxAction(), MsgBoxAction());
    } else {
        ShowBox(text, MsgBoxAction(), MsgBoxAction());
    }
    if (view)
        view->CloseAllSocketConnect(false);
    unscheduleUpdate();
}
