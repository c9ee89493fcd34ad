#pragma once

// Fills the lobby's slots of the profile windows.
void RegisterLobbyProfileServices();
