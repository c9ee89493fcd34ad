// Lucky football's daily-task strip on the view as it is: the root node the layout gives (with its
// "imgRightTop" anchor), the task messages from the scripted server, the series' holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/BackendLobbyServices.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/base/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/betting_frame/QZB_TaskStripLayer.h"
#include "games/lucky_football/LuckyFootballEffect.h"
#include "games/lucky_football/LuckyFootballGameView.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "scene/VexaProgressBar.h"
#include "support/BettingMessages.h"
#include "support/GameTestServer.h"
#include "support/LuckyFootballServer.h"
#include "support/Recorders.h"
#include "tests/games/lucky_football/LuckyFootballScreenFixture.h"

namespace {

using namespace footballscreen;
using ns_bgame_qz_game::QZB_TaskStripLayer;
namespace betting = eng::test::betting;

class LuckyFootballTaskStripTest : public LuckyFootballScreenTest {
protected:
    LuckyFootballTaskStripTest()
    {
        BackendLobbyServices::Get().showReward = [this](eng::Node*, const BackendLobbyServices::RewardPopUp& reward) {
            rewards.push_back(reward);
        };
    }

    // The view with a root node of its own and its right-top anchor, entered and authenticated.
    void enter()
    {
        ASSERT_NO_FATAL_FAILURE(startTable());
        makeView();
        eng::Node* anchors = eng::Node::create();
        anchors->setName("rootNode");
        corner = eng::ui::ImageView::create();
        corner->setName("imgRightTop");
        corner->setPosition(eng::Vec2(1280, 720));
        anchors->addChild(corner);
        view->addChild(anchors);
        addView();
        view->StartUpGame();
        ASSERT_NO_FATAL_FAILURE(awaitShown());
        ASSERT_TRUE(host.pumpUntil([&] { return room()->Coins() == ledger.coins(); }));
        if (eng::test::isEffectivelyVisible(node("imgStartTip"))) {
            ASSERT_TRUE(tap("imgStartTipBtn"));
        }
    }
    QZB_TaskStripLayer* strip() const { return view->GetTaskLayer(); }
    void feed(const std::string& message) { server.main().feed(eng::test::tcpFrame(message)); }
    // A message handled as the logic hands it on, between two frames.
    bool feedUntil(const std::string& message, const std::function<bool()>& done)
    {
        feed(message);
        return host.pumpUntil(done);
    }
    static betting::DailyTaskNotice Notice(int taskId, const std::string& text, int64_t progress, int64_t target)
    {
        betting::DailyTaskNotice notice;
        notice.taskId = taskId;
        notice.text = text;
        notice.progress = progress;
        notice.target = target;
        return notice;
    }
    static betting::TaskStrip Task(int kind, int taskId, int valueF = 0, int valueG = 0)
    {
        betting::TaskStrip task;
        task.kind = kind;
        task.taskId = taskId;
        task.text = "Score 5 goals";
        task.valueA = 1;
        task.valueB = 30;
        task.amountM = 5;
        task.amountN = kind == 2 ? 5 : 1;
        task.valueF = valueF;
        task.valueG = valueG;
        return task;
    }
    // The effects' reward flight played until it reports its end (type 7).
    bool rewardFlown()
    {
        return host.runUntil([&] { return !view->IsTaskRewardShown() && !view->GetEffect()->getChildByName("taskRewardDim"); }, 240);
    }

    eng::ui::ImageView* corner = nullptr;
    std::vector<BackendLobbyServices::RewardPopUp> rewards;
};

// Each 0xFFAE makes a new strip left of the right-top corner; one with no task, or with the
// hidden flag, leaves it hidden and the room model's task as it was.
TEST_F(LuckyFootballTaskStripTest, TheDailyTaskMessageMakesAStripEachTime)
{
    ledger.noticeOnEntry(0, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(strip(), nullptr);
    // No strip yet: the refresh keeps the record only.
    ASSERT_TRUE(feedUntil(betting::userTask(Task(0, 3)), [&] { return room()->m_stTask.iTaskID == 3; }));
    EXPECT_EQ(strip(), nullptr);
    EXPECT_EQ(lock(), 0);
    ASSERT_TRUE(feedUntil(betting::dailyTaskInfo(Notice(9, "Win a series", 2, 8)), [&] { return strip(); }));
    EXPECT_EQ(room()->m_stTask.iTaskID, 9);
    QZB_TaskStripLayer* first = strip();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->getLocalZOrder(), LuckyFootballGameView::kTaskZOrder);
    EXPECT_EQ(first->getPosition(), eng::Vec2(1280 - 171, 720 - 57));
    EXPECT_EQ(first->GetText1()->getString(), "Win a series");
    EXPECT_EQ(first->GetPercentBar()->GetLabel()->getString(), "25%");
    eng::RefPtr<QZB_TaskStripLayer> held(first);

    struct Case {
        const char* name;
        betting::DailyTaskNotice notice;
    };
    betting::DailyTaskNotice hiddenFlag = Notice(12, "Hidden", 1, 2);
    hiddenFlag.hidden = 1;
    const Case hidden[] = {{"task id 0", Notice(0, "None", 1, 2)}, {"hidden flag", hiddenFlag}};
    for (const Case& c : hidden) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<QZB_TaskStripLayer> before(strip()); // held: the new strip gets an address of its own
        ASSERT_TRUE(feedUntil(betting::dailyTaskInfo(c.notice), [&] { return strip() != before.get(); }));
        EXPECT_FALSE(strip()->isVisible());
        EXPECT_EQ(before->getParent(), nullptr); // the old strip is gone
        EXPECT_EQ(room()->m_stTask.iTaskID, 9);
        EXPECT_STREQ(room()->m_stTask.szText, "Win a series");
    }
    EXPECT_EQ(lock(), 0);
}

// The bars' percent and labels from the message's progress and target, and a text longer than
// the record is cut to 127 characters.
TEST_F(LuckyFootballTaskStripTest, TheBarsShowTheProgress)
{
    ledger.noticeOnEntry(0, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    struct Case {
        int64_t progress, target;
        const char* percent;
        const char* bar;
    };
    const Case cases[] = {
        {0, 10, "0%", "0/10"},    {1, 1000, "1%", "1/1K"},  {1500, 1000, "100%", "1K/1K"},
        {0, 0, "0%", "0/0"},      {5, 0, "1%", "0/0"},      {999, 1000, "99%", "999/1K"},
        {INT64_MAX, INT64_MAX - 1, "100%", nullptr},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + "/" + std::to_string(c.target));
        ASSERT_TRUE(feedUntil(betting::dailyTaskInfo(Notice(++id, "Shoot", c.progress, c.target)),
                              [&] { return room()->m_stTask.iTaskID == id; }));
        EXPECT_EQ(strip()->GetPercentBar()->GetLabel()->getString(), c.percent);
        if (c.bar) {
            EXPECT_EQ(strip()->GetTaskBar()->GetLabel()->getString(), c.bar);
        }
        EXPECT_EQ(strip()->GetTaskBar()->GetProgressValue(), std::stoi(c.percent));
    }
    const std::string longText(200, 'x');
    ASSERT_TRUE(feedUntil(betting::dailyTaskInfo(Notice(40, longText, 1, 2)), [&] { return room()->m_stTask.iTaskID == 40; }));
    EXPECT_EQ(std::string(room()->m_stTask.szText), longText.substr(0, 127));
    EXPECT_EQ(strip()->GetText1()->getString(), longText.substr(0, 127));
}

// A started task opens the bubble for five seconds; a text wider than the window starts its
// ticker half a second later, a narrow one stands still. All tasks done shows the all-done text.
TEST_F(LuckyFootballTaskStripTest, AStartedTaskOpensTheBubbleAndTheTickerRuns)
{
    ledger.noticeOnEntry(0, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(feedUntil(betting::dailyTaskInfo(Notice(5, "Go", 0, 5)), [&] { return strip(); }));
    betting::TaskStrip narrow = Task(0, 5);
    narrow.text = "Go";
    ASSERT_TRUE(feedUntil(betting::userTask(narrow), [&] { return strip()->GetBubble()->isVisible(); }));
    host.stepSeconds(2.0);
    EXPECT_EQ(strip()->GetText1()->getPositionX(), 0);
    host.stepSeconds(3.1);
    EXPECT_FALSE(strip()->GetBubble()->isVisible());

    betting::TaskStrip wide = Task(0, 6);
    wide.text = "Score five goals in a row in the hard mode before the day ends";
    ASSERT_TRUE(feedUntil(betting::userTask(wide), [&] { return strip()->GetBubble()->isVisible(); }));
    ASSERT_GT(strip()->GetText1()->getContentSize().width, QZB_TaskStripLayer::kWindowWidth);
    host.stepSeconds(0.4);
    EXPECT_EQ(strip()->GetText1()->getPositionX(), 0);
    EXPECT_EQ(strip()->GetText2()->getPositionX(), QZB_TaskStripLayer::kSecondTextX);
    host.stepSeconds(1.1); // 80 points a second from 0.5 s on
    EXPECT_NEAR(strip()->GetText1()->getPositionX(), -80, 3);
    const float width = strip()->GetText1()->getContentSize().width;
    host.stepSeconds((width - QZB_TaskStripLayer::kRunOut) / QZB_TaskStripLayer::kTickerSpeed);
    EXPECT_LT(strip()->GetText2()->getPositionX(), QZB_TaskStripLayer::kSecondTextX); // the second follows
    EXPECT_EQ(lock(), 0);

    betting::TaskStrip done = Task(1, 0, 1);
    ASSERT_TRUE(feedUntil(betting::userTask(done), [&] { return strip()->GetFinishText()->isVisible(); }));
    EXPECT_TRUE(strip()->isVisible());
    EXPECT_FALSE(strip()->GetDetail()->isVisible());
    EXPECT_EQ(lock(), 0);
}

// A task completed while idle shows the reward at once; one completed during a finished series
// waits for the series' coin flight. Each reward holds the messages until it has flown (type 7),
// and the lottery balance rises by the reward.
TEST_F(LuckyFootballTaskStripTest, ACompletedTaskShowsItsRewardAndHoldsUntilItHasFlown)
{
    ledger.noticeOnEntry(0, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(feedUntil(betting::dailyTaskInfo(Notice(5, "Score 5 goals", 1, 5)), [&] { return strip(); }));
    UserInfoModel::getInstance()->m_iVoucher = 100;
    ASSERT_TRUE(feedUntil(betting::userTask(Task(2, 5)), [&] { return rewards.size() == 1; }));
    EXPECT_TRUE(view->IsTaskRewardShown());
    EXPECT_EQ(lock(), 1);
    EXPECT_EQ(strip()->getLocalZOrder(), LuckyFootballGameView::kTaskRewardZOrder);
    EXPECT_EQ(rewards[0].kind, 3);
    ASSERT_EQ(rewards[0].items.size(), 1u);
    EXPECT_EQ(rewards[0].items[0].m_iPropId, 2);
    EXPECT_EQ(rewards[0].items[0].m_lPropNum, 30);
    EXPECT_EQ(rewards[0].autoCloseSeconds, 2);
    EXPECT_EQ(UserInfoModel::getInstance()->m_iVoucher, 130);
    rewards[0].closed(); // the pop-up closes; the flight ends in type 7
    EXPECT_EQ(lock(), 1); // held while the reward flies
    ASSERT_TRUE(rewardFlown());
    EXPECT_EQ(lock(), 0);
    EXPECT_FALSE(view->IsTaskRewardShown());
    EXPECT_EQ(strip()->getLocalZOrder(), LuckyFootballGameView::kTaskZOrder);
    view->CallBackGameAni(LuckyFootballGameView::kAniTaskReward, 0); // a second end releases nothing
    EXPECT_EQ(lock(), 0);

    // Five goals: the finished series keeps its hold until the coins have flown.
    ledger.scriptShots({true, true, true, true, true}, 1000, 0);
    for (int spot : {1, 2, 3, 4})
        ASSERT_NO_FATAL_FAILURE(shoot(spot));
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(5));
    ASSERT_TRUE(host.pumpUntil([&] { return view->IsSeriesEnd(); }));
    view->CallBackGameAni(LuckyFootballGameView::kAniBallEnd, 0);
    view->CallBackGameAni(LuckyFootballGameView::kAniShotOver, 0);
    ASSERT_EQ(lock(), 1);
    std::string completed = betting::userTask(Task(2, 6));
    view->HandleUserTaskInfo(&completed[0], static_cast<int>(completed.size()));
    EXPECT_EQ(rewards.size(), 1u); // not before the coin flight
    EXPECT_EQ(lock(), 2);
    view->CallBackGameAni(LuckyFootballGameView::kAniTaskReward, 0); // no flight yet: nothing released
    EXPECT_EQ(lock(), 2);
    view->CallBackGameAni(LuckyFootballGameView::kAniCoinsArrived, 0);
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(lock(), 1);
    EXPECT_EQ(room()->Coins(), ledger.coins());
    rewards[1].closed();
    ASSERT_TRUE(rewardFlown());
    EXPECT_EQ(lock(), 0);
    EXPECT_EQ(UserInfoModel::getInstance()->m_iVoucher, 160);

    // A balance at its limit stays there.
    UserInfoModel::getInstance()->m_iVoucher = INT32_MAX - 10;
    ASSERT_TRUE(feedUntil(betting::userTask(Task(2, 7)), [&] { return rewards.size() == 3; }));
    EXPECT_EQ(UserInfoModel::getInstance()->m_iVoucher, INT32_MAX);
    rewards[2].closed();
    ASSERT_TRUE(rewardFlown());
    EXPECT_EQ(lock(), 0);
}

} // namespace

namespace {

// A reward still to fly when the connection is taken again: the authentication has let its hold
// go, so the end of its flight lets go of no hold the new connection's shot keeps.
TEST_F(LuckyFootballTaskStripTest, ARewardFlownAfterAReconnectLetsNoLaterHoldGo)
{
    ledger.noticeOnEntry(0, 0);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(feedUntil(betting::dailyTaskInfo(Notice(5, "Score 5 goals", 1, 5)), [&] { return strip(); }));
    ASSERT_TRUE(feedUntil(betting::userTask(Task(2, 5)), [&] { return rewards.size() == 1; }));
    ASSERT_EQ(lock(), 1);

    // The app goes to the background and comes back: the holds are let go and the connection taken again.
    eng::NotificationCenter::getInstance()->postNotification("enter_background");
    ASSERT_FALSE(view->GetLogic()->IsMainSocketConnect());
    eng::test::LogRecorder log;
    eng::NotificationCenter::getInstance()->postNotification("enter_foreground");
    host.stepSeconds(0.2);
    // Authenticated again, the table notice sent after it applied.
    ASSERT_TRUE(host.pumpUntil([&] { return log.contains("Start Handle Table Notice"); }));
    ASSERT_EQ(lock(), 0);

    ledger.scriptShots({true}, 1000, 0);
    ASSERT_TRUE(doorReady());
    ASSERT_TRUE(tapShot(3));
    ASSERT_TRUE(host.pumpUntil([&] { return view->IsResultHeld(); }));
    ASSERT_EQ(lock(), 1);
    rewards[0].closed(); // the old reward's flight ends
    EXPECT_EQ(lock(), 1);
    ASSERT_TRUE(rewardFlown());
    EXPECT_EQ(lock(), view->IsResultHeld() ? 1 : 0); // only the shot's own hold, while it is shown
    view->CallBackGameAni(LuckyFootballGameView::kAniBallEnd, 0);
    view->CallBackGameAni(LuckyFootballGameView::kAniShotOver, 0);
    EXPECT_EQ(lock(), 0);
}

} // namespace
