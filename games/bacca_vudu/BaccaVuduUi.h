#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace eng {
class Node;
class Sprite;
class Label;
} // namespace eng

class SkeletonAnimationExtends;

// Small helpers of the bacca-vudu widgets.
namespace ns_bacca_vudu::ui {

constexpr int kGameId = 1000;

// The first node of that name below `parent`, searched depth first (null when none).
eng::Node* Find(eng::Node* parent, const std::string& name);
template <typename T>
T* FindAs(eng::Node* parent, const std::string& name)
{
    return dynamic_cast<T*>(Find(parent, name));
}
// A sprite of a sprite frame; an empty sprite (logged) when the frame is missing.
eng::Sprite* FrameSprite(const std::string& frame);
// Shows another sprite frame on a sprite; false (nothing changed) when the frame is missing.
bool SetFrame(eng::Sprite* sprite, const std::string& frame);
// A line of the game's texts.
std::string Text(int line);
void Toast(const std::string& text);
void Sound(const char* file);
// A skeleton "<name>.skel" with "<name>.atlas"; null (logged) when it cannot be made.
SkeletonAnimationExtends* Skeleton(const std::string& name);
// Plays `animation` once and calls `done` when it completes; with no skeleton `done` runs at
// once so that a chain never stalls.
void PlayOnce(SkeletonAnimationExtends* skeleton, const std::string& animation, const std::function<void()>& done);
// A label of the bold font with a text colour and an outline.
eng::Label* ChipLabel(int chipIndex, float size);
// A position in the world turned into a node's space.
eng::Vec2 ToNode(eng::Node* node, const eng::Vec2& world);
eng::Vec2 WorldOf(eng::Node* node);
eng::Size WinSize();

} // namespace ns_bacca_vudu::ui
