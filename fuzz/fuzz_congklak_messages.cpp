// The Congklak game view's server messages on a seated table with the opening board. The first
// byte picks the kind (bit 0): 0, a run of messages, each one byte that picks its id, two
// (little-endian) that give the length of its body after the 12-byte head, and the body, handed to
// the view's handler; 1, the rest of the input as the game part of a re-login message 0xE007.
// After each message the frames run until the message lock is let go (a sowing step takes less
// than 70 s). Checks beside the sanitizers: the lock is never left held by anything but a result
// (whose window's continue lets it go), and a step from no seat of the table changes no seed.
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
#include "engine/spine/SkeletonAnimation.h"
#include "framework/QZGameBaseText.h"
#include "framework/TKConf.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/TableFuzzGlobals.h"
#include "games/congklak/MancalaPT.h"
#include "games/congklak/Mancala_GameResult.h"
#include "games/congklak/Mancala_GameView.h"
#include "games/congklak/Mancala_RowCards.h"
#include "games/congklak/Mancala_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "lobby/LobbyServices.h"
#include "net/NetWebServices.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"

namespace {

using ns_mancala::Mancala_GameView;
using ns_mancala::Mancala_TableInfo;

const uint16_t kMessageIds[] = {0xA009, 0xA010, 0xA011, 0xA013, 0xA015, 0xA020, 0xA0FF,
                                QZA_GameView::kTableInfoRes, QZA_GameView::kReloginRes};
constexpr std::size_t kHead = 12;
constexpr std::size_t kMaxBody = 256;
constexpr int kMaxMessages = 12;
constexpr int kMaxFrames = 800;
constexpr float kFrame = 0.1f;

using tablefuzz::kOwnUserId;
using tablefuzz::serverPorts;
using tablefuzz::setGlobals;

void registerNothing() {}
GameScene* runningScene() { return fuzz::runningScene(registerNothing); }

std::string message(uint16_t id, const std::string& body)
{
    std::string bytes(kHead, '\0');
    bytes[0] = 3;
    bytes[4] = static_cast<char>(id & 0xFF);
    bytes[5] = static_cast<char>(id >> 8);
    return bytes + body;
}

void handle(Mancala_GameView* view, std::string bytes)
{
    view->CallBackHandleMainSocketNetMsg(&bytes[0], static_cast<int>(bytes.size()));
}

// Both players seated (the own one on server seat 0), a match running with the opening board.
void seat(Mancala_GameView* view)
{
    Mancala_TableInfo* table = Mancala_TableInfo::sharedMancalaTableInfo();
    table->Reset();
    table->SetTablePlayerMax(2);
    table->m_iMyServerPos = 0;
    for (int s = 0; s < 2; ++s) {
        table->GetServerPlayer(s)->iServerPos = s;
        table->GetServerPlayer(s)->iUserID = s == 0 ? kOwnUserId : kOwnUserId + 1;
        table->SetClientTablePlayer(s);
    }
    table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    view->ResetAllGameInfo();
    view->AddGameElement();
    std::string board(32, '\0');
    for (int p = 0; p < 7; ++p) {
        board[2 * p] = 7;
        board[16 + 2 * p + 1] = 7;
    }
    handle(view, message(0xA010, board));
    view->ResetLockTally();
}

Mancala_GameView* view()
{
    static Mancala_GameView* made = [] {
        setGlobals();
        ns_mancala::MancalaPT::SeedRandom(1);
        auto* v = new Mancala_GameView(runningScene(), nullptr);
        v->init();
        v->retain(); // kept for the whole run
        runningScene()->addChild(v);
        eng::Director::getInstance()->mainLoop(0.0f);
        return v;
    }();
    return made;
}

std::string board(Mancala_GameView* v)
{
    int8_t own[8][2] = {};
    int8_t other[8][2] = {};
    v->GetSelfCard()->GetCardsArr(own);
    v->GetOtherCard()->GetCardsArr(other);
    return std::string(reinterpret_cast<char*>(own), 16) + std::string(reinterpret_cast<char*>(other), 16);
}

[[noreturn]] void fail(const char* what, uint16_t id)
{
    std::fprintf(stderr, "fuzz_congklak_messages: %s (message 0x%04X)\n", what, id);
    std::abort();
}

// Frames until the lock is let go (a result holds it until its window is answered), then the
// state they left is drawn.
void settle()
{
    Mancala_TableInfo* table = Mancala_TableInfo::sharedMancalaTableInfo();
    for (int frame = 0; frame < kMaxFrames && GameViewBase::m_iLockMainMsgCount > 0 && !table->m_bResultShowing;
         ++frame)
        fuzz::stepUndrawn(runningScene(), kFrame);
    eng::Director::getInstance()->mainLoop(0.0f);
}

// The result window comes 1.2 s after the result; it is closed before its countdown could leave.
void closeResult()
{
    for (int frame = 0; frame < 13; ++frame)
        fuzz::stepUndrawn(runningScene(), kFrame);
    eng::Director::getInstance()->mainLoop(0.0f);
    if (ns_mancala::Mancala_GameResult* window = ns_mancala::Mancala_GameResult::shareGameResult())
        window->CloseGameResult();
}

void deliver(Mancala_GameView* v, uint16_t id, const std::string& body)
{
    const std::string before = board(v);
    const bool noSeat = id == 0xA015 && body.size() >= 6 && static_cast<uint8_t>(body[1]) > 1;
    handle(v, message(id, body));
    if (noSeat && board(v) != before)
        fail("a step from no seat changed the board", id);
    settle();
    Mancala_TableInfo* table = Mancala_TableInfo::sharedMancalaTableInfo();
    if (GameViewBase::m_iLockMainMsgCount > 0 && !table->m_bResultShowing)
        fail("the message lock is held with no result up", id);
    if (table->m_bResultShowing) {
        closeResult();
        v->CallBackContinue();
    }
    if (GameViewBase::m_iLockMainMsgCount != 0)
        fail("the result's lock is not balanced", id);
}

// A found match puts a one-time burst on the bag button that no reset takes off.
void dropBursts(Mancala_GameView* v)
{
    eng::Node* bag = v->getChildByName(Mancala_GameView::kBagName);
    if (!bag)
        return;
    std::vector<eng::Node*> bursts;
    for (eng::Node* child : bag->getChildren())
        if (dynamic_cast<eng::spine::SkeletonAnimation*>(child) && child->getName() != Mancala_GameView::kBagLoopName)
            bursts.push_back(child);
    for (eng::Node* burst : bursts)
        burst->removeFromParent();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    Mancala_GameView* v = view();
    setGlobals();
    seat(v);
    if (data[0] & 1) {
        std::string relogin(24, '\0');
        relogin[12] = 24;
        relogin[22] = 3;
        deliver(v, QZA_GameView::kReloginRes,
                relogin.substr(kHead) + std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    } else {
        size_t at = 1;
        for (int n = 0; n < kMaxMessages && at + 3 <= size; ++n) {
            const uint16_t id = kMessageIds[data[at] % (sizeof kMessageIds / sizeof kMessageIds[0])];
            const size_t length = (data[at + 1] | (data[at + 2] << 8)) % (kMaxBody + 1);
            at += 3;
            const size_t body = std::min(length, size - at);
            deliver(v, id, std::string(reinterpret_cast<const char*>(data + at), body));
            at += body;
        }
    }
    v->CloseAllSocketConnect(false);
    serverPorts().releaseAll();
    dropBursts(v);
    fuzz::clearScene(runningScene(), 1);
    fuzz::endInput();
    return 0;
}
