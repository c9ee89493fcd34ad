#pragma once

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Node.h"

namespace ns_crash_game {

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

// A bitmap-font label; a system-font one when the font cannot be read.
inline eng::Label* FontLabel(const std::string& fnt, const std::string& text)
{
    if (eng::Label* label = eng::Label::createWithBitmapFont(fnt, text))
        return label;
    return eng::Label::createWithSystemFont(text, "Arial", 20);
}

} // namespace ns_crash_game
