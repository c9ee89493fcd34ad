#pragma once

#include <cstdint>
#include <functional>

#include "backend/GameConfRecords.h"
#include "login/GetResourceLayerBase.h"

class LoadingProcessLayer;

// The download of one lobby game: the progress badge over the game's icon, the question with
// the expected size before a download, the error box, "EVENT_DOWNLOAD_GAME_SUCCESS" when done,
// and the lobby controller takes over when nothing needs downloading. One at a time.
class LobbyGameResourceLayer : public GetResourceLayerBase, public ICallBackGetResource {
public:
    static constexpr const char* kSuccessEvent = "EVENT_DOWNLOAD_GAME_SUCCESS";
    static constexpr const char* kBusyToast = "Other game is downloading,please wait!";
    static constexpr const char* kNodeName = "pDownloadNode";
    static constexpr int kSceneZOrder = 300;

    static LobbyGameResourceLayer* create();
    // The lobby's start sequence for a game record: the layer on the game's button (or on the
    // game scene), configured, its first pass queued. False without a place to show it.
    static bool OpenForGame(const GameInfoClient& game);

    LobbyGameResourceLayer();

    void setGameInfo(const GameInfoClient& game);
    void setCompletionAction(std::function<void(int gameId)> action) { m_completion = std::move(action); }

    void onEnter() override;
    void onExit() override;
    void CallBackParseFilesEnd(int needed, int listed) override;
    void doAddSearchPath() override;
    void CallBackGetResourceState(ICBGR_Type type, int value, const char* name) override;
    const char* GetLogClassName() const override { return "LobbyGameResourceLayer"; }

    LoadingProcessLayer* GetBadge() const { return m_pProcess; }
    bool IsDone() const { return m_bDone; }

    static bool s_bIsDownloading;

private:
    void StartDownload(int kind);
    void Cancel();
    void CloseAfterError();
    void SendLog(const char* name, int value);
    long long SecondsSinceStart() const;

    LoadingProcessLayer* m_pProcess = nullptr;
    GameInfoClient m_GameInfo;
    bool m_bDone = false;
    std::function<void(int)> m_completion;
    bool m_bAskFirst = true;
    int64_t m_iStartTime = 0;
};
