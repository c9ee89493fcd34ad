#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace eng {
class Node;
class Sprite;
} // namespace eng

class SkeletonAnimationExtends;

// Small helpers of the lucky-football widgets.
namespace ns_lucky_football::ui {

// The first node of that name below `parent`, searched depth first (null when none).
eng::Node* Find(eng::Node* parent, const std::string& name);
template <typename T>
T* FindAs(eng::Node* parent, const std::string& name)
{
    return dynamic_cast<T*>(Find(parent, name));
}
// A skeleton "<name>.skel" with "<name>.atlas" at scale 1; null (logged) when it cannot be made.
SkeletonAnimationExtends* Skeleton(const std::string& name, bool autoRemove);
// A sprite of a sprite frame; an empty sprite (logged) when the frame is missing.
eng::Sprite* FrameSprite(const std::string& frame);
// True when the completed entry plays `animation`.
bool Completed(const void* entry, const std::string& animation);
void Sound(const char* file);
eng::Size WinSize();

} // namespace ns_lucky_football::ui
