#pragma once

// The battle-ship view of the fuzz targets: built once per process on the app's scene with two
// players seated (the own on server seat 0), reset to that state after each input, and fed
// messages as the main socket hands them over, frames stepped until the lock is let go.
#include <cstring>
#include <string>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/PortPair.h"
#include "games/battle_ship/Chip_GameView.h"
#include "games/battle_ship/Chip_Messages.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "net/NetWebServices.h"
#include "net/SocketFrameHead.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

namespace chipfuzz {

using ns_battle_ship::Chip_GameView;
using ns_battle_ship::Chip_TableInfo;

constexpr int kOwnUserId = 7;
constexpr int kOtherUserId = 8;
constexpr int kMaxFrames = 80;
constexpr int kResultFrames = 8; // the result's transition starts after 0.5 s
constexpr float kFrame = 0.1f;

inline fuzz::PortPair& serverPorts()
{
    static fuzz::PortPair* ports = new fuzz::PortPair(); // kept for the whole run
    return *ports;
}

inline void registerView() { Chip_GameView::RegisterGameView(); }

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

inline void seat(Chip_TableInfo* model, int serverSeat, int userId)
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

// The table of a match about to start: both seated, the game running.
inline void seatBoth(Chip_GameView* view)
{
    Chip_TableInfo* model = Chip_TableInfo::sharedChessTableInfo();
    model->m_iMyServerPos = 0;
    model->m_iMinPlayer = 2;
    model->m_iRuleValue1 = 100;
    seat(model, 0, kOwnUserId);
    seat(model, 1, kOtherUserId);
    view->AddPlayerToTable(1);
    view->AddPlayerToTable(0);
    model->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
}

struct Table {
    Chip_GameView* view = nullptr;
    std::size_t sceneChildren = 0;
};

inline GameScene* scene() { return fuzz::runningScene(registerView); }

inline void reset(Table& table)
{
    Chip_TableInfo::sharedChessTableInfo()->Reset();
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
        Chip_TableInfo::sharedChessTableInfo()->Reset();
        t.view = new Chip_GameView(scene(), nullptr);
        t.view->init();
        scene()->addChild(t.view);
        eng::Director::getInstance()->mainLoop(0.0f);
        t.view->AddGameElement();
        seatBoth(t.view);
    }
    return t;
}

inline bool idle() { return GameViewBase::m_iLockMainMsgCount == 0 && GameViewBase::m_iLockMainMsgTime == 0; }

// True when the message is the result notice and it holds the lock: the finished match keeps it.
inline bool heldByResult(const std::string& bytes)
{
    const int id = static_cast<uint8_t>(bytes[4]) | (static_cast<uint8_t>(bytes[5]) << 8);
    return id == ns_battle_ship::SHIP_MSG_RESULT_NOTICE && GameViewBase::m_iLockMainMsgCount > 0;
}

// A whole message (head included) as the main socket hands it over, then frames until the
// queue is empty and the lock let go. A result that holds the lock gets a short settle (its
// transition) and false: the match is over and takes no more messages.
inline bool deliver(const Table& table, std::string& bytes)
{
    SocketFrameHead::write(&bytes[0], static_cast<int>(bytes.size()));
    table.view->CallbackTCPReadData(0, &bytes[0], static_cast<int>(bytes.size()));
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (table.view->GetQueuedMsgCount() == 0 && idle())
            return true;
        if (table.view->GetQueuedMsgCount() == 0 && frame >= kResultFrames && heldByResult(bytes))
            return false;
        eng::Director::getInstance()->mainLoop(kFrame);
    }
    return true;
}

} // namespace chipfuzz
