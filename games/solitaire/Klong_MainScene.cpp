/*
 * Hosts the game's login layer and switches the display for it: perspective projection and
 * portrait on entry, orthographic and landscape on the way out. The constructor publishes the view
 * in g_pKLMainSceneInstance, through which the static ShowMustQuitMsgBox reaches it. Two static
 * flags decide whether that box opens now, is retried later or is dropped, and onEnter clears
 * both.
 */
#include "games/solitaire/Klong_MainScene.h"

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "framework/SoundManage.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_LoginLayer.h"
#include "games/solitaire/Klong_MsgBox.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

namespace ns_klong {

Klong_MainScene* g_pKLMainSceneInstance = nullptr;
bool Klong_MainScene::m_bIsWaitingBlockMsg = false;
bool Klong_MainScene::m_bIsShowingMsgBoxMustQuit = false;

namespace {

// Strict comparisons here and in high() mean that a square frame, or no GL view at all, counts as
// neither, and the orientation is then left alone.
bool wide()
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    return view && view->getFrameSize().width > view->getFrameSize().height;
}

bool high()
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    return view && view->getFrameSize().width < view->getFrameSize().height;
}

} // namespace

void Klong_MainScene::RegisterGameView()
{
    GameViewFactory::Register(kGameId, [](GameSceneBase* scene, int) -> GameViewBase* {
        // The view is returned with the reference that new gave it and isn't autoreleased.
        auto* view = new Klong_MainScene(scene, nullptr);
        view->init();
        return view;
    });
}

Klong_MainScene::Klong_MainScene(GameSceneBase* scene, TKLoadingBase* loading) : GameViewBase(scene, loading)
{
    g_pKLMainSceneInstance = this;
}

Klong_MainScene::~Klong_MainScene()
{
    DeleteInstances();
    // A newer view may already have taken over the pointer, so only the view that still owns it
    // clears it.
    if (g_pKLMainSceneInstance == this)
        g_pKLMainSceneInstance = nullptr;
}

void Klong_MainScene::DeleteInstances() { Klong_DataManage::DestroyInstance(); }

void Klong_MainScene::onEnter()
{
    eng::Director* director = eng::Director::getInstance();
    if (director->getProjection() != eng::Director::Projection::_3D)
        director->setProjection(eng::Director::Projection::_3D);
    if (wide()) {
        if (GameSceneBase* scene = GameSceneBase::m_pGameScene) {
            scene->ChangeDeviceOrientation(false);
            scene->SetDefaultDesignSize(false);
        }
    }
    GameViewBase::onEnter();
    m_bIsWaitingBlockMsg = false;
    m_bIsShowingMsgBoxMustQuit = false;
    // The login layer is made on the first entry only; entering again keeps the existing one.
    if (m_pLoginLayer)
        return;
    m_pLoginLayer = Klong_LoginLayer::create();
    m_pLoginLayer->SetMainScene(this);
    addChild(m_pLoginLayer, 0, "Klong_LoginLayer");
}

// Music and sound go back to the settings held in m_GlobalInfo before the lobby takes over. onExit
// calls DoWhenQuitKlong as well, which then skips the projection and orientation already switched.
void Klong_MainScene::QuitKlong()
{
    setVisible(false);
    SoundManage::shareSoundManage()->SetBackgroundMusicOpen(GameViewBase::m_GlobalInfo.m_bOpenMusic);
    SoundManage::shareSoundManage()->SetSoundOpen(GameViewBase::m_GlobalInfo.m_bOpenSound);
    DoWhenQuitKlong();
    QuitGameToLobby(nullptr);
}

// The message is dropped when no view exists, and the last two arguments are ignored.
void Klong_MainScene::ShowMustQuitMsgBox(std::string text, int, bool)
{
    if (g_pKLMainSceneInstance)
        g_pKLMainSceneInstance->TryShowMustQuitMsgBox(text, true);
}

void Klong_MainScene::TryShowMustQuitMsgBox(std::string& text, bool retry)
{
    // One box at a time: a text that arrives while the flag is set is discarded, and any pending
    // retry is stopped.
    if (m_bIsShowingMsgBoxMustQuit) {
        unschedule("ScheduleTokenFailed");
        return;
    }
    if (m_bIsWaitingBlockMsg) {
        // The text is stored because the caller's string won't outlive the wait. The scheduled
        // call passes retry as false, so it doesn't store or schedule again, and it repeats until
        // the block flag clears.
        if (retry) {
            m_strMustQuitText = text;
            m_bRetryMustQuit = true;
            schedule([this](float dt) { ScheduleTokenFailed(dt); }, "ScheduleTokenFailed");
        }
        return;
    }
    m_bIsShowingMsgBoxMustQuit = true;
    Klong_MsgBox* box = Klong_MsgBox::create();
    box->SetMsgBoxInfo(Klong_MsgBox::kTypeOk, text.empty() ? "ERROR!!" : text.c_str(),
                       [this](int button, Klong_MsgBox*) { OnMustQuitButton(button); });
    // Text, callback and global order are set before addChild, because on a running scene that
    // call enters the box and, without a delay, builds its contents straight away.
    box->setGlobalZOrder(100);
    addChild(box, 100000);
    unschedule("ScheduleTokenFailed");
}

void Klong_MainScene::ScheduleTokenFailed(float)
{
    if (m_bRetryMustQuit)
        TryShowMustQuitMsgBox(m_strMustQuitText, false);
}

void Klong_MainScene::OnMustQuitButton(int button)
{
    // The callback also receives the box's kBtnOpened notice, so the button has to be checked
    // before quitting.
    if (button == Klong_MsgBox::kBtnConfirm)
        QuitKlong();
}

void Klong_MainScene::DoWhenQuitKlong()
{
    eng::Director* director = eng::Director::getInstance();
    if (director->getProjection() != eng::Director::Projection::_2D)
        director->setProjection(eng::Director::Projection::_2D);
    if (high()) {
        if (GameSceneBase* scene = GameSceneBase::m_pGameScene) {
            scene->ChangeDeviceOrientation(false);
            scene->SetDefaultDesignSize(true);
        }
    }
}

void Klong_MainScene::onExit()
{
    GameViewBase::onExit();
    DeleteInstances();
    DoWhenQuitKlong();
}

} // namespace ns_klong
