#pragma once

// Fills the lobby's slots of the leaderboard window, the rank badge and the send-coins window.
void RegisterRankAndSendWindows();
