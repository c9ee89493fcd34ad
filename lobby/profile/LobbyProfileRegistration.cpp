/*
 * Connects the lobby to the profile windows by filling slots with factory lambdas, so the lobby
 * can open them as plain nodes without including their headers. RegisterProfileServices has to run
 * before a slot is used. The decorate tab is wired in the same way through static slots of
 * LobbyHomeLayer.
 */
#include "lobby/profile/LobbyProfileRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/profile/LobbyAccMgr.h"
#include "lobby/profile/LobbyAccSetPwd.h"
#include "lobby/profile/LobbyDecorateLayer.h"
#include "lobby/profile/LobbyHomeLayer.h"
#include "lobby/profile/LobbyPersonFixConfirm.h"
#include "lobby/profile/LobbyPhoneLayer.h"

void RegisterProfileServices()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobbyAccMgr = []() -> eng::Node* { return NewLobbyWindow<LobbyAccMgr>(); };
    lobby.createLobbyAccSetPwd = [](bool guideMode) -> eng::Node* {
        LobbyAccSetPwd* window = NewLobbyWindow<LobbyAccSetPwd>();
        window->m_bGuideMode = guideMode;
        return window;
    };
    lobby.createLobbyPhoneLayer = [](int mode) -> eng::Node* {
        auto* phone = NewLobbyWindow<LobbyPhoneLayer>();
        // Assigned before the node is handed out, because onEnter reads the mode to choose titles,
        // buttons and prefill.
        phone->m_iPhoneMode = mode;
        return phone;
    };
    lobby.createLobbyPersonFixConfirm = []() -> eng::Node* { return LobbyPersonFixConfirm::create(); };
    lobby.createLobbyHomeLayer = [](int tab) -> eng::Node* { return LobbyHomeLayer::create(tab); };
    LobbyHomeLayer::s_decorateTab.create = []() -> eng::Node* { return LobbyDecorateLayer::create(); };
    LobbyHomeLayer::s_decorateTab.currentPage = [](eng::Node* tab) {
        auto* decorate = dynamic_cast<LobbyDecorateLayer*>(tab);
        // -1 stands for a null tab or one of another type, which keeps it apart from page 0.
        return decorate ? decorate->GetPage() : -1;
    };
    LobbyHomeLayer::s_decorateTab.changePage = [](eng::Node* tab, int page) {
        if (auto* decorate = dynamic_cast<LobbyDecorateLayer*>(tab))
            decorate->ChangePage(page);
    };
}
