#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

class BaseView;
class GameSceneBase;
class GameViewBase;
struct VexaBigPrizeBullInfo;
namespace ns_bgame_qz_game {
struct B_GlobalInfo;
}
class TKGameLayer;
class TKLoadingBase;

namespace eng {
class Node;
}

// One action of a message box; empty: the button only closes the box.
using MsgBoxAction = std::function<void()>;

// Registration points that the login, lobby, web API and game folders fill when they are
// built. The scene layer calls them and never includes those folders. Every slot is empty by
// default; an empty slot gives the fallback named beside it.
struct SceneServices {
    // Screens, each a new layer with one reference that the scene takes over. Empty: none.
    std::function<TKGameLayer*()> createLoginLayer;
    std::function<TKGameLayer*(bool afterLoading)> createLobbyView;
    std::function<TKLoadingBase*(int gameId)> createLoading;
    // Lobby screen: DelayRefresh. Empty: nothing.
    std::function<void(TKGameLayer* lobby)> lobbyDelayRefresh;

    // Shared message box (QZMessageBox::showMessage). Empty: the text is logged.
    std::function<void(int type, const std::string& text, eng::Node* parent, const MsgBoxAction& first,
                       const MsgBoxAction& second, const std::string& title, const std::string& leftText,
                       const std::string& rightText, int zOrder, const MsgBoxAction& third,
                       const std::string& wideText)>
        showMessage;
    // Shared message box: whether the box now shown closes with its animation (the next showing
    // animates again). Empty: nothing.
    std::function<void(bool animated)> setMessageBoxCloseAnimated;
    // Lobby controller: CallBackLobbyEvent(event, null, null, 0). Empty: nothing.
    std::function<void(int event)> lobbyEvent;
    // Web API client: CancelAllAsyncRequest(layer). Empty: the web client drops the layer itself.
    std::function<void(TKGameLayer* layer)> cancelAllAsyncRequest;

    // Start-up and the per-frame pump.
    // Platform bridge to install when the scene is first shown. Empty: the common bridge stays.
    std::function<void()> installPlatformBridge;
    // Lobby controller (LobbyLogic::getInstance), added to the scene at start-up. Empty: none.
    std::function<TKGameLayer*()> lobbyController;
    // World chat: ReadMsgUpdate once per frame. Empty: nothing.
    std::function<void()> chatReadMsgUpdate;

    // The lobby loading's steps.
    // Web API requests by web message id (53, 67, 72, 103, 84, 39, 52, 65, 99, 88, 38, 57,
    // 102, 96); `arg` is the kind, id or user id the request carries. Empty: nothing sent.
    std::function<void(int msgId, long long arg)> sendWebRequest;
    std::function<void()> clearGameDownloadRecord;
    std::function<void()> checkAndStartSlientUpdate;
    std::function<void(int status)> setAutoLoginStatus;
    // Lobby bulletins (web message 37) unless they were requested already.
    std::function<bool()> bulletinRequested;
    std::function<void()> sendLobbyBulletinReq;
    std::function<void(const std::string& token)> uploadFirebaseToken;
    std::function<void()> readAllMailInfo;
    std::function<long long()> lastMailId;
    std::function<void()> loadChatSensitiveText;
    // Model flags (0 or 1) and answers. Empty: 0, 0, true, 0.
    std::function<int(int bit)> getGameConfFlag;
    std::function<int(int bit)> getFlagOne;
    std::function<bool()> serverListEmpty;
    std::function<int()> getUserId;

    // End of the lobby loading.
    std::function<int()> takeSendLoginTime;
    std::function<void(int seconds)> sendLoginTimeLog;
    std::function<bool()> checkGameVuduNewbieGuide;
    std::function<void(const char* key, int value)> setUserLocalDefaultInfoInt;
    std::function<int(int gameId, int roomId, int a, int lockServerId, bool newbie, bool offline,
                      bool checkDownload)>
        enterAGame;
    std::function<int(int gameId, int roomId, int a, int lockServerId, bool newbie, bool offline,
                      bool checkDownload)>
        enterGame;

    // Data model: setReplaceSceneStatus. Empty: nothing.
    std::function<void(bool)> setReplaceSceneStatus;

    // User model: the logged-in player's image index. Empty: 100.
    std::function<int()> getUserImageIndex;
    // World chat: the big-prize queue, oldest first. The front is null when its record is
    // missing. Empty: an empty queue.
    std::function<std::size_t()> bigPrizeBullCount;
    std::function<const VexaBigPrizeBullInfo*()> frontBigPrizeBull;
    std::function<void()> popBigPrizeBull;

    static SceneServices& Get();
    static void Reset();
};

// Calls a slot when it is filled.
template <typename... Args>
void CallSlot(const std::function<void(Args...)>& slot, Args... args)
{
    if (slot)
        slot(args...);
}

// A 0/1 flag slot; 0 when empty.
inline int FlagOf(const std::function<int(int)>& slot, int bit) { return slot ? slot(bit) : 0; }

// Game views by game id, registered by each game folder.
class GameViewFactory {
public:
    // A creator returns a new view with one reference, which the caller takes over.
    using Creator = std::function<GameViewBase*(GameSceneBase* scene, int gameId)>;

    static void Register(int gameId, const Creator& creator);
    static void Unregister(int gameId);
    static void Clear();
    // Null for an id nobody registered.
    static GameViewBase* Create(GameSceneBase* scene, int gameId);
    static bool IsRegistered(int gameId);

private:
    static std::map<int, Creator>& creators();
};

// Betting-game views by game id, registered by the betting frame.
class BGameViewFactory {
public:
    // A creator returns a new view with one reference, which the caller takes over, the start
    // record already copied into it.
    using Creator = std::function<BaseView*(int gameId, const ns_bgame_qz_game::B_GlobalInfo& info)>;

    static void Register(int gameId, const Creator& creator);
    static void Clear();
    // Null for an id nobody registered.
    static BaseView* Create(int gameId, const ns_bgame_qz_game::B_GlobalInfo& info);
    static bool IsRegistered(int gameId);

private:
    static std::map<int, Creator>& creators();
};
