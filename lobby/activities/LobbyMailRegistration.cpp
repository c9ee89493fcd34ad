/*
 * Connects the lobby's window slots and the rate prompts of two games to concrete window classes,
 * so that callers can open these windows through the slots alone. It has to run before any of the
 * slots is called.
 */
#include "lobby/activities/LobbyMailRegistration.h"

#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyCDKeyLayer.h"
#include "lobby/activities/LobbyFeedbackListLayer.h"
#include "lobby/activities/LobbyFeedbackMainLayer.h"
#include "lobby/activities/LobbyMailLayer.h"

void RegisterLobbyMailServices()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobbyCDKeyLayer = [] { return NewLobbyWindow<LobbyCDKeyLayer>(); };
    lobby.createLobbyMailLayer = [] { return NewLobbyWindow<LobbyMailLayer>(); };
    // Resets a static of the class, so it works with no mailbox open.
    lobby.resetMailRefreshTime = [] { LobbyMailLayer::s_iLastRefreshTime = 0; };
    lobby.createLobbyFeedbackMainLayer = [] { return NewLobbyWindow<LobbyFeedbackMainLayer>(); };
    lobby.createLobbyFeedbackListLayer = [] { return NewLobbyWindow<LobbyFeedbackListLayer>(); };
    // Both games' rate prompts open the same window class as the lobby's main feedback slot.
    ns_vudu_classic::DevaDariviz_GameView::s_createRatePrompt = [] { return NewLobbyWindow<LobbyFeedbackMainLayer>(); };
    ns_vudu_plus::VuduPlus_GameView::s_createRatePrompt = [] { return NewLobbyWindow<LobbyFeedbackMainLayer>(); };
}
