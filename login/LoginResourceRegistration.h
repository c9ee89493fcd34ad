#pragma once

// Fills the registration points of the lobby and the scene with the game download window and
// the background download. Called once at start-up, after the lobby's own registration.
void RegisterLoginResourceServices();
