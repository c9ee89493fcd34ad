#pragma once

// Fills the lobby slots of the profile and account windows.
void RegisterProfileServices();
