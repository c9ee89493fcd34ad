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
    return eng::createAutoreleased<TKGameScene>();
}

void TKGameScene::UninstallHookForTests()
{
    delete s_hook; // clears TKInterface::m_pInterface
    s_hook = nullptr;
    m_bIni = false;
}
