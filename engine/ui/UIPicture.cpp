/*
 * Turns a picture name into a sprite frame, puts it into a nine-slice renderer and fits that
 * renderer to a widget's size. Callers keep the texture size that loadPicture hands back and pass
 * it to fitPicture whenever the widget size changes.
 */
#include "engine/ui/UIPicture.h"


#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"

namespace eng::ui {

namespace {

SpriteFrame* findFrame(const std::string& name, Widget::TextureResType type)
{
    // For PLIST the name is that of a cached sprite frame; any other type is treated as an image
    // file, whose whole area becomes the frame.
    if (type == Widget::TextureResType::PLIST)
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (!texture)
        return nullptr;
    return SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

void logMissingOnce(const std::string& name)
{
    if (firstReport("picture:" + name))
        log("widget: missing picture \"%s\"", name.c_str());
}

} // namespace

Scale9Sprite* createPictureRenderer()
{
    Scale9Sprite* renderer = Scale9Sprite::create();
    renderer->setScale9Enabled(false);
    return renderer;
}

bool loadPicture(Scale9Sprite* renderer, const std::string& name, Widget::TextureResType type, Size& textureSize)
{
    SpriteFrame* frame = name.empty() ? nullptr : findFrame(name, type);
    if (!frame) {
        // An empty name is a normal way to clear the picture and is not logged.
        if (!name.empty())
            logMissingOnce(name);
        textureSize = Size();
        renderer->setSpriteFrame(SpriteFrame::createWithTexture(nullptr, Rect()));
        renderer->setContentSize(Size());
        return false;
    }
    renderer->setSpriteFrame(frame);
    textureSize = frame->getOriginalSize();
    renderer->setContentSize(textureSize);
    return true;
}

void fitPicture(Scale9Sprite* renderer, const Size& textureSize, const Size& size, bool scale9)
{
    if (scale9) {
        // Undoes a scale left by an earlier plain fit, which would otherwise multiply the
        // stretched size.
        renderer->setScale(1.0f);
        renderer->setContentSize(size);
        return;
    }
    renderer->setContentSize(textureSize);
    // A 50 by 20 picture on a 100 by 60 widget gets scales 2 and 3. A zero texture side keeps
    // scale 1, avoiding a division by zero.
    float sx = textureSize.width > 0 ? size.width / textureSize.width : 1.0f;
    float sy = textureSize.height > 0 ? size.height / textureSize.height : 1.0f;
    renderer->setScale(sx, sy);
}

} // namespace eng::ui
