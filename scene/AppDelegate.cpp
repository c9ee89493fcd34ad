/*
 * Starts the game scene and pauses or resumes the game as the app changes between background and
 * foreground. The flag m_bEnterBackGround links the two changes: going to the background sets it,
 * and coming back does its work when it is set. Both changes tell the scene directly and then post
 * a notification for other listeners.
 */
#include "scene/AppDelegate.h"

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "framework/AudioMgr.h"
#include "scene/GameScene.h"

const char* const g_strAppEnterBack = "enter_background";
const char* const g_strAppEnterFore = "enter_foreground";

AppDelegate::AppDelegate()
{
    setStartHook([] { eng::log("main: native library started"); });
}

bool AppDelegate::applicationDidFinishLaunching()
{
    eng::Director* director = eng::Director::getInstance();
    // A view that was set before launch is kept.
    if (!director->getOpenGLView())
        director->setOpenGLView(eng::GLView::create("Ravenmoor"));
    director->setAnimationInterval(1.0 / 60);
    director->setProjection(eng::Director::Projection::_2D);
    GameScene* scene = GameScene::create();
    if (!scene)
        return false;
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    m_bEnterBackGround = true;
    eng::Director::getInstance()->stopAnimation();
    eng::log("[%s]:%s", "AppDelegate", "AppEnterBackground");
    AudioMgr::getInstance()->pauseMusic();
    if (GameSceneBase::m_pGameScene)
        GameSceneBase::m_pGameScene->GameEnterBackGround();
    eng::NotificationCenter::getInstance()->postNotification(g_strAppEnterBack);
}

void AppDelegate::applicationWillEnterForeground()
{
    eng::log("[%s]:%s", "AppDelegate", ("AppEnterForeground  m_bEnterBackGround=[" +
                                        std::to_string(m_bEnterBackGround ? 1 : 0) + "]").c_str());
    // Ignores a foreground event with no background event before it, so music and animation are
    // not resumed without a pause.
    if (!m_bEnterBackGround)
        return;
    // Cleared first, so IsInBackGround already answers false while the scene and the listeners
    // react.
    m_bEnterBackGround = false;
    // The pointer is null while no scene exists.
    if (GameSceneBase::m_pGameScene)
        GameSceneBase::m_pGameScene->GameEnterForeGround();
    eng::Director::getInstance()->startAnimation();
    eng::NotificationCenter::getInstance()->postNotification(g_strAppEnterFore);
    AudioMgr::getInstance()->resumeMusic();
}
