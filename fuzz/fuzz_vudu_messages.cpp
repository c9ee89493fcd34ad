// The match messages of the two Vudu games as the main socket hands them to the view. The first
// byte picks the game (bit 0) and the piece length; each piece is one message whose first byte
// picks its id and whose rest is the body after the 12-byte head. Frames run after each message
// so the animations report and release the lock.
#include <cstring>
#include <string>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "framework/QZGameBaseText.h"
#include "fuzz/support/FuzzSupport.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZChatData.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "lobby/LobbyServices.h"
#include "scene/GameScene.h"
#include "scene/QZSpineCache.h"

namespace {

// The games' own messages, the re-login record and the frame's task message.
const int kMessageIds[] = {0xA002, 0xA004, 0xA006, 0xA007, 0xA0A0, 0xE007, 0xE019};
constexpr int kFrames = 30;
constexpr size_t kMaxPiece = 160;

GameScene* runningScene()
{
    static GameScene* scene = [] {
        GameScene* made = GameScene::create();
        eng::Director::getInstance()->runWithScene(made);
        eng::Director::getInstance()->mainLoop(1.0f / 60);
        return made;
    }();
    return scene;
}

GameViewBase* newView(bool plus, GameScene* scene)
{
    GameViewBase* view = plus ? static_cast<GameViewBase*>(new ns_vudu_plus::VuduPlus_GameView(scene, nullptr))
                              : static_cast<GameViewBase*>(new ns_vudu_classic::DevaDariviz_GameView(scene, nullptr));
    view->init();
    return view;
}

std::string message(const std::string& piece)
{
    const int id = kMessageIds[static_cast<unsigned char>(piece[0]) % (sizeof kMessageIds / sizeof kMessageIds[0])];
    std::string out(12, '\0');
    out[0] = 3;
    out[4] = static_cast<char>(id & 0xFF);
    out[5] = static_cast<char>(id >> 8);
    return out + piece.substr(1);
}

void releaseSingletons()
{
    GameViewBase::m_iLockMainMsgCount = 0;
    GameViewBase::m_iLockMainMsgTime = 0;
    QZChatData::DestroyInstance();
    QZA_TableInfo::DestroyInstance();
    QZSpineCache::destroyInstance();
    HttpMgr::destroyInstance();
    QZOsApiBase::destroyInstance();
    GameConfModel::destroyInstance();
    DataModel::destroyInstance();
    UserInfoModel::destroyInstance();
    LobbyServices::Reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 2)
        return 0;
    GameScene* scene = runningScene();
    GameSceneBase::g_szBaseText.assign(60, std::string());
    UserInfoModel::getInstance()->m_iUserID = 7;
    GameViewBase::m_GlobalInfo.m_iUserID = 7;
    GameViewBase* view = newView(data[0] & 1, scene);
    scene->addChild(view);
    for (std::string& piece : fuzz::pieces(data, size, kMaxPiece)) {
        std::string bytes = message(piece);
        view->CallBackHandleMainSocketNetMsg(&bytes[0], static_cast<int>(bytes.size()));
        for (int frame = 0; frame < kFrames; ++frame)
            eng::Director::getInstance()->mainLoop(0.1f);
    }
    view->removeFromParent();
    view->release();
    QZGameBaseText::Clear(); // the lobby loading reads the base texts
    fuzz::endInput();
    releaseSingletons();
    return 0;
}
