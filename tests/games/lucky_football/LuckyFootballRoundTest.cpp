#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/ioctl.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "engine/audio/AudioLog.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "framework/BaseLogicServices.h"
#include "framework/QZGameText.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/JXBBaseGameManage.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/lucky_football/LuckyFootballDoor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "games/lucky_football/LuckyFootballGameView.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "games/table_frame/GameLobbyServices.h"
#include "net/TcpClientSock.h"
#include "support/BettingRoomList.h"
#include "support/GameTestServer.h"
#include "support/LuckyFootballServer.h"
#include "support/Recorders.h"
#include "support/TableScene.h"
#include "tests/games/lucky_football/LuckyFootballScreenFixture.h"
#include "tests/scene/SceneFixture.h"

namespace {

using namespace footballscreen;
using ns_bgame_qz_game::BGameLobbyServices;

// The round flow of lucky football against the scripted server: the view entered as the lobby
// enters it, shots and the collect by taps, the animations played by frames or, where a step
// in between is looked at, their ends reported as the goal and the effects report them.
class LuckyFootballRoundTest : public footballscreen::LuckyFootballScreenTest {
protected:
    // A tap on the collect button where it is drawn (a tap refused there counts too: the
    // disabled button takes none); nothing is stepped.
    void tapCollect() { host.tapOn(node("btnCollect")); }
};

TEST_F(LuckyFootballRoundTest, TheTableNoticeRestoresTheStoredModeAndStake)
{
    stored["LUCKY_FOOTBALL_TOTALMODE"] = 0;
    stored["LUCKY_FOOTBALL_TOTALMONEY"] = 2;
    ledger.noticeOnEntry(0, 1);
    enter();
    EXPECT_EQ(room()->m_iDoorMode, 0);
    EXPECT_EQ(room()->m_iBetMoney, 1000);
    EXPECT_EQ(room()->m_iBetIndex, 2);
    EXPECT_EQ(view->ShownStake(), 1000);
    EXPECT_EQ(room()->m_iProgressIndex, 0);
    EXPECT_FALSE(view->IsCollectEnabled());
    EXPECT_EQ(view->GetLogic()->GetGameVersion(), 2);
}

// A stored stake the coins cannot cover, with a stake of 0 listed below it: the fitted stake of 0
// gives way to the stored one, so the model plays what the label shows.
TEST_F(LuckyFootballRoundTest, ARestoredStakeFittedToNothingKeepsTheStoredOne)
{
    football::ModeTable table;
    table.stakes = "0-100-500";
    ledger.setTables(table, table, table);
    ledger.setCoins(50);
    stored["LUCKY_FOOTBALL_TOTALMODE"] = 0;
    stored["LUCKY_FOOTBALL_TOTALMONEY"] = 2;
    ledger.noticeOnEntry(0, 0);
    enter();
    EXPECT_EQ(view->ShownStake(), 500);
    EXPECT_EQ(room()->m_iBetMoney, 500);
    EXPECT_EQ(room()->m_iBetIndex, 2);
}

TEST_F(LuckyFootballRoundTest, ASeriesOfGoalsCollectedPaysTheLedgersWinnings)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    ASSERT_EQ(room()->m_iBetMoney, 1000); // recommended for 10,000 coins
    ledger.scriptShots({true, true}, 1000, 0);
    shoot(3);
    EXPECT_EQ(room()->Coins(), 9000); // the stake taken at step 0
    EXPECT_EQ(room()->m_iProgressIndex, 1);
    EXPECT_EQ(room()->m_iWinMoney, 1500);
    EXPECT_TRUE(view->IsCollectEnabled());
    EXPECT_EQ(lock(), 0);
    shoot(7);
    EXPECT_EQ(room()->Coins(), 9000); // the second shot is free
    EXPECT_EQ(room()->m_iWinMoney, 2500);
    const std::vector<football::ShotRequest> shots = ledger.shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].userId, kOwnId);
    EXPECT_EQ(shots[0].stake, 1000);
    EXPECT_EQ(shots[0].step, 0);
    EXPECT_EQ(shots[1].step, 1);

    ledger.scriptCollect();
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(host.tapOn(node("btnCollect")));
    tapCollect(); // a second tap while the first is outstanding
    ASSERT_TRUE(host.pumpUntil([&] { return view->IsResultHeld(); }));
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(sentCount(football::kCollectReq), 1u);
    EXPECT_EQ(lock(), 1); // held until the coins have flown
    ASSERT_TRUE(playShown()) << "the coins fly";
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(room()->Coins(), ledger.coins());
    EXPECT_EQ(room()->Coins(), 11500);
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, 10000); // the lobby's coins follow on leaving
    EXPECT_EQ(room()->m_iProgressIndex, 0);
    EXPECT_FALSE(view->IsCollectEnabled());
    tapCollect(); // nothing left to collect
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(sentCount(football::kCollectReq), 1u);
}

TEST_F(LuckyFootballRoundTest, AMissLosesTheStakeAndReopensTheStakeChoice)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    ledger.scriptShots({true, true, true, false}, 1000, 0);
    for (int spot : {0, 5, 12})
        shoot(spot);
    EXPECT_EQ(room()->m_iProgressIndex, 3);
    EXPECT_EQ(room()->m_iWinMoney, 4000);
    // The coins fall below the stake list's 1,000 meanwhile: the miss lowers the stake.
    room()->m_stSelf.m_llMoney = 600;
    shoot(17);
    EXPECT_EQ(room()->m_iProgressIndex, 0);
    EXPECT_EQ(room()->m_iWinMoney, 0);
    EXPECT_EQ(room()->m_iBetMoney, 500);
    EXPECT_EQ(view->ShownStake(), 500);
    EXPECT_FALSE(view->IsCollectEnabled());
    EXPECT_EQ(lock(), 0);
}

TEST_F(LuckyFootballRoundTest, FiveGoalsPayTheSeriesAndBlockCollectUntilTheCoinsArrive)
{
    ledger.noticeOnEntry(0, 2);
    stored["LUCKY_FOOTBALL_TOTALMODE"] = 2;
    enter();
    ASSERT_EQ(room()->m_iDoorMode, 2);
    ASSERT_EQ(room()->m_iBetMoney, 500);
    ledger.scriptShots({true, true, true, true, true}, 500, 2);
    for (int spot : {0, 1, 2, 3})
        shoot(spot);
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(11));
    ASSERT_TRUE(host.pumpUntil([&] { return view->IsSeriesEnd(); }));
    view->CallBackGameAni(LuckyFootballGameView::kAniBallEnd, 0);
    view->CallBackGameAni(LuckyFootballGameView::kAniShotOver, 0);
    EXPECT_EQ(lock(), 1); // the series won to the end keeps its hold until the coin flight
    // The button shows the paid winnings and takes the tap, which collects nothing.
    EXPECT_TRUE(view->IsCollectEnabled());
    EXPECT_TRUE(node("btnCollect")->isVisible());
    tapCollect();
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(sentCount(football::kCollectReq), 0u);
    view->CallBackGameAni(LuckyFootballGameView::kAniTrophy, 0);
    view->CallBackGameAni(LuckyFootballGameView::kAniCoinsArrived, 0);
    EXPECT_EQ(lock(), 0);
    EXPECT_FALSE(view->IsSeriesEnd());
    EXPECT_EQ(room()->Coins(), ledger.coins());
    EXPECT_EQ(room()->Coins(), 10000 - 500 + 25000);
    // A second report of the flight releases nothing more.
    view->CallBackGameAni(LuckyFootballGameView::kAniCoinsArrived, 0);
    EXPECT_EQ(lock(), 0);
}

TEST_F(LuckyFootballRoundTest, ATableNoticeMidSeriesEntersTheSeries)
{
    ledger.resumeSeries(1000, 0, 2);
    enter();
    EXPECT_EQ(room()->m_iProgressIndex, 2);
    EXPECT_EQ(room()->m_iWinMoney, 2500);
    EXPECT_EQ(view->ShownStake(), 1000);
    EXPECT_TRUE(view->IsCollectEnabled());
    // On the screen: the notice's stake, the winnings on the enabled collect button, the stake
    // panel closed and the start tip gone.
    eng::Node* root = view->GetLayoutRoot();
    auto text = [root](const char* name) {
        auto* label = dynamic_cast<eng::ui::TextBMFont*>(eng::test::findOne(root, name));
        return label ? label->getString() : std::string("?");
    };
    auto widget = [root](const char* name) { return dynamic_cast<eng::ui::Widget*>(eng::test::findOne(root, name)); };
    EXPECT_EQ(text("fntTotalBatNum"), "1,000");
    EXPECT_EQ(text("fntCollectTxt"), "2,500");
    ASSERT_NE(widget("btnCollect"), nullptr);
    EXPECT_TRUE(widget("btnCollect")->isEnabled());
    EXPECT_TRUE(widget("fntCollectTxt")->isVisible());
    for (const char* name : {"btnReduceBat", "btnAddBat", "btnMaxBat", "btnAutoBet"})
        EXPECT_FALSE(widget(name)->isEnabled()) << name;
    EXPECT_FALSE(eng::test::findOne(root, "imgStartTip")->isVisible());
}

// The result notice handler only logs; the logic routes no message to it.
TEST_F(LuckyFootballRoundTest, TheResultNoticeHandlerOnlyLogs)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    const int64_t coins = room()->Coins();
    eng::test::LogRecorder log;
    char msg[40] = {};
    view->HandleResultNotice(msg, sizeof msg);
    EXPECT_EQ(log.count("Start Handle Result Notice"), 1);
    EXPECT_EQ(room()->Coins(), coins);
    EXPECT_EQ(lock(), 0);
    EXPECT_FALSE(view->IsResultHeld());
}

// Every button of the stake panel plays the button sound when tapped, the collect button none.
TEST_F(LuckyFootballRoundTest, TheStakePanelButtonsPlayTheButtonSound)
{
    tapTip = false;
    ledger.noticeOnEntry(0, 0);
    enter();
    auto buttonSounds = [] {
        int played = 0;
        for (const eng::AudioLogEntry& entry : eng::AudioLog::getInstance()->entries())
            played += entry.file == "sounds/lobby_general_btn.mp3" && entry.call != "finish" ? 1 : 0;
        return played;
    };
    for (const char* name : {"imgStartTipBtn", "btnReduceBat", "btnAddBat", "btnMaxBat", "btnAutoBet"}) {
        const int before = buttonSounds();
        ASSERT_TRUE(tap(name)) << name;
        host.step(10);
        EXPECT_EQ(buttonSounds(), before + 1) << name;
    }
    EXPECT_FALSE(eng::test::isEffectivelyVisible(node("imgStartTip")));
}

TEST_F(LuckyFootballRoundTest, AShotTheCoinsCannotCoverIsRefused)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    BGameLobbyServices::Get().ifCanGetRelief = [] { return 0; };
    room()->m_stSelf.m_llMoney = 50;
    room()->m_iBetMoney = 100;
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(0));
    EXPECT_TRUE(view->IsBankrupt());
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(sentCount(football::kShotReq), 0u);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), QZGameText::getInstance()->GetTextString(kGameId, 4));
    EXPECT_FALSE(tapShot(0)) << "refused again until relief: the ball stays away";
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(sentCount(football::kShotReq), 0u);
    view->CallbackGetReliefMoney(1000);
    EXPECT_FALSE(view->IsBankrupt());

    // With no relief left the recharge offer opens and the ball comes back as well.
    BGameLobbyServices::Get().ifCanGetRelief = [] { return 2; };
    room()->m_stSelf.m_llMoney = 50;
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(0));
    EXPECT_FALSE(view->IsBankrupt());
    ASSERT_TRUE(sentAll());
    EXPECT_EQ(sentCount(football::kShotReq), 0u);
    EXPECT_TRUE(doorReady()) << "the ball comes back";
}

TEST_F(LuckyFootballRoundTest, UnaskedResultsAreIgnored)
{
    ledger.noticeOnEntry(0, 2);
    stored["LUCKY_FOOTBALL_TOTALMODE"] = 2;
    enter();
    EXPECT_EQ(view->GetDoor()->GetShootBtns().size(), 12u) << "the small goal has 12 spots, each a button";
    // A bet result nobody asked for changes nothing and holds nothing.
    football::BetResult stray;
    stray.goal = 1;
    stray.step = 3;
    stray.winnings = 99999;
    ASSERT_TRUE(feedRead(football::betResult(stray)));
    EXPECT_EQ(room()->m_iProgressIndex, 0);
    EXPECT_EQ(room()->m_iWinMoney, 0);
    EXPECT_EQ(room()->Coins(), 10000);
    EXPECT_EQ(lock(), 0);
}

TEST_F(LuckyFootballRoundTest, LeavingStoresTheStakeIndexAndModeButNotDuringAnAutoBet)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    room()->m_bAutoBet = true;
    view->CallBackQuitGame();
    EXPECT_EQ(stored.count("LUCKY_FOOTBALL_TOTALMONEY"), 0u);
    EXPECT_FALSE(view->CheckCanRecharge());
    room()->m_bAutoBet = false;
    room()->m_iBetIndex = 3;
    room()->m_iDoorMode = 1;
    view->CallBackQuitGame();
    EXPECT_EQ(stored["LUCKY_FOOTBALL_TOTALMONEY"], 3);
    EXPECT_EQ(stored["LUCKY_FOOTBALL_TOTALMODE"], 1);
}

} // namespace

namespace {

// Bad notices and results from the server: nothing applied, nothing held, the match going on.
TEST_F(LuckyFootballRoundTest, HostileNoticesAndResultsApplyNothingAndHoldNothing)
{
    stored["LUCKY_FOOTBALL_TOTALMODE"] = 9; // a stored mode outside 0 to 2 as well
    ledger.noticeOnEntry(0, 7);
    enter();
    EXPECT_EQ(room()->m_iDoorMode, 0);
    EXPECT_EQ(room()->m_iBetMoney, 1000);

    // A notice one byte short is dropped whole.
    football::TableNotice notice;
    notice.stake = 777;
    notice.step = 3;
    std::string shortNotice = football::tableNotice(notice);
    shortNotice.pop_back();
    ASSERT_TRUE(feedRead(shortNotice));
    EXPECT_EQ(room()->m_iProgressIndex, 0);
    EXPECT_EQ(room()->m_iBetMoney, 1000);
    EXPECT_EQ(lock(), 0);

    // A step beyond the bar is held at 5.
    notice.step = 99;
    notice.mode = 1;
    server.main().feed(eng::test::tcpFrame(football::tableNotice(notice)));
    ASSERT_TRUE(host.pumpUntil([&] { return room()->m_iProgressIndex == 5; }));
    EXPECT_EQ(room()->m_iDoorMode, 1);
    EXPECT_EQ(room()->m_iWinMoney, 777 * 100 / 10); // the notice's own tables
    EXPECT_EQ(lock(), 0);

    // A short bet result after a shot is dropped; the whole one that follows applies.
    notice.step = 0;
    notice.mode = 0;
    server.main().feed(eng::test::tcpFrame(football::tableNotice(notice)));
    ASSERT_TRUE(host.pumpUntil([&] { return room()->m_iProgressIndex == 0; }));
    football::BetResult goal;
    goal.goal = 1;
    goal.step = 99;
    goal.winnings = 1500;
    std::string shortResult = football::betResult(goal);
    shortResult.resize(39);
    server.queueReplies(football::kShotReq, {shortResult, football::betResult(goal)});
    const int64_t before = room()->Coins();
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(4));
    ASSERT_TRUE(host.pumpUntil([&] { return view->IsResultHeld(); }));
    EXPECT_EQ(room()->m_iProgressIndex, 5); // clamped
    EXPECT_EQ(room()->Coins(), before - room()->m_iBetMoney);
    EXPECT_EQ(lock(), 1);
    // Animation reports that belong to nothing shown change nothing.
    view->CallBackGameAni(LuckyFootballGameView::kAniCoinsArrived, 0);
    view->CallBackGameAni(LuckyFootballGameView::kAniTaskReward, 0);
    view->CallBackGameAni(6, 0);
    EXPECT_EQ(lock(), 1);
    view->CallBackGameAni(LuckyFootballGameView::kAniShotOver, 0); // goal at step 5: kept held
    EXPECT_EQ(lock(), 1);
    view->CallBackGameAni(LuckyFootballGameView::kAniCoinsArrived, 0);
    EXPECT_EQ(lock(), 0);
}

} // namespace

namespace {

// The connection dropped in the middle of a bet result, mid-series: nothing of it applies, the
// loss box reconnects, and the table notice after the new login resumes the series at its step.
TEST_F(LuckyFootballRoundTest, ADroppedConnectionMidSeriesResumesTheSeries)
{
    ledger.noticeOnEntry(0, 0);
    enter();
    ledger.scriptShots({true}, 1000, 0);
    ASSERT_NO_FATAL_FAILURE(shoot(4));
    ASSERT_EQ(room()->m_iProgressIndex, 1);
    ASSERT_EQ(lock(), 0);
    ledger.resumeSeries(1000, 0, 1); // what the server sends after the next login
    eng::test::HostileClient client = socketParts();
    client.state = [this] {
        std::ostringstream out;
        out << "step " << room()->m_iProgressIndex << " win " << room()->m_iWinMoney << " coins " << room()->Coins();
        return out.str();
    };
    client.reconnecting = [this] { return view->GetNetworkLost() == 1 && !view->GetLogic()->IsMainSocketConnect(); };
    std::size_t connections = 0;
    client.reconnect = [&] {
        connections = server.main().acceptedConnections();
        later.boxAction();
        host.stepSeconds(0.2);
    };
    // Authenticated again on a new connection and the notice sent with the answer handled (the
    // football server sends no game info, which is what clears the frame's lost mark).
    client.ready = [&] {
        return host.pumpUntil([&] {
            const std::size_t accepted = server.main().acceptedConnections();
            return accepted > connections && server.answeredOnMain(accepted - 1, {GameTestServer::kAuthenReq}) &&
                   drained(client) &&
                   view->GetLogic()->IsAllSocketConnect() && lock() == 0 && view->GetDoor() &&
                   view->GetDoor()->GetColNum() == 6 && room()->m_iProgressIndex == 1;
        });
    };
    eng::test::HostileRound round(server, client);
    football::BetResult goal;
    goal.goal = 1;
    goal.step = 2;
    goal.winnings = 2500;
    round.disconnectMidFrame(football::betResult(goal));
    EXPECT_EQ(room()->m_iProgressIndex, 1);
    EXPECT_EQ(room()->m_iWinMoney, 1500);
    EXPECT_EQ(room()->Coins(), ledger.coins());
    EXPECT_TRUE(view->IsCollectEnabled());
    EXPECT_EQ(lock(), 0);
    // The series goes on with the next free shot.
    ledger.scriptShots({true}, 1000, 0);
    ASSERT_NO_FATAL_FAILURE(shoot(9));
    EXPECT_EQ(room()->m_iProgressIndex, 2);
    EXPECT_EQ(room()->m_iWinMoney, 2500);
    EXPECT_EQ(ledger.shots().back().step, 1);
}

} // namespace
