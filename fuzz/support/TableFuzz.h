#pragma once

// The two-seat table views of the fuzz targets (battle ship, snakes and ladders): built once per
// process on the app's scene with both players seated and the match running, reset to that state
// after each input, and fed messages as the main socket hands them over, frames stepped until the
// queue is empty and the lock let go. A game names its view, its table model and its seating in
// a small traits struct; `chipfuzz` and `snakefuzz` below are the two.
#include <cstdint>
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
#include "games/snakes/SnakeChessGameView.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "net/NetWebServices.h"
#include "net/SocketFrameHead.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

namespace tablefuzz {

constexpr int kOwnUserId = 7;
constexpr int kOtherUserId = 8;
constexpr float kFrame = 0.1f;

inline fuzz::PortPair& serverPorts()
{
    static fuzz::PortPair* ports = new fuzz::PortPair(); // kept for the whole run
    return *ports;
}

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

inline void seat(QZA_TableInfo* model, int serverSeat, int userId)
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

inline bool idle() { return GameViewBase::m_iLockMainMsgCount == 0 && GameViewBase::m_iLockMainMsgTime == 0; }

inline uint16_t messageId(const std::string& bytes)
{
    return bytes.size() < 6 ? 0 : static_cast<uint16_t>(static_cast<uint8_t>(bytes[4]) | (static_cast<uint8_t>(bytes[5]) << 8));
}

// One game's table: `Game` gives `View` (built with the scene and no loading layer), `Model`,
// `model()`, `registerView()`, `prepare(model)` (the table values before seating), the own
// server seat `kOwnServerSeat` and the frames a message may take, `kMaxFrames`.
template <class Game>
struct FuzzTable {
    using View = typename Game::View;
    using Model = typename Game::Model;

    struct Table {
        View* view = nullptr;
    };

    static GameScene* scene() { return fuzz::runningScene(Game::registerView); }

    // The table of a running match: both seated with their panels, the game playing.
    static void seatBoth(View* view)
    {
        Model* model = Game::model();
        Game::prepare(model);
        model->m_iMyServerPos = Game::kOwnServerSeat;
        model->m_iMinPlayer = 2;
        seat(model, Game::kOwnServerSeat, kOwnUserId);
        seat(model, 1 - Game::kOwnServerSeat, kOtherUserId);
        view->AddPlayerToTable(1);
        view->AddPlayerToTable(0);
        model->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    }

    static void reset(Table& table)
    {
        Game::model()->Reset();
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

    static bool resettable(const Table& table)
    {
        return table.view && table.view->getParent() == scene() &&
               eng::Director::getInstance()->getRunningScene() == scene();
    }

    static Table& table()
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
            Game::model()->Reset();
            t.view = new View(scene(), nullptr);
            t.view->init();
            scene()->addChild(t.view);
            eng::Director::getInstance()->mainLoop(0.0f);
            t.view->AddGameElement();
            seatBoth(t.view);
        }
        return t;
    }

    // Frames until the queue is empty and the lock let go, at most `kMaxFrames`.
    static void settle(const Table& table)
    {
        for (int frame = 0; frame < Game::kMaxFrames; ++frame) {
            if (table.view->GetQueuedMsgCount() == 0 && idle())
                return;
            eng::Director::getInstance()->mainLoop(kFrame);
        }
    }

    // A whole message (head included) handed over as the main socket does, nothing stepped.
    static void hand(const Table& table, std::string& bytes)
    {
        SocketFrameHead::write(&bytes[0], static_cast<int>(bytes.size()));
        table.view->CallbackTCPReadData(0, &bytes[0], static_cast<int>(bytes.size()));
    }

    // `hand`, then frames until the queue is empty and the lock let go. A result that holds the
    // lock gets a short settle (its transition, `Game::kResultFrames`) and false: the match is
    // over and takes no more messages.
    static bool deliver(const Table& table, std::string& bytes)
    {
        hand(table, bytes);
        for (int frame = 0; frame < Game::kMaxFrames; ++frame) {
            if (table.view->GetQueuedMsgCount() == 0 && idle())
                return true;
            if (table.view->GetQueuedMsgCount() == 0 && frame >= Game::kResultFrames &&
                messageId(bytes) == Game::kResultId && GameViewBase::m_iLockMainMsgCount > 0)
                return false;
            eng::Director::getInstance()->mainLoop(kFrame);
        }
        return true;
    }
};

struct ChipGame {
    using View = ns_battle_ship::Chip_GameView;
    using Model = ns_battle_ship::Chip_TableInfo;
    static constexpr int kOwnServerSeat = 0;
    static constexpr int kMaxFrames = 80;
    static constexpr int kResultFrames = 8; // the result's transition starts after 0.5 s
    static constexpr uint16_t kResultId = ns_battle_ship::SHIP_MSG_RESULT_NOTICE;
    static Model* model() { return Model::sharedChessTableInfo(); }
    static void registerView() { View::RegisterGameView(); }
    static void prepare(Model* model) { model->m_iRuleValue1 = 100; }
};

struct SnakeGame {
    using View = ns_snake_chess::SnakeChessGameView;
    using Model = ns_snake_chess::Snake_TableInfo;
    static constexpr int kOwnServerSeat = 1;
    static constexpr int kMaxFrames = 120;
    static constexpr int kResultFrames = 20; // the result screen shows 1.5 s after the notice
    static constexpr uint16_t kResultId = ns_snake_chess::kMsgResult;
    static Model* model() { return Model::GetInstance(); }
    static void registerView() { View::RegisterGameView(); }
    static void prepare(Model* model)
    {
        model->SetTablePlayerMax(2);
        model->m_lRoomStake = 100;
    }
};

} // namespace tablefuzz

namespace chipfuzz {
using ns_battle_ship::Chip_GameView;
using ns_battle_ship::Chip_TableInfo;
using tablefuzz::kFrame;
using tablefuzz::releaseSingletons;
using tablefuzz::setGlobals;
using Fuzz = tablefuzz::FuzzTable<tablefuzz::ChipGame>;
using Table = Fuzz::Table;
inline Table& table() { return Fuzz::table(); }
inline void reset(Table& t) { Fuzz::reset(t); }
inline bool resettable(const Table& t) { return Fuzz::resettable(t); }
inline bool deliver(const Table& t, std::string& bytes) { return Fuzz::deliver(t, bytes); }
} // namespace chipfuzz

namespace snakefuzz {
using ns_snake_chess::SnakeChessGameView;
using ns_snake_chess::Snake_TableInfo;
using tablefuzz::kFrame;
using tablefuzz::releaseSingletons;
using tablefuzz::setGlobals;
using Fuzz = tablefuzz::FuzzTable<tablefuzz::SnakeGame>;
using Table = Fuzz::Table;
inline Table& table() { return Fuzz::table(); }
inline void reset(Table& t) { Fuzz::reset(t); }
inline bool resettable(const Table& t) { return Fuzz::resettable(t); }
inline void settle(const Table& t) { Fuzz::settle(t); }
inline void hand(const Table& t, std::string& bytes) { Fuzz::hand(t, bytes); }
inline void deliver(const Table& t, std::string& bytes)
{
    Fuzz::hand(t, bytes);
    Fuzz::settle(t);
}
} // namespace snakefuzz
