#include "games/vudu_classic/DevaDariviz_SelectLayer.h"

#include <functional>
#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_classic/DevaDariviz_CardAni.h"
#include "scene/QZSpineCache.h"

namespace ns_vudu_classic {

namespace {
constexpr int kAniEffectVudu = 10;
constexpr int kChoiceEnded = -2;

struct ShapeButton {
    int shape;
    const char* voice;
};

const ShapeButton kButtons[DevaDariviz_SelectLayer::kShapeCount] = {
    {2, "voice_vudu_squar.mp3"},  {1, "voice_vudu_cross.mp3"},    {0, "voice_vudu_star.mp3"},
    {3, "voice_vudu_circle.mp3"}, {4, "voice_vudu_triangle.mp3"},
};

bool validIndex(int index) { return index >= 0 && index < DevaDariviz_SelectLayer::kShapeCount; }
} // namespace

DevaDariviz_SelectLayer::DevaDariviz_SelectLayer()
{
    init();
    m_bAnimated = false;
    setName(kName);
}

DevaDariviz_SelectLayer* DevaDariviz_SelectLayer::create()
{
    auto* layer = new DevaDariviz_SelectLayer();
    layer->autorelease();
    return layer;
}

int DevaDariviz_SelectLayer::ShapeOfButton(int index) { return validIndex(index) ? kButtons[index].shape : -1; }

void DevaDariviz_SelectLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (!m_pSelectAni && (m_pSelectAni = QZSpineCache::GetInstance()->getSpine("spine/eff_spine_a_wannengpai"))) {
        m_pSelectAni->setName("selectAni");
        m_pSelectAni->setPosition(win.width / 2 + 3, win.height / 2 + 49);
        addChild(m_pSelectAni);
        m_pSelectAni->setAnimation(0, "in1", false);
        m_pSelectAni->addAnimation(0, "wait", true);
        m_pSelectAni->update(0);
    }
    if (!getChildByName("btnColor_0")) {
        ShowSplash(true); // the dark full-screen mask under the shapes takes every touch
        for (int i = 0; i < kShapeCount; ++i) {
            auto* area = eng::ui::Layout::create();
            area->setName("btnColor_" + std::to_string(i));
            area->setContentSize(eng::Size(176, 251));
            area->setAnchorPoint(eng::Vec2::ZERO);
            area->setPosition(win.width * 0.5f - 437 - 50 + i * 201, win.height * 0.5f - 70);
            area->setTouchEnabled(true);
            area->addClickEventListener([this, i](eng::Ref* sender) { OnClickColor(sender, i); });
            addChild(area, 1);
        }
    }
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_vuducard1.mp3");
}

void DevaDariviz_SelectLayer::onExit() { BasePopView::onExit(); }

void DevaDariviz_SelectLayer::ReportAni(int state)
{
    if (m_pCallBack)
        m_pCallBack->CallBackGameAni(kAniEffectVudu, state);
}

void DevaDariviz_SelectLayer::Finish()
{
    ReportAni(kChoiceEnded);
    runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create(true)));
}

void DevaDariviz_SelectLayer::OnClickColor(eng::Ref*, int index)
{
    if (m_bSelected)
        return;
    if (!validIndex(index)) {
        FormatLog("OnClickColor no shape for index " + std::to_string(index));
        return;
    }
    const ShapeButton& button = kButtons[index];
    ReportAni(button.shape);
    m_bSelected = true;
    eng::spine::TrackEntry* out = nullptr;
    if (m_pSelectAni)
        out = m_pSelectAni->setAnimation(0, "out" + std::to_string(index + 1), false);
    if (out) {
        const std::function<void()> finish = DevaDariviz_CardAni::Once([this] { Finish(); });
        m_pSelectAni->setTrackCompleteListener(out, [finish](eng::spine::TrackEntry*) { finish(); });
    } else {
        // Nothing to play: the choice still ends, on the next frame.
        DevaDariviz_CardAni::NextFrame(this, [this] { Finish(); });
    }
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_vuducard2.mp3");
    AudioMgr::getInstance()->playVoiceEffect(button.voice, false);
}

} // namespace ns_vudu_classic
