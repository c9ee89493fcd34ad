#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "backend/GameConfRecords.h"
#include "framework/TKGameLayer.h"

class LobbyLayer;
struct ServerInfoRes;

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

    void ShowToast(const std::string& text, int kind = 0);

    // Per-user stored values: "<name>_<user id>", flushed at once.
    int GetUserLocalDefaultInfoInt(const char* name, int defaultValue = 0);
    void SetUserLocalDefaultInfoInt(const char* name, int value);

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
    // The busy toast or the download window when the pack is missing; true when it handled it.
    bool StartDownloadIfMissing(bool allowDownload, int roomID, int centerID);
    void ReportServerListError();
    // The chosen server of a room; false when the room has no server.
    bool ChooseServer(int gameID, int roomID, ServerInfoRes& out);
    // Quick start into the highest-stake room of a game whose range holds the coins.
    bool FindQuickRoom(int gameID, long long coins, int& roomID);
    bool StartQuickMatch(int gameID, int roomID, bool allowDownload);

    std::map<std::string, eng::EventListenerCustom*> m_mapEventListener;
};
