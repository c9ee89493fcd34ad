#include "games/lucky_football/LuckyFootballUi.h"

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/spine/AnimationState.h"
#include "framework/AudioMgr.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_lucky_football::ui {

eng::Node* Find(eng::Node* parent, const std::string& name)
{
    if (!parent)
        return nullptr;
    if (eng::Node* direct = parent->getChildByName(name))
        return direct;
    for (eng::Node* child : parent->getChildren())
        if (eng::Node* found = Find(child, name))
            return found;
    return nullptr;
}

SkeletonAnimationExtends* Skeleton(const std::string& name, bool autoRemove)
{
    SkeletonAnimationExtends* skeleton =
        SkeletonAnimationExtends::createWithBinaryFile(name + ".skel", name + ".atlas", 1, autoRemove);
    if (!skeleton)
        eng::log("LuckyFootball: skeleton [%s] missing", name.c_str());
    return skeleton;
}

eng::Sprite* FrameSprite(const std::string& frame)
{
    if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame))
            return sprite;
    eng::log("LuckyFootball: sprite frame [%s] missing", frame.c_str());
    return eng::Sprite::create();
}

bool Completed(const void* entry, const std::string& animation)
{
    const auto* track = static_cast<const eng::spine::TrackEntry*>(entry);
    return track && track->getAnimationName() == animation;
}

void Sound(const char* file) { AudioMgr::getInstance()->playEffect(file, false); }

eng::Size WinSize() { return eng::Director::getInstance()->getWinSize(); }

} // namespace ns_lucky_football::ui
