#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <cstring>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "framework/BaseLogic.h"
#include "framework/TKDebugSetting.h"
#include "games/table_frame/QZChatData.h"
#include "games/vudu_classic/DevaDariviz_Card.h"
#include "games/vudu_classic/DevaDariviz_EffectLayer.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_PlayerInfo.h"
#include "games/vudu_classic/DevaDariviz_ResultLayer.h"
#include "games/vudu_classic/DevaDariviz_SelfHandCard.h"
#include "games/vudu_classic/DevaDariviz_SingleGameContorl.h"
#include "games/vudu_classic/DevaDariviz_SingleGameLayer.h"
#include "games/vudu_classic/DevaDariviz_TableCardLayer.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_classic/DevaDariviz_TaskLayer.h"
#include "lobby/LobbyServices.h"
#include "scene/QZSpineCache.h"
#include "support/GameTestServer.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/scene/SceneFixture.h"
#include "VuduOfflineMatchFixture.h"
#include "VuduServerList.h"

using ns_vudu_classic::DevaDariviz_Card;
using ns_vudu_classic::DevaDariviz_GameView;
using ns_vudu_classic::DevaDariviz_SingleGameContorl;
using ns_vudu_classic::DevaDariviz_ResultLayer;
using ns_vudu_classic::DevaDariviz_TableInfo;
using ns_vudu_classic::DevaDariviz_TaskLayer;

namespace {

signed char Card(int shape, int number) { return static_cast<signed char>(shape * 14 + number - 1); }

using vuduoffline::OfflineMatchTest;

} // namespace

// Two players against an easy robot, played by taps to the result, then continued.
TEST_F(OfflineMatchTest, AMatchAgainstTheRobotToItsResult)
{
    enter();
    ns_vudu_classic::DevaDariviz_SingleGameLayer* choice = nullptr;
    for (eng::Node* child : view()->getChildren()) {
        if (auto* layer = dynamic_cast<ns_vudu_classic::DevaDariviz_SingleGameLayer*>(child))
            choice = layer;
    }
    ASSERT_NE(choice, nullptr) << "the mode choice opens with the table";
    host.stepSeconds(0.7);
    ASSERT_TRUE(host.tapNode("imgRightMiddle/sprBG/btnStart", choice->getRootNode()));
    ASSERT_TRUE(host.runUntil([] { return tableModel()->m_iGameStage >= 1; }, 120)) << "dealt";
    EXPECT_EQ(tableModel()->m_iPlayerNum, 2);
    EXPECT_EQ(tableModel()->m_vcSelfCards.size(), 5u);
    EXPECT_EQ(tableModel()->m_iLeftCardNum, 54 - 10 - 1);

    int moves = 0;
    for (int frame = 0; frame < 30000 && !tableModel()->m_bResultShown; ++frame) {
        if (frame % 6 == 0 && play())
            ++moves;
        host.step();
    }
    ASSERT_TRUE(tableModel()->m_bResultShown) << moves << " moves";
    EXPECT_GT(moves, 2);
    const std::vector<ns_vudu_classic::VuduResultItem>& result = tableModel()->m_vcResult;
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].iRank, 1);
    EXPECT_LE(result[0].iScore, result[1].iScore);
    const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
    EXPECT_EQ(tally.raised, tally.released + 1) << tally.raised << " raised, " << tally.released << " released";

    // The offline page of the real result screen; "again" starts a new match with the same
    // count and level.
    auto* screen = dynamic_cast<DevaDariviz_ResultLayer*>(view()->getChildByName("DevaDariviz_ResultLayer"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getLocalZOrder(), 150);
    EXPECT_TRUE(screen->FindNode("nodeSingle")->isVisible());
    host.step(10);
    const int mode = tableModel()->m_iSingleMode;
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Button*>(screen->FindNode("btnPlayAgainSingle"))));
    EXPECT_EQ(view()->getChildByName("DevaDariviz_ResultLayer"), nullptr);
    ASSERT_TRUE(host.runUntil([] { return tableModel()->m_iGameStage >= 1 && !tableModel()->m_bResultShown; }, 120));
    EXPECT_EQ(tableModel()->m_iSinglePlayerNum, 2);
    EXPECT_EQ(tableModel()->m_iSingleMode, mode);
    EXPECT_EQ(tableModel()->m_vcSelfCards.size(), 5u);
}

// Four seats where seats 0 and 1 share the lowest score: the player first, both rank 1, the
// next entry rank 3.
TEST_F(OfflineMatchTest, OfflineRanksOfATie)
{
    enter();
    tableModel()->m_iSinglePlayerNum = 4;
    tableModel()->m_iSingleMode = 1;
    view()->StartSingleGame();
    const std::vector<std::vector<signed char>> hands = {
        {Card(1, 3)},             // seat 0: 3
        {Card(1, 2), Card(1, 1)}, // seat 1: 3
        {Card(3, 9)},             // seat 2: 9
        {Card(4, 14)},            // seat 3: 14
    };
    for (int seat = 0; seat < 4; ++seat) {
        ASSERT_NE(view()->GetPlayerInfo(seat), nullptr) << seat;
        view()->GetPlayerInfo(seat)->m_vcHandCards = hands[static_cast<std::size_t>(seat)];
    }
    // The deck was never filled: the match is over.
    ASSERT_TRUE(view()->CheckSingleGameResult());
    ASSERT_TRUE(host.runUntil([] { return !tableModel()->m_vcResult.empty(); }, 60));
    std::map<int, int> ranks;
    for (const auto& item : tableModel()->m_vcResult)
        ranks[static_cast<int>(item.uSeat)] = item.iRank;
    EXPECT_EQ(ranks, (std::map<int, int>{{0, 1}, {1, 1}, {2, 3}, {3, 4}}));
    EXPECT_TRUE(tableModel()->m_bSingleOver);
}

// The newbie guide played by taps: one card fits at each step, the pile only at its draw step;
// the finish leaves the guide and joins a real table on the scripted server.
TEST_F(OfflineMatchTest, TheNewbieGuideEndsAtARealTable)
{
    eng::test::GameTestServer server;
    eng::test::AuthenAnswer answer;
    answer.result = 0;
    answer.userId = 4711;
    server.setAuthenAnswer(answer);
    ASSERT_TRUE(server.start());
    vudulayers::listVuduServer(server.port());
    UserInfoModel::getInstance()->m_lCoins = 5000;
    startGuide(false);
    ASSERT_NE(view()->getChildByName("btnSkip"), nullptr);

    const std::vector<signed char> played = playGuideUntil([] { return !GameViewBase::m_GlobalInfo.m_bNewbieGuide; });
    EXPECT_EQ(played, (std::vector<signed char>{48, 34, -1, 26, 18, 4, 59}));
    EXPECT_FALSE(GameViewBase::m_GlobalInfo.m_bNewbieGuide);
    EXPECT_EQ(GameViewBase::m_GlobalInfo.m_iGameType, 0u);
    EXPECT_EQ(UserInfoModel::getInstance()->m_iVuduGuideDone, 1);
    // 0.3 s after the change of server the view logs in at the real table.
    host.stepSeconds(0.5);
    ASSERT_TRUE(server.main().waitForFrames(1, 5.0));
    EXPECT_EQ(eng::test::gameMessageId(server.mainMessages()[0]), eng::test::GameTestServer::kAuthenReq);
}

// Skipping the guide finishes it at once.
TEST_F(OfflineMatchTest, SkippingTheGuideFinishesIt)
{
    GameScene* scene = GameScene::create();
    eng::Director::getInstance()->replaceScene(scene);
    host.step();
    GameViewBase::m_GlobalInfo.m_iGameType = 1;
    GameViewBase::m_GlobalInfo.m_bNewbieGuide = true;
    scene->CreateGameView(DevaDariviz_GameView::kGameId);
    scene->ShowGameView();
    ASSERT_TRUE(host.runUntil([] { return tableModel()->m_iGuideStep == 1 && GameViewBase::m_iLockMainMsgCount == 0; }, 600));
    auto* skip = dynamic_cast<eng::ui::Widget*>(view()->getChildByName("btnSkip"));
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(host.click(skip));
    EXPECT_EQ(tableModel()->m_iGuideStep, 14);
    host.stepSeconds(2.1);
    EXPECT_FALSE(GameViewBase::m_GlobalInfo.m_bNewbieGuide);
    EXPECT_EQ(view()->getChildByName("btnSkip"), nullptr);
}

// The exchange half of the guide: the task guide first, then the scripted match, the task's
// tick, the reward and its fly-in to the own seat, and the finish at a real table.
TEST_F(OfflineMatchTest, TheExchangeGuidePlaysThroughTheTaskPanel)
{
    recordRewards();
    startGuide(true);
    ASSERT_TRUE(tableModel()->m_bExchangeGuide);
    ASSERT_NO_FATAL_FAILURE(passTaskGuide());

    const std::vector<signed char> played = playGuideUntil([] { return tableModel()->m_iGuideStep >= 14; });
    EXPECT_EQ(played, (std::vector<signed char>{48, 34, -1, 26, 18, 4, 59}));
    DevaDariviz_TaskLayer* panel = view()->GetTaskLayer();
    ASSERT_TRUE(host.runUntil([&] { return !rewards.empty(); }, 600)) << "the tick's end opens the reward";
    EXPECT_FALSE(view()->getChildByName("btnSkip")->isVisible());
    EXPECT_EQ(panel->m_cComplete, 1);
    ASSERT_NO_FATAL_FAILURE(expectGuideReward(rewards[0]));
    EXPECT_TRUE(GameViewBase::GetLockTally().Balanced());

    // Closed: the vouchers fly to the own seat; then the last text and the finish.
    rewards[0].closed();
    eng::Node* effects = view()->GetEffectLayer();
    ASSERT_NE(effects->getChildByName("rewardBackdrop"), nullptr);
    EXPECT_EQ(tableModel()->m_iGuideStep, 101);
    ASSERT_TRUE(host.runUntil([&] { return effects->getChildByName("rewardBackdrop") == nullptr; }, 600));
    EXPECT_FALSE(view()->getChildByName("btnSkip")->isVisible());
    host.stepSeconds(2.2);
    EXPECT_FALSE(GameViewBase::m_GlobalInfo.m_bNewbieGuide);
    EXPECT_EQ(rewards.size(), 1u);
}

// Skipping during the exchange half keeps the task panel for its completion and the reward,
// which then closes into the finish.
TEST_F(OfflineMatchTest, SkippingTheExchangeGuideStillRewardsTheTask)
{
    recordRewards();
    startGuide(true);
    ASSERT_NO_FATAL_FAILURE(passTaskGuide());
    auto* skip = dynamic_cast<eng::ui::Widget*>(view()->getChildByName("btnSkip"));
    ASSERT_TRUE(host.click(skip));
    EXPECT_EQ(tableModel()->m_iGuideStep, 102);
    EXPECT_EQ(view()->GetHandLayer(), nullptr) << "the match is reset";
    ASSERT_NE(view()->GetTaskLayer(), nullptr) << "the task panel stays";
    ASSERT_TRUE(host.runUntil([&] { return !rewards.empty(); }, 600));
    ASSERT_NO_FATAL_FAILURE(expectGuideReward(rewards[0]));
    rewards[0].closed();
    EXPECT_EQ(tableModel()->m_iGuideStep, 101);
    host.stepSeconds(2.2);
    EXPECT_FALSE(GameViewBase::m_GlobalInfo.m_bNewbieGuide);
    EXPECT_NE(view()->GetTaskLayer(), nullptr) << "a new panel for the real table";
}

namespace {

// Starts a two-player offline match from the mode choice and waits for the deal.
bool StartTwoPlayerMatch(eng::test::Host& host, DevaDariviz_GameView* view)
{
    ns_vudu_classic::DevaDariviz_SingleGameLayer* choice = nullptr;
    for (eng::Node* child : view->getChildren()) {
        if (auto* layer = dynamic_cast<ns_vudu_classic::DevaDariviz_SingleGameLayer*>(child))
            choice = layer;
    }
    if (!choice)
        return false;
    host.stepSeconds(0.7);
    return host.tapNode("imgRightMiddle/sprBG/btnStart", choice->getRootNode()) &&
           host.runUntil([] { return DevaDariviz_TableInfo::sharedVuduCTableInfo()->m_iGameStage >= 1; }, 120);
}

class OfflineTestCardsTest : public OfflineMatchTest, public ::testing::WithParamInterface<bool> {
protected:
    ~OfflineTestCardsTest() override { TKDebugSetting::SetOn(false); }
};

} // namespace

// The test button's cards offline: with the debug setting on, the robot's hand shows face up on
// its seat; with it off, nothing is shown.
TEST_P(OfflineTestCardsTest, TheRobotsHandIsShownOnlyWithTheDebugSetting)
{
    TKDebugSetting::SetOn(GetParam());
    testEnvironment = true;
    enter();
    ASSERT_TRUE(StartTwoPlayerMatch(host, view()));
    // What the test button does.
    tableModel()->m_bTestCard = true;
    view()->GetTestCard();
    int shownSeats = 0;
    for (int seat : {0, 2, 3}) {
        ns_vudu_classic::DevaDariviz_PlayerInfo* robot = view()->GetPlayerInfo(seat);
        if (!robot)
            continue;
        ASSERT_NE(robot->GetTestCardNode(), nullptr);
        const std::size_t shown = robot->GetTestCardNode()->getChildrenCount();
        EXPECT_EQ(shown, GetParam() ? robot->m_vcHandCards.size() : 0u) << seat;
        shownSeats += shown > 0;
    }
    EXPECT_EQ(shownSeats, GetParam() ? 1 : 0);
    EXPECT_EQ(view()->GetPlayerInfo(1)->GetTestCardNode()->getChildrenCount(), 0u) << "not the own hand";
}

INSTANTIATE_TEST_SUITE_P(DebugSetting, OfflineTestCardsTest, ::testing::Bool());

// A re-login record offline takes each seat's card count from the seat's own hand list.
TEST_F(OfflineMatchTest, AnOfflineReloginCountsTheSeatsHandLists)
{
    enter();
    ASSERT_TRUE(StartTwoPlayerMatch(host, view()));
    ASSERT_TRUE(host.runUntil([] { return GameViewBase::m_iLockMainMsgCount == 0; }, 600));
    std::vector<char> part(140, 0);
    part[0] = Card(1, 3);
    part[1] = -1;
    part[3] = 2;
    std::memset(&part[16], -1, 104);
    const int wrong = 30;
    for (int seat = 0; seat < 4; ++seat)
        std::memcpy(&part[120 + 4 * seat], &wrong, 4);
    const int nobody = -1;
    std::memcpy(&part[4], &nobody, 4);
    std::memcpy(&part[136], &nobody, 4);
    view()->PlayerAgainLoginRes(part.data(), static_cast<int>(part.size()));
    int seats = 0;
    for (int seat = 0; seat < 4; ++seat) {
        ns_vudu_classic::DevaDariviz_PlayerInfo* widget = view()->GetPlayerInfo(seat);
        if (!widget)
            continue;
        ++seats;
        EXPECT_EQ(widget->GetCardNum(), static_cast<int>(widget->m_vcHandCards.size())) << seat;
    }
    EXPECT_EQ(seats, 2);
}

// Offline, the pile shows the offline deck's own count when the drawn card starts to fly, not
// the table's running count.
TEST_F(OfflineMatchTest, AnOwnDrawShowsTheDecksCount)
{
    enter();
    ASSERT_TRUE(StartTwoPlayerMatch(host, view()));
    ASSERT_TRUE(host.runUntil([] {
        return tableModel()->m_iNowPos == 1 && tableModel()->m_iGameStage == 5 && GameViewBase::m_iLockMainMsgCount == 0;
    }, 600));
    const int deck = DevaDariviz_SingleGameContorl::GetInstance()->GetLeftCardNum();
    ASSERT_EQ(deck, 54 - 10 - 1);
    tableModel()->m_iLeftCardNum = 30; // the table's count strays from the deck's
    ASSERT_TRUE(host.click(view()->GetTableCardLayer()->GetPile()));
    ASSERT_TRUE(host.runUntil([] { return tableModel()->m_iLeftCardNum == 29; }, 120)) << "the card flies";
    EXPECT_EQ(view()->GetTableCardLayer()->GetLeftNumText()->getString(), std::to_string(deck - 1));
}
