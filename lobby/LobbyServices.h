#pragma once

#include <functional>
#include <string>

#include "backend/BackendLobbyServices.h"
#include "games/table_frame/GameLobbyServices.h"

class TKGameLayer;
struct GameInfoClient;

namespace eng {
class Node;
}

// The registration points of the lobby: those that the backend (BackendLobbyServices) and the
// table games (GameLobbyServices) call, and those of the lobby's own screens and windows, which
// the lobby's later folders and the login folder fill. The lobby fills its slots when it is
// built; every slot is empty by default and an empty slot gives the fallback named beside it.
// One object: the lower folders' Get() answers the slots of this one.
struct LobbyServices : BackendLobbyServices, GameLobbyServices {
    // ---- lobby controller (LobbyLogic) ----
    // Per-user stored settings under "<name>_<user id>", flushed. Empty: nothing stored.
    std::function<void(const char* name, int value)> setUserLocalDefaultInfoInt;

    // ---- game resource download (login folder) ----
    // Opens the download window of a game (LobbyGameResourceLayer) and queues its first pass;
    // false when it cannot be shown. Empty: false, nothing downloads.
    std::function<bool(const GameInfoClient& game)> openGameDownload;
    // A download window is on the screen. Empty: false.
    std::function<bool()> isGameDownloading;
    // The lobby screen puts a download window on the game's button (LobbyLayer::AddDownloadNode).
    // Empty, or no button: the window goes on the game scene.
    std::function<void(TKGameLayer* window, int gameId)> addDownloadNode;

    // ---- world chat (Lobby_ChatManage) ----
    // The main chat socket is connected (IsMainSocketConnect). Empty: false.
    std::function<bool()> isChatMainSocketConnect;
    // Closes both chat sockets (CloseAllSocketConnect). Empty: nothing.
    std::function<void(bool)> closeAllChatSockets;
    // Clears the chat data (ClearChatData). Empty: nothing.
    std::function<void()> clearChatData;
    // Asks the chat server to refresh the user's data for a reason (SendRefreshUserInfo; 2 after
    // a purchase changed the VIP level or the total recharge). Empty: nothing sent.
    std::function<void(int reason)> sendChatRefreshUserInfo;
    // Tells the chat server the model's nickname, gender and head index (SendToChatUpdateUser).
    // Empty: nothing sent.
    std::function<void()> sendToChatUpdateUser;
    // Authenticated once with the main socket open (HasLogined). Empty: false.
    std::function<bool()> hasChatLogined;
    // Tells the chat server where the user is (SendToChatServerMyselfOnline). Empty: nothing sent.
    std::function<void(int gameId, int value, bool force)> sendChatMyselfOnline;
    // Prohibited content by the chat's rules (IsTextSensitive; `strict` ignores separators).
    // Empty: ChatTextFilter over "chat_sensitive.txt" (LobbyChatText).
    std::function<bool(const std::string& text, bool strict)> isTextSensitive;

    // ---- mail (LobbyMailLayer) ----
    // The mailbox's last refresh time (s_iLastRefreshTime) := 0. Empty: nothing.
    std::function<void()> resetMailRefreshTime;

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
    // Feedback: the rate prompt (LobbyFeedbackMainLayer) and the reason list (LobbyFeedbackListLayer).
    std::function<eng::Node*()> createLobbyFeedbackMainLayer;
    std::function<eng::Node*()> createLobbyFeedbackListLayer;
    // The task guide (LobbyTaskGuide) was not shown yet on today's local date
    // (checkLobbyTaskGuide). Empty: false.
    std::function<bool()> checkLobbyTaskGuide;
    // Profile and accounts (LobbyAccSetPwd with its mode flag).
    std::function<eng::Node*()> createLobbyPersonFixConfirm;
    std::function<eng::Node*()> createLobbyAccMgr;
    std::function<eng::Node*(bool mode)> createLobbyAccSetPwd;
    // The phone window (LobbyPhoneLayer) in a mode (3: binding a phone to the account). Empty:
    // the caller logs and nothing opens.
    std::function<eng::Node*(int mode)> createLobbyPhoneLayer;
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
    // The world chat window (Lobby_ChatLayer) that the chat strip's "EVENT_CLICK_SMALL_CHAT"
    // opens on the lobby screen. Returned as above; empty: nothing opens.
    std::function<eng::Node*()> createLobby_ChatLayer;
    // Bulletin window: a bulletin is new to the player (IfHaveNewBullClue). Empty: false.
    std::function<bool()> ifHaveNewBullClue;

    // Bulletin window (QZ_BullListLayer) class-wide: re-reads the data model's list after a
    // bulletin reply was stored. Empty: nothing.
    std::function<void()> loadBullInfoListByCondition;
    // Its marks, cleared by the lobby controller at logout: the asynchronous list request was
    // sent, the list arrived.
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

    // The one object, made on first use and kept to the end of the process (the lower folders
    // answer from it).
    static LobbyServices& Get()
    {
        static LobbyServices* s_services = Made();
        return *s_services;
    }
    // Empties every slot, the lower folders' too.
    static void Reset() { Get() = LobbyServices(); }

private:
    static LobbyServices* Made()
    {
        auto* services = new LobbyServices();
        // Slots filled before the lobby's object existed stay filled.
        static_cast<BackendLobbyServices&>(*services) = BackendLobbyServices::Get();
        static_cast<GameLobbyServices&>(*services) = GameLobbyServices::Get();
        BackendLobbyServices::Use(*services);
        GameLobbyServices::Use(*services);
        return services;
    }
};

// A new window as the creator slots hand it out: made, and autoreleased (its parent keeps it).
template <typename Window>
Window* NewLobbyWindow()
{
    auto* window = new Window();
    window->autorelease();
    return window;
}
