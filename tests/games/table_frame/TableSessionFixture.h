/*
 * Connects a real scene and game view to a scripted server, so that a test can drive a session and
 * wait for the calls it causes. A test normally scripts the answers with serveTable(), then calls
 * enter(), which starts the scene, creates the view and begins authentication. The view writes its
 * hooks and requests to static lists, and hooked() runs the host until an expected entry appears.
 * The table model is shared through the global g_pTableInfo.
 */
#pragma once

// A table game played against the scripted game server: a view that draws nothing and records
// the hooks the frame calls, a table of four seats, the scene with the view entering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <arpa/inet.h>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZA_GameView.h"
#include "games/table_frame/QZChatData.h"
#include "lobby/LobbyServices.h"
#include "support/GameTestServer.h"
#include "support/TableMessages.h"
#include "support/TableScene.h"
#include "tests/scene/SceneFixture.h"

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::gameMessage;
using eng::test::gameMessageId;
namespace table = eng::test::table;

namespace tablesession {

constexpr int kGameId = 100;
// The same id goes into the user model, the scene start and the authentication answer; they have
// to agree for the own player to be recognised.
constexpr int kOwnId = 4711;
constexpr int kOtherId = 815;
constexpr double kWait = 5.0;
constexpr int kServerId = 30;

// The frame's table of four seats.
class SessionTable : public QZA_TableInfo {
public:
    // Makes this object the table the frame works on. The global does not own it: the object is a
    // member of the fixture and lives as long as the test.
    SessionTable()
    {
        SetTablePlayerMax(4);
        g_pTableInfo = this;
    }
};

// A table game that draws nothing: it records the hooks the frame calls.
class SessionTableView : public QZA_GameView {
public:
    // Initialises itself here because the registered factory function returns the new view without
    // a further step.
    explicit SessionTableView(GameSceneBase* scene) : QZA_GameView(scene, nullptr) { init(); }

    void AddPlayerToTable(int seat) override { note("add" + std::to_string(seat)); }
    void SubPlayerToTable(int seat) override
    {
        // Noted before the base class runs, so this entry precedes any hook the base call may
        // cause. The countdown below does the same.
        note("sub" + std::to_string(seat));
        QZA_GameView::SubPlayerToTable(seat);
    }
    void PlayGameStartTime(int seconds) override
    {
        note("countdown" + std::to_string(seconds));
        QZA_GameView::PlayGameStartTime(seconds);
    }
    void PlayerReadyOK(int seat) override { note("ready" + std::to_string(seat)); }
    void ShowPlayerChatText(const char* text, int seat) override
    {
        note("text" + std::to_string(seat) + ":" + text);
    }
    void ShowPlayerMyFace(int emoji, int seat) override
    {
        note("face" + std::to_string(seat) + ":" + std::to_string(emoji));
    }
    void PlayFaceAni(int prop, int from, int to) override
    {
        note("prop" + std::to_string(prop) + ":" + std::to_string(from) + ">" + std::to_string(to));
    }
    // The flag is a char but is written as a number: seat 2 switched on gives "auto2:1".
    void PlayerTuoGuan(int seat, char on) override { note("auto" + std::to_string(seat) + ":" + std::to_string(on)); }

    // The requests the frame sends, heartbeats and network tests aside.
    void SendMsgToMainSocket(void* message, unsigned short id, int length) override
    {
        // Filtered from the list only; every message is still forwarded to the socket.
        if (id != kHeartbeat && id != kNetTest)
            sends.push_back(id);
        QZA_GameView::SendMsgToMainSocket(message, id, length);
    }

    static void note(const std::string& what) { hooks.push_back(what); }
    // Static because the factory creates the view: tests can read the lists without a pointer to
    // it, before it exists and after it is gone. The fixture's constructor must clear them for
    // that reason.
    inline static std::vector<std::string> hooks;
    inline static std::vector<unsigned short> sends;
};

// Matches a whole entry, so "add1" does not match "add12".
inline bool Has(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

class TableSessionTest : public scenetest::SceneFixture {
protected:
    TableSessionTest()
    {
        SessionTableView::hooks.clear();
        SessionTableView::sends.clear();
        GameViewBase::ResetPassClocks();
        // The function captures the fixture and installs its bridge member, so it may only run
        // while this fixture is alive.
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        GameViewFactory::Register(kGameId, [](GameSceneBase* scene, int) -> GameViewBase* {
            return new SessionTableView(scene);
        });
        // Fills the texts with "text0" to "text59", so a message shown by the frame reveals which
        // index it used.
        GameSceneBase::g_szBaseText.assign(60, std::string());
        for (std::size_t i = 0; i < 60; ++i)
            GameSceneBase::g_szBaseText[i] = "text" + std::to_string(i);
        UserInfoModel::getInstance()->m_iUserID = kOwnId;
        UserInfoModel::getInstance()->m_lCoins = 10000;
        QZChatData::GetInstance()->LoadLocalQuickText(0, 0);
    }
    ~TableSessionTest() override
    {
        // The count is static, so a lock left by one test would otherwise carry over into the
        // next.
        GameViewBase::m_iLockMainMsgCount = 0;
        QZChatData::DestroyInstance();
        UserInfoModel::destroyInstance();
        GameConfModel::destroyInstance();
        HttpMgr::destroyInstance(); // its addresses were read for this test's files
        QZOsApiBase::destroyInstance();
        LobbyServices::Reset();
        // The layers that leave with the host below ask for the bridge: this one goes first.
        OsApiCommon::uninstall(&bridge);
    }

    // The scene with the game view created and connecting.
    GameScene* enter()
    {
        // Passing the port of the scripted server makes the session connect to it.
        GameScene* scene = eng::test::startTableScene(host, kGameId, kOwnId, server.port());
        // Forgets the calls made while the scene started, so a test sees only those from the
        // view's creation on.
        later.calls.clear();
        scene->CreateGameView(kGameId);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
        return scene;
    }
    // The cast is unchecked; it holds because the factory above registers a SessionTableView for
    // this game. Use it after enter() has created the view.
    static QZA_GameView* view() { return static_cast<QZA_GameView*>(GameSceneBase::m_pGameView); }
    std::vector<std::string> sent(uint16_t id) { return GameTestServer::withId(server.mainMessages(), id); }
    // Entries stay in the list for the whole test, so a hook that already happened satisfies this
    // as well. To wait for a repeat, clear the list first.
    bool hooked(const std::string& what)
    {
        return host.pumpUntil([&] { return Has(SessionTableView::hooks, what); });
    }

    // Authentication, then the table; a sit request is answered with the seat and the players.
    void serveTable(const table::TableInfo& info, const std::vector<std::string>& afterSit)
    {
        AuthenAnswer answer;
        answer.result = 0;
        answer.userId = kOwnId;
        answer.serverId = kServerId;
        server.setAuthenAnswer(answer);
        server.setReplies(GameTestServer::kAuthenReq, {table::tableInfo(info)});
        server.setReplies(QZA_GameView::kSitDownReq, afterSit);
    }

    // These members are destroyed before the base class's host, in reverse order: the server
    // first, the table model last.
    SessionTable tableModel;
    scenetest::FakeBridge bridge;
    scenetest::LaterSubsystems later;
    GameTestServer server;
};

inline table::Player Own(int seat)
{
    table::Player player;
    player.userId = kOwnId;
    player.seat = seat;
    player.nickname = "Me Myself";
    return player;
}

// Has a two-word name and a web address as picture, the combination for which the table keeps only
// "Red" for another player. Own() above also has two words, but the own name stays whole.
inline table::Player Other(int seat)
{
    table::Player player;
    player.userId = kOtherId;
    player.seat = seat;
    player.nickname = "Red Fox";
    player.head = "https://pics/fox.png";
    return player;
}

} // namespace tablesession
