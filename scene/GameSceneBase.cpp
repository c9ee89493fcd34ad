/*
 * Leads the app from screen to screen: login, lobby, loading frame, room list and game view, held
 * in static pointers that the newest scene owns. The base update() waits for a launch text; "1"
 * opens the lobby, while hex text is decoded into m_UserLoginData and leads to the loading frame.
 * GameResLoadingEnd() then picks the lobby, the game view or the room list, and QuitGameView()
 * leads back. The derived class builds the screens through virtual calls that may return null.
 * Steps that must wait for a screen turn run from named one-shot timers.
 */
#include "scene/GameSceneBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/files/Settings.h"
#include "framework/BaseFunc.h"
#include "framework/OsApiCommon.h"
#include "framework/TKCipher.h"
#include "framework/TKConf.h"
#include "framework/TKDebugSetting.h"
#include "framework/TKFileTools.h"
#include "framework/TKLoadingBase.h"
#include "framework/TKLocalData.h"
#include "framework/TKRemoveChildManage.h"
#include "net/TKWebClient.h"
#include "scene/BasePT.h"
#include "scene/GameFarmeBase.h"
#include "scene/GameViewBase.h"
#include "scene/RoomListLayer.h"

// These pointers hold a reference of their own besides the one of the node tree, so a detached
// view stays alive until ReleaseLayer() gives that reference back.
GameSceneBase* GameSceneBase::m_pGameScene = nullptr;
GameViewBase* GameSceneBase::m_pGameView = nullptr;
TKGameLayer* GameSceneBase::m_pLobbyView = nullptr;
TKGameLayer* GameSceneBase::m_pLoginLayer = nullptr;
TKGameLayer* GameSceneBase::m_pRoomList = nullptr;
GameFarmeBase* GameSceneBase::m_pGameFarmeBase = nullptr;
GameFarmeBase* GameSceneBase::m_pLobbyFarmeBase = nullptr;
std::vector<std::string> GameSceneBase::g_szBaseText;
GlobalGameInfo GameSceneBase::m_GlobalGameInfo;
// 1 is portrait and 0 is landscape.
int GameSceneBase::m_iGameOrientation = 1;
bool GameSceneBase::m_bIfChangOrientationShowLobby = true;
eng::Vec2 GameSceneBase::m_ptLOffset;
eng::Vec2 GameSceneBase::m_ptROffset;
eng::Vec2 GameSceneBase::m_ptTOffset;
eng::Vec2 GameSceneBase::m_ptBOffset;
eng::Vec2 GameSceneBase::m_ptSceneMid;
int GameSceneBase::m_iConnectWaitTime = 0;
int GameSceneBase::s_iScreenWidth = 0;
int GameSceneBase::s_iScreenHeight = 0;

namespace {
// Seconds between asking for a screen turn and building the next view, so the view is laid out
// with the new size.
constexpr float kTurnDelay = 0.1f;

OsApiCommon* bridge() { return OsApiCommon::shareOsApiCommon(nullptr); }

} // namespace

// Clears the pointers without releasing what they point to, so the views have to be released
// beforehand or they leak.
void GameSceneBase::ResetStatics()
{
    m_pGameScene = nullptr;
    m_pGameView = nullptr;
    m_pLobbyView = nullptr;
    m_pLoginLayer = nullptr;
    m_pRoomList = nullptr;
    m_pGameFarmeBase = nullptr;
    m_pLobbyFarmeBase = nullptr;
    g_szBaseText.clear();
    m_GlobalGameInfo = GlobalGameInfo();
    m_iGameOrientation = 1;
    m_bIfChangOrientationShowLobby = true;
    m_ptLOffset = m_ptROffset = m_ptTOffset = m_ptBOffset = m_ptSceneMid = eng::Vec2();
    m_iConnectWaitTime = 0;
    s_iScreenWidth = 0;
    s_iScreenHeight = 0;
}

GameSceneBase::GameSceneBase()
{
    // Registering in the constructor lets a replacement take over before the old scene dies; the
    // old destructor compares this pointer to learn whether the views are still its own.
    m_pGameScene = this;
    int gameId = 0;
    GetConfValue(&gameId, "game_id", "agent.txt", "agent_info", "0");
    // A missing entry reads as the default "0" and leaves the web client's game number as it is.
    if (gameId > 0)
        TKWebClient::shareWebClient()->IniGameID(gameId);
}

GameSceneBase::~GameSceneBase()
{
    // A scene that replaced this one owns the views now.
    if (m_pGameScene != this)
        return;
    // Cleared before the views go, so code that runs during their removal finds no scene instead
    // of a half-destroyed one.
    m_pGameScene = nullptr;
    DeleteLayer(m_pLoginLayer);
    DeleteLayer(m_pLobbyView);
    DeleteLayer(m_pRoomList);
    DeleteLayer(m_pGameView);
    DeleteLayer(m_pGameFarmeBase);
    DeleteLayer(m_pLobbyFarmeBase);
}

void GameSceneBase::onEnter()
{
    TKGameScene::onEnter();
    if (bridge())
        bridge()->StartEngineScheduler();
    scheduleUpdate();
}

void GameSceneBase::update(float)
{
    // Asks again on each frame until a text is there, then stops for the life of this scene. The
    // text stays in the bridge, so the flag is what prevents a second start.
    if (!m_bLaunchTextTaken)
        m_bLaunchTextTaken = CheckUserLoginDataForLoadView();
}

bool GameSceneBase::CheckUserLoginDataForLoadView()
{
    const std::string text = bridge() ? bridge()->m_strLaunchText : std::string();
    // No bridge and no text yet look the same here; both mean try again next frame.
    if (text.empty())
        return false;
    // "1" is what ParseCommandLine() returns when no game number was given.
    if (text == "1")
        ShowLobbyView(false);
    else
        ShowGameFarmeBase(text.c_str());
    return true;
}

void GameSceneBase::onExit()
{
    TKGameScene::onExit();
    // Views held in the static pointers survive this, since their extra reference is not released
    // here.
    removeAllChildrenWithCleanup(true);
}

// ---------------------------------------------------------------- helpers

void GameSceneBase::ReleaseLayer(eng::Node* layer)
{
    if (!layer)
        return;
    // Detaching comes first, while the layer is certain to be alive; the release after it may
    // destroy the layer.
    layer->removeFromParentAndCleanup(true);
    layer->release();
}

void GameSceneBase::DeferRemove(eng::Node* node)
{
    // Leaves the static pointer and its reference untouched, so a layer removed this way can be
    // attached again, as ShowRoomList() and ShowGameView() do when it has no parent. A layer that
    // is not running is skipped.
    if (node && node->isRunning())
        TKRemoveChildManage::sharedRemoveChildManage()->RemoveChild(node, node->getParent());
}

void GameSceneBase::After(float seconds, const std::string& key, const std::function<void()>& call)
{
    // The timer keeps its own copy of the call, so callers can pass a temporary lambda.
    scheduleOnce([call](float) { call(); }, seconds, key);
}

// ---------------------------------------------------------------- base texts

void GameSceneBase::ReadBaseText(const char* file)
{
    if (!g_szBaseText.empty())
        return;
    // The empty entry at 0 makes text numbers start at 1. It also marks the texts as loaded, so a
    // missing file is not tried again.
    g_szBaseText.emplace_back();
    TKFileTools reader(file, false);
    std::string line;
    while (reader.GetLine(line))
        if (!line.empty())
            g_szBaseText.push_back(line);
}

const std::string& GameSceneBase::GetBaseText(std::size_t index)
{
    // Static, so the returned reference stays valid for an index past the end.
    static const std::string s_empty;
    return index < g_szBaseText.size() ? g_szBaseText[index] : s_empty;
}

// ---------------------------------------------------------------- test server

void GameSceneBase::SetTestServer(const char* address, int port)
{
    // A null address counts as length 0 and empties the field.
    CopyTextField(m_szTestServerIP, sizeof(m_szTestServerIP), address, address ? std::strlen(address) : 0);
    m_iTestServerPort = port;
}

bool GameSceneBase::GetTestServer(std::string& address, int& port) const
{
    // On false, neither address nor port is written, so a caller keeps the values it had.
    if (!TKDebugSetting::IsOn() || m_iTestServerPort <= 0)
        return false;
    address.assign(m_szTestServerIP, strnlen(m_szTestServerIP, sizeof(m_szTestServerIP)));
    port = m_iTestServerPort;
    return true;
}

// ---------------------------------------------------------------- screens

void GameSceneBase::ShowLoginLayer()
{
    // In portrait the login layer is built 0.1 seconds after the turn; in landscape it is built
    // before this call returns.
    if (m_iGameOrientation == 1) {
        ChangeDeviceOrientation(false);
        SetDefaultDesignSize(true);
        After(kTurnDelay, "ShowLoginViewNextFrame", [this] { ShowLoginViewNextFrame(); });
        return;
    }
    ShowLoginViewNextFrame();
}

void GameSceneBase::ShowLoginViewNextFrame()
{
    // Both screens go before the new one is made, so repeated calls do not stack layers.
    DeleteLayer(m_pLobbyView);
    DeleteLayer(m_pLoginLayer);
    m_pLoginLayer = CreateInstanceLoginLayer();
    eng::log("GameSceneBase::ShowLoginLayer ---------");
    if (m_pLoginLayer)
        addChild(m_pLoginLayer);
}

void GameSceneBase::ShowLobbyView(bool flag)
{
    // Kept in a member because the lobby may be built two timers later, when the argument is gone.
    m_bLobbyViewFlag = flag;
    DeleteLayer(m_pLobbyView);
    // In portrait the path has two waits of 0.1 seconds, one before the turn and one after it;
    // otherwise the lobby is built at once.
    if (m_iGameOrientation == 1 && m_bAllowTurnBeforeLobby)
        After(kTurnDelay, "ChangeOrientationBeforeShowLobby", [this] { ChangeOrientationBeforeShowLobby(); });
    else
        ShowLobbyViewNextFrame();
}

void GameSceneBase::ChangeOrientationBeforeShowLobby()
{
    // Orientation is tested again because it can change during the first wait.
    if (m_bIfChangOrientationShowLobby && m_iGameOrientation == 1) {
        ChangeDeviceOrientation(false);
        SetDefaultDesignSize(true);
    }
    After(kTurnDelay, "ShowLobbyViewNextFrame", [this] { ShowLobbyViewNextFrame(); });
}

void GameSceneBase::ShowLobbyViewNextFrame()
{
    // Another call may have built a lobby while the timer was running, so the pointer is emptied a
    // second time.
    DeleteLayer(m_pLobbyView);
    m_pLobbyView = CreateInstanceLobbyView(m_bLobbyViewFlag);
    eng::log("GameSceneBase::ShowLobbyViewNextFrame ---------");
    if (m_pLobbyView)
        addChild(m_pLobbyView);
    // The login layer leaves after the lobby has been added, which avoids a frame with neither. It
    // leaves even when no lobby could be made.
    DeleteLayer(m_pLoginLayer);
}

void GameSceneBase::ShowLobbyLoding(int gameId)
{
    TKLoadingBase* loading = CreateInstanceLoading(gameId);
    // No loading view means nothing to wait for, so the flow continues as if loading had ended.
    if (!loading) {
        GameResLoadingEnd(gameId);
        return;
    }
    DeleteLayer(m_pLobbyFarmeBase);
    // The reference from new belongs to the static pointer, and addChild() adds the parent's own.
    m_pLobbyFarmeBase = new GameFarmeBase(loading, gameId);
    addChild(m_pLobbyFarmeBase);
}

void GameSceneBase::NewGameView(int gameId)
{
    DeleteLayer(m_pGameView);
    m_pGameView = CreateInstanceGameView(nullptr, gameId);
    // Called even when no view was made; GameScene uses this hook to unblock the UI, which must
    // happen either way.
    CreateGameViewEnd(gameId);
}

void GameSceneBase::ShowGameView()
{
    DeleteLayer(m_pLoginLayer);
    if (m_pLobbyView && m_pLobbyView->isRunning()) {
        m_pLobbyView->setVisible(false);
        DeleteLayer(m_pLobbyView);
    }
    // A view prepared earlier by CreateGameView() is reused, and then just the end hook runs.
    if (!m_pGameView)
        NewGameView(m_UserLoginData.iEnterGameID);
    else
        CreateGameViewEnd(m_UserLoginData.iEnterGameID);
    // A reused view may still be attached, and adding it twice is not allowed.
    if (m_pGameView && !m_pGameView->getParent())
        addChild(m_pGameView);
}

void GameSceneBase::NextFrameShowGameView()
{
    After(0.3f, "OnShowGameViewTimer", [this] { ShowGameView(); });
}

void GameSceneBase::ShowRoomList()
{
    // The list is built once and kept; after a removal by DeferRemove() the same object is
    // attached again with its state.
    if (!m_pRoomList) {
        eng::log("ShowRoomList %d", m_UserLoginData.iEnterGameID);
        m_pRoomList = CreateInstanceRoomListLayer(m_UserLoginData.iEnterGameID);
        if (!m_pRoomList)
            return;
    }
    if (!m_pRoomList->getParent()) {
        eng::log("GameSceneBase :: ShowRoomList addChild");
        addChild(m_pRoomList);
    }
}

void GameSceneBase::CreateGameView(int gameId)
{
    // Zero or a negative number rebuilds the view for the game already in the login record.
    if (gameId > 0)
        m_UserLoginData.iEnterGameID = gameId;
    NewGameView(m_UserLoginData.iEnterGameID);
}

void GameSceneBase::ReCreateGameView()
{
    After(kTurnDelay, "ReCreateGameView", [this] {
        NewGameView(m_UserLoginData.iEnterGameID);
        // Finds the view just made and attaches it. The end hook runs in both calls, so it has to
        // bear being called twice.
        ShowGameView();
    });
}

void GameSceneBase::ReCreateRoomListLayer()
{
    After(kTurnDelay, "ReCreateRoomListLayer", [this] {
        eng::Director::getInstance()->setProjection(eng::Director::Projection::_2D);
        // This view is built but not attached; ShowGameView() adds it when the game starts from
        // the list.
        NewGameView(m_UserLoginData.iEnterGameID);
        DeleteLayer(m_pRoomList);
        ShowRoomList();
    });
}

void GameSceneBase::ShowGameFarmeBase(const char* launchText)
{
    const std::string text = launchText ? launchText : "";
    // Two hex digits make one byte, so 248 digits need 124. The extra byte keeps the buffer
    // non-empty for an empty text.
    std::vector<char> decoded(text.size() / 2 + 1);
    int length = 0;
    HexStringToCharArray(text.c_str(), decoded.data(), &length, static_cast<int>(text.size()));
    eng::log("ShowGameFarmeBase iLen: %d, %d ,%d", static_cast<int>(sizeof(UserLoginData)), length,
             static_cast<int>(text.size()));
    UserLoginData& login = m_UserLoginData;
    // A text that is too short leaves the former login record in place and the entry goes on with
    // it. Bytes beyond 124 are ignored.
    if (length >= static_cast<int>(sizeof(UserLoginData))) {
        std::memcpy(&login, decoded.data(), sizeof(UserLoginData));
        GameViewBase::IniParaInfo(&login);
        eng::log("ShowGameFarmeBase 1: %d, %d, %d, %d", login.iUserID, login.iEnterGameID, m_iTestServerPort,
                 login.iImageIndex);
    } else {
        eng::log("ShowGameFarmeBase 3: %d, %d, %d, %d", login.iUserID, login.iEnterGameID, m_iTestServerPort,
                 login.iImageIndex);
    }
    int gameId = login.iEnterGameID;
    // True means the hook has taken over the change of screen, so nothing more is started here.
    if (CallBackChangeScene(gameId))
        return;
    CallBackChangeGameID(gameId);
    // The hook may have swapped the game number; writing it back makes the later steps, which read
    // the record, use the same game.
    login.iEnterGameID = gameId;
    eng::log("ShowGameFarmeBase 4:CallBackChangeGameID end %d", gameId);
    m_iGameOrientation = bridge() && bridge()->GetScreenOrientation() == 1 ? 1 : 0;
    char key[64];
    std::snprintf(key, sizeof(key), "key_int_device_orientation_%d", gameId);
    // -1 stands for no stored setting.
    const int stored = eng::Settings::getInstance()->getIntegerForKey(key, -1);
    const int answer = CallBackCheckNeedPortrait(stored, gameId);
    // An answer of -1 keeps the present orientation; 0 and 1 ask for landscape and portrait.
    const int wanted = answer == -1 ? m_iGameOrientation : answer;
    eng::log("ShowGameFarmeBase %d, %d", wanted, m_iGameOrientation);
    if (wanted != m_iGameOrientation)
        ChangeDeviceOrientation(false);
    // Arms ShowGameNextFrame() for one run, which sets the flag again; a further call for the same
    // entry then returns early and cannot replace the loading frame.
    m_bNextFrameDone = false;
    m_iNextGameId = gameId;
    After(0.05f, "ShowGameNextFrame", [this] { ShowGameNextFrame(); });
}

void GameSceneBase::ShowGameNextFrame()
{
    eng::log("ShowGameNextFrame 0");
    if (m_bNextFrameDone) {
        eng::log("ShowGameNextFrame m_bNextFrameDone");
        return;
    }
    m_bNextFrameDone = true;
    eng::Director::getInstance()->setProjection(eng::Director::Projection::_2D);
    TKLoadingBase* loading = CreateInstanceLoading(m_iNextGameId);
    if (!loading) {
        GameResLoadingEnd(m_iNextGameId);
        return;
    }
    eng::log("ShowGameNextFrame pLoadingView");
    DeleteLayer(m_pGameFarmeBase);
    m_pGameFarmeBase = new GameFarmeBase(loading, m_iNextGameId);
    addChild(m_pGameFarmeBase);
    eng::log("ShowGameNextFrame 1");
}

void GameSceneBase::LobbyEnterGame(const char* launchText)
{
    // Both are dropped because ShowRoomList() and ShowGameView() reuse what exists and would
    // otherwise show the previous game.
    DeleteLayer(m_pRoomList);
    DeleteLayer(m_pGameView);
    // Bridge value 1 is portrait and gives false; without a bridge the landscape size is taken.
    SetDefaultDesignSize(!(bridge() && bridge()->GetScreenOrientation() == 1));
    ShowGameFarmeBase(launchText);
}

void GameSceneBase::GameResLoadingEnd(int gameId)
{
    eng::log("GameResLoadingEnd UserLoginData.iUserID %d", m_UserLoginData.iUserID);
    if (gameId == kLobbyGameId) {
        ShowLobbyView(true);
        return;
    }
    // The lobby is detached without cleanup and without a release, so it stays in memory with its
    // pointer set until a later DeleteLayer() on that pointer.
    if (m_pLobbyView && m_pLobbyView->isRunning()) {
        m_pLobbyView->setVisible(false);
        m_pLobbyView->removeFromParentAndCleanup(false);
    }
    // User number 0 goes straight to the game view; any other number goes through the room list.
    if (m_UserLoginData.iUserID == 0)
        ShowGameView();
    else
        ShowRoomList();
}

void GameSceneBase::QuitGameView(int how)
{
    TKLocalData* store = TKLocalData::sharedLocalData();
    // Saved and flushed before the branches, because some of them end the app.
    store->setIntegerForKey("key_lobby_last_enter_game", GameViewBase::m_GlobalInfo.m_iEnterGameID);
    store->flush();
    if (how == 1) {
        // The game view keeps its pointer and reference, so it can be attached again from the room
        // list.
        DeferRemove(m_pGameView);
        ShowRoomList();
        CallBackQuitGameShowRoomList();
        return;
    }
    if (!m_bHaveLobby) {
        // Without a lobby there is nowhere to go back to; the hook can return false to keep the
        // app running.
        if (CallBackQuitAllGame() && bridge())
            bridge()->GameExit();
        return;
    }
    DeferRemove(m_pGameView);
    DeferRemove(m_pRoomList);
    DeferRemove(m_pGameFarmeBase);
    if (m_bQuitGameExitApp) {
        if (bridge())
            bridge()->GameExit();
        return;
    }
    m_bLobbyViewFlag = false;
    // The lobby replaces the game, list and loading frame whose removal was requested above.
    ShowLobbyView(false);
}

void GameSceneBase::DebugMsg(const char* text, bool show)
{
    if (!m_bDebugLabel)
        return;
    if (!show) {
        if (m_pDebugLabel)
            m_pDebugLabel->removeFromParent();
        // The node tree owns the label, so this plain pointer must be emptied together with the
        // removal or the next call would write to a dead label.
        m_pDebugLabel = nullptr;
        return;
    }
    if (!m_pDebugLabel) {
        m_pDebugLabel = eng::Label::createWithSystemFont("", "Arial", 30);
        m_pDebugLabel->setColor(eng::Color3B(255, 0, 0));
        m_pDebugLabel->setPosition(BasePT::g_iDesignWidth / 2.0f, BasePT::g_iDesignHeight - 100.0f);
        // The high order draws the label above the screens added with the default order.
        addChild(m_pDebugLabel, 10000);
    }
    m_pDebugLabel->setString(text ? text : "");
}

// ---------------------------------------------------------------- message boxes

void GameSceneBase::ShowMsgBox(int type, const char* text, TKGameLayer* target, const MsgBoxAction& confirm,
                               const MsgBoxAction& cancel)
{
    ShowMsgBox2(type, text ? text : "", target, confirm, cancel, "TIP", "Cancel", "Confirm", 10086, MsgBoxAction(),
                "Custom Service");
}

void GameSceneBase::ShowMsgBox2(int type, const std::string& text, eng::Node* parent, const MsgBoxAction& first,
                                const MsgBoxAction& second, const std::string& title, const std::string& cancelText,
                                const std::string& confirmText, int zOrder, const MsgBoxAction& third,
                                const std::string& thirdText)
{
    SceneServices& services = SceneServices::Get();
    // With no message service the text goes to the log and none of the actions runs, so a caller
    // waiting for a confirm gets no answer.
    if (!services.showMessage) {
        eng::log("[%s]:%s", "GameSceneBase", text.c_str());
        return;
    }
    services.showMessage(type, text, parent, first, second, title, cancelText, confirmText, zOrder, third, thirdText);
}

// ---------------------------------------------------------------- background and foreground

void GameSceneBase::GameEnterBackGround()
{
    if (bridge())
        bridge()->CallBackEnterBackGround();
    if (m_pGameView && m_pGameView->isRunning()) {
        // Type 0 games are told of the change through the view; the music setting below is tested
        // for every type.
        if (GameViewBase::m_GlobalInfo.m_iGameType == 0)
            m_pGameView->CallBackGameEnterBackGround();
        if (GameViewBase::m_GlobalInfo.m_bOpenMusic)
            eng::AudioPlayer::getInstance()->pauseBackgroundMusic();
    }
    if (RoomListLayer* rooms = RunningRoomList())
        rooms->CallBackGameEnterBackGround();
}

void GameSceneBase::GameEnterForeGround()
{
    if (bridge())
        bridge()->CallBackEnterForeground();
    if (m_pGameView && m_pGameView->isRunning()) {
        if (GameViewBase::m_GlobalInfo.m_iGameType == 0)
            m_pGameView->CallBackGameEnterForeGround();
        // Music was paused for every type, but is resumed here for type 1 alone; a type 0 view
        // gets its foreground callback instead.
        if (GameViewBase::m_GlobalInfo.m_bOpenMusic && GameViewBase::m_GlobalInfo.m_iGameType == 1)
            eng::AudioPlayer::getInstance()->resumeBackgroundMusic();
    }
    if (RoomListLayer* rooms = RunningRoomList())
        rooms->CallBackGameEnterForeGround();
}

RoomListLayer* GameSceneBase::RunningRoomList()
{
    // The pointer has a general layer type, so the cast gives null both for no list and for a list
    // of another class. A list that is detached from the screen is also left out.
    auto* rooms = dynamic_cast<RoomListLayer*>(m_pRoomList);
    return rooms && rooms->isRunning() ? rooms : nullptr;
}

// ---------------------------------------------------------------- command line

std::string GameSceneBase::ParseCommandLine(const char* text)
{
    std::string line = text ? text : "";
    if (line.size() > 1023)
        line.resize(1023);
    std::istringstream words(line);
    std::string word;
    // Word 1 is skipped, and missing words leave their fields unchanged. "x 103 7 abc host 9000"
    // sets game 103, user 7, token abc and test server host with port 9000.
    for (int index = 1; words >> word; ++index) {
        if (index == 2)
            m_UserLoginData.iEnterGameID = std::atoi(word.c_str());
        else if (index == 3)
            m_UserLoginData.iUserID = std::atoi(word.c_str());
        else if (index == 4)
            CopyTextField(m_UserLoginData.szUserToken, sizeof(m_UserLoginData.szUserToken), word.c_str(),
                          word.size());
        else if (index == 5)
            CopyTextField(m_szTestServerIP, sizeof(m_szTestServerIP), word.c_str(), word.size());
        else if (index == 6)
            m_iTestServerPort = std::atoi(word.c_str());
    }
    // Covers a missing game number as well as a word that is not a number, which atoi turns into
    // 0.
    if (m_UserLoginData.iEnterGameID <= 0)
        return "1";
    // Encodes the whole record, not just the fields parsed above, as 248 digits;
    // ShowGameFarmeBase() reverses this.
    return CharArrayToHexString(reinterpret_cast<const char*>(&m_UserLoginData), sizeof(UserLoginData));
}
