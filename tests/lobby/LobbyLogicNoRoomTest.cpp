#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "support/GameTestServer.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using eng::test::GameTestServer;
using lobbytest::LobbyWindowFixture;
using lobbytest::Room;
using lobbytest::Server;

constexpr const char* kNoConnection = "Cannot connect to the game server.";

// A table entered with room 0 by a player whose 10,000 coins are below every room's minimum,
// as a new account's first table after the login's loading is.
class LobbyLogicNoRoomTest : public LobbyWindowFixture {
protected:
    LobbyLogicNoRoomTest()
    {
        QZGameBaseText::ReadGameBaseText(0);
        GameSceneBase::g_szBaseText[8] = kNoConnection;
        addGame(100, 0);
    }
    static DataModel* data() { return DataModel::getInstance(); }
    static QZMessageBox* box() { return QZMessageBox::s_pMessageBox; }
    static std::string boxText()
    {
        auto* text = box() ? dynamic_cast<eng::ui::Text*>(box()->getRootNode()->getChildByName("imgCenter")
                                                                 ->getChildByName("txtContent"))
                           : nullptr;
        return text ? text->getString() : std::string();
    }
    static LobbyLayer* sceneLobby() { return dynamic_cast<LobbyLayer*>(GameSceneBase::m_pLobbyView); }
    // Rooms that ask more than the coins, and a game server that would seat the player.
    void serveRoomsAboveTheCoins()
    {
        ASSERT_TRUE(server.start());
        data()->setGameInfoData({Room(100, 1, 20000, 99999, 10), Room(100, 2, 50000, 999999, 50)});
        data()->setServerInfoData({Server(100, 1, server.port()), Server(100, 2, server.port())});
    }
    // The entry as the scene makes it after the login's loading.
    void enter()
    {
        BaseFunc::getInstance()->BlockUI(10);
        logic()->EnterAGame(100, 0, 0, 0, false, false, true);
    }
    LobbyLayer* showLobby()
    {
        GameSceneBase::m_pGameScene->ShowLobbyView(false);
        host.stepSeconds(0.3);
        return sceneLobby();
    }

    GameTestServer server;
    eng::test::LogRecorder log;
};

// The all-zero server is the choice: the table's view is made for it and connects; the connect
// fails at once, and the view's failure path puts up the box that names the address.
TEST_F(LobbyLogicNoRoomTest, TheViewIsMadeForTheAllZeroServerAndItsConnectFailureIsShown)
{
    serveRoomsAboveTheCoins();
    enter();
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    EXPECT_STREQ("0.0.0.0", info.m_szServerIP);
    EXPECT_EQ(0, info.m_iServerPort);
    EXPECT_STREQ("0.0.0.0", info.m_szServerIP2);
    EXPECT_EQ(0, info.m_iServerPort2);
    ASSERT_NE(nullptr, GameSceneBase::m_pGameView) << "the view is made";
    EXPECT_NE(nullptr, dynamic_cast<ns_vudu_classic::DevaDariviz_GameView*>(GameSceneBase::m_pGameView));
    EXPECT_FALSE(GameSceneBase::m_pGameView->isRunning()) << "it is shown only once a server accepts it";
    EXPECT_FALSE(GameSceneBase::m_pGameView->IsMainSocketConnect());
    EXPECT_EQ("", lastToast()) << "no loading error: there is a server list";
    EXPECT_TRUE(log.contains("EnterGameServer center ID [0]"));
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking()) << "the failure takes the overlay down";
    host.step(30);
    ASSERT_NE(nullptr, box());
    EXPECT_TRUE(box()->isShowing());
    EXPECT_EQ(std::string("[0.0.0.0:0]") + kNoConnection, boxText());
    EXPECT_EQ(GameSceneBase::m_pGameScene, box()->getParent());
    EXPECT_TRUE(server.mainMessages().empty()) << "no room's server is asked";
}

// Whichever of the box's controls the player taps, the box closes and the lobby is on screen:
// the one behind the box when the entry came from it, else a new one in place of the login.
TEST_F(LobbyLogicNoRoomTest, ClosingTheFailureBoxLeadsToTheLobby)
{
    serveRoomsAboveTheCoins();
    for (const char* control : {"btnRight", "btnLeft", "btnClose"}) {
        for (bool fromLobby : {false, true}) {
            SCOPED_TRACE(std::string(control) + (fromLobby ? " from the lobby" : " from the login"));
            // The login road takes any lobby away.
            GameSceneBase::m_pGameScene->ShowLoginLayer();
            ASSERT_EQ(nullptr, sceneLobby());
            LobbyLayer* behind = fromLobby ? showLobby() : nullptr;
            if (fromLobby) {
                ASSERT_NE(nullptr, behind);
            }
            enter();
            host.step(30);
            ASSERT_TRUE(box() && box()->isShowing());
            ASSERT_TRUE(host.tapNode(std::string("imgCenter/") + control, box()->getRootNode()));
            host.stepSeconds(0.5);
            EXPECT_FALSE(box()->isShowing());
            ASSERT_NE(nullptr, sceneLobby());
            EXPECT_TRUE(sceneLobby()->isRunning());
            if (fromLobby) {
                EXPECT_EQ(behind, sceneLobby()) << "the lobby behind the box stays";
            }
        }
    }
}

// An empty server list is still the loading error: no view, no box.
TEST_F(LobbyLogicNoRoomTest, AnEmptyServerListIsTheLoadingError)
{
    data()->setGameInfoData({Room(100, 1, 20000, 99999, 10)});
    data()->setServerInfoData({});
    enter();
    EXPECT_EQ(QZGameBaseText::GetText(596), lastToast());
    EXPECT_EQ(nullptr, GameSceneBase::m_pGameView);
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking()) << "the overlay runs out by itself";
    host.step(30);
    EXPECT_FALSE(box() && box()->isShowing());
    host.stepSeconds(10.5);
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
}

} // namespace
