#include "lobby/social/SocialRankRegistration.h"

#include "lobby/LobbyServices.h"
#include "lobby/social/LobbyRanklayer.h"
#include "lobby/social/LobbySendMainWin.h"
#include "lobby/social/LobbySmallRank.h"

void RegisterRankAndSendWindows()
{
    LobbyServices& lobby = LobbyServices::Get();
    lobby.createLobbyRanklayer = [](int rankType) -> eng::Node* {
        auto* window = new LobbyRanklayer(rankType == LOBBY_RANK_COIN ? LOBBY_RANK_COIN : LOBBY_RANK_VIP);
        window->autorelease();
        return window;
    };
    lobby.createLobbySmallRank = [](int mode) -> eng::Node* {
        LobbySmallRank* rank = LobbySmallRank::create();
        rank->m_iVipList = mode;
        return rank;
    };
    lobby.refreshLobbySmallRank = [](eng::Node* node) {
        if (auto* rank = dynamic_cast<LobbySmallRank*>(node))
            rank->RefreshUI();
    };
    lobby.createLobbySendMainWin = []() -> eng::Node* { return NewLobbyWindow<LobbySendMainWin>(); };
}
