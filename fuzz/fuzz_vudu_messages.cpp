// The server messages of the two Vudu games and their table frame as the sockets hand them to
// the view. The first byte picks the game (bit 0); then each message is one byte that picks its
// id (bit 7: it comes on the second socket instead), two (little-endian) that give the length of
// its body after the 12-byte head, and the body. After each message the frames run until the
// message lock is let go (or a few seconds have passed). The view is built once per game and
// process and reset after each input to the state it had when it was built; an input that
// changed more than the reset undoes (another scene, something left on the scene) gets a new
// view next time. Two checks beside the sanitizers: a draw or play notice from no seat of the
// table changes nothing, and a lock still held after a result notice has the result screen up.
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
#include "games/table_frame/QZA_GameView.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"
#include "lobby/LobbyServices.h"
#include "net/NetWebServices.h"
#include "net/SocketFrameHead.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

namespace {

using ns_vudu_classic::DevaDariviz_GameView;
using ns_vudu_classic::DevaDariviz_TableInfo;
using ns_vudu_plus::VuduPlus_GameView;
using ns_vudu_plus::VuduPlus_TableInfo;

// Every server message the games and the table frame handle, the view base's system messages too.
const uint16_t kMessageIds[] = {
    // the games
    0xA002, 0xA004, 0xA006, 0xA007, 0xA0A0,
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
constexpr uint16_t kDrawNotice = 0xA004;
constexpr uint16_t kPlayNotice = 0xA006;
constexpr uint16_t kResultNotice = 0xA007;
constexpr std::size_t kHead = GameViewBase::kHeadSize;
constexpr std::size_t kMaxBody = GameViewBase::kMsgBufferSize - kHead;
constexpr int kMaxMessages = 24;
constexpr int kMaxFrames = 60;
constexpr float kFrame = 0.1f;

using tablefuzz::kOwnUserId;
using tablefuzz::serverPorts;
using tablefuzz::setGlobals;

// As the host registers the games: their views and result screens.
void registerViews()
{
    DevaDariviz_GameView::RegisterGameView();
    VuduPlus_GameView::RegisterGameView();
}
GameScene* runningScene() { return fuzz::runningScene(registerViews); }

void releaseSingletons()
{
    tablefuzz::releaseSingletons();
    LobbyServices::Reset();
    QZGameBaseText::Clear(); // the lobby loading reads the base texts
}

struct Message {
    int socket = 0;
    uint16_t id = 0;
    std::string bytes;
};

// Splits the input after its first byte into messages with their heads.
std::vector<Message> messages(const uint8_t* data, size_t size)
{
    std::vector<Message> out;
    size_t at = 1;
    while (at + 3 <= size && out.size() < static_cast<size_t>(kMaxMessages)) {
        Message message;
        message.socket = data[at] >> 7;
        message.id = kMessageIds[(data[at] & 0x7F) % (sizeof kMessageIds / sizeof kMessageIds[0])];
        const size_t length = (data[at + 1] | (data[at + 2] << 8)) % (kMaxBody + 1);
        at += 3;
        const size_t body = std::min(length, size - at);
        message.bytes.assign(kHead, '\0');
        SocketFrameHead::write(&message.bytes[0], static_cast<int>(kHead + body));
        message.bytes[4] = static_cast<char>(message.id & 0xFF);
        message.bytes[5] = static_cast<char>(message.id >> 8);
        message.bytes.append(reinterpret_cast<const char*>(data + at), body);
        at += body;
        out.push_back(std::move(message));
    }
    return out;
}

// The view and what it is checked against: one game's table model and result screen.
struct Table {
    bool plus = false;
    GameViewBase* view = nullptr;
    std::size_t sceneChildren = 0;

    QZA_TableInfo* model() const
    {
        return plus ? static_cast<QZA_TableInfo*>(VuduPlus_TableInfo::sharedVuduPTableInfo())
                    : static_cast<QZA_TableInfo*>(DevaDariviz_TableInfo::sharedVuduCTableInfo());
    }
    const char* resultName() const
    {
        return plus ? VuduPlus_GameView::kResultLayerName : DevaDariviz_GameView::kResultLayerName;
    }
};

// What a message from no seat must leave as it was.
struct Turn {
    int nowPos = 0;
    int lastPos = 0;
    int nowCard = 0;
    int leftCards = 0;
    int lock = 0;
    bool operator==(const Turn& other) const
    {
        return nowPos == other.nowPos && lastPos == other.lastPos && nowCard == other.nowCard &&
               leftCards == other.leftCards && lock == other.lock;
    }
};

Turn turnOf(const Table& table)
{
    Turn turn;
    if (table.plus) {
        VuduPlus_TableInfo* model = VuduPlus_TableInfo::sharedVuduPTableInfo();
        turn = {model->m_iNowPos, model->m_iLastPos, model->m_cNowCard, model->m_iLeftCardNum, 0};
    } else {
        DevaDariviz_TableInfo* model = DevaDariviz_TableInfo::sharedVuduCTableInfo();
        turn = {model->m_iNowPos, model->m_iLastPos, model->m_cNowCard, model->m_iLeftCardNum, 0};
    }
    turn.lock = GameViewBase::m_iLockMainMsgCount;
    return turn;
}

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

void buildView(Table& table, bool plus)
{
    GameScene* scene = runningScene();
    // Both games' sheets and those of the windows and screens the inputs put up: an input of the
    // other game builds its view again.
    static const bool held =
        (fuzz::holdSheets({"images/vudu_result_card.plist", "images/lobby_common.plist", "images/vudu_chat.plist",
                           "images/game_common_a_task.plist", "images/vudu_main.plist", "images/VuduPlus_Record.plist",
                           "images/vudu_result_win.plist", "images/vudu_result_lose.plist",
                           "images/VuduPlus_Result.plist", "images/vudu_card.plist", "images/game_common.plist",
                           "images/common_emoji.plist", "images/game_common_vip.plist", "images/vudu_task.plist",
                           "images/lobby_profile.plist", "images/lobby_gw_guide.plist"}),
         true);
    (void)held;
    table.plus = plus;
    table.model()->Reset();
    setGlobals();
    table.view = plus ? static_cast<GameViewBase*>(new VuduPlus_GameView(scene, nullptr))
                      : static_cast<GameViewBase*>(new DevaDariviz_GameView(scene, nullptr));
    table.view->init();
    scene->addChild(table.view);
    eng::Director::getInstance()->mainLoop(0.0f);
    table.sceneChildren = scene->getChildrenCount();
}

// Whether the input left the view where the reset brings it back from.
bool resettable(const Table& table)
{
    GameScene* scene = runningScene();
    return table.view && table.view->getParent() == scene &&
           eng::Director::getInstance()->getRunningScene() == scene && scene->getChildrenCount() == table.sceneChildren;
}

// The table as a new view starts it: no players, no match, nothing queued or locked.
void resetView(Table& table)
{
    auto* view = static_cast<QZA_GameView*>(table.view);
    table.model()->Reset();
    view->CloseAllSocketConnect(false);
    serverPorts().releaseAll();
    view->ClearDataBeforeEnter();
    view->CloseShowLayer();
    view->ResetAllGameInfo();
    view->AddGameElement();
    view->ResetLockTally();
    eng::Director::getInstance()->mainLoop(0.0f);
}

// The view of the game, built when there is none or the last input left it beyond a reset.
Table& tableFor(bool plus)
{
    static Table table;
    if (table.view && (table.plus != plus || !resettable(table)))
        dropView(table);
    if (!table.view)
        buildView(table, plus);
    return table;
}

bool idle() { return GameViewBase::m_iLockMainMsgCount == 0 && GameViewBase::m_iLockMainMsgTime == 0; }

std::size_t ownCards(const Table& table)
{
    return table.plus ? VuduPlus_TableInfo::sharedVuduPTableInfo()->m_vcSelfCards.size()
                      : DevaDariviz_TableInfo::sharedVuduCTableInfo()->m_vcSelfCards.size();
}

// Frames until the queue is empty and the lock let go; a lock held by the result screen stays.
// The result's count shows the own cards one by one, 7/30 s apart: a big hand gets its time.
void settle(const Table& table)
{
    for (int frame = 0; frame < kMaxFrames + 3 * static_cast<int>(ownCards(table)); ++frame) {
        if (table.view->GetQueuedMsgCount() == 0 && (idle() || table.view->getChildByName(table.resultName())))
            return;
        eng::Director::getInstance()->mainLoop(kFrame);
    }
}

uint32_t actingSeat(const Message& message)
{
    uint32_t seat = 0;
    if (message.bytes.size() >= kHead + 4)
        std::memcpy(&seat, message.bytes.data() + kHead, 4);
    return seat;
}

[[noreturn]] void fail(const char* what, const Message& message)
{
    std::fprintf(stderr, "fuzz_vudu_messages: %s (message 0x%04X, %zu bytes)\n", what, message.id,
                 message.bytes.size());
    std::abort();
}

void deliver(const Table& table, Message& message)
{
    const bool quiet = idle() && table.view->GetQueuedMsgCount() == 0;
    const bool fromNoSeat = message.socket == 0 && (message.id == kDrawNotice || message.id == kPlayNotice) &&
                            message.bytes.size() >= kHead + 8 && actingSeat(message) >= 4;
    const Turn before = turnOf(table);
    table.view->CallbackTCPReadData(message.socket, &message.bytes[0], static_cast<int>(message.bytes.size()));
    if (quiet && fromNoSeat) {
        // The handler runs in the next pass; what it sets at once is looked at before anything plays.
        eng::Director::getInstance()->mainLoop(0.0f);
        if (!(turnOf(table) == before))
            fail("a notice from no seat of the table was applied", message);
    }
    settle(table);
    const bool resultShown = table.view->getChildByName(table.resultName()) != nullptr;
    if (quiet && message.socket == 0 && message.id == kResultNotice && !idle() && !resultShown &&
        table.view->GetQueuedMsgCount() == 0)
        fail("the message lock is held after a result notice with no result screen up", message);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    Table& table = tableFor(data[0] & 1);
    setGlobals();
    for (Message& message : messages(data, size)) {
        if (!resettable(table))
            break;
        deliver(table, message);
    }
    // Reset here rather than before the next input, so that what the input made goes with it.
    if (resettable(table))
        resetView(table);
    fuzz::endInput();
    releaseSingletons();
    return 0;
}
