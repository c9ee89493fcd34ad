/*
 * Builds the node for one piece of a rich-text element: a system-font label for text, a sprite for
 * an image, and null for other element types or when the sprite can't be created.
 */
#include "engine/ui/RichTextRenderers.h"

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/RichText.h"

namespace eng::ui {

Node* createRichTextRenderer(RichElement* element, const std::string& text)
{
    if (element->getType() == RichElement::Type::TEXT) {
        auto* run = static_cast<RichElementText*>(element);
        Label* label = Label::createWithSystemFont(text, run->getFontName(), run->getFontSize());
        label->setTextColor(Color4B(element->getColor(), element->getOpacity()));
        return label;
    }
    if (element->getType() != RichElement::Type::IMAGE)
        return nullptr;
    auto* image = static_cast<RichElementImage*>(element);
    Sprite* sprite = image->getTextureType() == Widget::TextureResType::PLIST
                         ? Sprite::createWithSpriteFrameName(image->getFilePath())
                         : Sprite::create(image->getFilePath());
    if (!sprite)
        return nullptr;
    const Size& original = sprite->getContentSize();
    const Size& wanted = image->getSize();
    // A picture of 20 by 10 wanted at 40 by 30 gets scales 2 and 3; the check avoids dividing by
    // zero.
    if (original.width > 0 && original.height > 0)
        sprite->setScale(wanted.width / original.width, wanted.height / original.height);
    return sprite;
}

} // namespace eng::ui
