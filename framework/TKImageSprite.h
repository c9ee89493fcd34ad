#pragma once

#include "engine/2d/Sprite.h"

class TKGameLayer;

// A sprite made from an image file whose texture is counted for a layer.
class TKImageSprite : public eng::Sprite {
public:
    // Autoreleased, or null when the image cannot be loaded. A non-null layer counts the
    // texture (AddTextureNoLoad) once the sprite is made.
    static TKImageSprite* spriteWithFile(const char* file, TKGameLayer* layer);
};
