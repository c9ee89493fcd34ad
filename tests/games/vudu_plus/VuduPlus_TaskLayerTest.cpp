/*
 * Tests the layer that shows a match task bar and a long or daily task bar, fed by raw task
 * messages and by the player's daily task list. TaskBytes lays out a message, OneTaskMsg::Read
 * parses it and show hands it to ShowTask; the tests then step the host where animations must run
 * and check strips, texts, pictures and reports. Event 0 moves the bars in with a sound and one
 * report, while event 1 puts them in place at once. The upper slot is 310 above the middle and the
 * lower one 240; a match task without a long task takes the upper one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "games/vudu_plus/VuduPlus_TaskLayer.h"
#include "scene/VexaProgressBar.h"
#include "scene/VexaProgressBar2.h"
#include "tests/games/VuduTestSupport.h"
#include "tests/games/vudu_plus/VuduPlusLayerFixture.h"

using ns_vudu_plus::OneTaskMsg;
using ns_vudu_plus::VuduPlus_TaskLayer;

namespace {

class TaskView : public vuduplayers::VuduPlusView {
public:
    // Keeps the id in the call text, so that a test sees both that the button reached the view and
    // which task it asked for.
    void CallbackGetDailyTaskReward(int dailyId) override { calls.push_back("reward:" + std::to_string(dailyId)); }
};

// The task message as the table frame hands it over: raw little-endian bytes.
struct TaskBytes {
    // A kind of -1 means no match task, and a longId of 0 or -1 means no long task. The other
    // fields get defaults which the tests overwrite by offset.
    TaskBytes(int eventId, int kind, int longId)
    {
        bytes[12] = static_cast<char>(eventId);
        put(16, kind);
        text(20, "Play 3 red cards");
        put(148, 0);
        put(152, 300);
        // The card test writes a card number into this byte; the default -1 names none.
        bytes[233] = -1;
        put(236, longId);
        text(240, "Win xx matches");
        put(368, 2);
        put(372, 40);
        put(376, 3);
        put(380, 10);
    }
    // Copies the number in the machine's own byte order, which matches the message only on a
    // little-endian machine.
    void put(std::size_t at, int32_t value) { std::memcpy(&bytes[at], &value, sizeof(value)); }
    // Each text field has 128 bytes, 20 to 147 and 240 to 367. Copying at most 127 leaves the last
    // one zero, so the text stays terminated.
    void text(std::size_t at, const char* value) { std::strncpy(&bytes[at], value, 127); }
    OneTaskMsg msg() const { return OneTaskMsg::Read(bytes.data(), static_cast<int>(bytes.size())); }

    // This initializer runs before the constructor body, so the buffer already has its full size
    // and is zeroed when the first field is written.
    std::vector<char> bytes = std::vector<char>(OneTaskMsg::kSize, 0);
};

using vudutest::holdsFrame;
using vudutest::rewardText;

class PlusTaskLayerTest : public vuduplayers::VuduPlusLayerFixture {
protected:
    PlusTaskLayerTest()
    {
        // The card pictures are looked up by frame name, so their sheet must be loaded before a
        // task with a card is shown.
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/vudu_result_card.plist");
        provideSounds({VuduPlus_TaskLayer::kStartSound});
        bars = VuduPlus_TaskLayer::create();
        bars->initCallback(&view);
        host.add(bars, 3);
        host.step();
    }
    // The user model is a singleton that outlives the test; a daily task left in it would reach
    // the next one.
    ~PlusTaskLayerTest() override { UserInfoModel::getInstance()->m_vcDailyTasks.clear(); }

    float cx() const { return winSize().width / 2; }
    float cy() const { return winSize().height / 2; }
    void show(const TaskBytes& task)
    {
        // The message dies when this helper returns, while animations and reward clicks come
        // later, so the layer must have taken what it needs by then.
        OneTaskMsg msg = task.msg();
        bars->ShowTask(&msg);
    }
    int startSounds() const { return vudutest::soundStarts(audio, VuduPlus_TaskLayer::kStartSound); }
    // A bar standing in a slot at the top right, opaque and at 0.7.
    void expectInSlot(eng::Node* bar, float dy) const
    {
        // A failed ASSERT only leaves this helper, not the calling test; it keeps the lines below
        // from using a null bar.
        ASSERT_NE(nullptr, bar);
        EXPECT_NEAR(VuduPlus_TaskLayer::ColumnX(), bar->getPositionX(), 0.01);
        EXPECT_NEAR(cy() + dy, bar->getPositionY(), 0.01);
        EXPECT_FLOAT_EQ(0.7f, bar->getScale());
        EXPECT_EQ(255, bar->getOpacity());
    }
    // An undone step keeps its fill and hides it, so visible fills are counted and not the length
    // of the list.
    int litSegments() const
    {
        int n = 0;
        for (eng::Scale9Sprite* fill : bars->GetTaskBar()->GetProgress())
            n += fill->isVisible() ? 1 : 0;
        return n;
    }

    eng::test::AudioRecorder audio;
    TaskView view;
    VuduPlus_TaskLayer* bars = nullptr;
};

TEST_F(PlusTaskLayerTest, NewTaskRisesFromTheMiddleIntoBothSlotsAndReportsOnce)
{
    show(TaskBytes(0, 3, 7));
    ASSERT_NE(nullptr, bars->GetDailyStrip());
    ASSERT_NE(nullptr, bars->GetTaskStrip());
    // Both bars start invisible around the middle, the match task 100 below the long one, and fade
    // in on their way to the slots.
    EXPECT_NEAR(cy(), bars->GetDailyStrip()->getPositionY(), 0.01);
    EXPECT_NEAR(cy() - 100, bars->GetTaskStrip()->getPositionY(), 0.01);
    EXPECT_NEAR(cx(), bars->GetTaskStrip()->getPositionX(), 0.01);
    EXPECT_EQ(0, bars->GetTaskStrip()->getOpacity());
    EXPECT_EQ(0, bars->GetDailyStrip()->getOpacity());
    // At 0.9 s the sound has started but the bars are still moving; after 0.6 s more, at 1.5 s,
    // they must stand in their slots.
    host.stepSeconds(0.9);
    EXPECT_EQ(1, startSounds());
    EXPECT_TRUE(view.statesOf(VuduPlus_TaskLayer::kAniTaskShow).empty()) << "not before the bar arrives";
    host.stepSeconds(0.6);
    expectInSlot(bars->GetDailyStrip(), 310);
    expectInSlot(bars->GetTaskStrip(), 240);
    EXPECT_EQ(1, view.reportCount(VuduPlus_TaskLayer::kAniTaskShow, 0));
    // Two bars arrived but the view gets one report, and waiting longer must not produce another.
    host.stepSeconds(2);
    EXPECT_EQ(1, view.reportCount(VuduPlus_TaskLayer::kAniTaskShow, 0));
    EXPECT_EQ(0, view.reportCount(VuduPlus_TaskLayer::kAniTaskComplete, 0));
}

TEST_F(PlusTaskLayerTest, NewTaskWithoutLongTaskTakesTheUpperSlot)
{
    show(TaskBytes(0, 1, 0));
    EXPECT_EQ(nullptr, bars->GetDailyBar());
    host.stepSeconds(1.5);
    expectInSlot(bars->GetTaskStrip(), 310);
    EXPECT_EQ(1, view.reportCount(VuduPlus_TaskLayer::kAniTaskShow, 0));
}

TEST_F(PlusTaskLayerTest, LongTaskProgressReplacesTheFirstMarker)
{
    // Event 1 with progress 3 of 10: the xx in the text becomes 3/10 and the bar stands at 3 * 100
    // / 10 = 30.
    show(TaskBytes(1, 3, 7));
    EXPECT_EQ("Win 3/10 matches", bars->GetDailyText()->getString());
    EXPECT_EQ(30, bars->GetDailyBar()->GetProgressValue());
    EXPECT_EQ("3/10", bars->GetDailyBar()->GetLabel()->getString());
    EXPECT_FLOAT_EQ(3, bars->GetDailyBar()->GetLabel()->getPositionY());
    EXPECT_TRUE(view.reports.empty()) << "shown in place: no report";
    EXPECT_EQ(0, startSounds());

    // Numbers from the thousands are shortened in the text, but the bar works with the full
    // values: 1500 * 100 / 10000 = 15.
    TaskBytes big(1, 3, 7);
    big.put(376, 1500);
    big.put(380, 10000);
    OneTaskMsg msg = big.msg();
    bars->UpdateLongTask(&msg);
    EXPECT_EQ("Win 1.5K/10K matches", bars->GetDailyText()->getString());
    EXPECT_EQ(15, bars->GetDailyBar()->GetProgressValue());

    // The target is the divisor of the percentage, so 0 needs its own answer instead of a
    // division.
    TaskBytes none(1, 3, 7);
    none.put(380, 0);
    none.put(376, 0);
    msg = none.msg();
    bars->UpdateLongTask(&msg);
    EXPECT_EQ(0, bars->GetDailyBar()->GetProgressValue()) << "a target of 0 leaves the bar empty";
}

TEST_F(PlusTaskLayerTest, CountedTaskShowsItsSegments)
{
    // Byte 235 is the number of steps and so of segments, byte 234 the steps already done, still 0
    // here.
    TaskBytes task(1, 7, 0);
    task.bytes[233] = 0;
    task.bytes[235] = 3;
    show(task);
    ASSERT_NE(nullptr, bars->GetTaskBar());
    EXPECT_EQ(3, bars->GetTaskBar()->GetSegmentCount());
    EXPECT_EQ(0, litSegments());
    bars->SetTaskBarProgress(2);
    EXPECT_EQ(2, litSegments());

    // Showing the task again takes the count from the message: one segment is lit, not the two set
    // by SetTaskBarProgress before.
    task.bytes[234] = 1;
    show(task);
    EXPECT_EQ(1, litSegments()) << "the steps already done";
}

TEST_F(PlusTaskLayerTest, CardTaskShowsTheCardPicture)
{
    // With kind 3, card number 75 selects picture 70, not a picture of its own.
    TaskBytes task(1, 3, 0);
    task.bytes[233] = 75;
    show(task);
    EXPECT_TRUE(holdsFrame(bars->GetTaskStrip(), "vudu_result_card70.png"));
    EXPECT_TRUE(holdsFrame(bars->GetTaskStrip(), "agame_task_pai.png"));
    // With kind 4, card number 23 selects the picture of the same number.
    task.put(16, 4);
    task.bytes[233] = 23;
    show(task);
    EXPECT_TRUE(holdsFrame(bars->GetTaskStrip(), "vudu_result_card23.png"));
}

TEST_F(PlusTaskLayerTest, AwardAmountsAndIcons)
{
    // Awards are shortened later than progress: 9999 keeps all its digits and 12000 becomes 12K,
    // whereas the long task text already turns 1500 into 1.5K. Award kind 1 has the exchange icon;
    // 0 and 2 share the coin.
    const struct {
        int amount;
        int kind;
        const char* text;
        const char* icon;
    } cases[] = {
        {12000, 0, "12K", "common_icon_coin02.png"},
        {9999, 1, "9999", "common_icon_exchange.png"},
        {300, 2, "300", "common_icon_coin02.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        TaskBytes task(1, 2, 0);
        task.put(148, c.kind);
        task.put(152, c.amount);
        show(task);
        EXPECT_EQ(c.text, rewardText(bars->GetTaskStrip()));
        EXPECT_TRUE(holdsFrame(bars->GetTaskStrip(), c.icon));
    }
}

TEST_F(PlusTaskLayerTest, ProgressMessagesPlaceOrRemoveTheBars)
{
    const struct {
        int kind;
        int longId;
        bool longBar;
        bool taskBar;
        float taskY;
    } cases[] = {
        {3, -1, false, true, 310}, // the long task is gone: the task bar moves up
        {-1, 7, true, false, 0},   // the match task is gone
        {3, 7, true, true, 240},
    };
    // The cases run on the same layer, so each starts from the bars of the one before: the second
    // must take away the match bar that the first put up, and the third must bring it back in the
    // lower slot.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.longId));
        show(TaskBytes(1, c.kind, c.longId));
        EXPECT_EQ(c.longBar, bars->GetDailyStrip() != nullptr);
        EXPECT_EQ(c.taskBar, bars->GetTaskStrip() != nullptr);
        if (c.taskBar)
            expectInSlot(bars->GetTaskStrip(), c.taskY);
    }
}

TEST_F(PlusTaskLayerTest, DoneTicksReportAndTheDailyRewardIsCollected)
{
    show(TaskBytes(1, 3, 7));
    // The flag is set at once, but the report only comes after the tick's animation, hence the
    // wait of a second.
    bars->ShowTaskComplete(true);
    EXPECT_EQ(1, bars->m_cComplete);
    host.stepSeconds(1);
    EXPECT_EQ(1, view.reportCount(VuduPlus_TaskLayer::kAniTaskComplete, 0));

    bars->ShowLongTaskComplete(true);
    ASSERT_NE(nullptr, bars->GetRewardButton());
    ASSERT_NE(nullptr, bars->GetDailyStrip()->getChildByName(VuduPlus_TaskLayer::kRewardButtonName));
    // Counted after the first tick, so a second button or tick picture would raise the number. The
    // repeated call must not send its own report either: the total stays at 2.
    const std::size_t children = bars->GetDailyStrip()->getChildren().size();
    bars->ShowLongTaskComplete(true);
    EXPECT_EQ(children, bars->GetDailyStrip()->getChildren().size()) << "a second tick adds nothing";
    host.stepSeconds(1);
    EXPECT_EQ(2, view.reportCount(VuduPlus_TaskLayer::kAniTaskComplete, 0));

    // The button passes on the id of the long task from the message, 7.
    ASSERT_TRUE(host.click(bars->GetRewardButton()));
    EXPECT_EQ(1, view.count("reward:7"));

    // The reset removes both bars but leaves the completion flag, so the view can still read it
    // afterwards.
    bars->OneGameReset();
    EXPECT_EQ(nullptr, bars->GetTaskStrip());
    EXPECT_EQ(nullptr, bars->GetDailyStrip());
    EXPECT_EQ(1, bars->m_cComplete) << "the view clears the pending reward itself";
}

TEST_F(PlusTaskLayerTest, DailyTaskComesFromThePlayersList)
{
    VexaDailyTaskInfo task;
    task.iTaskID = 12;
    task.strDesc = "Collect xx stars";
    task.iProgress = 10;
    task.iTarget = 10;
    QZPropInfo reward;
    // Prop id 2 shows the exchange icon, while award kind 2 in a message shows the coin: the two
    // numberings differ and must not be mixed.
    reward.m_iPropId = 2;
    reward.m_lPropNum = 15;
    task.vcRewards.push_back(reward);
    UserInfoModel::getInstance()->m_vcDailyTasks.push_back(task);

    // Starts with a match task alone, which holds the upper slot until the daily task claims it.
    show(TaskBytes(1, 3, 0));
    // The id is looked up in the player's list, and text, progress and reward come from that
    // entry. With 10 of 10 done the reward button appears without a call to ShowLongTaskComplete.
    bars->UpdateDailyTask(12);
    EXPECT_EQ("Collect 10/10 stars", bars->GetDailyText()->getString());
    EXPECT_EQ(100, bars->GetDailyBar()->GetProgressValue());
    EXPECT_EQ(12, bars->GetTaskRecord().iDailyId);
    EXPECT_TRUE(holdsFrame(bars->GetDailyStrip(), "common_icon_exchange.png"));
    expectInSlot(bars->GetDailyStrip(), 310);
    ASSERT_NE(nullptr, bars->GetRewardButton()) << "a finished daily task can be collected";
    ASSERT_TRUE(host.click(bars->GetRewardButton()));
    EXPECT_EQ(1, view.count("reward:12"));

    // Id 0 means no daily task: its bar goes and the match task stands in the upper slot.
    bars->UpdateDailyTask(0);
    EXPECT_EQ(nullptr, bars->GetDailyStrip());
    expectInSlot(bars->GetTaskStrip(), 310);
}

TEST_F(PlusTaskLayerTest, ShortMessageReadsAsEmptyFields)
{
    // With 100 bytes the kind at 16 is still inside, but the long task id at 236 is not, so it
    // must read as 0 instead of whatever lies behind the buffer.
    TaskBytes task(1, 5, 9);
    const OneTaskMsg msg = OneTaskMsg::Read(task.bytes.data(), 100);
    const int kind = msg.id;
    const int longId = msg.iDailyId;
    EXPECT_EQ(5, kind);
    EXPECT_EQ(0, longId) << "beyond the buffer";
    OneTaskMsg copy = msg;
    bars->ShowTask(&copy);
    EXPECT_EQ(nullptr, bars->GetDailyBar());
    // Neither call may touch a null message; the test passes when both simply return.
    bars->ShowTask(nullptr);
    bars->UpdateLongTask(nullptr);
}

} // namespace
