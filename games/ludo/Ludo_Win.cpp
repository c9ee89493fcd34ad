/*
 * Shows a first-place banner that loads its layout when it enters the scene, plays a sound and a
 * spine, fades in two buttons and wires three clicks. Clicks go out through the two callback
 * pointers set by Init, and the banner removes itself for watching and for playing again.
 */
#include "games/ludo/Ludo_Win.h"

#include "engine/2d/Director.h"
#include "engine/2d/actions/Actions.h"
#include "framework/AudioMgr.h"
#include "games/ludo/LudoSpine.h"
#include "games/ludo/LudoUi.h"
#include "games/ludo/Ludo_CallBack.h"
#include "games/table_frame/QZIGameCallBack.h"

namespace ns_ludo {

namespace {
constexpr float kFade = 1.0f / 6.0f;

// Waits 1/6 s, then fades in over 1/6 s, so the node is fully visible after about 1/3 s. Cascading
// makes its children fade with it.
void fadeInLater(eng::Node* node)
{
    if (!node)
        return;
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(0);
    node->runAction(eng::Sequence::create(eng::DelayTime::create(kFade), eng::FadeIn::create(kFade)));
}
} // namespace

Ludo_Win::Ludo_Win() : BaseView(false) { init(); }

Ludo_Win::~Ludo_Win() = default;

// The constructor has already run init(), so only the autorelease is left; a parent must take the
// banner to keep it alive.
Ludo_Win* Ludo_Win::create()
{
    auto* win = new Ludo_Win();
    win->autorelease();
    return win;
}

void Ludo_Win::Init(Ludo_CallBack* callback, QZIGameCallBack* gameCallBack)
{
    m_pCallBack = callback;
    m_pGameCallBack = gameCallBack;
}

void Ludo_Win::onEnter()
{
    AudioMgr::getInstance()->playEffect("sounds/game_ludo_first.mp3", false);
    BaseView::onEnter(ViewData());
    // The child lookups below need the nodes this call loads.
    loadCsb(kLayout);
    if (eng::Node* mask = ui::child(m_pRootNode, "Panel_Mask"))
        mask->setContentSize(eng::Director::getInstance()->getWinSize());
    eng::Node* panel = ui::child(m_pImgCenter, "Panel_1");
    addSpine(ui::child(panel, "Node_Anim"), "eff_spine_a_ludo_first", false, "appear", "idle");
    eng::Node* watch = ui::child(panel, "Button_Watch");
    eng::Node* again = ui::child(panel, "Button_Again");
    fadeInLater(watch);
    fadeInLater(again);
    ui::onClick(watch, [this](eng::Ref* sender) { OnClickWatch(sender); });
    ui::onClick(again, [this](eng::Ref* sender) { OnClickPlayAgain(sender); });
    ui::onClick(ui::child(m_pImgRightTop, "Button_Quit"), [this](eng::Ref* sender) { OnClickQuit(sender); });
}

void Ludo_Win::onExit() { BaseView::onExit(); }

void Ludo_Win::OnClickWatch(eng::Ref*) { removeFromParent(); }

// The view may close its pop-ups, this banner among them, inside the callback.
void Ludo_Win::OnClickPlayAgain(eng::Ref*)
{
    // Keeps the object alive until the last line, so removeFromParent() still has a valid object.
    retain();
    if (m_pCallBack)
        m_pCallBack->CallBackPlayAgain();
    removeFromParent();
    release();
}

// Without a game callback this does nothing, and the banner itself stays up.
void Ludo_Win::OnClickQuit(eng::Ref*)
{
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackQuitGame();
}

} // namespace ns_ludo
