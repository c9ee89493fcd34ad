#pragma once

#include <string>

#include "scene/SkeletonAnimationExtends.h"

namespace ns_ludo {

// An animation of "spine/<name>.skel" and ".atlas" at scale 1 added to parent, playing `first`
// once and then `loop` forever (none when empty), advanced by 0 so its first frame is right.
// Null (nothing added) when the files are missing.
inline SkeletonAnimationExtends* addSpine(eng::Node* parent, const std::string& name, bool autoRemove,
                                          const std::string& first, const std::string& loop, int z = 0)
{
    if (!parent)
        return nullptr;
    SkeletonAnimationExtends* ani = SkeletonAnimationExtends::createWithBinaryFile(
        "spine/" + name + ".skel", "spine/" + name + ".atlas", 1, autoRemove);
    if (!ani)
        return nullptr;
    parent->addChild(ani, z);
    if (!first.empty())
        ani->setAnimation(0, first, false);
    if (!loop.empty())
        ani->addAnimation(0, loop, true);
    ani->update(0);
    return ani;
}

} // namespace ns_ludo
