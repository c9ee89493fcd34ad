#include "lobby/social/SocialInviteRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/social/LobbyInviteActLayer.h"
#include "lobby/social/LobbyKOLInviteLayer.h"

namespace {
// A window of the lobby; opened by the pop-up chain, its close lets the chain go on.
template <typename Window>
eng::Node* CreateChained(bool autoOpen)
{
    Window* window = NewLobbyWindow<Window>();
    window->m_bNotifyLobbyOnClose = autoOpen;
    return window;
}
} // namespace

void RegisterInviteWindows()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobbyInviteActLayer = &CreateChained<LobbyInviteActLayer>;
    lobby.createLobbyKOLInviteLayer = &CreateChained<LobbyKOLInviteLayer>;
}
