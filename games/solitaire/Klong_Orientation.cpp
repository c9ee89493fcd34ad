/*
 * Switches the solitaire between portrait and landscape, taking the real window frame as the
 * present state. ChangeScreen works out the target, turns the scene if there is one, and then
 * records the result in the shared GameSceneBase fields.
 */
#include "games/solitaire/Klong_Orientation.h"

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "games/solitaire/Klong_DataManage.h"
#include "scene/GameSceneBase.h"

namespace ns_klong::Klong_Orientation {

bool IsPortraitFrame()
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    const eng::Size frame = view ? view->getFrameSize() : eng::Size();
    return frame.width <= frame.height;
}

int ChangeScreen(int game, int kind)
{
    const bool portrait = IsPortraitFrame();
    GameSceneBase::m_iGameOrientation = portrait ? 1 : 0;
    int wanted = portrait ? 0 : 1;
    if (kind == 2) {
        // The shared field was just set from the frame, so this compares the stored orientation
        // with what is really on screen.
        if (Klong_DataManage::ReadOrientation(game) == GameSceneBase::m_iGameOrientation)
            return -1;
    } else if (kind == 1) {
        if (portrait)
            return -1;
        wanted = 1;
    }
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene) {
        scene->ChangeDeviceOrientation(false);
        scene->SetDefaultDesignSize(wanted == 0);
    }
    GameSceneBase::m_iGameOrientation = wanted;
    // Kind 1 is not stored, so a later kind 2 call can still return to the saved landscape.
    if (kind == 2 || kind == 0)
        Klong_DataManage::GS_LocalValue(game, Klong_DataManage::ms_KEY_KLONG_ORIENTATION, wanted, 1);
    // Runs after the design size is set, since the midpoint comes from the window size.
    if (wanted == 0) {
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        GameSceneBase::m_ptSceneMid = eng::Vec2(window.width / 2, window.height / 2);
    }
    return wanted;
}

void ToPortraitIfLandscape()
{
    if (IsPortraitFrame())
        return;
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene) {
        scene->ChangeDeviceOrientation(false);
        scene->SetDefaultDesignSize(false);
    }
}

} // namespace ns_klong::Klong_Orientation
