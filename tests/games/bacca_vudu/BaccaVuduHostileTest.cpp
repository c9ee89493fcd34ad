// The hostile round against bacca vudu mid-match, with a bet riding: bad variants of the other
// players' bets and of the task messages that the strip shows; the round then goes on to its
// settlement with the server's coins.
#include <sstream>

#include "BaccaViewFixture.h"

#include "backend/BackendLobbyServices.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/base/NotificationCenter.h"
#include "games/betting_frame/QZB_TaskStripLayer.h"
#include "scene/VexaProgressBar.h"
#include "support/BettingHostileClient.h"

using namespace baccaview;
using eng::test::HostileMessage;
using eng::test::HostileRound;

namespace {

class BaccaHostileTest : public BaccaViewTest {
protected:
    void enterRunningRound()
    {
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_NO_FATAL_FAILURE(startRound());
        ASSERT_TRUE(tapChip(0));
        ASSERT_TRUE(tapArea(0));
        ASSERT_TRUE(betsAnswered(1));
        eng::test::HostileClient client =
            eng::test::bettingHostileClientOf<BaccaVuduGameView>(host, [this] { return view; });
        client.state = [this] { return State(); };
        client.reconnect = [this] {
            later.boxAction();
            host.stepSeconds(0.2); // the box's action runs at the next tick
        };
        client.ready = [this] {
            return host.pumpUntil([&] {
                return logic()->IsAllSocketConnect() && lock() == 0; // authenticated again
            });
        };
        round = std::make_unique<HostileRound>(server, client);
        ASSERT_EQ(lock(), 0);
    }

    std::string State() const
    {
        std::ostringstream out;
        const BaccaVuduRoomInfo* r = room();
        out << "state " << r->GetState() << " coins " << r->m_stSelf.m_llMoney << " online " << r->m_iOnlineNum
            << " held " << r->m_bStopNoticeHeld << "\nbets";
        for (int a = 0; a < BaccaVuduRoomInfo::kAreaCount; ++a)
            out << ' ' << r->m_llSelfBet[a] << '/' << r->m_llAreaTotal[a];
        const ns_bgame_qz_game::QZB_TaskStrip& task = r->m_stTask;
        out << "\ntask " << task.iTaskID << ' ' << task.szText << ' ' << task.iKind << ' ' << task.llAmountN << '/'
            << task.llAmountM << ' ' << task.iValueA << ' ' << task.iValueB << ' ' << task.iValueF << ' ' << task.iValueG;
        if (const ns_bgame_qz_game::QZB_TaskStripLayer* strip = view->GetTaskLayer())
            out << "\nstrip " << strip->isVisible() << ' ' << strip->GetText1()->getString() << ' '
                << strip->GetPercentBar()->GetLabel()->getString() << ' ' << strip->GetTaskBar()->GetLabel()->getString();
        return out.str();
    }

    scenetest::LaterSubsystems later;
    std::unique_ptr<HostileRound> round;
};

std::vector<HostileMessage> MessagesOfARound()
{
    betting::TaskStrip task;
    task.kind = 1;
    task.taskId = 8;
    task.text = "Bet on the tie";
    task.amountM = 4;
    task.amountN = 1;
    betting::DailyTaskNotice notice;
    notice.taskId = 8;
    notice.text = "Bet on the tie";
    notice.progress = 1;
    notice.target = 4;
    return {
        HostileMessage("other bets", bacca::otherBet({100, 300, 0, 50}, 14)),
        HostileMessage("daily task", betting::dailyTaskInfo(notice)),
        HostileMessage("task strip", betting::userTask(task)),
    };
}

} // namespace

TEST_F(BaccaHostileTest, BadMessagesMidRoundChangeNothingAndTheRoundGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(enterRunningRound());
    for (const HostileMessage& message : MessagesOfARound()) {
        ASSERT_TRUE(round->sendWhole(message.valid)) << message.name;
        round->sendBadVariants(message);
    }
    EXPECT_EQ(lock(), 0);
    EXPECT_TRUE(logic()->IsMainSocketConnect());
    EXPECT_TRUE(view->GetTaskLayer()->isVisible());
    EXPECT_EQ(view->GetTaskLayer()->GetPercentBar()->GetLabel()->getString(), "25%");

    // The round goes on to its settlement.
    play(13.5);
    bacca.stop(BankerHand(), AreaHands());
    dealAndReveal();
    EXPECT_EQ(lock(), 0);
    ASSERT_NO_FATAL_FAILURE(settleRound());
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(coins(), bacca.coins());
}

TEST_F(BaccaHostileTest, BadFramesEndInTheReconnect)
{
    ASSERT_NO_FATAL_FAILURE(enterRunningRound());
    const std::string message = bacca::otherBet({700, 0, 0, 0}, 21);
    // One drop: the loss box of a second one waits for the network test to clear the first.
    round->sendFrameAboveLimit(message);
    EXPECT_NE(room()->m_llAreaTotal[0], 700);
    ASSERT_TRUE(round->sendWhole(bacca::otherBet({800, 0, 0, 0}, 22)));
    EXPECT_EQ(room()->m_llAreaTotal[0], 800);
    EXPECT_EQ(room()->m_iOnlineNum, 22);
    EXPECT_EQ(lock(), 0);
}

// A reward pop-up still open when the connection is taken again: the authentication lets its
// hold go, so the flight that follows its close lets go of no hold the new connection's deal keeps.
TEST_F(BaccaHostileTest, ATaskRewardFlownAfterAReconnectLetsNoLaterHoldGo)
{
    std::vector<BackendLobbyServices::RewardPopUp> rewards;
    BackendLobbyServices::Get().showReward = [&](eng::Node*, const BackendLobbyServices::RewardPopUp& reward) {
        rewards.push_back(reward);
    };
    ASSERT_NO_FATAL_FAILURE(enterRunningRound());
    betting::TaskStrip task;
    task.kind = 2;
    task.taskId = 4;
    task.valueA = 1;
    task.valueB = 20;
    task.amountM = 1;
    task.amountN = 1;
    feed(betting::userTask(task));
    ASSERT_TRUE(host.pumpUntil([&] { return rewards.size() == 1; }));
    EXPECT_EQ(lock(), 1);
    // The app goes to the background and comes back: the holds are let go and the connection taken again.
    eng::NotificationCenter::getInstance()->postNotification("enter_background");
    ASSERT_FALSE(logic()->IsMainSocketConnect());
    eng::NotificationCenter::getInstance()->postNotification("enter_foreground");
    host.stepSeconds(0.2);
    ASSERT_TRUE(host.pumpUntil([&] { return logic()->IsAllSocketConnect() && lock() == 0; }));

    // The new connection's snapshot deals (one hold, let go after the reveal).
    bacca::TableInfo dealing;
    dealing.state = 2;
    dealing.online = 7;
    dealing.endTime = now() + 10;
    dealing.banker = BankerHand();
    dealing.areas = AreaHands();
    feed(bacca::tableInfo(dealing));
    ASSERT_TRUE(host.pumpUntil([&] { return room()->GetState() == 2; }));
    ASSERT_EQ(lock(), 1);
    rewards[0].closed(); // the pop-up closes: the reward flies to the avatar
    play(2.0);           // the flight has ended, the deal goes on
    EXPECT_EQ(lock(), 1);
    play(10.0);
    EXPECT_EQ(lock(), 0);
}
