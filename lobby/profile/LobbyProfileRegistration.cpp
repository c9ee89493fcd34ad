#include "lobby/profile/LobbyProfileRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/profile/LobbyAccMgr.h"
#include "lobby/profile/LobbyAccSetPwd.h"

void RegisterProfileServices()
{
    LobbyServices& s = LobbyServices::Get();
    s.createLobbyAccMgr = []() -> eng::Node* {
        auto* window = new LobbyAccMgr();
        window->autorelease();
        return window;
    };
    s.createLobbyAccSetPwd = [](bool guideMode) -> eng::Node* {
        auto* window = new LobbyAccSetPwd();
        window->m_bGuideMode = guideMode;
        window->autorelease();
        return window;
    };
}
