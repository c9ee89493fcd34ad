#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZA_GameView.h"
#include "games/table_frame/QZChatData.h"
#include "lobby/LobbyServices.h"
#include "support/GameTestServer.h"
#include "support/TableMessages.h"
#include "tests/scene/SceneFixture.h"

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::gameMessage;
using eng::test::gameMessageId;
namespace table = eng::test::table;

namespace {

constexpr int kGameId = 100;
constexpr int kOwnId = 4711;
constexpr int kOtherId = 815;
constexpr double kWait = 5.0;

// The frame's table of four seats.
class SessionTable : public QZA_TableInfo {
public:
    SessionTable()
    {
        SetTablePlayerMax(4);
        g_pTableInfo = this;
    }
};

// A table game that draws nothing: it records the hooks the frame calls.
class SessionTableView : public QZA_GameView {
public:
    explicit SessionTableView(GameSceneBase* scene) : QZA_GameView(scene, nullptr) { init(); }

    void AddPlayerToTable(int seat) override { note("add" + std::to_string(seat)); }
    void SubPlayerToTable(int seat) override
    {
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
    void PlayerTuoGuan(int seat, char on) override { note("auto" + std::to_string(seat) + ":" + std::to_string(on)); }

    static void note(const std::string& what) { hooks.push_back(what); }
    static std::vector<std::string> hooks;
};

std::vector<std::string> SessionTableView::hooks;

bool Has(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

class TableSessionTest : public scenetest::SceneFixture {
protected:
    TableSessionTest()
    {
        SessionTableView::hooks.clear();
        GameViewBase::ResetPassClocks();
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        GameViewFactory::Register(kGameId, [](GameSceneBase* scene, int) -> GameViewBase* {
            return new SessionTableView(scene);
        });
        GameSceneBase::g_szBaseText.assign(60, std::string());
        for (std::size_t i = 0; i < 60; ++i)
            GameSceneBase::g_szBaseText[i] = "text" + std::to_string(i);
        UserInfoModel::getInstance()->m_iUserID = kOwnId;
        UserInfoModel::getInstance()->m_lCoins = 10000;
        QZChatData::GetInstance()->LoadLocalQuickText(0, 0);
    }
    ~TableSessionTest() override
    {
        GameViewBase::m_iLockMainMsgCount = 0;
        QZChatData::DestroyInstance();
        UserInfoModel::destroyInstance();
        LobbyServices::Reset();
    }

    // The scene with the game view created and connecting.
    GameScene* enter()
    {
        GameScene* scene = GameScene::create();
        eng::Director::getInstance()->replaceScene(scene);
        host.step();
        scene->GetUserLoginData().iEnterGameID = kGameId;
        // The scene starts a fresh record when it shows the login screen.
        GlobalInfo& info = GameViewBase::m_GlobalInfo;
        info.m_iUserID = kOwnId;
        info.m_iGameType = 0;
        info.m_iEnterGameID = kGameId;
        std::strcpy(info.m_szServerIP, "127.0.0.1");
        info.m_iServerPort = server.port();
        later.calls.clear();
        scene->CreateGameView(kGameId);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
        return scene;
    }
    static QZA_GameView* view() { return static_cast<QZA_GameView*>(GameSceneBase::m_pGameView); }
    std::vector<std::string> sent(uint16_t id) { return GameTestServer::withId(server.mainMessages(), id); }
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
        server.setAuthenAnswer(answer);
        server.setReplies(GameTestServer::kAuthenReq, {table::tableInfo(info)});
        server.setReplies(QZA_GameView::kSitDownReq, afterSit);
    }

    SessionTable tableModel;
    scenetest::FakeBridge bridge;
    scenetest::LaterSubsystems later;
    GameTestServer server;
};

table::Player Own(int seat)
{
    table::Player player;
    player.userId = kOwnId;
    player.seat = seat;
    player.nickname = "Me Myself";
    return player;
}

table::Player Other(int seat)
{
    table::Player player;
    player.userId = kOtherId;
    player.seat = seat;
    player.nickname = "Red Fox";
    player.head = "https://pics/fox.png";
    return player;
}

} // namespace

// Enter, sit anywhere, two players start the countdown, chat both ways, the other leaves, a
// kick-out takes the player back to the lobby.
TEST_F(TableSessionTest, ASessionAtTheTable)
{
    table::TableInfo info;
    info.minPlayers = 2;
    info.startTime = 5;
    serveTable(info, {table::sitDownRes(0, 0, 7), table::playerInfo(Own(2)), table::playerInfo(Other(0))});
    server.main().setScript({TcpScriptStep::readFrames(1), TcpScriptStep::waitGate("play"),
                             GameTestServer::sendMessages({table::chatMsg(0, 1, 1), table::readyNotice(0)}),
                             TcpScriptStep::waitGate("leave"),
                             GameTestServer::sendMessages({table::leaveNotice(0, kOtherId)}),
                             TcpScriptStep::waitGate("kick"),
                             GameTestServer::sendMessages({gameMessage(GameTestServer::kKickOut,
                                                                       std::string("\x03\x00\x01\x00", 4) + "bye")})});
    ASSERT_TRUE(server.start());
    GameScene* scene = enter();

    // Seated on server seat 2: the other player on seat 0 is client seat 3.
    ASSERT_TRUE(hooked("countdown5"));
    ASSERT_EQ(sent(QZA_GameView::kSitDownReq).size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent(QZA_GameView::kSitDownReq)[0][20]), 255) << "any free seat";
    EXPECT_EQ(view()->getParent(), scene);
    EXPECT_EQ(tableModel.m_iTableNum, 7);
    EXPECT_EQ(tableModel.m_iMyServerPos, 2);
    ASSERT_NE(tableModel.GetClientPlayer(3), nullptr);
    EXPECT_STREQ(tableModel.GetClientPlayer(3)->szNickName, "Red") << "another player's first word";
    EXPECT_STREQ(tableModel.GetClientPlayer(1)->szNickName, "Me Myself");
    EXPECT_TRUE(Has(SessionTableView::hooks, "add3"));
    EXPECT_TRUE(sent(QZA_GameView::kReadyReq).empty()) << "a countdown of 5 s: no ready at once";

    // The other player's quick text shows the own copy of text 1.
    server.main().release("play");
    ASSERT_TRUE(hooked("ready3"));
    EXPECT_TRUE(Has(SessionTableView::hooks, "text3:Nice move!"));

    // The own quick text goes out once; a second one within 4 seconds is only shown.
    view()->CallBackSendQuickChat(0, 2, "Good luck, everyone.");
    host.stepSeconds(3.0);
    view()->CallBackSendQuickChat(0, 3, "Well played.");
    ASSERT_TRUE(host.pumpUntil([&] { return sent(QZA_GameView::kChat).size() == 1; }));
    EXPECT_EQ(sent(QZA_GameView::kChat)[0][14], 2);
    EXPECT_EQ(std::string(sent(QZA_GameView::kChat)[0].c_str() + 15), "Good luck, everyone.");
    EXPECT_TRUE(Has(SessionTableView::hooks, "text1:Well played."));

    // The other player leaves before the start: the countdown stops.
    SessionTableView::hooks.clear();
    server.main().release("leave");
    ASSERT_TRUE(hooked("sub3"));
    EXPECT_TRUE(Has(SessionTableView::hooks, "countdown0"));
    EXPECT_EQ(tableModel.GetClientPlayer(3), nullptr);

    // Kicked out (type 3): the box shows the server's text; its button leaves the game.
    later.calls.clear();
    server.main().release("kick");
    ASSERT_TRUE(host.pumpUntil([&] { return !later.calls.empty(); }));
    EXPECT_EQ(later.calls[0], "box:1:TIP:10086:bye");
    ASSERT_TRUE(later.boxAction);
    eng::RefPtr<QZA_GameView> left(view());
    later.boxAction();
    host.step(3);
    EXPECT_EQ(left->getParent(), nullptr);
    EXPECT_FALSE(left->IsMainSocketConnect());
    EXPECT_EQ(TKLocalData::sharedLocalData()->getIntegerForKey("key_lobby_last_enter_game", 0), kGameId)
        << "the scene left the game";
}
