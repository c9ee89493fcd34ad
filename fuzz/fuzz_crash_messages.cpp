// Crash messages 0xA001 to 0xA011 into a crash view through its logic, with frames stepped
// after each so that the count-ups, the explosion and the coin flight run. Input: records of
// one id byte (0xA001 + byte % 17), a 16-bit length and that many bytes of body after the head.
// After each input the hold the messages raised is released again.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "fuzz/support/FuzzSupport.h"
#include "games/crash/CrashGameLogic.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "games/crash/CrashGameView.h"
#include "platform/SimulatedDevice.h"
#include "scene/GameScene.h"
#include "scene/GameSceneBase.h"

namespace {

using ns_crash_game::CrashGameRoomInfo;
using ns_crash_game::CrashGameView;

constexpr std::size_t kHead = 12;
constexpr int kMaxMessages = 16;
constexpr int kFramesPerMessage = 4;
constexpr int kSettleFrames = 400;

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_crash_messages: %s\n", what);
    std::abort();
}

GameScene* runningScene()
{
    static GameScene* scene = [] {
        GameScene* made = GameScene::create();
        made->retain(); // kept for the whole run
        eng::Director::getInstance()->runWithScene(made);
        eng::Director::getInstance()->mainLoop(1.0f / 60);
        return made;
    }();
    return scene;
}

std::size_t g_keep = 0; // the scene's children with the view

CrashGameView* crashView()
{
    static CrashGameView* view = [] {
        platform::SimulatedDevice::getInstance()->setNetworkName("NO NETWORK");
        GameSceneBase::g_szBaseText.assign(60, std::string());
        UserInfoModel::getInstance()->m_iUserID = 7;
        auto* made = new CrashGameView();
        ns_bgame_qz_game::B_GlobalInfo info{};
        info.m_iUserID = 7;
        info.m_iEnterGameID = CrashGameView::kGameId;
        made->InitBaseInfo(info);
        runningScene()->addChild(made, 299); // kept for the whole run
        g_keep = runningScene()->getChildren().size();
        return made;
    }();
    return view;
}

void frames(int count)
{
    for (int i = 0; i < count; ++i)
        eng::Director::getInstance()->mainLoop(0.1f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    CrashGameView* view = crashView();
    ns_bgame_qz_game::QZB_GameLogic* logic = view->GetLogic();
    require(logic != nullptr, "no logic");
    view->ResetAllGameInfo();
    view->AddGameElement();
    CrashGameRoomInfo::shareCGRoomInfo()->m_stSelf.m_llMoney = 10000;
    logic->m_iLockMainMsgCount = 0;
    std::size_t at = 0;
    for (int n = 0; n < kMaxMessages && at + 3 <= size; ++n) {
        const uint16_t id = static_cast<uint16_t>(0xA001 + data[at] % 17);
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        std::string message(kHead, '\0');
        message[0] = 3;
        message[4] = static_cast<char>(id & 0xFF);
        message[5] = static_cast<char>(id >> 8);
        message.append(reinterpret_cast<const char*>(data + at + 3), length);
        at += 3 + length;
        if (id == 0xA010)
            logic->CallBackHandleAllSocketNetMsg(&message[0], static_cast<int>(message.size()));
        else
            logic->CallBackHandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
        require(logic->m_iLockMainMsgCount >= 0, "the hold went below 0");
        frames(kFramesPerMessage);
        const CrashGameRoomInfo* room = CrashGameRoomInfo::shareCGRoomInfo();
        require(room->m_vcSlots.size() == 2, "the slots are not two");
    }
    // A pending crash always explodes: the hold comes back to 0.
    for (int i = 0; i < kSettleFrames && logic->m_iLockMainMsgCount > 0; ++i)
        frames(1);
    require(logic->m_iLockMainMsgCount == 0, "a hold was never released");
    fuzz::clearScene(runningScene(), g_keep);
    fuzz::endInput();
    return 0;
}
