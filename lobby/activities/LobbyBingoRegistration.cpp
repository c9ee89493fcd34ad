/*
 * Puts three lambdas into the shared LobbyServices, so callers can create, open and close the
 * popup without knowing its class.
 */
#include "lobby/activities/LobbyBingoRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/activities/LobbyBingoLayer.h"

void RegisterBingoWindows()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobbyBingoLayer = []() -> eng::Node* { return NewLobbyWindow<LobbyBingoLayer>(); };
    lobby.openBingo = [](eng::Node* parent, const std::function<void()>& closed) {
        if (!parent)
            return;
        auto* window = new LobbyBingoLayer();
        window->setName("LobbyBingoLayer");
        // Set before addChild, as the cells copy the flag when the window enters.
        window->SetJumpEnable(false);
        window->m_exitCallback = closed;
        parent->addChild(window);
        window->release();
    };
    lobby.closeBingo = [](eng::Node* window) {
        // Emptied before removal, so onExit does not report a close made here.
        if (auto* bingo = dynamic_cast<LobbyBingoLayer*>(window))
            bingo->m_exitCallback = nullptr;
        if (window)
            window->removeFromParent();
    };
}
