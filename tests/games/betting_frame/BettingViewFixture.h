/*
 * Connects a betting view to a local scripted server and turns what happens into strings that a
 * test can compare. Overridden hooks append to one list shared by the process, while lobby
 * callbacks append to a list in the fixture. The usual path is authenticated(), which sets the
 * answer, starts the server, lists it as a room, enters the scene and waits for both sockets;
 * after that, feed() sends messages on the main socket and host.pumpUntil() steps the client until
 * the effect shows. The destructor takes the view down before the singletons and callbacks it may
 * reach.
 */
#pragma once

// A betting game's base view played against the scripted game server: a view that draws
// nothing and records the hooks the frame calls, its logic, and the game scene it lives in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <arpa/inet.h>

#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Clock.h"
#include "framework/BaseFunc.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/betting_frame/QZB_GameTopLayer.h"
#include "games/betting_frame/QZB_GameView.h"
#include "games/table_frame/GameLobbyServices.h"
#include "support/BettingMessages.h"
#include "support/BettingRoomList.h"
#include "support/GameTestServer.h"
#include "support/TableScene.h"
#include "tests/scene/SceneFixture.h"

namespace bettingview {

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::gameMessageId;
using ns_bgame_qz_game::JXBBaseGameManage;
using ns_bgame_qz_game::QZB_GameLogic;
using ns_bgame_qz_game::QZB_GameView;
using ns_bgame_qz_game::QZB_RoomInfo;
namespace betting = eng::test::betting;

constexpr int kGameId = 1002;
constexpr int kOwnId = 4711;
constexpr int kOtherId = 815;
constexpr int kServerId = 30;

inline std::vector<std::string>& Hooks()
{
    // One list for all users of this inline function. It outlives a single test, which is why the
    // fixture's constructor clears it.
    static std::vector<std::string> hooks;
    return hooks;
}
inline void Note(const std::string& what) { Hooks().push_back(what); }
// Matches a whole entry, so "money1" is not found in "money12". Order and number of calls are not
// looked at.
inline bool Has(const std::string& what)
{
    return std::find(Hooks().begin(), Hooks().end(), what) != Hooks().end();
}

// The logic of a game that has no messages of its own: it records the ids the frame leaves.
class RecordingLogic : public QZB_GameLogic {
public:
    explicit RecordingLogic(QZB_GameView* view) : QZB_GameLogic(view) { m_cGameVer = 1; }
    void CallBackHandleMainSocketNetMsg(char* msg, int len) override
    {
        // The base class runs first, so hooks it triggers are noted ahead of the "game:" entry.
        QZB_GameLogic::CallBackHandleMainSocketNetMsg(msg, len);
        const uint16_t id = MessageId(msg, len);
        // The upper bound is excluded, and the id is written in decimal: 0xA001 becomes
        // "game:40961".
        if (id >= 0xA000 && id < 0xB000)
            Note("game:" + std::to_string(id));
    }
};

class RecordingView : public QZB_GameView {
public:
    // Virtual calls made inside init() reach the overrides below, because the base part is already
    // complete here.
    RecordingView() { init(); }
    QZB_GameLogic* createGameLogicAndRoomInfo() override
    {
        // The result is ignored; the call is made for the shared room info itself, which the
        // fixture's destructor deletes through g_pRoomInfo.
        QZB_RoomInfo::sharedRoomInfo();
        auto* logic = new RecordingLogic(this);
        logic->init();
        logic->autorelease();
        return logic;
    }
    void AddGameElement() override { Note("addElements"); }
    void ResetAllGameInfo() override { Note("reset"); }
    void RefreshMoney(int kind) override { Note("money" + std::to_string(kind)); }
    void PlayerAgainLoginRes(char* part) override { Note(std::string("again:") + part); }
    void ShowMyDelayTime(int ms) override { Note("delay" + std::to_string(ms)); }
    void GetGameInfoOK(void*) override { Note("gameInfo"); }
    void CallBackRefreshTaskInfo() override { Note("task"); }
    void AddPlayerToRoom(char*, int, bool own) override { Note(own ? "ownPlayer" : "otherPlayer"); }
    // The text starts 28 bytes into the message and is read up to its zero byte.
    void CallBackShowBullInfo(char* msg, int) override { Note(std::string("bulletin:") + (msg + 28)); }
    void CallbackUpdateDailyTask(int taskId) override { Note("taskUpdate" + std::to_string(taskId)); }
    void CallbackGetNewDailyTask(int taskId) override { Note("newTask" + std::to_string(taskId)); }
    void CallbackGetDailyTask(ns_bgame_qz_game::ActGameSendDailyTaskToClient info) override
    {
        int value = 0;
        // Copied rather than cast, since the value sits at a byte offset with no promise of int
        // alignment.
        std::memcpy(&value, info.bytes + 12, 4);
        Note("dailyTask" + std::to_string(value));
    }
};

class BettingViewTest : public scenetest::SceneFixture {
protected:
    BettingViewTest()
    {
        Hooks().clear();
        // This clock belongs to the class, not to a manager, so it would otherwise carry over from
        // the test before.
        JXBBaseGameManage::ResetKeepAliveClock();
        GameSceneBase::g_szBaseText.assign(60, std::string());
        // Every entry names its own index, so a box showing "text7" tells which text was picked.
        for (std::size_t i = 0; i < 60; ++i)
            GameSceneBase::g_szBaseText[i] = "text" + std::to_string(i);
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_iUserID = kOwnId;
        user->m_lCoins = 10000;
        std::strcpy(user->m_szToken, "token-abc");
        ns_bgame_qz_game::BGameLobbyServices& lobby = ns_bgame_qz_game::BGameLobbyServices::Get();
        // These callbacks capture the fixture, so the destructor has to reset the services before
        // it is gone. An accepted login is recorded as "authen:0:1002".
        lobby.bgameAuthen = [this](int result, int gameId) {
            lobbyCalls.push_back("authen:" + std::to_string(result) + ":" + std::to_string(gameId));
        };
        lobby.enterGameFailed = [this] { lobbyCalls.push_back("failed"); };
        GameLobbyServices::Get().onLogout = [this] { lobbyCalls.push_back("logout"); };
        server.main().setScript({TcpScriptStep::feed()});
        server.second().setScript({TcpScriptStep::feed()});
    }
    ~BettingViewTest() override
    {
        // The view goes first, while the room info, the singletons and the server still exist.
        if (view && view->getParent())
            view->removeFromParent();
        view = nullptr;
        delete QZB_RoomInfo::g_pRoomInfo;
        ns_bgame_qz_game::BGameLobbyServices::Reset();
        GameLobbyServices::Reset();
        UserInfoModel::destroyInstance();
        DataModel::destroyInstance();
        HttpMgr::destroyInstance();
        QZOsApiBase::destroyInstance();
    }

    // The game's room (open all day) on the scripted server, listed under this server id.
    void listServer(int serverId, uint16_t port, int openHour = 0, int openHours = 24, int roomId = 1)
    {
        betting::listServer(kGameId, serverId, port, openHour, openHours, roomId);
    }

    // The scene with the view added hidden and asked to start, as the lobby does.
    void enter(int lockServerId = 0, int serverId = 0)
    {
        scene = eng::test::startTableScene(host, kGameId, kOwnId, server.port());
        // Drops what starting the scene recorded, leaving only calls caused by entering the game.
        later.calls.clear();
        ns_bgame_qz_game::B_GlobalInfo info{};
        info.m_iUserID = kOwnId;
        info.m_iEnterGameID = kGameId;
        info.m_iLockServerID = lockServerId;
        info.m_iServerID = serverId;
        view = new RecordingView();
        view->InitBaseInfo(info);
        // Starting hidden makes isVisible() a usable signal: authenticated() waits for the frame
        // to show the view.
        view->setVisible(false);
        scene->addChild(view, 299);
        // Gives up the reference from new; the scene's reference now keeps the view alive, and the
        // member is only a borrowed pointer.
        view->release();
        view->StartUpGame();
        host.stepSeconds(0.1); // the next-frame task that connects
    }
    // Entered, both sockets authenticated.
    void authenticated()
    {
        // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        AuthenAnswer answer;
        answer.result = 0;
        answer.gameId = kGameId;
        answer.serverTime = 5000;
        server.setAuthenAnswer(answer);
        ASSERT_TRUE(server.start());
        listServer(kServerId, server.port());
        enter();
        ASSERT_TRUE(host.pumpUntil([&] { return view->isVisible(); }));
        ASSERT_TRUE(host.pumpUntil([&] { return logic()->IsAllSocketConnect(); }));
        // Waits until the server has read the second socket's first frame, so later frame counts
        // start from a known point.
        ASSERT_TRUE(server.second().waitForFrames(1, 5.0));
    }
    // Needs enter() to have run, as the view is null before.
    QZB_GameLogic* logic() const { return view->GetLogic(); }
    // Only hands the bytes to the server; the client sees them once the host is stepped.
    void feed(const std::string& message) { server.main().feed(eng::test::tcpFrame(message)); }
    // Feeds a message and steps until the predicate holds.
    bool feedUntil(const std::string& message, const std::function<bool()>& done)
    {
        feed(message);
        return host.pumpUntil(done);
    }
    std::vector<std::string> sent(uint16_t id) const { return GameTestServer::withId(server.mainMessages(), id); }
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> out;
        // rfind with position 0 tests for the prefix alone.
        for (const std::string& call : later.calls)
            if (call.rfind("box:", 0) == 0)
                out.push_back(call);
        return out;
    }
    // Builds the full recorded form, so box("text5") can be compared directly with an entry of
    // boxes().
    static std::string box(const std::string& text) { return "box:1:TIP:10086:" + text; }
    bool lobbyCalled(const std::string& what) const
    {
        return std::find(lobbyCalls.begin(), lobbyCalls.end(), what) != lobbyCalls.end();
    }

    scenetest::LaterSubsystems later;
    GameTestServer server;
    GameScene* scene = nullptr;
    RecordingView* view = nullptr;
    std::vector<std::string> lobbyCalls;
};

} // namespace bettingview
