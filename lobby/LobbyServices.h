#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/QZPropInfo.h"

class QZIGameCallBack;
class TKGameLayer;

namespace eng {
class Node;
}

// What the web API client, the models, the platform bridge and the games ask of the lobby
// (controller, shop, activities, world chat). The lobby fills the slots when it is built;
// every slot is empty by default and an empty slot gives the fallback named beside it.
// Header-only: the backend and the games call it without linking a lobby library.
struct LobbyServices {
    // ---- lobby controller (LobbyLogic) ----
    // Per-user stored settings under "<name>_<user id>", flushed. Empty: nothing stored.
    std::function<void(const char* name, int value)> setUserLocalDefaultInfoInt;
    std::function<void(const char* name, const std::string& value)> setUserLocalDefaultInfoString;
    // Opens the offer that fits the trigger and calls done(bought). Empty: done(false) at once.
    std::function<void(int trigger, const std::function<void(bool)>& done, bool flag, eng::Node* parent)>
        showGiftRechargeLayer;
    // 1 coins at the threshold, 2 no relief left, 0 requested. Empty: 2.
    std::function<int(int source)> judgeReliefMoneyStatus;
    // Relief reward pop-up. Empty: nothing.
    std::function<void(long long amount)> showLobbyReliefLayer;
    // Bulletin-list reply (web message 37). Empty: nothing.
    std::function<void(char* res, int len, int code)> handleSendGetLobbyBulletinReq;
    // Push-message token to the data model and the back end. Empty: nothing.
    std::function<void(const std::string& token)> uploadFirebaseToken;
    // Clears the login data and shows the login screen. Empty: nothing.
    std::function<void()> onLogout;
    // LobbyLayer's back-from-a-game entry of its automatic events := 1. Empty: nothing.
    std::function<void()> setBackFromGame;
    // The rule window of a game (LobbyGameHelp, in-game) on a view, named, at a z-order.
    // Empty: nothing.
    std::function<void(TKGameLayer* view, const std::string& name, int zOrder, int gameId)> showGameHelp;

    // ---- shop and purchases ----
    // Sends the stored Google Play purchase data (web message 16). Empty: nothing.
    std::function<void(bool)> sendGoogleData;
    // Stores the three texts of the last Google Play purchase. Empty: nothing.
    std::function<void(const std::string& first, const std::string& second, const std::string& third)>
        setGoogleDataRes;

    // The shop window (LobbyShopLayer) over a view at z-order 300, in-game, calling back
    // through the view's interface. Empty: nothing.
    std::function<void(TKGameLayer* view, QZIGameCallBack* callback)> openShop;
    // The VIP gift window (LobbyVipGiftLayer) of a level over a view at z-order 300. Empty: nothing.
    std::function<void(TKGameLayer* view, int level)> openVipGift;

    // ---- activities ----
    // The shared reward pop-up (LobbyGetRewardLayer): a coin amount (with its option) or items.
    struct RewardPopUp {
        int kind = 0;
        long long coins = 0;
        int option = 0;
        std::vector<QZPropInfo> items; // when not empty, shown instead of the coins
        int zOrder = 0;
        float autoCloseSeconds = 0; // 0: stays until closed
        std::function<void()> closed;
    };
    // Empty: nothing shown and `closed` runs at once.
    std::function<void(eng::Node* parent, const RewardPopUp& reward)> showReward;
    // The daily-task window (LobbyDailyTaskLayer) on a view, named "LobbyDailyTaskLayer", at
    // z-order 300, opened in a game with the view's interface. Empty: nothing.
    std::function<void(TKGameLayer* view, QZIGameCallBack* callback)> openDailyTask;
    // Daily-task window: rebuild its rows from the user model. Empty: nothing.
    std::function<void()> onRecvGetNewDailyTask;
    // The bingo window (LobbyBingoLayer) as a child of parent, named "LobbyBingoLayer", with its
    // jumps into games forbidden; `closed` runs when the player closes it. Empty: nothing opens.
    std::function<void(eng::Node* parent, const std::function<void()>& closed)> openBingo;
    // Closes that window without running its `closed`. Empty: the window is removed.
    std::function<void(eng::Node* window)> closeBingo;
    // LobbyLayer's exchange entry of its automatic events := 1. Empty: nothing.
    std::function<void()> setExchangeEventAuto;

    // ---- world chat (Lobby_ChatManage) ----
    // Connects the world chat to the server of the data model's list. Empty: nothing.
    std::function<void(int async)> iniChatSocketAuthen;
    // Shown decorations: chat bubble first, avatar frame second. Empty: nothing.
    std::function<void(int bubbleId, int frameId)> sendToChatUpdateUserShowPropID;

    static LobbyServices& Get()
    {
        static LobbyServices s_services;
        return s_services;
    }
    // Empties every slot.
    static void Reset() { Get() = LobbyServices(); }

    // Callers with the fallbacks.
    static int JudgeReliefMoneyStatus(int source)
    {
        return Get().judgeReliefMoneyStatus ? Get().judgeReliefMoneyStatus(source) : 2;
    }
    static void ShowReward(eng::Node* parent, const RewardPopUp& reward)
    {
        if (Get().showReward)
            Get().showReward(parent, reward);
        else if (reward.closed)
            reward.closed();
    }
    static void ShowGiftRechargeLayer(int trigger, const std::function<void(bool)>& done, bool flag,
                                      eng::Node* parent)
    {
        if (Get().showGiftRechargeLayer)
            Get().showGiftRechargeLayer(trigger, done, flag, parent);
        else if (done)
            done(false);
    }
};
