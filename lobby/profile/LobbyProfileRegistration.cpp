#include "lobby/profile/LobbyProfileRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/profile/LobbyHomeLayer.h"
#include "lobby/profile/LobbyPersonFixConfirm.h"

void RegisterLobbyProfileServices()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobbyPersonFixConfirm = []() -> eng::Node* { return LobbyPersonFixConfirm::create(); };
    lobby.createLobbyHomeLayer = [](int tab) -> eng::Node* { return LobbyHomeLayer::create(tab); };
}
