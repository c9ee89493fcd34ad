#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include "engine/2d/ActionManager.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/actions/Actions.h"
#include "engine/2d/Scale9Sprite.h"
#include "framework/QZGameBaseText.h"
#include "games/battle_ship/Chip_Chess.h"
#include "games/battle_ship/Chip_GameWordTips.h"
#include "games/battle_ship/Chip_MapCell.h"
#include "games/battle_ship/Chip_MatchLayer.h"
#include "games/battle_ship/Chip_Messages.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "support/Recorders.h"
#include "tests/games/battle_ship/ChipMatchFixture.h"

namespace chipmatch {
namespace {

// The view at a seated table (the opponent still sought), its handlers given messages directly.
class ChipGameViewTest : public ChipMatchFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(serveTable(kDealt));
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_TRUE(pump([] { return view()->GetMatchLayer() != nullptr && model()->GetClientPlayer(1) != nullptr; }));
        GameViewBase::ResetLockTally();
    }
    static void handle(std::string message)
    {
        view()->CallBackHandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
    }
    // A second player record on server seat 1 (client seat 0).
    static void seatOpponent()
    {
        QZA_PlayerNode* other = model()->GetServerPlayer(1);
        other->ResetNode();
        other->iUserID = kOtherId;
        other->iServerPos = 1;
        model()->SetClientTablePlayer(1);
        view()->AddPlayerToTable(0);
    }
    // The view built after `done` left the table, with the boards `done` hands it (not shown yet).
    static Chip_GameView* nextViewOf(Chip_GameView* done)
    {
        auto* next = new Chip_GameView(GameSceneBase::m_pGameScene, nullptr);
        done->HandBoardsTo(next);
        return next;
    }
    // The next view shown on the scene, one frame stepped.
    void show(Chip_GameView* next, eng::Node* scene)
    {
        next->init();
        scene->addChild(next);
        host.step();
    }
    // Seated against the opponent, the match started with the boards up: the boards, or null.
    static ns_battle_ship::Chip_GameMap* startMatch()
    {
        seatOpponent();
        handle(msg::gameStart(kDealt, 30));
        return view()->GetMap();
    }
};

TEST_F(ChipGameViewTest, EndChoiceAndAutoPlayMarksFollowTheirRules)
{
    ns_battle_ship::Chip_PlayerInfo* own = view()->GetPlayerInfo(1);
    ASSERT_NE(own, nullptr);
    view()->SetGameEndAuto(4);
    EXPECT_NE(own->GetEndMark(), nullptr) << "only the own panel's mark";

    model()->m_iTableState = QZA_TableInfo::TABLE_MATCHED;
    view()->PlayerTuoGuan(0, 1);
    view()->PlayerTuoGuan(1, 1);
    EXPECT_EQ(own->GetTuoGuanMark(), nullptr) << "no auto-play mark before the match runs";
}

TEST_F(ChipGameViewTest, EndChoicesShowTheirBaseTextAsAWordTipThatTheResultCloses)
{
    QZGameBaseText::ReadGameBaseText(0);
    ns_battle_ship::Chip_GameWordTips* tips = ns_battle_ship::Chip_GameWordTips::sharedGameWordTips();
    for (int action : {1, 2, 3}) {
        SCOPED_TRACE(action);
        view()->SetGameEndAuto(action);
        ASSERT_EQ(tips->getParent(), view());
        EXPECT_EQ(tips->getLocalZOrder(), 120);
        EXPECT_FALSE(tips->IsModal());
        auto* line = dynamic_cast<eng::Label*>(tips->GetBox()->getChildren().at(0));
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->getString().empty());
        EXPECT_EQ(line->getString(), QZGameBaseText::GetText(7 - action)) << "6 quit, 5 change table, 4 stand up";
    }
    msg::Result over;
    over.win = 1;
    handle(msg::result(over));
    EXPECT_EQ(tips->getParent(), nullptr) << "the result closes the tip at once";
    view()->SetGameEndAuto(4);
    EXPECT_EQ(tips->getParent(), nullptr) << "no tip for other choices";
}

TEST_F(ChipGameViewTest, PlacementCountdownStopsAtZero)
{
    view()->BaginSettingChip(1);
    EXPECT_EQ(view()->GetSettingCountdown(), 1);
    EXPECT_TRUE(view()->GetReadyButton()->isVisible());
    host.stepSeconds(2.5);
    EXPECT_EQ(view()->GetSettingCountdown(), 0);
    host.stepSeconds(2);
    EXPECT_EQ(view()->GetSettingCountdown(), 0);
}

TEST_F(ChipGameViewTest, APanelForSomeoneElseOnTheOwnSeatHasModeZero)
{
    view()->SubPlayerToTable(1);
    EXPECT_EQ(view()->GetPlayerInfo(1), nullptr);
    QZA_PlayerNode* own = model()->GetClientPlayer(1);
    ASSERT_NE(own, nullptr);
    own->iUserID = 999;
    view()->AddPlayerToTable(1);
    ASSERT_NE(view()->GetPlayerInfo(1), nullptr);
    EXPECT_EQ(view()->GetPlayerInfo(1)->GetMode(), 0);
}

// A watcher's seat icons are logged as shown even while the view has no top layer to show them.
TEST_F(ChipGameViewTest, WatchingSeatIconsAreLoggedWithoutATopLayer)
{
    view()->ResetAllGameInfo();
    ASSERT_EQ(view()->GetGameTopLayer(), nullptr);
    model()->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    eng::test::LogRecorder log;
    seatOpponent();
    ASSERT_NE(view()->GetPlayerInfo(0), nullptr);
    EXPECT_EQ(1, log.count("ResetShowSeatIcon->>>>>>>show"));
}

TEST_F(ChipGameViewTest, StartWhileMatchedAndResultWhileWatchingTakeNoLock)
{
    seatOpponent();
    model()->m_iTableState = QZA_TableInfo::TABLE_MATCHED;
    handle(msg::gameStart(kDealt, 30));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_TRUE(model()->m_vcSelfChip.empty()) << "no ships placed";
    ASSERT_NE(view()->GetMatchLayer(), nullptr);
    EXPECT_EQ(view()->GetMatchLayer()->GetPrizeTarget(), 0) << "the match screen is not told to start";

    model()->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    view()->SetGameEndAuto(2);
    ASSERT_TRUE(ns_battle_ship::Chip_GameWordTips::sharedGameWordTips()->isRunning());
    handle(msg::result(msg::Result()));
    EXPECT_TRUE(ns_battle_ship::Chip_GameWordTips::sharedGameWordTips()->isRunning()) << "a watcher's tip stays";
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(view()->GetMap(), nullptr) << "reset";
    EXPECT_TRUE(sent(QZA_GameView::kLeaveTableReq).empty());
}

TEST_F(ChipGameViewTest, AGameStartWithABoardUpResetsThatBoardInPlace)
{
    ns_battle_ship::Chip_GameMap* map = startMatch();
    ASSERT_NE(map, nullptr);
    map->AddOneChip(60, 31, 1);
    map->ShowNowPlayerMap(1);
    map->setPosition(0, 0);
    view()->reorderChild(map, 9);
    GameViewBase::m_iLockMainMsgCount = 0;

    handle(msg::gameStart(kDealt, 30));
    ASSERT_EQ(view()->GetMap(), map);
    EXPECT_EQ(map->getParent(), view());
    EXPECT_EQ(map->getLocalZOrder(), 0);
    EXPECT_EQ(map->getPosition(), GameSceneBase::m_ptSceneMid);
    ASSERT_EQ(map->GetSelfChess().size(), kDealt.size()) << "only the new fleet";
    for (std::size_t i = 0; i < kDealt.size(); ++i)
        EXPECT_EQ(map->GetSelfChess()[i]->GetMapIndex(), kDealt[i].cell);
    for (int board : {0, 1})
        EXPECT_FALSE(map->GetPanel(board)->getChildByName("panel_light")->isVisible()) << board;
}

// A caller that resets the boards in place itself keeps them up through the view's resets; once
// it lets go, a match's end parks them for the next.
TEST_F(ChipGameViewTest, ResetsLeaveTheBoardsUpOnlyWhileAsked)
{
    ns_battle_ship::Chip_GameMap* map = startMatch();
    ASSERT_NE(map, nullptr);
    GameViewBase::m_iLockMainMsgCount = 0;

    view()->KeepBoardsUp(true);
    view()->OneGameResetGameInfo();
    view()->ResetAllGameInfo();
    view()->AddGameElement();
    ASSERT_EQ(view()->GetMap(), map);
    EXPECT_EQ(map->getParent(), view());
    EXPECT_TRUE(map->isRunning());

    // Not kept up: parked on the view, hidden, for the next boards put up.
    view()->KeepBoardsUp(false);
    view()->OneGameResetGameInfo();
    EXPECT_EQ(view()->GetMap(), nullptr);
    EXPECT_EQ(map->getParent(), view());
    EXPECT_TRUE(map->IsParked());
    EXPECT_FALSE(map->isVisible());
    view()->AddGameElement();
    ASSERT_EQ(view()->GetMap(), map);
    EXPECT_FALSE(map->IsParked());
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->getLocalZOrder(), Chip_GameView::kMapZOrder);
}

// The boards as the player and the frames see them: each node's name, look and place, whether
// it runs anything (actions, timers, a frame update) that is not paused, and the texts.
void describeBoards(eng::Node* node, std::string& out, int depth)
{
    eng::Scheduler* scheduler = node->getScheduler();
    const bool paused = scheduler->isTargetPaused(node);
    const bool acting = node->getNumberOfRunningActions() > 0 && !node->getActionManager()->isTargetPaused(node);
    const bool timed = (scheduler->getTimerCountForTarget(node) > 0 || scheduler->isUpdateScheduled(node)) && !paused;
    out += std::string(2 * depth, ' ') + node->getName() + " #" + std::to_string(node->getTag()) + " z" +
           std::to_string(node->getLocalZOrder()) + (node->isVisible() ? " shown" : " hidden") + " a" +
           std::to_string(int(node->getOpacity())) + " @" + std::to_string(std::lround(node->getPositionX())) + "," +
           std::to_string(std::lround(node->getPositionY())) + (acting ? " acting" : "") + (timed ? " timed" : "");
    if (auto* text = dynamic_cast<eng::ui::Text*>(node))
        out += " '" + text->getString() + "'";
    out += "\n";
    for (eng::Node* child : node->getChildren())
        describeBoards(child, out, depth + 1);
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node))
        for (eng::Node* child : widget->getProtectedChildren())
            describeBoards(child, out, depth + 1);
}

std::string describeBoards(eng::Node* node)
{
    std::string out;
    describeBoards(node, out, 0);
    return out;
}

// Whether anything in the boards would still run: an action, timer or frame update not paused.
bool anythingRuns(const std::string& description)
{
    return description.find(" acting") != std::string::npos || description.find(" timed") != std::string::npos;
}

// Boards kept (parked) through a continue hold still until the next match, however that one
// ended: no hit mark, sunk ship, weapon choice or delayed lock release is carried over, and they
// go up again as they were built.
TEST_F(ChipGameViewTest, BoardsKeptThroughAContinueCarryNothingIntoTheNextMatch)
{
    seatOpponent();
    ns_battle_ship::Chip_GameMap* map = view()->GetMap();
    ASSERT_NE(map, nullptr);
    eng::RefPtr<ns_battle_ship::Chip_GameMap> held(map);
    map->ResetBoards(); // the pot the table information wrote is not the boards' own
    const std::string built = describeBoards(map);
    handle(msg::gameStart(kDealt, 30));
    ASSERT_EQ(view()->GetMap(), map);

    // A match on the boards: hits and misses on both, a sunk ship, a weapon chosen, the lit
    // board, the pot, and a delayed lock release and a hit still to play when it ends.
    model()->m_iGameState = ns_battle_ship::CHIP_STATE_ATTACK;
    map->ShowNowPlayerMap(1);
    map->SetBaseNum("12,345");
    map->SelectProp(ns_battle_ship::E_PROP_BOOM1);
    map->ShowMapCellFire(0, 33);
    map->ShowMapCellNull(0, 34);
    map->ShowMapCellFire(1, 1);
    map->ShowMapWaring(0, 12);
    map->ShowSinkChip(ns_battle_ship::ChipInfo{0, 3, 21, 0}, 0.0f);
    map->AddOneOtherChip(ns_battle_ship::ChipInfo{0, 1, 50, 0}, 1.5f, true);
    host.stepSeconds(0.3);
    ASSERT_TRUE(describeBoards(map) != built);
    int released = 0;
    map->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([&released] { ++released; })));
    map->GetCell(0, 40)->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([&released] { ++released; })));

    view()->OneGameResetGameInfo(); // what a continue does to the boards
    EXPECT_EQ(view()->GetMap(), nullptr);
    ASSERT_EQ(map->getParent(), view()) << "kept on the view";
    EXPECT_TRUE(map->IsParked());
    EXPECT_FALSE(map->isVisible());
    const std::string parked = describeBoards(map);
    EXPECT_FALSE(anythingRuns(parked));
    // Below the boards' own node (hidden, at the start's place among the view's children): as
    // built, and still.
    const auto below = [](std::string text) {
        text.erase(0, text.find('\n'));
        for (std::size_t at; (at = text.find(" timed")) != std::string::npos;)
            text.erase(at, 6);
        return text;
    };
    EXPECT_TRUE(below(parked) == below(built)) << "as built, and still";
    host.stepSeconds(1);
    ASSERT_TRUE(map->IsParked());
    EXPECT_EQ(released, 0) << "what was still to play never comes";
    EXPECT_TRUE(describeBoards(map) == parked) << "held still while parked";

    // Up again: the same boards as built, running again; the next match places its fleet.
    view()->AddGameElement();
    ASSERT_EQ(view()->GetMap(), map) << "not built again";
    EXPECT_FALSE(map->IsParked());
    EXPECT_TRUE(describeBoards(map) == built);
    EXPECT_EQ(map->GetSelectBoomType(), -1);
    EXPECT_TRUE(map->GetOtherChess().empty());
    EXPECT_TRUE(map->GetSelfChess().empty());
    GameViewBase::m_iLockMainMsgCount = 0;
    model()->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    handle(msg::gameStart(kDealt, 30));
    EXPECT_EQ(view()->GetMap(), map);
    EXPECT_EQ(map->GetSelfChess().size(), kDealt.size());
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1) << "the start's own lock only";
    EXPECT_EQ(released, 0);
}

// A view that leaves with its boards parked hands them on as boards taken off: the next view
// puts them up shown, running and as built.
TEST_F(ChipGameViewTest, ParkedBoardsGoUpOnTheNextView)
{
    ns_battle_ship::Chip_GameMap* map = startMatch();
    ASSERT_NE(map, nullptr);
    GameViewBase::m_iLockMainMsgCount = 0;
    eng::RefPtr<ns_battle_ship::Chip_GameMap> held(map);
    view()->OneGameResetGameInfo();
    ASSERT_TRUE(map->IsParked());
    eng::Node* scene = view()->getParent();
    eng::RefPtr<Chip_GameView> done(view());
    done->removeFromParent();
    Chip_GameView* next = nextViewOf(done.get());
    EXPECT_EQ(map->getParent(), nullptr);
    show(next, scene);
    EXPECT_EQ(next->GetMap(), map);
    EXPECT_EQ(map->getParent(), next);
    EXPECT_TRUE(map->isRunning());
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(map->IsParked());
    done = nullptr;
    next->removeFromParent();
    next->release();
}

TEST_F(ChipGameViewTest, TurnNoticeKeepsARadarOnlyWhileOneIsLeft)
{
    seatOpponent();
    handle(msg::gameStart(kDealt, 30));
    view()->CallBackMatchSuccessful();
    ASSERT_NE(view()->GetMap(), nullptr);
    struct Case {
        int radars;
        int selected;
    } cases[] = {{1, ns_battle_ship::E_PROP_LEIDA9}, {0, ns_battle_ship::E_PROP_BOOM1}};
    for (const Case& c : cases) {
        model()->m_iSelectProp = ns_battle_ship::E_PROP_LEIDA9;
        handle(msg::turn(0, 10, c.radars, 0));
        EXPECT_EQ(view()->GetMap()->GetSelectBoomType(), c.selected) << c.radars;
    }
    handle(msg::turn(1, 10));
    EXPECT_EQ(model()->m_iSelectProp, -1) << "the opponent's turn forgets the choice";
    EXPECT_EQ(model()->m_iGameState, ns_battle_ship::CHIP_STATE_WAIT);
    handle(msg::turn(5, 10));
    EXPECT_EQ(model()->m_iTurnPos, 0) << "a seat of no one changes nothing";
}

TEST_F(ChipGameViewTest, CoinsOfTheResultAndTheStakeHoldAtTheEndsOfTheirType)
{
    seatOpponent();
    QZA_PlayerNode* own = model()->GetClientPlayer(1);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->iServerPos, 0);
    const struct {
        const char* what;
        int64_t coins;
        int64_t change;
        int64_t expected;
    } results[] = {
        {"an ordinary win", 1000, 250, 1250},
        {"a win past the largest number", INT64_MAX - 5, 100, INT64_MAX},
        {"the largest change", 1000, INT64_MAX, INT64_MAX},
        {"a loss past the smallest number", INT64_MIN + 5, -100, INT64_MIN},
    };
    for (const auto& c : results) {
        SCOPED_TRACE(c.what);
        model()->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
        own->lCoins = c.coins;
        msg::Result over;
        over.change[0] = c.change;
        handle(msg::result(over));
        EXPECT_EQ(own->lCoins, c.expected);
        EXPECT_EQ(UserInfoModel::getInstance()->m_lCoins, std::max<int64_t>(c.expected, 0));
        model()->m_iMyServerPos = 0;
        model()->SetClientTablePlayer(0);
    }
}

// The result's new second balances go to the records by server seat, and the own one on to
// the user's model.
TEST_F(ChipGameViewTest, TheResultsSecondBalancesReachTheRecordsAndTheUser)
{
    seatOpponent();
    QZA_PlayerNode* own = model()->GetClientPlayer(1);
    QZA_PlayerNode* other = model()->GetClientPlayer(0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(own->iServerPos, 0);
    own->lVouchers = 5;
    other->lVouchers = 6;
    UserInfoModel::getInstance()->m_iVoucher = 5;
    model()->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    msg::Result over;
    over.balance[0] = 777;
    over.balance[1] = 555;
    handle(msg::result(over));
    EXPECT_EQ(own->lVouchers, 777);
    EXPECT_EQ(other->lVouchers, 555);
    EXPECT_EQ(UserInfoModel::getInstance()->m_iVoucher, 777);
}

// The table information stores the table's fields and the battle-ship value, and asks for a
// seat only while no match runs.
TEST_F(ChipGameViewTest, TableInformationStoresTheTableAndSitsOnlyWhileNoMatchRuns)
{
    model()->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    const std::size_t sits = sent(QZA_GameView::kSitDownReq).size();
    msg::GameInfo info;
    info.table.running = 1;
    info.table.turnTime = 17;
    info.baseScore = 2000;
    info.value = 9;
    handle(msg::gameInfo(info));
    EXPECT_EQ(model()->m_iRuleValue1, 2000);
    EXPECT_EQ(model()->m_iTurnTime, 17);
    EXPECT_EQ(model()->m_iShipValue, 9);
    host.step(10);
    EXPECT_EQ(sent(QZA_GameView::kSitDownReq).size(), sits) << "a match runs: no sit request";

    info.table.running = 0;
    info.value = -4;
    handle(msg::gameInfo(info));
    EXPECT_EQ(model()->m_iShipValue, -4);
    ASSERT_TRUE(pump([&] { return sent(QZA_GameView::kSitDownReq).size() == sits + 1; }, 60));
    const std::string sit = sent(QZA_GameView::kSitDownReq).back();
    ASSERT_GE(sit.size(), 21u);
    EXPECT_EQ(static_cast<uint8_t>(sit[20]), 0xFF) << "any free seat";
}

TEST_F(ChipGameViewTest, StakeAndFeeTakenFromTheSmallestBalanceStopAtZero)
{
    seatOpponent();
    QZA_PlayerNode* own = model()->GetClientPlayer(1);
    ASSERT_NE(own, nullptr);
    own->lCoins = INT64_MIN + 1;
    own->cReady = 1;
    model()->m_iRuleValue1 = INT32_MAX;
    model()->m_iRuleValue2 = INT32_MAX;
    model()->m_iTableState = QZA_TableInfo::TABLE_MATCHED;
    handle(msg::gameStart(kDealt, 30));
    EXPECT_EQ(own->lCoins, 0);
}


// A view that leaves keeps its boards through the leaving; the next view of the table takes them
// and puts them up as built, answering to it.
TEST_F(ChipGameViewTest, ALeavingViewHandsItsBoardsToTheNextView)
{
    ns_battle_ship::Chip_GameMap* map = startMatch();
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->GetSelfChess().empty());
    GameViewBase::m_iLockMainMsgCount = 0;
    eng::RefPtr<ns_battle_ship::Chip_GameMap> held(map); // new boards could take a freed address
    ns_battle_ship::Chip_MapCell* cell = map->GetCell(1, 0);
    eng::Node* scene = view()->getParent();
    ASSERT_NE(scene, nullptr);

    eng::RefPtr<Chip_GameView> done(view());
    done->removeFromParent();
    EXPECT_EQ(done->GetMap(), nullptr);
    EXPECT_EQ(map->getParent(), nullptr) << "kept spare, not among the children taken down";

    Chip_GameView* next = nextViewOf(done.get());
    show(next, scene);
    EXPECT_EQ(next->GetMap(), map);
    EXPECT_EQ(map->getParent(), next);
    EXPECT_TRUE(map->isRunning());
    EXPECT_EQ(map->GetCell(1, 0), cell) << "not built again";
    EXPECT_TRUE(map->GetSelfChess().empty()) << "as built";
    EXPECT_EQ(map->getPosition(), GameSceneBase::m_ptSceneMid);
    done = nullptr;
    map->SelectProp(11); // the boards' requests now go to the next view
    next->removeFromParent();
    next->release();
}

// Counts the notices of leaving the scene that reach it.
class LeaveCounter : public eng::Node {
public:
    void onExitTransitionDidStart() override
    {
        ++exitStarts;
        eng::Node::onExitTransitionDidStart();
    }
    void onExit() override
    {
        ++exits;
        eng::Node::onExit();
    }
    void cleanup() override
    {
        ++cleanups;
        eng::Node::cleanup();
    }
    int exitStarts = 0;
    int exits = 0;
    int cleanups = 0;
};

// The boards of a view that leaves are told once that they leave, as its other children are.
TEST_F(ChipGameViewTest, ALeavingViewsBoardsAreToldOnceThatTheyLeave)
{
    ns_battle_ship::Chip_GameMap* map = startMatch();
    ASSERT_NE(map, nullptr);
    GameViewBase::m_iLockMainMsgCount = 0;
    auto* onBoards = eng::createAutoreleased<LeaveCounter>();
    map->addChild(onBoards);
    auto* beside = eng::createAutoreleased<LeaveCounter>();
    view()->addChild(beside);
    eng::RefPtr<LeaveCounter> heldOnBoards(onBoards);
    eng::RefPtr<LeaveCounter> heldBeside(beside);
    eng::RefPtr<ns_battle_ship::Chip_GameMap> held(map);

    eng::RefPtr<Chip_GameView> done(view());
    done->removeFromParent();
    for (LeaveCounter* counter : {onBoards, beside}) {
        EXPECT_EQ(counter->exitStarts, 1);
        EXPECT_EQ(counter->exits, 1);
        EXPECT_EQ(counter->cleanups, 1);
    }
    EXPECT_FALSE(map->isRunning());
    EXPECT_EQ(map->getParent(), nullptr);
    EXPECT_EQ(onBoards->getParent(), map) << "the boards kept whole";
}

TEST_F(ChipGameViewTest, ContinueAfterQuitChosenLeavesWithoutALeaveRequest)
{
    seatOpponent();
    GameViewBase::LockMainMsg();
    model()->m_iEndAction = QZA_TableInfo::END_QUIT;
    view()->CallBackChangeTable(1);
    host.step(5);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_TRUE(sent(QZA_GameView::kLeaveTableReq).empty());
}

} // namespace
} // namespace chipmatch
