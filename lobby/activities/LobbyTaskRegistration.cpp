/*
 * Points the lobby's slots for the daily sign-in, daily tasks and task guide at window factories
 * and static functions. No window is created here; that happens when a slot is called, which must
 * come after this registration.
 */
#include "lobby/activities/LobbyTaskRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyDailySignLayer.h"
#include "lobby/activities/LobbyDailyTaskLayer.h"
#include "lobby/activities/LobbyTaskGuide.h"

void RegisterLobbyTaskWindows()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobbyDailySignLayer = &NewLobbyWindow<LobbyDailySignLayer>;
    lobby.createLobbyDailyTaskLayer = &NewLobbyWindow<LobbyDailyTaskLayer>;
    lobby.openDailyTask = &LobbyDailyTaskLayer::OpenInGame;
    lobby.onRecvGetNewDailyTask = &LobbyDailyTaskLayer::RefreshShown;
    lobby.createLobbyTaskGuide = &NewLobbyWindow<LobbyTaskGuide>;
    lobby.checkLobbyTaskGuide = &LobbyTaskGuide::ShouldShowToday;
}
