#include "lobby/profile/LobbyProfileRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/profile/LobbyPersonFixConfirm.h"

void RegisterLobbyProfileServices()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobbyPersonFixConfirm = []() -> eng::Node* { return LobbyPersonFixConfirm::create(); };
}
