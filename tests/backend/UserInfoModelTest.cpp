/*
 * Tests the user model: purchase flags, timed offers, props, bingo tasks, coin gifts, game history
 * and daily tasks. The model, the configuration and the server clock are singletons that the tests
 * fill directly or through hand-built binary replies before asking questions of the model. Time is
 * frozen, so expiry cases can be stated to the second. Replies that are too short for their own
 * count must be refused without changing what the model held.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/GameConfModel.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "framework/BaseFunc.h"
#include "support/Host.h"
#include "support/WebApiBackEnd.h"

namespace {

using eng::test::WebApiBackEnd;

constexpr double kWall = 1700000000;

class UserInfoModelTest : public ::testing::Test {
protected:
    UserInfoModelTest()
    {
        host.setWall(kWall);
        setServerTime(1000);
    }
    ~UserInfoModelTest() override
    {
        // The singletons would otherwise carry one test's props, flags and clock into the next.
        UserInfoModel::destroyInstance();
        GameConfModel::destroyInstance();
        QZOsApiBase::destroyInstance();
        BaseFunc::destroyInstance();
    }

    static UserInfoModel* user() { return UserInfoModel::getInstance(); }
    static GameConfModel* conf() { return GameConfModel::getInstance(); }
    static void setServerTime(int seconds)
    {
        BaseFunc::getInstance()->m_iServerTime = seconds;
        // Marks the server time as received at the frozen wall time, so no seconds have passed
        // since and the model sees exactly the value given.
        BaseFunc::getInstance()->m_lServerTimeRecv = static_cast<int64_t>(kWall);
    }
    static void addConf(int id, int type)
    {
        // Has to run before own() for the same id, because own() copies the configuration at that
        // moment.
        VexaPropConf prop;
        prop.prop_id = id;
        prop.prop_type = type;
        conf()->m_vcProps.push_back(prop);
    }
    static void own(int id, int count, int expiry = 0)
    {
        // Puts the prop into the list directly and so bypasses the rules of AddProp. An expiry of
        // 0 is the default here, -1 is used for props without an end.
        VexaPropInfo prop;
        prop.iPropID = id;
        prop.iCount = count;
        prop.iExpireTime = expiry;
        prop.stConf = conf()->GetPropInfoByID(id);
        user()->m_vcProps.push_back(prop);
    }

    eng::test::Host host;
};

TEST_F(UserInfoModelTest, BoughtItemBitsByRechargeId)
{
    // The bit does not follow from the id by arithmetic, and it need not be unique: 9016 and 9018
    // share bit 21, and the ids 9003 and 1 both fall to bit 0.
    struct Case {
        int id;
        int bit;
    } cases[] = {{1002, 1}, {1006, 5}, {9001, 6}, {9002, 7}, {9020, 8}, {9007, 10}, {9011, 14}, {9021, 17},
                 {9016, 21}, {9018, 21}, {9019, 23}, {9022, 24}, {9023, 25}, {9003, 0}, {1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(UserInfoModel::RechargeBit(c.id), c.bit) << c.id;
        user()->m_iInfullFlag = 1u << c.bit;
        EXPECT_TRUE(user()->HasBuyProduct(static_cast<RECHARGE_ID>(c.id))) << c.id;
        // Every other bit is set, so a true answer here would mean that the wrong bit was read.
        user()->m_iInfullFlag = ~(1u << c.bit);
        EXPECT_FALSE(user()->HasBuyProduct(static_cast<RECHARGE_ID>(c.id))) << c.id;
    }
}

TEST_F(UserInfoModelTest, FlagWordsIgnoreBitsOutsideTheWord)
{
    user()->SetFlagOne(5, true);
    // Shifting a 32-bit word by 32 or by -1 is undefined in C++, so both must be rejected before
    // the shift. Just bit 5 remains set.
    user()->SetFlagOne(32, true);
    user()->SetFlagOne(-1, true);
    EXPECT_EQ(user()->m_uFlagOne, 1u << 5);
    EXPECT_EQ(user()->GetFlagOne(5), 1);
    EXPECT_EQ(user()->GetFlagOne(32), 0);
    user()->SetFlagBind(1, true);
    EXPECT_EQ(user()->GetFlagBind(1), 1);
    user()->SetFlagBind(1, false);
    EXPECT_EQ(user()->GetFlagBind(1), 0);
}

TEST_F(UserInfoModelTest, BankruptGiftWindow)
{
    conf()->m_iReliefLimit = 10000;
    user()->m_lCoins = 500;
    user()->m_iVipExp = 5;
    user()->m_iBankruptGiftExpireTime = 1000;
    user()->m_iBankruptGiftNextTime = 1000;
    struct Case {
        // Before 1000 the offer is still running. After it the gift does not simply stay open: it
        // can be bought at 1001 and 1002, is refused from 1003 to 1005 and can be bought again at
        // 1006.
        int now;
        bool canBuy;
    } cases[] = {{999, true}, {1001, true}, {1002, true}, {1003, false}, {1004, false}, {1005, false}, {1006, true}};
    for (const Case& c : cases) {
        setServerTime(c.now);
        EXPECT_EQ(user()->CanBuyBrankruptGift(), c.canBuy) << c.now;
    }
    // 1004 was refused in the table above, so the next answer differs only because the expiry is
    // now 0.
    setServerTime(1004);
    user()->m_iBankruptGiftExpireTime = 0;
    EXPECT_TRUE(user()->CanBuyBrankruptGift()) << "never offered";
    user()->m_lCoins = 10000;
    EXPECT_FALSE(user()->CanBuyBrankruptGift()) << "at the relief limit";
    user()->m_lCoins = 500;
    user()->m_iVipExp = 0;
    EXPECT_FALSE(user()->CanBuyBrankruptGift()) << "never recharged";
    // With 2000 still ahead of 1004 the running offer can be bought even without VIP experience,
    // though it is not shown.
    user()->m_iBankruptGiftExpireTime = 2000;
    EXPECT_TRUE(user()->CanBuyBrankruptGift()) << "a running offer";
    EXPECT_FALSE(user()->IsShowingBrankruptGift()) << "shown only with a VIP experience";
    user()->m_iVipExp = 1;
    EXPECT_TRUE(user()->IsShowingBrankruptGift());
}

TEST_F(UserInfoModelTest, SaleGiftLeftTimeSkipsBoughtOffers)
{
    setServerTime(5000);
    user()->m_mapSaleGiftExpireTime = {{9002, 5050}, {9021, 5080}};
    // Offer 9002 counts as bought only with bits 7, 24 and 25 together. It is then skipped, which
    // leaves 9021 with 5080 - 5000 = 80 seconds. Without bit 25 it is back, with 50.
    user()->m_iInfullFlag = (1u << 7) | (1u << 24) | (1u << 25);
    EXPECT_EQ(user()->GetSaleGiftLeftTime(), 80);
    user()->m_iInfullFlag = (1u << 7) | (1u << 24);
    EXPECT_EQ(user()->GetSaleGiftLeftTime(), 50) << "9002 counts until all three bits are set";
    // Bit 17 marks 9021 as bought too, so no offer is left to count down.
    user()->m_iInfullFlag = (1u << 7) | (1u << 24) | (1u << 25) | (1u << 17);
    EXPECT_EQ(user()->GetSaleGiftLeftTime(), 0);
    user()->m_iInfullFlag = 0;
    // Both ends lie before 5100; the answer is 0 and not a negative time.
    setServerTime(5100);
    EXPECT_EQ(user()->GetSaleGiftLeftTime(), 0) << "both ended";
}

TEST_F(UserInfoModelTest, WeekCardAndShopRedPointNeedFeatureTwo)
{
    BuyProductInfo card;
    card.iItemID = 9004;
    card.iCollected = 1;
    // Earlier than the server time of 1000, so the card could be collected at once if the feature
    // were on.
    card.iNextCollectTime = 900;
    user()->m_vcBuyProducts.push_back(card);
    EXPECT_FALSE(user()->HasWeekCard());
    EXPECT_FALSE(user()->IfShowShopRedPoint());
    conf()->SetGameConfFlag(2, true);
    EXPECT_TRUE(user()->HasWeekCard());
    EXPECT_TRUE(user()->IfShowShopRedPoint()) << "collect time passed";
    // The red point query is not a pure read: once the collect time has passed it clears
    // iCollected. The flag therefore has to be set again for the next case.
    EXPECT_EQ(user()->m_vcBuyProducts[0].iCollected, 0);
    user()->m_vcBuyProducts[0].iCollected = 1;
    // The next collection is 1000 seconds away, so a card already collected shows no red point.
    user()->m_vcBuyProducts[0].iNextCollectTime = 2000;
    EXPECT_FALSE(user()->IfShowShopRedPoint());
}

TEST_F(UserInfoModelTest, PropsCardsAndEquipping)
{
    addConf(11, VEXA_PROP_AVATAR_FRAME);
    addConf(12, VEXA_PROP_AVATAR_FRAME);
    addConf(21, VEXA_PROP_CHAT_BUBBLE);
    addConf(31, VEXA_PROP_CARD);
    own(11, 1);
    own(12, 1);
    own(21, 1);
    own(31, 2);
    own(7, 3);

    // One frame and one bubble can be worn at a time. Frame 12 replaces frame 11, while bubble 21,
    // of another type, stays on.
    user()->AddEquippedProp(11);
    user()->AddEquippedProp(21);
    user()->AddEquippedProp(12);
    EXPECT_EQ(user()->m_iEquippedFrame, 12);
    EXPECT_FALSE(user()->IsPropEquipped(11)) << "a second frame unequips the first";
    EXPECT_TRUE(user()->IsPropEquipped(21));
    // Equipping a card takes one from its count, 2 to 1, and leaves the list of worn props alone.
    user()->AddEquippedProp(31);
    EXPECT_FALSE(user()->IsPropEquipped(31));
    EXPECT_EQ(user()->GetPropInfoByID(31).iCount, 1) << "a card is used, not worn";
    user()->RemoveEquippedProp(21);
    EXPECT_EQ(user()->m_iEquippedBubble, 0);

    // Wearing the worn frame or bubble again keeps one copy, so taking it off takes it off.
    for (int id : {12, 21}) {
        SCOPED_TRACE(id);
        // Frame 12 is still worn at this point and bubble 21 was taken off above, so the loop
        // covers both a repeated first call and a repeated second one.
        user()->AddEquippedProp(id);
        user()->AddEquippedProp(id);
        EXPECT_EQ(std::count(user()->m_vcEquippedProps.begin(), user()->m_vcEquippedProps.end(), id), 1);
        user()->RemoveEquippedProp(id);
        EXPECT_FALSE(user()->IsPropEquipped(id));
    }
    EXPECT_EQ(user()->m_iEquippedFrame, 0);
    EXPECT_EQ(user()->m_iEquippedBubble, 0);

    // 3 - 5 would be -2; the count stops at 0.
    user()->AddProp(7, -5);
    EXPECT_EQ(user()->GetPropInfoByID(7).iCount, 0);
    user()->AddProp(99, 4);
    // Looking up an id that is not held gives an empty record with id 0, so callers can test the
    // id.
    EXPECT_EQ(user()->GetPropInfoByID(99).iPropID, 0) << "not held, not added";
    // Unlike 99 this id is added although it is not held, and each call makes its own record
    // without an end instead of raising a count.
    user()->AddProp(301, 1);
    user()->AddProp(301, 1);
    int frames = 0;
    for (const VexaPropInfo& prop : user()->m_vcProps)
        frames += prop.iPropID == 301 && prop.iExpireTime == -1 ? 1 : 0;
    EXPECT_EQ(frames, 2);
    // Frames 11 and 12. The two records of 301 are not counted, as no configuration of that type
    // was added for them.
    EXPECT_EQ(user()->GetPropsByType(VEXA_PROP_AVATAR_FRAME).size(), 2u);

    // Marking the same card twice keeps one entry.
    user()->AddNewPropCard(31);
    user()->AddNewPropCard(31);
    EXPECT_EQ(user()->m_vcNewPropCards.size(), 1u);
    EXPECT_TRUE(user()->IfHaveNewPropCard());
    // The count goes from 1 to 0, and the mark must go with the last card.
    user()->AddProp(31, -1);
    EXPECT_FALSE(user()->IfHaveNewPropCard()) << "no card left";
}

TEST_F(UserInfoModelTest, PropTimes)
{
    // The server time is 1000, so prop 5 has run out, prop 6 has 500 seconds left and prop 8 never
    // ends.
    own(5, 1, 900);
    own(6, 1, 1500);
    own(8, 1, -1);
    // Time is added to the later of now and the old expiry: 1000 + 60 for this prop, not 900 + 60,
    // but 1500 + 60 for prop 6.
    user()->AddPropTime(5, 60);
    EXPECT_EQ(user()->GetPropInfoByID(5).iExpireTime, 1060) << "expired: from now";
    user()->AddPropTime(6, 60);
    EXPECT_EQ(user()->GetPropInfoByID(6).iExpireTime, 1560);
    // Adding to a prop without an end must not turn -1 into 59. In the other direction, adding -1
    // removes the end.
    user()->AddPropTime(8, 60);
    EXPECT_EQ(user()->GetPropInfoByID(8).iExpireTime, -1);
    user()->AddPropTime(6, -1);
    EXPECT_EQ(user()->GetPropInfoByID(6).iExpireTime, -1);
}

std::string bingoRecord(int id, const char* target, const char* progress, int state, const char* reward = "")
{
    // Starts with zeros, so each text written below is closed by itself. Every replacement swaps
    // equal lengths and keeps the offsets fixed; target and progress have 20 bytes before the next
    // field begins.
    std::string record(UserBingoTaskInfo::kSize, '\0');
    record.replace(0, 4, WebApiBackEnd::ResultReply(id, ""));
    record.replace(264, std::string(target).size(), target);
    record.replace(284, std::string(reward).size(), reward);
    record.replace(416, std::string(progress).size(), progress);
    record.replace(436, 4, WebApiBackEnd::ResultReply(state, ""));
    return record;
}

std::string bingoReply(int count, const std::string& finalRecord)
{
    // Four numbers lead the reply: the result, the switch, the value 42 and the record count. The
    // count includes the final record.
    std::string reply = WebApiBackEnd::ResultReply(0, "") + WebApiBackEnd::ResultReply(1, "") +
                        WebApiBackEnd::ResultReply(42, "") + WebApiBackEnd::ResultReply(count, "");
    for (int i = 0; i < count - 1; ++i)
        reply += bingoRecord(100 + i, "3", i == 4 ? "3" : "1", 0);
    return reply + finalRecord;
}

TEST_F(UserInfoModelTest, BingoReplyFillsCellsLinesAndTheFinalRecord)
{
    // 18 records divide into 9 cells, 8 lines and the final one. In the reward "1#250000;2#5" the
    // first pair supplies the kind, 1, and the amount, 250000.
    const std::string reply = bingoReply(18, bingoRecord(900, "9", "9", 0, "1#250000;2#5"));
    EXPECT_EQ(user()->HandleBingoTaskInfoMsg(reply.data(), static_cast<int>(reply.size())), 1);
    EXPECT_EQ(user()->m_vcBingoGrid.size(), 9u);
    EXPECT_EQ(user()->m_vcBingoLines.size(), 8u);
    EXPECT_EQ(user()->m_stBingoFinal.iTaskID, 900);
    EXPECT_EQ(user()->m_iBingoSwitch, 1);
    EXPECT_EQ(user()->m_iBingoValue, 42);
    // Progress 9 has reached the target 9 and the state is still 0.
    EXPECT_TRUE(user()->m_bBingoFinalClaimable);
    EXPECT_EQ(user()->m_iBingoFinalKind, 1);
    EXPECT_EQ(user()->m_lBingoFinalAmount, 250000);
    EXPECT_EQ(user()->m_vcBingoLastProgress.size(), 9u);
    EXPECT_TRUE(user()->IfShowBingoRedPoint()) << "cell 104 reached its target";

    // A new model, so that nothing from the first reply can satisfy the checks of the second.
    UserInfoModel::destroyInstance();
    // With 20 records there are two more than cells, lines and final record need. The final one
    // must be found from the end and not at a fixed index of 17.
    const std::string twenty = bingoReply(20, bingoRecord(901, "9", "2", 0));
    EXPECT_EQ(user()->HandleBingoTaskInfoMsg(twenty.data(), static_cast<int>(twenty.size())), 1);
    EXPECT_EQ(user()->m_stBingoFinal.iTaskID, 901) << "the last record is the final one";
    EXPECT_FALSE(user()->m_bBingoFinalClaimable);
    // Once the state of cell 104 is 1 it no longer calls for attention, and nothing else is ready
    // to be claimed.
    user()->UpdateBingoTaskById(104, 1);
    EXPECT_FALSE(user()->IfShowBingoRedPoint());
    user()->UpdateBingoTaskProgress(901, "9");
    EXPECT_TRUE(user()->m_bBingoFinalClaimable);
    EXPECT_TRUE(user()->IfShowBingoRedPoint());

    // An id held by a cell and by the final record is written into both.
    user()->m_vcBingoGrid[0].iTaskID = 901;
    // The new progress is below the target of 9, so the claimable state is worked out again and
    // taken back.
    user()->UpdateBingoTaskProgress(901, "1");
    EXPECT_STREQ(user()->m_vcBingoGrid[0].szProgress, "1");
    EXPECT_STREQ(user()->m_stBingoFinal.szProgress, "1");
    EXPECT_FALSE(user()->m_bBingoFinalClaimable);
}

TEST_F(UserInfoModelTest, BingoReplyShorterThanItsCountChangesNothing)
{
    const std::string reply = bingoReply(18, bingoRecord(900, "9", "9", 0));
    // One byte is missing from the last record. The length must be checked before anything is
    // stored, which is why even the switch from the header stays 0.
    EXPECT_EQ(user()->HandleBingoTaskInfoMsg(reply.data(), static_cast<int>(reply.size()) - 1), 0);
    EXPECT_TRUE(user()->m_vcBingoGrid.empty());
    EXPECT_EQ(user()->m_iBingoSwitch, 0);
    // A count of 0 leaves no final record, so this reply is refused as well.
    const std::string none = bingoReply(0, "");
    EXPECT_EQ(user()->HandleBingoTaskInfoMsg(none.data(), static_cast<int>(none.size())), 0);
    EXPECT_EQ(user()->HandleBingoTaskInfoMsg(nullptr, 0), 0);
}

std::string giftEntry(int userId, const char* amount, int time)
{
    // An entry has 28 bytes: the user id, the amount as text in 20 bytes and the time.
    std::string entry = WebApiBackEnd::ResultReply(userId, "");
    std::string text(amount);
    text.resize(20, '\0');
    return entry + text + WebApiBackEnd::ResultReply(time, "");
}

TEST_F(UserInfoModelTest, CoinGiftListsSortLatestFirstAndCheckTheirCount)
{
    std::string amounts;
    for (const char* value : {"300", "5000", "7", "8"}) {
        std::string text(value);
        text.resize(20, '\0');
        amounts += text;
    }
    // Behind the result and the four 20-byte amounts come three numbers at offsets 84, 88 and 92.
    // The one at 88 is the fee and the one at 92 the number of entries, which start at 96.
    std::string reply = WebApiBackEnd::ResultReply(0, "") + amounts + WebApiBackEnd::ResultReply(3, "") +
                        WebApiBackEnd::ResultReply(12, "") + WebApiBackEnd::ResultReply(2, "") +
                        giftEntry(5, "100", 50) + giftEntry(6, "200", 90);
    LobbySendMoneyGoldInfo received;
    received.iUserID = 44;
    user()->m_vcGiftHistory = {received};
    ASSERT_TRUE(user()->HandleRecentMoneyInfo(reply.data(), static_cast<int>(reply.size())));
    ASSERT_EQ(user()->m_vcGiftHistory.size(), 1u) << "the recent partners leave the history alone";
    ASSERT_EQ(user()->m_vcRecentPartners.size(), 2u);
    // User 6 has the later time, 90 against 50, and moves to the front although it came second.
    EXPECT_EQ(user()->m_vcRecentPartners[0].iUserID, 6);
    // The amount of a gift is read back from iHeadIndex, whatever its name suggests: user 5 sent
    // "100".
    EXPECT_EQ(user()->m_vcRecentPartners[1].iHeadIndex, 100);
    EXPECT_EQ(user()->m_lSentToday, 300);
    EXPECT_EQ(user()->m_lSendLimit, 5000);
    EXPECT_EQ(user()->m_iSendFee, 12);
    EXPECT_EQ(user()->FindSendMoneyByUserId(5), 100);
    EXPECT_EQ(user()->FindSendMoneyByUserId(9), 0);

    std::string lying = reply;
    // Claims three entries while two are present, so the third would lie beyond the end of the
    // reply.
    lying.replace(92, 4, WebApiBackEnd::ResultReply(3, ""));
    EXPECT_FALSE(user()->HandleRecentMoneyInfo(lying.data(), static_cast<int>(lying.size())));
    EXPECT_EQ(user()->m_vcRecentPartners.size(), 2u) << "unchanged";

    // This reply has no amounts in front: the count follows the result directly, and the entries
    // begin at offset 8.
    const std::string history = WebApiBackEnd::ResultReply(0, "") + WebApiBackEnd::ResultReply(2, "") +
                                giftEntry(1, "10", 5) + giftEntry(2, "20", 7);
    ASSERT_TRUE(user()->HandleHistoryInfo(history.data(), static_cast<int>(history.size())));
    EXPECT_EQ(user()->m_vcGiftHistory[0].iUserID, 2);
    // Ten bytes hold the header but not the two entries it announces.
    EXPECT_FALSE(user()->HandleHistoryInfo(history.data(), 10));
}

TEST_F(UserInfoModelTest, GameHistorySharesLudoAndSumsWonCoins)
{
    // Game 108 is booked under 107. The three calls add up there to 3 games, 2 wins and 500 + 250
    // = 750 coins, and 108 itself stays empty.
    user()->AddGameHistory(108, true, 500);
    user()->AddGameHistory(107, false, 0);
    user()->AddGameHistory(107, true, 250);
    const WebUserGameInfo ludo = user()->GetUserGameInfoByGameID(107);
    EXPECT_EQ(ludo.iPlayNum, 3);
    EXPECT_EQ(ludo.iWinNum, 2);
    EXPECT_STREQ(ludo.szWinCoins, "750");
    EXPECT_EQ(user()->GetUserGameInfoByGameID(108).iPlayNum, 0);
}

// Values the replies gave at the ends of their range are held there, never overflowed.
TEST_F(UserInfoModelTest, ReplyValuesAtTheEndsOfTheirRangeStayThere)
{
    // The count is already at the top and the expiry 10 seconds below it, so adding 3 and 60 would
    // overflow both.
    own(5, INT32_MAX, INT32_MAX - 10);
    user()->AddProp(5, 3);
    EXPECT_EQ(user()->GetPropInfoByID(5).iCount, INT32_MAX);
    user()->AddPropTime(5, 60);
    EXPECT_EQ(user()->GetPropInfoByID(5).iExpireTime, INT32_MAX);

    WebUserGameInfo& played = user()->m_mapGameInfo[200];
    played.iGameID = 200;
    played.iPlayNum = INT32_MAX;
    played.iWinNum = INT32_MAX;
    // The won coins are kept as text. This is the largest 64-bit number, and the 5 coins won next
    // must not wrap it to a negative one.
    WebRecord::SetField(played.szWinCoins, "9223372036854775807");
    user()->AddGameHistory(200, true, 5);
    const WebUserGameInfo after = user()->GetUserGameInfoByGameID(200);
    EXPECT_EQ(after.iPlayNum, INT32_MAX);
    EXPECT_EQ(after.iWinNum, INT32_MAX);
    EXPECT_STREQ(after.szWinCoins, "9223372036854775807");

    // For this new user the answer is 0 minus the configured days. -INT32_MIN does not fit and is
    // held at INT32_MAX, whereas -INT32_MAX is exactly INT32_MIN + 1.
    const struct {
        int unlockDays;
        int expected;
    } unlocks[] = {{INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN + 1}, {0, 0}};
    for (const auto& c : unlocks) {
        conf()->m_iUnlockDays = c.unlockDays;
        EXPECT_EQ(user()->GetDailyTaskUnlockDays(), c.expected) << c.unlockDays;
    }

    // The distance to 2099999999 is 4247483637 seconds, about twice what an int holds, so the
    // difference has to be limited and not wrapped.
    setServerTime(INT32_MIN + 10);
    user()->m_mapSaleGiftExpireTime = {{9021, 2099999999}};
    user()->m_iInfullFlag = 0;
    EXPECT_EQ(user()->GetSaleGiftLeftTime(), INT32_MAX);
}

TEST_F(UserInfoModelTest, DailyTasksAndInviteActivity)
{
    VexaDailyTaskInfo task;
    // The task is finished, 5 of 5, and belongs to games 100 and 101. Just the VIP level of 2
    // stands in the way at first.
    task.iTaskID = 3;
    task.iProgress = 5;
    task.iTarget = 5;
    task.iVipLevel = 2;
    task.vcGameIDs = {100, 101};
    user()->m_vcDailyTasks.push_back(task);
    EXPECT_FALSE(user()->HasCompletedDailyTask(100)) << "VIP level too low";
    user()->m_iVipLevel = 2;
    EXPECT_TRUE(user()->HasCompletedDailyTask(100));
    // -1 asks for any game, while 102 is not in the task's list.
    EXPECT_TRUE(user()->HasCompletedDailyTask(-1));
    EXPECT_FALSE(user()->HasCompletedDailyTask(102));
    EXPECT_EQ(user()->GetDailyTask(4).iTaskID, 0);

    EXPECT_FALSE(user()->IfShowInviteActRedPoint()) << "activity off";
    user()->m_iInviteSwitch = 1;
    EXPECT_FALSE(user()->IfShowInviteActRedPoint());
    // The switch alone shows nothing; a task in state 1 is needed as well.
    user()->m_stReferrerTask.iState = 1;
    EXPECT_TRUE(user()->IfShowInviteActRedPoint());
    EXPECT_FALSE(user()->IfAutoShowInviteActLayer());
    // Opening by itself depends on this separate field, which does not start at 0, and not on the
    // red point alone.
    user()->m_iReferrerTaskState = 0;
    EXPECT_TRUE(user()->IfAutoShowInviteActLayer());
}

} // namespace
