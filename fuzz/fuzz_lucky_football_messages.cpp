// Lucky-football messages into its view through its logic, with shots, collects and the ends of
// the animations. The view is on the running scene with its goal, effects and bet widgets as
// AddGameElement builds them, so the frames stepped let the animations report their ends
// themselves. The input is a list of records: a kind byte, a 16-bit length and that many bytes.
// Kinds: 0 a table notice 0xA005, 1 a bet result
// 0xA003, 2 a daily-task message 0xFFAE, 3 a task strip 0xE01E (each id written over the bytes,
// which are padded to the 12-byte head), 4 a shot at the spot of the first byte, 5 a collect
// tap, 6 an animation end of the type in the first byte, 7 frames stepped (1 + the first byte
// % 40, 0.1 s each). Checks after every record that the reached step stays 0 to 5, the mode 0 to
// 2, and that the message lock is held exactly while a bet result is being shown. Server
// messages are skipped while the lock is held, as the network manager keeps them queued then.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/2d/Director.h"
#include "fuzz/support/FuzzSupport.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/lucky_football/LuckyFootballGameView.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "net/TKWebClient.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/GameScene.h"

namespace {

using ns_lucky_football::LuckyFootballGameView;
using ns_lucky_football::LuckyFootballRoomInfo;

constexpr float kFrame = 0.1f;
constexpr int kSettleFrames = 100; // every animation of a shot or a collect ends within 10 s

void registerNothing() {}

// The view entered on the running scene once for the whole run.
LuckyFootballGameView* view()
{
    static LuckyFootballGameView* made = [] {
        GameScene* scene = fuzz::runningScene(&registerNothing);
        auto* v = new LuckyFootballGameView();
        v->init();
        scene->addChild(v);
        v->release();
        v->retain();
        eng::Director::getInstance()->mainLoop(0.0f);
        return v;
    }();
    return made;
}

// Frames with the scene hidden (actions, timers, the skeletons' poses), then a frame of 0 s that
// draws what they left.
void step(int frames)
{
    GameScene* scene = fuzz::runningScene(&registerNothing);
    for (int i = 0; i < frames; ++i)
        fuzz::stepUndrawn(scene, kFrame);
    eng::Director::getInstance()->mainLoop(0.0f);
}

// A skeleton that removes itself once its animation ends is still up under `node`: a shot, a
// landing, a face or an effect in flight.
bool animating(const eng::Node* node)
{
    for (const eng::Node* child : node->getChildren()) {
        const auto* skeleton = dynamic_cast<const SkeletonAnimationExtends*>(child);
        if ((skeleton && skeleton->IsAutoRemove()) || animating(child))
            return true;
    }
    return false;
}

void check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz_lucky_football_messages: %s\n", what);
        std::abort();
    }
}

const uint16_t kIds[] = {0xA005, 0xA003, 0xFFAE, 0xE01E};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    LuckyFootballGameView* v = view();
    ns_bgame_qz_game::QZB_GameLogic* logic = v->GetLogic();
    if (!logic)
        return 0;
    // What an earlier input left showing ends first.
    for (int i = 0; i < kSettleFrames && v->IsResultHeld(); ++i)
        step(1);
    logic->m_iLockMainMsgCount = v->IsResultHeld() ? 1 : 0;
    std::size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t kind = data[at] % 8;
        std::size_t length = static_cast<std::size_t>(data[at + 1] | (data[at + 2] << 8));
        if (length > size - at - 3)
            length = size - at - 3;
        std::string bytes(reinterpret_cast<const char*>(data + at + 3), length);
        at += 3 + length;
        LuckyFootballRoomInfo* room = LuckyFootballRoomInfo::shareLFRoomInfo();
        if (kind < 4) {
            if (logic->m_iLockMainMsgCount > 0)
                continue; // the manager keeps server messages queued while an animation holds them
            if (bytes.size() < 12)
                bytes.resize(12, '\0');
            bytes[0] = 3;
            bytes[4] = static_cast<char>(kIds[kind] & 0xFF);
            bytes[5] = static_cast<char>(kIds[kind] >> 8);
            logic->CallBackHandleMainSocketNetMsg(&bytes[0], static_cast<int>(bytes.size()));
        } else if (kind == 4) {
            room->m_stSelf.m_llMoney = INT64_C(1) << 62;
            v->ShootAt(bytes.empty() ? -1 : static_cast<int8_t>(bytes[0]));
        } else if (kind == 5) {
            v->OnClickCollect();
        } else if (kind == 6) {
            v->CallBackGameAni(bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]) % 9, 0);
        } else {
            step(1 + (bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]) % 40));
        }
        check(room->m_iProgressIndex >= 0 && room->m_iProgressIndex <= 5, "step outside 0 to 5");
        check(ns_lucky_football::IsValidMode(room->m_iDoorMode), "mode outside 0 to 2");
        check(logic->m_iLockMainMsgCount == (v->IsResultHeld() ? 1 : 0) + (v->IsTaskRewardShown() ? 1 : 0),
              "the lock out of step with the result and the task reward shown");
    }
    // What the input left playing ends with it: a result shown, and the animations in flight,
    // which would otherwise pile up over the inputs that step no frames.
    for (int i = 0; i < kSettleFrames && (v->IsResultHeld() || animating(v)); ++i)
        fuzz::stepUndrawn(fuzz::runningScene(&registerNothing), kFrame);
    eng::Director::getInstance()->mainLoop(0.0f);
    check(!v->IsResultHeld(), "a shown result never ends");
    fuzz::clearScene(fuzz::runningScene(&registerNothing), 1);
    TKWebClient::destroyInstance(); // no request of the input stays in flight
    fuzz::endInput();
    return 0;
}
