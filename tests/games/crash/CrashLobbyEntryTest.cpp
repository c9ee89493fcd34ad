/*
 * Drives one crash round from the lobby's own entry call to the final coin count, against a local
 * test server with two sockets. The fixture adds the game to the lobby and clears the static view
 * registry and room data afterwards. The test enters the game, waits for both sockets, feeds the
 * table, then alternates server and client steps until each phase is reached. Client, table and
 * server ledger all start from 20000 coins, which the closing comparison depends on.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "framework/BaseFunc.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/crash/CrashGameBetWin.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "games/crash/CrashGameView.h"
#include "scene/SceneServices.h"
#include "support/CrashTestServer.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using ns_crash_game::CrashGameBetWin;
using ns_crash_game::CrashGameRoomInfo;
using ns_crash_game::CrashGameView;

class CrashLobbyEntryTest : public lobbytest::LobbyWindowFixture {
protected:
    CrashLobbyEntryTest()
    {
        addGame(1002, 1);
        GameSceneBase::m_pGameScene->ShowLobbyView(false);
        host.stepSeconds(0.3);
    }
    // The view registry and the room data are reached through static calls, so what one test
    // leaves there could carry over into the next.
    ~CrashLobbyEntryTest() override
    {
        BGameViewFactory::Clear();
        CrashGameRoomInfo::Destroy_RoomInfo();
    }

    static CrashGameView* sceneView()
    {
        for (eng::Node* child : GameSceneBase::m_pGameScene->getChildren())
            if (auto* view = dynamic_cast<CrashGameView*>(child))
                return view;
        return nullptr;
    }
    // Runs server and client in one loop: serve, check, pump the sockets, then step a frame of
    // 1/60 s. The 900 turns give 15 s of stepped time, and the last call to done catches a
    // condition met by the final step.
    bool play(eng::test::CrashTestServer& crash, const std::function<bool()>& done)
    {
        for (int i = 0; i < 900; ++i) {
            crash.serve();
            if (done())
                return true;
            host.pumpUntil([] { return true; }, std::chrono::milliseconds(20));
            host.stepSeconds(1.0f / 60);
        }
        return done();
    }
};

// The lobby's crash entry: both sockets authenticated, the crash screen shown, the lobby screen
// gone with "LastGameSelectNew" stored; then a round by taps with a cash-out, the coins equal to
// the server's ledger.
TEST_F(CrashLobbyEntryTest, CrashFromTheLobbyPlaysARoundAgainstTheServer)
{
    eng::test::GameTestServer server;
    eng::test::AuthenAnswer answer;
    answer.result = 0;
    answer.gameId = 1002;
    server.setAuthenAnswer(answer);
    server.main().setScript({eng::test::TcpScriptStep::feed()});
    server.second().setScript({eng::test::TcpScriptStep::feed()});
    ASSERT_TRUE(server.start());
    UserInfoModel::getInstance()->m_lCoins = 20000;
    eng::test::CrashTestServer crash(server, 20000);
    DataModel::getInstance()->setGameInfoData({lobbytest::Room(1002, 1, 0, 0, 100)});
    DataModel::getInstance()->setServerInfoData({lobbytest::Server(1002, 1, server.port(), 3)});
    BGameViewFactory::Clear();
    CrashGameView::RegisterGameView();
    LobbyLayer* screen = logic()->m_pLobbyLayer;
    ASSERT_NE(nullptr, screen);
    // Entering the game takes this screen off the scene; the reference keeps the object alive so
    // that getParent() can still be asked below.
    eng::RefPtr<LobbyLayer> held(screen);
    EXPECT_TRUE(logic()->EnterGame(1002, 0, 3, 0, false, false, true));
    CrashGameView* view = sceneView();
    ASSERT_NE(nullptr, view);
    eng::RefPtr<CrashGameView> keep(view);
    host.stepSeconds(0.2);
    ASSERT_TRUE(host.pumpUntil([&] { return view->isVisible() && view->GetLogic()->IsAllSocketConnect(); }));
    ASSERT_TRUE(server.second().waitForFrames(1, 5.0));
    EXPECT_EQ(nullptr, logic()->m_pLobbyLayer);
    EXPECT_EQ(nullptr, screen->getParent());
    EXPECT_EQ(1002, logic()->GetUserLocalDefaultInfoInt("LastGameSelectNew"));

    eng::test::crash::TableInfo table;
    table.coins = 20000;
    server.main().feed(eng::test::tcpFrame(eng::test::crash::tableInfo(table)));
    CrashGameRoomInfo* room = CrashGameRoomInfo::shareCGRoomInfo();
    // The stake comes from the bet list, so the round starts only once the list has arrived.
    ASSERT_TRUE(play(crash, [&] { return !room->m_vcBetList.empty(); }));
    crash.startBetting(5);
    ASSERT_TRUE(play(crash, [&] { return room->GetState() == 1; }));
    ASSERT_TRUE(host.tapOn(eng::test::findOne(view->GetBetWin(0), "btnBet")));
    ASSERT_TRUE(play(crash, [&] { return crash.bet(0).live; }));
    crash.stopBetting();
    crash.fly(100, 0);
    crash.fly(200, 300);
    // A tap before this point would cash out at a lower multiplier. At 200 the 5000 staked give
    // 5000 * 200 / 100 = 10000, the win awaited below.
    ASSERT_TRUE(play(crash, [&] { return room->m_fShownRatio >= 200; }));
    auto* collect = dynamic_cast<eng::ui::Button*>(eng::test::findOne(view->GetBetWin(0), "btnCollectBet"));
    ASSERT_NE(nullptr, collect);
    ASSERT_TRUE(host.tapOn(collect));
    // The client's own view of the win: its count-up has run out (the server's flag alone says nothing of it).
    ASSERT_TRUE(play(crash, [&] {
        return crash.bet(0).won && view->GetBetWin(0)->m_llLastWin == 10000 && view->GetTargetCoins() == 0;
    }));
    crash.crash(260, 500);
    crash.endRound();
    // State 3 alone is too early for the comparison: the hold must be released and the coin
    // count-up finished before the room's coins are held against the ledger.
    ASSERT_TRUE(play(crash, [&] {
        return room->GetState() == 3 && view->GetLogic()->m_iLockMainMsgCount == 0 && view->GetTargetCoins() == 0;
    }));
    EXPECT_EQ(crash.ledger(), room->m_stSelf.m_llMoney);
    EXPECT_EQ(20000 - 5000 + 10000, crash.ledger()); // 5000 at 2.00x
    view->removeFromParent();
}

} // namespace
