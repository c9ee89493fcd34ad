#include <gtest/gtest.h>

#include "framework/TKDebugSetting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/2d/ProgressTimer.h"
#include "engine/ui/Button.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_GameResult.h"
#include "games/snakes/Snake_MapItems.h"
#include "games/snakes/Snake_PlayerNode.h"
#include "games/snakes/Snake_SearchPlayer.h"
#include "games/snakes/Snake_GameTopLayer.h"
#include "games/table_frame/TableUi.h"
#include "engine/files/Files.h"
#include "framework/BaseLogic.h"
#include "support/FileFixtures.h"
#include "support/TcpTestServer.h"
#include "support/TempDir.h"
#include "tests/games/snakes/SnakeMatchFixture.h"

using namespace snakematch;
using eng::test::TcpScriptStep;
using ns_snake_chess::kMsgContinue;
using ns_snake_chess::kMsgDiceReq;
using ns_snake_chess::kMsgMoveEnd;

namespace {

snk::Event ev(int start, int end, int id, int type) { return snk::Event{start, end, id, type}; }

class SnakeMatchAfterTest : public SnakeMatchFixture {
protected:
    // The own first throw ends the match with `result`; its screen shows.
    void playToResult(const snk::Result& result, ns_snake_chess::Snake_GameResult*& screen)
    {
        ASSERT_NO_FATAL_FAILURE(startMatch({}));
        server.setReplies(kMsgDiceReq, {snk::dice(1, 1, {ev(-1, 1, 1, 21)})});
        server.setReplies(kMsgMoveEnd, {snk::result(result)});
        ASSERT_TRUE(tapDice());
        ASSERT_TRUE(pump([] { return view()->GetResultScreen() && view()->GetResultScreen()->isVisible(); }));
        screen = view()->GetResultScreen();
    }
};

// The result screen's countdown runs out and leaves the game, not before.
TEST_F(SnakeMatchAfterTest, TheResultCountdownLeavesTheGame)
{
    snk::Result result;
    result.own = 1;
    result.nextCountdown = 5; // counted from the result notice, 1.5 s before the screen shows
    ns_snake_chess::Snake_GameResult* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(playToResult(result, screen));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    host.stepSeconds(2);
    ASSERT_NE(view(), nullptr);
    EXPECT_NE(view()->getParent(), nullptr) << "a second of the countdown is left";
    EXPECT_TRUE(pump([] { return view() == nullptr || view()->getParent() == nullptr; }, 150));
}

// The result screen's exit button leaves the game.
TEST_F(SnakeMatchAfterTest, TheResultExitButtonLeavesTheGame)
{
    snk::Result result;
    result.own = 0;
    ns_snake_chess::Snake_GameResult* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(playToResult(result, screen));
    ASSERT_TRUE(host.tapOn(screen->GetExitBtn()));
    EXPECT_TRUE(pump([] { return view() == nullptr || view()->getParent() == nullptr; }, 30));
}

// A result notice sent twice (a play-again table takes both): one result screen.
TEST_F(SnakeMatchAfterTest, ARepeatedResultShowsOneResultScreen)
{
    snk::Result result;
    result.own = 0;
    ASSERT_NO_FATAL_FAILURE(playAgainToResult(result, 2));
    host.stepSeconds(2.0);
    EXPECT_EQ(eng::test::findAll(view(), SnakeChessGameView::kResultName).size(), 1u);
    ASSERT_NE(view()->GetResultScreen(), nullptr);
    EXPECT_TRUE(view()->GetResultScreen()->isVisible());
}

// On a play-again table the result leaves the lock down; the continue of both seats starts a
// new match a second later on a fresh board.
TEST_F(SnakeMatchAfterTest, APlayAgainTableContinuesWhenBothSeatsDo)
{
    snk::Result result;
    result.own = 0;
    result.coins[0] = 10100;
    result.coins[1] = 9900;
    ASSERT_NO_FATAL_FAILURE(playAgainToResult(result));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    ASSERT_EQ(board()->GetTizi().size(), 1u);
    server.setReplies(kMsgContinue, {snk::continueNotice(1, true, false), snk::continueNotice(0, true, true)});
    ns_snake_chess::Snake_GameResult* screen = view()->GetResultScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pump([&] { return screen->isVisible(); }));
    ASSERT_TRUE(host.tapOn(screen->GetNextBtn()));
    ASSERT_TRUE(until(kMsgContinue, 1));
    EXPECT_EQ(sent(kMsgContinue).back().size(), 16u);
    ASSERT_TRUE(pump([&] { return screen->GetRoot()->getChildByName("ChatTextNode_0") != nullptr; }, 30));
    host.stepSeconds(0.5);
    EXPECT_EQ(board()->GetTizi().size(), 1u) << "the new match waits a second";
    ASSERT_TRUE(pump([] { return board()->GetTizi().empty(); }, 200));
    EXPECT_TRUE(board()->GetMapEvents().empty());
    EXPECT_EQ(view()->getChildByName(SnakeChessGameView::kResultName), nullptr);
    // A fresh search screen meets the same two players without a search.
    ns_snake_chess::Snake_SearchPlayer* search = view()->GetSearchPlayer();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetRoller(), nullptr);
    EXPECT_NE(search->GetHead(0), nullptr);
    expectLockBalanced();
}

// A coins award changes table as the change button does; other awards do not.
TEST_F(SnakeMatchAfterTest, ACoinsAwardChangesTable)
{
    snk::Result result;
    ns_snake_chess::Snake_GameResult* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(playToResult(result, screen));
    ASSERT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    view()->CallBackGetAward(2, 10);
    host.stepSeconds(0.3);
    EXPECT_TRUE(sent(QZA_GameView::kLeaveTableReq).empty());
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    view()->CallBackGetAward(1, 10);
    ASSERT_TRUE(until(QZA_GameView::kLeaveTableReq, 1));
    EXPECT_EQ(static_cast<int>(sent(QZA_GameView::kLeaveTableReq).back()[12]), 2);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(view()->GetResultScreen(), nullptr);
}

// The game throws no face props: a priced prop at the seated opponent sends nothing.
TEST_F(SnakeMatchAfterTest, NoFacePropIsThrown)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    QZA_FacePropPrice price;
    price.iPropID = 3;
    model()->m_vcFacePropPrice = {price};
    EXPECT_FALSE(view()->CallBackSendFaceAni(3, 0));
    host.stepSeconds(0.3);
    EXPECT_TRUE(sent(QZA_GameView::kFaceProp).empty());
}

// A table login keeps the screen unless it is a fresh entry, the player sits or the table runs.
TEST_F(SnakeMatchAfterTest, ALoginOnAnIdleTableKeepsTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    struct Case {
        int again, serverSeat, state;
        bool reset;
    };
    for (const Case& c : {Case{0, -1, 0, false}, Case{1, -1, 0, true}, Case{0, 1, 0, true}, Case{0, -1, 3, true}}) {
        model()->m_iMyServerPos = c.serverSeat;
        model()->m_iTableState = c.state;
        ASSERT_NE(view()->GetSnakeTop(), nullptr);
        view()->GetSnakeTop()->addChild(eng::Node::create(), 0, "kept"); // gone with a rebuilt top layer
        view()->CallBackAuthenResOK(c.again);
        ASSERT_NE(view()->GetSnakeTop(), nullptr);
        EXPECT_EQ(view()->GetSnakeTop()->getChildByName("kept") == nullptr, c.reset)
            << c.again << " " << c.serverSeat << " " << c.state;
    }
}

// The continue of the kept result: the lock goes, the match resets and the player readies at
// once when the result counts no start down, otherwise the frame counts down instead.
class SnakeKeptContinueTest : public SnakeMatchAfterTest, public ::testing::WithParamInterface<int> {};

TEST_P(SnakeKeptContinueTest, ReadiesOrCountsDown)
{
    const int startCountdown = GetParam();
    snk::Result result;
    result.startCountdown = startCountdown;
    ns_snake_chess::Snake_GameResult* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(playToResult(result, screen));
    const std::size_t readies = sent(QZA_GameView::kReadyReq).size();
    ASSERT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    view()->OnBtnContinue(nullptr);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_SEATED);
    EXPECT_EQ(model()->GetPlayerCurPoint(1), -1);
    if (startCountdown == 0) {
        EXPECT_TRUE(until(QZA_GameView::kReadyReq, readies + 1)) << "no ready";
    }
    host.stepSeconds(0.3);
    EXPECT_EQ(sent(QZA_GameView::kReadyReq).size(), readies + (startCountdown == 0 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(StartCountdown, SnakeKeptContinueTest, ::testing::Values(0, 5));

// The activity point beside the board, a board item from a map-event record and the hidden
// turn hints of both panels.
TEST_F(SnakeMatchAfterTest, TheActivityPointAStarRecordAndTheHiddenHints)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    const eng::Vec2 offset = GameSceneBase::m_ptLOffset;
    GameSceneBase::m_ptLOffset = eng::Vec2(30, -60);
    eng::Vec2 point;
    float scale = 1;
    view()->SetGameActInfo(point, scale);
    GameSceneBase::m_ptLOffset = offset;
    EXPECT_EQ(point, GameSceneBase::m_ptSceneMid + eng::Vec2(608, 128));
    EXPECT_EQ(scale, 0.0f);

    std::string record = snk::mapEvent(ev(50, 0, 0, 6));
    view()->AddOneStarToMap(record.data(), static_cast<int>(record.size()));
    EXPECT_EQ(board()->GetStars().size(), 1u);

    for (int seat = 0; seat < 2; ++seat) {
        eng::Node* arrow = tableui::findNode(view()->GetPlayerNode(seat), "img_jiantou");
        ASSERT_NE(arrow, nullptr);
        arrow->setVisible(true);
    }
    view()->HideGameTips();
    for (int seat = 0; seat < 2; ++seat)
        EXPECT_FALSE(tableui::findNode(view()->GetPlayerNode(seat), "img_jiantou")->isVisible()) << seat;
}

// The server tells that the own player is back at the table: the table keeps it.
TEST_F(SnakeMatchAfterTest, TheOwnReturnIsKept)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    ASSERT_FALSE(model()->GetAgainBack());
    server.setReplies(kMsgDiceReq, {table::leaveNotice(-1, eng::test::kOwnId)});
    ASSERT_TRUE(tapDice());
    EXPECT_TRUE(pump([] { return model()->GetAgainBack(); }, 300));
}

// Going to the background mid-move (the scene hears it from the app) lowers the lock once; the
// move still ends once.
TEST_F(SnakeMatchAfterTest, GoingToTheBackgroundMidMoveLowersTheLock)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    server.setReplies(kMsgDiceReq, {snk::dice(1, 4, {ev(-1, 1, 4, 21)})});
    ASSERT_TRUE(tapDice());
    ASSERT_TRUE(pump([] { return GameViewBase::m_iLockMainMsgCount == 1; }));
    model()->SetAgainBack(true);
    GameSceneBase::m_pGameScene->GameEnterBackGround();
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_FALSE(model()->GetAgainBack());
    ASSERT_TRUE(pump([] { return model()->GetPlayerCurPoint(1) == 0; }));
    host.stepSeconds(1);
    EXPECT_LE(sent(kMsgMoveEnd).size(), 1u);
    expectLockBalanced();
}

// A dropped connection comes back with the re-login record: the squares, the items, the props
// with the shield, then the dice panel on a throw step (9) or the move end on any other.
class SnakeRejoinTest : public SnakeMatchFixture {
protected:
    void rejoin(int step)
    {
        server.main().setScriptFor(0, {TcpScriptStep::waitGate("drop"), TcpScriptStep::close()});
        ASSERT_NO_FATAL_FAILURE(startMatch({ev(2, 40, 1, 1)}));
        snk::Rejoin rejoin;
        rejoin.serverSeat = 1;
        rejoin.square[0] = 12;
        rejoin.square[1] = 33;
        rejoin.step = step;
        rejoin.props[1] = 0x02 | 0x20; // shield and odd dice
        rejoin.skin[1] = 2;
        rejoin.items = {ev(2, 40, 1, 1), ev(60, 20, 4, 2), ev(50, 50, 0, 6)};
        server.setReplies(GameTestServer::kAuthenReq, {table::playerInfo(player(1)), table::playerInfo(player(0)),
                                                       snk::relogin(7, 3, rejoin)});
        for (int seat = 0; seat < 2; ++seat)
            panelsBefore[seat] = view()->GetPlayerNode(seat);
        server.main().release("drop");
        ASSERT_TRUE(pump([&] { return !later.calls.empty() && later.boxAction; }));
        later.boxAction();
        ASSERT_TRUE(pump([] { return board() && board()->GetMapEvents().size() == 3; }));
        host.stepSeconds(1);
        ns_snake_chess::Snake_MapLayer* map = board();
        EXPECT_EQ(model()->GetPlayerCurPoint(0), 12);
        EXPECT_EQ(model()->GetPlayerCurPoint(1), 33);
        expectOnSquare(0, 12);
        expectOnSquare(1, 33);
        EXPECT_EQ(map->GetChessNode(1)->GetChessSkin(), 2);
        EXPECT_EQ(model()->GetPlayerProp(1), (std::vector<int32_t>{12, 18}));
        EXPECT_NE(map->GetChessNode(1)->GetAniDun(), nullptr);
        EXPECT_EQ(map->GetSnakes().size(), 1u);
        expectLockBalanced();
    }
    eng::RefPtr<ns_snake_chess::Snake_PlayerNode> panelsBefore[2]; // the panels of the match before the drop
};

TEST_F(SnakeRejoinTest, AThrowStepShowsTheDicePanel)
{
    ASSERT_NO_FATAL_FAILURE(rejoin(9));
    EXPECT_TRUE(board()->GetSeziBg()->isVisible());
    EXPECT_TRUE(sent(kMsgMoveEnd).empty());
}

TEST_F(SnakeRejoinTest, AnyOtherStepEndsTheMove)
{
    ASSERT_NO_FATAL_FAILURE(rejoin(3));
    EXPECT_FALSE(board()->GetSeziBg()->isVisible());
    ASSERT_EQ(sent(kMsgMoveEnd).size(), 1u);
    EXPECT_EQ(static_cast<int>(sent(kMsgMoveEnd).back()[12]), 1);
}

// The login after the drop takes the old panels away; the re-login record brings both back with
// their players, the own ring running the seconds left, and the own prop icons in icon order.
TEST_F(SnakeRejoinTest, ADroppedConnectionRestoresThePanelsAndThePropIcons)
{
    ASSERT_NO_FATAL_FAILURE(rejoin(9));
    for (int seat = 0; seat < 2; ++seat) {
        ns_snake_chess::Snake_PlayerNode* panel = view()->GetPlayerNode(seat);
        ASSERT_NE(panel, nullptr) << seat;
        ASSERT_TRUE(panelsBefore[seat]) << seat;
        EXPECT_NE(panel, panelsBefore[seat].get()) << seat;
        EXPECT_EQ(panelsBefore[seat]->getParent(), nullptr) << "the old panel left with the login's reset";
        EXPECT_TRUE(panel->isVisible()) << seat;
        EXPECT_NE(panel->getParent(), nullptr) << seat;
        EXPECT_EQ(panel->GetPlayer(), model()->GetClientPlayer(seat)) << seat;
    }
    EXPECT_TRUE(view()->GetPlayerNode(1)->GetRing()->isVisible()) << "the current player's ring";
    EXPECT_FALSE(view()->GetPlayerNode(0)->GetRing()->isVisible());
    eng::Node* own = board()->GetPropIconNode(1);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->getChildren().size(), 2u);
    for (eng::Node* icon : own->getChildren())
        EXPECT_TRUE(icon->isVisible());
    const eng::Vec2 shield = board()->GetPropIconPos(1, 12);
    const eng::Vec2 oddDice = board()->GetPropIconPos(1, 18);
    EXPECT_NE(shield, eng::Vec2());
    EXPECT_NE(oddDice, eng::Vec2());
    EXPECT_NE(shield, oddDice) << "each icon in its own place";
    eng::Node* other = board()->GetPropIconNode(0);
    EXPECT_TRUE(!other || other->getChildren().empty());
}

} // namespace

namespace {

class SnakeViewScreenTest : public SnakeMatchFixture {
protected:
    static std::string track0(eng::spine::SkeletonAnimation* ani)
    {
        eng::spine::TrackEntry* entry = ani ? ani->getCurrent(0) : nullptr;
        return entry ? entry->getAnimationName() : std::string();
    }
};

} // namespace

// The flower answers the first and the third of quick taps; a pause of 0.3 s starts the count
// again; the eye and the coins answer theirs. The menu's rules entry fades the rules picture in;
// a tap on the screen closes it once (a second tap while it closes does nothing); the login sent
// the unstored chess skin 0; the menu's settings entry opens the pop-up over the view; its exit
// entry during the match shows base text 50 as a toast and stays.
TEST_F(SnakeViewScreenTest, TheDecorationsAndTheRulesAnswerTaps)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({}, snk::GameInfo(), 60)); // no auto throw meanwhile
    eng::spine::SkeletonAnimation* flower = view()->GetDecoAni(1);
    ASSERT_NE(flower, nullptr);
    auto* panel = dynamic_cast<eng::ui::Widget*>(view()->GetRootNode()->getChildByName("Panel_1"));
    ASSERT_NE(panel, nullptr);
    const char* expected[] = {"jh_hua_dj", "jh_hua_dj", "jh_hua_hb", "jh_hua_hb"};
    // The full-screen touch panel above lets the tap through to the flower.
    const eng::Size size = panel->getContentSize();
    const eng::Vec2 centre = panel->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    for (const char* name : expected) {
        ASSERT_TRUE(host.tapAt(centre, panel));
        host.step(3);
        EXPECT_EQ(track0(flower), name);
    }
    EXPECT_EQ(view()->GetTouchCount(), 4);
    host.stepSeconds(0.4);
    EXPECT_EQ(view()->GetTouchCount(), 0);
    // The eye gives way to the hand for 5 s.
    eng::Node* eyePanel = view()->GetRootNode()->getChildByName("Panel_0");
    ASSERT_TRUE(host.tapOn(eyePanel));
    EXPECT_FALSE(view()->GetDecoAni(0)->isVisible());
    auto* hand = dynamic_cast<eng::spine::SkeletonAnimation*>(eng::test::find(eyePanel, "Node_3/pAni1_xz"));
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(track0(hand), "jh_hand");
    host.stepSeconds(5.1);
    EXPECT_TRUE(view()->GetDecoAni(0)->isVisible());
    // The coins play their tap and show the coin bubble for 3 s; a tap elsewhere hides it sooner.
    eng::Node* coinsPanel = view()->GetRootNode()->getChildByName("Panel_2");
    ASSERT_TRUE(host.tapOn(coinsPanel));
    EXPECT_EQ(track0(view()->GetDecoAni(2)), "jh_jinbi");
    EXPECT_TRUE(view()->GetCoinTips()->isVisible());
    host.stepSeconds(3.1);
    EXPECT_FALSE(view()->GetCoinTips()->isVisible());
    ASSERT_TRUE(host.tapOn(coinsPanel));
    ASSERT_TRUE(tapScreen());
    EXPECT_FALSE(view()->GetCoinTips()->isVisible());

    eng::ui::ImageView* rule = view()->GetRuleImage();
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(rule->isVisible());
    ASSERT_TRUE(tapMenu("btnRule"));
    EXPECT_TRUE(rule->isVisible());
    host.stepSeconds(0.5);
    const eng::Vec2 shown = rule->getPosition();
    ASSERT_TRUE(tapScreen());
    ASSERT_TRUE(tapScreen()); // while closing: nothing more
    host.stepSeconds(0.5);
    EXPECT_FALSE(rule->isVisible());
    EXPECT_EQ(rule->getPosition(), shown + eng::Vec2(10, 0)) << "one close only";
    const std::size_t children = view()->getChildrenCount();
    view()->PlayFaceAni(1, 0, 2);
    EXPECT_EQ(view()->getChildrenCount(), children);
    EXPECT_NE(view()->GetPlayerPosition(1), eng::Vec2());
    EXPECT_EQ(view()->getChildByName("pSelectNode"), nullptr) << "no picker without its layout";
    const std::vector<std::string> skins = sent(ns_snake_chess::kMsgChessSkin);
    ASSERT_EQ(skins.size(), 1u) << "once, after the login";
    EXPECT_EQ(static_cast<int>(skins[0][12]), 0) << "no stored skin";
    ASSERT_TRUE(tapMenu("btnSetting"));
    eng::Node* setting = view()->getChildByName("SettingLayer");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->getLocalZOrder(), SnakeChessGameView::kSettingZ);
    ASSERT_TRUE(host.tapOn(eng::test::findOne(setting, "btnClose")));
    ASSERT_TRUE(pump([] { return view()->getChildByName("SettingLayer") == nullptr; }, 60));
    // Leaving while the match runs only tells why not.
    std::vector<std::string> toasts;
    BaseLogicServices::Get().showToast = [&](const std::string& text, int) { toasts.push_back(text); };
    const std::size_t leaves = sent(QZA_GameView::kLeaveTableReq).size();
    ASSERT_TRUE(tapMenu("btnExit"));
    host.stepSeconds(0.5);
    BaseLogicServices::Get().showToast = nullptr;
    EXPECT_EQ(toasts, std::vector<std::string>{"Game in progress"});
    EXPECT_EQ(sent(QZA_GameView::kLeaveTableReq).size(), leaves);
    EXPECT_EQ(GameSceneBase::m_pGameView, view());
}

// A coupon event of 7 flies five coins; a result byte other than 0, 1 and 2 shows no banner but
// still counts the game, keeps the lock raised and opens the result state.
TEST_F(SnakeMatchAfterTest, ACouponFliesAtMostFiveCoinsAndAnOddResultShowsNoBanner)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({ev(0, 0, 7, 3)}));
    snk::Result result;
    result.own = 5;
    result.coins[0] = 10000;
    result.coins[1] = 10000;
    server.setReplies(kMsgDiceReq, {snk::dice(1, 1, {ev(-1, 1, 1, 21), ev(0, 0, 7, 3)})});
    server.setReplies(kMsgMoveEnd, {snk::result(result)});
    const int64_t before = model()->GetClientPlayer(1)->lVouchers;
    ASSERT_TRUE(tapDice());
    std::size_t coins = 0;
    ASSERT_TRUE(pump([&] { // the most coins in the air at once, until all have landed
        std::size_t flying = 0;
        for (eng::Node* child : view()->getChildren())
            flying += child->getName() == SnakeChessGameView::kCouponName;
        coins = std::max(coins, flying);
        return coins > 0 && flying == 0;
    }));
    EXPECT_EQ(coins, 5u);
    EXPECT_EQ(model()->GetClientPlayer(1)->lVouchers, before + 7);
    const int played = UserInfoModel::getInstance()->GetUserGameInfoByGameID(102).iPlayNum;
    ASSERT_TRUE(pump([] { return model()->m_iTableState == QZA_TableInfo::TABLE_RESULT; }));
    EXPECT_EQ(view()->getChildByName("result_banner"), nullptr);
    EXPECT_EQ(UserInfoModel::getInstance()->GetUserGameInfoByGameID(102).iPlayNum, played + 1);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    expectLockBalanced(1);
}

// While the bubble over the own piece shows, a turn notice keeps the preset dice value at once
// but brings the dice panel up a second later.
TEST_F(SnakeMatchAfterTest, TheBubbleOverTheOwnPieceDelaysTheTurnByASecond)
{
    serveTable({snk::gameStart(0, 1, {}), snk::turn(1, 10, 1, 4)}, snk::GameInfo());
    enter();
    ASSERT_TRUE(pump([] { return board() && GameViewBase::m_iLockMainMsgCount == 1; }));
    ASSERT_TRUE(pump([] { return view()->GetSearchPlayer() == nullptr; }));
    ASSERT_NE(view()->GetHereTips(), nullptr);
    EXPECT_TRUE(view()->GetHereTips()->isVisible());
    ASSERT_TRUE(settled());
    EXPECT_EQ(model()->m_iSeZiNum, 4);
    // The own panel's turn hint is set up at once: its arrow stands at 135, hidden.
    eng::Node* arrow = tableui::findNode(view()->GetPlayerNode(1), "img_jiantou");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->getPositionY(), 135);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(board()->GetSeziBg()->isVisible());
    host.stepSeconds(1.05);
    EXPECT_TRUE(board()->GetSeziBg()->isVisible());
    host.stepSeconds(4);
    EXPECT_FALSE(view()->GetHereTips()->isVisible());
}

namespace {

// The prop picker's layout with its fourteen pictures, on the search paths.
void WritePickerLayout(const eng::test::TempDir& dir)
{
    std::string layout = R"({"format": "eng-layout", "version": 1, "root": {"type": "Node", "name": "root",
        "children": [{"type": "Panel", "name": "Panel_4", "size": [800, 100], "children": [)";
    for (int i = 1; i <= 14; ++i)
        layout += std::string(i > 1 ? "," : "") + R"({"type": "ImageView", "name": "Image_)" + std::to_string(i) +
                  R"(", "position": [)" + std::to_string(i * 50) + R"(, 50], "size": [40, 40]})";
    layout += "]}]}}";
    for (const std::string& name : {std::string("Snake_SelectPropNode.csb"), std::string("csb/Snake_SelectPropNode.csb")})
        ASSERT_TRUE(eng::test::writeText(dir.file(name), layout));
    eng::Files::getInstance()->addSearchPath(dir.path(), true);
}

} // namespace

// The picker is a debug tool: the test environment without the debug setting has none.
TEST_F(SnakeMatchAfterTest, NoTestPropPickerWithoutTheDebugSetting)
{
    eng::test::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(WritePickerLayout(dir));
    BaseLogic::getInstance()->setEnv(0);
    TKDebugSetting::SetOn(false);
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    EXPECT_EQ(view()->getChildByName("pSelectNode"), nullptr);
    eng::Files::getInstance()->removeSearchPath(dir.path());
    eng::Files::getInstance()->purgeCachedEntries();
}

// In the test environment with the debug setting, with the picker's layout on the search paths,
// a tap on a prop picture chooses it and a second tap clears the choice; each tap sends the choice.
TEST_F(SnakeMatchAfterTest, TheTestPropPickerSendsEachChoice)
{
    eng::test::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(WritePickerLayout(dir));
    BaseLogic::getInstance()->setEnv(0);
    TKDebugSetting::SetOn(true);
    ASSERT_NO_FATAL_FAILURE(startMatch({}));
    TKDebugSetting::SetOn(false);
    eng::Node* picker = view()->getChildByName("pSelectNode");
    ASSERT_NE(picker, nullptr);
    auto* first = dynamic_cast<eng::ui::Widget*>(picker->getChildByName("Panel_4")->getChildByName("Image_1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), 16);
    const eng::Vec2 at = first->convertToWorldSpace(eng::Vec2(20, 20));
    ASSERT_TRUE(host.tapAt(at, first));
    ASSERT_TRUE(until(ns_snake_chess::kMsgPropChoice, 1));
    EXPECT_EQ(SnakeChessGameView::GetChosenProp(), 16);
    ASSERT_TRUE(host.tapAt(at, first));
    ASSERT_TRUE(until(ns_snake_chess::kMsgPropChoice, 2));
    EXPECT_EQ(SnakeChessGameView::GetChosenProp(), -1);
    const std::vector<std::string> choices = sent(ns_snake_chess::kMsgPropChoice);
    EXPECT_EQ(static_cast<int8_t>(choices[0][12]), 16);
    EXPECT_EQ(static_cast<int8_t>(choices[1][12]), -1);
    eng::Files::getInstance()->removeSearchPath(dir.path());
    eng::Files::getInstance()->purgeCachedEntries();
}
