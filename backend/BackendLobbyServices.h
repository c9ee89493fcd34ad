#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/QZPropInfo.h"

namespace eng {
class Node;
}

// What the web API client, the models and the platform bridge ask of the lobby (controller,
// shop, activities, world chat). The lobby fills the slots when it is built; every slot is empty
// by default and an empty slot gives the fallback named beside it. Header-only: the backend
// calls it without linking a lobby library. The lobby's LobbyServices extends it, and once that
// exists Get() answers its slots.
struct BackendLobbyServices {
    // ---- lobby controller (LobbyLogic) ----
    // Per-user stored text under "<name>_<user id>", flushed. Empty: nothing stored.
    std::function<void(const char* name, const std::string& value)> setUserLocalDefaultInfoString;
    // Relief reward pop-up. Empty: nothing.
    std::function<void(long long amount)> showLobbyReliefLayer;
    // Bulletin-list reply (web message 37). Empty: nothing.
    std::function<void(char* res, int len, int code)> handleSendGetLobbyBulletinReq;
    // Push-message token to the data model and the back end. Empty: nothing.
    std::function<void(const std::string& token)> uploadFirebaseToken;

    // ---- shop and purchases ----
    // Sends the stored Google Play purchase data (web message 16). Empty: nothing.
    std::function<void(bool)> sendGoogleData;
    // Stores the three texts of the last Google Play purchase. Empty: nothing.
    std::function<void(const std::string& first, const std::string& second, const std::string& third)>
        setGoogleDataRes;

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

    // ---- world chat (Lobby_ChatManage) ----
    // Connects the world chat to the server of the data model's list. Empty: nothing.
    std::function<void(int async)> iniChatSocketAuthen;
    // Shown decorations: chat bubble first, avatar frame second. Empty: nothing.
    std::function<void(int bubbleId, int frameId)> sendToChatUpdateUserShowPropID;

    // The slots in use: those of the lobby's LobbyServices once it is made, else a set of empty slots.
    static BackendLobbyServices& Get() { return *InUse(); }
    // Empties every slot in use.
    static void Reset() { Get() = BackendLobbyServices(); }
    // The lobby's services answer from now on (LobbyServices calls it when it is made).
    static void Use(BackendLobbyServices& slots) { InUse() = &slots; }

    // Callers with the fallbacks.
    static void ShowReward(eng::Node* parent, const RewardPopUp& reward)
    {
        if (Get().showReward)
            Get().showReward(parent, reward);
        else if (reward.closed)
            reward.closed();
    }

private:
    static BackendLobbyServices*& InUse()
    {
        static BackendLobbyServices s_empty;
        static BackendLobbyServices* s_inUse = &s_empty;
        return s_inUse;
    }
};
