/*
 * Downloads a script game's folder behind a progress badge and hands the result to the scripts.
 * SetIntoLuaGameName prepares the base class's settings, onEnter builds the badge, and the state
 * reports lead to removal on success or to an error box. The Lua value "LuaMainPath" is cleared on
 * entry and set again only at completion, so no path from an earlier game remains during a
 * download.
 */
#include "login/LobbyLuaGameResourceLayer.h"

#include "engine/base/Value.h"
#include "framework/BaseFunc.h"
#include "login/LobbyGameResourceBadge.h"
#include "scene/GameScene.h"

namespace {
constexpr int kBaseTextError = 3;
} // namespace

LobbyLuaGameResourceLayer* LobbyLuaGameResourceLayer::create()
{
    auto* layer = new LobbyLuaGameResourceLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LobbyLuaGameResourceLayer::LobbyLuaGameResourceLayer() { m_bPackage = false; }

void LobbyLuaGameResourceLayer::SetIntoLuaGameName(std::string name)
{
    m_strLuaGameName = std::move(name);
    setExMode(false, kDefaultExText);
    setAddLuaSearchPath(true, 0);
    // Directs the base class's state reports to this layer's own CallBackGetResourceState.
    setCallBackTarget(this, nullptr);
    setAddResSearchPath(true, 1);
}

void LobbyLuaGameResourceLayer::SetCloseEnable(bool enable)
{
    // The badge exists only between onEnter and onExit, so a call made before the layer is shown
    // has no effect.
    if (!m_pProcess)
        return;
    if (enable)
        m_pProcess->SetCloseCallBack(true, [this] { OnBtnClose(nullptr); });
    else
        m_pProcess->SetCloseCallBack(false, nullptr);
}

void LobbyLuaGameResourceLayer::OnBtnClose(eng::Ref*)
{
    // Keeps the object alive until the method returns, as its parent may hold the last reference.
    eng::RefPtr<LobbyLuaGameResourceLayer> hold(this);
    removeFromParent();
}

void LobbyLuaGameResourceLayer::onEnter()
{
    GetResourceLayerBase::onEnter();
    GameScene::clearLuaValue(kLuaMainPath);
    m_pProcess = LoadingProcessLayer::create();
    BaseFunc::getInstance()->BlockUI(100);
    addChild(m_pProcess);
    setProgressBar(m_pProcess->GetProgressBar());
}

void LobbyLuaGameResourceLayer::onExit()
{
    m_pProcess = nullptr;
    GetResourceLayerBase::onExit();
}

void LobbyLuaGameResourceLayer::CallBackGetResourceState(ICBGR_Type type, int, const char*)
{
    switch (type) {
    case ICBGR_PROCESS:
        if (m_pProcess)
            m_pProcess->ShowProcessBar();
        break;
    case ICBGR_DONE: {
        if (m_completion)
            m_completion(m_iGameId);
        // Without a script game name the value stays cleared.
        if (!m_strLuaGameName.empty())
            GameScene::setLuaValue(kLuaMainPath, eng::Value(m_strLocalFolderCopy));
        eng::RefPtr<LobbyLuaGameResourceLayer> hold(this);
        removeFromParent();
        break;
    }
    case ICBGR_ERROR: {
        // The box's callback owns a reference, so the layer is still there when the button is
        // pressed.
        eng::RefPtr<LobbyLuaGameResourceLayer> self(this);
        if (GameSceneBase* scene = GameSceneBase::m_pGameScene)
            scene->ShowMsgBox2(0, GameSceneBase::GetBaseText(kBaseTextError), scene,
                               [self] { self->OnBtnClose(nullptr); }, MsgBoxAction(), "TIP", "Cancel", "Confirm", 10086,
                               MsgBoxAction(), "Custom Service");
        break;
    }
    }
}
