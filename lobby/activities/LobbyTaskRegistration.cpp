#include "lobby/activities/LobbyTaskRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyDailySignLayer.h"
#include "lobby/activities/LobbyDailyTaskLayer.h"
#include "lobby/activities/LobbyTaskGuide.h"

namespace {
template <typename Window>
eng::Node* created()
{
    auto* window = new Window();
    window->autorelease();
    return window;
}
} // namespace

void RegisterLobbyTaskWindows()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobbyDailySignLayer = &created<LobbyDailySignLayer>;
    lobby.createLobbyDailyTaskLayer = &created<LobbyDailyTaskLayer>;
    lobby.openDailyTask = &LobbyDailyTaskLayer::OpenInGame;
    lobby.onRecvGetNewDailyTask = &LobbyDailyTaskLayer::RefreshShown;
    lobby.createLobbyTaskGuide = &created<LobbyTaskGuide>;
    lobby.checkLobbyTaskGuide = &LobbyTaskGuide::ShouldShowToday;
}
