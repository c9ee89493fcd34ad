/*
 * Forwards node look-up, sprite, sound and window-size requests to the shared framework, and adds
 * the file naming and logging for skeletons. The functions keep no state, so they can be called in
 * any order.
 */
#include "games/lucky_football/LuckyFootballUi.h"

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/spine/AnimationState.h"
#include "framework/AudioMgr.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_lucky_football::ui {

eng::Node* Find(eng::Node* parent, const std::string& name) { return ns_bgame_qz_game::FindNear(parent, name); }

SkeletonAnimationExtends* Skeleton(const std::string& name, bool autoRemove)
{
    // One base name serves both files: "ball" loads "ball.skel" and "ball.atlas". Callers have to
    // check the result for null.
    SkeletonAnimationExtends* skeleton =
        SkeletonAnimationExtends::createWithBinaryFile(name + ".skel", name + ".atlas", 1, autoRemove);
    if (!skeleton)
        eng::log("LuckyFootball: skeleton [%s] missing", name.c_str());
    return skeleton;
}

eng::Sprite* FrameSprite(const std::string& frame) { return ns_bgame_qz_game::FrameSpriteOrEmpty(frame, "LuckyFootball"); }

bool Completed(const void* entry, const std::string& animation)
{
    // The cast is unchecked: entry must be null or point to a spine TrackEntry. Null gives false.
    const auto* track = static_cast<const eng::spine::TrackEntry*>(entry);
    return track && track->getAnimationName() == animation;
}

void Sound(const char* file) { AudioMgr::getInstance()->playEffect(file, false); }

eng::Size WinSize() { return eng::Director::getInstance()->getWinSize(); }

} // namespace ns_lucky_football::ui
