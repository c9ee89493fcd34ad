#pragma once

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Node.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace eng {
class Sprite;
}

namespace ns_bgame_qz_game {

// The first node of the name under parent, searched depth first; null when none.
inline eng::Node* FindIn(eng::Node* parent, const std::string& name)
{
    if (!parent)
        return nullptr;
    for (eng::Node* child : parent->getChildren()) {
        if (child->getName() == name)
            return child;
        if (eng::Node* found = FindIn(child, name))
            return found;
    }
    return nullptr;
}

template <typename T>
T* FindAs(eng::Node* parent, const std::string& name)
{
    return dynamic_cast<T*>(FindIn(parent, name));
}

// The node of the name among parent's children first, then below each child in turn; null when none.
eng::Node* FindNear(eng::Node* parent, const std::string& name);
template <typename T>
T* FindNearAs(eng::Node* parent, const std::string& name)
{
    return dynamic_cast<T*>(FindNear(parent, name));
}

// A sprite of a sprite frame; an empty sprite when the frame is missing, logged under the game's tag.
eng::Sprite* FrameSpriteOrEmpty(const std::string& frame, const char* tag);

// A bitmap-font label; a system-font one when the font cannot be read.
inline eng::Label* FontLabel(const std::string& fnt, const std::string& text)
{
    if (eng::Label* label = eng::Label::createWithBitmapFont(fnt, text))
        return label;
    return eng::Label::createWithSystemFont(text, "Arial", 20);
}

// Sets the text of a text, bitmap-font text or label node; false for any other node.
inline bool SetNodeText(eng::Node* node, const std::string& text)
{
    if (auto* bm = dynamic_cast<eng::ui::TextBMFont*>(node))
        bm->setString(text);
    else if (auto* plain = dynamic_cast<eng::ui::Text*>(node))
        plain->setString(text);
    else if (auto* label = dynamic_cast<eng::Label*>(node))
        label->setString(text);
    else
        return false;
    return true;
}

// The text of such a node; empty for any other node.
inline std::string NodeText(eng::Node* node)
{
    if (auto* bm = dynamic_cast<eng::ui::TextBMFont*>(node))
        return bm->getString();
    if (auto* plain = dynamic_cast<eng::ui::Text*>(node))
        return plain->getString();
    if (auto* label = dynamic_cast<eng::Label*>(node))
        return label->getString();
    return std::string();
}

// "spine/<name>.skel" with its ".atlas"; null when it cannot be read.
inline eng::spine::SkeletonAnimation* SpineSkeleton(const std::string& name)
{
    const std::string base = "spine/" + name;
    return eng::spine::SkeletonAnimation::createWithBinaryFile(base + ".skel", base + ".atlas", 1);
}

// Plays one animation once under parent and removes the skeleton at its end; the skeleton or null.
inline eng::spine::SkeletonAnimation* PlaySpineOnce(eng::Node* parent, const std::string& name,
                                                    const std::string& animation, eng::Vec2 at, int z = 0)
{
    if (!parent)
        return nullptr;
    eng::spine::SkeletonAnimation* ani = SpineSkeleton(name);
    if (!ani)
        return nullptr;
    ani->setPosition(at);
    ani->setAnimation(0, animation, false);
    ani->setCompleteListener([ani](eng::spine::TrackEntry*) { ani->runAction(eng::RemoveSelf::create()); });
    parent->addChild(ani, z);
    return ani;
}

} // namespace ns_bgame_qz_game
