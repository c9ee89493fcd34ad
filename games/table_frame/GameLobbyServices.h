#pragma once

#include <functional>
#include <string>

class IGameBaseCallBack;
class TKGameLayer;

namespace eng {
class Node;
}

// What the table games ask of the lobby (controller, rules book, shop, activities). The lobby
// fills the slots when it is built; every slot is empty by default and an empty slot gives the
// fallback named beside it. Header-only: the games call it without linking a lobby library.
// The lobby's LobbyServices extends it, and once that exists Get() answers its slots.
struct GameLobbyServices {
    // ---- lobby controller (LobbyLogic) ----
    // Opens the offer that fits the trigger and calls done(bought). Empty: done(false) at once.
    std::function<void(int trigger, const std::function<void(bool)>& done, bool flag, eng::Node* parent)>
        showGiftRechargeLayer;
    // 1 coins at the threshold, 2 no relief left, 0 requested. Empty: 2.
    std::function<int(int source)> judgeReliefMoneyStatus;
    // Clears the login data and shows the login screen. Empty: nothing.
    std::function<void()> onLogout;
    // LobbyLayer's back-from-a-game entry of its automatic events := 1. Empty: nothing.
    std::function<void()> setBackFromGame;
    // The rule window of a game (LobbyGameHelp, in-game) on a view, named, at a z-order.
    // Empty: nothing.
    std::function<void(TKGameLayer* view, const std::string& name, int zOrder, int gameId)> showGameHelp;
    // The Ludo rules (LobbyLudoHelp) on a view, named, at a z-order; nothing when the view
    // already has a child of that name. Empty: nothing.
    std::function<void(TKGameLayer* view, const std::string& name, int zOrder)> showLudoHelp;

    // ---- shop ----
    // The shop window (LobbyShopLayer) over a view at z-order 300, in-game, calling back
    // through the view's interface (a table or betting view). Empty: nothing.
    std::function<void(TKGameLayer* view, IGameBaseCallBack* callback)> openShop;
    // The VIP gift window (LobbyVipGiftLayer) of a level over a view at z-order 300. Empty: nothing.
    std::function<void(TKGameLayer* view, int level)> openVipGift;

    // ---- activities ----
    // The daily-task window (LobbyDailyTaskLayer) on a view, named "LobbyDailyTaskLayer", at
    // z-order 300, opened in a game with the view's interface (a table or betting view). Empty: nothing.
    std::function<void(TKGameLayer* view, IGameBaseCallBack* callback)> openDailyTask;
    // Daily-task window: rebuild its rows from the user model. Empty: nothing.
    std::function<void()> onRecvGetNewDailyTask;
    // The bingo window (LobbyBingoLayer) as a child of parent, named "LobbyBingoLayer", with its
    // jumps into games forbidden; `closed` runs when the player closes it. Empty: nothing opens.
    std::function<void(eng::Node* parent, const std::function<void()>& closed)> openBingo;
    // Closes that window without running its `closed`. Empty: the window is removed.
    std::function<void(eng::Node* window)> closeBingo;
    // LobbyLayer's exchange entry of its automatic events := 1. Empty: nothing.
    std::function<void()> setExchangeEventAuto;

    // The slots in use: those of the lobby's LobbyServices once it is made, else a set of empty slots.
    static GameLobbyServices& Get() { return *InUse(); }
    // Empties every slot in use.
    static void Reset() { Get() = GameLobbyServices(); }
    // The lobby's services answer from now on (LobbyServices calls it when it is made).
    static void Use(GameLobbyServices& slots) { InUse() = &slots; }

    // Callers with the fallbacks.
    static int JudgeReliefMoneyStatus(int source)
    {
        return Get().judgeReliefMoneyStatus ? Get().judgeReliefMoneyStatus(source) : 2;
    }
    static void ShowGiftRechargeLayer(int trigger, const std::function<void(bool)>& done, bool flag,
                                      eng::Node* parent)
    {
        if (Get().showGiftRechargeLayer)
            Get().showGiftRechargeLayer(trigger, done, flag, parent);
        else if (done)
            done(false);
    }

private:
    static GameLobbyServices*& InUse()
    {
        static GameLobbyServices s_empty;
        static GameLobbyServices* s_inUse = &s_empty;
        return s_inUse;
    }
};
