/*
 * Drives the lobby controller through game entry, quick match, the download banner and the profile
 * refresh, and reads the results from the process-wide models, the last toast and the start
 * records. A test first fills DataModel with rooms and servers, then calls EnterGame, EnterAGame
 * or quickMatch. For table games the chosen address ends up in GameViewBase::m_GlobalInfo; betting
 * games go through BGameViewFactory instead. Where a real connection matters, a local
 * GameTestServer is started first and its received messages are examined. Because the models are
 * shared, loops over cases reset the toast, overlay or port that an earlier case may have left.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/events/EventDispatcher.h"
#include "framework/BaseLogicServices.h"
#include "scene/BGameGlobalInfo.h"
#include "scene/BaseView.h"
#include "scene/SceneServices.h"
#include "support/GameTestServer.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using eng::test::GameTestServer;
using lobbytest::LobbyFixture;
using lobbytest::Room;
using lobbytest::Server;

// Starts each test with the texts loaded, a running scene and one table game, 100. Rooms and
// servers are left to the tests, because several of them check what happens without any.
class LobbyLogicTest : public LobbyFixture {
protected:
    LobbyLogicTest()
    {
        QZGameBaseText::ReadGameBaseText(0);
        scene = startScene();
        // The second argument is the kind of game: 0 here for a table game, 1 in the betting tests
        // below.
        addGame(100, 0);
    }
    LobbyLogic* logic() { return LobbyLogic::getInstance(); }
    static DataModel* data() { return DataModel::getInstance(); }
    static std::string gameText(int n) { return QZGameBaseText::GetText(n); }
    // Waits until the main socket has delivered an authentication request. The second socket is
    // not looked at, so a test that cares about it has to wait for it separately.
    bool authenticated()
    {
        return host.pumpUntil([this] { return !GameTestServer::withId(server.mainMessages(), GameTestServer::kAuthenReq).empty(); });
    }

    GameScene* scene = nullptr;
    // Not started by the fixture. A test calls start() before it puts port() into the server list.
    GameTestServer server;
};

TEST_F(LobbyLogicTest, TheControllerIsAddedToTheSceneWithItsListeners)
{
    EXPECT_EQ(scene, logic()->getParent());
    EXPECT_EQ(3u, logic()->GetListenerCount());
    // Adding a known event again, or a name the controller does not know, must leave the count at
    // 3; a double listener would handle one event twice.
    logic()->onAddEventListener(LobbyLogic::kFixUserInfoEvent);
    logic()->onAddEventListener("something else");
    EXPECT_EQ(3u, logic()->GetListenerCount());

    BaseLogicUserInfo info;
    info.userId = lobbytest::kOwnId;
    info.sex = 1;
    // A negative index means no change: the head index read below has to survive the refresh.
    info.avatarIndex = -1;
    // Longer than the model's name field, which keeps the first 31 characters.
    info.nickname = std::string(40, 'n');
    const int avatar = UserInfoModel::getInstance()->m_iHeadIndex;
    // The record as the framework posts it.
    BaseLogicServices::Get().getUserInfo = [&info] { return info; };
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    EXPECT_EQ(1, UserInfoModel::getInstance()->m_iSex);
    EXPECT_EQ(avatar, UserInfoModel::getInstance()->m_iHeadIndex);
    EXPECT_EQ(std::string(31, 'n'), UserInfoModel::getInstance()->m_szNickName);

    info.userId = 99;
    // Differs from the 1 stored above, so the check would notice if this record were applied.
    info.sex = 0;
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    EXPECT_EQ(1, UserInfoModel::getInstance()->m_iSex) << "another player's record is ignored";
}

TEST_F(LobbyLogicTest, ATableGameIsEnteredOnTheLowestFittingRoomsServer)
{
    ASSERT_TRUE(server.start());
    // Room 1 ends at 5000 coins, too low for this player. Rooms 2 and 3 both fit, and room 2 is
    // the lower one, so its server is expected.
    data()->setGameInfoData({Room(100, 1, 0, 5000, 10), Room(100, 2, 5000, 50000, 50), Room(100, 3, 0, 99999, 500)});
    // The ports 1 and 3 mark the wrong choices: only room 2 leads to the running test server, so
    // the port alone shows which room was taken.
    data()->setServerInfoData({Server(100, 1, 1), Server(100, 2, server.port(), 9), Server(100, 3, 3)});

    EXPECT_TRUE(logic()->EnterGame(100, 0, 0, 0, false, false, true));
    const GlobalInfo& info = GameViewBase::m_GlobalInfo;
    EXPECT_STREQ("127.0.0.1", info.m_szServerIP);
    EXPECT_EQ(server.port(), info.m_iServerPort);
    EXPECT_STREQ("127.0.0.2", info.m_szServerIP2);
    // The second address has its own host and the next port, and both have to reach the record
    // unchanged.
    EXPECT_EQ(server.port() + 1, info.m_iServerPort2);
    EXPECT_EQ(lobbytest::kOwnId, info.m_iUserID);
    EXPECT_STREQ("v1.0.0", info.m_szVersion);
    // 0 is a match on a server; the tutorial test further down gets 1.
    EXPECT_EQ(0u, info.m_iGameType);
    ASSERT_NE(nullptr, GameSceneBase::m_pGameView);
    EXPECT_TRUE(authenticated());
}

// The login record holds 19 characters of the token; both sockets authenticate with all 32.
TEST_F(LobbyLogicTest, TheSocketsAuthenticateWithTheWholeToken)
{
    const std::string token = "0123456789abcdefghijklmnopqrstuv";
    // The size plus one copies the closing zero as well, 33 bytes for 32 characters.
    std::memcpy(UserInfoModel::getInstance()->m_szToken, token.c_str(), token.size() + 1);
    ASSERT_TRUE(server.start());
    data()->setGameInfoData({Room(100, 1, 0, 99999, 10)});
    data()->setServerInfoData({Server(100, 1, server.port(), 9)});
    EXPECT_TRUE(logic()->EnterGame(100, 0, 0, 0, false, false, true));
    EXPECT_EQ(std::string(GameViewBase::m_GlobalInfo.m_szUserToken), token);
    ASSERT_TRUE(authenticated());
    const std::string request = GameTestServer::withId(server.mainMessages(), GameTestServer::kAuthenReq).at(0);
    // The token starts at byte 20 of the request and takes 32 bytes, so a token cut to 19
    // characters would fail the comparison.
    EXPECT_EQ(request.substr(20, 32), token);
    // authenticated() watches the main socket only, so the second one gets its own wait.
    ASSERT_TRUE(host.pumpUntil([this] {
        return !GameTestServer::withId(server.secondMessages(), GameTestServer::kAuthenReq).empty();
    }));
    EXPECT_EQ(GameTestServer::withId(server.secondMessages(), GameTestServer::kAuthenReq).at(0).substr(20, 32), token);
}

TEST_F(LobbyLogicTest, AGivenRoomTakesOneOfItsServers)
{
    ASSERT_TRUE(server.start());
    data()->setGameInfoData({Room(100, 1, 0, 5000, 10), Room(100, 2, 0, 50000, 50)});
    // Room 2's server is closed at every hour: a given room does not test opening hours.
    ServerInfoRes closed = Server(100, 2, server.port());
    closed.iOpenHours = 0;
    data()->setServerInfoData({Server(100, 1, 1), closed});
    // The second argument names the room. With 0, as in the tests above, the controller chooses
    // the room itself.
    logic()->EnterGame(100, 2, 0, 0, false, false, true);
    EXPECT_EQ(server.port(), GameViewBase::m_GlobalInfo.m_iServerPort);
    EXPECT_TRUE(authenticated());
}

TEST_F(LobbyLogicTest, NoCandidateFailsWithTheLoadingError)
{
    // One way to be left without a server. In all three the player sees the same toast and no view
    // is made; only the overlay differs.
    struct Case {
        const char* name;
        std::vector<RoomInfo> rooms;
        std::vector<ServerInfoRes> servers;
        int room;
        bool overlay; // the empty list leaves the overlay to its own time
    };
    const Case cases[] = {
        {"empty server list", {Room(100, 1, 0, 5000, 10)}, {}, 0, true},
        {"room without server", {Room(100, 1, 0, 5000, 10), Room(100, 2, 0, 5000, 10)}, {Server(100, 1, 1)}, 2, false},
        {"unknown room", {Room(100, 1, 0, 5000, 10)}, {Server(100, 1, 1)}, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same text is expected in every case, so a toast left from the case before would hide
        // a missing one.
        LobbyToast::destroyInstance();
        data()->setGameInfoData(c.rooms);
        data()->setServerInfoData(c.servers);
        // The overlay is put up first, so that the check below can tell whether the failed entry
        // took it down.
        BaseFunc::getInstance()->BlockUI(10);
        logic()->EnterGame(100, c.room, 0, 0, false, false, true);
        EXPECT_EQ(gameText(596), lastToast());
        EXPECT_EQ(nullptr, GameSceneBase::m_pGameView);
        EXPECT_EQ(c.overlay, BaseFunc::getInstance()->IsBlocking());
        // The first case leaves the overlay up, and it must not reach into the next one.
        BaseFunc::getInstance()->unBlockUI();
    }
}

TEST_F(LobbyLogicTest, TheTestServerReplacesOnlyTheFirstAddressBehindTheDebugSetting)
{
    data()->setGameInfoData({Room(100, 1, 0, 50000, 10)});
    data()->setServerInfoData({Server(100, 1, 4000, 7, "10.0.0.1")});
    // Set once for both rounds, so the debug setting is the only thing that changes between them.
    scene->SetTestServer("127.0.0.9", 6000);
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        TKDebugSetting::SetOn(debug);
        logic()->EnterGame(100, 1, 0, 0, false, false, true);
        const GlobalInfo& info = GameViewBase::m_GlobalInfo;
        EXPECT_STREQ(debug ? "127.0.0.9" : "10.0.0.1", info.m_szServerIP);
        EXPECT_EQ(debug ? 6000 : 4000, info.m_iServerPort);
        EXPECT_STREQ("127.0.0.2", info.m_szServerIP2);
        // The second port stays 4001, one above the listed 4000, even when the first one is
        // replaced by 6000.
        EXPECT_EQ(4001, info.m_iServerPort2);
    }
}

TEST_F(LobbyLogicTest, ALockedGameShowsTheDaysLeft)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    // One day of 86400 seconds back, measured on the server's clock.
    user->m_iRegTime = BaseFunc::getInstance()->GetCurrentServerTime() - 86400;
    // The limits below are built on the model's own count, so the test does not depend on how it
    // counts the first day.
    const int days = user->GetRegDays();
    struct Case {
        int regLimit;
        int levelLimit;
        float level;
        bool entered;
        std::string toast;
    };
    // The days left are the limit minus the registered days. One day left has a text of its own,
    // eight are written as a number, and a limit equal to the days already opens the game. The
    // third row is also eight days short, but level 5 reaches the level limit of 5, so either
    // condition is enough.
    const Case cases[] = {
        {days + 1, 99, 0, false, gameText(600)},
        {days + 8, 99, 0, false, "Unlocks in 8 days"},
        {days + 8, 5, 5, true, ""}, // the level opens it
        {days, 99, 0, true, ""},
    };
    data()->setGameInfoData({Room(100, 1, 0, 50000, 10)});
    data()->setServerInfoData({Server(100, 1, 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regLimit - days);
        // The open cases expect an empty toast, which holds only if the message of the locked case
        // before is gone.
        LobbyToast::destroyInstance();
        // The limits belong to the game's configuration, so the entry is replaced; adding without
        // clearing would leave two entries for game 100.
        GameConfModel::getInstance()->m_vcGameInfo.clear();
        addGame(100, 0, c.regLimit, c.levelLimit);
        user->m_fLevel = c.level;
        // True means that the entry went ahead, not that a server answered: the test server is not
        // started here.
        EXPECT_EQ(c.entered, logic()->EnterGame(100, 0, 0, 0, false, false, true));
        EXPECT_EQ(c.toast, lastToast());
    }
}

TEST_F(LobbyLogicTest, TheTutorialAndOfflineMatchesNeedNoServer)
{
    // Without a network a normal entry stops at the toast, before any view is made.
    bridge.network = 0;
    logic()->EnterAGame(100, 0, 0, 0, false, false, true);
    EXPECT_EQ("Network error", lastToast());
    EXPECT_EQ(nullptr, GameSceneBase::m_pGameView);

    bridge.network = 2;
    GameConfModel::getInstance()->m_vcGameInfo.front().iDownloadRes = 1; // pack missing
    // The fifth argument asks for the tutorial. It gets its view although the pack is marked
    // missing and no room or server list was set.
    logic()->EnterAGame(100, 0, 0, 0, true, false, true);
    ASSERT_NE(nullptr, GameSceneBase::m_pGameView);
    // Game type 1 marks the match without a server, and the guide flag goes into the same record.
    EXPECT_EQ(1u, GameViewBase::m_GlobalInfo.m_iGameType);
    EXPECT_TRUE(GameViewBase::m_GlobalInfo.m_bNewbieGuide);
}

TEST_F(LobbyLogicTest, QuickMatchTakesTheHighestStakeRoomTheCoinsAllow)
{
    addGame(101, 0);
    struct Case {
        const char* name;
        long long coins;
        int preferred;
        int game, room; // 0: no choice
    };
    // With 5000 coins rooms 2 and 3 of game 100 fit, and stake 50 beats stake 5. With 800 coins
    // rooms 1, 3 and 11 fit, and the preferred game 101 settles it for room 11. With 90000 coins
    // room 11 ends at 1000, so the search goes back to game 100, where only room 3 reaches that
    // far. 200000 is above every maximum.
    const Case cases[] = {
        {"coins at a maximum: inclusive", 5000, 0, 100, 2},
        {"the preferred game first", 800, 101, 101, 11},
        {"preferred game without a fitting room falls back", 90000, 101, 100, 3},
        {"nothing fits", 200000, 0, 0, 0},
    };
    data()->setGameInfoData({Room(100, 1, 0, 1000, 10), Room(100, 2, 1000, 5000, 50), Room(100, 3, 0, 100000, 5),
                             Room(101, 11, 0, 1000, 10)});
    data()->setServerInfoData({Server(100, 1, 1), Server(100, 2, 2), Server(100, 3, 3), Server(101, 11, 11)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfoModel::getInstance()->m_lCoins = c.coins;
        // Quick match reads the preferred game from the same setting that a successful
        // betting-game authentication writes; 0 means no preference.
        logic()->SetUserLocalDefaultInfoInt("LastGameSelectNew", c.preferred);
        // Cleared so that a port from the case before cannot pass for this one's choice.
        GameViewBase::m_GlobalInfo.m_iServerPort = 0;
        const bool chosen = logic()->quickMatch(1);
        EXPECT_EQ(c.game != 0, chosen);
        if (chosen) {
            EXPECT_TRUE(logic()->m_bQuickMatchEnter);
            const int entered = scene->GetUserLoginData().iEnterGameID; // a packed record: copy before comparing
            EXPECT_EQ(c.game, entered);
            EXPECT_EQ(c.room, GameViewBase::m_GlobalInfo.m_iServerPort) << "each room's server has its id as port";
        }
    }
}

TEST_F(LobbyLogicTest, QuickMatchWithoutRoomsOrServersSaysSo)
{
    // The fixture sets neither rooms nor servers, so both calls find nothing. The number in
    // brackets differs between the two, which shows which search gave up.
    EXPECT_FALSE(logic()->quickMatch(1));
    EXPECT_EQ("Not Found Suitable Game[3]", lastToast());
    EXPECT_FALSE(logic()->quickMatchWithGameID(100, 1));
    EXPECT_EQ("Not Found Suitable Game[6]", lastToast());
}

TEST_F(LobbyLogicTest, ADownloadedGameIsAnnouncedByABannerThatLeavesAgain)
{
    logic()->m_EnterGameInfo.iGameID = 100;
    logic()->m_iAutoEnterGameID = 100;
    // The event carries a pointer to the game id. The listener has run by the time the dispatch
    // returns, as the check after it relies on, so a local variable is enough.
    int other = 7;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLogic::kDownloadSuccessEvent, &other);
    EXPECT_EQ(0, logic()->m_EnterGameInfo.iDownloaded) << "another game's pack leaves the tapped game alone";
    int game = 100;
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLogic::kDownloadSuccessEvent, &game);
    EXPECT_EQ(1, logic()->m_EnterGameInfo.iDownloaded);
    // The pending automatic entry is dropped when its pack arrives, so the game is not entered
    // later without a tap.
    EXPECT_EQ(0, logic()->m_iAutoEnterGameID);
    eng::Node* banner = scene->getChildByName("download_tip");
    ASSERT_NE(nullptr, banner);
    // One above the 299 of a betting game's view, so the banner stays visible over it.
    EXPECT_EQ(300, banner->getLocalZOrder());
    auto* label = dynamic_cast<eng::Label*>(banner->getChildByName("txtTip"));
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("\"Game100\" is downloaded. Come and play!", label->getString());
    // Just over the second that the slide takes; the banner moves from 780 down by 87 to 693.
    host.stepSeconds(1.01);
    EXPECT_FLOAT_EQ(780 - 87, banner->getPositionY());
    // A second download replaces the banner.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLogic::kDownloadSuccessEvent, &game);
    // Counts by name over all children, since getChildByName alone would not reveal a second
    // banner.
    int banners = 0;
    for (eng::Node* child : scene->getChildren())
        banners += child->getName() == "download_tip" ? 1 : 0;
    EXPECT_EQ(1, banners);
    EXPECT_FLOAT_EQ(780, scene->getChildByName("download_tip")->getPositionY()) << "a fresh banner";
    // Long enough for the new banner to wait, leave and remove itself from the scene.
    host.stepSeconds(5.1);
    EXPECT_EQ(nullptr, scene->getChildByName("download_tip"));
}

// The overlay goes up before the view is made, also for a betting game no view exists for.
TEST_F(LobbyLogicTest, ABettingGameWithoutAViewLeavesTheOverlayToItsTime)
{
    addGame(1005, 1);
    data()->setServerInfoData({Server(1005, 1, 1)});
    // Makes sure that the overlay found further down was put up by this entry.
    ASSERT_FALSE(BaseFunc::getInstance()->IsBlocking());
    // The result is true even though no view can be made; the caller learns of that only through
    // the toast.
    EXPECT_TRUE(logic()->EnterGame(1005, 0, 3, 0, false, false, true));
    EXPECT_EQ(GameSceneBase::GetBaseText(49), lastToast());
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
    // Takes the overlay down by hand instead of waiting for its time to run out.
    BaseFunc::getInstance()->unBlockUI();
}

TEST_F(LobbyLogicTest, BettingGames)
{
    addGame(1002, 1);
    // No server list: the loading error.
    EXPECT_TRUE(logic()->EnterGame(1002, 0, 3, 0, false, false, true));
    EXPECT_EQ(gameText(596), lastToast());
    // A successful authentication remembers the game for the next quick start.
    logic()->m_iAuthenGameID = 1002;
    // Any result other than 0 is a failure: 1 must leave the stored game at 0.
    logic()->CallbackBGameAuthen(1);
    EXPECT_EQ(0, logic()->GetUserLocalDefaultInfoInt("LastGameSelectNew"));
    logic()->CallbackBGameAuthen(0);
    EXPECT_EQ(1002, logic()->GetUserLocalDefaultInfoInt("LastGameSelectNew"));
    // The value also has to be in the settings store itself, under the name with its suffix.
    EXPECT_EQ(1002, eng::Settings::getInstance()->getIntegerForKey("LastGameSelectNew_4711"));
}

// A betting game's view comes from its creator with the start record, hidden above the lobby
// while the interface waits for its authentication.
TEST_F(LobbyLogicTest, ABettingGameViewIsCreatedWithItsStartRecord)
{
    addGame(1002, 1);
    data()->setServerInfoData({Server(1002, 1, 9100)});
    UserInfoModel* user = UserInfoModel::getInstance();
    std::strcpy(user->m_szToken, "0123456789abcdefghijklmnopqrstuv");
    std::strcpy(user->m_szNickName, "Rider");
    // Does not fit in 32 bits, so a narrowing anywhere on the way into the record would change it.
    user->m_lCoins = 5000000000LL;
    user->m_iVoucher = 12;
    user->m_iHeadIndex = 4;
    // Without a creator: the "no view" toast, as before.
    EXPECT_TRUE(logic()->EnterGame(1002, 0, 3, 0, false, false, true));
    EXPECT_EQ(GameSceneBase::GetBaseText(49), lastToast());
    // Keeps a copy of each record passed to the creator, so the size also proves that the creator
    // ran just once.
    std::vector<ns_bgame_qz_game::B_GlobalInfo> records;
    BaseView* made = nullptr;
    // The creator refers to local variables of this test, so it has to be cleared before they go
    // out of scope.
    BGameViewFactory::Register(1002, [&](int, const ns_bgame_qz_game::B_GlobalInfo& info) -> BaseView* {
        records.push_back(info);
        made = new BaseView();
        return made;
    });
    EXPECT_TRUE(logic()->EnterGame(1002, 0, 3, 0, false, false, true));
    BGameViewFactory::Clear();
    ASSERT_EQ(1u, records.size());
    const ns_bgame_qz_game::B_GlobalInfo& info = records[0];
    EXPECT_EQ(lobbytest::kOwnId, info.m_iUserID);
    // This record takes the first 19 of the 32 characters, unlike the table games' record, which
    // holds the whole token.
    EXPECT_STREQ("0123456789abcdefghi", info.m_szUserToken);
    EXPECT_STREQ("", info.m_szVersion);
    EXPECT_EQ(4, info.m_iSelfImageIndex);
    EXPECT_EQ(0, info.m_iLockServerID);
    // The third argument of EnterGame; the lock id above it stays 0.
    EXPECT_EQ(3, info.m_iServerID);
    EXPECT_EQ(5000000000LL, info.m_llSelfMoney);
    EXPECT_EQ(12, info.m_llSelfYB);
    EXPECT_EQ(1002, info.m_iEnterGameID);
    EXPECT_STREQ("release", info.cUsection);
    EXPECT_STREQ("Rider", info.szUserName);
    EXPECT_EQ(0, info.m_iVipType);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(scene, made->getParent());
    EXPECT_EQ(299, made->getLocalZOrder());
    EXPECT_FALSE(made->isVisible());
    // The one reference left is the scene's, so removing the view from the scene also frees it.
    EXPECT_EQ(1u, made->getReferenceCount());
    // The overlay stays up because no authentication result has arrived yet.
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
}

} // namespace
