// Bacca vudu entered from the lobby's game button: the registered view authenticates on both
// sockets, takes the lobby screen and joins the round the server is in.
#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "engine/ui/Button.h"
#include "games/bacca_vudu/BaccaVuduGameView.h"
#include "games/bacca_vudu/BaccaVuduChipNode.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/bacca_vudu/BaccaVuduSelfChip.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "lobby/shell/LobbyLayer.h"
#include "scene/SceneServices.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "games/bacca_vudu/BaccaVuduTableBetLayer.h"
#include "games/betting_frame/QZB_TaskStripLayer.h"
#include "lobby/activities/LobbyGetRewardLayer.h"
#include "scene/VexaProgressBar.h"
#include "support/BaccaMessages.h"
#include "support/BaccaServer.h"
#include "support/BettingMessages.h"
#include "support/GameTestServer.h"
#include "support/TcpTestServer.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using ns_bacca_vudu::BaccaVuduGameView;
using ns_bacca_vudu::BaccaVuduRoomInfo;

// Puts the bacca game into the lobby and registers its view, then enters it as a player would. The
// view factory, room info and chip pool are shared beyond one test, so the destructor clears them;
// each test removes its view from the scene before that.
class BaccaLobbyTest : public lobbytest::LobbyWindowFixture {
protected:
    BaccaLobbyTest()
    {
        addGame(1000, 1);
        // Changes the entry at the back of the list, so it has to follow addGame directly.
        GameConfModel::getInstance()->m_vcGameInfo.back().iShowRoomList = 1;
        BaccaVuduGameView::RegisterGameView();
    }
    ~BaccaLobbyTest() override
    {
        BGameViewFactory::Clear();
        BaccaVuduRoomInfo::Destroy_RoomInfo();
        ns_bacca_vudu::BaccaVuduChipPool::DestroyInstace();
    }

    // The lobby's bacca button tapped: the view up, both sockets authenticated.
    BaccaVuduGameView* enterFromLobby(eng::test::GameTestServer& server)
    {
        // Every failure in this helper ends in a null return, so callers must check the view
        // before using it. The server time of 7000 is the base from which the tests work out their
        // end times.
        eng::test::AuthenAnswer answer;
        answer.result = 0;
        answer.gameId = 1000;
        answer.serverTime = 7000;
        server.setAuthenAnswer(answer);
        server.main().setScript({eng::test::TcpScriptStep::feed()});
        server.second().setScript({eng::test::TcpScriptStep::feed()});
        if (!server.start())
            return nullptr;
        DataModel::getInstance()->setGameInfoData({lobbytest::Room(1000, 1, 0, 0, 100)});
        // The port is known only after the server has started, so the server list is filled in
        // after start().
        DataModel::getInstance()->setServerInfoData({lobbytest::Server(1000, 1, server.port(), 3)});
        GameSceneBase::m_pGameScene->ShowLobbyView(false);
        host.stepSeconds(1.0);
        LobbyLayer* screen = logic()->m_pLobbyLayer;
        if (!screen)
            return nullptr;
        // The tap replaces the lobby screen with the game. Holding a reference keeps the screen
        // and its button alive until the tap has been fully handled.
        eng::RefPtr<LobbyLayer> held(screen);
        eng::ui::Button* button = screen->GetGameButton(1000);
        if (!button)
            return nullptr;
        if (!host.tapOn(button))
            return nullptr;
        host.stepSeconds(0.2);
        BaccaVuduGameView* view = nullptr;
        // The view is added to the scene some time after the tap, so the children are searched
        // again on each pass. Being present is not enough: it must also be visible with both
        // sockets connected.
        const bool up = host.pumpUntil([&] {
            for (eng::Node* child : GameSceneBase::m_pGameScene->getChildren())
                if (auto* found = dynamic_cast<BaccaVuduGameView*>(child))
                    view = found;
            return view && view->isVisible() && view->GetLogic()->IsAllSocketConnect();
        });
        // Also requires a first frame from the client on the second connection, so that the tests
        // do not feed messages before it has spoken there.
        return up && server.second().waitForFrames(1, 5.0) ? view : nullptr;
    }
    // The task strip's behaviour logs, once at least `count` have arrived.
    std::vector<std::string> missionLogs(std::size_t count)
    {
        std::vector<std::string> missions;
        // Other behaviour logs can lie between the mission ones, so the number asked for grows
        // until enough missions are found. For a count of 2 it tries 2 to 9 logs and then returns
        // what it has, which makes the caller's comparison fail.
        for (std::size_t all = count; all < count + 8 && missions.size() < count; ++all) {
            // Each pass reads the logs again, so the earlier finds are dropped to avoid counting
            // them twice.
            missions.clear();
            for (const std::string& log : behaviourLogs(all))
                if (log.rfind("mission_", 0) == 0)
                    missions.push_back(log);
        }
        return missions;
    }
};

TEST_F(BaccaLobbyTest, TheLobbysBaccaButtonEntersTheGameAndJoinsTheRound)
{
    eng::test::GameTestServer server;
    BaccaVuduGameView* view = enterFromLobby(server);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetLogic()->GetGameVersion(), 2);
    // The lobby screen must be gone once the game has taken its place.
    EXPECT_EQ(nullptr, logic()->m_pLobbyLayer);

    eng::test::bacca::TableInfo info;
    info.state = 1;
    info.online = 4;
    info.totals = {500, 0, 0, 0};
    // endTime is an absolute server time, taken from the view's own clock so that nine seconds
    // remain.
    info.endTime = view->GetLogic()->GetCurServerTime() + 9;
    server.main().feed(eng::test::tcpFrame(eng::test::bacca::gameInfo(50000, 20000, eng::test::bacca::standardChips())));
    server.main().feed(eng::test::tcpFrame(eng::test::bacca::tableInfo(info)));
    ASSERT_TRUE(host.pumpUntil([&] { return BaccaVuduRoomInfo::shareBWRoomInfo()->GetState() == 1; }));
    EXPECT_EQ(BaccaVuduRoomInfo::shareBWRoomInfo()->m_llAreaTotal[0], 500);
    EXPECT_EQ(view->GetLogic()->m_iLockMainMsgCount, 0);
    // Takes the view down while the test server still exists, and before the fixture destroys the
    // room info the view works with.
    view->removeFromParent();
}

// The daily-task strip in a round played from the lobby: 0xFFAE shows the task, 0xE01E starts it
// (the bubble, "mission_start"), the reveal refreshes the bars, and a completion after the round
// shows the reward, holds the messages until its flight ends and adds the lottery reward with each pop-up.
TEST_F(BaccaLobbyTest, TheTaskStripFollowsTheTaskMessagesThroughARound)
{
    namespace bacca = eng::test::bacca;
    namespace betting = eng::test::betting;
    // Records each pop-up and still opens the real layer, because the later steps depend on it
    // closing by itself and starting the flight.
    LobbyServices::Get().showReward = [this](eng::Node* parent, const LobbyServices::RewardPopUp& reward) {
        rewards.push_back({parent, reward});
        LobbyGetRewardLayer::Show(parent, reward);
    };
    eng::test::GameTestServer server;
    eng::test::BaccaServer ledger(server);
    ledger.setCoins(10000);
    BaccaVuduGameView* view = enterFromLobby(server);
    ASSERT_NE(view, nullptr);
    BaccaVuduRoomInfo* room = BaccaVuduRoomInfo::shareBWRoomInfo();
    ns_bgame_qz_game::QZB_TaskStripLayer* strip = view->GetTaskLayer();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isVisible()); // made hidden with the table
    EXPECT_EQ(strip->getLocalZOrder(), BaccaVuduGameView::kTaskZOrder);
    const auto lock = [view] { return view->GetLogic()->m_iLockMainMsgCount; };
    const auto now = [view] { return view->GetLogic()->GetCurServerTime(); };

    ledger.feed(bacca::gameInfo(50000, 20000, bacca::standardChips()));
    betting::PlayerRecord own;
    // The record carries the logged-in user's id, which marks it as the player's own, and the
    // ledger's coins, so both sides start from the same balance.
    own.userId = UserInfoModel::getInstance()->m_iUserID;
    own.coins = ledger.coins();
    ledger.feed(betting::playerInfo(own));
    betting::DailyTaskNotice notice;
    notice.taskId = 7;
    notice.text = "Win 3 rounds";
    notice.progress = 1;
    notice.target = 3;
    ledger.feed(betting::dailyTaskInfo(notice));
    ASSERT_TRUE(host.pumpUntil([&] { return strip->isVisible(); }));
    EXPECT_EQ(room->m_stTask.iTaskID, 7);
    EXPECT_EQ(strip->GetText1()->getString(), "Win 3 rounds");
    EXPECT_EQ(strip->GetText2()->getString(), "Win 3 rounds");
    // One of three is 33.3 percent, and the fraction is cut off.
    EXPECT_EQ(strip->GetPercentBar()->GetLabel()->getString(), "33%");
    EXPECT_EQ(strip->GetTaskBar()->GetLabel()->getString(), "1/3");

    // This message is sent three times in the test: with kind 0 it starts the task, and with kind
    // 2 and an amount of 3 out of 3 it completes it.
    betting::TaskStrip task;
    task.kind = 0;
    task.taskId = 7;
    task.text = "Win 3 rounds";
    task.valueA = 1;
    task.valueB = 50;
    task.amountM = 3;
    task.amountN = 1;
    ledger.feed(betting::userTask(task));
    ASSERT_TRUE(host.pumpUntil([&] { return strip->GetBubble()->isVisible(); }));
    // The bubble shows valueB, the size of the reward.
    EXPECT_EQ(strip->GetRewardNum()->getString(), "50");
    EXPECT_TRUE(strip->GetDetail()->isVisible());
    EXPECT_FALSE(strip->GetFinishText()->isVisible());
    EXPECT_EQ(missionLogs(1), std::vector<std::string>{"mission_start 207 1000 7 1"});
    // The bubble hides itself, and is gone after 5.1 seconds.
    host.stepSeconds(5.1);
    EXPECT_FALSE(strip->GetBubble()->isVisible());

    // A round with a bet by taps; the progress the task list brings shows after the reveal.
    ledger.startRound(now() + 15);
    ASSERT_TRUE(host.pumpUntil([&] { return room->GetState() == 1; }));
    // The opening of the round must have released its hold before the taps that follow.
    host.stepSeconds(2.0);
    ASSERT_EQ(lock(), 0);
    ASSERT_TRUE(host.tapOn(view->GetChipChooser()->GetItem(0)->getChildByName("btnChip")));
    ASSERT_EQ(room->m_iSelectIndex, 0);
    ASSERT_TRUE(host.tapOn(eng::test::find(view->GetTable()->GetAreaNode(0), "btnBet")));
    // The bet request takes a moment to reach the server, so the ledger is asked again until it
    // has answered at least one.
    ASSERT_TRUE(host.pumpUntil([&] { return ledger.answerBets() > 0; }));
    host.stepSeconds(13.5);
    ledger.stop({13, 14, 29, 44, 59}, {bacca::Hand{70, 70, 70, 70, 70}, bacca::Hand{13, 14, 29, 44, 59},
                                       bacca::Hand{0, 0, 0, 0, 0}, bacca::Hand{14, 14, 14, 14, 14}});
    ASSERT_TRUE(host.pumpUntil([&] { return room->GetState() == 2; }));
    // Progress is changed in the room while the cards are being dealt, without a message. The
    // strip picks it up at the reveal: 2 of 3 reads 66%, cut down from 66.7.
    room->m_stTask.llAmountN = 2;
    host.stepSeconds(10.0);
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(strip->GetTaskBar()->GetLabel()->getString(), "2/3");
    EXPECT_EQ(strip->GetPercentBar()->GetLabel()->getString(), "66%");
    ledger.settle(now() + 8);
    ASSERT_TRUE(host.pumpUntil([&] { return room->GetState() == 3; }));
    ASSERT_TRUE(host.runUntil([&] { return room->GetState() == 0; }, 300));
    EXPECT_EQ(lock(), 0);
    // After the settlement the room's money must agree with the ledger, which has booked both the
    // bet and the result.
    EXPECT_EQ(room->m_stSelf.m_llMoney, ledger.coins());

    // The task completed: the reward pop-up, its hold until the flight has ended.
    const int32_t voucher = UserInfoModel::getInstance()->m_iVoucher;
    task.kind = 2;
    task.amountN = 3;
    ledger.feed(betting::userTask(task));
    ASSERT_TRUE(host.pumpUntil([&] { return rewards.size() == 1; }));
    EXPECT_EQ(rewards[0].reward.kind, 3);
    // The size is asserted first because the next lines read the first item.
    ASSERT_EQ(rewards[0].reward.items.size(), 1u);
    // The item's id is not the number sent: valueA 1 arrives as prop 2, while valueB 50 is passed
    // on unchanged as the quantity.
    EXPECT_EQ(rewards[0].reward.items[0].m_iPropId, 2);
    EXPECT_EQ(rewards[0].reward.items[0].m_lPropNum, 50);
    // The strip is raised while the reward is shown and drops back to its usual order when the
    // flight has ended.
    EXPECT_EQ(strip->getLocalZOrder(), BaccaVuduGameView::kTaskRewardZOrder);
    EXPECT_EQ(strip->GetPercentBar()->GetLabel()->getString(), "100%");
    EXPECT_EQ(strip->GetTaskBar()->GetLabel()->getString(), "3/3");
    // The vouchers are added as the pop-up appears, before it closes or anything flies.
    EXPECT_EQ(UserInfoModel::getInstance()->m_iVoucher, voucher + 50);
    EXPECT_EQ(lock(), 1);
    // The whole list is compared, so this also shows that the round in between logged no second
    // start.
    EXPECT_EQ(missionLogs(2), (std::vector<std::string>{"mission_start 207 1000 7 1", "mission_complete 207 1000 7 1"}));
    host.stepSeconds(2.2); // the pop-up closes itself
    EXPECT_EQ(lock(), 1);  // the reward flies
    // The hold outlasts the pop-up and ends only with the flight, so messages stay back until the
    // reward has landed.
    ASSERT_TRUE(host.runUntil([&] { return lock() == 0; }, 120));
    EXPECT_EQ(strip->getLocalZOrder(), BaccaVuduGameView::kTaskZOrder);

    // The same completion again shows the pop-up and adds its reward with it.
    ledger.feed(betting::userTask(task));
    ASSERT_TRUE(host.pumpUntil([&] { return rewards.size() == 2; }));
    // Two completions of 50 each make 100: a repeated message is not filtered out by its task id.
    EXPECT_EQ(UserInfoModel::getInstance()->m_iVoucher, voucher + 100);
    ASSERT_TRUE(host.runUntil([&] { return lock() == 0; }, 300));
    view->removeFromParent();
}

} // namespace
