#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseLogicServices.h"
#include "framework/TKDebugSetting.h"
#include "games/vudu_plus/VuduPlus_AutoLayer.h"
#include "games/vudu_plus/VuduPlus_Card.h"
#include "games/vudu_plus/VuduPlus_EffectLayer.h"
#include "games/vudu_plus/VuduPlus_TaskLayer.h"
#include "support/VuduMessages.h"
#include "support/Recorders.h"
#include "VuduPlusMatchFixture.h"

using namespace vuduplusmatch;

namespace {

class VuduPlusGameViewTest : public VuduPlusMatchFixture {
protected:
    // A table of two (the other player on server seat 0) dealt with `own`, the cross 3 on top.
    void dealTwo(const msg::Cards& own, uint32_t first, int left = 40)
    {
        ASSERT_NO_FATAL_FAILURE(serveTable({0}, msg::deal(2, own, Card(kCross, 3), first, left, 0)));
        enter();
    }
    // Feeds a server message as the queue would release it.
    static void feed(std::string message)
    {
        view()->CallBackHandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
    }
};

} // namespace

// The factory makes the view of game 101: game version 5 in the authentication, four seats, the
// layout with the stake text, the game layers at their z-orders and the hidden guide mask.
TEST_F(VuduPlusGameViewTest, TheFactoryMakesTheViewWithItsLayoutAndLayers)
{
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    ASSERT_FALSE(sent(GameTestServer::kAuthenReq).empty());
    EXPECT_EQ(sent(GameTestServer::kAuthenReq)[0][64], VuduPlus_GameView::kGameVersion);
    EXPECT_EQ(model()->m_iTablePlayerMax, 4);
    ASSERT_NE(view()->GetBasePointText(), nullptr);
    std::string info = table::tableInfo(table::TableInfo{});
    const int32_t stake = 500;
    std::memcpy(&info[16], &stake, sizeof stake);
    feed(info);
    EXPECT_EQ(view()->GetBasePointText()->getString(), "BET:500");
    ASSERT_NE(view()->GetHandLayer(), nullptr);
    EXPECT_EQ(view()->GetHandLayer()->getLocalZOrder(), VuduPlus_GameView::kHandZ);
    EXPECT_EQ(view()->GetTableCardLayer()->getLocalZOrder(), VuduPlus_GameView::kTableZ);
    ASSERT_NE(view()->GetEffectLayer(), nullptr);
    EXPECT_EQ(view()->GetEffectLayer()->getLocalZOrder(), VuduPlus_GameView::kEffectZ);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    EXPECT_EQ(view()->GetEffectLayer()->getPosition(), eng::Vec2(window.width / 2, window.height / 2));
    ASSERT_NE(view()->GetPlayerInfo(1), nullptr);
    ASSERT_NE(view()->GetPlayerInfo(0), nullptr);
    EXPECT_EQ(view()->GetPlayerInfo(0)->getLocalZOrder(), VuduPlus_GameView::kSeatZ);
    EXPECT_TRUE(view()->GetPlayerInfo(1)->GetOwnSeatFlag());
    ASSERT_NE(view()->GetGuideMask(), nullptr);
    EXPECT_FALSE(view()->GetGuideMask()->isVisible());
    EXPECT_EQ(view()->GetGuideMask()->getLocalZOrder(), VuduPlus_GameView::kGuideMaskZ);
    EXPECT_EQ(view()->GetGuideMask()->getContentSize(), window);
    EXPECT_EQ(view()->GetPlayerInfo(3), nullptr) << "no widget for an empty seat";
}

// The test buttons: removed in the release environment, where the card request never goes out
// even with the test flag set; elsewhere "btnTest" asks for everybody's cards (debug only).
TEST_F(VuduPlusGameViewTest, TheTestCardRequestStaysOutOfRelease)
{
    BaseLogic::getInstance()->setEnv(1);
    TKDebugSetting::SetOn(true);
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    EXPECT_TRUE(eng::test::findAll(view(), "btnTest").empty());
    EXPECT_TRUE(eng::test::findAll(view(), "btnTest2").empty());
    model()->m_cTestCard = 1;
    view()->GetTestCard();
    feed(msg::drawHidden(0, 0, 1));
    ASSERT_TRUE(settledOn(0));
    host.step(5);
    EXPECT_TRUE(sent(VUDUP_MSG_TEST_CARD_REQ).empty());

    BaseLogic::getInstance()->setEnv(0);
    view()->GetTestCard();
    ASSERT_TRUE(pump([&] { return sent(VUDUP_MSG_TEST_CARD_REQ).size() == 1u; }));
}

// Without the debug setting the test buttons go as in release.
TEST_F(VuduPlusGameViewTest, TheTestButtonsNeedTheDebugSetting)
{
    BaseLogic::getInstance()->setEnv(0);
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    EXPECT_TRUE(eng::test::findAll(view(), "btnTest").empty());
    model()->m_cTestCard = 1;
    view()->GetTestCard();
    host.step(10);
    EXPECT_TRUE(sent(VUDUP_MSG_TEST_CARD_REQ).empty());
}

// Outside release the test buttons stay; the debug table's card request goes out and its
// answer shows the other seats' cards face up.
TEST_F(VuduPlusGameViewTest, ADebugTableShowsEverybodysCards)
{
    BaseLogic::getInstance()->setEnv(0);
    TKDebugSetting::SetOn(true);
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    EXPECT_EQ(eng::test::findAll(view(), "btnTest").size(), 1u);
    EXPECT_EQ(eng::test::findAll(view(), "btnTest2").size(), 1u);
    model()->m_cTestCard = 1;
    view()->GetTestCard();
    ASSERT_TRUE(pump([&] { return sent(VUDUP_MSG_TEST_CARD_REQ).size() == 1u; }));
    feed(msg::testCards({msg::Cards{Card(kStar, 1), Card(kStar, 2)}, msg::Cards{Card(kCross, 5)}, {}, {}}));
    eng::Node* shown = view()->GetPlayerInfo(0)->GetTestCardNode();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getChildrenCount(), 2u);
}

// In release the server's test cards show nothing, even with the debug setting on.
TEST_F(VuduPlusGameViewTest, ReleaseShowsNoTestCards)
{
    BaseLogic::getInstance()->setEnv(1);
    TKDebugSetting::SetOn(true);
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    feed(msg::testCards({msg::Cards{Card(kStar, 1), Card(kStar, 2)}, {}, {}, {}}));
    eng::Node* shown = view()->GetPlayerInfo(0)->GetTestCardNode();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getChildrenCount(), 0u);
}

// The lone legal card is played by itself on the own turn: an ordinary card, and a VUDU, which
// goes at once without a shape (255) and ends the game.
struct LoneCardCase {
    signed char card;
    bool vudu;
};
class LoneCardTest : public VuduPlusGameViewTest, public ::testing::WithParamInterface<LoneCardCase> {};

TEST_P(LoneCardTest, TheLoneLegalCardIsPlayedByItself)
{
    ASSERT_NO_FATAL_FAILURE(dealTwo({GetParam().card}, 1));
    ASSERT_TRUE(pump([&] { return !sent(VUDUP_MSG_SEND_CARD_REQ).empty(); }));
    const std::string request = sent(VUDUP_MSG_SEND_CARD_REQ)[0];
    EXPECT_EQ(static_cast<signed char>(request[12]), GetParam().card);
    EXPECT_EQ(static_cast<uint8_t>(request[13]), 255);
    EXPECT_EQ(view()->getChildByName(VuduPlus_GameView::kSelectName), nullptr) << "no shape asked";
    EXPECT_EQ(model()->m_iNowPos, -1);
    EXPECT_TRUE(hand().empty());
    ASSERT_TRUE(settledOver());
    expectLockBalanced();
}

INSTANTIATE_TEST_SUITE_P(Cards, LoneCardTest,
                         ::testing::Values(LoneCardCase{Card(kCross, 5), false}, LoneCardCase{kVudu, true}));

// Right after a re-login the lone legal card waits for the player's tap.
TEST_F(VuduPlusGameViewTest, TheLoneCardWaitsAfterARelogin)
{
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    msg::AgainLogin again;
    again.top = Card(kCross, 3);
    again.nowSeat = 1;
    again.lastSeat = 0;
    again.left = 30;
    again.own = {Card(kCross, 9)};
    again.played = {Card(kCross, 3)};
    again.cardCounts = {5, 1, 0, 0};
    model()->m_vcSelfCards.clear();
    view()->GetHandLayer()->OneGameReset();
    std::string record = msg::againLoginPart(again);
    view()->PlayerAgainLoginRes(&record[0], static_cast<int>(record.size()));
    host.step(30);
    EXPECT_TRUE(sent(VUDUP_MSG_SEND_CARD_REQ).empty());
    EXPECT_EQ(model()->m_iNowPos, 1);
    EXPECT_EQ(model()->m_iGameState, ns_vudu_plus::VUDUP_STATE_MY_TURN);
    EXPECT_EQ(model()->m_iLeftCardNum, 30);
    EXPECT_EQ(hand(), (std::vector<signed char>{Card(kCross, 9)}));
    EXPECT_EQ(cardsOf(0), 5);

    // The player's tap plays it.
    ASSERT_TRUE(tapCard(Card(kCross, 9)));
    EXPECT_EQ(static_cast<signed char>(sent(VUDUP_MSG_SEND_CARD_REQ).at(0)[12]), Card(kCross, 9));
}

// A re-login record that is shorter than its layout changes nothing.
TEST_F(VuduPlusGameViewTest, AShortReloginRecordIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    msg::AgainLogin again;
    again.top = Card(kStar, 1);
    std::string record = msg::againLoginPart(again).substr(0, 150);
    view()->PlayerAgainLoginRes(&record[0], static_cast<int>(record.size()));
    EXPECT_EQ(model()->m_cNowCard, Card(kCross, 3));
    EXPECT_EQ(hand().size(), 2u);
}

// A pick two that the player cannot answer: the draw goes out without a tap.
TEST_F(VuduPlusGameViewTest, AnUnansweredPickTwoDrawsByItself)
{
    msg::Play pickTwo;
    pickTwo.seat = 0;
    pickTwo.next = 1;
    pickTwo.card = Card(kCross, 2);
    pickTwo.pickTwo = 2;
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("two"), GameTestServer::sendMessages({msg::play(pickTwo)})});
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    server.setReplies(VUDUP_MSG_GET_CARD_REQ, {msg::draw(1, 0, {Card(kStar, 4), Card(kTriangle, 6)})});
    ASSERT_TRUE(settledOn(0));
    server.main().release("two");
    ASSERT_TRUE(pump([&] { return sent(VUDUP_MSG_GET_CARD_REQ).size() == 1u; }));
    ASSERT_TRUE(settledOn(0));
    EXPECT_EQ(hand().size(), 4u);
    EXPECT_EQ(model()->m_cPickTwo, 0);
    EXPECT_EQ(view()->GetEffectLayer()->GetEffect2Count(), nullptr) << "the mark goes with the draw";
    expectLockBalanced();
}

// While the shape is being chosen a tap on a card is dropped; the seat's time-out picks a shape.
TEST_F(VuduPlusGameViewTest, TheShapeChoiceDropsTapsAndTimesOutWithAShape)
{
    ASSERT_NO_FATAL_FAILURE(dealTwo({kVudu, Card(kCross, 5), Card(kCross, 9)}, 1));
    ASSERT_TRUE(settledOn(1));
    ASSERT_TRUE(tapCard(kVudu));
    ASSERT_TRUE(pump([] { return view()->getChildByName(VuduPlus_GameView::kSelectName) != nullptr; }));
    EXPECT_TRUE(view()->IsVuduPending());
    view()->CallBackSendCard(static_cast<char>(Card(kCross, 5)), static_cast<char>(255), 0);
    EXPECT_EQ(hand().size(), 2u) << "the tap is dropped";
    EXPECT_TRUE(sent(VUDUP_MSG_SEND_CARD_REQ).empty());

    view()->CallBackAutoSendCard();
    ASSERT_TRUE(pump([&] { return sent(VUDUP_MSG_SEND_CARD_REQ).size() == 1u; }));
    const std::string request = sent(VUDUP_MSG_SEND_CARD_REQ)[0];
    EXPECT_EQ(static_cast<signed char>(request[12]), kVudu);
    EXPECT_LT(static_cast<uint8_t>(request[13]), 5);
    ASSERT_TRUE(pump([] { return GameViewBase::m_iLockMainMsgCount == 0; }));
    EXPECT_FALSE(view()->IsVuduPending());
    expectLockBalanced();
}

// With a bomb on the table, another seat's general market shows three cards on the next seat,
// one on each later seat, and the bomb blows before anybody draws: the next seat takes three,
// the player the card the server names, the last seat one.
TEST_F(VuduPlusGameViewTest, AGeneralMarketOnABombMarksThenBlowsThenDraws)
{
    eng::test::LogRecorder log;
    msg::Play bomb;
    bomb.seat = 0;
    bomb.next = 3;
    bomb.card = kBomb;
    bomb.bombArmed = true;
    msg::Play market;
    market.seat = 3;
    market.next = 2;
    market.card = Card(kStar, 14);
    market.received = {Card(kTriangle, 3)};
    market.bombArmed = true;
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("bomb"), GameTestServer::sendMessages({msg::play(bomb)}),
                                   TcpScriptStep::waitGate("market"),
                                   GameTestServer::sendMessages({msg::play(market)})});
    ASSERT_NO_FATAL_FAILURE(serveTable({0, 2, 3}, msg::deal(4, {Card(kCross, 5), Card(kStar, 9)}, Card(kStar, 3), 0,
                                                             40, 0)));
    enter();
    ASSERT_TRUE(settledOn(0));
    server.main().release("bomb");
    ASSERT_TRUE(settledOn(3));
    EXPECT_TRUE(view()->GetTableCardLayer()->CheckBombCard());
    EXPECT_EQ(model()->m_cBombUnderCard, Card(kStar, 3));
    log.clear();
    server.main().release("market");
    ASSERT_TRUE(settledOn(2));
    const long blown = [&] {
        const std::vector<std::string> lines = log.lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find("CallBackGameAni iAniID[11] state[1]") != std::string::npos)
                return static_cast<long>(i);
        return -1L;
    }();
    ASSERT_GE(blown, 0);
    // Both walks log their seats: the marks before the blow, the draws after it.
    const std::vector<std::string> lines = log.lines();
    auto walked = [&lines](std::size_t from, std::size_t to) {
        std::vector<std::string> seats;
        for (std::size_t i = from; i < to; ++i) {
            for (const char* fragment : {"14 Now index", "14 add Card end"})
                if (lines[i].find(fragment) != std::string::npos)
                    seats.push_back(lines[i].substr(lines[i].find(fragment)));
        }
        return seats;
    };
    const std::vector<std::string> walk = {"14 Now index [2]", "14 Now index [1]", "14 Now index [0]",
                                           "14 Now index [3]", "14 add Card end [3]"};
    EXPECT_EQ(walked(0, static_cast<std::size_t>(blown)), walk);
    EXPECT_EQ(walked(static_cast<std::size_t>(blown), lines.size()), walk);
    EXPECT_EQ(cardsOf(2), 2 + 3);
    EXPECT_EQ(cardsOf(0), 2 - 1 + 1);
    EXPECT_EQ(cardsOf(3), 2 - 1);
    EXPECT_EQ(hand().size(), 3u);
    EXPECT_NE(std::find(hand().begin(), hand().end(), Card(kTriangle, 3)), hand().end());
    EXPECT_TRUE(model()->m_vcGetCards.empty());
    EXPECT_FALSE(view()->GetTableCardLayer()->CheckBombCard());
    expectLockBalanced();
}

// Messages that fail their checks are dropped whole: a result whose entries do not fit, a play
// of a seat that names nobody, a short deal. The lock stays down and the table unchanged.
TEST_F(VuduPlusGameViewTest, MessagesThatFailTheirChecksAreDropped)
{
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    msg::Result bad;
    bad.entries = {{}};
    bad.entrySize = 10;
    feed(msg::result(bad));
    msg::Result many;
    many.entries = {{}, {}, {}, {}, {}};
    feed(msg::result(many));
    feed(msg::play(7, 1, Card(kCross, 9)));
    feed(msg::deal(2, {Card(kStar, 1)}, Card(kStar, 2), 1, 40, 0).substr(0, 88));
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_PLAYING);
    EXPECT_EQ(model()->m_cNowCard, Card(kCross, 3));
    EXPECT_EQ(model()->m_iNowPos, 0);
    EXPECT_EQ(hand().size(), 2u);
}

// A result with no entries still closes the game: no win, no coins, no result screen; the
// result's lock is let go, so the next game's messages come.
TEST_F(VuduPlusGameViewTest, AResultWithoutEntriesClosesTheGame)
{
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    const int played = model()->GetClientPlayer(1)->iPlayNum;
    feed(msg::result(msg::Result{}));
    host.step(60);
    EXPECT_EQ(model()->m_iTableState, QZA_TableInfo::TABLE_RESULT);
    EXPECT_EQ(model()->GetClientPlayer(1)->iPlayNum, played + 1);
    EXPECT_EQ(model()->GetClientPlayer(1)->iWinNum, 0);
    EXPECT_EQ(resultScreens, 0);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0) << "no screen holds it";
    // A second one of the same game lets its own lock go as well.
    feed(msg::result(msg::Result{}));
    host.step(60);
    EXPECT_EQ(resultScreens, 0);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0) << "the second result's lock";
}

// The own play echoed with another card is ignored completely.
TEST_F(VuduPlusGameViewTest, AnOwnPlayEchoWithAnotherCardIsIgnored)
{
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    msg::Play echo;
    echo.seat = 1;
    echo.next = 1;
    echo.card = Card(kTriangle, 2);
    echo.pickTwo = 4;
    echo.direction = 1;
    feed(msg::play(echo));
    EXPECT_EQ(model()->m_cNowCard, Card(kCross, 3));
    EXPECT_EQ(model()->m_iPickTwoNum, 0);
    EXPECT_EQ(model()->m_iDirection, 0);
    EXPECT_EQ(model()->m_iNowPos, 0);
}

// Leaving while playing shows only the toast; a seat tap opens the detail while playing, not
// during the result; the result screen opens once; continuing while watching sends no sit.
TEST_F(VuduPlusGameViewTest, TheFrameOperationsFollowTheTableState)
{
    std::vector<std::string> toasts;
    BaseLogicServices::Get().showToast = [&](const std::string& text, int) { toasts.push_back(text); };
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    view()->CallBackQuitGame();
    EXPECT_EQ(toasts, std::vector<std::string>{"Game in progress"});
    EXPECT_NE(GameSceneBase::m_pGameView, nullptr);

    ASSERT_TRUE(host.tapNode("btnHead", view()->GetPlayerInfo(0)));
    eng::Node* detail = view()->getChildByName(VuduPlus_GameView::kPlayerDetailName);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getLocalZOrder(), VuduPlus_GameView::kPlayerDetailZ);
    EXPECT_EQ(detail->getPosition(), ns_vudu_plus::VuduPlus_PlayerInfo::GetPosition(3) + eng::Vec2(67, 71));
    view()->CallbackClickChat();
    EXPECT_EQ(view()->getChildByName(VuduPlus_GameView::kPlayerDetailName), nullptr);

    msg::Result result;
    result.entries = {{0, 0, 1, 300, 10300, {}, 1, 0, 0}, {1, 5, 0, -300, 9700, {Card(kStar, 9)}, 1, 0, 0}};
    feed(msg::result(result));
    ASSERT_TRUE(pump([&] { return resultScreens == 1; }));
    view()->ShowResultLayer();
    view()->ShowTaskResult();
    EXPECT_EQ(resultScreens, 1);
    view()->CallBackShowPlayerDetails(0);
    EXPECT_EQ(view()->getChildByName(VuduPlus_GameView::kPlayerDetailName), nullptr);

    model()->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    const std::size_t sits = sent(QZA_GameView::kSitDownReq).size();
    view()->CallBackContinue();
    host.step(10);
    EXPECT_EQ(sent(QZA_GameView::kSitDownReq).size(), sits);
    EXPECT_EQ(GameViewBase::m_iLockMainMsgCount, 0);
}

// Another seat's gold VUDU: its gold cards fly from its seat one after another; when they were
// its last, the all clear plays and the game is over.
TEST_F(VuduPlusGameViewTest, AnotherSeatsGoldVuduCanClearItsHand)
{
    eng::test::LogRecorder log;
    msg::Play gold;
    gold.seat = 0;
    gold.next = 1;
    gold.card = kOtherVudu;
    gold.shape = kStar;
    gold.gold = {Card(kStar, 9), Card(kStar, 5), Card(kStar, 1)};
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("gold"), GameTestServer::sendMessages({msg::play(gold)})});
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9), Card(kCircle, 2), Card(kCircle, 3)}, 0));
    ASSERT_TRUE(settledOn(0));
    ASSERT_EQ(cardsOf(0), 4);
    server.main().release("gold");
    ASSERT_TRUE(settledOver());
    EXPECT_EQ(cardsOf(0), 0);
    EXPECT_EQ(log.count("CallBackGameAni iAniID[20] state[-1]"), 1) << "the last gold card reports once";
    EXPECT_EQ(log.count("ALLCLEAR ANI PlayerPos:0"), 1);
    EXPECT_EQ(log.count("CallBackGameAni iAniID[19] state[1]"), 1);
    expectLockBalanced();
}

// A re-login during a standing pick two with an armed bomb on top: the base card is the one
// under the bomb, the mark stands at the current seat and the bomb lies on the pile.
TEST_F(VuduPlusGameViewTest, AReloginRestoresTheBombAndThePickTwo)
{
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    msg::AgainLogin again;
    again.top = kBomb;
    again.underBomb = Card(kCross, 2);
    again.bombArmed = 1;
    again.pickTwoActive = 1;
    again.pickTwo = 4;
    again.nowSeat = 0;
    again.lastSeat = 1;
    again.direction = 1;
    again.own = {Card(kStar, 2), Card(kCircle, 7)};
    again.cardCounts = {3, 2, 0, 0};
    model()->m_vcSelfCards.clear();
    view()->GetHandLayer()->OneGameReset();
    std::string record = msg::againLoginPart(again);
    view()->PlayerAgainLoginRes(&record[0], static_cast<int>(record.size()));
    EXPECT_EQ(model()->m_cBombUnderCard, Card(kCross, 2));
    EXPECT_EQ(model()->m_cBombArmed, 1);
    EXPECT_EQ(model()->m_cPickTwo, 1);
    EXPECT_EQ(model()->m_iPickTwoNum, 4);
    EXPECT_EQ(model()->m_iLastPos, 1);
    EXPECT_TRUE(view()->GetTableCardLayer()->CheckBombCard());
    EXPECT_NE(view()->GetEffectLayer()->GetEffect2Count(), nullptr);
    EXPECT_EQ(model()->m_iGameState, ns_vudu_plus::VUDUP_STATE_OTHER_TURN);
    EXPECT_FLOAT_EQ(view()->GetDirectionHolder()->getScaleX(), -1.0f);
    EXPECT_EQ(view()->GetHandLayer()->GetHandCardSize(), 2);
}

// The own turn runs out: the draw goes out and the server is asked to play for the player; the
// cover shows until the player taps it, which asks the server to stop.
TEST_F(VuduPlusGameViewTest, ARunOutTurnDrawsAndSwitchesToAutoPlay)
{
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 1));
    server.setReplies(VUDUP_MSG_GET_CARD_REQ, {msg::draw(1, 0, {Card(kTriangle, 4)})});
    server.setReplies(QZA_GameView::kAutoPlay, {table::autoPlayNotice(1, 1)});
    ASSERT_TRUE(settledOn(1));
    host.stepSeconds(10.5);
    ASSERT_TRUE(pump([&] { return sent(VUDUP_MSG_GET_CARD_REQ).size() == 1u && sent(QZA_GameView::kAutoPlay).size() == 1u; }));
    EXPECT_EQ(sent(QZA_GameView::kAutoPlay)[0][13], 1);
    ASSERT_TRUE(settledOn(0));
    EXPECT_EQ(hand().size(), 3u);
    eng::Node* cover = view()->getChildByName(ns_vudu_plus::VuduPlus_AutoLayer::kName);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getLocalZOrder(), VuduPlus_GameView::kAutoLayerZ);
    host.tap(eng::Vec2(640, 500));
    ASSERT_TRUE(pump([&] { return sent(QZA_GameView::kAutoPlay).size() == 2u; }));
    EXPECT_EQ(sent(QZA_GameView::kAutoPlay)[1][13], 0);
    EXPECT_EQ(view()->getChildByName(ns_vudu_plus::VuduPlus_AutoLayer::kName), nullptr);
}

namespace {

// The task-progress message 0xE019 (384 bytes).
std::string taskMessage(int event, int id, int param, int kind = 0, int award = 0, int longKind = 0, int longAward = 0)
{
    return table::Message(QZA_GameView::kOneTask, 384)
        .i8(12, event)
        .i32(16, id)
        .i32(148, kind)
        .i32(152, award)
        .i8(233, param)
        .i32(236, 9)
        .i32(368, longKind)
        .i32(372, longAward);
}

struct CounterCase {
    int id;
    int param;
    bool draw;
    int run;
    int best;
};
class TaskCounterTest : public VuduPlusGameViewTest, public ::testing::WithParamInterface<CounterCase> {};

} // namespace

// The in-match task counts the player's first move (the cross 5 played, or a draw) by its kind.
TEST_P(TaskCounterTest, OwnMovesCountForTheTask)
{
    const CounterCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 1));
    ASSERT_TRUE(settledOn(1));
    feed(taskMessage(0, c.id, c.param));
    if (c.id == 5)
        feed(table::Message(QZA_GameView::kOneTask, 384).i8(12, 1).i32(16, 5).i8(234, 2));
    if (c.draw)
        view()->CallBackMoCard(0);
    else
        ASSERT_TRUE(tapCard(Card(kCross, 5)));
    ASSERT_NE(view()->GetTaskLayer(), nullptr);
    EXPECT_EQ(view()->GetTaskLayer()->m_iProgress, c.run);
    EXPECT_EQ(view()->GetTaskLayer()->m_iBestStreak, c.best);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TaskCounterTest,
                         ::testing::Values(CounterCase{7, kCross, false, 1, 0},  // a cross
                                           CounterCase{7, kStar, false, 0, 0},   // not a star
                                           CounterCase{8, 4, false, 1, 0},       // number 5
                                           CounterCase{10, 2, false, 0, 0},      // not a 3
                                           CounterCase{6, -1, false, 1, 0},      // the seat changed
                                           CounterCase{5, -1, false, 3, 2},      // the run goes on
                                           CounterCase{5, -1, true, 0, 2},       // a draw ends the run
                                           CounterCase{3, 1, false, 0, 0}));     // not counted

TEST_F(VuduPlusGameViewTest, TaskRewardsOnTheLargestBalancesHoldAtTheEndsOfTheirType)
{
    LobbyServices::Get().showReward = [](eng::Node*, const LobbyServices::RewardPopUp&) {};
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    QZA_PlayerNode* own = model()->GetClientPlayer(1);
    UserInfoModel* user = UserInfoModel::getInstance();
    for (const auto& c : eng::test::vudu::kRewardBoundCases) {
        SCOPED_TRACE(c.what);
        own->lCoins = c.balance;
        own->lVouchers = c.balance;
        user->m_iVoucher = c.vouchers;
        feed(taskMessage(4, 7, 1, 2, c.award, 1, c.award));
        EXPECT_EQ(own->lCoins, c.ownAfter);
        EXPECT_EQ(own->lVouchers, c.ownAfter);
        EXPECT_EQ(user->m_iVoucher, c.vouchersAfter);
    }
}

// A completed task pays its reward by kind (2 coins, 1 lottery balance) and, with no task bar shown
// to tick, shows the reward pop-up at once; its closing flies the reward to the seat.
TEST_F(VuduPlusGameViewTest, ACompletedTaskPaysAndShowsItsReward)
{
    std::vector<LobbyServices::RewardPopUp> rewards;
    LobbyServices::Get().showReward = [&](eng::Node*, const LobbyServices::RewardPopUp& reward) {
        rewards.push_back(reward);
    };
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    QZA_PlayerNode* own = model()->GetClientPlayer(1);
    const long long coins = own->lCoins;
    feed(taskMessage(4, 7, 1, 2, 50, 1, 30));
    EXPECT_EQ(own->lCoins, coins + 50);
    EXPECT_EQ(own->lVouchers, 30);
    EXPECT_EQ(UserInfoModel::getInstance()->m_iVoucher, 30);
    EXPECT_EQ(model()->m_TaskResult[12], 4) << "the record is kept";
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].kind, 3);
    EXPECT_EQ(rewards[0].coins, 80) << "both rewards, shown as coins";
    EXPECT_EQ(rewards[0].zOrder, VuduPlus_GameView::kTaskRewardZ);
    EXPECT_FLOAT_EQ(rewards[0].autoCloseSeconds, 2);

    feed(taskMessage(2, 7, 1, 1, 40));
    ASSERT_EQ(rewards.size(), 2u);
    ASSERT_EQ(rewards[1].items.size(), 1u);
    EXPECT_EQ(rewards[1].items[0].m_iPropId, 2);
    EXPECT_EQ(rewards[1].items[0].m_lPropNum, 40);
    ASSERT_TRUE(rewards[1].closed);
    rewards[1].closed();
    ASSERT_TRUE(pump([] { return GameViewBase::m_iLockMainMsgCount == 0; }));
    expectLockBalanced();
}

// Another seat's hold on freezes the own hand while that seat moves again; its next card lets
// the hand go.
TEST_F(VuduPlusGameViewTest, AnotherSeatsHoldOnFreezesTheOwnHand)
{
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("hold"),
                                   GameTestServer::sendMessages({msg::play(0, 0, Card(kCross, 1))}),
                                   TcpScriptStep::waitGate("next"),
                                   GameTestServer::sendMessages({msg::play(0, 1, Card(kCross, 4))})});
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    server.main().release("hold");
    ASSERT_TRUE(pump([] { return model()->m_cNowCard == Card(kCross, 1); }));
    ASSERT_TRUE(settledOn(0));
    const auto frozen = [] {
        for (const auto* card : view()->GetHandLayer()->GetCards())
            if (!card->GetIceAni())
                return false;
        return true;
    };
    EXPECT_TRUE(frozen());
    server.main().release("next");
    ASSERT_TRUE(settledOn(1));
    for (const auto* card : view()->GetHandLayer()->GetCards())
        EXPECT_EQ(card->GetIceAni(), nullptr);
    expectLockBalanced();
}

// A pick two answered with a pick two: the mark turns to the player with the stacked count, and
// with no 2 in hand the player draws at once.
TEST_F(VuduPlusGameViewTest, AStackedPickTwoTurnsTheMarkAndDraws)
{
    eng::test::LogRecorder log;
    msg::Play answer;
    answer.seat = 0;
    answer.next = 1;
    answer.card = Card(kStar, 2);
    answer.pickTwo = 4;
    msg::Play own;
    own.seat = 1;
    own.next = 0;
    own.card = Card(kCross, 2);
    own.pickTwo = 2;
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 2), Card(kCross, 9), Card(kCircle, 6)}, 1));
    server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(own), msg::play(answer)});
    server.setReplies(VUDUP_MSG_GET_CARD_REQ,
                      {msg::draw(1, 0, {Card(kTriangle, 1), Card(kTriangle, 2), Card(kTriangle, 3), Card(kTriangle, 4)})});
    ASSERT_TRUE(settledOn(1));
    ASSERT_TRUE(tapCard(Card(kCross, 2)));
    ASSERT_TRUE(pump([&] { return sent(VUDUP_MSG_GET_CARD_REQ).size() == 1u; }));
    EXPECT_EQ(log.count("send 2 change effect num:4"), 1);
    ASSERT_TRUE(settledOn(0));
    EXPECT_EQ(hand().size(), 6u);
    EXPECT_EQ(model()->m_cPickTwo, 0);
    expectLockBalanced();
}

// A won match on the agent that asks for ratings, with enough games and the rating time passed,
// shows the rating prompt over the result, and the result does not count down.
TEST_F(VuduPlusGameViewTest, AWonMatchMayAskForARating)
{
    msg::Result won;
    won.entries = {{1, 0, 1, 300, 10300, {}, 1, 0, 0}, {0, 5, 0, -300, 9700, {Card(kStar, 9)}, 1, 0, 0}};
    server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(1, kNobody, Card(kCross, 5)), msg::result(won)});
    ASSERT_NO_FATAL_FAILURE(serveTable({0}, msg::deal(2, {Card(kCross, 5)}, Card(kCross, 3), 1, 40, 0)));
    BaseLogicServices::Get().getAgentID = [] { return 10000019; };
    GameConfModel::getInstance()->m_iFeedbackGames = 3;
    UserInfoModel::getInstance()->m_iNextFeedbackTime = 0;
    BaseFunc::getInstance()->m_iServerTime = 1000000;
    VuduPlus_GameView::s_createRatePrompt = [] {
        eng::Node* prompt = eng::Node::create();
        prompt->setName("RatePrompt");
        return prompt;
    };
    enter();
    ASSERT_TRUE(pump([&] { return resultScreens == 1; }));
    eng::Node* prompt = view()->getChildByName("RatePrompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getLocalZOrder(), VuduPlus_GameView::kRatePromptZ);
    EXPECT_FALSE(view()->GetResultCountdown());
    EXPECT_EQ(model()->GetClientPlayer(1)->iWinNum, 1);
    expectLockBalanced(1);
}

// The connection drops mid-match: after the lost-connection box the server's re-login record
// rebuilds the hand, the pile and the turn, and the lone legal card waits for the player's tap.
TEST_F(VuduPlusGameViewTest, ADroppedConnectionIsRestoredFromTheReloginRecord)
{
    server.main().setScriptFor(0, {TcpScriptStep::waitGate("drop"), TcpScriptStep::close()});
    ASSERT_NO_FATAL_FAILURE(dealTwo({Card(kCross, 5), Card(kStar, 9)}, 0));
    ASSERT_TRUE(settledOn(0));
    msg::AgainLogin again;
    again.top = Card(kCross, 7);
    again.nowSeat = 1;
    again.lastSeat = 0;
    again.left = 30;
    again.played = {Card(kCross, 3), Card(kCross, 7)};
    again.own = {Card(kCross, 9)};
    again.cardCounts = {4, 1, 0, 0};
    server.setReplies(GameTestServer::kAuthenReq, {table::playerInfo(player(1)), table::playerInfo(player(0)),
                                                   table::relogin(7, 3, msg::againLoginPart(again))});
    server.main().release("drop");
    ASSERT_TRUE(pump([&] { return !later.calls.empty(); }));
    ASSERT_TRUE(later.boxAction);
    later.boxAction();
    ASSERT_TRUE(pump([] { return model()->m_cNowCard == Card(kCross, 7); }));
    ASSERT_TRUE(settledOn(1));
    host.step(30);
    EXPECT_TRUE(sent(VUDUP_MSG_SEND_CARD_REQ).empty()) << "no card plays by itself after a re-login";
    EXPECT_EQ(hand(), (std::vector<signed char>{Card(kCross, 9)}));
    EXPECT_EQ(view()->GetHandLayer()->GetHandCardSize(), 1);
    EXPECT_EQ(model()->m_iLeftCardNum, 30);
    EXPECT_EQ(cardsOf(0), 4);
    server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(1, kNobody, Card(kCross, 9))});
    ASSERT_TRUE(tapCard(Card(kCross, 9)));
    EXPECT_EQ(static_cast<signed char>(sent(VUDUP_MSG_SEND_CARD_REQ).back()[12]), Card(kCross, 9));
}
