#pragma once

// Fills the lobby's slots of the profile and account windows.
void RegisterProfileServices();
