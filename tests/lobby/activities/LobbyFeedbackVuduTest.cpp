/*
 * Plays one won match of Vudu classic against a loopback game server and follows it to the rate
 * prompt and the reason list on the game view. serveWonMatch scripts the server's replies and
 * starts it; enter then builds the table scene on the server's port and begins the authentication,
 * so the two must run in that order. From there the frames run by the host carry the match along
 * until the prompt shows.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/UserInfoModel.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogicServices.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "lobby/activities/LobbyFeedbackListLayer.h"
#include "lobby/activities/LobbyFeedbackMainLayer.h"
#include "support/GameTestServer.h"
#include "support/TableMessages.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/lobby/LobbyFixture.h"

namespace {

using ns_vudu_classic::DevaDariviz_GameView;
namespace table = eng::test::table;

constexpr int kRobotId = 815;
constexpr int kRatingAgent = 10000019;

// The deal of a table of two: the player holds one card and plays first.
std::string OneCardDeal()
{
    table::Message message(DevaDariviz_GameView::kDealCardNotice, 88);
    // The hand has 56 one-byte places; only the first holds a card and the others stay -1. Placed
    // at 16 it ends at 72, where the next field starts, and the last int at 84 closes the 88
    // bytes.
    std::string cards(56, static_cast<char>(-1));
    cards[0] = 19;
    message.i32(12, 2).text(16, cards).i32(72, 1).i8(76, 17).i32(80, 1).i32(84, 40);
    return message;
}

// The result: the player (server seat 1) first and winning `won`, the robot second.
std::string WonResult(long long won)
{
    // The head of 20 bytes carries the number of entries and the size of one, 68. Two appended
    // entries make 20 + 2 * 68 = 156 bytes, so a change of the entry size must be made in both
    // places.
    table::Message message(DevaDariviz_GameView::kResultNotice, 20);
    message.i32(12, 2).i32(16, 68);
    for (int seat : {1, 0}) {
        const bool own = seat == 1;
        table::Message entry(0, 68);
        // With 900 won, the player's entry holds 900 and 10900 and the robot's -900 and 9100. The
        // 40 bytes of -1 from 28 on fill the entry up to 68.
        entry.i32(0, seat).i32(8, own ? 1 : 2).i64(12, own ? won : -won).i64(20, own ? 10000 + won : 10000 - won)
            .text(28, std::string(40, static_cast<char>(-1)));
        message.append(entry.bytes());
    }
    return message;
}

// A won match of Vudu classic on the loopback game server, with the lobby registered: its result
// screen asks for a rating with the lobby's prompt.
class LobbyFeedbackVuduTest : public lobbytest::LobbyFixture {
protected:
    LobbyFeedbackVuduTest()
    {
        // These resets act on the class, not on a view, so nothing an earlier test left there
        // reaches this match.
        GameViewBase::ResetPassClocks();
        GameViewBase::ResetLockTally();
        vudutest::setUpTableUser(lobbytest::kOwnId);
        GameConfModel::getInstance()->m_iFeedbackGames = 3;
        GameConfModel::getInstance()->m_iFeedbackTimeOffset = 600;
        // A next prompt time of 0 lies before the server time of 1000000 set below, so the
        // interval does not hold the prompt back.
        UserInfoModel::getInstance()->m_iNextFeedbackTime = 0;
        BaseFunc::getInstance()->m_iServerTime = 1000000;
    }
    ~LobbyFeedbackVuduTest() override { DevaDariviz_GameView::s_createRatePrompt = nullptr; }

    // An ASSERT in here ends only this helper, which is why the test wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    void serveWonMatch()
    {
        vudutest::serveEntry(server, lobbytest::kOwnId);
        table::Player own;
        own.userId = lobbytest::kOwnId;
        own.seat = 1;
        table::Player robot;
        robot.userId = kRobotId;
        robot.seat = 0;
        server.setReplies(QZA_GameView::kSitDownReq,
                          {table::sitDownRes(0, 0, 7), table::playerInfo(own), table::playerInfo(robot)});
        // The ready request is answered with the deal and the result together, so the match ends
        // without a card being played by the test.
        server.setReplies(QZA_GameView::kReadyReq, {OneCardDeal(), WonResult(900)});
        ASSERT_TRUE(server.start());
        vudutest::listGameServer(DevaDariviz_GameView::kGameId, server.port());
        // After the web services' registration, which fills the agent too.
        BaseLogicServices::Get().getAgentID = [] { return kRatingAgent; };
    }
    void enter()
    {
        GameScene* scene = vudutest::startTableScene(host, DevaDariviz_GameView::kGameId, lobbytest::kOwnId,
                                                     server.port());
        // The view has to exist before the two calls below, which reach it through the scene's
        // static pointer.
        scene->CreateGameView(DevaDariviz_GameView::kGameId);
        view()->ClearDataBeforeEnter();
        view()->IniMainSocketAuthen();
    }
    // The cast is unchecked and holds only once enter has created the view for this game id.
    static DevaDariviz_GameView* view() { return static_cast<DevaDariviz_GameView*>(GameSceneBase::m_pGameView); }
    template <typename Window>
    static Window* shown()
    {
        for (eng::Node* child : view()->getChildren())
            if (auto* window = dynamic_cast<Window*>(child))
                if (window->isRunning())
                    return window;
        return nullptr;
    }

    eng::test::GameTestServer server;
};

TEST_F(LobbyFeedbackVuduTest, AWonMatchAsksForARatingAndTakesTheReasons)
{
    ASSERT_NO_FATAL_FAILURE(serveWonMatch());
    enter();
    ASSERT_TRUE(host.runUntil([] { return shown<LobbyFeedbackMainLayer>() != nullptr; }, 2000));
    LobbyFeedbackMainLayer* prompt = shown<LobbyFeedbackMainLayer>();
    // The game view gives the prompt 151, and the reason list must later take over the same order.
    EXPECT_EQ(151, prompt->getLocalZOrder());
    host.stepSeconds(0.5);

    ASSERT_TRUE(host.tapNode("imgCenter/btnCancel", prompt->getRootNode()));
    host.step();
    EXPECT_EQ(-1, UserInfoModel::getInstance()->m_iNextFeedbackTime) << "never asked again";
    LobbyFeedbackListLayer* reasons = shown<LobbyFeedbackListLayer>();
    ASSERT_NE(nullptr, reasons);
    EXPECT_EQ(151, reasons->getLocalZOrder());
    host.stepSeconds(0.4);
    EXPECT_EQ(nullptr, shown<LobbyFeedbackMainLayer>());

    // A row has to be ticked, since submitting an empty choice leaves the list open.
    ASSERT_TRUE(host.tapNode("imgContent/item_0/imgSelectBg", reasons->getRootNode()));
    host.step();
    ASSERT_TRUE(host.tapNode("imgContent/btnSubmit", reasons->getRootNode()));
    host.step(2);
    EXPECT_EQ(nullptr, shown<LobbyFeedbackListLayer>());
}

} // namespace
