#pragma once

// Fills the registration points of the scene, the framework and the lobby services with the
// lobby controller, the message box and the toast. Called once at start-up.
void RegisterLobbyServices();
