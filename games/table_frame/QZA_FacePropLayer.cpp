/*
 * Throws a face prop from one table position to another. PlayFaceEffect checks the effect number,
 * converts the two world points into the layer's own space and sends off one or more skeleton
 * items. Each item waits its turn, flies as a still pose and starts its animation on landing. The
 * effect table supplies skeleton, animation and sounds, while FlightTime, ItemCount and Flight
 * settle the duration, the number of items and the path.
 */
#include "games/table_frame/QZA_FacePropLayer.h"

#include <algorithm>
#include <string>

#include "engine/2d/MotionStreak.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Random.h"
#include "framework/AudioMgr.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
struct FaceEffect {
    const char* file;       // under "spine/", with ".skel" and ".atlas"
    const char* animation;  // node and animation name
    const char* throwSound; // null: none
    const char* hitSound;   // null: none
};

// Indexed by the Effect enum, so the rows must keep its order. Two skeleton files serve two
// effects each and differ only in the animation played.
const FaceEffect kEffects[QZA_FacePropLayer::kEffectCount] = {
    {"eff_spine_a_property_gift", "gift", "sounds/game_vudu_gift.mp3", nullptr},
    {"eff_spine_a_property_kiss", "kiss", nullptr, "sounds/game_vudu_kiss.mp3"},
    {"eff_spine_a_property_kiss", "kiss2", "sounds/game_vudu_kiss02.mp3", nullptr},
    {"eff_spine_a_property_shoe", "shoe", "sounds/game_vudu_slipper.mp3", nullptr},
    {"eff_spine_a_property_egg", "egg", nullptr, "sounds/game_vudu_egg.mp3"},
    {"eff_spine_a_property_egg", "egg2", "sounds/game_vudu_egg02.mp3", nullptr},
};

const char kTrailTexture[] = "spine/TX_07.png";
constexpr float kEggScale = 0.78f;
constexpr float kSpin = -359;
constexpr float kTrailMove = 0.5f;
constexpr float kTrailHold = 0.5f;

void playSound(const char* file)
{
    if (file)
        AudioMgr::getInstance()->playEffect(file);
}

// r mod 70, negated unless the sign draw is odd.
float scatter(int signDraw, int valueDraw)
{
    // Draws 3 and 145 give 5, draws 4 and 145 give -5. Non-negative value draws stay within
    // -69..69.
    const int offset = valueDraw % QZA_FacePropLayer::kScatter;
    return static_cast<float>(signDraw % 2 != 0 ? offset : -offset);
}
} // namespace

QZA_FacePropLayer::QZA_FacePropLayer() : TKGameLayer(nullptr) {}

QZA_FacePropLayer* QZA_FacePropLayer::create()
{
    auto* layer = new QZA_FacePropLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void QZA_FacePropLayer::onEnter() { TKGameLayer::onEnter(); }

float QZA_FacePropLayer::FlightTime(const eng::Vec2& from, const eng::Vec2& to)
{
    // From 540 to 1080 points the speed is constant, so 810 points take 0.3 s. Shorter throws are
    // held at 0.2 s and longer ones at 0.4 s.
    return std::max(kMinFlight, std::min(kMaxFlight, from.distance(to) / kSpeed));
}

int QZA_FacePropLayer::ItemCount(int number)
{
    if (number == FACE_KISSES)
        return 3;
    return number == FACE_EGGS ? 5 : 1;
}

SkeletonAnimationExtends* QZA_FacePropLayer::MakeItem(int number, const eng::Vec2& from, const eng::Vec2& to)
{
    const FaceEffect& effect = kEffects[number];
    const std::string base = std::string("spine/") + effect.file;
    SkeletonAnimationExtends* item =
        SkeletonAnimationExtends::createWithBinaryFile(base + ".skel", base + ".atlas", 1, true);
    if (!item)
        return nullptr;
    item->setName(effect.animation);
    // Posed at the first frame, it flies still.
    item->setAnimation(0, effect.animation, false);
    // The zero step applies the first frame without advancing time. Clearing the track after it
    // keeps the animation from running during the flight.
    item->update(0);
    item->clearTracks();
    // Kisses are mirrored when they fly to the right; a vertical throw keeps the normal facing.
    if ((number == FACE_KISS || number == FACE_KISSES) && to.x > from.x)
        item->setScaleX(-1);
    if (number == FACE_EGGS)
        item->setScale(kEggScale);
    return item;
}

void QZA_FacePropLayer::AddTrail(const eng::Vec2& from, const eng::Vec2& to)
{
    const int distance = static_cast<int>(from.distance(to));
    // Shorter trails fade more slowly: 100 points give 43 ticks, or about 1.43 s, while 1000
    // points give 4, raised to 10, or 0.33 s. The zero case avoids a division by zero and also
    // ends at 10.
    const int ticks = distance == 0 ? 0 : 4350 / distance;
    const float fade = static_cast<float>(std::max(ticks, 10)) / 30.0f;
    eng::MotionStreak* trail = eng::MotionStreak::create(fade, 1, 130, eng::Color3B::WHITE, kTrailTexture);
    if (!trail)
        return;
    trail->setName("trail");
    trail->setBlendFunc(eng::BlendFunc::ADDITIVE);
    trail->setPosition(from);
    addChild(trail);
    trail->runAction(eng::Sequence::create(eng::MoveTo::create(kTrailMove, to), eng::DelayTime::create(kTrailHold),
                                           eng::RemoveSelf::create(true)));
}

eng::FiniteTimeAction* QZA_FacePropLayer::Flight(int number, const eng::Vec2& to, float seconds)
{
    // Relies on the enum order: gift and both kiss effects fly straight, and the numbers above
    // them also spin.
    if (number <= FACE_KISSES)
        return eng::MoveTo::create(seconds, to);
    eng::Vec2 target = to;
    if (number == FACE_EGGS) {
        // Separate statements fix the order of the draws, which C++ would leave open if they were
        // arguments of one call.
        const int r1 = eng::crand();
        const int r2 = eng::crand();
        const int r3 = eng::crand();
        const int r4 = eng::crand();
        target += eng::Vec2(scatter(r1, r2), scatter(r3, r4));
    }
    return eng::Spawn::create(eng::MoveTo::create(seconds, target), eng::RotateBy::create(seconds, kSpin));
}

void QZA_FacePropLayer::PlayFaceEffect(const eng::Vec2& from, const eng::Vec2& to, int number)
{
    // Must come before kEffects is indexed.
    if (number < 0 || number >= kEffectCount) {
        FormatLog(("no face effect " + std::to_string(number)).c_str());
        return;
    }
    m_StartPos = from;
    m_EndPos = to;
    const FaceEffect& effect = kEffects[number];
    const float seconds = FlightTime(from, to);
    const eng::Vec2 start = convertToNodeSpace(from);
    const eng::Vec2 end = convertToNodeSpace(to);
    playSound(effect.throwSound);
    // Items leave 0.05 s apart, so the five eggs start at 0, 0.05, 0.1, 0.15 and 0.2 s. An item
    // that fails to load is skipped and the others still fly.
    for (int i = 0; i < ItemCount(number); ++i) {
        if (number == FACE_KISSES && i == 0)
            AddTrail(start, end);
        SkeletonAnimationExtends* item = MakeItem(number, from, to);
        if (!item)
            continue;
        item->setPosition(start);
        addChild(item);
        const char* animation = effect.animation;
        const char* hitSound = effect.hitSound;
        item->runAction(eng::Sequence::create(eng::DelayTime::create(i * kItemGap), Flight(number, end, seconds),
                                              eng::CallFunc::create([item, animation, hitSound] {
                                                  // The action runs on the item itself, so the raw
                                                  // pointer is valid here. The captured strings are
                                                  // literals from the table and outlive any throw.
                                                  item->setAnimation(0, animation, false);
                                                  playSound(hitSound);
                                              })));
    }
}
