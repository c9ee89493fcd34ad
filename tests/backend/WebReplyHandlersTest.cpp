/*
 * Checks what HttpMgr does with replies: which model fields they fill, which red dots and events
 * follow, and what remains after a failed reply. Each test scripts a reply under its message id,
 * runs a roundTrip and compares the user or configuration model with the bytes it wrote. The
 * builders at the top lay out the repeated records field by field, so widths and order there must
 * match what the handlers read. Several tests send a second reply to the same message, to show
 * whether old data is replaced, emptied or kept.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/backend/WebReplyFixture.h"

namespace backendtest {
namespace {

class WebReplyHandlersTest : public WebReplyFixture {
protected:
    // One task record of 320 bytes: four numbers (16), the title (128), two counts (20 each), the
    // reward text (132) and the state (4). A task of kind 2 goes to the referrer task instead of
    // the list. The second number of the reward text is larger than 32 bits, so it also checks
    // that lNumber4 keeps its full value.
    static std::string inviteTask(int id, int order, int kind, const std::string& title, int state)
    {
        return Bytes()
            .i32(id)
            .i32(order)
            .i32(0)
            .i32(kind)
            .text(title, 128)
            .text("3", 20)
            .text("10", 20)
            .text("500#7000000000", 132)
            .i32(state)
            .str();
    }
    static std::string inviteReply(const std::vector<std::string>& tasks, int closing)
    {
        // The first two numbers take 8 bytes and padTo(136) adds 128 zeros, so the four invite
        // values begin at offset 136. The task count comes from the vector, and the closing number
        // follows directly after the last task, which is how a wrong record size would show up in
        // m_iInviteValue2.
        Bytes reply;
        reply.i32(0).i32(11).padTo(136).i32(1).i32(2).i32(3).i32(4).i32(1).text("CODE-ONE", 12).text("CODE-TWO", 12)
            .i32(5).i32(static_cast<int>(tasks.size()));
        for (const std::string& task : tasks)
            reply.raw(task);
        return reply.i32(closing).str();
    }
    // A recharge wheel with `slots` slots of values 1.., amounts 100 × value; slot 5 the jackpot.
    static std::string rechargeWheel(int currentSlot, int slots)
    {
        // The header takes 44 bytes and each slot 32. The flag of slot 5 marks the jackpot: the
        // tests expect kind 0 with the 900000 of "1#900000" there, not kind 5 with its own amount
        // of 500.
        Bytes reply;
        reply.i32(0).i32(2).i32(currentSlot).i32(77).text("1#900000", 20).i32(slots).zeros(4);
        for (int i = 1; i <= slots; ++i)
            reply.i32(i).text(std::to_string(100 * i), 20).i32(i == 5 ? 1 : 0).zeros(4);
        return reply.str();
    }
    static std::string gameInfo(std::initializer_list<std::tuple<int, int, int, const char*>> entries)
    {
        // A header of three numbers, then 32 bytes per game: id, games played, games won and the
        // coins as text, since coin sums can exceed 32 bits.
        Bytes reply;
        reply.i32(0).i32(0).i32(static_cast<int>(entries.size()));
        for (const auto& [game, played, won, coins] : entries)
            reply.i32(game).i32(played).i32(won).text(coins, 20);
        return reply.str();
    }
};

TEST_F(WebReplyHandlersTest, InviteActivityFillsTheUserAndSortsTheTasks)
{
    user()->m_iInviteSwitch = 1;
    // The titles name the states. The expected order is state 1, then 0, then 2, although the
    // second numbers of these tasks are 9, 3 and 5, so the state decides before that number does.
    backEnd.answer(72, inviteReply({inviteTask(1, 5, 0, "two", 2), inviteTask(2, 3, 0, "zero", 0),
                                    inviteTask(3, 9, 0, "one", 1), inviteTask(4, 1, 2, "referrer", 0)},
                                   66));
    roundTrip(72, [] { mgr()->GetInvitationActInfo(); });
    UserInfoModel* model = user();
    EXPECT_EQ(model->m_iInviteValue, 11);
    EXPECT_EQ(model->m_iInviteValues[3], 4);
    EXPECT_EQ(WebRecord::FieldText(model->m_szInviteCode2), "CODE-TWO");
    EXPECT_EQ(model->m_iInviteGuideStep, 5);
    EXPECT_EQ(model->m_iInviteValue2, 66);
    std::vector<std::string> order;
    for (const InvitationActTaskClient& task : model->m_vcInviteTasks)
        order.push_back(task.strTitle);
    EXPECT_EQ(order, (std::vector<std::string>{"one", "zero", "two"}));
    EXPECT_EQ(model->m_stReferrerTask.strTitle, "referrer");
    EXPECT_EQ(model->m_stReferrerTask.lNumber4, 7000000000LL);
    EXPECT_EQ(model->m_iReferrerTaskState, 0);
    // Compares the whole list, so it fixes the order too: the activity event comes first and the
    // red dot follows.
    EXPECT_EQ(events.events(),
              (std::vector<std::string>{"EVENT_GET_INVITE_ACT_INFO", "Event_Show_Redpoint:1105"}));

    events.clear();
    // The second reply has no task for the list, which must empty it rather than leave the three
    // old ones. With the referrer task in state 2 nothing is open any more, and the red dot goes
    // out.
    backEnd.answer(72, inviteReply({inviteTask(4, 1, 2, "referrer only", 2)}, 0));
    roundTrip(72, [] { mgr()->GetInvitationActInfo(); });
    EXPECT_TRUE(model->m_vcInviteTasks.empty());
    EXPECT_EQ(model->m_stReferrerTask.strTitle, "referrer only");
    EXPECT_TRUE(events.has("Event_Hide_Redpoint:1105"));
}

TEST_F(WebReplyHandlersTest, VipPropsAreKeptOnlyForVipPlayers)
{
    // Two records of 188 bytes each. The 1 after id 501 marks it as a VIP prop, while prop 9 has
    // zeros in that place.
    auto props = Bytes().i32(0).i32(2).i32(501).i32(1).zeros(16).i32(12345).text("frame", 160).i32(9).zeros(20)
                     .i32(600).text("p", 160).str();
    for (int vip : {0, 3}) {
        // Emptied before each run, so the list can hold nothing but what this reply brought.
        user()->m_vcProps.clear();
        user()->m_iVipLevel = vip;
        backEnd.answer(84, props);
        roundTrip(84, [] { mgr()->GetPropInfo(-1); });
        std::vector<int> ids;
        for (const VexaPropInfo& prop : user()->m_vcProps)
            ids.push_back(prop.iPropID);
        EXPECT_EQ(ids, vip == 0 ? std::vector<int>{9} : (std::vector<int>{501, 9})) << vip;
        if (vip != 0) {
            // The 12345 sent for the VIP prop is not kept: its expiry becomes -1. The ordinary
            // prop keeps the 600 it came with.
            EXPECT_EQ(user()->m_vcProps[0].iExpireTime, -1);
            EXPECT_EQ(user()->m_vcProps[0].strPriceInfo, "frame");
            EXPECT_EQ(user()->m_vcProps[1].iExpireTime, 600);
        }
    }
}

TEST_F(WebReplyHandlersTest, UsingAPropCardShowsTheGrantedPropAndHidesItsRedDot)
{
    // Card 701 grants prop 601 through prop_id_ori. Both need a configuration entry, because the
    // reply names the card and the pop-up shows the prop behind it.
    addPropConf(701, VEXA_PROP_CARD, 601);
    addPropConf(601, VEXA_PROP_AVATAR_FRAME);
    user()->AddNewPropCard(701);
    VexaPropInfo frame;
    frame.iPropID = 601;
    user()->m_vcProps.push_back(frame);
    std::vector<LobbyServices::RewardPopUp> shown;
    LobbyServices::Get().showReward = [&](eng::Node*, const LobbyServices::RewardPopUp& reward) {
        shown.push_back(reward);
    };
    std::vector<std::pair<int, int>> chat;
    LobbyServices::Get().sendToChatUpdateUserShowPropID = [&](int bubble, int frameId) {
        chat.emplace_back(bubble, frameId);
    };
    // The reply gives the end as an absolute server time. The prop stores it unchanged, while the
    // pop-up gets the difference to the server clock: 1800003600 - 1800000000 = 3600 seconds.
    backEnd.answer(86, Bytes().i32(0).i32(1).i32(701).i32(kServerNow + 3600).str());
    roundTrip(86, [] { mgr()->SendUseProp(1, 701); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, 4);
    EXPECT_EQ(shown[0].zOrder, 300);
    ASSERT_EQ(shown[0].items.size(), 1u);
    EXPECT_EQ(shown[0].items[0].m_iPropId, 601);
    EXPECT_EQ(shown[0].items[0].m_lPropNum, 1);
    EXPECT_EQ(shown[0].items[0].m_iExtValue, 3600) << "the seconds left";
    EXPECT_EQ(user()->GetPropInfoByID(601).iExpireTime, kServerNow + 3600);
    EXPECT_FALSE(user()->IfHaveNewPropCard());
    EXPECT_TRUE(events.has("Event_Hide_Redpoint:1106"));
    EXPECT_TRUE(events.has("EVENT_USE_PROP"));
    // The chat is told once for this reply and once more for the removal below, so both directions
    // pass the shown props on.
    EXPECT_EQ(chat.size(), 1u);

    // Taking a frame off shows nothing.
    backEnd.answer(86, Bytes().i32(0).i32(2).i32(601).i32(0).str());
    roundTrip(86, [] { mgr()->SendUseProp(2, 601); });
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(user()->IsPropEquipped(601));
    EXPECT_EQ(chat.size(), 2u);
}

TEST_F(WebReplyHandlersTest, OffersProductsAndReferrer)
{
    backEnd.answer(87, Bytes().i32(0).i32(9050).i32(kServerNow + 60).str());
    roundTrip(87, [] { mgr()->SendGetTimeSaleGift(9050); });
    EXPECT_EQ(user()->m_mapSaleGiftExpireTime[9050], kServerNow + 60);
    EXPECT_TRUE(events.has("EVENT_GET_NEW_TIME_SALE_GIFT:9050"));

    // Three leftover products make the check of the empty reply meaningful: the list has to be
    // cleared, not just left unfilled.
    user()->m_vcBuyProducts.resize(3);
    backEnd.answer(57, Bytes().i32(0).i32(0).str());
    roundTrip(57, [] { mgr()->SendGetBuyProductInfo(); });
    EXPECT_TRUE(user()->m_vcBuyProducts.empty());
    EXPECT_TRUE(events.has("Event_Hide_Redpoint:1107"));
    GameConfModel::getInstance()->SetGameConfFlag(2, true);
    backEnd.answer(57, Bytes().i32(0).i32(1).i32(9003).i32(0).zeros(28).str());
    roundTrip(57, [] { mgr()->SendGetBuyProductInfo(); });
    ASSERT_EQ(user()->m_vcBuyProducts.size(), 1u);
    EXPECT_TRUE(events.has("Event_Show_Redpoint:1107")) << "an uncollected weekly card";

    // The length of 9 keeps the ending zero as part of the reply text, and the log must show the
    // text without it. A failure leaves the referrer at 0.
    backEnd.answerResult(98, 5, std::string("bad code\0", 9));
    roundTrip(98, [] { mgr()->SendBindSpreaderID("x"); });
    EXPECT_TRUE(logs.contains("HandleBindSpreaderID Error[5]  [bad code]"));
    EXPECT_EQ(user()->m_iReferrerID, 0);
    backEnd.answer(98, Bytes().i32(0).i32(31337).str());
    roundTrip(98, [] { mgr()->SendBindSpreaderID("x"); });
    EXPECT_EQ(user()->m_iReferrerID, 31337);

    // After the result and one unused zero come the value 1, the active number 2, the mask, the
    // start 3 and the end 4. The mask 0x6 has bits 1 and 2 set, which makes the question for 2
    // true.
    backEnd.answer(103, Bytes().i32(0).i32(0).i32(1).i32(2).i32(0x6).i32(3).i32(4).str());
    roundTrip(103, [] { mgr()->SendGetDobleRechargeInfo(); });
    EXPECT_EQ(conf()->m_iDoubleRechargeValue, 1);
    EXPECT_EQ(conf()->m_iDoubleRechargeActive, 2);
    EXPECT_EQ(conf()->m_iDoubleRechargeStart, 3);
    EXPECT_EQ(conf()->m_iDoubleRechargeEnd, 4);
    EXPECT_TRUE(user()->HasDoubleRecharge(2));
}

TEST_F(WebReplyHandlersTest, SignInWheelIsEmptiedByAFailedReply)
{
    Bytes wheel;
    // The end time lies 3600 seconds after the fixture's server time. Two slots of 28 bytes
    // follow, the first with an amount that does not fit in 32 bits.
    wheel.i32(0).i32(7).i32(1800003600).i32(5).i32(2).zeros(4);
    wheel.i32(1).text("5000000000", 24).i32(2).text("20", 24);
    backEnd.answer(88, wheel.str());
    roundTrip(88, [] { mgr()->GetSigninTurntableInfo(); });
    EXPECT_EQ(user()->m_vcSigninRewardType, (std::vector<int>{1, 2}));
    EXPECT_EQ(user()->m_vcSigninRewardNum, (std::vector<int64_t>{5000000000LL, 20}));
    EXPECT_TRUE(user()->m_bSigninTurntableUsed);
    EXPECT_EQ(user()->m_iTurntableEndTime, 1800003600);
    EXPECT_EQ(user()->m_iSigninTurntableID, 5);
    EXPECT_TRUE(events.has("Event_Hide_Redpoint:1108")) << "the free spin used, no recharge spin";
    EXPECT_TRUE(events.has("EVENT_LOBBY_SIGNIN_TURNTABLE_UPDATE"));

    events.clear();
    backEnd.answerResult(88, 3);
    roundTrip(88, [] { mgr()->GetSigninTurntableInfo(); });
    EXPECT_TRUE(user()->m_vcSigninRewardType.empty());
    EXPECT_FALSE(user()->m_bSigninTurntableUsed);
    EXPECT_EQ(user()->m_iTurntableEndTime, 0);
    EXPECT_EQ(user()->m_iSigninTurntableID, 0);
    // The failed reply still posts the update event, so that a listener can redraw the emptied
    // wheel, but no red dot event comes with it.
    EXPECT_EQ(events.events(), std::vector<std::string>{"EVENT_LOBBY_SIGNIN_TURNTABLE_UPDATE"});
}

// The recharge wheel is turned to its current slot only when it has exactly ten slots.
TEST_F(WebReplyHandlersTest, RechargeWheelTurnsOnlyWithTenSlots)
{
    // The kinds are the slot values in their order after turning. Slot 3 of ten is stored as
    // position 2, so two slots move from the front to the back: 3, 4, 0, 6, 7, 8, 9, 10, 1, 2.
    // Slots 0 and 11 lie outside the wheel and turn nothing, and neither does slot 3 on a wheel of
    // nine or eleven.
    struct Case {
        int currentSlot;
        int slots;
        std::vector<int> kinds;
    } cases[] = {
        {3, 10, {3, 4, 0, 6, 7, 8, 9, 10, 1, 2}},
        {0, 10, {1, 2, 3, 4, 0, 6, 7, 8, 9, 10}},
        {11, 10, {1, 2, 3, 4, 0, 6, 7, 8, 9, 10}},
        {3, 9, {1, 2, 3, 4, 0, 6, 7, 8, 9}},
        {3, 11, {1, 2, 3, 4, 0, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.currentSlot) + " of " + std::to_string(c.slots));
        backEnd.answer(96, rechargeWheel(c.currentSlot, c.slots));
        roundTrip(96, [] { mgr()->GetRechargeTurnTableInfo(); });
        EXPECT_EQ(user()->m_vcRechargeRewardType, c.kinds);
        EXPECT_EQ(user()->m_llTurntableJackpot, 900000);
        ASSERT_EQ(user()->m_vcRechargeRewardNum.size(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            // The amounts have to turn together with the kinds: wherever kind 7 ends up its amount
            // is 700, and kind 0 carries the jackpot.
            const int64_t expected = c.kinds[i] == 0 ? 900000 : 100 * c.kinds[i];
            EXPECT_EQ(user()->m_vcRechargeRewardNum[i], expected) << i;
        }
        EXPECT_EQ(user()->m_iRechargeSpinCount, 2);
        EXPECT_EQ(user()->m_iRechargeTurntableID, 77);
    }
    backEnd.answerResult(96, 1);
    roundTrip(96, [] { mgr()->GetRechargeTurnTableInfo(); });
    EXPECT_TRUE(user()->m_vcRechargeRewardType.empty());
    // The position goes back to -1 rather than 0, because 0 would mean that the first slot is
    // current.
    EXPECT_EQ(user()->iLastPosition, -1);
    EXPECT_EQ(user()->m_iRechargeTurntableID, 0);
    EXPECT_EQ(user()->m_iRechargeSpinCount, 0);
}

// The current slot counts from 1 and is stored minus 1: a value below 1, down to INT_MIN,
// leaves no slot current.
TEST_F(WebReplyHandlersTest, RechargeWheelSlotAtTheEndsOfTheRange)
{
    const std::vector<int> unturned{1, 2, 3, 4, 0, 6, 7, 8, 9, 10};
    // The second number is the expected iLastPosition. INT32_MIN stays itself, since taking 1 from
    // it would overflow. Slot 1 gives position 0, a turn by nothing, and INT32_MAX gives a
    // position far past the ten slots, so none of the five cases changes the order.
    const struct {
        int currentSlot;
        int turn;
    } cases[] = {{INT32_MIN, INT32_MIN}, {-5, -6}, {0, -1}, {1, 0}, {INT32_MAX, INT32_MAX - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currentSlot);
        backEnd.answer(96, rechargeWheel(c.currentSlot, 10));
        roundTrip(96, [] { mgr()->GetRechargeTurnTableInfo(); });
        EXPECT_EQ(user()->iLastPosition, c.turn);
        EXPECT_EQ(user()->m_vcRechargeRewardType, unturned);
    }
}

TEST_F(WebReplyHandlersTest, DailyTasksFillTheListAndTheRedDot)
{
    // A record of exactly 300 bytes, the size by which the loop below divides to get the count.
    // The target stands before the reward text and the progress near the end, so the parameters
    // are not in the order of the fields.
    auto task = [](int id, int64_t target, int64_t progress, int vip, int taken) {
        return Bytes()
            .i32(id)
            .i32(3)
            .i32(0)
            .i32(2)
            .text("Win " + std::to_string(id), 128)
            .i64(target)
            .text("1#500;2#3", 64)
            .text("100,101", 64)
            .i32(vip)
            .i32(taken)
            .i64(progress)
            .i32(4)
            .str();
    };
    user()->m_iVipLevel = 1;
    // The player has VIP level 1, and the red dot needs a task that is finished, not yet taken and
    // within that level. Case one meets all three with 5000000000 of 5000000000. Case two asks for
    // level 2. In case three one task is taken and the other stands at 4 of 5.
    struct Case {
        std::string entries;
        const char* redPoint;
    } cases[] = {
        {task(1, 5000000000LL, 5000000000LL, 1, 0), "Event_Show_Redpoint:1110"},
        {task(1, 5, 5, 2, 0), "Event_Hide_Redpoint:1110"},
        {task(1, 5, 5, 0, 1) + task(2, 5, 4, 0, 0), "Event_Hide_Redpoint:1110"},
    };
    for (const Case& c : cases) {
        events.clear();
        const int count = static_cast<int>(c.entries.size() / 300);
        backEnd.answer(99, Bytes().i32(0).i32(count).raw(c.entries).str());
        roundTrip(99, [] { mgr()->SendGetDailyTask(); });
        EXPECT_EQ(events.events(), (std::vector<std::string>{c.redPoint, "EVENT_GET_DAILY_TASK_INFO"}));
        ASSERT_EQ(user()->m_vcDailyTasks.size(), static_cast<std::size_t>(count));
    }
    // This is the first of the two tasks of the last case. The reference points into the list, so
    // it is read before the next request can change it.
    const VexaDailyTaskInfo& first = user()->m_vcDailyTasks[0];
    EXPECT_EQ(first.strDesc, "Win 1");
    EXPECT_EQ(first.vcGameIDs, (std::vector<int>{100, 101}));
    ASSERT_EQ(first.vcRewards.size(), 2u);
    EXPECT_EQ(first.vcRewards[0].m_lPropNum, 500);
    EXPECT_EQ(first.iValue2, 2);
    EXPECT_EQ(first.iValue3, 3);
    EXPECT_EQ(first.iValue4, 4);

    backEnd.answerResult(99, 8, std::string("later\0", 6));
    roundTrip(99, [] { mgr()->SendGetDailyTask(); });
    EXPECT_EQ(user()->m_vcDailyTasks.size(), 2u) << "a failure keeps the list";
    EXPECT_TRUE(logs.contains("HandleBindSpreaderID Error[8]  [later]"));
}

// Ludo for four is also counted into Ludo for two, whichever arrives first.
TEST_F(WebReplyHandlersTest, StatisticsOfTwoLudoGamesInEitherOrder)
{
    // The same three games twice, with 108 after 107 and then before it. Game 107 must show 10 + 5
    // = 15 played, 4 + 1 = 5 won and 400 + 5000000000 coins, while 108 keeps its own 5 and game
    // 100 stays out of the sum.
    const std::string orders[] = {
        gameInfo({{107, 10, 4, "400"}, {108, 5, 1, "5000000000"}, {100, 7, 7, "7"}}),
        gameInfo({{108, 5, 1, "5000000000"}, {100, 7, 7, "7"}, {107, 10, 4, "400"}}),
    };
    for (const std::string& reply : orders) {
        // A game that no reply contains; if the handler only added to the map, this entry would
        // survive.
        user()->m_mapGameInfo[999].iPlayNum = 1;
        backEnd.answer(102, reply);
        roundTrip(102, [] { mgr()->SendGetUserGameInfo(4711, 0); });
        EXPECT_EQ(user()->m_mapGameInfo.count(999), 0u) << "the map is rebuilt";
        const WebUserGameInfo two = user()->GetUserGameInfoByGameID(107);
        EXPECT_EQ(two.iPlayNum, 15);
        EXPECT_EQ(two.iWinNum, 5);
        EXPECT_EQ(WebRecord::FieldText(two.szWinCoins), "5000000400");
        EXPECT_EQ(user()->GetUserGameInfoByGameID(108).iPlayNum, 5);
        EXPECT_EQ(user()->GetUserGameInfoByGameID(100).iWinNum, 7);
    }
    // Without an entry for 107 in the reply, the numbers of 108 alone make up the entry for 107.
    backEnd.answer(102, gameInfo({{108, 5, 1, "50"}}));
    roundTrip(102, [] { mgr()->SendGetUserGameInfo(4711, 0); });
    EXPECT_EQ(user()->GetUserGameInfoByGameID(107).iPlayNum, 5);
    EXPECT_EQ(WebRecord::FieldText(user()->GetUserGameInfoByGameID(107).szWinCoins), "50");
}

// Server numbers that would overflow when added stay at the limits of their type.
TEST_F(WebReplyHandlersTest, SumsOfHugeStatisticsStayAtTheirLimits)
{
    // Each sum passes its limit: 2147483647 + 5 played and 2000000000 twice won exceed an int, and
    // the largest 64-bit number plus 5 exceeds the coins. The larger number comes first here, so
    // adding to an already full value is what gets tested.
    backEnd.answer(102, gameInfo({{108, 2147483647, 2000000000, "9223372036854775807"}, {107, 5, 2000000000, "5"}}));
    roundTrip(102, [] { mgr()->SendGetUserGameInfo(4711, 0); });
    const WebUserGameInfo two = user()->GetUserGameInfoByGameID(107);
    EXPECT_EQ(two.iPlayNum, 2147483647);
    EXPECT_EQ(two.iWinNum, 2147483647);
    EXPECT_EQ(WebRecord::FieldText(two.szWinCoins), "9223372036854775807");
}

TEST_F(WebReplyHandlersTest, BingoReplySetsItsRedDot)
{
    Bytes bingo;
    bingo.i32(0).i32(1).i32(0).i32(1);
    bingo.i32(1).i32(0).text("cell", 256).text("3", 20).text("1#5", 128).i32(0).text("3", 20).i32(0).i32(0)
        .zeros(32);
    backEnd.answer(65, bingo.str());
    roundTrip(65, [] { mgr()->GetUserBingoInfo(); });
    EXPECT_EQ(user()->m_vcBingoGrid.size(), 1u);
    // The red dot is settled before the info event is posted, so a listener of that event already
    // finds it right.
    EXPECT_EQ(events.events(), (std::vector<std::string>{"Event_Show_Redpoint:1104", "EVENT_GET_BINGO_INFO"}));
    // A second reply replaces the grid rather than adding to it.
    roundTrip(65, [] { mgr()->GetUserBingoInfo(); });
    EXPECT_EQ(user()->m_vcBingoGrid.size(), 1u);
}

} // namespace
} // namespace backendtest
