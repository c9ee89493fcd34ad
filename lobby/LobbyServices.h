#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/QZPropInfo.h"

class QZIGameCallBack;
class TKGameLayer;
struct GameInfoClient;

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

    // ---- game resource download (login folder) ----
    // Opens the download window of a game (LobbyGameResourceLayer) and queues its first pass;
    // false when it cannot be shown. Empty: false, nothing downloads.
    std::function<bool(const GameInfoClient& game)> openGameDownload;
    // A download window is on the screen. Empty: false.
    std::function<bool()> isGameDownloading;
    // The lobby screen puts a download window on the game's button (LobbyLayer::AddDownloadNode).
    // Empty, or no button: the window goes on the game scene.
    std::function<void(TKGameLayer* window, int gameId)> addDownloadNode;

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

    // ---- lobby windows of later folders ----
    // Each returns a new window as create() gives it (autoreleased), or null when it cannot be
    // built; the lobby controller names it and adds it to its parent. Empty: null, nothing opens.
    // Shop (LobbyShopLayer, on the week card when weekCard is set).
    std::function<eng::Node*(bool weekCard)> createLobbyShopLayer;
    // Activities.
    std::function<eng::Node*()> createLobbyCDKeyLayer;
    std::function<eng::Node*()> createQZ_BullListLayer;
    std::function<eng::Node*()> createLobbyMailLayer;
    std::function<eng::Node*()> createLobbyTaskGuide;
    std::function<eng::Node*()> createLobbyBingoLayer;
    std::function<eng::Node*()> createLobbyTurnTableMainWin;
    std::function<eng::Node*()> createLobbyDailySignLayer;
    // Profile and accounts (LobbyAccSetPwd with its mode flag).
    std::function<eng::Node*()> createLobbyPersonFixConfirm;
    std::function<eng::Node*()> createLobbyAccMgr;
    std::function<eng::Node*(bool mode)> createLobbyAccSetPwd;
    // World chat and social (LobbyRanklayer of a LobbyRankType).
    std::function<eng::Node*(int rankType)> createLobbyRanklayer;
    std::function<eng::Node*()> createLobbySendMainWin;
    // Lobby shell windows still to come: menu, rules book, room lists, settings.
    std::function<eng::Node*()> createLobbyMoreFun;
    std::function<eng::Node*(int book)> createLobbyGameHelp;
    std::function<eng::Node*(int gameId)> createLobbyRoomList;
    std::function<eng::Node*(int gameId)> createLobbyLudoRoomList;
    std::function<eng::Node*()> createLobbySetting;

    // Windows and panels of the lobby screen's function buttons: the home window
    // (LobbyHomeLayer) on a tab (0 profile, 1 decorations), the VIP window (LobbyVipLayer), the
    // daily-task window (LobbyDailyTaskLayer), the invite activity (LobbyInviteActLayer) and the
    // KOL invitation (LobbyKOLInviteLayer) with their automatic-opening flag, the small
    // leaderboard (LobbySmallRank) of a mode and its RefreshUI, the small chat
    // (Lobby_SmallChatLayer). Returned as above; empty: nothing opens.
    std::function<eng::Node*(int tab)> createLobbyHomeLayer;
    std::function<eng::Node*()> createLobbyVipLayer;
    std::function<eng::Node*()> createLobbyDailyTaskLayer;
    std::function<eng::Node*(bool autoOpen)> createLobbyInviteActLayer;
    std::function<eng::Node*(bool autoOpen)> createLobbyKOLInviteLayer;
    std::function<eng::Node*(int mode)> createLobbySmallRank;
    std::function<void(eng::Node* rank)> refreshLobbySmallRank;
    std::function<eng::Node*()> createLobby_SmallChatLayer;
    // Bulletin window: a bulletin is new to the player (IfHaveNewBullClue). Empty: false.
    std::function<bool()> ifHaveNewBullClue;

    // Bulletin window (QZ_BullListLayer) class-wide: re-reads the data model's list after a
    // bulletin reply was stored. Empty: nothing.
    std::function<void()> loadBullInfoListByCondition;
    // Its marks, kept here until that window is built: the asynchronous list request was sent,
    // the list arrived.
    bool bSendBullListReq = false;
    bool bLoadBullListInfo = false;

    // ---- pop-up chain and recharge offers ----
    // Gift offers of the shop: the one-coin gift (Lobby100GiftLayer), the bankrupt gift
    // (LobbyBankruptGiftLayer), the first-recharge gift (LobbyFirstRechargeLayer), each of a
    // trigger kind, calling `closed` (may be empty) with whether something was bought when it
    // closes; the week-card guide (LobbyWeekCardGuideLayer), which calls `closed` when it is
    // closed, or continues the pop-up chain when `closed` is empty. Returned as above; the lobby
    // controller sets the continue mark and adds the window. Empty: null, the offer is skipped.
    using GiftClosed = std::function<void(bool bought)>;
    std::function<eng::Node*(int kind, const GiftClosed& closed)> createLobby100GiftLayer;
    std::function<eng::Node*(int kind, const GiftClosed& closed)> createLobbyBankruptGiftLayer;
    std::function<eng::Node*(int kind, const GiftClosed& closed)> createLobbyFirstRechargeLayer;
    std::function<eng::Node*(const std::function<void()>& closed)> createLobbyWeekCardGuideLayer;
    // Bulletin window: whether it should pop by itself (IfShowPopBullListLayer). Empty: false.
    std::function<bool()> ifShowPopBullListLayer;
    // Its click marks loaded, and the server second it last popped by itself.
    bool bLoadBullClickInfo = false;
    int iLastBullShowTime = 0;
    // Daily-task window: the server second it last opened by itself (s_iLastAutoShowTime).
    int iLastDailyTaskAutoShowTime = 0;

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
