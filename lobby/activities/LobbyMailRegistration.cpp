#include "lobby/activities/LobbyMailRegistration.h"

#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyCDKeyLayer.h"
#include "lobby/activities/LobbyFeedbackListLayer.h"
#include "lobby/activities/LobbyFeedbackMainLayer.h"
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
    lobby.createLobbyFeedbackMainLayer = [] { return created<LobbyFeedbackMainLayer>(); };
    lobby.createLobbyFeedbackListLayer = [] { return created<LobbyFeedbackListLayer>(); };
    ns_vudu_classic::DevaDariviz_GameView::s_createRatePrompt = [] { return created<LobbyFeedbackMainLayer>(); };
    ns_vudu_plus::VuduPlus_GameView::s_createRatePrompt = [] { return created<LobbyFeedbackMainLayer>(); };
}
