#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/BaseLogicServices.h"
#include "framework/TKDebugSetting.h"
#include "games/table_frame/QZChatData.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_PlayerDetail.h"
#include "games/vudu_classic/DevaDariviz_PlayerInfo.h"
#include "games/vudu_classic/DevaDariviz_ResultDetail.h"
#include "games/vudu_classic/DevaDariviz_ResultLayer.h"
#include "games/vudu_classic/DevaDariviz_SelfHandCard.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_classic/DevaDariviz_TaskLayer.h"
#include "lobby/LobbyServices.h"
#include "scene/QZSpineCache.h"
#include "support/GameTestServer.h"
#include "support/TableMessages.h"
#include "support/VuduMessages.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/games/vudu_common/VuduHostileRound.h"
#include "tests/scene/SceneFixture.h"
#include "VuduServerList.h"

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::gameMessageId;
using ns_vudu_classic::DevaDariviz_GameView;
using ns_vudu_classic::DevaDariviz_PlayerDetail;
using ns_vudu_classic::DevaDariviz_PlayerInfo;
using ns_vudu_classic::DevaDariviz_ResultDetail;
using ns_vudu_classic::DevaDariviz_ResultLayer;
using ns_vudu_classic::DevaDariviz_TableInfo;
using ns_vudu_classic::DevaDariviz_TaskLayer;
namespace table = eng::test::table;

namespace {

constexpr int kOwnId = 4711;
constexpr int kRobotId = 815;
constexpr signed char kVudu = 70;

using eng::test::vudu::card;

const std::vector<signed char> kHand = {card(0, 3), card(1, 5), kVudu, card(3, 7)};

// Messages of the Vudu game server. Seats are server seats: the player sits on 1, the other on 0.
using eng::test::vudu::deal;
using eng::test::vudu::play;
using eng::test::vudu::result;

std::string Draw(int seat, int next, const std::vector<signed char>& cards)
{
    table::Message message(DevaDariviz_GameView::kGetCardNotice, 32);
    message.i32(12, seat).i32(16, next).text(21, std::string(cards.begin(), cards.end()))
        .i32(28, static_cast<int>(cards.size()));
    return message;
}

// The in-match task message 0xE019.
struct TaskFields {
    int event = 0;
    int id = -1;
    std::string text = "Play cards";
    int kind = 1;
    int award = 0;
    int param = -1;
    int barStart = 0;
    int segments = 0;
    int dailyId = 0;
    std::string dailyText;
    int dailyKind = 0;
    int dailyReward = 0;
    int dailyProgress = 0;
    int dailyTarget = 0;
};

std::string Task(const TaskFields& f)
{
    table::Message message(QZA_GameView::kOneTask, 384);
    message.i8(12, f.event).i32(16, f.id).text(20, f.text).i32(148, f.kind).i32(152, f.award).i8(233, f.param)
        .i8(234, f.barStart).i8(235, f.segments).i32(236, f.dailyId).text(240, f.dailyText).i32(368, f.dailyKind)
        .i32(372, f.dailyReward).i32(376, f.dailyProgress).i32(380, f.dailyTarget);
    return message;
}

class VuduMatchTest : public scenetest::SceneFixture {
protected:
    VuduMatchTest()
    {
        GameViewBase::ResetPassClocks();
        GameViewBase::ResetLockTally();
        SceneServices::Get().installPlatformBridge = [this] { OsApiCommon::shareOsApiCommon(&bridge); };
        DevaDariviz_GameView::RegisterGameView();
        vudutest::setUpTableUser(kOwnId);
    }
    ~VuduMatchTest() override
    {
        vudutest::releaseTableSingletons();
        DevaDariviz_GameView::s_createRatePrompt = nullptr;
    }

    void enter()
    {
        GameScene* scene = vudutest::startTableScene(host, DevaDariviz_GameView::kGameId, kOwnId, server.port());
        later.calls.clear();
        scene->CreateGameView(DevaDariviz_GameView::kGameId);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
    }

    // A table of two (the player on server seat 1, a robot on 0) that deals at the ready.
    void serveMatch(int firstSeat = 1, const std::vector<signed char>& hand = kHand)
    {
        vudutest::serveEntry(server, kOwnId);
        server.setReplies(QZA_GameView::kSitDownReq,
                          {table::sitDownRes(0, 0, 7), table::playerInfo(own()), table::playerInfo(robot())});
        server.setReplies(QZA_GameView::kReadyReq, {deal(2, hand, card(1, 3), firstSeat, 40)});
        ASSERT_TRUE(server.start());
        // Listed, so that a continue stays on it.
        vudulayers::listVuduServer(server.port());
    }
    static table::Player own()
    {
        table::Player player;
        player.userId = kOwnId;
        player.seat = 1;
        return player;
    }
    static table::Player robot()
    {
        table::Player player;
        player.userId = kRobotId;
        player.seat = 0;
        player.nickname = "Robot";
        return player;
    }

    static DevaDariviz_GameView* view() { return static_cast<DevaDariviz_GameView*>(GameSceneBase::m_pGameView); }
    static DevaDariviz_TableInfo* tableModel() { return DevaDariviz_TableInfo::sharedVuduCTableInfo(); }
    std::vector<std::string> sent(uint16_t id) { return GameTestServer::withId(server.mainMessages(), id); }
    bool pump(const std::function<bool()>& done) { return host.runUntil(done, 2000); }

    // The own turn: the table is waiting for the player, nothing holds the queue.
    bool ownTurn()
    {
        return pump([] {
            return tableModel()->m_iNowPos == 1 && tableModel()->m_iGameStage == 5 &&
                   GameViewBase::m_iLockMainMsgCount == 0 && view()->GetQueuedMsgCount() == 0;
        });
    }
    // Taps the part of a card that the next card does not cover (its left edge).
    bool tapCard(signed char card)
    {
        eng::Node* cards = view()->GetHandLayer()->GetCardNode();
        eng::Node* widget = cards ? cards->getChildByName("card_" + std::to_string(card)) : nullptr;
        eng::Node* button = widget ? widget->getChildByName("btnCard") : nullptr;
        if (!button)
            return false;
        const eng::Size size = button->getContentSize();
        const eng::Vec2 point = button->convertToWorldSpace(eng::Vec2(12, size.height / 2));
        const std::size_t before = sentCount();
        host.tap(point);
        return pump([&] { return sentCount() > before || view()->getChildByName("SelectColorLayer"); });
    }
    std::size_t sentCount() { return server.mainMessages().size(); }
    static DevaDariviz_ResultLayer* resultLayer()
    {
        return dynamic_cast<DevaDariviz_ResultLayer*>(view()->getChildByName(DevaDariviz_GameView::kResultLayerName));
    }
    static eng::ui::Button* resultButton(const char* name)
    {
        DevaDariviz_ResultLayer* result = resultLayer();
        return result ? dynamic_cast<eng::ui::Button*>(result->FindNode(name)) : nullptr;
    }
    // Every raise of the message lock in the match is matched by one release, but the result's.
    static void expectLockHeldByTheResultOnly()
    {
        const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
        EXPECT_EQ(tally.raised, tally.released + 1) << tally.raised << " raised, " << tally.released << " released";
        EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1) << "the result holds the table";
    }
    // A match of one card each: the player's lone card is played at its first turn and the
    // server answers with the end of the match.
    void serveOneCardMatch(const std::string& result)
    {
        ASSERT_NO_FATAL_FAILURE(serveMatch(1, {card(1, 5)}));
        server.setReplies(DevaDariviz_GameView::kSendCardReq, {play(1, -1, card(1, 5)), result});
    }
    std::vector<LobbyServices::RewardPopUp> rewards;
    // Reward pop-ups are written down and left open.
    void recordRewards()
    {
        LobbyServices::Get().showReward = [this](eng::Node*, const LobbyServices::RewardPopUp& reward) {
            rewards.push_back(reward);
        };
    }

    scenetest::FakeBridge bridge;
    scenetest::LaterSubsystems later;
    GameTestServer server;
};

} // namespace

// A whole online match: seated, dealt, a play, a pick two answered by the forced draw, a
// time-out that draws, the VUDU with its shape, the result; every raise of the message lock
// but the result's is matched by one release.
TEST_F(VuduMatchTest, AWholeOnlineMatch)
{
    ASSERT_NO_FATAL_FAILURE(serveMatch());
    enter();

    // Ready at once (no countdown), dealt, the first card turned: the player's turn.
    ASSERT_TRUE(ownTurn());
    EXPECT_EQ(sent(QZA_GameView::kReadyReq).size(), 1u);
    EXPECT_EQ(tableModel()->m_cNowCard, card(1, 3));
    EXPECT_EQ(tableModel()->m_vcSelfCards, (std::vector<signed char>{kVudu, card(3, 7), card(1, 5), card(0, 3)}));
    EXPECT_EQ(tableModel()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);

    // The cross 5 on the cross 3; the other seat answers with a pick two.
    server.setReplies(DevaDariviz_GameView::kSendCardReq, {play(1, 0, card(1, 5)), play(0, 1, card(2, 2))});
    server.setReplies(DevaDariviz_GameView::kGetCardReq, {Draw(1, 0, {card(4, 4), card(4, 5)}), Draw(0, 1, {})});
    ASSERT_TRUE(tapCard(card(1, 5)));
    ASSERT_TRUE(pump([&] { return !sent(DevaDariviz_GameView::kSendCardReq).empty(); }));
    EXPECT_EQ(static_cast<signed char>(sent(DevaDariviz_GameView::kSendCardReq)[0][12]), card(1, 5));
    EXPECT_EQ(static_cast<signed char>(sent(DevaDariviz_GameView::kSendCardReq)[0][13]), -1);

    // Nothing answers a pick two in the hand: the two cards are drawn at once.
    ASSERT_TRUE(pump([&] { return sent(DevaDariviz_GameView::kGetCardReq).size() == 1; }));
    ASSERT_TRUE(ownTurn());
    EXPECT_FALSE(tableModel()->m_bPickTwo);
    EXPECT_EQ(tableModel()->m_vcSelfCards.size(), 5u);

    // The turn runs out: the player draws and the table plays for him until he taps the mask.
    server.setReplies(DevaDariviz_GameView::kGetCardReq, {Draw(1, 0, {card(2, 7)}), Draw(0, 1, {})});
    host.stepSeconds(9.9);
    for (int frame = 0; frame < 60 && sent(DevaDariviz_GameView::kGetCardReq).size() < 2; ++frame)
        host.step();
    ASSERT_EQ(sent(DevaDariviz_GameView::kGetCardReq).size(), 2u);
    ASSERT_NE(view()->getChildByName("DevaDariviz_AutoLayer"), nullptr);
    host.tap(eng::Vec2(640, 500));
    EXPECT_EQ(view()->getChildByName("DevaDariviz_AutoLayer"), nullptr);
    ASSERT_TRUE(host.pumpUntil([&] { return sent(QZA_GameView::kAutoPlay).size() == 2; }));
    EXPECT_EQ(sent(QZA_GameView::kAutoPlay)[0][13], 1);
    EXPECT_EQ(sent(QZA_GameView::kAutoPlay)[1][13], 0);
    ASSERT_TRUE(ownTurn());
    EXPECT_EQ(tableModel()->m_vcSelfCards.size(), 6u);

    // The VUDU: sent only once its shape is chosen, with the shape.
    server.setReplies(DevaDariviz_GameView::kSendCardReq,
                      {play(1, 0, kVudu, 3), result({{1, {}}, {0, {card(0, 1), card(0, 2)}}})});
    ASSERT_TRUE(tapCard(kVudu));
    ASSERT_TRUE(pump([] { return view()->getChildByName("SelectColorLayer") != nullptr; }))
        << sent(DevaDariviz_GameView::kSendCardReq).size() << " stage " << tableModel()->m_iGameStage << " cards "
        << tableModel()->m_vcSelfCards.size() << " top " << int(tableModel()->m_cNowCard) << " lock "
        << GameViewBase::m_iLockMainMsgCount;
    EXPECT_EQ(sent(DevaDariviz_GameView::kSendCardReq).size(), 1u) << "nothing sent before the shape";
    ASSERT_TRUE(host.tapNode("SelectColorLayer/btnColor_3", view()));
    ASSERT_TRUE(pump([&] { return sent(DevaDariviz_GameView::kSendCardReq).size() == 2; }));
    EXPECT_EQ(static_cast<signed char>(sent(DevaDariviz_GameView::kSendCardReq)[1][12]), kVudu);
    EXPECT_EQ(sent(DevaDariviz_GameView::kSendCardReq)[1][13], 3) << "circle";

    // The result: the others' cards are shown, then the result screen opens once.
    ASSERT_TRUE(pump([] { return tableModel()->m_bResultShown; }));
    EXPECT_EQ(tableModel()->m_iTableState, QZA_TableInfo::TABLE_RESULT);
    ASSERT_EQ(tableModel()->m_vcResult.size(), 2u);
    EXPECT_EQ(tableModel()->GetClientPlayer(1)->iWinNum, 1);
    expectLockHeldByTheResultOnly();
    DevaDariviz_ResultLayer* result = resultLayer();
    ASSERT_NE(result, nullptr) << "the real result screen";
    EXPECT_EQ(result->getLocalZOrder(), 150);
    EXPECT_TRUE(result->IsWin());
    EXPECT_TRUE(result->m_bAutoContinue);
    EXPECT_EQ(view()->GetPlayerInfo(0), nullptr) << "the other seats' widgets go with the result";
    EXPECT_NE(view()->GetPlayerInfo(1), nullptr);

    // "Again", tapped twice: one sit request, and the screen goes on the next frame.
    const std::size_t sits = sent(QZA_GameView::kSitDownReq).size();
    eng::ui::Button* again = resultButton("btnPlayAgain");
    ASSERT_NE(again, nullptr);
    const eng::Vec2 centre = again->convertToWorldSpace(
        eng::Vec2(again->getContentSize().width / 2, again->getContentSize().height / 2));
    for (int tap = 0; tap < 2; ++tap) { // both within one frame, before the screen goes
        host.press(0, centre);
        host.release(0, centre);
    }
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0) << "the next match lets the table go";
    ASSERT_TRUE(pump([&] { return sent(QZA_GameView::kSitDownReq).size() > sits && resultLayer() == nullptr; }));
    host.step(30);
    EXPECT_EQ(sent(QZA_GameView::kSitDownReq).size(), sits + 1);
    EXPECT_FALSE(tableModel()->m_bResultShown);
}

// The countdown of the result screen continues by itself; a tap on "again" in the frame in
// which it fires does not continue a second time.
TEST_F(VuduMatchTest, TheResultCountdownContinuesOnce)
{
    ASSERT_NO_FATAL_FAILURE(serveOneCardMatch(result({{1, {}}, {0, {card(0, 1), card(0, 2)}}})));
    enter();
    ASSERT_TRUE(pump([] { return resultLayer() != nullptr; }));
    expectLockHeldByTheResultOnly();
    DevaDariviz_ResultLayer* result = resultLayer();
    ASSERT_TRUE(result->m_bAutoContinue);
    const std::size_t sits = sent(QZA_GameView::kSitDownReq).size();
    host.stepSeconds(9.5);
    EXPECT_EQ(result->GetCountdown(), 1);
    EXPECT_EQ(sent(QZA_GameView::kSitDownReq).size(), sits) << "no continue before the countdown ends";
    result->OnTimer(DevaDariviz_ResultLayer::kCountdownTimer);
    ASSERT_TRUE(host.click(resultButton("btnPlayAgain")));
    ASSERT_TRUE(pump([&] { return sent(QZA_GameView::kSitDownReq).size() > sits && resultLayer() == nullptr; }));
    host.step(30);
    EXPECT_EQ(sent(QZA_GameView::kSitDownReq).size(), sits + 1);
}

// The result screen opens even when no seat widget reports the final entry: the list holds
// only the own entry, or the final entry's seat has no widget.
using ResultEntries = std::vector<std::pair<int, std::vector<signed char>>>;
class ResultFallbackTest : public VuduMatchTest, public ::testing::WithParamInterface<ResultEntries> {};

TEST_P(ResultFallbackTest, TheResultOpensWithoutTheFinalSeatsReport)
{
    ASSERT_NO_FATAL_FAILURE(serveOneCardMatch(result(GetParam())));
    enter();
    ASSERT_TRUE(pump([] { return resultLayer() != nullptr; }));
    EXPECT_EQ(tableModel()->m_vcResult.size(), GetParam().size());
    EXPECT_TRUE(resultLayer()->IsWin());
    expectLockHeldByTheResultOnly();
}

INSTANTIATE_TEST_SUITE_P(Entries, ResultFallbackTest,
                         ::testing::Values(ResultEntries{{1, {}}},
                                           ResultEntries{{1, {}}, {0, {card(0, 1)}}, {2, {card(0, 9)}}}));

// A tap on another seat's avatar opens its player detail beside the seat; the chat closes it;
// during the result a tap opens nothing.
TEST_F(VuduMatchTest, TappingASeatOpensThePlayerDetail)
{
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("end"),
                                   GameTestServer::sendMessages({result({{0, {}}, {1, {card(0, 9)}}})})});
    ASSERT_NO_FATAL_FAILURE(serveMatch(0));
    enter();
    ASSERT_TRUE(pump([] { return tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0; }));
    const int seat = tableModel()->GetClientPosFormMyServerPos(0);
    DevaDariviz_PlayerInfo* widget = view()->GetPlayerInfo(seat);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(host.tapNode("btnHead", widget));
    auto* detail = dynamic_cast<DevaDariviz_PlayerDetail*>(view()->getChildByName("PlayerDetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getLocalZOrder(), 22);
    // Two players: the other sits on top.
    EXPECT_EQ(detail->getPosition(), DevaDariviz_PlayerInfo::GetPosition(3) + eng::Vec2(67, 71));
    view()->CallbackClickChat();
    EXPECT_EQ(view()->getChildByName("PlayerDetail"), nullptr);

    server.main().release("end");
    ASSERT_TRUE(pump([] { return resultLayer() != nullptr; }));
    EXPECT_FALSE(resultLayer()->IsWin());
    view()->CallBackShowPlayerDetails(1);
    EXPECT_EQ(view()->getChildByName("PlayerDetail"), nullptr) << "nothing opens during the result";
    expectLockHeldByTheResultOnly();

    // The match's detail opens over the result screen and stops its countdown.
    const std::size_t sits = sent(QZA_GameView::kSitDownReq).size();
    host.step(10);
    ASSERT_TRUE(host.click(resultButton("btnDetail")));
    bool detailShown = false;
    for (eng::Node* child : resultLayer()->getChildren())
        detailShown = detailShown || dynamic_cast<DevaDariviz_ResultDetail*>(child) != nullptr;
    EXPECT_TRUE(detailShown);
    host.stepSeconds(11);
    EXPECT_EQ(sent(QZA_GameView::kSitDownReq).size(), sits);
}

// A task handed out at the start flies in, the own play counts it, its completion in the last
// turn pays the vouchers, ticks and shows the reward; the result screen opens after the fly-in.
TEST_F(VuduMatchTest, ATaskCompletedInTheLastTurnShowsItsRewardBeforeTheResult)
{
    recordRewards();
    TaskFields given;
    given.id = 7; // crosses played
    given.param = 1;
    given.segments = 2;
    given.award = 50;
    given.dailyId = 9;
    given.dailyText = "Win xx games";
    given.dailyKind = 1;
    given.dailyReward = 300;
    given.dailyProgress = 1;
    given.dailyTarget = 3;
    TaskFields done = given;
    done.event = 2;
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("task"), GameTestServer::sendMessages({Task(given)}),
                                   TcpScriptStep::waitGate("turn"),
                                   GameTestServer::sendMessages({play(0, 1, card(1, 7))})});
    ASSERT_NO_FATAL_FAILURE(serveMatch(0, {card(1, 5)}));
    server.setReplies(DevaDariviz_GameView::kSendCardReq,
                      {play(1, -1, card(1, 5)), Task(done), result({{1, {}}, {0, {card(0, 1)}}})});
    enter();
    ASSERT_TRUE(pump([] { return tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0; }));
    DevaDariviz_TaskLayer* panel = view()->GetTaskLayer();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 3);

    // Handed out: both strips, raised while they fly, back at z 3 when they have arrived.
    server.main().release("task");
    ASSERT_TRUE(pump([&] { return panel->GetTaskStrip() != nullptr; }));
    EXPECT_EQ(panel->getLocalZOrder(), 200);
    ASSERT_NE(panel->GetDailyStrip(), nullptr);
    ASSERT_TRUE(pump([&] { return panel->getLocalZOrder() == 3; }));
    const float top = eng::Director::getInstance()->getWinSize().height / 2;
    EXPECT_FLOAT_EQ(panel->GetDailyStrip()->getPositionY(), top + 310);
    EXPECT_FLOAT_EQ(panel->GetTaskStrip()->getPositionY(), top + 240);
    EXPECT_EQ(panel->GetTaskRecord().id, 7);

    // The lone cross is played by itself; it counts for the task; the completion follows.
    server.main().release("turn");
    ASSERT_TRUE(pump([&] { return panel->m_cComplete != 0; }));
    EXPECT_EQ(panel->m_iProgress, 1);
    EXPECT_EQ(tableModel()->GetClientPlayer(1)->lVouchers, 50);
    EXPECT_EQ(UserInfoModel::getInstance()->m_iVoucher, 50);
    ASSERT_TRUE(pump([&] { return !rewards.empty(); })) << "the tick's end opens the reward";
    EXPECT_EQ(rewards[0].kind, 3);
    ASSERT_EQ(rewards[0].items.size(), 1u);
    EXPECT_EQ(rewards[0].items[0].m_iPropId, 2);
    EXPECT_EQ(rewards[0].items[0].m_lPropNum, 50);
    EXPECT_EQ(rewards[0].zOrder, 200);
    EXPECT_EQ(rewards[0].autoCloseSeconds, 2);
    ASSERT_TRUE(pump([] { return !tableModel()->m_vcResult.empty(); }));
    host.stepSeconds(3);
    EXPECT_EQ(resultLayer(), nullptr) << "the result waits for the reward";

    ASSERT_TRUE(rewards[0].closed);
    rewards[0].closed();
    ASSERT_TRUE(pump([] { return resultLayer() != nullptr; }));
    EXPECT_EQ(panel->m_cComplete, 0);
    EXPECT_EQ(panel->GetTaskStrip(), nullptr) << "the panel is emptied for the result";
    EXPECT_EQ(rewards.size(), 1u);
    expectLockHeldByTheResultOnly();
}

// The connection drops in the middle of a match: the lost-connection box reconnects, the
// server's re-login record rebuilds the hand, the table card and the turn, and play goes on.
TEST_F(VuduMatchTest, ADroppedConnectionIsRestoredFromTheReloginRecord)
{
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("drop"), TcpScriptStep::close()});
    ASSERT_NO_FATAL_FAILURE(serveMatch());
    enter();
    ASSERT_TRUE(ownTurn());

    // The re-login record: the cross 7 on the table, the player to move with three cards.
    // Built after a 12-byte head that is cut off again: offsets below are the record's + 12.
    table::Message part(0, 12 + 140);
    part.i8(12, card(1, 7)).i8(13, -1).i8(14, 0).i8(15, 2).i32(16, 1).i32(20, 7).i32(24, 30);
    std::string played(52, static_cast<char>(-1));
    played[0] = card(1, 3);
    played[1] = card(1, 7);
    std::string held(52, static_cast<char>(-1));
    held[0] = card(0, 3);
    held[1] = card(1, 9);
    held[2] = kVudu;
    part.text(28, played).text(80, held).i32(132, 5).i32(136, 3).i32(148, 0);
    const std::string record = part.bytes().substr(12);
    server.setReplies(GameTestServer::kAuthenReq,
                      {table::playerInfo(own()), table::playerInfo(robot()), table::relogin(7, 3, record)});
    server.main().release("drop");
    ASSERT_TRUE(pump([&] { return !later.calls.empty(); }));
    EXPECT_EQ(later.calls.back(), "box:1:TIP:10086:");
    ASSERT_TRUE(later.boxAction);
    later.boxAction();

    ASSERT_TRUE(pump([] { return tableModel()->m_cNowCard == card(1, 7); }));
    ASSERT_TRUE(ownTurn());
    EXPECT_EQ(tableModel()->m_vcSelfCards, (std::vector<signed char>{kVudu, card(1, 9), card(0, 3)}));
    EXPECT_EQ(tableModel()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    EXPECT_EQ(view()->GetHandLayer()->GetCards().size(), 3u);
    EXPECT_EQ(tableModel()->m_iLeftCardNum, 30);
    EXPECT_EQ(sent(GameTestServer::kAuthenReq).size(), 2u) << "once more after the drop";

    // Play goes on over the new connection.
    server.setReplies(DevaDariviz_GameView::kSendCardReq, {play(1, 0, card(1, 9))});
    ASSERT_TRUE(tapCard(card(1, 9)));
    ASSERT_TRUE(pump([&] { return !sent(DevaDariviz_GameView::kSendCardReq).empty(); }));
    EXPECT_EQ(static_cast<signed char>(sent(DevaDariviz_GameView::kSendCardReq).back()[12]), card(1, 9));
}

// The other seat plays a general market: the card the server names for the player lands in the
// own hand after the effect, and the lock is let go by that landing.
TEST_F(VuduMatchTest, AGeneralMarketFromTheOtherSeatHandsTheOwnCard)
{
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("market"),
                                   GameTestServer::sendMessages({play(0, 1, card(1, 14), -1, {card(2, 3)})})});
    ASSERT_NO_FATAL_FAILURE(serveMatch(0));
    enter();
    ASSERT_TRUE(pump([] {
        return tableModel()->m_iNowPos == 0 && tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0;
    }));
    GameViewBase::ResetLockTally();
    server.main().release("market");
    ASSERT_TRUE(ownTurn());
    EXPECT_NE(std::find(tableModel()->m_vcSelfCards.begin(), tableModel()->m_vcSelfCards.end(), card(2, 3)),
              tableModel()->m_vcSelfCards.end());
    EXPECT_EQ(tableModel()->m_vcSelfCards.size(), kHand.size() + 1);
    EXPECT_TRUE(tableModel()->m_vcGetCards.empty());
    EXPECT_EQ(tableModel()->m_cNowCard, card(1, 14));
    EXPECT_TRUE(GameViewBase::GetLockTally().Balanced());
}

// A completed task pays its award by the kinds of the task message (match task: 1 vouchers,
// 2 coins; daily task: 1 coins, 2 vouchers) and the reward pop-up shows the sum: as coins when
// the match task pays coins, or the daily task pays coins alone.
TEST_F(VuduMatchTest, CompletedTasksPayByTheirKindsAndShowTheSum)
{
    struct Case {
        int event, kind, award, dailyKind, dailyReward;
        long long coins, vouchers; // paid
        bool shownAsCoins;
        long long shown;
    };
    const Case cases[] = {
        {2, 1, 50, 0, 0, 0, 50, false, 50},     {2, 2, 70, 0, 0, 70, 0, true, 70},
        {3, 1, 0, 1, 300, 300, 0, true, 300},   {3, 1, 0, 2, 40, 0, 40, false, 40},
        {4, 2, 70, 1, 300, 370, 0, true, 370},  {2, 3, 5, 0, 0, 0, 0, false, 5},
    };
    recordRewards();
    ASSERT_NO_FATAL_FAILURE(serveMatch(0));
    enter();
    ASSERT_TRUE(pump([] { return tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0; }));
    QZA_PlayerNode* own = tableModel()->GetClientPlayer(1);
    ASSERT_NE(own, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event * 10 + c.kind);
        TaskFields task;
        task.event = 1;
        task.id = 2;
        task.kind = c.kind;
        task.award = c.award;
        task.dailyId = 9;
        task.dailyText = "Play xx";
        task.dailyKind = c.dailyKind;
        task.dailyReward = c.dailyReward;
        task.dailyTarget = 3;
        std::string shown = Task(task);
        view()->HandleOneTaskMsg(&shown[0], static_cast<int>(shown.size()));
        ASSERT_NE(view()->GetTaskLayer()->GetDailyStrip(), nullptr);
        const long long coins = own->lCoins;
        const long long vouchers = UserInfoModel::getInstance()->m_iVoucher;
        const long long seatVouchers = own->lVouchers;
        rewards.clear();
        task.event = c.event;
        task.dailyProgress = 3;
        std::string done = Task(task);
        view()->HandleOneTaskMsg(&done[0], static_cast<int>(done.size()));
        EXPECT_EQ(own->lCoins - coins, c.coins);
        EXPECT_EQ(UserInfoModel::getInstance()->m_iVoucher - vouchers, c.vouchers);
        EXPECT_EQ(own->lVouchers - seatVouchers, c.vouchers);
        ASSERT_TRUE(pump([&] { return !rewards.empty(); })) << "the completion's tick reports";
        EXPECT_EQ(rewards[0].kind, 3);
        if (c.shownAsCoins) {
            EXPECT_TRUE(rewards[0].items.empty());
            EXPECT_EQ(rewards[0].coins, c.shown);
        } else {
            ASSERT_EQ(rewards[0].items.size(), 1u);
            EXPECT_EQ(rewards[0].items[0].m_iPropId, 2);
            EXPECT_EQ(rewards[0].items[0].m_lPropNum, c.shown);
        }
        host.step(60);
        EXPECT_EQ(rewards.size(), 1u) << "one reward per completion";
    }
    EXPECT_TRUE(GameViewBase::GetLockTally().Balanced());
}

// A won match on the agent that asks for ratings, with enough games and the feedback time
// passed, shows the rate prompt over the result and no countdown.
TEST_F(VuduMatchTest, AWonMatchMayAskForARatingInsteadOfTheCountdown)
{
    ASSERT_NO_FATAL_FAILURE(serveOneCardMatch(result({{1, {}}, {0, {card(0, 1)}}})));
    BaseLogicServices::Get().getAgentID = [] { return 10000019; };
    GameConfModel::getInstance()->m_iFeedbackGames = 3;
    UserInfoModel::getInstance()->m_iNextFeedbackTime = 0;
    BaseFunc::getInstance()->m_iServerTime = 1000000;
    DevaDariviz_GameView::s_createRatePrompt = [] {
        eng::Node* prompt = eng::Node::create();
        prompt->setName("RatePrompt");
        return prompt;
    };
    enter();
    ASSERT_TRUE(pump([] { return resultLayer() != nullptr; }));
    eng::Node* prompt = view()->getChildByName("RatePrompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getLocalZOrder(), 151);
    EXPECT_FALSE(resultLayer()->m_bAutoContinue);
    expectLockHeldByTheResultOnly();
}

// A completion whose tick cannot report (no strips yet, or a daily task already shown as
// complete) still opens its reward, so that the result screen is not held back.
TEST_F(VuduMatchTest, ACompletionWithoutATickToReportStillRewards)
{
    recordRewards();
    ASSERT_NO_FATAL_FAILURE(serveMatch(0));
    enter();
    ASSERT_TRUE(pump([] { return tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0; }));
    TaskFields task;
    task.event = 2;
    task.id = 2;
    task.award = 10;
    std::string done = Task(task);
    view()->HandleOneTaskMsg(&done[0], static_cast<int>(done.size()));
    ASSERT_EQ(rewards.size(), 1u) << "no strip: at once";

    task.event = 1;
    task.dailyId = 9;
    task.dailyKind = 2;
    task.dailyReward = 40;
    task.dailyProgress = 3;
    task.dailyTarget = 3;
    std::string shown = Task(task);
    view()->HandleOneTaskMsg(&shown[0], static_cast<int>(shown.size()));
    ASSERT_NE(view()->GetTaskLayer()->GetDailyStrip()->getChildByName(DevaDariviz_TaskLayer::kRewardButtonName),
              nullptr);
    task.event = 3;
    done = Task(task);
    view()->HandleOneTaskMsg(&done[0], static_cast<int>(done.size()));
    ASSERT_EQ(rewards.size(), 2u) << "ticked already: at once";
    ASSERT_EQ(rewards[1].items.size(), 1u);
    EXPECT_EQ(rewards[1].items[0].m_lPropNum, 40);
    EXPECT_TRUE(GameViewBase::GetLockTally().Balanced());
}

TEST_F(VuduMatchTest, TaskRewardsOnTheLargestBalancesHoldAtTheEndsOfTheirType)
{
    recordRewards();
    ASSERT_NO_FATAL_FAILURE(serveMatch(0));
    enter();
    ASSERT_TRUE(pump([] { return tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0; }));
    QZA_PlayerNode* own = tableModel()->GetClientPlayer(1);
    ASSERT_NE(own, nullptr);
    UserInfoModel* user = UserInfoModel::getInstance();
    for (const auto& c : eng::test::vudu::kRewardBoundCases) {
        SCOPED_TRACE(c.what);
        own->lCoins = c.balance;
        own->lVouchers = c.balance;
        user->m_iVoucher = c.vouchers;
        // Both tasks done: the match task pays coins, the daily one vouchers.
        TaskFields task;
        task.event = 4;
        task.id = 2;
        task.kind = 2;
        task.award = c.award;
        task.dailyKind = 2;
        task.dailyReward = c.award;
        std::string done = Task(task);
        view()->HandleOneTaskMsg(&done[0], static_cast<int>(done.size()));
        EXPECT_EQ(own->lCoins, c.ownAfter);
        EXPECT_EQ(own->lVouchers, c.ownAfter);
        EXPECT_EQ(user->m_iVoucher, c.vouchersAfter);
        host.step(60);
    }
}

// The in-match task counters on the player's own play of the cross 5 (or a draw) at the
// first turn, by task kind.
struct CounterCase {
    int id;
    int param;
    bool draw;
    int progressBefore;
    int progress;
    int best;
};
class TaskCounterTest : public VuduMatchTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(TaskCounterTest, OwnMovesCountForTheTask)
{
    const CounterCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(serveMatch());
    enter();
    ASSERT_TRUE(ownTurn());
    TaskFields task;
    task.event = 1;
    task.id = c.id;
    task.param = static_cast<int8_t>(c.param);
    task.segments = 5;
    std::string shown = Task(task);
    view()->HandleOneTaskMsg(&shown[0], static_cast<int>(shown.size()));
    DevaDariviz_TaskLayer* panel = view()->GetTaskLayer();
    panel->m_iProgress = c.progressBefore;
    if (c.draw)
        view()->CallBackMoCard(0);
    else
        ASSERT_TRUE(tapCard(card(1, 5)));
    EXPECT_EQ(panel->m_iProgress, c.progress);
    EXPECT_EQ(panel->m_iBestStreak, c.best);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TaskCounterTest,
                         ::testing::Values(CounterCase{7, 1, false, 0, 1, 0},  // a cross
                                           CounterCase{7, 0, false, 0, 0, 0},  // not a star
                                           CounterCase{8, 4, false, 0, 1, 0},  // number 5
                                           CounterCase{10, 2, false, 0, 0, 0}, // not a 3
                                           CounterCase{6, -1, false, 0, 1, 0}, // first move of the match
                                           CounterCase{5, -1, false, 1, 2, 0}, // the run goes on
                                           CounterCase{5, -1, true, 2, 0, 2},  // a draw ends the run
                                           CounterCase{3, 1, false, 0, 0, 0})); // not counted

// ---------------------------------------------------------------- hostile messages

namespace {

// What a dropped message must leave as it was.
struct TableSnapshot {
    signed char top, color;
    bool pickTwo;
    int now, last, stage, left, state, lock, otherCards;
    std::vector<signed char> hand, played, received;
    std::size_t results;

    static TableSnapshot take()
    {
        DevaDariviz_TableInfo* t = DevaDariviz_TableInfo::sharedVuduCTableInfo();
        auto* view = static_cast<DevaDariviz_GameView*>(GameSceneBase::m_pGameView);
        DevaDariviz_PlayerInfo* other = view->GetPlayerInfo(t->GetClientPosFormMyServerPos(0));
        return {t->m_cNowCard, t->m_cNowColor, t->m_bPickTwo, t->m_iNowPos, t->m_iLastPos, t->m_iGameStage,
                t->m_iLeftCardNum, t->m_iTableState, GameViewBase::m_iLockMainMsgCount,
                other ? other->GetCardNum() : -1, t->m_vcSelfCards, t->m_vcSendCards, t->m_vcGetCards,
                t->m_vcResult.size()};
    }
    std::string describe() const
    {
        return "top " + std::to_string(top) + " color " + std::to_string(color) + " pick " +
               std::to_string(pickTwo) + " now " + std::to_string(now) + " last " + std::to_string(last) +
               " stage " + std::to_string(stage) + " left " + std::to_string(left) + " state " +
               std::to_string(state) + " lock " + std::to_string(lock) + " other " + std::to_string(otherCards) +
               " hand " + std::to_string(hand.size()) + " played " + std::to_string(played.size()) +
               " received " + std::to_string(received.size()) + " results " + std::to_string(results);
    }
};

std::string Cut(std::string message, std::size_t bytes) { return message.substr(0, message.size() - bytes); }

struct HostileCase {
    const char* name;
    std::string message;
};

std::vector<HostileCase> HostileMessages()
{
    std::string fiveOfTwo = result({{1, {}}, {0, {card(0, 1)}}});
    std::memcpy(&fiveOfTwo[12], "\x05\0\0\0", 4);
    std::string shortEntries = result({{1, {}}, {0, {}}});
    std::memcpy(&shortEntries[16], "\x0a\0\0\0", 4);
    std::string negativeCount = result({});
    std::memcpy(&negativeCount[12], "\xff\xff\xff\xff", 4);
    std::string ownDrawWithoutCards = Draw(1, 0, {card(2, 2), card(2, 3)});
    ownDrawWithoutCards[21] = static_cast<char>(-1);
    std::string drawCountAboveField = Draw(0, 1, {});
    std::memcpy(&drawCountAboveField[28], "\x08\0\0\0", 4);
    std::string playCountAboveField = play(0, 1, card(1, 14), -1, {card(2, 3)});
    std::memcpy(&playCountAboveField[28], "\x06\0\0\0", 4);
    table::Message testCards(DevaDariviz_GameView::kTestCardNotice, 187);
    return {
        {"a play from server seat 7", play(7, 1, card(1, 9))},
        {"a play from seat -1", play(-1, 1, card(1, 9))},
        {"a play naming seat 5 next", play(0, 5, card(1, 9))},
        {"a play of no card", play(0, 1, -1)},
        {"a play asking for shape 9", play(0, 1, kVudu, 9)},
        {"a play with more cards than its field", playCountAboveField},
        {"a play received cards that are none", play(0, 1, card(1, 14), -1, {-1})},
        {"a play one byte short", Cut(play(0, 1, card(1, 9)), 1)},
        {"a draw by server seat 7", Draw(7, 1, {})},
        {"a draw naming seat 4 next", Draw(0, 4, {})},
        {"a draw of more cards than its field", drawCountAboveField},
        {"an own draw of no card", ownDrawWithoutCards},
        {"a draw one byte short", Cut(Draw(0, 1, {}), 1)},
        {"a result of five entries in a frame of two", fiveOfTwo},
        {"a result of entries shorter than an entry", shortEntries},
        {"a result of a negative count", negativeCount},
        {"a result of no entry", result({})},
        {"a result entry of server seat 7", result({{1, {}}, {7, {}}})},
        {"a result one byte short", Cut(result({}), 1)},
        {"a deal of nine players", deal(9, kHand, card(1, 3), 1, 40)},
        {"a deal starting at seat 6", deal(2, kHand, card(1, 3), 6, 40)},
        {"a deal one byte short", Cut(deal(2, kHand, card(1, 3), 1, 40), 1)},
        {"test cards one byte short", testCards},
    };
}

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileMessageTest : public VuduMatchTest, public ::testing::WithParamInterface<HostileCase> {};

} // namespace

// In the middle of a match, while the other seat is to move, a bad message is dropped whole:
// the table, the seats and the message lock stay as they were, and the match goes on.
TEST_P(HostileMessageTest, IsDroppedWholeAndTheMatchGoesOn)
{
    server.main().setScriptFor(
        0, {TcpScriptStep::waitGate("bad"),
            GameTestServer::sendMessages({GetParam().message, table::refreshUser(kOwnId, 4242, 0)}),
            TcpScriptStep::waitGate("good"), GameTestServer::sendMessages({play(0, 1, card(1, 9))})});
    ASSERT_NO_FATAL_FAILURE(serveMatch(0));
    enter();
    ASSERT_TRUE(pump([] { return tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0; }));
    const TableSnapshot before = TableSnapshot::take();
    GameViewBase::ResetLockTally();

    server.main().release("bad");
    ASSERT_TRUE(pump([] { return tableModel()->GetClientPlayer(1)->lCoins == 4242; }))
        << "the message after it is handled; " << TableSnapshot::take().describe();
    const TableSnapshot after = TableSnapshot::take();
    EXPECT_EQ(before.describe(), after.describe());
    EXPECT_EQ(before.hand, after.hand);
    EXPECT_EQ(before.played, after.played);
    EXPECT_TRUE(GameViewBase::GetLockTally().Balanced());
    EXPECT_EQ(resultLayer(), nullptr);

    server.main().release("good");
    ASSERT_TRUE(ownTurn());
    EXPECT_EQ(tableModel()->m_cNowCard, card(1, 9));
    EXPECT_EQ(tableModel()->m_iLastPos, tableModel()->GetClientPosFormMyServerPos(0));
    EXPECT_TRUE(GameViewBase::GetLockTally().Balanced());
}

INSTANTIATE_TEST_SUITE_P(Messages, HostileMessageTest, ::testing::ValuesIn(HostileMessages()),
                         vudutest::caseName<HostileCase>);

// A re-login record with a field out of range rebuilds nothing.
TEST_F(VuduMatchTest, ABadReloginRecordRebuildsNothing)
{
    ASSERT_NO_FATAL_FAILURE(serveMatch(0));
    enter();
    ASSERT_TRUE(pump([] { return tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0; }));
    struct Case {
        const char* name;
        std::size_t offset;
        int32_t value;
        bool byte;
    };
    const Case cases[] = {
        {"turn seat 7", 4, 7, false},         {"last seat 200", 136, 200, false}, {"nine players", 3, 9, true},
        {"shape 6", 1, 6, true},               {"a seat holding 5000 cards", 124, 5000, false},
        {"a negative pile", 12, -3, false},
    };
    const TableSnapshot before = TableSnapshot::take();
    for (const Case& c : cases) {
        table::Message part(0, 140);
        part.i8(0, card(1, 7)).i8(1, -1).i8(3, 2).i32(4, 1).i32(8, 7).i32(12, 30).i32(120, 5).i32(124, 3);
        part.text(16, std::string(52, static_cast<char>(-1))).text(68, std::string(1, card(0, 3)) + '\xff');
        if (c.byte)
            part.i8(c.offset, c.value);
        else
            part.i32(c.offset, c.value);
        std::string bytes = part.bytes();
        view()->PlayerAgainLoginRes(&bytes[0], static_cast<int>(bytes.size()));
        EXPECT_EQ(before.describe(), TableSnapshot::take().describe()) << c.name;
    }
}

namespace {

struct ShakeCase {
    const char* name;
    std::string play;
    int shakes;
};

void PrintTo(const ShakeCase& c, std::ostream* os) { *os << c.name; }

class ShakeTest : public VuduMatchTest, public ::testing::WithParamInterface<ShakeCase> {};

} // namespace

// A hold on, a suspension and a general market from the other seat shake the table once when
// their effect hits; other cards do not.
TEST_P(ShakeTest, SpecialCardsShakeTheTable)
{
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("play"), GameTestServer::sendMessages({GetParam().play})});
    ASSERT_NO_FATAL_FAILURE(serveMatch(0));
    enter();
    ASSERT_TRUE(pump([] { return tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0; }));
    eng::test::LogRecorder log;
    const auto card = static_cast<signed char>(GetParam().play[20]);
    server.main().release("play");
    ASSERT_TRUE(pump([card] {
        return tableModel()->m_cNowCard == card && GameViewBase::m_iLockMainMsgCount == 0 &&
               view()->GetQueuedMsgCount() == 0;
    }));
    host.step(5);
    EXPECT_EQ(log.count("PlayShakeScreen"), GetParam().shakes);
}

INSTANTIATE_TEST_SUITE_P(Cards, ShakeTest,
                         ::testing::Values(ShakeCase{"hold on", play(0, 1, card(1, 1)), 1},
                                           ShakeCase{"suspension", play(0, 1, card(1, 8)), 1},
                                           ShakeCase{"general market", play(0, 1, card(1, 14), -1, {card(2, 3)}), 1},
                                           ShakeCase{"pick two", play(0, 1, card(1, 2)), 0},
                                           ShakeCase{"a plain card", play(0, 1, card(1, 9)), 0}));

// ---------------------------------------------------------------- the hostile round

namespace {

using eng::test::HostileMessage;
using eng::test::HostileRound;

// The re-login reply for table `tableNumber`: the cross 7 on the table, the player to move
// with a star 3 and a cross 9.
std::string Relogin(int tableNumber)
{
    table::Message part(0, 140);
    part.i8(0, card(1, 7)).i8(1, -1).i8(3, 2).i32(4, 1).i32(8, 7).i32(12, 30).i32(120, 5).i32(124, 3).i32(136, 0);
    part.text(16, std::string(1, card(1, 7)) + std::string(51, static_cast<char>(-1)));
    part.text(68, std::string{card(0, 3), card(1, 9)} + std::string(50, static_cast<char>(-1)));
    return table::relogin(tableNumber, QZA_TableInfo::TABLE_PLAYING, part.bytes());
}

std::string TestCards()
{
    table::Message cards(DevaDariviz_GameView::kTestCardNotice, 188);
    cards.text(28, std::string(160, static_cast<char>(-1))).i8(28, card(0, 5));
    return cards;
}

// Every match message, with where its counts, seats and indexes sit (the re-login part
// starts at 24 of its reply).
std::vector<HostileMessage> MatchMessages()
{
    const std::string outcome = result({{1, {}}, {0, {card(0, 1)}}});
    return {
        vuduhostile::deal(deal(2, kHand, card(1, 3), 1, 40)),
        vuduhostile::draw("the other's draw", Draw(0, 1, {card(2, 2)})).count(28, 4, 7, 21, 1),
        vuduhostile::draw("an own draw", Draw(1, 0, {card(2, 2), card(2, 3)})).count(28, 4, 7, 21, 1),
        vuduhostile::play("a play", play(0, 1, card(1, 9))),
        vuduhostile::play("a general market", play(0, 1, card(1, 14), -1, {card(2, 3)})),
        vuduhostile::play("an own echo", play(1, 0, card(1, 3))),
        HostileMessage("result", outcome).count(12, 4, 4, 20, 68).seat(20, 4).seat(88, 4),
        HostileMessage("test cards", TestCards()),
        // Another table's number: a bad game part must not bring it in either.
        HostileMessage("relogin", Relogin(8))
            .index(25, 1, 5, {-1})
            .count(27, 1, 4)
            .seat(28, 4, {-1})
            .count(144, 4, 108)
            .count(156, 4, 108)
            .seat(160, 4, {-1}),
    };
}

class VuduHostileRoundTest : public VuduMatchTest {
protected:
    void enterOthersTurn()
    {
        ASSERT_NO_FATAL_FAILURE(serveMatch(0));
        server.main().setScript({TcpScriptStep::feed()});
        enter();
        ASSERT_TRUE(pump([] { return tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0; }));
        GameViewBase::ResetLockTally();
        round = std::make_unique<HostileRound>(server, client());
    }

    eng::test::HostileClient client()
    {
        return vuduhostile::matchClient<DevaDariviz_GameView, DevaDariviz_TableInfo>(
            host, later, server, [] { return view(); }, [] { return tableModel(); },
            [] {
                const DevaDariviz_TableInfo* t = tableModel();
                return "stage " + std::to_string(t->m_iGameStage) + " pick " + std::to_string(t->m_bPickTwo) + '\n';
            },
            [](int tableNumber) {
                return std::vector<std::string>{table::playerInfo(own()), table::playerInfo(robot()),
                                                Relogin(tableNumber)};
            });
    }

    std::unique_ptr<HostileRound> round;
};

} // namespace

// While the other seat is to move, every bad variant of every match message is dropped whole:
// the table, the seats and the screen stay, the lock stays down; a play afterwards is applied.
TEST_F(VuduHostileRoundTest, BadMatchMessagesChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(enterOthersTurn());
    for (const HostileMessage& message : MatchMessages())
        round->sendBadVariants(message);
    for (const HostileMessage& message : vuduhostile::frameMessages(robot()))
        round->sendBadVariants(message);
    EXPECT_TRUE(view()->IsMainSocketConnect());
    EXPECT_TRUE(GameViewBase::GetLockTally().Balanced());

    ASSERT_TRUE(round->sendWhole(play(0, 1, card(1, 9))));
    ASSERT_TRUE(ownTurn());
    EXPECT_EQ(tableModel()->m_cNowCard, card(1, 9));
    EXPECT_EQ(tableModel()->m_iLastPos, tableModel()->GetClientPosFormMyServerPos(0));
    EXPECT_TRUE(GameViewBase::GetLockTally().Balanced());
}

// A play sent one byte a read is applied once; a frame above the limit, one of 64 KiB and one
// cut by a disconnect each end the connection with nothing applied, and the re-login brings
// the match back.
TEST_F(VuduHostileRoundTest, BadFramesEndInTheReconnect)
{
    ASSERT_NO_FATAL_FAILURE(enterOthersTurn());
    vuduhostile::sendBadFrames(
        *round, server, play(0, 1, card(1, 9)), [] { return tableModel()->m_cNowCard == card(1, 9); },
        [this] { return ownTurn(); }, play(0, 1, card(1, 10)));
    EXPECT_EQ(tableModel()->m_cNowCard, card(1, 7)) << "the re-login's table card";
    EXPECT_EQ(tableModel()->m_vcSelfCards, (std::vector<signed char>{card(1, 9), card(0, 3)}));

    // Play goes on over the last connection.
    ASSERT_TRUE(ownTurn());
    ASSERT_TRUE(tapCard(card(1, 9)));
    ASSERT_TRUE(pump([&] { return !sent(DevaDariviz_GameView::kSendCardReq).empty(); }));
    EXPECT_EQ(static_cast<signed char>(sent(DevaDariviz_GameView::kSendCardReq).back()[12]), card(1, 9));
}

// The other seat's last card: nobody moves next, so the card lands without its fly-in report
// and takes effect half a second after it has landed.
TEST_F(VuduMatchTest, TheOtherSeatsLastCardPausesBeforeTheMatchEnds)
{
    ASSERT_NO_FATAL_FAILURE(serveMatch());
    server.setReplies(DevaDariviz_GameView::kSendCardReq, {play(1, 0, card(1, 5)), play(0, -1, card(1, 6))});
    enter();
    ASSERT_TRUE(ownTurn());
    ASSERT_TRUE(tapCard(card(1, 5)));
    ASSERT_TRUE(pump([] { return tableModel()->m_iLastPos == 0 && tableModel()->m_cNowCard == card(1, 6); }));
    EXPECT_EQ(tableModel()->m_iNowPos, -1);
    // The card from the top lands after 4/15 s and 0.2 s.
    host.stepSeconds(0.7);
    EXPECT_NE(tableModel()->m_iGameStage, 7) << "the match ends only after the pause";
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1);
    host.stepSeconds(0.4);
    EXPECT_EQ(tableModel()->m_iGameStage, 7);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

// The turn runs out while the shape chooser is open: the chooser takes a shape as a tap would,
// the play goes out with it, and the chooser leaves after its own animation.
TEST_F(VuduMatchTest, ATimeOutInTheShapeChooserTapsAShape)
{
    ASSERT_NO_FATAL_FAILURE(serveMatch());
    enter();
    ASSERT_TRUE(ownTurn());
    ASSERT_TRUE(tapCard(kVudu));
    ASSERT_TRUE(pump([] { return view()->getChildByName("SelectColorLayer") != nullptr; }));
    EXPECT_TRUE(sent(DevaDariviz_GameView::kSendCardReq).empty());
    for (int frame = 0; frame < 600 && sent(DevaDariviz_GameView::kSendCardReq).empty(); ++frame)
        host.step();
    ASSERT_EQ(sent(DevaDariviz_GameView::kSendCardReq).size(), 1u) << "the five seconds ran out";
    const int shape = sent(DevaDariviz_GameView::kSendCardReq)[0][13];
    EXPECT_GE(shape, 0);
    EXPECT_LE(shape, 4);
    eng::Node* chooser = view()->getChildByName("SelectColorLayer");
    ASSERT_NE(chooser, nullptr) << "it plays its way out first";
    auto* shapes = dynamic_cast<eng::spine::SkeletonAnimation*>(chooser->getChildByName("selectAni"));
    ASSERT_NE(shapes, nullptr);
    ASSERT_NE(shapes->getCurrent(0), nullptr);
    EXPECT_EQ(shapes->getCurrent(0)->getAnimationName().rfind("out", 0), 0u);
    ASSERT_TRUE(pump([] { return view()->getChildByName("SelectColorLayer") == nullptr; }));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

// ---------------------------------------------------------------- test cards

namespace {

struct TestCardCase {
    const char* name;
    int env;
    bool debug;
    bool debugTable;
};

void PrintTo(const TestCardCase& c, std::ostream* os) { *os << c.name; }

class TestCardsTest : public VuduMatchTest, public ::testing::WithParamInterface<TestCardCase> {
protected:
    ~TestCardsTest() override { TKDebugSetting::SetOn(false); }
};

} // namespace

// The server's test cards, their request and the test buttons belong to the test environment's
// debug tables: in release, or without the debug setting, the buttons are gone, the request
// stays home and test cards from the server show nothing.
TEST_P(TestCardsTest, TheServersTestCardsNeedADebugTable)
{
    BaseLogic::getInstance()->setEnv(GetParam().env);
    TKDebugSetting::SetOn(GetParam().debug);
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("cards"),
                                   GameTestServer::sendMessages({TestCards(), table::refreshUser(kOwnId, 4242, 0)})});
    ASSERT_NO_FATAL_FAILURE(serveMatch(0));
    enter();
    ASSERT_TRUE(pump([] { return tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0; }));
    const std::size_t buttons = GetParam().debugTable ? 1 : 0;
    EXPECT_EQ(eng::test::findAll(view(), "btnTest").size(), buttons);
    EXPECT_EQ(eng::test::findAll(view(), "btnTest2").size(), buttons);

    tableModel()->m_bTestCard = true;
    view()->GetTestCard();
    server.main().release("cards");
    ASSERT_TRUE(pump([] { return tableModel()->GetClientPlayer(1)->lCoins == 4242; }));
    EXPECT_EQ(sent(DevaDariviz_GameView::kTestCardReq).size(), buttons);
    DevaDariviz_PlayerInfo* robotSeat = view()->GetPlayerInfo(tableModel()->GetClientPosFormMyServerPos(0));
    ASSERT_NE(robotSeat, nullptr);
    ASSERT_NE(robotSeat->GetTestCardNode(), nullptr);
    EXPECT_EQ(robotSeat->GetTestCardNode()->getChildrenCount(), buttons) << "the robot's star 5 face up";
}

INSTANTIATE_TEST_SUITE_P(Tables, TestCardsTest,
                         ::testing::Values(TestCardCase{"release with the debug setting", 1, true, false},
                                           TestCardCase{"test without the debug setting", 0, false, false},
                                           TestCardCase{"test with the debug setting", 0, true, true}),
                         vudutest::caseName<TestCardCase>);
