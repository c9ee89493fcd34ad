#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "framework/BaseFunc.h"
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
