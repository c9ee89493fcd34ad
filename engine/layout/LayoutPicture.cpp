/*
 * Resolves a layout picture, either a frame in a sprite sheet or a plain image file, and shows it
 * on an existing node. applyLayoutPicture first asks layoutPictureExists, which loads the sheet on
 * the way, so the frame can be found by the time the node is touched.
 */
#include "engine/layout/LayoutPicture.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/files/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace eng {

void loadLayoutPictureSheet(const LayoutPicture& picture)
{
    // A frame without a plist relies on its sheet being in the frame cache already.
    if (!picture.isFrame() || picture.plist.empty())
        return;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (!cache->isSpriteFramesWithFileLoaded(picture.plist))
        cache->addSpriteFramesWithFile(picture.plist);
}

bool layoutPictureExists(const LayoutPicture& picture)
{
    if (picture.empty())
        return false;
    if (!picture.isFrame())
        return Files::getInstance()->isFileExist(picture.file);
    // The frame can be looked up by name only once its sheet is in the cache.
    loadLayoutPictureSheet(picture);
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(picture.frame) != nullptr;
}

void applyLayoutPicture(Node* node, const LayoutPicture& picture)
{
    if (!node || !layoutPictureExists(picture))
        return;
    auto type = picture.isFrame() ? ui::Widget::TextureResType::PLIST : ui::Widget::TextureResType::LOCAL;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (picture.isFrame())
            sprite->setSpriteFrame(picture.frame);
        else if (Texture2D* texture = TextureCache::getInstance()->addImage(picture.file)) {
            sprite->setTexture(texture);
            // The rect is reset to the whole image, since the sprite may have shown a frame or a
            // picture of another size: a 64x32 texture gives the rect 0, 0, 64, 32.
            sprite->setTextureRect(Rect(Vec2(), texture->getContentSize()));
        }
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        image->loadTexture(picture.name(), type);
    } else if (auto* button = dynamic_cast<ui::Button*>(node)) {
        button->loadTextureNormal(picture.name(), type);
    }
}

} // namespace eng
