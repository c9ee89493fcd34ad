/*
 * Lets the player pick a shape by tapping one of five buttons, then removes itself. A tap that
 * TakesTap accepts is reported as the shape of the button, after which the chosen button's exit
 * animation, a sound and a voice line play. Finish runs when that animation completes, or on the
 * next frame if there is none, and reports the end code.
 */
#include "games/vudu_classic/DevaDariviz_SelectLayer.h"

#include <functional>
#include <string>

#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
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

// Indexed by button from the left, so index and shape differ: button 0 reports shape 2, button 2
// reports shape 0.
const ShapeButton kButtons[DevaDariviz_SelectLayer::kShapeCount] = {
    {2, "voice_vudu_squar.mp3"},  {1, "voice_vudu_cross.mp3"},    {0, "voice_vudu_star.mp3"},
    {3, "voice_vudu_circle.mp3"}, {4, "voice_vudu_triangle.mp3"},
};

bool validIndex(int index) { return index >= 0 && index < DevaDariviz_SelectLayer::kShapeCount; }
} // namespace

DevaDariviz_SelectLayer::DevaDariviz_SelectLayer() : VuduShapeChooser(kAniEffectVudu) {}

DevaDariviz_SelectLayer* DevaDariviz_SelectLayer::create()
{
    auto* layer = new DevaDariviz_SelectLayer();
    layer->autorelease();
    return layer;
}

int DevaDariviz_SelectLayer::ShapeOfButton(int index) { return validIndex(index) ? kButtons[index].shape : -1; }

eng::spine::SkeletonAnimation* DevaDariviz_SelectLayer::CreateSelectAni()
{
    return QZSpineCache::GetInstance()->getSpine("spine/eff_spine_a_wannengpai");
}

void DevaDariviz_SelectLayer::Finish()
{
    ReportAni(kChoiceEnded);
    // The zero delay leaves the removal to the action system, so the layer is not torn down inside
    // the animation's own completion callback.
    runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create(true)));
}

void DevaDariviz_SelectLayer::OnClickColor(eng::Ref*, int index)
{
    if (!TakesTap(index))
        return;
    const ShapeButton& button = kButtons[index];
    ReportAni(button.shape);
    m_bSelected = true;
    eng::spine::TrackEntry* out = nullptr;
    // Animation names count from 1: button 0 plays "out1".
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
