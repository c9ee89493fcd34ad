/*
 * Puts up the animated shapes with a row of touch areas over a mask and hands each tap, with its
 * area's index, to OnClickColor of the derived class. That handler can ask TakesTap whether the
 * tap counts and announce the choice through ReportAni. Entering again reuses the animation and
 * areas already added, while ShowGuide and the sound run on every entry.
 */
#include "games/vudu_common/VuduShapeChooser.h"

#include <string>

#include "engine/2d/Director.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "games/table_frame/QZIGameCallBack.h"

namespace ns_vudu_common {

VuduShapeChooser::VuduShapeChooser(int reportId) : m_iReportId(reportId)
{
    init();
    m_bAnimated = false;
    setName(kName);
}

void VuduShapeChooser::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (!m_pSelectAni && (m_pSelectAni = CreateSelectAni())) {
        m_pSelectAni->setName("selectAni");
        m_pSelectAni->setPosition(win.width / 2 + 3, win.height / 2 + 49);
        addChild(m_pSelectAni);
        m_pSelectAni->setAnimation(0, "in1", false);
        m_pSelectAni->addAnimation(0, "wait", true);
        // A zero-time update applies the first pose of "in1" before the first draw.
        m_pSelectAni->update(0);
    }
    if (!getChildByName("btnColor_0")) {
        ShowSplash(true); // the dark full-screen mask under the shapes takes every touch
        for (int i = 0; i < kChoiceCount; ++i) {
            auto* area = eng::ui::Layout::create();
            area->setName("btnColor_" + std::to_string(i));
            area->setContentSize(eng::Size(176, 251));
            area->setAnchorPoint(eng::Vec2::ZERO);
            // Left edges are 201 apart and areas 176 wide, so the row runs from -487 to 493 around
            // the window centre. Its middle is 3, the animation's own x offset.
            area->setPosition(win.width / 2 - 487 + 201 * i, win.height / 2 - 70);
            area->setTouchEnabled(true);
            area->addClickEventListener([this, i](eng::Ref* sender) { OnClickColor(sender, i); });
            addChild(area, 1);
        }
    }
    ShowGuide(win);
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_vuducard1.mp3");
}

void VuduShapeChooser::onExit() { BasePopView::onExit(); }

void VuduShapeChooser::ShowGuide(const eng::Size&) {}

bool VuduShapeChooser::TakesTap(int index)
{
    // Nothing in this class sets the flag; a derived class has to, or repeated taps stay accepted.
    if (m_bSelected)
        return false;
    if (index < 0 || index >= kChoiceCount) {
        FormatLog("OnClickColor no shape for index " + std::to_string(index));
        return false;
    }
    return true;
}

void VuduShapeChooser::ReportAni(int state)
{
    if (m_pCallBack)
        m_pCallBack->CallBackGameAni(m_iReportId, state);
}

} // namespace ns_vudu_common
