#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng::test {

// Puts a frame of the given size into the sprite-frame cache, on an image-less texture of its own.
void addSheetFrame(const std::string& name, Size size);
void addSheetFrames(const std::vector<std::string>& names, Size size);

// Loads the shipped sheets the app adds at its start and in the lobby loading, as every lobby
// window and game finds them.
void addLobbySheets();
// Loads shipped sheets of res/.
void addSheets(const std::vector<std::string>& plists);

} // namespace eng::test
