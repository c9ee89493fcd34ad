#pragma once

namespace ns_klong {

// Portrait and landscape of the solitaire tables, stored per game.
namespace Klong_Orientation {

// The window frame is portrait (its width does not exceed its height).
bool IsPortraitFrame();
// Kind 2: to the stored orientation; 1: from landscape to portrait; 0: to the other one. Kinds 0
// and 2 store the new orientation. Returns the new orientation (1 portrait, 0 landscape), or -1
// when nothing changed.
int ChangeScreen(int game, int kind);
// Turns the device back to portrait when the frame is landscape.
void ToPortraitIfLandscape();

} // namespace Klong_Orientation

} // namespace ns_klong
