#pragma once

// Fills the slots of the daily sign-in, the daily tasks and the task guide.
void RegisterLobbyTaskWindows();
