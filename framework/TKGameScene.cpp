#include "framework/TKGameScene.h"

#include "framework/TKCommon.h"

bool TKGameScene::m_bIni = false;

namespace {
TKCommon* s_hook = nullptr;
} // namespace

TKGameScene::TKGameScene()
{
    if (m_bIni)
        return;
    s_hook = new TKCommon();
    TKInterface::m_pInterface = s_hook;
    m_bIni = true;
}

TKGameScene* TKGameScene::create()
{
    auto* scene = new TKGameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void TKGameScene::UninstallHookForTests()
{
    delete s_hook; // clears TKInterface::m_pInterface
    s_hook = nullptr;
    m_bIni = false;
}
