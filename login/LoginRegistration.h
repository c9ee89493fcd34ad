#pragma once

// Fills the scene's registration point for the login screen.
void RegisterLoginServices();
