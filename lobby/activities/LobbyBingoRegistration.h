#pragma once

// Fills the lobby's and the table games' bingo slots (window creator, opening over a result
// screen and its close).
void RegisterBingoWindows();
