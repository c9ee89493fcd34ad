#pragma once

// Fills the lobby's slots of the mailbox, the redeem-code window and the feedback windows.
void RegisterLobbyMailServices();
