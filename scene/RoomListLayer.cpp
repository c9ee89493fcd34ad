#include "scene/RoomListLayer.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "framework/TKLocalData.h"
#include "framework/TKRemoveChildManage.h"
#include "scene/GameSceneBase.h"
#include "scene/GameViewBase.h"
#include "scene/SceneServices.h"

namespace {

RoomListLayer* g_RoomListLayer = nullptr;

constexpr int kTextEntering = 2;
constexpr int kTextRefused = 7;
constexpr int kTextNoConnection = 8;
constexpr int kTextListFailed = 9;
constexpr int kTextListEmpty = 10;
constexpr int kTextListRefused = 11;
constexpr int kTextOtherGame = 13;
constexpr int kTextLockServerMissing = 15;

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
    SetNeedDiableOtherTouch(true);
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
        const bool listed = std::any_of(m_vcRoomItem.begin(), m_vcRoomItem.end(),
                                        [&](const RoomItemInfo& item) { return item.iGameID == gameId; });
        if (listed) {
            if (EnterLockServer(serverId, lockServerId)) {
                if (GameSceneBase::m_pGameScene)
                    GameSceneBase::m_pGameScene->GetUserLoginData().iEnterGameID = gameId;
                eng::log("iResult == RUGAR_IN_GAME iGameID = %d", gameId);
            } else {
                ShowBox(BaseText(kTextLockServerMissing), [] { QuitGameView(-1); }, MsgBoxAction());
            }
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

void RoomListLayer::onEnter()
{
    TKGameLayer::onEnter();
    if (!m_vcRoomItem.empty())
        return;
    GameViewBase::m_GlobalInfo.m_iVipType = TKLocalData::sharedLocalData()->getIntegerForKey("lobby_vip_type", 96);
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene)
        GameLogicLayer::shareGameLogicLayer()->GetOneGameRoomInfo(scene->GetUserLoginData().iEnterGameID,
                                                                  m_vcRoomTypeInfo, m_vcServerInfo);
    SetRoomItemInfo();
}

void RoomListLayer::onExit()
{
    TKGameLayer::onExit();
}

void RoomListLayer::SetRoomItemInfo()
{
    m_vcRoomItem.clear();
    for (HttpServerInfo& server : m_vcServerInfo) {
        auto room = std::find_if(m_vcRoomTypeInfo.begin(), m_vcRoomTypeInfo.end(),
                                 [&](const HttpRoomTypeInfo& r) { return r.iRoomID == server.iRoomID; });
        if (room != m_vcRoomTypeInfo.end())
            m_vcRoomItem.push_back({server.iGameID, room->iBasePoint, &*room, &server});
    }
    std::stable_sort(m_vcRoomItem.begin(), m_vcRoomItem.end(),
                     [](const RoomItemInfo& a, const RoomItemInfo& b) { return a.iBasePoint < b.iBasePoint; });
    CallBackReorderRoomItem(m_vcRoomItem, false);
}

bool RoomListLayer::CheckRoomTime(const RoomItemInfo* item) const
{
    return item && GameLogicLayer::CheckRoomTime(item->pServerInfo);
}

int RoomListLayer::onBtnEnterGame(RoomItemInfo* item, long long coins)
{
    if (m_vcRoomItem.empty() || !item || !item->pRoomInfo)
        return 2;
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < m_vcRoomItem.size(); ++i) {
        const RoomItemInfo& entry = m_vcRoomItem[i];
        if (entry.pRoomInfo->iRoomID == item->pRoomInfo->iRoomID && CheckRoomTime(&entry))
            candidates.push_back(i);
    }
    if (candidates.empty())
        return 2;
    const RoomItemInfo& chosen = m_vcRoomItem[candidates[static_cast<std::size_t>(std::rand()) % candidates.size()]];
    m_EnterRoomInfo = *chosen.pRoomInfo;
    if (coins >= m_EnterRoomInfo.MaxMoney())
        return 1;
    if (coins < m_EnterRoomInfo.MinMoney())
        return -1;
    CopyEnterServer(*chosen.pServerInfo);
    m_iEnterLockServerID = 0;
    StartEntering();
    return 0;
}

bool RoomListLayer::EnterLockServer(int serverId, int lockServerId)
{
    m_iEnterLockServerID = lockServerId;
    auto server = std::find_if(m_vcServerInfo.begin(), m_vcServerInfo.end(),
                               [&](const HttpServerInfo& s) { return s.iServerID == serverId; });
    if (server == m_vcServerInfo.end())
        return false;
    CopyEnterServer(*server);
    auto room = std::find_if(m_vcRoomTypeInfo.begin(), m_vcRoomTypeInfo.end(),
                             [&](const HttpRoomTypeInfo& r) { return r.iRoomID == server->iRoomID; });
    if (room == m_vcRoomTypeInfo.end())
        return false;
    m_EnterRoomInfo = *room;
    StartEntering();
    return true;
}

void RoomListLayer::CopyEnterServer(const HttpServerInfo& server)
{
    m_uEnterIP = server.uAddr;
    m_iEnterPort = server.iPort;
    m_uEnterIP2 = server.uAddr2;
    m_iEnterPort2 = server.iPort2;
}

// The "entering" box, then the connection at the next frame.
void RoomListLayer::StartEntering()
{
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene)
        scene->ShowMsgBox(0, BaseText(kTextEntering).c_str(), this, MsgBoxAction(), MsgBoxAction());
    AddNextFrameToDo(static_cast<NextFrameMember>(&RoomListLayer::EnterGame), this);
}

void RoomListLayer::EnterGame(eng::Ref*)
{
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    info.m_iGameType = 0;
    info.m_iLockServerID = m_iEnterLockServerID;
    in_addr address{};
    address.s_addr = m_uEnterIP;
    inet_ntop(AF_INET, &address, info.m_szServerIP, sizeof(info.m_szServerIP));
    info.m_iServerPort = m_iEnterPort;
    address.s_addr = m_uEnterIP2;
    inet_ntop(AF_INET, &address, info.m_szServerIP2, sizeof(info.m_szServerIP2));
    info.m_iServerPort2 = m_iEnterPort2;
    info.m_iRoomAttr = m_EnterRoomInfo.iRoomType;
    eng::log("Enter room. IP:%s, Port:%d", info.m_szServerIP, info.m_iServerPort);

    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    if (!scene)
        return;
    std::string testAddress;
    int testPort = 0;
    if (scene->GetTestServer(testAddress, testPort) && testPort >= 1) {
        std::snprintf(info.m_szServerIP, sizeof(info.m_szServerIP), "%s", testAddress.c_str());
        info.m_iServerPort = testPort;
        eng::log("Enter room, use test. IP:%s, Port:%d", info.m_szServerIP, info.m_iServerPort);
    }
    const int gameId = m_EnterRoomInfo.iGameID;
    if (scene->GetUserLoginData().iEnterGameID != gameId) {
        scene->CloseMsgBox(0);
        return;
    }
    if (!scene->CallBackIntoGameHandle(gameId, m_iEnterLockServerID))
        return;
    m_iEnterLockServerID = 0;
    scene->CallBackResetGameAuthenVersion(gameId, m_EnterRoomInfo.iRoomType);
    scene->CreateGameView(gameId);
    if (GameViewBase* view = GameSceneBase::m_pGameView) {
        view->ClearDataBeforeEnter();
        view->IniMainSocketAuthen();
        if (GameSceneBase::m_pGameView == view && view->IsMainSocketConnect())
            scheduleUpdate();
    }
    setKeypadEnabled(true);
}

void RoomListLayer::QuitToLogin(eng::Ref*)
{
    QuitGameView(-1);
}

void RoomListLayer::QuitRoom(eng::Ref*)
{
    LeaveRoomList();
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
        // A table entered straight from the login has no lobby behind the box: closing it
        // leads there, as the refusal's box does; otherwise it only closes.
        eng::Node* lobby = GameSceneBase::m_pLobbyView;
        MsgBoxAction close;
        if (!lobby || !lobby->isRunning())
            close = [] { QuitGameView(0); };
        ShowBox(text, close, close);
    }
    if (view)
        view->CloseAllSocketConnect(false);
    unscheduleUpdate();
}
