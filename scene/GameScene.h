#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "scene/GameSceneBase.h"

// The one scene of the app: start-up order, per-frame pump, background and foreground chain,
// camera, the game-view factory and the lobby loading's steps.
class GameScene : public GameSceneBase {
public:
    static constexpr const char* kPumpKey = "ScheduleReadMsgUpdate";

    GameScene();
    static GameScene* create();
    static GameScene* GetInstance();
    static TKGameLayer* shareLobbyLayer();

    void onEnter() override;
    void onExit() override;
    // The app's scene takes no launch text.
    void update(float) override {}

    void AddGameResPath();
    void AdjustCamera();
    void ScheduleReadMsgUpdate(float dt);
    void StartGameInit();
    void QuitLobbyView(int);
    void QuitLobbyLoding(eng::Node* sender);
    static void CheckAndSetScreenOrientation(bool portrait);

    TKGameLayer* CreateInstanceLobbyView(bool flag) override;
    TKGameLayer* CreateInstanceLoginLayer() override;
    TKLoadingBase* CreateInstanceLoading(int gameId) override;
    TKGameLayer* CreateInstanceRoomListLayer(int) override { return nullptr; }
    GameViewBase* CreateInstanceGameView(TKLoadingBase* loading, int gameId) override;
    int CallBackLoadResource(TKGameLayer* layer, int gameId, int step) override;
    int CallBackCheckNeedPortrait(int stored, int gameId) override;
    void CallBackResetGameAuthenVersion(int gameId, int) override;
    bool CallBackIntoGame(int gameId, int a, int b, char* text) override;
    void CallBackProxyNotConnectIP(char* proxyHost) override;
    void GameResLoadingEnd(int gameId) override;
    void GameEnterBackGround() override;
    void GameEnterForeGround() override;
    void CreateGameViewEnd(int gameId) override;
    std::string ParseCommandLine(const char* text) override;
    bool CallBackQuitAllGame() override;
    void CallBackEnterGame(char* launchText) { LobbyEnterGame(launchText); }

    int LoadResource(TKGameLayer* layer, int gameId, int step);

    // Values handed between native code and Lua scripts.
    static void setLuaValue(const std::string& key, const eng::Value& value);
    static eng::Value getLuaValue(const std::string& key, bool clear);
    static void clearLuaValue(const std::string& key);
    static void clearAllLuaValue();
    static std::map<std::string, std::unique_ptr<eng::Value>> m_mapFromLuaValue;

private:
    // Step 90: waits for the server list when the tutorial game will start.
    int WaitForServerList();

    bool m_bLoadingWaitLogged = false;
};
