#pragma once

// Fills the lobby's window slots with the shell's own windows: the room lists, the settings,
// the rules book, the drop-down menu and the week-card guide.
void RegisterLobbyShellWindows();
