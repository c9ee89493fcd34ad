/*
 * Shows the window for a lost game with its animation and two buttons, and passes their clicks to
 * the callback. The contents are built on entering, so initGameOverLayer should set the callback
 * before a button can be pressed; without one, a click just makes its sound.
 */
#include "games/solitaire/Klong_GameOverLayer.h"

#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "games/solitaire/Klong_GameCallBack.h"
#include "games/solitaire/Klong_Res.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_klong {

Klong_GameOverLayer* Klong_GameOverLayer::create()
{
    auto* layer = new Klong_GameOverLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void Klong_GameOverLayer::onEnter()
{
    Klong_WindowLayer::onEnter();
    // In landscape the animation and buttons sit 20 lower: with a middle height of 320 the buttons
    // lie at 240 instead of 260.
    const float offset = LandscapeFrame() ? -20 : 0;
    AddDimming();
    const eng::Vec2 mid = Mid();
    m_pLoseAnim = AddEndAnimation(this, eng::Vec2(mid.x, mid.y + 60 + offset), 100, "lose", "lose_loop");
    if (m_pLoseAnim)
        m_pLoseAnim->setTimeScale(2);
    m_pBtnBack = KlButton("ZZ_btn_g.png", "ZZ_btn_g_back.png", [this] { onBtnUndo(); });
    m_pBtnRetry = KlButton("ZZ_btn_y.png", "ZZ_btn_y_retry.png", [this] { onBtnReStart(); });
    m_pBtnBack->setPosition(eng::Vec2(mid.x - 140, mid.y - 60 + offset));
    m_pBtnRetry->setPosition(eng::Vec2(mid.x + 140, mid.y - 60 + offset));
    // The buttons start invisible and small. After 0.2 seconds they fade in and grow to 0.8 within
    // 0.15 seconds, so they are fully shown at about 0.35.
    for (eng::ui::Button* button : {m_pBtnBack, m_pBtnRetry}) {
        button->setOpacity(0);
        button->setScale(0.56f);
        addChild(button, 200);
    }
    scheduleOnce(
        [this](float) {
            for (eng::ui::Button* button : {m_pBtnBack, m_pBtnRetry})
                button->runAction(eng::Spawn::create(eng::FadeTo::create(0.15f, 255), eng::ScaleTo::create(0.15f, 0.8f),
                                                     nullptr));
        },
        0.2f, "PlayBtnAnim");
    InstallSwallowingTouches();
}

void Klong_GameOverLayer::onExit()
{
    // The pointers do not own their nodes, so they are cleared before the base class leaves the
    // scene.
    m_pBtnBack = m_pBtnRetry = nullptr;
    m_pLoseAnim = nullptr;
    Klong_WindowLayer::onExit();
}

void Klong_GameOverLayer::onBtnUndo()
{
    // The callback comes last because it may close this window; nothing of the layer is used after
    // it.
    ClickSound();
    if (m_pCallBack)
        m_pCallBack->CallBack_Undo();
}

void Klong_GameOverLayer::onBtnReStart()
{
    ClickSound();
    if (m_pCallBack)
        m_pCallBack->CallBack_GameOver_RestartGame(true);
}

} // namespace ns_klong
