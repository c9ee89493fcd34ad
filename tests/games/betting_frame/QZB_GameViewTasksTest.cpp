/*
 * Covers daily tasks, task rewards, bingo progress and the recharge offer in a logged-in betting
 * view. Most tests feed a server message, pump the host until the hook it ends in has been
 * recorded, and then read the room and user models. The others call the view directly and look at
 * the requests it sent or the lobby hooks it used. Each test logs in first, then sets the starting
 * balances or tasks that it compares with later.
 */
#include "BettingViewFixture.h"

#include "backend/BackendLobbyServices.h"

using namespace bettingview;

namespace {

// The reward is a kind and a count joined by #, and the games are a comma-separated list; the
// tests check both after parsing.
betting::DailyTask Task(int id, int vip = 0)
{
    betting::DailyTask task;
    task.taskId = id;
    task.vipLevel = vip;
    task.target = 10;
    task.progress = 4;
    task.description = "Play " + std::to_string(id);
    task.reward = "1#100";
    task.games = "1000,1002";
    return task;
}

std::vector<int> TaskIds()
{
    std::vector<int> ids;
    for (const VexaDailyTaskInfo& task : UserInfoModel::getInstance()->m_vcDailyTasks)
        ids.push_back(task.iTaskID);
    return ids;
}

class BettingTasksTest : public BettingViewTest {
protected:
    BettingTasksTest()
    {
        BackendLobbyServices::Get().showReward = [this](eng::Node*, const BackendLobbyServices::RewardPopUp& reward) {
            rewards.push_back(reward);
        };
    }
    // The reward hook captures this fixture and must not outlive it.
    ~BettingTasksTest() override { BackendLobbyServices::Reset(); }

    std::vector<BackendLobbyServices::RewardPopUp> rewards;
};

} // namespace

TEST_F(BettingTasksTest, GrantedRewardAddsCoinsSecondBalanceAndPropsAndReplacesTheList)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney = 1000;
    UserInfoModel::getInstance()->m_iVoucher = 7;
    VexaPropInfo owned;
    owned.iPropID = 101;
    owned.iCount = 2;
    UserInfoModel::getInstance()->m_vcProps = {owned};
    // Each part of the reward string goes to its own place: 1#500 lifts the coins from 1000 to
    // 1500, 2#3 lifts the voucher from 7 to 10 and the second balance from 0 to 3, and 101#1
    // brings the prop from 2 to 3.
    feed(betting::dailyTaskReward("1#500;2#3;101#1", 0, 9, {Task(4), Task(9)}));
    ASSERT_TRUE(host.pumpUntil([&] { return Has("newTask9"); }));
    const QZB_RoomInfo* room = QZB_RoomInfo::sharedRoomInfo();
    EXPECT_EQ(room->m_stSelf.m_llMoney, 1500);
    EXPECT_EQ(room->m_stSelf.m_llYB, 3);
    EXPECT_EQ(UserInfoModel::getInstance()->m_iVoucher, 10);
    // Sums over all entries, so the total is right whether the new prop was merged into the owned
    // one or added beside it.
    int prop101 = 0;
    for (const VexaPropInfo& prop : UserInfoModel::getInstance()->m_vcProps)
        if (prop.iPropID == 101)
            prop101 += prop.iCount;
    EXPECT_EQ(prop101, 3);
    EXPECT_TRUE(Has("money1"));
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].kind, 3);
    EXPECT_EQ(rewards[0].items.size(), 3u);
    EXPECT_EQ(TaskIds(), (std::vector<int>{4, 9}));
    const VexaDailyTaskInfo task = UserInfoModel::getInstance()->GetDailyTask(9);
    EXPECT_EQ(task.iTarget, 10);
    EXPECT_EQ(task.iProgress, 4);
    EXPECT_EQ(task.strDesc, "Play 9");
    EXPECT_EQ(task.vcGameIDs, (std::vector<int>{1000, 1002}));
    ASSERT_EQ(task.vcRewards.size(), 1u);
    EXPECT_EQ(task.vcRewards[0].m_lPropNum, 100);
}

TEST_F(BettingTasksTest, ExpiredRewardStillReplacesTheList)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    // A placeholder entry, so that finding only task 3 afterwards proves the old list was replaced
    // and not extended.
    UserInfoModel::getInstance()->m_vcDailyTasks = {VexaDailyTaskInfo()};
    // The same reward string with status 1 in place of 0: the box appears, no coins are added and
    // no pop-up is shown, yet the list sent along is still taken.
    feed(betting::dailyTaskReward("1#500", 1, 3, {Task(3)}));
    ASSERT_TRUE(host.pumpUntil([&] { return Has("newTask3"); }));
    EXPECT_EQ(boxes(), std::vector<std::string>{box("The task has expired")});
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney, 0);
    EXPECT_EQ(TaskIds(), std::vector<int>{3});
}

// A count beyond the entries that fit takes only those; coins never wrap.
TEST_F(BettingTasksTest, TaskCountsAreCappedAndCoinSumsChecked)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    // The message claims 1000 tasks but carries two, and the two that fit are read.
    feed(betting::dailyTaskUpdate(6, {Task(6), Task(7)}, 1000));
    ASSERT_TRUE(host.pumpUntil([&] { return Has("taskUpdate6"); }));
    EXPECT_EQ(TaskIds(), (std::vector<int>{6, 7}));

    // Adding 500 here would pass the largest 64-bit value by 490, so the balance stops at
    // INT64_MAX. The count of -4 in the same message is taken as no tasks, which leaves the list
    // empty.
    QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney = INT64_MAX - 10;
    feed(betting::dailyTaskReward("1#500", 0, 8, {}, -4));
    ASSERT_TRUE(host.pumpUntil([&] { return Has("newTask8"); }));
    EXPECT_EQ(QZB_RoomInfo::sharedRoomInfo()->m_stSelf.m_llMoney, INT64_MAX);
    EXPECT_TRUE(TaskIds().empty());

    feed(betting::dailyTaskInfo(55));
    ASSERT_TRUE(host.pumpUntil([&] { return Has("dailyTask55"); }));
}

TEST_F(BettingTasksTest, BingoProgressNeedsWholeEntries)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_vcBingoGrid.resize(2);
    user->m_vcBingoGrid[0].iTaskID = 21;
    user->m_vcBingoGrid[1].iTaskID = 22;
    struct Case {
        const char* name;
        std::string message;
        bool applied;
    };
    // A message is refused as a whole when an entry is shorter than 16 bytes, when the count needs
    // more bytes than were sent, or when the count is negative. Longer entries are accepted, and
    // the stated size of 20 is the step from one to the next.
    const Case cases[] = {
        {"entry below 16 bytes", betting::bingoProgress({{21, 5}}, 12), false},
        {"count beyond the message", betting::bingoProgress({{21, 5}}, 16, 2), false},
        {"negative count", betting::bingoProgress({{21, 5}}, 16, -1 - 1), false},
        {"two entries of 20 bytes", betting::bingoProgress({{21, 1234567}, {22, 8}}, 20), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& cell : user->m_vcBingoGrid)
            std::strcpy(cell.szProgress, "");
        feed(c.message);
        // The game info serves as a marker: messages are handled in order, so once its hook is
        // seen the bingo message has been dealt with, even if it was refused and left no trace.
        // Clearing the hooks keeps the marker of the previous case from ending the wait early.
        feed(betting::gameInfo());
        Hooks().clear();
        ASSERT_TRUE(host.pumpUntil([&] { return Has("gameInfo"); }));
        EXPECT_EQ(std::string(user->m_vcBingoGrid[0].szProgress) == BaseFunc::GetMoneyString(1234567, 3, false, ','),
                  c.applied);
    }
}

TEST_F(BettingTasksTest, TaskRewardNeedsTheVipLevel)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    VexaDailyTaskInfo vip;
    vip.iTaskID = 31;
    vip.iVipLevel = 3;
    UserInfoModel::getInstance()->m_vcDailyTasks = {vip};
    UserInfoModel::getInstance()->m_iVipLevel = 2;
    // Level 2 is below the required 3, so this shows a box and sends nothing. Reaching exactly 3
    // is enough for the second call.
    view->CallbackGetDailyTaskReward(31);
    EXPECT_EQ(boxes().size(), 1u);
    UserInfoModel::getInstance()->m_iVipLevel = 3;
    view->CallbackGetDailyTaskReward(31);
    // The list covers both calls, so a size of one also shows that the refused call sent no
    // request.
    ASSERT_TRUE(host.pumpUntil([&] { return sent(QZB_GameView::kDailyTaskRewardReq).size() == 1; }));
    int32_t taskId = 0;
    // The task id starts at byte 12 of the request; copying it out avoids reading an integer from
    // an address that may not be aligned.
    std::memcpy(&taskId, sent(QZB_GameView::kDailyTaskRewardReq)[0].data() + 12, 4);
    EXPECT_EQ(taskId, 31);
}

TEST_F(BettingTasksTest, RechargeOfferOpensOnceAndTheShopWhenNoOfferApplies)
{
    ASSERT_NO_FATAL_FAILURE(authenticated());
    int offers = 0;
    int shops = 0;
    GameLobbyServices::Get().showGiftRechargeLayer = [&](int, const std::function<void(bool)>& done, bool,
                                                        eng::Node*) {
        // The first offer never calls done and so stays open, which is why the second request to
        // show it is ignored. The second offer reports false, and that leads to the shop.
        ++offers;
        if (offers == 2)
            done(false);
    };
    GameLobbyServices::Get().openShop = [&](TKGameLayer*, IGameBaseCallBack*) { ++shops; };
    view->CallBackShowChargeLayer();
    view->CallBackShowChargeLayer();
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(view->GetRechargeOpen(), 1);
    ASSERT_TRUE(host.pumpUntil([&] { return sent(QZB_GameView::kRefreshUserReq).size() == 1; }));
    EXPECT_EQ(sent(QZB_GameView::kRefreshUserReq)[0][12], 3);
    // Closing the shop resets the open state, without which the next call would be ignored like
    // the one before.
    view->CallBackCloseShop(0, 0, 0, 0);
    view->CallBackShowChargeLayer();
    EXPECT_EQ(offers, 2);
    EXPECT_EQ(shops, 1);
    // The state stays at 1 after the offer was declined, because the shop has opened in its place.
    EXPECT_EQ(view->GetRechargeOpen(), 1);
}
