/*
 * Plays one-shot effects as children of this layer and tells the game view through ReportAni when
 * the game may go on. Card effects run through PlayCardEffect, which ties the report to a skeleton
 * event or to the end of the animation. An effect that can't start goes to ReportUnplayed instead,
 * so the view isn't left waiting. The reward flight is built from timed actions, and its panel
 * carries the report. Reports reach nobody until initCallback has set the receiver.
 */
#include "games/vudu_common/VuduTableEffects.h"

#include <algorithm>
#include <functional>

#include "engine/2d/Director.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/Animation.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_common/VuduDrawHelpers.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_common {

namespace {
constexpr int kAniHoldOn = 6;
constexpr float kMaxPanelWidth = 1680;

// The animation number completes an "out" name, so shape 0 plays "out8" with the star voice.
struct ShapeEffect {
    int animation;
    const char* voice;
};

// By shape number: star, cross, square, circle, triangle.
const ShapeEffect kShapes[VuduTableEffects::kShapeCount] = {
    {8, "voice_vudu_star.mp3"},   {7, "voice_vudu_cross.mp3"},     {6, "voice_vudu_square.mp3"},
    {9, "voice_vudu_circle.mp3"}, {10, "voice_vudu_triangle.mp3"},
};
} // namespace

SkeletonAnimationExtends* effectSkeleton(const std::string& base, bool autoRemove)
{
    return SkeletonAnimationExtends::createWithBinaryFile(base + ".skel", base + ".atlas", 1, autoRemove);
}

VuduTableEffects::VuduTableEffects() { init(); }

void VuduTableEffects::onEnter() { BaseView::onEnter(ViewData()); }

void VuduTableEffects::onExit() { BaseView::onExit(); }

void VuduTableEffects::ReportAni(int id, int state)
{
    if (m_pCallBack)
        m_pCallBack->CallBackGameAni(id, state);
}

// Derived layers can override this to delay or change the report; the state is passed on as the
// effect would have reported it.
void VuduTableEffects::ReportUnplayed(int id, int state) { ReportAni(id, state); }

void VuduTableEffects::PlayCardEffect(const char* name, eng::Vec2 position, const std::string& animation,
                                      int reportId, int reportState, const std::string& eventName)
{
    SkeletonAnimationExtends* effect = effectSkeleton(std::string("spine/") + name, true);
    eng::spine::TrackEntry* entry = nullptr;
    if (effect) {
        effect->setName(name);
        effect->setPosition(position);
        addChild(effect);
        entry = effect->setAnimation(0, animation, false);
    }
    // Either the skeleton or the animation may be missing. A skeleton without a track entry would
    // never complete and so never remove itself, which is why it is taken out by hand before
    // reporting.
    if (!entry) {
        if (effect)
            effect->removeFromParent();
        ReportUnplayed(reportId, reportState);
        return;
    }
    // Both listeners below hold this same wrapped report, because an effect with a named event
    // goes on to reach its completion too.
    const std::function<void()> report = runOnce([this, reportId, reportState] { ReportAni(reportId, reportState); });
    if (!eventName.empty()) {
        effect->setTrackEventListener(entry, [report, eventName](eng::spine::TrackEntry*, eng::spine::Event* event) {
            if (event && event->getName() == eventName)
                report();
        });
    }
    // An effect without its event still ends when the animation does.
    effect->setTrackCompleteListener(entry, [report](eng::spine::TrackEntry*) { report(); });
    // The listeners are attached before this first update, so an event at time zero is still
    // heard.
    effect->update(0);
}

void VuduTableEffects::PlayEffect1()
{
    PlayCardEffect("eff_spine_a_pai1", eng::Vec2::ZERO, "tx", kAniHoldOn, 0, "hit");
    AudioMgr::getInstance()->playVoiceEffect("game_vudu_holdon1.mp3", false);
}

void VuduTableEffects::PlayVuduShape(char shape, int reportId)
{
    // Plain char is unsigned on some platforms. The cast makes the byte 0xFF read as -1
    // everywhere, so the range check rejects it and the log shows -1 rather than 255.
    const int index = static_cast<signed char>(shape);
    if (index < 0 || index >= kShapeCount) {
        FormatLog("PlayEffectVudu no shape " + std::to_string(index));
        ReportUnplayed(reportId, -1);
        return;
    }
    // The empty event name leaves completion as the trigger. The voice below plays even if the
    // skeleton could not be created.
    PlayCardEffect("eff_spine_a_wannengpai", eng::Vec2(3, 49), "out" + std::to_string(kShapes[index].animation),
                   reportId, -1, "");
    AudioMgr::getInstance()->playVoiceEffect(kShapes[index].voice, false);
}

void VuduTableEffects::PlaceArrow(SkeletonAnimationExtends* arrow, int side)
{
    // The unrotated arrow belongs to the right side, and the angles turn it clockwise: 90 for the
    // bottom, 180 for the left, 270 for the top. Side 2 and unknown values share the default.
    switch (side) {
    case 0:
        arrow->setPosition(-250, 30);
        arrow->setRotation(180);
        break;
    case 1:
        arrow->setPosition(0, -100);
        arrow->setRotation(90);
        break;
    case 3:
        arrow->setPosition(0, 180);
        arrow->setRotation(270);
        break;
    default:
        arrow->setPosition(250, 30);
        arrow->setRotation(0);
        break;
    }
}

// Everything starts at this layer's origin and runs on fixed times that must stay in step: an icon
// flies for 0.5 s, the last one lands at 1 s, the panel then fades for 1/6 s, and the report comes
// at about 1.17 s.
void VuduTableEffects::FlyTaskReward(eng::Vec2 target, bool coins, const char* panelName, int reportId)
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float width = std::min(win.width, kMaxPanelWidth);
    eng::ui::Layout* panel = BaseFunc::createColorSprite(eng::Color4B(0, 0, 0, 255), win);
    panel->setName(panelName);
    panel->setOpacity(180);
    panel->setTouchEnabled(false);
    panel->setPosition(eng::Vec2(-width / 2, -360));
    addChild(panel);

    const char* icon = coins ? "common_icon_coin02.png" : "common_icon_exchange2.png";
    // The target comes in world coordinates, while the icons, burst and sparks are placed in this
    // layer's space.
    const eng::Vec2 end = convertToNodeSpace(target);
    if (SkeletonAnimationExtends* burst = effectSkeleton("spine/eff_spine_a_task_bd", true)) {
        addChild(burst);
        burst->setAnimation(0, "bd", false);
        burst->update(0);
    }
    if (SkeletonAnimationExtends* burst = effectSkeleton("spine/eff_spine_a_task_bd", true)) {
        burst->setPosition(end);
        addChild(burst);
        // The delay equals one flight time, so this burst starts as the first icon lands.
        burst->addAnimation(0, "bd2", false, 0.5f);
        burst->update(0);
    }
    eng::BezierConfig curve;
    curve.controlPoint_1 = eng::Vec2::ZERO;
    curve.controlPoint_2 = end + eng::Vec2(-50, 100);
    curve.endPosition = end;
    // Icons leave 0.1 s apart. The sixth has i = 5, so it starts at 0.5 s and lands at 1 s, just
    // as the panel begins to fade. Each stays hidden until its turn, or all would show stacked at
    // the origin.
    for (int i = 0; i < 6; ++i) {
        eng::Sprite* coin = frameSprite(icon);
        coin->setName("rewardIcon");
        coin->setVisible(false);
        addChild(coin, 1);
        coin->runAction(eng::Sequence::create(
            eng::DelayTime::create(i * 0.1f), eng::Show::create(),
            eng::Spawn::create(eng::EaseIn::create(eng::BezierTo::create(0.5f, curve), 1.5f),
                               eng::EaseIn::create(eng::ScaleTo::create(0.5f, 0.2f), 1.5f)),
            eng::RemoveSelf::create(true)));
    }
    if (eng::ParticleSystem* sparks = eng::ParticleSystem::create("spine/lizi_task.plist")) {
        sparks->setName("rewardSparks");
        sparks->setStartSize(100);
        sparks->setPosition(-64, 0);
        sparks->setBlendAdditive(true);
        sparks->setEmissionRate(1);
        sparks->setTotalParticles(50);
        sparks->setLife(0.6f);
        sparks->setLifeVar(0.2f);
        sparks->setAutoRemoveOnFinish(true);
        addChild(sparks);
        // Stopping ends the emission only; sparks already in the air live out their time, and then
        // the system removes itself. The action runs on the sparks node, so the captured pointer
        // is valid when it is called.
        sparks->runAction(eng::Sequence::create(eng::EaseIn::create(eng::BezierTo::create(0.5f, curve), 1.5f),
                                                eng::CallFunc::create([sparks] { sparks->stopSystem(); })));
    }
    // The report has to come before RemoveSelf, since removal with cleanup stops the panel's
    // remaining actions.
    panel->runAction(eng::Sequence::create(eng::DelayTime::create(1), eng::FadeOut::create(1.0f / 6),
                                           eng::CallFunc::create([this, reportId] { ReportAni(reportId, 0); }),
                                           eng::RemoveSelf::create(true)));
}

} // namespace ns_vudu_common
