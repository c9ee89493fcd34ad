/*
 * Builds the auto-play bar on its first entry: the layout, a mask stretched over the window to
 * take the tap, and a looping robot animation. The tap is passed on as CallBackSetTuoGuan(0) and
 * the bar does not remove itself; the game view takes its auto layer down by name when it handles
 * that call.
 */
#include "games/ludo/Ludo_Auto.h"

#include "engine/2d/Director.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/QZSpineCache.h"

namespace ns_ludo {

Ludo_Auto* Ludo_Auto::create()
{
    auto* bar = new Ludo_Auto();
    bar->autorelease();
    return bar;
}

Ludo_Auto::Ludo_Auto() { init(); }

Ludo_Auto::~Ludo_Auto() = default;

void Ludo_Auto::onEnter()
{
    BaseView::onEnter(ViewData());
    // The node can enter a scene more than once; loading again would stack a second layout,
    // listener and robot on the first.
    if (m_bLoaded)
        return;
    m_bLoaded = true;
    loadCsb("csb/Ludo_Auto.csb");
    if (!m_pImgCenter)
        return;
    if (auto* mask = dynamic_cast<eng::ui::Widget*>(m_pImgCenter->getChildByName("Panel_Mask"))) {
        mask->setContentSize(eng::Director::getInstance()->getWinSize());
        mask->setTouchEnabled(true);
        mask->addClickEventListener([this](eng::Ref* sender) { OnClickCancelAuto(sender); });
        m_pMask = mask;
    }
    eng::Node* holder = m_pImgCenter->getChildByName("Node_Anim");
    eng::spine::SkeletonAnimation* robot =
        QZSpineCache::GetInstance()->getSpine("spine/eff_spine_a_tuoguan.atlas", "spine/eff_spine_a_tuoguan.skel");
    if (holder && robot) {
        robot->setName("tuoguanAni");
        robot->setScale(0.5f);
        robot->setAnimation(0, "wait", true);
        holder->addChild(robot);
    }
}

void Ludo_Auto::onExit() { BaseView::onExit(); }

void Ludo_Auto::OnClickCancelAuto(eng::Ref*)
{
    if (m_pCallBack)
        m_pCallBack->CallBackSetTuoGuan(0);
}

} // namespace ns_ludo
