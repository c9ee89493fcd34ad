#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "backend/GameConfRecords.h"
#include "framework/TKGameLayer.h"

class LobbyLayer;
struct ServerInfoRes;
namespace ns_bgame_qz_game {
struct B_GlobalInfo;
}

namespace eng {
class EventCustom;
class EventListenerCustom;
} // namespace eng

// The lobby controller: one process-wide layer that the scene keeps for the life of the
// process. Windows and game views call it to open windows and to enter games.
class LobbyLogic : public TKGameLayer {
public:
    static constexpr const char* kFixUserInfoEvent = "onLayerToLogicFixUserInfo";
    static constexpr const char* kSilentDownloadEvent = "EVENT_SILENT_DOWNLOAD_FILE";
    static constexpr const char* kDownloadSuccessEvent = "EVENT_DOWNLOAD_GAME_SUCCESS";
    static constexpr int kVuduClassicId = 100;
    static constexpr int kBettingViewZOrder = 299;

    static LobbyLogic* getInstance();
    static void destroyInstance();
    static bool hasInstance() { return m_sharedLobbyLogic != nullptr; }

    ~LobbyLogic() override;
    void onEnter() override;
    void onExit() override;
    virtual void FormatLog(std::string text);
    void FormatLog(const char* text) override { FormatLog(std::string(text ? text : "")); }
    virtual void ClearDataAfterLogout();
    // Clears the login data and shows the login screen (no automatic login next time).
    void onLogout();

    // Listeners.
    void onAddAllEventListener();
    void onAddEventListener(const std::string& name);
    void onRemoveAllEventListener();
    std::size_t GetListenerCount() const { return m_mapEventListener.size(); }

    // Entering games.
    bool EnterGame(int gameID, int roomID, int centerID, int lockServerID, bool bNewbie, bool bOffline,
                   bool bAllowDownload);
    void EnterAGame(int gameID, int roomID, int centerID, int lockServerID, bool bNewbie, bool bOffline,
                    bool bAllowDownload);
    void EnterBGame(int gameID, int centerID, int lockServerID, bool bSkipDownloadCheck);
    void EnterSingleGame(int gameID, bool bAllowDownload);
    void EnterGameServer(int gameID, int roomID);
    void IntoDownloadGame();
    bool quickMatch(int source);
    bool quickMatchWithGameID(int gameID, int source);

    // Callbacks of the download layer and the betting games.
    void CallbackNoNeedDownload();
    void CallbackDownloadSucc(eng::EventCustom* event);
    void CallbackBGameAuthen(int result);
    void CallbackEnterGameFailed();

    // Opens the lobby window of an event code; 0 takes the next step of the pop-up chain on
    // the lobby screen.
    void CallBackLobbyEvent(int code, char* text, char* data, int value);

    bool checkGameVuduNewbieGuide();
    bool checkGameVuduPlusNewbieGuide();

    // ---- pop-up chain ----
    static constexpr int kOfferInterval = 900;
    // True for the codes that leave the app: 1 customer service, 99 an outside address.
    bool JudgeLobbyEventOutSide(int code);
    // The Vudu tutorial when it is due, else the next step of the pop-up chain.
    void showLobbyNewbieGuideLayer();
    // Recharge offers. Type 4 (the lobby's own trigger) shows at most one offer per 900 s,
    // type 3 is the shop's sequence; the callback learns whether something was bought.
    bool showGiftRechargeLayer(int type, const std::function<void(bool)>& callback, bool flag, eng::Node* parent);
    bool ShowTimeSaleGift(int index, const std::function<void(bool bought, bool shown)>& callback, int type);
    bool ShowAllGift(int index, TKGameLayer* parent);
    void setContinueGameJudgeStatus(int status);
    int getContinueGameJudgeStatus();
    // A behaviour log of the lobby (game id 999), or of a game.
    static void BehaviourLog(const char* name, int category, int value1, int value2)
    {
        BehaviourLog(name, category, 999, value1, value2);
    }
    static void BehaviourLog(const char* name, int category, int gameId, int value1, int value2,
                             const char* text1 = "");
    // Opens an address outside the app unless it would read or run something on the phone itself;
    // false (nothing opened) when refused.
    static bool OpenOutsideUrl(const std::string& url);
    // Server seconds of the last type-4 offer and of the last week-card guide it showed.
    static int32_t s_iLastShowGiftTime;
    static int32_t s_iLastShowWeekCardTime;

    void ShowToast(const std::string& text, int kind = 0);

    // Per-user stored values: "<name>_<user id>", flushed at once.
    int GetUserLocalDefaultInfoInt(const char* name, int defaultValue = 0);
    void SetUserLocalDefaultInfoInt(const char* name, int value);

    // ---- openers ----
    static constexpr int kWindowZOrder = 300;
    static constexpr int kRankZOrder = 305;
    static constexpr int kGameHelpZOrder = 100;
    static constexpr int kBulletinMsg = 37;
    static constexpr int kBulletinRequestSize = 180;
    static constexpr int kBulletinReplySize = 102400;
    static constexpr int kBulletinMax = 50;
    static constexpr int kUpdateUrlSize = 100;

    std::string GetUserLocalDefaultInfoString(const char* name, const std::string& defaultValue = std::string());
    void SetUserLocalDefaultInfoString(const char* name, const std::string& value);

    // Relief money: 1 coins at or above the threshold, 2 none left today, 0 relief possible
    // (judgeReliefMoneyStatus then asks the back end for it).
    int IfCanGetRelief();
    int judgeReliefMoneyStatus(int source);
    void showLobbyReliefLayer(long long amount);
    void showLobbyNewbieRewardLayer();
    void showExplodeCoinEffect(long long amount, bool chain, int kind, const eng::Vec2& from, const eng::Vec2& to);

    // Window openers; a window whose parent is the lobby screen opens only while it exists.
    void showLobbyMoreFunlayer();
    void showLobbyGameHelpLayer(int book);
    void showLobbyRoomListLayer(int gameID);
    void showLobbySettingLayer();
    eng::Node* showLobbyPersonFixConfirmLayer();
    void showLobbyShopLayer(eng::Node* parent);
    void ShowLobbyWeekcardLayer(eng::Node* parent);
    void showLobbyCDKeyLayer();
    void showLobbyAccMgrLayer();
    void showLobbyAccSetPwdLayer(bool mode);
    void showLobbyDelAccConfirmLayer();
    void showLobbyBullLayer();
    void showMailLayer();
    void showTaskGuideLayer();
    // The task guide was not shown yet today.
    bool checkLobbyTaskGuide();
    void showLobbyFeedbackMainLayer();
    void showLobbyFeedbackListLayer();
    void showRankLayer(int type);
    void showBingoLayer(bool chain);
    void showSendLayer();
    void ShowTurnTableLayer();
    void showSignLayer(bool chain);

    // Bulletins (web message 37), push token (54), update address, exchange page.
    int SendGetLobbyBulletinReq(char* errorText);
    int SendGetAsyncLobbyBulletinReq();
    int HandleSendGetLobbyBulletinReq(char* reply, int length, int error);
    void UploadFirebaseToken(const std::string& token);
    void gotoUpdate();
    void ShowExchangeWebview();

    // Set by the pop-up chain when it asks for relief; read and cleared by the relief window.
    int32_t m_iLobbyReliefMark = 0;

    int32_t m_iLastSignShowTime = 0;
    int32_t m_iLastBingoShowTime = 0;
    int32_t m_iLastInviteShowTime = 0;
    LobbyLayer* m_pLobbyLayer = nullptr;
    int32_t m_iAuthenGameID = 0;
    GameInfoClient m_EnterGameInfo;
    int32_t m_iDownloadRoomID = 0;
    int32_t m_iDownloadCenterID = 0;
    int64_t m_iDownloadStartTime = 0;
    int32_t m_iRankType = 1;
    bool m_bQuickMatchEnter = false;
    int32_t m_iAutoEnterGameID = 0;
    int32_t m_iContinueGameJudgeStatus = 0;
    int32_t m_iReliefSource = -1;

    static LobbyLogic* m_sharedLobbyLogic;

private:
    LobbyLogic();
    void initBaseInfo();
    void onUpdateUserInfo(eng::EventCustom* event);
    void OnRecvDownloadFile(eng::EventCustom* event);
    // Fills the global game information from the player; false without network (not offline).
    bool PrepareGlobalInfo(int gameID, int lockServerID, bool bNewbie, bool setLockAndNewbie);
    // The zeroed start record of a betting game, filled from the user model.
    static void FillBGameInfo(ns_bgame_qz_game::B_GlobalInfo& info, int gameID, int serverID, int lockServerID);
    // The busy toast or the download window when the pack is missing; true when it handled it.
    bool StartDownloadIfMissing(bool allowDownload, int roomID, int centerID);
    // The download window of m_EnterGameInfo, unless one is on the screen.
    void OpenDownloadWindow();
    void ReportServerListError();
    // The chosen server: room below 1, the lowest-stake fitting room's (all zero when none
    // fits); else one of the given room's, false when it has none.
    bool ChooseServer(int gameID, int roomID, ServerInfoRes& out);
    // Quick start into the highest-stake room of a game whose range holds the coins.
    bool FindQuickRoom(int gameID, long long coins, int& roomID);
    bool StartQuickMatch(int gameID, int roomID, bool allowDownload);

    // ---- openers ----
    // The lobby screen as a parent; null while there is none.
    eng::Node* LobbyScreen() const;
    // Builds a window with `create`, names it and adds it to the parent at the z-order; null
    // (nothing built) without a parent or a window.
    eng::Node* OpenWindow(eng::Node* parent, int zOrder, const std::function<eng::Node*()>& create,
                          const char* name = nullptr);
    // The reward pop-up of relief money or the newbie reward; on close the coin burst (after
    // relief only when the pop-up chain asked for it).
    void ShowRewardWithBurst(eng::Node* parent, int kind, long long amount, bool relief);
    // Replaces the data model's bulletins with the records of a reply; false (nothing
    // changed) for a reply that does not hold its head or a stride below the record size.
    bool StoreBulletins(const char* reply, int length);

    // ---- pop-up chain ----
    // A gift window built by its slot with its close callback, added at z-order 300 to the
    // parent (the scene when null); continueMark 0 clears and 1 sets the window's continue mark,
    // -1 keeps it. Null when nothing opened.
    eng::Node* OpenGiftWindow(const std::function<eng::Node*(int, const std::function<void(bool)>&)>& create,
                              int kind, const std::function<void(bool)>& closed, int continueMark,
                              eng::Node* parent);

    std::map<std::string, eng::EventListenerCustom*> m_mapEventListener;
};
