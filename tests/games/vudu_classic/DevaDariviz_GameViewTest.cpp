#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "games/table_frame/QZChatData.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_SelfHandCard.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "lobby/LobbyServices.h"
#include "scene/QZSpineCache.h"
#include "support/GameTestServer.h"
#include "support/TableMessages.h"
#include "tests/scene/SceneFixture.h"

using eng::test::AuthenAnswer;
using eng::test::GameTestServer;
using eng::test::TcpScriptStep;
using eng::test::gameMessageId;
using ns_vudu_classic::DevaDariviz_GameView;
using ns_vudu_classic::DevaDariviz_TableInfo;
namespace table = eng::test::table;

namespace {

constexpr int kOwnId = 4711;
constexpr int kRobotId = 815;
constexpr signed char kVudu = 70;

signed char Card(int shape, int number) { return static_cast<signed char>(shape * 14 + number - 1); }

const std::vector<signed char> kHand = {Card(0, 3), Card(1, 5), kVudu, Card(3, 7)};

// Messages of the Vudu game server. Seats are server seats: the player sits on 1, the other on 0.
std::string Deal(int players, const std::vector<signed char>& hand, signed char top, int first, int left)
{
    table::Message message(DevaDariviz_GameView::kDealCardNotice, 88);
    message.i32(12, players);
    std::string cards(56, static_cast<char>(-1));
    std::copy(hand.begin(), hand.end(), cards.begin());
    message.text(16, cards).i32(72, static_cast<int>(hand.size())).i8(76, top).i32(80, first).i32(84, left);
    return message;
}

std::string Draw(int seat, int next, const std::vector<signed char>& cards)
{
    table::Message message(DevaDariviz_GameView::kGetCardNotice, 32);
    message.i32(12, seat).i32(16, next).text(21, std::string(cards.begin(), cards.end()))
        .i32(28, static_cast<int>(cards.size()));
    return message;
}

std::string Play(int seat, int next, signed char card, int shape = -1, const std::vector<signed char>& extra = {})
{
    table::Message message(DevaDariviz_GameView::kSendCardNotice, 32);
    std::string cards(5, static_cast<char>(-1));
    std::copy(extra.begin(), extra.end(), cards.begin());
    message.i32(12, seat).i32(16, next).i8(20, card).i8(21, shape).text(23, cards)
        .i32(28, static_cast<int>(extra.size()));
    return message;
}

std::string Result(const std::vector<std::pair<int, std::vector<signed char>>>& seatsAndHands)
{
    table::Message message(DevaDariviz_GameView::kResultNotice, 20);
    message.i32(12, static_cast<int>(seatsAndHands.size())).i32(16, 68);
    int rank = 1;
    for (const auto& entry : seatsAndHands) {
        table::Message item(0, 68);
        std::string cards(40, static_cast<char>(-1));
        std::copy(entry.second.begin(), entry.second.end(), cards.begin());
        item.i32(0, entry.first).i32(8, rank).i64(12, rank == 1 ? 900 : -900).i64(20, rank == 1 ? 10900 : 9100)
            .text(28, cards);
        message.append(item.bytes());
        ++rank;
    }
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
        GameSceneBase::g_szBaseText.assign(60, std::string());
        UserInfoModel::getInstance()->m_iUserID = kOwnId;
        UserInfoModel::getInstance()->m_lCoins = 10000;
        UserInfoModel::getInstance()->m_iAllGameNum = 3;
    }
    ~VuduMatchTest() override
    {
        GameViewBase::m_iLockMainMsgCount = 0;
        QZChatData::DestroyInstance();
        UserInfoModel::destroyInstance();
        GameConfModel::destroyInstance();
        HttpMgr::destroyInstance();
        QZOsApiBase::destroyInstance();
        QZSpineCache::destroyInstance();
        QZA_TableInfo::DestroyInstance();
        LobbyServices::Reset();
    }

    void enter()
    {
        GameScene* scene = GameScene::create();
        eng::Director::getInstance()->replaceScene(scene);
        host.step();
        scene->GetUserLoginData().iEnterGameID = DevaDariviz_GameView::kGameId;
        GlobalInfo& info = GameViewBase::m_GlobalInfo;
        info.m_iUserID = kOwnId;
        info.m_iGameType = 0;
        info.m_iEnterGameID = DevaDariviz_GameView::kGameId;
        std::strcpy(info.m_szServerIP, "127.0.0.1");
        info.m_iServerPort = server.port();
        later.calls.clear();
        scene->CreateGameView(DevaDariviz_GameView::kGameId);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
    }

    // A table of two (the player on server seat 1, a robot on 0) that deals at the ready.
    void serveMatch(int firstSeat = 1)
    {
        AuthenAnswer answer;
        answer.result = 0;
        answer.userId = kOwnId;
        answer.serverId = 30;
        server.setAuthenAnswer(answer);
        table::TableInfo info;
        info.minPlayers = 2;
        info.startTime = 0;
        info.turnTime = 10;
        server.setReplies(GameTestServer::kAuthenReq, {table::tableInfo(info)});
        server.setReplies(QZA_GameView::kSitDownReq,
                          {table::sitDownRes(0, 0, 7), table::playerInfo(own()), table::playerInfo(robot())});
        server.setReplies(QZA_GameView::kReadyReq, {Deal(2, kHand, Card(1, 3), firstSeat, 40)});
        ASSERT_TRUE(server.start());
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
    EXPECT_EQ(tableModel()->m_cNowCard, Card(1, 3));
    EXPECT_EQ(tableModel()->m_vcSelfCards, (std::vector<signed char>{kVudu, Card(3, 7), Card(1, 5), Card(0, 3)}));
    EXPECT_EQ(tableModel()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);

    // The cross 5 on the cross 3; the other seat answers with a pick two.
    server.setReplies(DevaDariviz_GameView::kSendCardReq, {Play(1, 0, Card(1, 5)), Play(0, 1, Card(2, 2))});
    server.setReplies(DevaDariviz_GameView::kGetCardReq, {Draw(1, 0, {Card(4, 4), Card(4, 5)}), Draw(0, 1, {})});
    ASSERT_TRUE(tapCard(Card(1, 5)));
    ASSERT_TRUE(pump([&] { return !sent(DevaDariviz_GameView::kSendCardReq).empty(); }));
    EXPECT_EQ(static_cast<signed char>(sent(DevaDariviz_GameView::kSendCardReq)[0][12]), Card(1, 5));
    EXPECT_EQ(static_cast<signed char>(sent(DevaDariviz_GameView::kSendCardReq)[0][13]), -1);

    // Nothing answers a pick two in the hand: the two cards are drawn at once.
    ASSERT_TRUE(pump([&] { return sent(DevaDariviz_GameView::kGetCardReq).size() == 1; }));
    ASSERT_TRUE(ownTurn());
    EXPECT_FALSE(tableModel()->m_bPickTwo);
    EXPECT_EQ(tableModel()->m_vcSelfCards.size(), 5u);

    // The turn runs out: the player draws and the table plays for him until he taps the mask.
    server.setReplies(DevaDariviz_GameView::kGetCardReq, {Draw(1, 0, {Card(2, 7)}), Draw(0, 1, {})});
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
                      {Play(1, 0, kVudu, 3), Result({{1, {}}, {0, {Card(0, 1), Card(0, 2)}}})});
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

    // The result: the others' cards are shown, then the result opens once.
    ASSERT_TRUE(pump([] { return tableModel()->m_bResultShown; }));
    EXPECT_EQ(tableModel()->m_iTableState, QZA_TableInfo::TABLE_RESULT);
    ASSERT_EQ(tableModel()->m_vcResult.size(), 2u);
    EXPECT_EQ(tableModel()->GetClientPlayer(1)->iWinNum, 1);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 1) << "the result holds the table";
    const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
    EXPECT_EQ(tally.raised, tally.released + 1) << tally.raised << " raised, " << tally.released << " released";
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
    part.i8(12, Card(1, 7)).i8(13, -1).i8(14, 0).i8(15, 2).i32(16, 1).i32(20, 7).i32(24, 30);
    std::string played(52, static_cast<char>(-1));
    played[0] = Card(1, 3);
    played[1] = Card(1, 7);
    std::string held(52, static_cast<char>(-1));
    held[0] = Card(0, 3);
    held[1] = Card(1, 9);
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

    ASSERT_TRUE(pump([] { return tableModel()->m_cNowCard == Card(1, 7); }));
    ASSERT_TRUE(ownTurn());
    EXPECT_EQ(tableModel()->m_vcSelfCards, (std::vector<signed char>{kVudu, Card(1, 9), Card(0, 3)}));
    EXPECT_EQ(tableModel()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    EXPECT_EQ(view()->GetHandLayer()->GetCards().size(), 3u);
    EXPECT_EQ(tableModel()->m_iLeftCardNum, 30);
    EXPECT_EQ(sent(GameTestServer::kAuthenReq).size(), 2u) << "once more after the drop";

    // Play goes on over the new connection.
    server.setReplies(DevaDariviz_GameView::kSendCardReq, {Play(1, 0, Card(1, 9))});
    ASSERT_TRUE(tapCard(Card(1, 9)));
    ASSERT_TRUE(pump([&] { return !sent(DevaDariviz_GameView::kSendCardReq).empty(); }));
    EXPECT_EQ(static_cast<signed char>(sent(DevaDariviz_GameView::kSendCardReq).back()[12]), Card(1, 9));
}

// The other seat plays a general market: the card the server names for the player lands in the
// own hand after the effect, and the lock is let go by that landing.
TEST_F(VuduMatchTest, AGeneralMarketFromTheOtherSeatHandsTheOwnCard)
{
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("market"),
                                   GameTestServer::sendMessages({Play(0, 1, Card(1, 14), -1, {Card(2, 3)})})});
    ASSERT_NO_FATAL_FAILURE(serveMatch(0));
    enter();
    ASSERT_TRUE(pump([] {
        return tableModel()->m_iNowPos == 0 && tableModel()->m_iGameStage == 6 && GameViewBase::m_iLockMainMsgCount == 0;
    }));
    GameViewBase::ResetLockTally();
    server.main().release("market");
    ASSERT_TRUE(ownTurn());
    EXPECT_NE(std::find(tableModel()->m_vcSelfCards.begin(), tableModel()->m_vcSelfCards.end(), Card(2, 3)),
              tableModel()->m_vcSelfCards.end());
    EXPECT_EQ(tableModel()->m_vcSelfCards.size(), kHand.size() + 1);
    EXPECT_TRUE(tableModel()->m_vcGetCards.empty());
    EXPECT_EQ(tableModel()->m_cNowCard, Card(1, 14));
    EXPECT_TRUE(GameViewBase::GetLockTally().Balanced());
}
