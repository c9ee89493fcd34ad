#include "support/SheetFrames.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"

namespace eng::test {

void addSheetFrame(const std::string& name, Size size)
{
    Texture2D* texture = TextureCache::getInstance()->addTexture("sheet-frame:" + name, size);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)), name);
}

void addSheetFrames(const std::vector<std::string>& names, Size size)
{
    for (const std::string& name : names)
        addSheetFrame(name, size);
}

} // namespace eng::test
