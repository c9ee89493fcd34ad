/*
 * Tests the task panel, which shows a daily task and a match task as two strips, and the guide
 * that introduces it. A message goes into ShowTask; its event id decides whether the strips fly in
 * with a sound and a report or stand in place at once, and later calls change progress, completion
 * or the daily task. Results are read from the strips' child nodes, the recorded sounds, and the
 * reports and reward calls collected by taskView. The guide tests use the same panel and walk
 * through its tap states in order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "games/vudu_classic/DevaDariviz_TaskLayer.h"
#include "scene/VexaProgressBar.h"
#include "scene/VexaProgressBar2.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/games/vudu_classic/VuduLayerFixture.h"

using ns_vudu_classic::DevaDariviz_TaskLayer;
using ns_vudu_classic::OneTaskMsg;

namespace {

// Adds the reward request to the recorded calls, so that take() returns it like any other call to
// the view.
class TaskView : public vudulayers::VuduView {
public:
    void CallbackGetDailyTaskReward(int dailyId) override { calls.push_back("reward:" + std::to_string(dailyId)); }
};

// Builds a message with both tasks filled in, which tests then change field by field. Event 0
// makes the strips fly in and 1 puts them in place; kind selects the match task's form. The daily
// task stands at 1 of 3, and xx in its text marks where the progress goes.
OneTaskMsg message(int eventId, int kind, int dailyId)
{
    OneTaskMsg msg;
    msg.cEventID = static_cast<int8_t>(eventId);
    msg.id = kind;
    std::strcpy(msg.szTaskText, "Play a star card");
    msg.iTaskType = 0;
    msg.iAwardNum = 300;
    msg.cTaskParam = 5;
    msg.iDailyId = dailyId;
    std::strcpy(msg.szDailyText, "Win xx matches");
    msg.iDailyRewardKind = 2;
    msg.iDailyReward = 40;
    msg.iDailyProgress = 1;
    msg.iDailyTarget = 3;
    return msg;
}

using vudutest::holdsFrame;
using vudutest::rewardText;

class TaskLayerTest : public vudulayers::VuduLayerFixture {
protected:
    TaskLayerTest()
    {
        // The sound is provided before the panel exists, and the recorder, being a member, is
        // already there when this body runs. The step after adding the panel lets it settle in the
        // scene before a test sends a message.
        provideSounds({DevaDariviz_TaskLayer::kStartSound});
        panel = DevaDariviz_TaskLayer::create();
        panel->initCallback(&taskView);
        host.add(panel, 3);
        host.step();
    }
    float cx() const { return winSize().width / 2; }
    float cy() const { return winSize().height / 2; }
    int startSounds() const { return vudutest::soundStarts(audio, DevaDariviz_TaskLayer::kStartSound); }
    // The height is given relative to the middle of the window: 310 is the upper place and 240 the
    // one below it. A strip at rest also has scale 0.7 and full opacity, so a flight that has not
    // ended fails here.
    void expectAt(eng::Node* strip, float y) const
    {
        ASSERT_NE(nullptr, strip);
        EXPECT_NEAR(DevaDariviz_TaskLayer::ColumnX(), strip->getPositionX(), 0.01);
        EXPECT_NEAR(cy() + y, strip->getPositionY(), 0.01);
        EXPECT_FLOAT_EQ(0.7f, strip->getScale());
        EXPECT_EQ(255, strip->getOpacity());
    }

    eng::test::AudioRecorder audio;
    TaskView taskView;
    DevaDariviz_TaskLayer* panel = nullptr;
};

TEST_F(TaskLayerTest, HandedOutTaskFliesBothStripsToTheTopRightAndReportsOnArrival)
{
    OneTaskMsg msg = message(0, 3, 7);
    panel->ShowTask(&msg);
    // A strip that flies in starts transparent. After 0.9 s the sound has played but nothing is
    // reported; by 1.5 s both strips rest and one report has come, and two more seconds must not
    // add another.
    EXPECT_EQ(0, panel->GetTaskStrip()->getOpacity());
    host.stepSeconds(0.9);
    EXPECT_EQ(1, startSounds());
    EXPECT_TRUE(taskView.statesOf(DevaDariviz_TaskLayer::kAniTaskShow).empty()) << "not before the strip arrives";
    host.stepSeconds(0.6);
    expectAt(panel->GetDailyStrip(), 310);
    expectAt(panel->GetTaskStrip(), 240);
    EXPECT_TRUE(holdsFrame(panel->GetDailyStrip(), DevaDariviz_TaskLayer::kStripBackground));
    EXPECT_EQ(1, taskView.reportCount(DevaDariviz_TaskLayer::kAniTaskShow, 0));
    host.stepSeconds(2);
    EXPECT_EQ(1, taskView.reportCount(DevaDariviz_TaskLayer::kAniTaskShow, 0));
}

TEST_F(TaskLayerTest, HandedOutTaskWithoutDailyTaskFliesAloneToTheTop)
{
    OneTaskMsg msg = message(0, 1, 0);
    panel->ShowTask(&msg);
    host.stepSeconds(1.5);
    // With daily id 0 the match strip takes the upper place, 310 instead of 240. A daily strip
    // node still exists after the flight, but it has no children and no bar.
    expectAt(panel->GetTaskStrip(), 310);
    EXPECT_EQ(nullptr, panel->GetDailyBar());
    EXPECT_EQ(1, taskView.reportCount(DevaDariviz_TaskLayer::kAniTaskShow, 0));
    EXPECT_TRUE(holdsFrame(panel->GetTaskStrip(), DevaDariviz_TaskLayer::kStripBackground));
    ASSERT_NE(nullptr, panel->GetDailyStrip());
    EXPECT_TRUE(panel->GetDailyStrip()->getChildren().empty()) << "no daily task, no strip background";
}

TEST_F(TaskLayerTest, ShownInPlaceWithoutSoundOrReport)
{
    OneTaskMsg msg = message(1, 3, 7);
    panel->ShowTask(&msg);
    // Checked without letting time pass, since event 1 places the strips within the call itself.
    expectAt(panel->GetDailyStrip(), 310);
    expectAt(panel->GetTaskStrip(), 240);
    host.stepSeconds(2);
    EXPECT_EQ(0, startSounds());
    EXPECT_TRUE(taskView.reports.empty());
}

TEST_F(TaskLayerTest, InPlaceMessagesRemoveStrips)
{
    struct Case {
        int kind;
        int dailyId;
        bool daily;
        bool task;
        float taskY;
    } cases[] = {
        {3, -1, false, true, 310},  // no daily task any more
        {-1, 7, true, false, 0},    // no match task any more
        {-1, -1, false, true, 310}, // both gone: the match strip still shows its text
    };
    // The cases run on the same panel, each one starting from the strips the last one left. The
    // second must therefore remove a match strip that is there and bring back the daily strip that
    // the first removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.dailyId));
        OneTaskMsg msg = message(1, c.kind, c.dailyId);
        panel->ShowTask(&msg);
        EXPECT_EQ(c.daily, panel->GetDailyStrip() != nullptr);
        EXPECT_EQ(c.task, panel->GetTaskStrip() != nullptr);
        if (c.task)
            expectAt(panel->GetTaskStrip(), c.taskY);
    }
}

TEST_F(TaskLayerTest, DailyProgressFillsTheTextAndTheBar)
{
    OneTaskMsg msg = message(1, 3, 7);
    panel->ShowTask(&msg);
    // The first xx becomes progress/target, and the bar takes the whole percent, rounded down: 1
    // of 3 gives 33 and 2 of 3 gives 66.
    EXPECT_EQ("Win 1/3 matches", panel->GetDailyText()->getString());
    EXPECT_EQ(33, panel->GetDailyBar()->GetProgressValue());
    EXPECT_EQ("1/3", panel->GetDailyBar()->GetLabel()->getString());
    EXPECT_EQ(nullptr, panel->GetRewardButton());

    msg.iDailyProgress = 2;
    std::strcpy(msg.szDailyText, "Play xx games, xx left");
    panel->UpdateLongTask(&msg);
    EXPECT_EQ("Play 2/3 games, xx left", panel->GetDailyText()->getString()) << "only the first xx";
    EXPECT_EQ(66, panel->GetDailyBar()->GetProgressValue());

    // A target of 0 must not be divided by, so the bar stays at 0. Completion compares progress
    // with the target, and 2 is not below 0, so the reward button appears all the same.
    msg.iDailyTarget = 0;
    std::strcpy(msg.szDailyText, "No marker");
    panel->UpdateLongTask(&msg);
    EXPECT_EQ("No marker", panel->GetDailyText()->getString());
    EXPECT_EQ(0, panel->GetDailyBar()->GetProgressValue()) << "a target of 0 gives an empty bar";
    EXPECT_NE(nullptr, panel->GetRewardButton()) << "progress 2 of target 0 is complete";
}

TEST_F(TaskLayerTest, RewardAmountsAndIcons)
{
    struct Case {
        int amount;
        int kind;
        const char* text;
        const char* icon;
    } cases[] = {
        {9999, 0, "9999", "common_icon_coin02.png"},
        {10000, 1, "10K", "common_icon_exchange.png"},
        {250, 2, "250", "common_icon_coin02.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        OneTaskMsg msg = message(1, 2, 0);
        msg.iAwardNum = c.amount;
        msg.iTaskType = c.kind;
        panel->ShowTask(&msg);
        EXPECT_EQ(c.text, rewardText(panel->GetTaskStrip()));
        EXPECT_TRUE(holdsFrame(panel->GetTaskStrip(), c.icon));
    }
    OneTaskMsg plain = message(1, 0, 0);
    panel->ShowTask(&plain);
    EXPECT_EQ("<none>", rewardText(panel->GetTaskStrip())) << "kind 0 is text only";
}

TEST_F(TaskLayerTest, CardPictureForCardTasks)
{
    OneTaskMsg msg = message(1, 3, 0);
    // Card 72 uses the picture of card 70, while an ordinary card uses the one with its own
    // number. A parameter of -1 means no card, so the card frame is left out too.
    msg.cTaskParam = 72;
    panel->ShowTask(&msg);
    EXPECT_TRUE(holdsFrame(panel->GetTaskStrip(), "vudu_result_card70.png"));
    EXPECT_TRUE(holdsFrame(panel->GetTaskStrip(), "agame_task_pai.png"));
    msg.id = 4;
    msg.cTaskParam = vudulayers::Card(2, 9);
    panel->ShowTask(&msg);
    EXPECT_TRUE(holdsFrame(panel->GetTaskStrip(), "vudu_result_card" + std::to_string(vudulayers::Card(2, 9)) + ".png"));
    msg.cTaskParam = -1;
    panel->ShowTask(&msg);
    EXPECT_FALSE(holdsFrame(panel->GetTaskStrip(), "agame_task_pai.png"));
}

TEST_F(TaskLayerTest, SegmentedBarLightsItsSegments)
{
    // Counts the visible fills of the current bar. The bar is fetched anew on each call, as
    // ShowTask may have replaced it, so there must be one when this runs.
    auto lit = [this]() {
        int n = 0;
        for (eng::Scale9Sprite* fill : panel->GetTaskBar()->GetProgress())
            n += fill->isVisible() ? 1 : 0;
        return n;
    };
    OneTaskMsg msg = message(1, 6, 0);
    msg.cSegments = 5;
    msg.cBarStart = 2;
    panel->ShowTask(&msg);
    ASSERT_NE(nullptr, panel->GetTaskBar());
    EXPECT_EQ(5, panel->GetTaskBar()->GetSegmentCount());
    // The start value from the message lights two segments at once, without a call to
    // SetTaskBarProgress.
    EXPECT_EQ(2, lit());
    panel->SetTaskBarProgress(4);
    EXPECT_EQ(4, lit());
    panel->SetTaskBarProgressGray(true);

    msg.id = 2;
    panel->ShowTask(&msg);
    EXPECT_EQ(nullptr, panel->GetTaskBar()) << "only kinds 5 to 10 have a bar";
    // With no bar left, both calls must simply do nothing; the test passes when they return.
    panel->SetTaskBarProgress(3);
    panel->SetTaskBarProgressGray(true);
}

TEST_F(TaskLayerTest, CompletedDailyTaskShowsTicksAndTheRewardButtonOnce)
{
    OneTaskMsg msg = message(1, 3, 7);
    // Progress 3 of 3 makes the task complete as soon as it is shown, so the ticks and the button
    // come with the strip.
    msg.iDailyProgress = 3;
    panel->ShowTask(&msg);
    EXPECT_EQ(1, panel->m_cComplete);
    ASSERT_NE(nullptr, panel->GetRewardButton());
    ASSERT_NE(nullptr, panel->GetDailyStrip()->getChildByName(DevaDariviz_TaskLayer::kRewardButtonName));
    // A repeated completion would add its ticks and button again, and the larger number of
    // children would show it. Asking for a report with true does not help either, because the task
    // is already complete.
    const std::size_t children = panel->GetDailyStrip()->getChildren().size();
    panel->ShowLongTaskComplete(true);
    EXPECT_EQ(children, panel->GetDailyStrip()->getChildren().size()) << "a second completion is ignored";
    host.stepSeconds(1);
    EXPECT_TRUE(taskView.reports.empty()) << "already complete at the start: no report";

    ASSERT_TRUE(host.click(panel->GetRewardButton()));
    // The button passes on the daily task's id, 7, and not the kind of the match task.
    EXPECT_EQ((std::vector<std::string>{"reward:7"}), taskView.take());
}

TEST_F(TaskLayerTest, MatchTaskTickReportsWhenAsked)
{
    // Without a match task there is nothing to tick, and the completion flag stays 0, so a task
    // shown later can still be completed.
    panel->ShowTaskComplete(true); // nothing shown yet
    EXPECT_EQ(0, panel->m_cComplete);
    OneTaskMsg msg = message(1, 3, 0);
    panel->ShowTask(&msg);
    panel->ShowTaskComplete(true);
    EXPECT_EQ(1, panel->m_cComplete);
    host.stepSeconds(1);
    EXPECT_EQ(1, taskView.reportCount(DevaDariviz_TaskLayer::kAniTaskComplete, 0));
    // With false the call adds no report, and the count stays at the one from the first tick.
    panel->ShowTaskComplete(false);
    host.stepSeconds(1);
    EXPECT_EQ(1, taskView.reportCount(DevaDariviz_TaskLayer::kAniTaskComplete, 0));
}

TEST_F(TaskLayerTest, DailyTaskRebuiltFromTheUserModel)
{
    VexaDailyTaskInfo task;
    task.iTaskID = 12;
    task.strDesc = "Collect xx stars";
    task.iProgress = 4;
    task.iTarget = 10;
    QZPropInfo reward;
    reward.m_iPropId = 2;
    reward.m_lPropNum = 15;
    task.vcRewards.push_back(reward);
    // UpdateDailyTask takes its data from this list by task id, so the task has to be in the model
    // before the call.
    UserInfoModel::getInstance()->m_vcDailyTasks.push_back(task);

    OneTaskMsg msg = message(1, 3, 7);
    panel->ShowTask(&msg);
    panel->UpdateDailyTask(12);
    EXPECT_EQ("Collect 4/10 stars", panel->GetDailyText()->getString());
    EXPECT_EQ(40, panel->GetDailyBar()->GetProgressValue());
    // The record kept from the message is overwritten, id 7 by 12 and reward 40 by 15. Prop 2
    // shows the exchange icon, although reward kind 2 of a match task shows the coin.
    EXPECT_EQ(12, panel->GetTaskRecord().iDailyId);
    EXPECT_EQ(15, panel->GetTaskRecord().iDailyReward);
    EXPECT_TRUE(holdsFrame(panel->GetDailyStrip(), "common_icon_exchange.png"));
    expectAt(panel->GetDailyStrip(), 310);

    // Two ways to have no daily task: an id that is not in the list leaves an empty strip, while
    // id 0 removes the strip and lets the match task move up from 240 to 310.
    panel->UpdateDailyTask(99);
    ASSERT_NE(nullptr, panel->GetDailyStrip());
    EXPECT_TRUE(panel->GetDailyStrip()->getChildren().empty()) << "an unknown task leaves an empty strip";

    panel->UpdateDailyTask(0);
    EXPECT_EQ(nullptr, panel->GetDailyStrip());
    expectAt(panel->GetTaskStrip(), 310);

    panel->OneGameReset();
    EXPECT_EQ(nullptr, panel->GetTaskStrip());
    EXPECT_EQ(-1, panel->GetTaskRecord().id);
}

TEST_F(TaskLayerTest, MessageIsReadWithinItsBuffer)
{
    // Fills a message at fixed byte offsets: the event at 12, the kind at 16, the match text at
    // 20, the daily id at 236, the daily text at 240 and the target at 380.
    std::vector<char> bytes(OneTaskMsg::kSize, 0);
    bytes[12] = 1;
    const int32_t kind = 5, daily = 9, target = 4;
    std::memcpy(&bytes[16], &kind, 4);
    std::memcpy(&bytes[20], "Text", 4);
    bytes[233] = 3;
    bytes[235] = 6;
    std::memcpy(&bytes[236], &daily, 4);
    // The 128 bytes fill the whole field and leave no room for an end mark. The reader must cut
    // the text to 127 characters and end it itself, or strlen would run on into the next fields.
    std::memset(&bytes[240], 'x', 128); // no terminator inside the field
    std::memcpy(&bytes[380], &target, 4);
    OneTaskMsg msg = OneTaskMsg::Read(bytes.data(), int(bytes.size()));
    EXPECT_EQ(1, msg.cEventID);
    EXPECT_EQ(5, msg.id);
    EXPECT_STREQ("Text", msg.szTaskText);
    EXPECT_EQ(3, msg.cTaskParam);
    EXPECT_EQ(6, msg.cSegments);
    EXPECT_EQ(9, msg.iDailyId);
    EXPECT_EQ(127u, std::strlen(msg.szDailyText));
    EXPECT_EQ(4, msg.iDailyTarget);

    // Of 100 bytes the kind at 16 is still read, while the daily id at 236 and the target at 380
    // lie beyond the end and stay 0. Showing such a message must work as well.
    OneTaskMsg shortMsg = OneTaskMsg::Read(bytes.data(), 100);
    EXPECT_EQ(5, shortMsg.id);
    EXPECT_EQ(0, shortMsg.iDailyId);
    EXPECT_EQ(0, shortMsg.iDailyTarget);
    panel->ShowTask(&shortMsg);
    // No data at all gives the kind -1, the value for no match task.
    EXPECT_EQ(-1, OneTaskMsg::Read(nullptr, 0).id);
}


// ---------------------------------------------------------------- task guide

class TaskGuideTest : public TaskLayerTest {
protected:
    TaskGuideTest()
    {
        // The amount must be set before the guide starts, because the strip is built with it.
        GameConfModel::getInstance()->m_iGuideValue = 20000;
        panel->ShowTaskGuide();
    }
    eng::ui::Widget* guideButton() const
    {
        return dynamic_cast<eng::ui::Widget*>(panel->GetTaskStrip()->getChildByName("btnGuide"));
    }
    // Fetches the overlay on each call, as the guide drops it at its end.
    bool tapOverlay() { return host.click(panel->GetGuideLayer()); }
};

TEST_F(TaskGuideTest, StripRisesWithItsRewardAndTheOverlayWaitsForTheStrip)
{
    eng::Node* strip = panel->GetTaskStrip();
    ASSERT_NE(nullptr, strip);
    EXPECT_EQ("Complete the guide", panel->GetTaskText()->getString());
    // The guide writes the amount in full, unlike the task strips, where 10000 already becomes
    // 10K.
    EXPECT_EQ("20000", dynamic_cast<eng::Label*>(strip->getChildByName("pLabelReward"))->getString());
    EXPECT_NE(nullptr, strip->getChildByName("pSprIcon"));
    host.stepSeconds(0.4);
    EXPECT_EQ(1, startSounds());
    EXPECT_NEAR(cy() + 30 + 25, strip->getPositionY(), 0.01);
    EXPECT_TRUE(strip->getChildByName("pAniFinger")->isVisible());
    ASSERT_TRUE(panel->GetGuideLayer()->isVisible());

    // The tap hits the overlay, but in state 0 only the strip's own button leads on, so the strip
    // stays visible and the index stays 0.
    ASSERT_TRUE(tapOverlay());
    EXPECT_EQ(0, panel->m_iGuideIndex) << "the dark layer alone does nothing yet";
    EXPECT_TRUE(strip->isVisible());
}

TEST_F(TaskGuideTest, TapStatesRunFromStripToExplanationToTheTopRight)
{
    host.stepSeconds(0.4);
    // State 0 becomes 1 through the button: the strip hides, the finger is removed and the
    // explanation starts.
    ASSERT_TRUE(host.click(guideButton()));
    EXPECT_EQ(1, panel->m_iGuideIndex);
    EXPECT_FALSE(panel->GetTaskStrip()->isVisible());
    EXPECT_EQ(nullptr, panel->GetTaskStrip()->getChildByName("pAniFinger"));

    host.stepSeconds(4.5);
    ASSERT_TRUE(tapOverlay());
    EXPECT_EQ(1, panel->m_iGuideIndex) << "taps before the continue picture do nothing";
    EXPECT_NE(nullptr, panel->GetGuideLayer());

    // State 2 comes by itself between 4.5 s and 5.5 s after the tap on the button, and from then
    // on the overlay takes a tap. That tap sets state 3, removes the overlay and sends the strip
    // to the upper place, where it arrives within 0.5 s and reports once.
    host.stepSeconds(1);
    EXPECT_EQ(2, panel->m_iGuideIndex);
    ASSERT_TRUE(tapOverlay());
    EXPECT_EQ(3, panel->m_iGuideIndex);
    EXPECT_EQ(nullptr, panel->GetGuideLayer());
    host.stepSeconds(0.5);
    expectAt(panel->GetTaskStrip(), 310);
    EXPECT_EQ(1, taskView.reportCount(DevaDariviz_TaskLayer::kAniTaskGuide, 0));
    panel->OneGameReset();
    EXPECT_EQ(3, panel->m_iGuideIndex) << "the guide state outlives the match";
}

} // namespace
