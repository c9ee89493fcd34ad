#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameScene.h"
#include "scene/GameRecords.h"
#include "scene/SceneServices.h"

namespace eng {
class Label;
}
class GameFarmeBase;
class GameViewBase;
class RoomListLayer;
class TKGameLayer;
class TKLoadingBase;

enum GameOrientation { GameOrientation_Landscape = 0, GameOrientation_Portrait = 1 };

// The scene base: keeps at most one login layer, lobby view, loading frame, room list and
// game view as children and switches between them; layout constants and screen adaptation;
// the base texts and the message-box entry points. Views handed to the scene by its creators
// carry one reference that the scene takes over; "delete" removes a view and releases it.
class GameSceneBase : public TKGameScene {
public:
    static constexpr int kLobbyGameId = 9999;
    static constexpr const char* kLayoutFile = "pt_base_ip5.conf";

    GameSceneBase();
    ~GameSceneBase() override;

    void onEnter() override;
    void onExit() override;
    // The base scene checks the launch text every frame until it was taken.
    void update(float dt) override;
    bool CheckUserLoginDataForLoadView();

    // Kinds of views (the app's scene says which classes stand behind them).
    virtual TKGameLayer* CreateInstanceLobbyView(bool) { return nullptr; }
    virtual TKGameLayer* CreateInstanceLoginLayer() { return nullptr; }
    virtual TKLoadingBase* CreateInstanceLoading(int gameId) = 0;
    virtual TKGameLayer* CreateInstanceRoomListLayer(int gameId) = 0;
    virtual GameViewBase* CreateInstanceGameView(TKLoadingBase* loading, int gameId) = 0;
    virtual int CallBackLoadResource(TKGameLayer* layer, int gameId, int step) = 0;
    virtual int CallBackCheckNeedPortrait(int, int) { return 0; }
    virtual int CallBackCheckNeedGameBag(int) { return 0; }
    virtual int CallBackGetExtraRoomInfoGameID(int) { return 0; }
    virtual int CallBackGetExtraRoomInfoGameID2(int) { return 0; }
    virtual void CallBackResetGameAuthenVersion(int gameId, int) = 0;
    virtual bool CallBackIntoGameHandle(int, int) { return true; }
    virtual bool CallBackIntoGame(int, int, int, char*) { return false; }
    virtual void CallBackProxyNotConnectIP(char*) {}
    virtual bool JudgeIP5Conf();
    virtual void CallBackQuitGameShowRoomList() {}
    virtual bool CallBackChangeScene(int) { return false; }
    virtual void CallBackChangeGameID(int&) {}
    virtual void GameResLoadingEnd(int gameId);
    virtual void HandleMainSocketNetMsg(char*, int) {}
    virtual void ShowMsgBox(int type, const char* text, TKGameLayer* target, const MsgBoxAction& confirm,
                            const MsgBoxAction& cancel);
    virtual void ShowMsgBox2(int type, const std::string& text, eng::Node* parent, const MsgBoxAction& first,
                             const MsgBoxAction& second, const std::string& title, const std::string& cancelText,
                             const std::string& confirmText, int zOrder, const MsgBoxAction& third,
                             const std::string& thirdText);
    virtual void CloseMsgBox(int) {}
    virtual void GameEnterBackGround();
    virtual void GameEnterForeGround();
    virtual void ChangeDeviceOrientation(bool);
    virtual void CreateGameViewEnd(int) {}
    virtual void QuitGameView(int how);
    virtual std::string ParseCommandLine(const char* text);
    virtual bool CallBackQuitAllGame() { return true; }
    virtual bool JudgeIfIphoneX();
    virtual bool ReadBasePT(bool landscape, const std::string& file);
    virtual void SetDefaultDesignSize(bool landscape);

    // Screens.
    void ShowLoginLayer();
    void ShowLobbyView(bool flag);
    void ShowLobbyLoding(int gameId);
    void ShowGameView();
    void NextFrameShowGameView();
    void ShowRoomList();
    void CreateGameView(int gameId);
    void ReCreateGameView();
    void ReCreateRoomListLayer();
    void ShowGameFarmeBase(const char* launchText);
    void LobbyEnterGame(const char* launchText);
    void DebugMsg(const char* text, bool show);

    // Layout and orientation.
    int GetScreenResolution() const;
    void InitGameOrientation();
    bool SetMaxWidthFor720(int width);
    bool WhileChangeFrameSize(int width, int height, bool check);
    static void ExAdjustPos(eng::Vec2& position, int edges);
    static void ExAdjustPosArray(eng::Vec2* positions, int count, int edges);

    static void ReadBaseText(const char* file);
    static const std::string& GetBaseText(std::size_t index);

    // Test server of the scene's launch fields: honoured only while the debug setting is on.
    void SetTestServer(const char* address, int port);
    bool GetTestServer(std::string& address, int& port) const;

    UserLoginData& GetUserLoginData() { return m_UserLoginData; }
    int GetMaxWidthFor720() const { return m_iMaxWidthFor720; }
    bool HasLobby() const { return m_bHaveLobby; }

    static GameSceneBase* m_pGameScene;
    static GameViewBase* m_pGameView;
    static TKGameLayer* m_pLobbyView;
    static TKGameLayer* m_pLoginLayer;
    static TKGameLayer* m_pRoomList;
    static GameFarmeBase* m_pGameFarmeBase;
    static GameFarmeBase* m_pLobbyFarmeBase;
    static std::vector<std::string> g_szBaseText;
    static GlobalGameInfo m_GlobalGameInfo;
    static int m_iGameOrientation;
    static bool m_bIfChangOrientationShowLobby;
    static eng::Vec2 m_ptLOffset;
    static eng::Vec2 m_ptROffset;
    static eng::Vec2 m_ptTOffset;
    static eng::Vec2 m_ptBOffset;
    static eng::Vec2 m_ptSceneMid;
    static int m_iConnectWaitTime;
    static int s_iScreenWidth;
    static int s_iScreenHeight;

    // Back to the start values of a new process (tests).
    static void ResetStatics();

protected:
    void ShowLoginViewNextFrame();
    void ShowLobbyViewNextFrame();
    void ChangeOrientationBeforeShowLobby();
    void ShowGameNextFrame();
    void MeasureScreen(bool landscape);
    void NewGameView(int gameId);
    // Removes a view from the scene and releases the scene's reference; the slot becomes null.
    template <typename T>
    static void DeleteLayer(T*& layer)
    {
        eng::Node* doomed = layer;
        layer = nullptr;
        ReleaseLayer(doomed);
    }
    static void ReleaseLayer(eng::Node* layer);
    static void DeferRemove(eng::Node* node);
    // The room list when it is a RoomListLayer on screen, else null.
    static RoomListLayer* RunningRoomList();
    void After(float seconds, const std::string& key, const std::function<void()>& call);

    bool m_bAllowTurnBeforeLobby = true;
    bool m_bSecondFlag = true;
    bool m_bQuitGameExitApp = false;
    UserLoginData m_UserLoginData{};
    char m_szTestServerIP[20] = {};
    int m_iTestServerPort = 0;
    int m_iMaxWidthFor720 = 1560;
    bool m_bReadBasePT = false;
    bool m_bHaveLobby = false;
    bool m_bDebugLabel = false;
    eng::Label* m_pDebugLabel = nullptr;
    bool m_bLobbyViewFlag = false;
    bool m_bExpectLandscape = false;
    bool m_bNextFrameDone = false;
    int m_iNextGameId = 0;
    bool m_bLaunchTextTaken = false;
};
