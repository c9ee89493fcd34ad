/*
 * Stores factories and help-window openers in the function slots of LobbyServices, so code
 * elsewhere can open these windows without including their classes. The create slots return an
 * autoreleased window, which the caller must attach or retain before the pool drains. The two show
 * slots attach the window themselves and return nothing. A slot does nothing until
 * RegisterLobbyShellWindows has run.
 */
#include "lobby/shell/LobbyShellWindows.h"

#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyGameHelp.h"
#include "lobby/shell/LobbyLudoHelp.h"
#include "lobby/shell/LobbyLudoRoomList.h"
#include "lobby/shell/LobbyMoreFun.h"
#include "lobby/shell/LobbyRoomList.h"
#include "lobby/shell/LobbySetting.h"
#include "lobby/shell/LobbyWeekCardGuideLayer.h"

namespace {
// A new window handed over autoreleased, as the slots return it.
template <typename T>
eng::Node* handOver(T* window)
{
    window->autorelease();
    return window;
}
} // namespace

void RegisterLobbyShellWindows()
{
    LobbyServices& s = LobbyServices::Get();
    s.createLobbyRoomList = [](int gameId) { return handOver(new LobbyRoomList(gameId)); };
    s.createLobbyLudoRoomList = [](int gameId) { return handOver(new LobbyLudoRoomList(gameId)); };
    s.createLobbySetting = [] { return handOver(new LobbySetting()); };
    s.createLobbyMoreFun = [] { return handOver(new LobbyMoreFun()); };
    s.createLobbyGameHelp = [](int fromGame) {
        auto* book = new LobbyGameHelp();
        book->m_iFromGame = fromGame;
        return handOver(book);
    };
    s.createLobbyWeekCardGuideLayer = [](const std::function<void()>& closed) {
        return handOver(new LobbyWeekCardGuideLayer(closed));
    };
    // In a game the book opens on that game's page.
    s.showGameHelp = [](TKGameLayer* view, const std::string& name, int zOrder, int gameId) {
        // The node name doubles as the guard against a second copy: a repeated request while the
        // book is up ends here.
        if (!view || view->getChildByName(name))
            return;
        auto* book = new LobbyGameHelp();
        book->m_iFromGame = 1;
        book->setName(name);
        view->addChild(book, zOrder);
        // Game 101 opens page 1, game 1000 page 2, another id page 0.
        book->showLayer(gameId == 101 ? 1 : gameId == 1000 ? 2 : 0);
        // The view holds its own reference after addChild, so dropping the one from new leaves the
        // view as owner.
        book->release();
    };
    s.showLudoHelp = [](TKGameLayer* view, const std::string& name, int zOrder) {
        if (!view || view->getChildByName(name))
            return;
        auto* help = new LobbyLudoHelp();
        help->setName(name);
        view->addChild(help, zOrder);
        help->release();
    };
}
