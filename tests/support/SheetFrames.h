#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng::test {

// Puts a frame of the given size into the sprite-frame cache, on an image-less texture of its own.
void addSheetFrame(const std::string& name, Size size);
void addSheetFrames(const std::vector<std::string>& names, Size size);

} // namespace eng::test
