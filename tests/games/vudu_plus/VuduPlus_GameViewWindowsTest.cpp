#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "games/table_frame/QZAGameMenu.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/vudu_plus/VuduPlus_CardRecordLayer.h"
#include "games/vudu_plus/VuduPlus_PlayerDetail.h"
#include "games/vudu_plus/VuduPlus_TaskLayer.h"
#include "scene/VexaProgressBar2.h"
#include "support/Recorders.h"
#include "VuduPlusMatchFixture.h"

using namespace vuduplusmatch;
using ns_vudu_plus::VuduPlus_CardRecordLayer;
using ns_vudu_plus::VuduPlus_PlayerDetail;
using ns_vudu_plus::VuduPlus_TaskLayer;

namespace {

// The task-progress message 0xE019 (384 bytes) of a match task and a long task.
struct Task {
    int event = 0;
    int id = 7;
    int param = kCross;
    int kind = 2;
    int award = 50;
    int steps = 0;
    int segments = 3;
    int longId = 9;
    int longKind = 1;
    int longAward = 20;
    int progress = 3;
    int target = 10;
};

std::string taskMessage(const Task& t)
{
    return table::Message(QZA_GameView::kOneTask, 384)
        .i8(12, t.event)
        .i32(16, t.id)
        .i32(148, t.kind)
        .i32(152, t.award)
        .i8(233, t.param)
        .i8(234, t.steps)
        .i8(235, t.segments)
        .i32(236, t.longId)
        .i32(368, t.longKind)
        .i32(372, t.longAward)
        .i32(376, t.progress)
        .i32(380, t.target);
}

// A table of two with the other player on server seat 0; the player moves first, holding
// cross 5, star 9 and circle 4 under the cross 3.
class VuduPlusGameViewWindowsTest : public VuduPlusMatchFixture {
protected:
    VuduPlusGameViewWindowsTest()
    {
        LobbyServices::Get().showReward = [this](eng::Node*, const LobbyServices::RewardPopUp& reward) {
            rewards.push_back(reward);
        };
    }
    void startMatch(const std::vector<std::string>& afterDeal = {})
    {
        const std::string deal = msg::deal(2, {kCross5, kStar9, kCircle4}, Card(kCross, 3), 1, 40, 0);
        ASSERT_NO_FATAL_FAILURE(serveTable({0}, deal));
        std::vector<std::string> ready = {deal};
        ready.insert(ready.end(), afterDeal.begin(), afterDeal.end());
        server.setReplies(QZA_GameView::kReadyReq, ready);
        enter();
        ASSERT_TRUE(settledOn(1));
    }
    static VuduPlus_CardRecordLayer* record() { return view()->GetCardRecordLayer(); }
    static VuduPlus_TaskLayer* tasks() { return view()->GetTaskLayer(); }
    // Whether the record still shows the card as unseen.
    static bool unseen(signed char card)
    {
        eng::Node* marker = record() ? record()->GetMarker(card) : nullptr;
        return marker && marker->isVisible();
    }
    static std::string detailText(const std::string& name)
    {
        auto* detail = dynamic_cast<VuduPlus_PlayerDetail*>(view()->getChildByName(VuduPlus_GameView::kPlayerDetailName));
        auto* label = detail ? dynamic_cast<eng::ui::Text*>(detail->FindNode(name)) : nullptr;
        return label ? label->getString() : std::string("<none>");
    }
    static int filledSegments()
    {
        VexaProgressBar2* bar = tasks() ? tasks()->GetTaskBar() : nullptr;
        int filled = 0;
        if (bar) {
            for (eng::Scale9Sprite* segment : bar->GetProgress())
                filled += segment->isVisible() ? 1 : 0;
        }
        return filled;
    }
    // The reward pop-up shows; its closing flies the reward to the seat, whose landing ends the wait.
    bool collectReward(std::size_t shown)
    {
        if (!pump([&] { return rewards.size() == shown; }) || !rewards.back().closed)
            return false;
        rewards.back().closed();
        return pump([] { return tasks()->m_cComplete == 0; });
    }

    const signed char kCross5 = Card(kCross, 5);
    const signed char kStar9 = Card(kStar, 9);
    const signed char kCircle4 = Card(kCircle, 4);
    std::vector<LobbyServices::RewardPopUp> rewards;
};

} // namespace

// A tapped seat opens the player detail of that seat beside it; the record button and the chat
// button close it again, and opening the detail closes the record panel.
TEST_F(VuduPlusGameViewWindowsTest, ATappedSeatOpensThePlayerDetail)
{
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_TRUE(host.tapNode("btnHead", view()->GetPlayerInfo(0)));
    auto* detail = dynamic_cast<VuduPlus_PlayerDetail*>(view()->getChildByName(VuduPlus_GameView::kPlayerDetailName));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getLocalZOrder(), VuduPlus_GameView::kPlayerDetailZ);
    EXPECT_EQ(detail->getPosition(), ns_vudu_plus::VuduPlus_PlayerInfo::GetPosition(3) + eng::Vec2(67, 71));
    EXPECT_EQ(detailText("txtName"), "Other0");
    EXPECT_EQ(detailText("txtID"), VuduPlus_PlayerDetail::MaskedId(kOtherIds[0]));

    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->getLocalZOrder(), VuduPlus_GameView::kRecordZ);
    ASSERT_TRUE(host.click(record()->GetRecordButton()));
    EXPECT_TRUE(record()->IsOpen());
    EXPECT_EQ(view()->getChildByName(VuduPlus_GameView::kPlayerDetailName), nullptr) << "the record closes the detail";

    ASSERT_TRUE(host.tapNode("btnHead", view()->GetPlayerInfo(0)));
    EXPECT_FALSE(record()->IsOpen()) << "the detail closes the record";
    ASSERT_NE(view()->getChildByName(VuduPlus_GameView::kPlayerDetailName), nullptr);
    view()->CallbackClickChat();
    EXPECT_EQ(view()->getChildByName(VuduPlus_GameView::kPlayerDetailName), nullptr);
    expectLockBalanced();
}

// The menu's settings entry opens the Vudu plus pop-up class, named as the frame closes it.
TEST_F(VuduPlusGameViewWindowsTest, TheSettingsEntryOpensTheVuduPlusPopUp)
{
    ASSERT_NO_FATAL_FAILURE(startMatch());
    QZAGameMenu* menu = view()->GetTopLayer()->GetMenuBtn();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(host.click(menu->GetMenuButton()));
    host.stepSeconds(0.4);
    auto* entry = dynamic_cast<eng::ui::Widget*>(menu->GetDropDown()->getChildByName("btnSetting"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(host.click(entry));
    auto* setting = dynamic_cast<VuduPlus_SettingLayer*>(view()->getChildByName(VuduPlus_GameView::kSettingName));
    ASSERT_NE(setting, nullptr);
    EXPECT_STREQ(setting->GetLogClassName(), "VuduPlus_SettingLayer");
    EXPECT_EQ(setting->getLocalZOrder(), 130);
}

// The record forgets the own hand and the first table card at the deal, every card played by
// either seat and every card the player draws; the result closes it, the next game restores it.
TEST_F(VuduPlusGameViewWindowsTest, TheCardRecordFollowsTheMatch)
{
    const signed char cross8 = Card(kCross, 8), square6 = Card(kSquare, 6), triangle2 = Card(kTriangle, 2);
    ASSERT_NO_FATAL_FAILURE(startMatch());
    for (signed char card : {kCross5, kStar9, kCircle4, Card(kCross, 3)})
        EXPECT_FALSE(unseen(card)) << int(card);
    EXPECT_TRUE(unseen(cross8));
    EXPECT_TRUE(unseen(triangle2));
    EXPECT_FALSE(unseen(85)) << "the second bomb marker needs more than two players";

    server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(1, 0, kCross5), msg::play(0, 1, cross8)});
    ASSERT_TRUE(tapCard(kCross5));
    ASSERT_TRUE(settledOn(1));
    EXPECT_FALSE(unseen(cross8)) << "the other seat's play";

    server.setReplies(VUDUP_MSG_GET_CARD_REQ, {msg::draw(1, 0, {square6})});
    view()->CallBackMoCard(0);
    ASSERT_TRUE(settledOn(0));
    EXPECT_FALSE(unseen(square6)) << "the own draw";
    EXPECT_TRUE(unseen(triangle2));

    ASSERT_TRUE(host.click(record()->GetRecordButton()));
    ASSERT_TRUE(record()->IsOpen());
    msg::Result result;
    result.entries = {{0, 0, 1, 300, 10300, {}, 1, 0, 0}, {1, 5, 0, -300, 9700, {kStar9, kCircle4, square6}, 1, 0, 0}};
    std::string message = msg::result(result);
    view()->CallBackHandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
    EXPECT_FALSE(record()->IsOpen());
    ASSERT_TRUE(pump([&] { return resultScreens == 1; }));

    view()->OneGameResetGameInfo();
    for (signed char card : {kCross5, cross8, square6, triangle2})
        EXPECT_TRUE(unseen(card)) << int(card);
}

// A play notice that comes after the game ended (nobody's turn) only changes the table's fields:
// the card is not counted as played and the record still shows it.
TEST_F(VuduPlusGameViewWindowsTest, APlayAfterTheEndOnlyChangesTheTablesFields)
{
    const signed char triangle2 = Card(kTriangle, 2);
    ASSERT_NO_FATAL_FAILURE(startMatch());
    const std::size_t played = model()->m_vcSendCards.size();
    model()->m_iNowPos = -1;
    std::string message = msg::play(0, 1, triangle2);
    view()->CallBackHandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
    EXPECT_EQ(model()->m_cNowCard, triangle2);
    EXPECT_EQ(model()->m_iLastPos, 0);
    EXPECT_EQ(model()->m_iNowPos, -1);
    EXPECT_EQ(model()->m_vcSendCards.size(), played);
    EXPECT_TRUE(unseen(triangle2));
}

// Task messages of the server: a new task raises the bar until its entry ends, progress and the
// own plays fill the step bar, the completion pays, ticks and shows its reward; the result that
// arrives meanwhile opens only once the reward has flown to the seat.
TEST_F(VuduPlusGameViewWindowsTest, TaskMessagesShowTheBarItsTickAndTheReward)
{
    eng::test::LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(startMatch({taskMessage(Task{})}));
    ASSERT_TRUE(pump([] { return tasks()->GetTaskStrip() != nullptr; }));
    EXPECT_EQ(tasks()->getLocalZOrder(), VuduPlus_GameView::kTaskRaisedZ) << "raised while the task flies in";
    EXPECT_NE(tasks()->GetDailyStrip(), nullptr);
    ASSERT_TRUE(pump([] { return tasks()->getLocalZOrder() == VuduPlus_GameView::kTaskZ; }));
    EXPECT_TRUE(log.contains("CallBackGameAni iAniID[16] state[0]"));
    ASSERT_NE(tasks()->GetTaskBar(), nullptr);
    EXPECT_EQ(tasks()->GetTaskBar()->GetSegmentCount(), 3);
    EXPECT_EQ(filledSegments(), 0);

    // The own cross counts for the cross task; the server's count follows; then the task is done.
    QZA_PlayerNode* own = model()->GetClientPlayer(1);
    const long long coins = own->lCoins;
    Task progress;
    progress.event = 1;
    progress.steps = 1;
    Task done;
    done.event = 2;
    done.steps = 1;
    msg::Result result;
    result.entries = {{1, 5, 1, 300, 10300, {}, 1, 0, 0}, {0, 0, 0, -300, 9700, {Card(kStar, 2)}, 1, 0, 0}};
    server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {taskMessage(progress), msg::play(1, 0, kCross5), taskMessage(done)});
    ASSERT_TRUE(tapCard(kCross5));
    EXPECT_EQ(tasks()->m_iProgress, 1);
    EXPECT_EQ(filledSegments(), 1);
    ASSERT_TRUE(pump([] { return tasks()->m_cComplete == 1; })) << "the tick plays";
    EXPECT_EQ(own->lCoins, coins + 50);
    EXPECT_TRUE(rewards.empty()) << "the reward waits for the tick";

    std::string message = msg::result(result);
    view()->CallBackHandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
    ASSERT_TRUE(pump([&] { return !rewards.empty(); }));
    host.step(30);
    EXPECT_EQ(resultScreens, 0) << "the result waits for the reward";
    EXPECT_EQ(rewards[0].coins, 50);
    ASSERT_TRUE(collectReward(1));
    ASSERT_TRUE(pump([&] { return resultScreens == 1; }));
    EXPECT_EQ(tasks()->getLocalZOrder(), VuduPlus_GameView::kTaskZ);
    EXPECT_EQ(tasks()->GetTaskStrip(), nullptr) << "the bars are cleared for the result";
    host.step(30);
    EXPECT_EQ(resultScreens, 1);
    expectLockBalanced(1);
}

// A long task done whose refreshed bar reaches its target still reports its tick: the reward
// shows once and the result opens (it would wait for ever otherwise).
TEST_F(VuduPlusGameViewWindowsTest, ADoneLongTaskStillShowsItsRewardAndTheResult)
{
    ASSERT_NO_FATAL_FAILURE(startMatch({taskMessage(Task{})}));
    ASSERT_TRUE(pump([] { return tasks()->getLocalZOrder() == VuduPlus_GameView::kTaskZ && tasks()->GetDailyStrip(); }));
    QZA_PlayerNode* own = model()->GetClientPlayer(1);
    Task done;
    done.event = 3;
    done.progress = 10;
    std::string message = taskMessage(done);
    view()->CallBackHandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
    EXPECT_EQ(own->lVouchers, 20);
    ASSERT_NE(tasks()->GetRewardButton(), nullptr) << "the collect button";
    ASSERT_TRUE(collectReward(1));
    EXPECT_EQ(rewards[0].coins, 20) << "the long reward alone, shown by the match task's kind";

    msg::Result result;
    result.entries = {{0, 0, 1, 300, 10300, {}, 1, 0, 0}, {1, 5, 0, -300, 9700, {kStar9}, 1, 0, 0}};
    message = msg::result(result);
    view()->CallBackHandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
    ASSERT_TRUE(pump([&] { return resultScreens == 1; }));
    host.step(30);
    EXPECT_EQ(rewards.size(), 1u);
    expectLockBalanced(1);
}

// A daily task reported changed takes the long slot from the player's list; a new daily task
// without an id from the lobby empties it.
TEST_F(VuduPlusGameViewWindowsTest, AChangedDailyTaskTakesTheLongSlot)
{
    VexaDailyTaskInfo daily;
    daily.iTaskID = 12;
    daily.strDesc = "Collect xx stars";
    daily.iProgress = 3;
    daily.iTarget = 10;
    QZPropInfo reward;
    reward.m_iPropId = 2;
    reward.m_lPropNum = 15;
    daily.vcRewards.push_back(reward);
    UserInfoModel::getInstance()->m_vcDailyTasks.push_back(daily);
    ASSERT_NO_FATAL_FAILURE(startMatch({taskMessage(Task{})}));
    ASSERT_TRUE(pump([] { return tasks()->getLocalZOrder() == VuduPlus_GameView::kTaskZ; }));

    Task changed;
    changed.event = 5;
    changed.longId = 12;
    std::string message = taskMessage(changed);
    view()->CallBackHandleMainSocketNetMsg(&message[0], static_cast<int>(message.size()));
    ASSERT_NE(tasks()->GetDailyText(), nullptr);
    EXPECT_EQ(tasks()->GetDailyText()->getString(), "Collect 3/10 stars");
    EXPECT_EQ(tasks()->GetTaskRecord().iDailyId, 12);

    view()->CallbackGetNewDailyTask(0);
    EXPECT_EQ(tasks()->GetDailyStrip(), nullptr);
    EXPECT_NE(tasks()->GetTaskStrip(), nullptr);
    expectLockBalanced();
}
