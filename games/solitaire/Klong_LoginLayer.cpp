/*
 * Runs the solitaire's top level by swapping between the chooser and the two card games. Entering
 * a game creates its table and hides the chooser; ExitGame removes the table and either builds a
 * new one or shows the chooser again. The member pointers double as state: null means that layer
 * isn't open, so they are cleared whenever a layer is removed.
 */
#include "games/solitaire/Klong_LoginLayer.h"

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/base/Log.h"
#include "framework/SoundManage.h"
#include "games/solitaire/Klong_ChooseLayer.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_MainScene.h"
#include "games/solitaire/Klong_TripeaksGame.h"
#include "scene/GameSceneBase.h"
#include "scene/VexaBigPrizeBull.h"

namespace ns_klong {

namespace {

void removeRunning(eng::Node* node)
{
    if (node && node->getParent()) {
        // Retain with autorelease keeps the node alive until the pool drains, because the call can
        // come from a button inside that same node.
        node->retain();
        node->autorelease();
        node->removeFromParentAndCleanup(true);
    }
}

} // namespace

Klong_LoginLayer::Klong_LoginLayer()
{
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene)
        scene->SetDefaultDesignSize(false);
}

Klong_LoginLayer* Klong_LoginLayer::create()
{
    auto* layer = new Klong_LoginLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void Klong_LoginLayer::onEnter()
{
    // The picture lists are loaded before the chooser is built.
    AddPlist("klong_lobby.plist");
    AddPlist("klong_game_word.plist");
    TKGameLayer::onEnter();
    OpenChooseLayer();
    Klong_DataManage::GetInstance()->SendGameEnterLog_klong();
    VexaBigPrizeBull* bull = VexaBigPrizeBull::create();
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    bull->setPosition(eng::Vec2(window.width, visible.height - 145));
    addChild(bull, 1);
}

void Klong_LoginLayer::onExit()
{
    eng::log("Klong_LoginLayer::onExit ");
    TKGameLayer::onExit();
}

void Klong_LoginLayer::ChangeScreen(int)
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    // A square frame or a missing view counts as portrait.
    const bool landscape = view && view->getFrameSize().width > view->getFrameSize().height;
    if (!landscape) {
        GameSceneBase::m_iGameOrientation = 1;
        return;
    }
    GameSceneBase::m_iGameOrientation = 0;
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene) {
        scene->ChangeDeviceOrientation(false);
        scene->SetDefaultDesignSize(false);
    }
}

void Klong_LoginLayer::BeginChangeView(int type, int enterType)
{
    m_iViewType = type;
    m_iEnterType = enterType;
}

void Klong_LoginLayer::OpenChooseLayer()
{
    // The chooser is created once and then just hidden and shown, so its content is refreshed each
    // time it opens.
    if (!m_pChooseLayer) {
        m_pChooseLayer = Klong_ChooseLayer::create();
        m_pChooseLayer->initChooseLayer(this);
        addChild(m_pChooseLayer);
    }
    m_pChooseLayer->setVisible(true);
    m_pChooseLayer->RefreshInfo();
    SoundManage::shareSoundManage()->SetBackgroundMusicOpen(false);
}

void Klong_LoginLayer::CallBack_EnterGame(int game)
{
    // The null test keeps a repeated call from stacking a second table on an open one.
    if (game == 1 && !m_pMainGame) {
        m_pMainGame = Klong_MainGame::create();
        m_pMainGame->InitMainGameLayer(this);
        addChild(m_pMainGame);
    }
    if (game == 2 && !m_pTripeaksGame) {
        m_pTripeaksGame = Klong_TripeaksGame::create();
        m_pTripeaksGame->InitMainGameLayer(this);
        addChild(m_pTripeaksGame);
    }
    if (m_pChooseLayer)
        m_pChooseLayer->setVisible(false);
}

void Klong_LoginLayer::ExitGame(int game, bool restart)
{
    if (game == 1) {
        removeRunning(m_pMainGame);
        // Must be null before CallBack_EnterGame runs for a restart, or no new table would be
        // created.
        m_pMainGame = nullptr;
    }
    if (game == 2) {
        removeRunning(m_pTripeaksGame);
        m_pTripeaksGame = nullptr;
    }
    if (restart)
        CallBack_EnterGame(game);
    else
        OpenChooseLayer();
}

void Klong_LoginLayer::CallBack_ExitLobby()
{
    Klong_DataManage::GetInstance()->SendGameExitLog_klong();
    removeRunning(m_pMainGame);
    m_pMainGame = nullptr;
    removeRunning(m_pTripeaksGame);
    m_pTripeaksGame = nullptr;
    removeRunning(m_pChooseLayer);
    m_pChooseLayer = nullptr;
    if (Klong_MainScene* scene = m_pMainScene) {
        // Cleared before the scene is told to quit, so a second call can't quit it twice.
        m_pMainScene = nullptr;
        scene->QuitKlong();
    }
}

} // namespace ns_klong
