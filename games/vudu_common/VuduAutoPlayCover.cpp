/*
 * Builds the tips, the looping robot and the click handler when the cover first enters, and finds
 * them still there when it enters again. A click on the splash plays the button sound and hands 0
 * to the callback set through initCallback; the cover does not take itself down here.
 */
#include "games/vudu_common/VuduAutoPlayCover.h"

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/QZSpineCache.h"

namespace ns_vudu_common {

VuduAutoPlayCover::VuduAutoPlayCover(const char* name, bool splashOnEveryEnter)
    : m_szName(name), m_bSplashOnEveryEnter(splashOnEveryEnter)
{
    init();
    m_bAnimated = false;
}

void VuduAutoPlayCover::onEnter()
{
    setName(m_szName);
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // With the flag set, the splash goes up before the check for a built cover, so a re-entry gets
    // it too; without it, the call further down runs just while the cover is being built.
    if (m_bSplashOnEveryEnter)
        ShowSplash(true);
    // The label doubles as the mark of a built cover; without this return a re-entry would stack a
    // second label, background and robot on the first.
    if (getChildByName("txtTips"))
        return;
    if (!m_bSplashOnEveryEnter)
        ShowSplash(true);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Vec2 tips(win.width / 2, win.height / 2 - 36);
    if (eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("Vudu_game_tips_bg.png")) {
        background->setName("sprTipsBg");
        background->setScaleX(1.4f);
        background->setPosition(tips);
        addChild(background);
    }
    eng::Label* label = eng::Label::createWithSystemFont("Click any area to cancel hosting!", "Arial", 26);
    label->setName("txtTips");
    label->setTextColor(eng::Color4B(138, 255, 243, 255));
    label->setPosition(tips);
    addChild(label);
    if (eng::spine::SkeletonAnimation* robot = QZSpineCache::GetInstance()->getSpine("spine/eff_spine_a_tuoguan")) {
        robot->setName("tuoguanAni");
        robot->setPosition(win.width / 2, win.height / 2 + 47);
        robot->setScale(0.5f);
        robot->setAnimation(0, "wait", true);
        addChild(robot);
    }
    if (m_pSplash)
        m_pSplash->addClickEventListener([this](eng::Ref* sender) { OnClickMask(sender); });
}

void VuduAutoPlayCover::onExit() { BasePopView::onExit(); }

void VuduAutoPlayCover::OnClickMask(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pCallBack)
        m_pCallBack->CallBackSetTuoGuan(0);
}

} // namespace ns_vudu_common
