#pragma once

// Fills the slots of the invitation activity and the KOL code window.
void RegisterInviteWindows();
