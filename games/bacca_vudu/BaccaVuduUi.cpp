/*
 * Wraps engine and framework singletons in short calls for the widgets, so that lookups, texts,
 * sounds and skeletons go through one place. Several helpers absorb a missing input: PlayOnce
 * still runs its callback, ChipLabel falls back to the first colours, and the coordinate helpers
 * return a usable point. WorldOf and ToNode work as a pair that carries a position from one node's
 * space to another's.
 */
#include "games/bacca_vudu/BaccaVuduUi.h"

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "framework/AudioMgr.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameText.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_bacca_vudu::ui {

namespace {

struct ChipColour {
    eng::Color4B text;
    eng::Color4B outline;
};

// Ten rows, matching the bound of 10 tested in ChipLabel; change both together.
const ChipColour kChipColours[10] = {
    {{255, 255, 255, 255}, {86, 96, 105, 255}},  {{255, 255, 255, 255}, {36, 117, 51, 255}},
    {{255, 255, 255, 255}, {15, 123, 127, 255}}, {{255, 255, 255, 255}, {23, 77, 186, 255}},
    {{255, 255, 255, 255}, {170, 33, 143, 255}}, {{255, 255, 255, 255}, {117, 10, 174, 255}},
    {{255, 255, 255, 255}, {152, 15, 22, 255}},  {{255, 255, 255, 255}, {208, 58, 27, 255}},
    {{255, 255, 255, 255}, {205, 82, 0, 255}},   {{255, 216, 1, 255}, {49, 18, 2, 255}},
};

} // namespace

eng::Node* Find(eng::Node* parent, const std::string& name) { return ns_bgame_qz_game::FindNear(parent, name); }

eng::Sprite* FrameSprite(const std::string& frame) { return ns_bgame_qz_game::FrameSpriteOrEmpty(frame, "BaccaVudu"); }

bool SetFrame(eng::Sprite* sprite, const std::string& frame)
{
    // The frame is looked up before anything is touched, so a failed call leaves the old picture
    // in place.
    eng::SpriteFrame* found = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    if (!sprite || !found)
        return false;
    sprite->setSpriteFrame(found);
    return true;
}

std::string Text(int line) { return QZGameText::getInstance()->GetTextString(kGameId, line); }

void Toast(const std::string& text) { BaseLogic::getInstance()->ShowToast(text); }

void Sound(const char* file) { AudioMgr::getInstance()->playEffect(file); }

SkeletonAnimationExtends* Skeleton(const std::string& name)
{
    return SkeletonAnimationExtends::createWithBinaryFile(name + ".skel", name + ".atlas");
}

void PlayOnce(SkeletonAnimationExtends* skeleton, const std::string& animation, const std::function<void()>& done)
{
    if (!skeleton) {
        if (done)
            done();
        return;
    }
    eng::spine::TrackEntry* entry = skeleton->setAnimation(0, animation, false);
    // No track entry means nothing will ever complete, so the callback runs now, just as without a
    // skeleton.
    if (!entry) {
        if (done)
            done();
        return;
    }
    // An empty callback gets no listener, since calling an empty std::function throws. The lambda
    // holds its own copy, as the caller's object may be gone when the track ends.
    if (done)
        skeleton->setTrackCompleteListener(entry, [done](eng::spine::TrackEntry*) { done(); });
}

eng::Label* ChipLabel(int chipIndex, float size)
{
    eng::Label* label = eng::Label::createWithTTF("", "images/arialbd.ttf", size);
    // An index outside 0..9 takes row 0: both 12 and -1 give the first colours.
    const ChipColour& colour = kChipColours[chipIndex >= 0 && chipIndex < 10 ? chipIndex : 0];
    label->setTextColor(colour.text);
    label->enableOutline(colour.outline, 2);
    return label;
}

eng::Vec2 ToNode(eng::Node* node, const eng::Vec2& world) { return node ? node->convertToNodeSpace(world) : world; }

eng::Vec2 WorldOf(eng::Node* node)
{
    // A node's position is given in its parent's space, so the parent does the conversion. A null
    // node or one without a parent yields (0, 0).
    return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : eng::Vec2();
}

eng::Size WinSize() { return eng::Director::getInstance()->getWinSize(); }

} // namespace ns_bacca_vudu::ui
