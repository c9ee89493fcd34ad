/*
 * Gives the lobby factory functions for the chat strip and chat window, so it can create them
 * without including their classes.
 */
#include "lobby/social/ChatWindowsRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/social/Lobby_ChatLayer.h"
#include "lobby/social/Lobby_SmallChatLayer.h"

void RegisterWorldChatWindows()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobby_SmallChatLayer = []() -> eng::Node* { return Lobby_SmallChatLayer::create(); };
    lobby.createLobby_ChatLayer = []() -> eng::Node* { return Lobby_ChatLayer::create(); };
}
