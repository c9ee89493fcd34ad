// The server messages of the Ludo games and their table frame as the sockets hand them to the
// view of a seated four-seat table, and any bytes as the Ludo part of a relogin answer. The first
// byte picks the way (bit 0): 0, messages: each is one byte that picks its id (bit 7: it comes on
// the second socket instead), two (little-endian) that give the length of its body after the
// 12-byte head, and the body; 1, the rest of the input is the rejoin part of 0xE007. After each
// message the frames run until the message lock is let go (or the frames run out). The view is
// built once per process with the Ludo widgets and reset after each input; an input that changed
// more than the reset undoes gets a new view next time. Beside the sanitizers: once the frames
// have run and nothing waits in the queue, the message lock is down (no animation holds it for
// good).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "framework/QZGameBaseText.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/TableFuzzGlobals.h"
#include "games/ludo/Ludo_GameView.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "games/table_frame/QZA_GameView.h"
#include "games/table_frame/QZChatData.h"
#include "lobby/LobbyServices.h"
#include "net/NetWebServices.h"
#include "net/SocketFrameHead.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"
#include "support/LudoMessages.h"
#include "support/TableMessages.h"

namespace {

using ns_ludo::Ludo_GameView;
using ns_ludo::Ludo_TableInfo;
namespace table = eng::test::table;

// Every server message the game and the table frame handle, the view base's system messages too.
const uint16_t kMessageIds[] = {
    // the game, in the queue and before it
    0xA001, 0xA003, 0xA005, 0xA006, 0xA008, 0xA009, 0xA007, 0xA011,
    // the table frame, in the queue
    QZA_GameView::kTableInfoRes, QZA_GameView::kPlayerInfo, QZA_GameView::kLeaveNotice, QZA_GameView::kReadyNotice,
    QZA_GameView::kReloginRes, QZA_GameView::kSitDownRes, QZA_GameView::kIntoMoney, QZA_GameView::kAutoPlay,
    QZA_GameView::kRefreshUser, QZA_GameView::kOneTask, QZA_GameView::kFacePropPrices,
    // the table frame, before the queue
    QZA_GameView::kFaceProp, QZA_GameView::kChat, QZA_GameView::kLevelUp, QZA_GameView::kBingoProgress,
    QZA_GameView::kDailyTaskRewardRes, QZA_GameView::kDailyTaskUpdate,
    // the view base
    GameViewBase::kKickOut, GameViewBase::kNetTest, GameViewBase::kServerList, GameViewBase::kAuthenRes,
    GameViewBase::kActiveMoney, GameViewBase::kTaskInfo, GameViewBase::kTaskTips, GameViewBase::kGiftPackage,
    GameViewBase::kPropInfo,
    0xFF30}; // the bulletin, on the second socket
constexpr std::size_t kHead = GameViewBase::kHeadSize;
constexpr std::size_t kMaxBody = GameViewBase::kMsgBufferSize - kHead;
constexpr int kMaxMessages = 24;
constexpr int kMaxFrames = 400;
constexpr float kFrame = 0.1f;
constexpr int kOwnSeat = 1;

using tablefuzz::kOwnUserId;
using tablefuzz::serverPorts;

void registerViews() { Ludo_GameView::RegisterGameView(); }
GameScene* runningScene() { return fuzz::runningScene(registerViews); }

void setGlobals()
{
    tablefuzz::setGlobals();
    GameViewBase::m_GlobalInfo.m_iEnterGameID = Ludo_GameView::kFourPlayers;
}

void releaseSingletons()
{
    tablefuzz::releaseSingletons();
    LobbyServices::Reset();
    QZGameBaseText::Clear();
}

struct Message {
    int socket = 0;
    std::string bytes;
};

Message framed(const std::string& message, int socket = 0)
{
    Message out;
    out.socket = socket;
    out.bytes = message;
    if (out.bytes.size() >= kHead)
        SocketFrameHead::write(&out.bytes[0], static_cast<int>(out.bytes.size()));
    return out;
}

// Splits the input after its first byte into messages with their heads.
std::vector<Message> messages(const uint8_t* data, size_t size)
{
    std::vector<Message> out;
    size_t at = 1;
    while (at + 3 <= size && out.size() < static_cast<size_t>(kMaxMessages)) {
        const uint16_t id = kMessageIds[(data[at] & 0x7F) % (sizeof kMessageIds / sizeof kMessageIds[0])];
        const int socket = data[at] >> 7;
        const size_t length = (data[at + 1] | (data[at + 2] << 8)) % (kMaxBody + 1);
        at += 3;
        const size_t body = std::min(length, size - at);
        std::string bytes(kHead, '\0');
        bytes[4] = static_cast<char>(id & 0xFF);
        bytes[5] = static_cast<char>(id >> 8);
        bytes.append(reinterpret_cast<const char*>(data + at), body);
        at += body;
        out.push_back(framed(bytes, socket));
    }
    return out;
}

// The seated table: the room, the own seat and three others.
std::vector<Message> seating()
{
    table::TableInfo info;
    info.minPlayers = 2;
    std::vector<Message> out = {framed(eng::test::ludo::tableInfo(info)), framed(table::sitDownRes(0, 0, 7))};
    for (int seat = 0; seat < 4; ++seat) {
        table::Player player;
        player.userId = seat == kOwnSeat ? kOwnUserId : 100 + seat;
        player.seat = seat;
        player.nickname = "P" + std::to_string(seat);
        out.push_back(framed(table::playerInfo(player)));
    }
    return out;
}

struct Table {
    Ludo_GameView* view = nullptr;
    std::size_t sceneChildren = 0;
};

void dropView(Table& table)
{
    if (!table.view)
        return;
    table.view->removeFromParent();
    table.view->release();
    table.view = nullptr;
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene() != runningScene())
        director->replaceScene(runningScene());
    director->mainLoop(0.0f);
    fuzz::endInput();
}

void buildView(Table& table)
{
    GameScene* scene = runningScene();
    // The view's sheets and those of the seat panels and windows that every input puts up again.
    static const bool held = (fuzz::holdSheets({"images/ludo_touzi.plist", "images/ludo_main.plist",
                                                "images/vudu_main.plist", "images/vudu_chat.plist",
                                                "images/vudu_face_item.plist", "images/game_common.plist",
                                                "images/common_emoji.plist", "images/game_common_vip.plist"}),
                              // The pieces and board, the match screen and the seat timers.
                              fuzz::holdSkeletons({"eff_spine_a_ludo_game", "eff_spine_a_ludo_match",
                                                   "eff_spine_a_fx", "eff_spine_a_jindu"}),
                              true);
    (void)held;
    setGlobals();
    table.view = new Ludo_GameView(scene, nullptr, Ludo_GameView::kFourPlayers);
    table.view->init();
    scene->addChild(table.view);
    eng::Director::getInstance()->mainLoop(0.0f);
    table.sceneChildren = scene->getChildrenCount();
}

bool resettable(const Table& table)
{
    GameScene* scene = runningScene();
    return table.view && table.view->getParent() == scene &&
           eng::Director::getInstance()->getRunningScene() == scene && scene->getChildrenCount() == table.sceneChildren;
}

void resetView(Table& table)
{
    Ludo_TableInfo* model = Ludo_TableInfo::sharedLudoTableInfo();
    model->Reset();
    model->RemoveTablePlayer();
    table.view->CloseAllSocketConnect(false);
    serverPorts().releaseAll();
    table.view->ClearDataBeforeEnter();
    table.view->OneGameResetGameInfo();
    table.view->ResetLockTally();
    eng::Director::getInstance()->mainLoop(0.0f);
}

Table& tableView()
{
    static Table table;
    if (table.view && !resettable(table))
        dropView(table);
    if (!table.view)
        buildView(table);
    return table;
}

bool idle() { return GameViewBase::m_iLockMainMsgCount == 0 && GameViewBase::m_iLockMainMsgTime == 0; }

// Frames until the queue is empty and the lock let go; true when it came to that.
bool settle(const Table& table)
{
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (table.view->GetQueuedMsgCount() == 0 && idle())
            return true;
        if (!resettable(table))
            return true; // the view left the scene: nothing more to play
        eng::Director::getInstance()->mainLoop(kFrame);
    }
    return false;
}

void deliver(const Table& table, Message& message)
{
    table.view->CallbackTCPReadData(message.socket, &message.bytes[0], static_cast<int>(message.bytes.size()));
    if (!settle(table) && table.view->GetQueuedMsgCount() == 0 && GameViewBase::m_iLockMainMsgTime == 0) {
        std::fprintf(stderr,
                     "fuzz_ludo_messages: the message lock stays at %d with nothing left to play (message "
                     "0x%02X%02X)\n",
                     GameViewBase::m_iLockMainMsgCount, static_cast<uint8_t>(message.bytes[5]),
                     static_cast<uint8_t>(message.bytes[4]));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    Table& table = tableView();
    setGlobals();
    Ludo_TableInfo::sharedLudoTableInfo()->SetTablePlayerMax(4);
    for (Message& message : seating())
        deliver(table, message);
    if (data[0] & 1) {
        const std::string part(reinterpret_cast<const char*>(data + 1), size - 1);
        Message relogin = framed(table::relogin(7, 3, part));
        if (relogin.bytes.size() <= GameViewBase::kMsgBufferSize)
            deliver(table, relogin);
    } else {
        for (Message& message : messages(data, size)) {
            if (!resettable(table))
                break;
            deliver(table, message);
        }
    }
    if (resettable(table))
        resetView(table);
    fuzz::endInput();
    releaseSingletons();
    return 0;
}
