#include "lobby/activities/LobbyMailRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyCDKeyLayer.h"
#include "lobby/activities/LobbyMailLayer.h"

namespace {
// A new window handed over as create() gives it.
template <typename Window>
eng::Node* created()
{
    auto* window = new Window();
    window->autorelease();
    return window;
}
} // namespace

void RegisterLobbyMailServices()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobbyCDKeyLayer = [] { return created<LobbyCDKeyLayer>(); };
    lobby.createLobbyMailLayer = [] { return created<LobbyMailLayer>(); };
    lobby.resetMailRefreshTime = [] { LobbyMailLayer::s_iLastRefreshTime = 0; };
}
