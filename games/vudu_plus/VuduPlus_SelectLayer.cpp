#include "games/vudu_plus/VuduPlus_SelectLayer.h"

#include <cstdlib>
#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_plus {

namespace {
constexpr int kAniShape = 12;
constexpr int kChoiceEnded = -2;
constexpr int kAreaShapes[VuduPlus_SelectLayer::kAreaCount] = {VUDUP_COLOR_SQUARE, VUDUP_COLOR_CROSS, VUDUP_COLOR_STAR,
                                                               VUDUP_COLOR_CIRCLE, VUDUP_COLOR_TRIANGLE};
constexpr const char* kGuideHand = "newBieHand";

bool validIndex(int index) { return index >= 0 && index < VuduPlus_SelectLayer::kAreaCount; }
} // namespace

VuduPlus_SelectLayer::VuduPlus_SelectLayer()
{
    init();
    m_bAnimated = false;
    setName(kName);
}

VuduPlus_SelectLayer* VuduPlus_SelectLayer::create()
{
    auto* layer = new VuduPlus_SelectLayer();
    layer->autorelease();
    return layer;
}

int VuduPlus_SelectLayer::ShapeOfArea(int index) { return validIndex(index) ? kAreaShapes[index] : -1; }

void VuduPlus_SelectLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (!m_pSelectAni &&
        (m_pSelectAni = QZSpineCache::GetInstance()->getSpine("spine/eff_spine_a_wannengpai.atlas",
                                                               "spine/eff_spine_a_wannengpai.skel"))) {
        m_pSelectAni->setName("selectAni");
        m_pSelectAni->setPosition(win.width / 2 + 3, win.height / 2 + 49);
        addChild(m_pSelectAni);
        m_pSelectAni->setAnimation(0, "in1", false);
        m_pSelectAni->addAnimation(0, "wait", true);
        m_pSelectAni->update(0);
    }
    if (!getChildByName("btnColor_0")) {
        ShowSplash(true); // black at 180 under the shapes: taps beside them go nowhere
        for (int i = 0; i < kAreaCount; ++i) {
            auto* area = eng::ui::Layout::create();
            area->setName("btnColor_" + std::to_string(i));
            area->setContentSize(eng::Size(176, 251));
            area->setAnchorPoint(eng::Vec2::ZERO);
            area->setPosition(win.width / 2 - 487 + 201 * i, win.height / 2 - 70);
            area->setTouchEnabled(true);
            area->addClickEventListener([this, i](eng::Ref* sender) { OnClickColor(sender, i); });
            addChild(area, 1);
        }
    }
    if (VuduPlus_TableInfo::sharedVuduPTableInfo()->m_iGuideStep > 0) {
        if (!getChildByName(kGuideHand)) {
            if (SkeletonAnimationExtends* hand = SkeletonAnimationExtends::createWithBinaryFile(
                    "lobby/bingo/eff_spine_a_shouzhi.skel", "lobby/bingo/eff_spine_a_shouzhi.atlas", 1)) {
                hand->setName(kGuideHand);
                hand->setAnimation(0, "wait", true);
                hand->setVisible(true);
                hand->setPosition(win.width / 2 + 418, win.height / 2 + 30);
                addChild(hand, 2);
            }
        }
    } else if (eng::Node* hand = getChildByName(kGuideHand)) {
        hand->removeFromParent();
    }
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_vuducard1.mp3");
}

void VuduPlus_SelectLayer::onExit() { BasePopView::onExit(); }

void VuduPlus_SelectLayer::ReportAni(int state)
{
    if (m_pCallBack)
        m_pCallBack->CallBackGameAni(kAniShape, state);
}

void VuduPlus_SelectLayer::Finish()
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    ReportAni(kChoiceEnded);
    runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create(true)));
}

void VuduPlus_SelectLayer::OnTimeOut() { OnClickColor(nullptr, std::rand() % kAreaCount); }

void VuduPlus_SelectLayer::OnClickColor(eng::Ref*, int index)
{
    if (m_bSelected)
        return;
    if (!validIndex(index)) {
        FormatLog("OnClickColor no shape for index " + std::to_string(index));
        return;
    }
    if (QZA_TableInfo* frame = QZA_TableInfo::sharedTableInfo(); frame && frame->m_cNewbieGuide && index != kGuideIndex)
        return;
    ReportAni(kAreaShapes[index]);
    m_bSelected = true;
    eng::spine::TrackEntry* out = nullptr;
    if (m_pSelectAni)
        out = m_pSelectAni->setAnimation(0, "x" + std::to_string(index + 1), false);
    if (out) {
        m_pSelectAni->setTrackCompleteListener(out, [this](eng::spine::TrackEntry*) { Finish(); });
        m_pSelectAni->update(0);
    } else {
        // Nothing to play: the choice ends at once.
        Finish();
    }
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_vuducard2.mp3");
}

} // namespace ns_vudu_plus
