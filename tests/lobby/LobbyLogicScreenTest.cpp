#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "backend/DataModel.h"
#include "framework/BaseFunc.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/betting_frame/QZB_GameView.h"
#include "games/betting_frame/QZB_RoomInfo.h"
#include "scene/SceneServices.h"
#include "support/GameTestServer.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using lobbytest::LobbyWindowFixture;

// The controller with the lobby screen that the scene shows.
class LobbyLogicScreenTest : public LobbyWindowFixture {
protected:
    LobbyLogicScreenTest()
    {
        addGame(1002, 1);
        showLobby();
    }

    // The scene's road to the lobby screen, as after a login or a game.
    LobbyLayer* showLobby()
    {
        GameSceneBase::m_pGameScene->ShowLobbyView(false);
        host.stepSeconds(0.3);
        return logic()->m_pLobbyLayer;
    }
    static LobbyLayer* sceneLobby() { return dynamic_cast<LobbyLayer*>(GameSceneBase::m_pLobbyView); }

    // The game to download: a pack in `dir` that is not there yet.
    void enterDownload(int gameId, const char* dir)
    {
        GameInfoClient& game = logic()->m_EnterGameInfo;
        game = GameInfoClient();
        game.iGameID = gameId;
        game.iDownloadRes = 1;
        std::snprintf(game.szDownloadDir, sizeof game.szDownloadDir, "%s", dir);
    }
};

// A betting game that authenticated takes the lobby screen away; a failed one leaves it.
TEST_F(LobbyLogicScreenTest, ABettingGamesAuthenticationTakesTheLobbyScreenOnlyOnSuccess)
{
    struct Case {
        int result;
        bool removed;
    } cases[] = {{1, false}, {-1, false}, {107, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("result " + std::to_string(c.result));
        LobbyLayer* screen = logic()->m_pLobbyLayer ? logic()->m_pLobbyLayer : showLobby();
        ASSERT_NE(nullptr, screen);
        eng::RefPtr<LobbyLayer> held(screen);
        BaseFunc::getInstance()->BlockUI(10);
        logic()->m_iAuthenGameID = 1002;
        logic()->CallbackBGameAuthen(c.result);
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        EXPECT_EQ(!c.removed, screen->isVisible());
        EXPECT_EQ(!c.removed, screen->getParent() == GameSceneBase::m_pGameScene);
        EXPECT_EQ(c.removed ? nullptr : screen, logic()->m_pLobbyLayer);
        EXPECT_EQ(c.removed ? 1002 : 0, logic()->GetUserLocalDefaultInfoInt("LastGameSelectNew"));
    }
    // Back from the betting game the scene builds a new screen, which the controller holds.
    LobbyLayer* next = showLobby();
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(sceneLobby(), next);
    EXPECT_TRUE(next->isRunning());
    // Without a screen a success only remembers the game.
    logic()->m_iAuthenGameID = 1002;
    next->removeFromParent();
    logic()->CallbackBGameAuthen(0);
    EXPECT_EQ(nullptr, logic()->m_pLobbyLayer);
}

// The start of a download hides the lobby's mask whether or not a download window opens.
TEST_F(LobbyLogicScreenTest, TheDownloadStartHidesTheMaskInEveryCase)
{
    struct Case {
        const char* name;
        int gameId;
        const char* dir;
        bool busy;
        bool windowOpens;
        bool opened;
    } cases[] = {
        {"no game", 0, "g103", false, true, false},
        {"no pack folder", 103, "", false, true, false},
        {"another download runs", 103, "g103", true, true, false},
        {"no download window", 103, "g103", false, false, false},
        {"the window opens", 103, "g103", false, true, true},
    };
    LobbyLayer* screen = logic()->m_pLobbyLayer;
    ASSERT_NE(nullptr, screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int windows = 0;
        LobbyServices::Get().isGameDownloading = [&c] { return c.busy; };
        LobbyServices::Get().openGameDownload = [&c, &windows](const GameInfoClient&) {
            ++windows;
            return c.windowOpens;
        };
        enterDownload(c.gameId, c.dir);
        logic()->m_iDownloadStartTime = -1;
        screen->ShowMaskLayout(true);
        logic()->IntoDownloadGame();
        EXPECT_FALSE(screen->GetMaskLayout()->isVisible());
        EXPECT_EQ(c.gameId > 0 && c.dir[0] && !c.busy ? 1 : 0, windows);
        EXPECT_EQ(c.opened, logic()->m_iDownloadStartTime != -1) << "the download's start is taken";
    }
    EXPECT_EQ("Other game is downloading,please wait!", lastToast());

    // Without a lobby screen nothing is hidden and nothing breaks.
    screen->removeFromParent();
    ASSERT_EQ(nullptr, logic()->m_pLobbyLayer);
    LobbyServices::Get().isGameDownloading = [] { return false; };
    LobbyServices::Get().openGameDownload = [](const GameInfoClient&) { return true; };
    enterDownload(103, "g103");
    logic()->m_iDownloadStartTime = -1;
    logic()->IntoDownloadGame();
    EXPECT_NE(-1, logic()->m_iDownloadStartTime);
}

} // namespace

namespace {

// A betting game that builds nothing: it asks to start when it enters, as the games do.
class StartingBettingLogic : public ns_bgame_qz_game::QZB_GameLogic {
public:
    explicit StartingBettingLogic(ns_bgame_qz_game::QZB_GameView* view) : QZB_GameLogic(view) { m_cGameVer = 1; }
};

class StartingBettingView : public ns_bgame_qz_game::QZB_GameView {
public:
    StartingBettingView() { init(); }
    ns_bgame_qz_game::QZB_GameLogic* createGameLogicAndRoomInfo() override
    {
        ns_bgame_qz_game::QZB_RoomInfo::sharedRoomInfo();
        auto* logic = new StartingBettingLogic(this);
        logic->init();
        logic->autorelease();
        return logic;
    }
    void AddGameElement() override
    {
        if (!m_bStarted)
            StartUpGame();
        m_bStarted = true;
    }

private:
    bool m_bStarted = false;
};

} // namespace

// The lobby's betting-game button: the view authenticates on both sockets, shows itself, and
// the lobby screen goes with the game stored as the last one chosen.
TEST_F(LobbyLogicScreenTest, EnteringABettingGameAuthenticatesAndTakesTheLobbyScreen)
{
    eng::test::GameTestServer server;
    eng::test::AuthenAnswer answer;
    answer.result = 0;
    answer.gameId = 1002;
    server.setAuthenAnswer(answer);
    ASSERT_TRUE(server.start());
    DataModel::getInstance()->setGameInfoData({lobbytest::Room(1002, 1, 0, 0, 100)});
    DataModel::getInstance()->setServerInfoData({lobbytest::Server(1002, 1, server.port(), 3)});
    StartingBettingView* view = nullptr;
    BGameViewFactory::Register(1002, [&](int, const ns_bgame_qz_game::B_GlobalInfo& info) -> BaseView* {
        view = new StartingBettingView();
        view->InitBaseInfo(info);
        return view;
    });
    LobbyLayer* screen = logic()->m_pLobbyLayer;
    ASSERT_NE(nullptr, screen);
    eng::RefPtr<LobbyLayer> held(screen);
    EXPECT_TRUE(logic()->EnterGame(1002, 0, 3, 0, false, false, true));
    BGameViewFactory::Clear();
    ASSERT_NE(nullptr, view);
    EXPECT_FALSE(view->isVisible());
    host.stepSeconds(0.2); // the start request runs on the next tick
    ASSERT_TRUE(host.pumpUntil([&] { return view->isVisible() && view->GetLogic()->IsAllSocketConnect(); }));
    ASSERT_TRUE(server.second().waitForFrames(1, 5.0));
    EXPECT_EQ(eng::test::GameTestServer::withId(server.mainMessages(), eng::test::GameTestServer::kAuthenReq).size(),
              1u);
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_EQ(nullptr, logic()->m_pLobbyLayer);
    EXPECT_EQ(nullptr, screen->getParent());
    EXPECT_EQ(1002, logic()->GetUserLocalDefaultInfoInt("LastGameSelectNew"));
    view->removeFromParent();
    delete ns_bgame_qz_game::QZB_RoomInfo::g_pRoomInfo;
}
