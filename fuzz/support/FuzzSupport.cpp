#include "fuzz/support/FuzzSupport.h"

#include <algorithm>
#include <cstdio>

#include "backend/HttpMgr.h"
#include "engine/audio/AudioLog.h"
#include "engine/base/Ref.h"
#include "engine/files/Files.h"
#include "engine/2d/Director.h"
#include "engine/spine/SkeletonAnimation.h"
#include "platform/JavaBridge.h"
#include "framework/SoundManage.h"
#include "framework/TKResourceManage.h"
#include "framework/TKGameLayer.h"
#include "scene/GameScene.h"
#include "support/FileFixtures.h"
#include "support/Host.h"

namespace fuzz {

namespace {

eng::test::Host& host()
{
    // Kept for the whole run: the fuzzer ends the process without unwinding.
    static eng::test::Host* instance = new eng::test::Host();
    return *instance;
}

} // namespace

void setUp()
{
    static const bool done = [] {
        eng::Files::getInstance()->addSearchPath(host().writablePath(), true);
        return true;
    }();
    (void)done;
}

const std::string& folder()
{
    return host().writablePath();
}

std::string text(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = host().writableFile(name);
    eng::test::writeText(path, text(data, size));
    eng::Files::getInstance()->purgeCachedEntries();
    return path;
}

void endInput()
{
    eng::AutoreleasePool::getInstance().clear();
    // The sounds still queued are played now: queued, they would pile up over the inputs whose
    // frames never play them.
    SoundManage* sound = SoundManage::shareSoundManage();
    while (sound->GetQueuedSoundCount() > 0)
        sound->OnEngineSchedulerTimer(SoundManage::kTickInterval);
    sound->StopAllSound();
    sound->TryStopSchedule(true);
    // The records of the engine's audio and of the fake Java side grow with every call.
    eng::AudioLog::getInstance()->clear();
    platform::JavaBridge::getInstance()->clearCalls();
}

std::vector<std::string> pieces(const uint8_t* data, size_t size, size_t maxPiece)
{
    std::vector<std::string> out;
    if (size == 0 || maxPiece == 0)
        return out;
    const size_t step = data[0] % maxPiece + 1;
    for (size_t at = 1; at < size; at += step)
        out.push_back(text(data + at, std::min(step, size - at)));
    return out;
}

void deliverReply(TKGameLayer* window, std::vector<char>& reply, int msgType)
{
    char url[] = "http://127.0.0.1/";
    window->CallBackAsyncHttpRes(reply.empty() ? nullptr : reply.data(), static_cast<int>(reply.size()), url, msgType,
                                 0);
}

void holdSheets(std::initializer_list<const char*> sheets)
{
    for (const char* sheet : sheets)
        TKResourceManage::sharedResourceManage()->AddPlist(sheet);
}

void holdSkeletons(std::initializer_list<const char*> names)
{
    static std::vector<eng::RefPtr<eng::spine::SkeletonAnimation>>* held =
        new std::vector<eng::RefPtr<eng::spine::SkeletonAnimation>>(); // kept for the whole run
    for (const char* name : names) {
        const std::string file = std::string("spine/") + name;
        held->emplace_back(eng::spine::SkeletonAnimation::createWithBinaryFile(file + ".skel", file + ".atlas"));
    }
}

void refuseWebRequests()
{
    // Nothing listens on port 1 of the loopback.
    HttpMgr::getInstance();
    for (char* url : {HttpMgr::s_szHttpUrl, HttpMgr::s_szHttpDadianUrl})
        std::snprintf(url, HttpMgr::kUrlSize, "%s", "http://127.0.0.1:1/");
}

GameScene* runningScene(void (*registerServices)())
{
    static GameScene* scene = [registerServices] {
        registerServices();
        GameScene* made = GameScene::create();
        made->retain(); // kept for the whole run, also while a message has put another scene up
        eng::Director::getInstance()->runWithScene(made);
        eng::Director::getInstance()->mainLoop(1.0f / 60);
        return made;
    }();
    return scene;
}

void stepUndrawn(GameScene* scene, float dt)
{
    scene->setVisible(false);
    eng::Director::getInstance()->mainLoop(dt);
    scene->setVisible(true);
}

void clearScene(GameScene* scene, std::size_t keep)
{
    while (scene->getChildrenCount() > keep)
        scene->getChildren().back()->removeFromParent();
}

} // namespace fuzz
