#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Scale9Sprite;
}

namespace eng::ui {

// Puts a picture (file or sprite-frame name) into a nine-slice renderer. A missing picture
// empties the renderer, is logged once per name and gives false; textureSize gets the picture's size.
bool loadPicture(Scale9Sprite* renderer, const std::string& name, Widget::TextureResType type, Size& textureSize);

// Sizes the renderer to the widget: nine-slice stretches, a plain picture is scaled.
void fitPicture(Scale9Sprite* renderer, const Size& textureSize, const Size& size, bool scale9);

// A fresh renderer without picture.
Scale9Sprite* createPictureRenderer();

} // namespace eng::ui
