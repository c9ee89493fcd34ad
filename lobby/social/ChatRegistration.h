#pragma once

// Fills the slots of the world-chat client (Lobby_ChatManage) that the scene, the web client,
// the lobby and the login screen call.
void RegisterWorldChatServices();
