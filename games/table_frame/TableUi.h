#pragma once

#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"

// Small lookups of the table games' windows built from layouts.
namespace tableui {

// A direct child by name; null for a null parent.
inline eng::Node* child(eng::Node* parent, const std::string& name)
{
    return parent ? parent->getChildByName(name) : nullptr;
}

template <class T>
T* childAs(eng::Node* parent, const std::string& name)
{
    return dynamic_cast<T*>(child(parent, name));
}

// The first node of that name below root, depth first.
inline eng::Node* findNode(eng::Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    if (eng::Node* found = root->getChildByName(name))
        return found;
    for (eng::Node* c : root->getChildren())
        if (eng::Node* found = findNode(c, name))
            return found;
    return nullptr;
}

// A sprite or image shows a sprite frame by name.
inline void showFrame(eng::Node* node, const std::string& frame)
{
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node))
        sprite->setSpriteFrame(frame);
    else if (auto* image = dynamic_cast<eng::ui::ImageView*>(node))
        image->loadTexture(frame, eng::ui::Widget::TextureResType::PLIST);
}

inline void setText(eng::Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<eng::ui::Text*>(node))
        label->setString(text);
    else if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(node))
        bitmap->setString(text);
}

inline std::string textOf(const char* field, std::size_t size)
{
    std::size_t n = 0;
    while (n < size && field[n])
        ++n;
    return std::string(field, n);
}

// A widget's click calls fn; nothing for a missing widget.
template <class Fn>
void onClick(eng::Node* node, Fn fn)
{
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node)) {
        widget->setTouchEnabled(true);
        widget->addClickEventListener(fn);
    }
}

} // namespace tableui
