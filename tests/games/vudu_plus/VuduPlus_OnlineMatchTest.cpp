#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/Recorders.h"
#include "VuduPlusLayerFixture.h"
#include "VuduPlusMatchFixture.h"

using namespace vuduplusmatch;

namespace {

// The index of the first log line holding the fragment, -1 for none.
long firstLine(const eng::test::LogRecorder& log, const std::string& fragment)
{
    const std::vector<std::string> lines = log.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(fragment) != std::string::npos)
            return static_cast<long>(i);
    return -1;
}

std::string report(int id, int state)
{
    return "CallBackGameAni iAniID[" + std::to_string(id) + "] state[" + std::to_string(state) + "]";
}

msg::ResultEntry entry(uint32_t seat, int sortValue, int64_t won, const msg::Cards& cards)
{
    msg::ResultEntry e;
    e.seat = seat;
    e.sortValue = sortValue;
    e.winCoins = won;
    e.coins = 10000 + won;
    e.cards = cards;
    return e;
}

class VuduPlusOnlineMatchTest : public VuduPlusMatchFixture {};

} // namespace

// Two games at one table of four: seated and dealt; a hold on, a pick two that the next seat
// draws, a reverse, another seat's VUDU with its shape, a bomb whose draw notice waits for the
// blow, the own VUDU with its shape chosen on the shape layer that takes every square with it
// (gold VUDU) and clears the hand, the result; then the next game: a general market with two
// cards left in the pile ends it. Server messages wait behind the lock until each chain's last
// report; every raise but the result's is released.
TEST_F(VuduPlusOnlineMatchTest, AWholeOnlineMatch)
{
    eng::test::LogRecorder log;
    const signed char cross1 = Card(kCross, 1), cross2 = Card(kCross, 2), cross7 = Card(kCross, 7);
    const signed char circle9 = Card(kCircle, 9), circle4 = Card(kCircle, 4);
    const msg::Cards squares = {Card(kSquare, 11), Card(kSquare, 10), Card(kSquare, 6), Card(kSquare, 5)};
    msg::Cards own = {cross1, cross2, circle9, kVudu};
    own.insert(own.end(), squares.begin(), squares.end());

    msg::Play bomb;
    bomb.seat = 2;
    bomb.next = 3;
    bomb.card = kBomb;
    bomb.direction = 1;
    bomb.bombArmed = true;
    msg::Result game1;
    game1.entries = {entry(1, 1, 900, {}), entry(0, 0, -300, {Card(kStar, 3), Card(kStar, 4)}),
                     entry(2, 0, -300, {Card(kTriangle, 8)}), entry(3, 0, -300, {})};
    game1.allClear = 1;
    game1.amount = 900;
    msg::Result game2;
    game2.entries = {entry(0, 1, 300, {}), entry(1, 0, -300, {Card(kStar, 2)})};
    server.main().setScriptFor(
        0, {TcpScriptStep::waitGate("reverse"), GameTestServer::sendMessages({msg::play(3, 0, cross7, 255, 1)}),
            TcpScriptStep::waitGate("vudu"),
            GameTestServer::sendMessages({msg::play(0, 1, kOtherVudu, kCircle, 1)}),
            TcpScriptStep::waitGate("bomb"),
            GameTestServer::sendMessages({msg::play(bomb), msg::drawHidden(3, 0, 1), msg::play(0, 1, circle4, 255, 1)}),
            TcpScriptStep::waitGate("result2"), GameTestServer::sendMessages({msg::result(game2)})});
    ASSERT_NO_FATAL_FAILURE(serveTable({0, 2, 3}, msg::deal(4, own, Card(kCross, 3), 1, 40, 0)));
    enter();

    // Seated, ready, dealt: the player moves first.
    ASSERT_TRUE(settledOn(1));
    EXPECT_EQ(sent(QZA_GameView::kSitDownReq).size(), 1u);
    EXPECT_EQ(sent(QZA_GameView::kReadyReq).size(), 1u);
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    EXPECT_EQ(hand(), (std::vector<signed char>{kVudu, circle9, squares[0], squares[1], squares[2], squares[3], cross2,
                                                cross1}));
    EXPECT_EQ(view()->GetHandLayer()->GetHandCardSize(), 8);
    for (int seat : {0, 2, 3})
        EXPECT_EQ(cardsOf(seat), 8) << seat;
    ASSERT_NE(view()->GetDirectionHolder(), nullptr);
    EXPECT_TRUE(view()->GetDirectionHolder()->isVisible());
    EXPECT_FLOAT_EQ(view()->GetDirectionHolder()->getScaleX(), 1.0f);
    eng::Node* ring = view()->GetDirectionHolder()->getChildByName(VuduPlus_GameView::kDirectionName);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(vuduplayers::currentAnimation(ring), "quan_idle") << "appeared, then idles";
    expectLockBalanced();

    // A hold on: the player moves again once the server has echoed it.
    server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(1, 1, cross1)});
    ASSERT_TRUE(tapCard(cross1));
    ASSERT_EQ(sent(VUDUP_MSG_SEND_CARD_REQ).size(), 1u);
    EXPECT_EQ(static_cast<signed char>(sent(VUDUP_MSG_SEND_CARD_REQ)[0][12]), cross1);
    EXPECT_EQ(static_cast<uint8_t>(sent(VUDUP_MSG_SEND_CARD_REQ)[0][13]), 255);
    ASSERT_TRUE(settledOn(1));
    EXPECT_EQ(model()->m_cNowCard, cross1);
    EXPECT_GE(firstLine(log, report(ns_vudu_plus::VUDUP_GAME_ANI_EFFECT_1, 0)), 0) << "the hold on hit";
    expectLockBalanced();

    // A pick two: the echo and the next seat's draw of two wait until the mark is on the table.
    heldBehindLock = false;
    msg::Play pickTwo;
    pickTwo.seat = 1;
    pickTwo.next = 0;
    pickTwo.card = cross2;
    pickTwo.pickTwo = 2;
    server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(pickTwo), msg::drawHidden(0, 3, 2)});
    ASSERT_TRUE(tapCard(cross2));
    ASSERT_TRUE(settledOn(3));
    EXPECT_TRUE(heldBehindLock) << "the echo waited for the pick-two chain";
    EXPECT_EQ(model()->m_cPickTwo, 0) << "answered by the draw";
    EXPECT_EQ(cardsOf(0), 10);
    EXPECT_LT(firstLine(log, report(ns_vudu_plus::VUDUP_GAME_ANI_EFFECT_2, 0)),
              firstLine(log, " HandleSendCardNotice  iNowPos = [0]"));
    expectLockBalanced();

    // The reverse turns the ring.
    server.main().release("reverse");
    ASSERT_TRUE(settledOn(0));
    EXPECT_EQ(model()->m_iDirection, 1);
    EXPECT_FLOAT_EQ(view()->GetDirectionHolder()->getScaleX(), -1.0f);
    EXPECT_EQ(cardsOf(3), 7);
    EXPECT_GE(firstLine(log, report(ns_vudu_plus::VUDUP_GAME_ANI_EFFECT_7, 0)), 0);
    expectLockBalanced();

    // Another seat's VUDU names a circle; the player has a circle to answer.
    server.main().release("vudu");
    ASSERT_TRUE(settledOn(1));
    EXPECT_EQ(model()->m_cNowCard, kOtherVudu);
    EXPECT_EQ(model()->m_cNowColor, kCircle);
    EXPECT_GE(firstLine(log, report(ns_vudu_plus::VUDUP_GAME_ANI_EFFECT_VUDU, -1)), 0);
    server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(1, 2, circle9, 255, 1)});
    ASSERT_TRUE(tapCard(circle9));
    ASSERT_TRUE(settledOn(2));
    expectLockBalanced();

    // A bomb; the next seat's draw notice is shown only after the bomb has blown.
    log.clear();
    server.main().release("bomb");
    ASSERT_TRUE(settledOn(1));
    const long blown = firstLine(log, report(ns_vudu_plus::VUDUP_GAME_ANI_BOMB_BLOW, 0));
    const long drawn = firstLine(log, " HandleGetCardNotice  iNowPos = [0]");
    ASSERT_GE(blown, 0);
    EXPECT_LT(blown, drawn);
    EXPECT_LT(firstLine(log, report(ns_vudu_plus::VUDUP_GAME_ANI_EFFECT_BOMB, 0)), blown) << "laid before it blew";
    EXPECT_EQ(model()->m_cBombArmed, 0);
    EXPECT_FALSE(view()->GetTableCardLayer()->CheckBombCard());
    EXPECT_EQ(cardsOf(3), 8);
    EXPECT_EQ(model()->m_cNowCard, circle4);
    expectLockBalanced();

    // The own VUDU with four squares left: nothing goes out before the shape; the square takes
    // every square with it and clears the hand.
    msg::Play gold;
    gold.seat = 1;
    gold.next = kNobody;
    gold.card = kVudu;
    gold.shape = kSquare;
    gold.gold = squares;
    server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(gold), msg::result(game1)});
    ASSERT_TRUE(tapCard(kVudu));
    ASSERT_TRUE(pump([] { return view()->getChildByName(VuduPlus_GameView::kSelectName) != nullptr; }));
    EXPECT_EQ(sent(VUDUP_MSG_SEND_CARD_REQ).size(), 3u) << "nothing sent before the shape";
    EXPECT_EQ(model()->m_iGameState, ns_vudu_plus::VUDUP_STATE_CHOOSE_SHAPE);
    EXPECT_EQ(view()->getChildByName(VuduPlus_GameView::kSelectName)->getLocalZOrder(), VuduPlus_GameView::kSelectZ);
    ASSERT_TRUE(host.tapNode(std::string(VuduPlus_GameView::kSelectName) + "/btnColor_0", view()));
    ASSERT_TRUE(pump([&] { return sent(VUDUP_MSG_SEND_CARD_REQ).size() == 4u; }));
    EXPECT_EQ(static_cast<signed char>(sent(VUDUP_MSG_SEND_CARD_REQ)[3][12]), kVudu);
    EXPECT_EQ(static_cast<uint8_t>(sent(VUDUP_MSG_SEND_CARD_REQ)[3][13]), kSquare);

    // The result: the others' cards are shown, then the result screen opens once.
    ASSERT_TRUE(pump([&] { return resultScreens > 0; }));
    host.step(30);
    EXPECT_EQ(resultScreens, 1);
    EXPECT_TRUE(hand().empty());
    EXPECT_GE(firstLine(log, "ALLCLEAR ANI PlayerPos:1"), 0);
    EXPECT_LT(firstLine(log, report(ns_vudu_plus::VUDUP_GAME_ANI_ALL_CLEAR, 1)), firstLine(log, "ShowGameResult"))
        << "the result waited for the all clear";
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_RESULT);
    EXPECT_EQ(model()->m_cResultFlag, 1);
    EXPECT_EQ(model()->m_iResultAmount, 900);
    ASSERT_EQ(model()->m_vcResult.size(), 4u);
    EXPECT_EQ(model()->m_vcResult[0].uSeat, 1u) << "the winner first";
    EXPECT_EQ(model()->GetClientPlayer(1)->iWinNum, 1);
    EXPECT_NE(view()->getChildByName(VuduPlus_GameView::kResultLayerName), nullptr);
    EXPECT_EQ(view()->getChildByName(VuduPlus_GameView::kResultLayerName)->getLocalZOrder(),
              VuduPlus_GameView::kResultZ);
    EXPECT_TRUE(view()->GetResultCountdown());
    EXPECT_FALSE(view()->GetDirectionHolder()->isVisible());
    EXPECT_EQ(view()->GetPlayerInfo(0), nullptr) << "the other seats' widgets go with the result";
    expectLockBalanced(1);

    // The next game: the general market with two cards left: two seats draw, the pile ends.
    GameViewBase::ResetLockTally();
    const signed char market = Card(kCross, 14);
    server.setReplies(QZA_GameView::kReadyReq,
                      {msg::deal(4, {market, Card(kCross, 5), Card(kStar, 2)}, Card(kCross, 3), 1, 2, 0)});
    server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(1, kNobody, market)});
    const std::size_t sits = sent(QZA_GameView::kSitDownReq).size();
    view()->CallBackContinue();
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0) << "the next game lets the table go";
    ASSERT_TRUE(pump([&] { return sent(QZA_GameView::kSitDownReq).size() == sits + 1; }));
    ASSERT_TRUE(settledOn(1));
    EXPECT_EQ(view()->getChildByName(VuduPlus_GameView::kResultLayerName), nullptr) << "the last result went";
    EXPECT_EQ(model()->m_iLeftCardNum, 2);
    EXPECT_EQ(model()->m_cResultShown, 0);
    ASSERT_TRUE(tapCard(market));
    ASSERT_TRUE(settledOver());
    EXPECT_EQ(model()->m_iGameState, ns_vudu_plus::VUDUP_STATE_OVER);
    EXPECT_EQ(model()->m_iLeftCardNum, 0);
    EXPECT_EQ(cardsOf(0), 4) << "the first seat after the player draws";
    EXPECT_EQ(cardsOf(3), 4);
    EXPECT_EQ(cardsOf(2), 3) << "nothing left for the third";
    EXPECT_EQ(hand().size(), 2u);
    expectLockBalanced();

    server.main().release("result2");
    ASSERT_TRUE(pump([&] { return resultScreens == 2; }));
    EXPECT_FALSE(model()->GetClientPlayer(1) == nullptr);
    expectLockBalanced(1);
}
