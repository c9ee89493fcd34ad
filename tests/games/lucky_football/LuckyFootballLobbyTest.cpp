// Lucky football entered from the lobby's game button and played by taps where the buttons, the
// goal's spots and the auto window's spots are drawn, against the scripted football server,
// frames and clocks stepped: the animations of the goal and the effects report their ends
// themselves. A tap that another node takes fails.
#include <gtest/gtest.h>

#include <sys/ioctl.h>

#include <sstream>
#include <string>
#include <vector>

#include "backend/BackendLobbyServices.h"
#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseLogicServices.h"
#include "framework/QZGameText.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/lucky_football/LuckyFootballAuto.h"
#include "games/lucky_football/LuckyFootballDoor.h"
#include "games/lucky_football/LuckyFootballEffect.h"
#include "games/lucky_football/LuckyFootballGameView.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "games/lucky_football/LuckyFootballSelect.h"
#include "lobby/shell/LobbyLayer.h"
#include "net/TcpClientSock.h"
#include "scene/SceneServices.h"
#include "support/BettingMessages.h"
#include "support/GameTestServer.h"
#include "support/LuckyFootballServer.h"
#include "support/TcpTestServer.h"
#include "tests/games/lucky_football/LuckyFootballSpots.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using ns_lucky_football::LuckyFootballDoor;
using ns_lucky_football::LuckyFootballGameView;
using ns_lucky_football::LuckyFootballRoomInfo;
namespace football = eng::test::football;

constexpr int kGameId = 1001;

class LuckyFootballLobbyTest : public lobbytest::LobbyWindowFixture {
protected:
    LuckyFootballLobbyTest() : ledger(server, UserInfoModel::getInstance()->m_iUserID, 10000)
    {
        addGame(kGameId, 1);
        GameConfModel::getInstance()->m_vcGameInfo.back().iShowRoomList = 1;
        BGameViewFactory::Clear();
        LuckyFootballGameView::RegisterGameView();
        UserInfoModel::getInstance()->m_lCoins = 10000;
        eng::test::AuthenAnswer answer;
        answer.result = 0;
        answer.gameId = kGameId;
        answer.serverTime = 7000;
        server.setAuthenAnswer(answer);
        server.main().setScript({eng::test::TcpScriptStep::feed()});
        server.second().setScript({eng::test::TcpScriptStep::feed()});
        football::ModeTable standard;
        football::ModeTable challenge{"200-1000", "0-200", "20-0;40-0;80-0;120-0;200-0"};
        football::ModeTable hard{"500-2000", "0-500", "30-0;60-0;120-0;240-0;500-0"};
        ledger.setTables(standard, challenge, hard);
        BaseLogicServices::Get().showToast = [this](const std::string& text, int) { toasts.push_back(text); };
        savedShowReward = BackendLobbyServices::Get().showReward;
    }
    ~LuckyFootballLobbyTest() override
    {
        if (view && view->getParent())
            view->removeFromParent();
        BackendLobbyServices::Get().showReward = savedShowReward;
        BGameViewFactory::Clear();
        LuckyFootballRoomInfo::Destroy_RoomInfo();
    }

    // From the lobby's lucky-football button into the game, the table notice applied.
    void enterFromLobby(int mode)
    {
        ledger.noticeOnEntry(0, mode);
        enterGame();
    }
    // Into the game with the notice the ledger has set up; the start tip, shown outside a
    // series, is tapped away.
    void enterGame()
    {
        ASSERT_TRUE(server.start());
        DataModel::getInstance()->setGameInfoData({lobbytest::Room(kGameId, 1, 0, 0, 100)});
        DataModel::getInstance()->setServerInfoData({lobbytest::Server(kGameId, 1, server.port(), 3)});
        GameSceneBase::m_pGameScene->ShowLobbyView(false);
        host.stepSeconds(1.0);
        LobbyLayer* screen = logic()->m_pLobbyLayer;
        ASSERT_NE(screen, nullptr);
        eng::RefPtr<LobbyLayer> held(screen);
        eng::ui::Button* button = screen->GetGameButton(kGameId);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(host.tapOn(button));
        host.stepSeconds(0.2);
        ASSERT_TRUE(host.pumpUntil([&] {
            for (eng::Node* child : GameSceneBase::m_pGameScene->getChildren())
                if (auto* found = dynamic_cast<LuckyFootballGameView*>(child))
                    view = found;
            return view && view->isVisible() && view->GetLogic()->IsAllSocketConnect();
        }));
        keep = view;
        ASSERT_TRUE(server.second().waitForFrames(1, 20.0));
        EXPECT_EQ(logic()->m_pLobbyLayer, nullptr);
        ASSERT_TRUE(host.pumpUntil([&] { return !room()->m_vcBetLimit[0].empty() && room()->Coins() == ledger.coins(); }));
        ASSERT_NE(door(), nullptr);
        // The start tip covers the screen until it is tapped away.
        if (room()->m_iProgressIndex == 0) {
            ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "imgStartTipBtn"));
        }
        EXPECT_FALSE(eng::test::isEffectivelyVisible(eng::test::findOne(view->GetLayoutRoot(), "imgStartTip")));
        ASSERT_TRUE(ready());
    }

    static LuckyFootballRoomInfo* room() { return ns_lucky_football::g_pBandarTableInfo; }
    LuckyFootballDoor* door() const { return view->GetDoor(); }
    int lock() const { return view->GetLogic()->m_iLockMainMsgCount; }
    std::size_t sent(uint16_t id) const { return eng::test::GameTestServer::withId(server.mainMessages(), id).size(); }
    eng::ui::Widget* named(const std::string& name) const
    {
        return dynamic_cast<eng::ui::Widget*>(eng::test::findOne(view->GetLayoutRoot(), name));
    }
    std::string label(const std::string& name) const
    {
        auto* text = dynamic_cast<eng::ui::TextBMFont*>(eng::test::findOne(view->GetLayoutRoot(), name));
        return text ? text->getString() : "?";
    }
    // A tap at the centre of the named node, which must take it.
    bool tapNamed(eng::Node* root, const std::string& name) { return host.tapOn(eng::test::findOne(root, name)); }
    // The football shown with its spots once the drop-in has played.
    bool ready()
    {
        return host.runUntil([&] { return footballspots::DoorReady(door()) && lock() == 0; }, 240);
    }
    bool tapSpot(int spot) { return footballspots::TapShot(host, door(), room()->m_iDoorMode, spot); }
    // The answer's animations played to their ends (ball, dive), the hold released.
    bool shotPlayed()
    {
        if (!host.pumpUntil([&] { return view->IsResultHeld(); }))
            return false;
        return host.runUntil([&] { return !view->IsResultHeld(); }, 300);
    }
    bool shoot(int spot) { return tapSpot(spot) && shotPlayed() && ready(); }

    eng::test::GameTestServer server;
    football::LuckyFootballServer ledger;
    LuckyFootballGameView* view = nullptr;
    eng::RefPtr<LuckyFootballGameView> keep;
    std::vector<std::string> toasts;
    std::function<void(eng::Node*, const BackendLobbyServices::RewardPopUp&)> savedShowReward;
};

// A goal at step 0 costs the stake, the second shot is free, the collect flies the coins and the
// coins equal the server's ledger; a miss then loses the stake and reopens the stake panel.
TEST_F(LuckyFootballLobbyTest, ASeriesByTapsWinsCollectsAndThenMisses)
{
    ASSERT_NO_FATAL_FAILURE(enterFromLobby(0));
    EXPECT_EQ(view->GetLogic()->GetGameVersion(), 2);
    EXPECT_EQ(door()->GetColNum(), 6);
    EXPECT_EQ(door()->GetShootBtns().size(), 18u);
    EXPECT_EQ(label("fntTotalBatNum"), "1,000");
    EXPECT_FALSE(named("btnCollect")->isEnabled());

    ledger.scriptShots({true, true}, 1000, 0);
    ASSERT_TRUE(tapSpot(3));
    EXPECT_FALSE(door()->GetFootballBtn()->isVisible()); // everything hidden once a spot is picked
    EXPECT_FALSE(named("btnAddBat")->isEnabled());
    ASSERT_TRUE(shotPlayed());
    EXPECT_EQ(room()->Coins(), 9000);
    EXPECT_EQ(room()->m_iProgressIndex, 1);
    EXPECT_EQ(label("fntWinNum"), "1,500");
    EXPECT_TRUE(named("btnCollect")->isEnabled());
    EXPECT_EQ(lock(), 0);
    ASSERT_TRUE(ready()); // the ball is back for the free shot
    ASSERT_TRUE(shoot(16));
    EXPECT_EQ(room()->Coins(), 9000);
    EXPECT_EQ(label("fntCollectTxt"), "2,500");
    const std::vector<football::ShotRequest> shots = ledger.shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].stake, 1000);
    EXPECT_EQ(shots[0].step, 0);
    EXPECT_EQ(shots[1].step, 1);

    ledger.scriptCollect();
    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnCollect"));
    host.tapOn(named("btnCollect")); // a second tap does nothing
    ASSERT_TRUE(host.pumpUntil([&] { return view->IsResultHeld(); }));
    EXPECT_EQ(lock(), 1); // held while the coins fly
    EXPECT_NE(eng::test::findOne(view->GetEffect(), "collectCoinEnd"), nullptr);
    ASSERT_TRUE(host.runUntil([&] { return lock() == 0; }, 180));
    EXPECT_EQ(sent(football::kCollectReq), 1u);
    EXPECT_EQ(room()->Coins(), ledger.coins());
    EXPECT_EQ(room()->Coins(), 11500);
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, 10000); // the lobby's coins follow on leaving
    EXPECT_EQ(label("fntWinNum"), "0");
    ASSERT_TRUE(ready());
    EXPECT_TRUE(named("btnAddBat")->isEnabled());

    ledger.scriptShots({false}, 1000, 0);
    ASSERT_TRUE(shoot(0));
    EXPECT_EQ(room()->Coins(), ledger.coins());
    EXPECT_EQ(room()->Coins(), 10500);
    EXPECT_EQ(room()->m_iProgressIndex, 0);
    EXPECT_FALSE(named("btnCollect")->isEnabled());
    EXPECT_TRUE(named("btnAddBat")->isEnabled()); // the stake panel is open again
    EXPECT_EQ(lock(), 0);

    // Leaving by the menu hands the game's coins to the lobby.
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, 10000);
    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnMenu"));
    host.stepSeconds(0.4);
    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnExit"));
    host.step(2);
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, 10500);
}

// A series that the table notice restores goes on at its own stake of 5,000, not at the 500
// that the coins would have: the free shot sends 5,000 and, once collected, so does the first
// shot of the next series.
TEST_F(LuckyFootballLobbyTest, ARestoredSeriesPlaysOnAtItsOwnStake)
{
    ledger.setCoins(4000); // what the series' stake left
    ledger.resumeSeries(5000, 0, 2);
    ASSERT_NO_FATAL_FAILURE(enterGame());
    ASSERT_EQ(room()->m_iProgressIndex, 2);
    EXPECT_EQ(label("fntTotalBatNum"), "5,000");
    EXPECT_EQ(label("fntCollectTxt"), "12,500"); // x2.5
    EXPECT_EQ(room()->m_iBetMoney, 5000);
    EXPECT_TRUE(eng::test::findOne(view->GetLayoutRoot(), "sprMaxBetPoint")->isVisible()); // the top stake

    ledger.scriptShots({true}, 5000, 0);
    ASSERT_TRUE(shoot(8));
    ASSERT_EQ(ledger.shots().size(), 1u);
    EXPECT_EQ(ledger.shots()[0].stake, 5000);
    EXPECT_EQ(ledger.shots()[0].step, 2);
    EXPECT_EQ(room()->Coins(), 4000); // the shot in the series is free
    EXPECT_EQ(label("fntCollectTxt"), "20,000");

    ledger.scriptCollect();
    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnCollect"));
    ASSERT_TRUE(host.pumpUntil([&] { return view->IsResultHeld(); }));
    ASSERT_TRUE(host.runUntil([&] { return lock() == 0; }, 180));
    EXPECT_EQ(room()->Coins(), 24000);
    ASSERT_TRUE(ready());
    EXPECT_EQ(label("fntTotalBatNum"), "5,000");
    ledger.scriptShots({false}, 5000, 0);
    ASSERT_TRUE(shoot(0));
    ASSERT_EQ(ledger.shots().size(), 2u);
    EXPECT_EQ(ledger.shots()[1].stake, 5000);
    EXPECT_EQ(ledger.shots()[1].step, 0);
    EXPECT_EQ(room()->Coins(), ledger.coins());
    EXPECT_EQ(room()->Coins(), 19000);
}

// Five goals in the small goal: trophy, coin flight, idle; the collect button does nothing in
// between and the hold counter is back to 0 after the series.
TEST_F(LuckyFootballLobbyTest, FiveGoalsInTheHardGoalPayTheSeries)
{
    logic()->SetUserLocalDefaultInfoInt("LUCKY_FOOTBALL_TOTALMODE", 2);
    ASSERT_NO_FATAL_FAILURE(enterFromLobby(2));
    ASSERT_EQ(room()->m_iDoorMode, 2);
    EXPECT_EQ(door()->GetShootBtns().size(), 12u);
    ASSERT_EQ(room()->m_iBetMoney, 500);
    ledger.scriptShots({true, true, true, true, true}, 500, 2);
    for (int spot : {0, 5, 6, 11})
        ASSERT_TRUE(shoot(spot)) << spot;
    ASSERT_TRUE(tapSpot(8));
    ASSERT_TRUE(host.pumpUntil([&] { return view->IsSeriesEnd(); }));
    ASSERT_TRUE(host.runUntil([&] { return eng::test::findOne(view->GetEffect(), "putUpTrophy") != nullptr; }, 200));
    EXPECT_EQ(lock(), 1);
    host.tapOn(named("btnCollect"));
    ASSERT_TRUE(host.runUntil([&] { return lock() == 0; }, 400));
    EXPECT_EQ(sent(football::kCollectReq), 0u);
    EXPECT_FALSE(view->IsSeriesEnd());
    EXPECT_EQ(room()->Coins(), ledger.coins());
    EXPECT_EQ(room()->Coins(), 10000 - 500 + 25000);
    ASSERT_TRUE(ready());
    EXPECT_EQ(lock(), 0);
}

// The middle goal restored from the stored mode: a goal on its middle column, then a miss.
TEST_F(LuckyFootballLobbyTest, TheChallengeGoalPlaysAGoalAndAMiss)
{
    logic()->SetUserLocalDefaultInfoInt("LUCKY_FOOTBALL_TOTALMODE", 1);
    ASSERT_NO_FATAL_FAILURE(enterFromLobby(0));
    ASSERT_EQ(room()->m_iDoorMode, 1);
    EXPECT_EQ(door()->GetShootBtns().size(), 15u);
    ASSERT_EQ(room()->m_iBetMoney, 200);
    ledger.scriptShots({true, false}, 200, 1);
    ASSERT_TRUE(shoot(7));
    EXPECT_EQ(room()->m_iWinMoney, 400); // x2.0
    EXPECT_EQ(room()->Coins(), 9800);
    ASSERT_TRUE(shoot(14));
    EXPECT_EQ(room()->m_iProgressIndex, 0);
    EXPECT_EQ(room()->Coins(), ledger.coins());
    EXPECT_EQ(ledger.shots()[1].mode, 1);
    EXPECT_EQ(ledger.shots()[1].step, 1);
    EXPECT_EQ(lock(), 0);
}

// A shot the coins cannot cover is refused (line (1001, 4), nothing sent); relief money from the
// web API gives the ball back and the next shot goes out.
TEST_F(LuckyFootballLobbyTest, AShotTheCoinsCannotCoverWaitsForRelief)
{
    ASSERT_NO_FATAL_FAILURE(enterFromLobby(0));
    ns_bgame_qz_game::BGameLobbyServices::Get().ifCanGetRelief = [] { return 0; };
    // The reward pop-up of the relief, closed by the player.
    std::vector<BackendLobbyServices::RewardPopUp> shown;
    BackendLobbyServices::Get().showReward = [&shown](eng::Node*, const BackendLobbyServices::RewardPopUp& reward) {
        shown.push_back(reward);
    };
    backEnd.answerResult(10, 0, eng::test::littleEndian32(2) + eng::test::littleEndian32(5000));
    room()->m_stSelf.m_llMoney = 600; // below the stake of 1,000
    ASSERT_TRUE(tapSpot(2));
    EXPECT_TRUE(view->IsBankrupt());
    EXPECT_EQ(sent(football::kShotReq), 0u);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), QZGameText::getInstance()->GetTextString(kGameId, 4));
    ASSERT_TRUE(host.pumpUntil([&] { return !view->IsBankrupt(); }));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].coins, 5000);
    ASSERT_TRUE(shown[0].closed);
    // Closing it asks the server for the own coins, which the relief raised.
    server.setReplies(0xE018, {eng::test::betting::refreshUser(5600, 0)});
    shown[0].closed();
    ASSERT_TRUE(host.pumpUntil([&] { return room()->Coins() == 5600; }));
    ASSERT_TRUE(ready());
    ledger.scriptShots({false}, 1000, 0);
    ASSERT_TRUE(shoot(2));
    EXPECT_EQ(sent(football::kShotReq), 1u);
}

// The stake buttons walk the mode's stake list and store the index.
TEST_F(LuckyFootballLobbyTest, TheStakeButtonsWalkTheListAndStoreTheIndex)
{
    ASSERT_NO_FATAL_FAILURE(enterFromLobby(0));
    const struct {
        const char* button;
        const char* shown;
        int index;
    } taps[] = {{"btnReduceBat", "500", 1}, {"btnReduceBat", "100", 0}, {"btnAddBat", "500", 1},
                {"btnMaxBat", "5,000", 3}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.button);
        ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), tap.button));
        EXPECT_EQ(label("fntTotalBatNum"), tap.shown);
        EXPECT_EQ(logic()->GetUserLocalDefaultInfoInt("LUCKY_FOOTBALL_TOTALMONEY"), tap.index);
    }
}

// Once the start tip is tapped away, every touch plays the click animation where it lands; the
// mode chosen in the chooser redraws the goal with the mode's grid and brings the ball back
// without its drop-in.
TEST_F(LuckyFootballLobbyTest, ClicksAfterTheStartTipAndTheModeChange)
{
    ASSERT_NO_FATAL_FAILURE(enterFromLobby(0)); // the tip tapped away
    host.tap(eng::Vec2(100, 400));
    eng::Node* click = view->getChildByName("clickAni");
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(view->convertToWorldSpace(click->getPosition()).x, 100);
    EXPECT_TRUE(host.runUntil([&] { return view->getChildByName("clickAni") == nullptr; }, 60)); // removed when done

    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnSelect"));
    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnHard"));
    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnClose"));
    EXPECT_EQ(room()->m_iDoorMode, 2);
    EXPECT_EQ(door()->GetColNum(), 4);
    EXPECT_EQ(door()->GetShootBtns().size(), 12u);
    EXPECT_TRUE(door()->GetFootballBtn()->isVisible());
    ASSERT_TRUE(ready());
    ledger.scriptShots({false}, room()->m_iBetMoney, 2);
    ASSERT_TRUE(shoot(11));
    ASSERT_EQ(ledger.shots().size(), 1u);
    EXPECT_EQ(ledger.shots()[0].mode, 2);
}

// The hostile round mid-series: bad bet results and table notices apply nothing and hold
// nothing, and the series goes on with the next shot.
TEST_F(LuckyFootballLobbyTest, HostileMessagesMidSeriesChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(enterFromLobby(0));
    ledger.scriptShots({true}, 1000, 0);
    ASSERT_TRUE(shoot(5));
    ASSERT_EQ(room()->m_iProgressIndex, 1);
    eng::test::HostileClient client;
    client.pumpUntil = [this](const std::function<bool()>& done) { return host.pumpUntil(done); };
    client.socketBytes = [this] {
        TcpClientSock* socket = view->GetLogic()->GetMainSocket();
        if (!socket || !socket->IsSocketConnectOK())
            return -1;
        int waiting = 0;
        return ioctl(socket->GetSocket(), FIONREAD, &waiting) == 0 ? waiting : -1;
    };
    client.keptBytes = [this] {
        TcpClientSock* socket = view->GetLogic()->GetMainSocket();
        return socket ? socket->GetKeptReadLength() : 0;
    };
    client.queued = [this] { return view->GetLogic()->GetQueuedMsgCount(); };
    client.lock = [this] { return lock(); };
    client.state = [this] {
        std::ostringstream out;
        out << "mode " << room()->m_iDoorMode << " step " << room()->m_iProgressIndex << " stake " << room()->m_iBetMoney
            << " win " << room()->m_iWinMoney << " coins " << room()->Coins() << " held " << view->IsResultHeld()
            << " end " << view->IsSeriesEnd() << " collect " << view->IsCollectEnabled() << " grid "
            << door()->GetColNum() << '/' << door()->GetShootBtns().size();
        return out.str();
    };
    eng::test::HostileRound round(server, client);
    football::BetResult stray;
    stray.goal = 1;
    stray.step = 2;
    stray.winnings = 99999;
    football::TableNotice notice;
    notice.stake = 1000;
    notice.step = 1;
    round.sendBadVariants(eng::test::HostileMessage("bet result", football::betResult(stray)));
    round.sendBadVariants(eng::test::HostileMessage("table notice", football::tableNotice(notice)));
    // A whole bet result nobody asked for is dropped as well.
    ASSERT_TRUE(round.sendWhole(football::betResult(stray)));
    EXPECT_EQ(room()->m_iWinMoney, 1500);
    EXPECT_EQ(lock(), 0);
    EXPECT_TRUE(view->GetLogic()->IsMainSocketConnect());
    // The series goes on.
    ledger.scriptShots({true}, 1000, 0);
    ASSERT_TRUE(shoot(9));
    EXPECT_EQ(room()->m_iProgressIndex, 2);
    EXPECT_EQ(room()->m_iWinMoney, ledger.winnings());
    EXPECT_EQ(lock(), 0);
}

// The mode chosen through the chooser redraws the goal; then an auto bet of two series set up by
// taps (count, goals per series, a planned spot) plays to its end: goal, goal, collect, then a
// miss, the coins equal to the server's ledger and the buttons back as before.
TEST_F(LuckyFootballLobbyTest, AnAutoBetOfTwoSeriesByTapsAfterAModeChange)
{
    ASSERT_NO_FATAL_FAILURE(enterFromLobby(0));
    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnSelect"));
    ASSERT_TRUE(view->GetSelectLayer()->IsSelectOpen());
    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnChallenge"));
    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnClose"));
    EXPECT_FALSE(view->GetSelectLayer()->IsSelectOpen());
    ASSERT_EQ(room()->m_iDoorMode, 1);
    EXPECT_EQ(logic()->GetUserLocalDefaultInfoInt("LUCKY_FOOTBALL_TOTALMODE", -1), 1);
    EXPECT_EQ(door()->GetColNum(), 5);
    EXPECT_EQ(door()->GetShootBtns().size(), 15u);
    ASSERT_TRUE(ready());

    const int64_t stake = room()->m_iBetMoney;
    ASSERT_GT(stake, 0);
    ledger.scriptShots({true, true}, stake, 1);
    ledger.scriptCollect();
    ledger.scriptShots({false}, stake, 1);
    ASSERT_TRUE(tapNamed(view->GetLayoutRoot(), "btnAutoBet"));
    ns_lucky_football::LuckyFootballAuto* window = view->GetAutoLayer();
    ASSERT_TRUE(eng::test::isEffectivelyVisible(window));
    // 50 series, down to 2; two goals per series.
    ASSERT_TRUE(tapNamed(window, "btnTimes50"));
    while (window->GetTimes() > 2)
        ASSERT_TRUE(tapNamed(window, "reduceTimesBtn"));
    ASSERT_TRUE(tapNamed(window, "addRoundBtn"));
    ASSERT_EQ(window->GetTimes(), 2);
    ASSERT_EQ(window->GetRounds(), 2);
    eng::ui::Button* spot = window->GetSpotButton(0, 13);
    ASSERT_NE(spot, nullptr);
    eng::Node* picture = spot->getParent();
    ASSERT_TRUE(host.tapAt(picture->convertToWorldSpace(footballspots::PageSpot(1, 13)), spot));
    ASSERT_EQ(window->GetShootPlan().at(0), 13);
    ASSERT_TRUE(tapNamed(window, "StartBtn"));
    EXPECT_TRUE(room()->m_bAutoBet);
    EXPECT_FALSE(eng::test::isEffectivelyVisible(named("btnAutoBet")));
    EXPECT_TRUE(eng::test::isEffectivelyVisible(named("btnStopAuto")));

    std::vector<int> spots;
    for (int i = 0; i < 20 && (room()->m_bAutoBet || view->IsResultHeld()); ++i) {
        ASSERT_TRUE(host.pumpUntil([&] { return view->IsResultHeld() || !room()->m_bAutoBet; }));
        if (!view->IsResultHeld())
            break;
        if (!view->IsCollectReq())
            spots.push_back(room()->m_iShootIndex);
        ASSERT_TRUE(host.runUntil([&] { return !view->IsResultHeld(); }, 600));
        if (room()->m_bAutoBet) { // the goal keeps its spots hidden while the auto bet runs
            EXPECT_FALSE(eng::test::isEffectivelyVisible(door()->GetShootBtns()[0])) << i;
            EXPECT_FALSE(named("btnAddBat")->isEnabled()) << i;
        }
    }
    EXPECT_FALSE(room()->m_bAutoBet);
    EXPECT_EQ(sent(football::kShotReq), 3u);
    EXPECT_EQ(sent(football::kCollectReq), 1u);
    ASSERT_EQ(spots.size(), 3u);
    EXPECT_EQ(spots[0], 13);
    EXPECT_EQ(spots[2], 13); // the plan's first spot again for the second series
    const std::vector<football::ShotRequest> shots = ledger.shots();
    ASSERT_EQ(shots.size(), 3u);
    const int steps[] = {0, 1, 0};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].mode, 1) << i;
        EXPECT_EQ(shots[i].step, steps[i]) << i;
    }
    EXPECT_EQ(room()->Coins(), ledger.coins());
    EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, 10000); // the lobby's coins follow on leaving
    EXPECT_EQ(ledger.coins(), 10000 - 2 * stake + 4 * stake); // x4.0 at the second goal
    EXPECT_TRUE(eng::test::isEffectivelyVisible(named("btnAutoBet")));
    EXPECT_FALSE(eng::test::isEffectivelyVisible(named("btnStopAuto")));
    EXPECT_FALSE(eng::test::isEffectivelyVisible(eng::test::findOne(view->GetLayoutRoot(), "StopBtnBG")));
    EXPECT_TRUE(named("btnAddBat")->isEnabled());
    ASSERT_TRUE(ready());
    EXPECT_EQ(lock(), 0);
}

} // namespace
