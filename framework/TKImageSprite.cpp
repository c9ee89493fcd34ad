#include "framework/TKImageSprite.h"

#include "framework/TKGameLayer.h"

TKImageSprite* TKImageSprite::spriteWithFile(const char* file, TKGameLayer* layer)
{
    if (!file)
        return nullptr;
    auto* sprite = new TKImageSprite();
    if (!sprite->initWithFile(file)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    if (layer)
        layer->AddTextureNoLoad(file);
    return sprite;
}
