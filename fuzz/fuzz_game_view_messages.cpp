// System messages of the game view: one message as a socket hands it over, then the pass that
// releases it. The first byte picks the socket (bit 0) and an online view (bit 1).
#include <cstring>
#include <string>

#include "framework/TKDebugSetting.h"
#include "fuzz/support/FuzzSupport.h"
#include "scene/GameScene.h"
#include "scene/GameViewBase.h"
#include "support/TcpTestServer.h"

namespace {

// Every connect a message asks for goes to a loopback port that refuses it.
GameScene* refusingScene()
{
    static GameScene* scene = [] {
        auto* made = new GameScene();
        TKDebugSetting::SetOn(true);
        made->SetTestServer("127.0.0.1", eng::test::TcpTestServer::unusedPort());
        return made;
    }();
    return scene;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 1)
        return 0;
    GlobalInfo& info = GameViewBase::m_GlobalInfo;
    info = GlobalInfo{};
    info.m_iUserID = 1;
    info.m_iGameType = (data[0] & 2) ? 0 : 1;
    std::strcpy(info.m_szServerIP, "127.0.0.1");
    auto* view = new GameViewBase(refusingScene(), nullptr);
    std::string message(reinterpret_cast<const char*>(data + 1), size - 1);
    view->CallbackTCPReadData(data[0] & 1, message.data(), static_cast<int>(message.size()));
    view->GameUpdate(0.0f);
    view->GameUpdate(0.0f);
    view->release();
    GameViewBase::m_iLockMainMsgCount = 0;
    GameViewBase::m_iLockMainMsgTime = 0;
    fuzz::endInput();
    return 0;
}
