// Bacca vudu's server messages into its view: 0xA001 to 0xA004 and 0xA007 through the logic's
// routing (each inside its hold), 0xA006 as from the second socket and 0xE001 with the chip
// values and limits. Input: records of one byte that picks the id, a 16-bit length and that many
// bytes of body after the head. After each message the frames run until the hold is let go (a
// round's chain takes less than 40 s). Checks beside the sanitizers: the hold never goes below 0
// and it is let go after every message.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "fuzz/support/FuzzSupport.h"
#include "games/bacca_vudu/BaccaVuduGameView.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "net/TKWebClient.h"
#include "scene/GameScene.h"

namespace {

using ns_bacca_vudu::BaccaVuduGameView;
using ns_bacca_vudu::BaccaVuduRoomInfo;

const uint16_t kMessageIds[] = {0xA001, 0xA002, 0xA003, 0xA004, 0xA007, 0xA006, 0xE001, 0xA005};
constexpr std::size_t kHead = 12;
constexpr std::size_t kMaxBody = 200;
constexpr int kMaxMessages = 10;
constexpr int kMaxFrames = 400;
constexpr float kFrame = 0.1f;

void registerNothing() {}

BaccaVuduGameView* view()
{
    static BaccaVuduGameView* made = [] {
        GameScene* scene = fuzz::runningScene(&registerNothing);
        UserInfoModel::getInstance()->m_iUserID = 7;
        auto* v = new BaccaVuduGameView();
        v->init();
        scene->addChild(v);
        v->release();
        v->retain(); // kept for the whole run
        eng::Director::getInstance()->mainLoop(0.0f);
        return v;
    }();
    return made;
}

[[noreturn]] void fail(const char* what, uint16_t id)
{
    std::fprintf(stderr, "fuzz_bacca_messages: %s (message 0x%04X)\n", what, id);
    std::abort();
}

int lock(BaccaVuduGameView* v) { return v->GetLogic() ? v->GetLogic()->m_iLockMainMsgCount : 0; }

void deliver(BaccaVuduGameView* v, uint16_t id, const std::string& body)
{
    std::string bytes(kHead, '\0');
    bytes[0] = 3;
    bytes[4] = static_cast<char>(id & 0xFF);
    bytes[5] = static_cast<char>(id >> 8);
    bytes += body;
    ns_bgame_qz_game::QZB_GameLogic* logic = v->GetLogic();
    if (!logic)
        return;
    if (id == 0xA006)
        logic->CallBackHandleAllSocketNetMsg(&bytes[0], static_cast<int>(bytes.size()));
    else if (id == 0xE001)
        v->HandleGameInfoRes(&bytes[0], static_cast<int>(bytes.size()));
    else
        logic->CallBackHandleMainSocketNetMsg(&bytes[0], static_cast<int>(bytes.size()));
    for (int frame = 0; frame < kMaxFrames && lock(v) > 0; ++frame) {
        eng::Director::getInstance()->mainLoop(kFrame);
        if (lock(v) < 0)
            fail("the hold went below 0", id);
    }
    if (lock(v) != 0)
        fail("the hold is not let go", id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    BaccaVuduGameView* v = view();
    BaccaVuduRoomInfo* room = BaccaVuduRoomInfo::shareBWRoomInfo();
    room->Reset();
    room->m_stSelf.m_llMoney = 100000;
    room->OneGameReset();
    if (v->GetLogic())
        v->GetLogic()->m_iLockMainMsgCount = 0;
    size_t at = 0;
    for (int n = 0; n < kMaxMessages && at + 3 <= size; ++n) {
        const uint16_t id = kMessageIds[data[at] % (sizeof kMessageIds / sizeof kMessageIds[0])];
        const size_t length = (data[at + 1] | (data[at + 2] << 8)) % (kMaxBody + 1);
        at += 3;
        const size_t body = length < size - at ? length : size - at;
        deliver(v, id, std::string(reinterpret_cast<const char*>(data + at), body));
        at += body;
    }
    // The round's cards and chips go as a new round takes them off: left, each input would add
    // its deal and its chips to those of the inputs before.
    v->OneGameResetGameInfo();
    fuzz::clearScene(fuzz::runningScene(&registerNothing), 1);
    TKWebClient::destroyInstance(); // no request of the input stays in flight
    fuzz::endInput();
    return 0;
}
