#pragma once

// Fills the lobby's slots of the world chat windows: the chat strip and the chat window.
void RegisterWorldChatWindows();
