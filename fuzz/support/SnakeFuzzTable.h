#pragma once

// The snakes view of the fuzz targets: built once per process on the app's scene with two
// players seated (the own on server seat 1, client seat 1) and the match running, reset to that
// state after each input, and fed messages as the main socket hands them over, frames stepped
// until the move has ended and the lock is let go.
#include <cstring>
#include <string>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/PortPair.h"
#include "games/snakes/SnakeChessGameView.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "net/NetWebServices.h"
#include "net/SocketFrameHead.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

namespace snakefuzz {

using ns_snake_chess::SnakeChessGameView;
using ns_snake_chess::Snake_TableInfo;

constexpr int kOwnUserId = 7;
constexpr int kOtherUserId = 8;
constexpr int kMaxFrames = 120;
constexpr float kFrame = 0.1f;

inline fuzz::PortPair& serverPorts()
{
    static fuzz::PortPair* ports = new fuzz::PortPair(); // kept for the whole run
    return *ports;
}

inline void registerView() { SnakeChessGameView::RegisterGameView(); }

inline void setGlobals()
{
    platform::SimulatedDevice::getInstance()->setNetworkName("NO NETWORK");
    NetWebServices::Get().getNetStatusID = [] { return 0; };
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    info = GlobalInfo{};
    info.m_iUserID = kOwnUserId;
    std::strcpy(info.m_szServerIP, "127.0.0.1");
    info.m_iServerPort = serverPorts().port();
    UserInfoModel::getInstance()->m_iUserID = kOwnUserId;
    GameSceneBase::g_szBaseText.assign(60, std::string());
    GameViewBase::m_iLockMainMsgCount = 0;
    GameViewBase::m_iLockMainMsgTime = 0;
}

inline void releaseSingletons()
{
    QZChatData::DestroyInstance();
    HttpMgr::destroyInstance();
    QZOsApiBase::destroyInstance();
    GameConfModel::destroyInstance();
    DataModel::destroyInstance();
    UserInfoModel::destroyInstance();
}

inline void seat(Snake_TableInfo* model, int serverSeat, int userId)
{
    QZA_PlayerNode* player = model->GetServerPlayer(serverSeat);
    player->ResetNode();
    player->iUserID = userId;
    player->iServerPos = serverSeat;
    player->cReady = 1;
    player->lCoins = 100000;
    std::strcpy(player->szNickName, userId == kOwnUserId ? "Me" : "Other");
    model->SetClientTablePlayer(serverSeat);
}

// The table of a running match: both seated with their panels, the game playing.
inline void seatBoth(SnakeChessGameView* view)
{
    Snake_TableInfo* model = Snake_TableInfo::GetInstance();
    model->SetTablePlayerMax(2);
    model->m_iMyServerPos = 1;
    model->m_iMinPlayer = 2;
    model->m_lRoomStake = 100;
    seat(model, 1, kOwnUserId);
    seat(model, 0, kOtherUserId);
    view->AddPlayerToTable(1);
    view->AddPlayerToTable(0);
    model->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
}

struct Table {
    SnakeChessGameView* view = nullptr;
};

inline GameScene* scene() { return fuzz::runningScene(registerView); }

inline void reset(Table& table)
{
    Snake_TableInfo::GetInstance()->Reset();
    table.view->CloseAllSocketConnect(false);
    serverPorts().releaseAll();
    table.view->ClearDataBeforeEnter();
    table.view->CloseShowLayer();
    table.view->ResetAllGameInfo();
    table.view->AddGameElement();
    table.view->ResetLockTally();
    seatBoth(table.view);
    eng::Director::getInstance()->mainLoop(0.0f);
}

inline bool resettable(const Table& table)
{
    return table.view && table.view->getParent() == scene() &&
           eng::Director::getInstance()->getRunningScene() == scene();
}

inline Table& table()
{
    static Table t;
    if (t.view && !resettable(t)) {
        t.view->removeFromParent();
        t.view->release();
        t.view = nullptr;
        if (eng::Director::getInstance()->getRunningScene() != scene())
            eng::Director::getInstance()->replaceScene(scene());
        eng::Director::getInstance()->mainLoop(0.0f);
    }
    if (!t.view) {
        setGlobals();
        Snake_TableInfo::GetInstance()->Reset();
        t.view = new SnakeChessGameView(scene(), nullptr);
        t.view->init();
        scene()->addChild(t.view);
        eng::Director::getInstance()->mainLoop(0.0f);
        t.view->AddGameElement();
        seatBoth(t.view);
    }
    return t;
}

inline bool idle() { return GameViewBase::m_iLockMainMsgCount == 0 && GameViewBase::m_iLockMainMsgTime == 0; }

// Frames until the queue is empty and the lock let go (the move has ended), or a result holds it.
inline void settle(const Table& table)
{
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (table.view->GetQueuedMsgCount() == 0 && idle())
            return;
        eng::Director::getInstance()->mainLoop(kFrame);
    }
}

// A whole message (head included) as the main socket hands it over, then `settle`.
inline void deliver(const Table& table, std::string& bytes)
{
    SocketFrameHead::write(&bytes[0], static_cast<int>(bytes.size()));
    table.view->CallbackTCPReadData(0, &bytes[0], static_cast<int>(bytes.size()));
    settle(table);
}

} // namespace snakefuzz
