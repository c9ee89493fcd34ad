/*
 * Tests the shop layer in the lobby: the coin items and their double offer, the weekly-pass cards
 * and their countdowns, the VIP bar, and the windows the shop opens. Server replies are queued at
 * the loopback back end, sent through the shop's own requests and then read back from the user
 * model and from the texts and buttons of the layout. Timer tests move the clock in steps and
 * compare the running timers with the card's state. ProbeShop counts the replies taken, so a test
 * can wait for the right one. User and configuration models are shared, so tests with several
 * cases set their values anew for each case.
 */
#include <climits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "lobby/activities/LobbyGetRewardLayer.h"
#include "lobby/shop/Lobby100GiftLayer.h"
#include "lobby/shop/LobbyShopGetRewardLayer.h"
#include "scene/VexaProgressBar.h"
#include "support/Recorders.h"
#include "engine/base/Ref.h"
#include "tests/lobby/shop/LobbyShopFixture.h"

namespace {

using namespace shoptest;
using lobbytest::timerRunning;

// The shop with the replies it took counted.
class ProbeShop : public LobbyShopLayer {
public:
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override
    {
        // The base class works first and the count rises afterwards, so a test that sees the new
        // count also sees the models and cards as the reply left them.
        LobbyShopLayer::CallBackAsyncHttpRes(reply, length, url, msgType, code);
        ++replies[msgType];
    }
    // By message type; a type not seen yet reads as 0.
    std::map<int, int> replies;
};

class LobbyShopLayerTest : public LobbyShopFixture {
protected:
    // Offers channels 201 and 202, so that a purchase brings up the channel picker in these tests.
    LobbyShopLayerTest() { useChannels(); }

    // Finds the bought-product record by id, or null. The pointer leads into the model's vector
    // and loses its meaning when the list is replaced, so tests ask again and do not keep it.
    static BuyProductInfo* record(int product)
    {
        for (BuyProductInfo& r : UserInfoModel::getInstance()->m_vcBuyProducts)
            if (r.iItemID == product)
                return &r;
        return nullptr;
    }
    static int now() { return BaseFunc::getInstance()->GetCurrentServerTime(); }
    static std::string cardPath(int card, const std::string& rest)
    {
        return std::string("imgCenter/nodeWeekCard/") + (card == 0 ? "sprWekkBG1/" : "sprWekkBG2/") + rest;
    }
    // A button missing from the layout counts as not enabled, so a wrong path fails the test and
    // does not crash it.
    static bool enabled(LobbyShopLayer* shop, int card)
    {
        auto* button = dynamic_cast<eng::ui::Button*>(node(shop, cardPath(card, "btnCollect")));
        return button && button->isEnabled();
    }
    // Sets the wanted tab before the shop enters the scene. release() hands the reference from
    // `new` to the scene, so removing the shop ends it unless a test holds it.
    ProbeShop* openProbe(int tab)
    {
        auto* shop = new ProbeShop();
        shop->m_iCurTab = tab;
        scene()->addChild(shop, LobbyShopLayer::kZOrder);
        shop->release();
        host.step();
        return shop;
    }
    // Answers the next 57 with `products` and waits until the shop took it.
    void answerBought(ProbeShop* shop, const std::vector<Product>& products)
    {
        // Replies of this type may have come before, for instance from opening the shop, so the
        // wait is for one more and not for the first.
        const int before = shop->replies[57];
        // The answer is queued before the request goes out; otherwise the back end could answer
        // without it.
        backEnd.queueAnswer(57, boughtReply(products));
        HttpMgr::getInstance()->SendGetBuyProductInfo(shop);
        ASSERT_TRUE(host.pumpUntil([shop, before] { return shop->replies[57] > before; }));
        host.step();
    }
};

// Follows one pass from sale to its end: bought, collected, counted down, collected for the last
// time and for sale again. Coins go from 160000 after the purchase to 210000 and then 260000, at
// 50000 a reward.
TEST_F(LobbyShopLayerTest, AWeeklyPassIsBoughtCollectedAndCountsDownToItsNextReward)
{
    LobbyShopLayer* shop = openOnScene(1);
    ASSERT_EQ(1, shop->m_iCurTab);
    EXPECT_TRUE(shown(shop->getRootNode(), "imgCenter/nodeWeekCard"));
    EXPECT_FALSE(shown(shop->getRootNode(), "imgCenter/imgShopItem"));
    EXPECT_EQ("@1,500", textOf(card(shop, 0), "btnBuy/txt"));
    EXPECT_EQ("500K", textOf(card(shop, 0), "sprTotal/txt")); // 150K at once and 7 x 50K
    EXPECT_FALSE(shown(card(shop, 0), "btnCollect"));

    // Bought: the base credits it, and the refreshed list makes the card collectable.
    backEnd.queueAnswer(57, boughtReply({{9003, 0, 7, 0}}));
    eng::test::CustomEventRecorder dots({"Event_Show_Redpoint", "Event_Hide_Redpoint"});
    buyThroughPage(shop, cardPath(0, "btnBuy"), 160000);
    ASSERT_TRUE(waitForRequests(57, 1));
    // Seeing the request is not enough; the record appears once the shop has read the reply.
    ASSERT_TRUE(host.pumpUntil([] { return record(9003) != nullptr; }));
    host.step();
    EXPECT_EQ(160000, UserInfoModel::getInstance()->m_lCoins);
    auto* paid = childOfType<LobbyShopGetRewardLayer>(shop);
    ASSERT_NE(nullptr, paid);
    // The reward window of the purchase is closed before the card is tapped, since it lies on the
    // shop.
    advance(2);
    paid->onBtnCloseClick(paid);
    host.step(20);
    EXPECT_TRUE(shown(card(shop, 0), "btnCollect"));
    EXPECT_FALSE(shown(card(shop, 0), "btnBuy"));
    EXPECT_EQ("Collect", textOf(card(shop, 0), "btnCollect/txt"));
    EXPECT_EQ("7 Days Left", textOf(card(shop, 0), "sprLeft/txtDays"));
    EXPECT_TRUE(enabled(shop, 0));
    EXPECT_EQ(2, dots.count("Event_Show_Redpoint")) << "the reply and the rebuilt cards";

    // Collected: coins, the reward pop-up, and the button counts down to the next reward.
    const int next = now() + 3;
    backEnd.queueAnswer(64, collectReply(9003, "50000", 0, next));
    ASSERT_TRUE(tap(shop->getRootNode(), cardPath(0, "btnCollect")));
    // Input is blocked from the tap until the reply, so a second tap cannot ask for the same
    // reward.
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
    ASSERT_TRUE(waitForRequests(64, 1));
    // From byte 148 on, the request holds the product id and nothing more.
    EXPECT_EQ(i32(9003), requestsOfType(64)[0].record.substr(148));
    ASSERT_TRUE(host.pumpUntil([] { return UserInfoModel::getInstance()->m_lCoins == 210000; }));
    host.step();
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    auto* reward = childOfType<LobbyGetRewardLayer>(shop);
    ASSERT_NE(nullptr, reward);
    EXPECT_EQ(50000, reward->m_llRewardCoins);
    EXPECT_EQ(3, reward->m_iCoinIconIndex);
    // Closing the reward window comes before the card is checked; the record is by then marked as
    // collected and the button disabled.
    reward->onBtnCloseClick(nullptr, true);
    host.step(20);
    EXPECT_EQ(1, record(9003)->iCollected);
    EXPECT_FALSE(enabled(shop, 0));
    EXPECT_EQ("00:00:03", textOf(card(shop, 0), "btnCollect/txt"));
    EXPECT_TRUE(timerRunning(shop, LobbyShopLayer::kCollectTimerA));

    host.stepSeconds(1);
    EXPECT_EQ("00:00:02", textOf(card(shop, 0), "btnCollect/txt"));
    // At the end of the countdown the client itself moves to the next day without asking the
    // server: the timer stops, 7 days become 6, and the button can be pressed again.
    host.stepSeconds(2);
    EXPECT_FALSE(timerRunning(shop, LobbyShopLayer::kCollectTimerA));
    EXPECT_EQ(6, record(9003)->iDaysLeft);
    EXPECT_TRUE(enabled(shop, 0));
    EXPECT_EQ("Collect", textOf(card(shop, 0), "btnCollect/txt"));

    // The last day's reward uses the pass up: the card is for sale again. The reply posts the
    // red dot's state, and the rebuilt cards post it once more.
    const int hidden = dots.count("Event_Hide_Redpoint");
    // The same reward, but with the last-day value 1 and no next time: the record is removed
    // instead of waiting for another countdown.
    backEnd.queueAnswer(64, collectReply(9003, "50000", 1, 0));
    ASSERT_TRUE(tap(shop->getRootNode(), cardPath(0, "btnCollect")));
    ASSERT_TRUE(host.pumpUntil([] { return record(9003) == nullptr; }));
    host.step();
    EXPECT_EQ(260000, UserInfoModel::getInstance()->m_lCoins);
    EXPECT_TRUE(shown(card(shop, 0), "btnBuy"));
    EXPECT_FALSE(shown(card(shop, 0), "btnCollect"));
    EXPECT_EQ(hidden + 2, dots.count("Event_Hide_Redpoint"));
}

// Runs both timers of a card one after the other, for each card, so a mix-up between the timers or
// records of the two would show. The next reward falls 2 s before midnight and the pass ends at
// midnight.
TEST_F(LobbyShopLayerTest, CountdownsOfBothCardsRunToTheNextRewardAndAcrossMidnight)
{
    struct Case {
        int card;
        int product;
        int collectTimer;
        int lastDayTimer;
    };
    const std::vector<Case> cases = {{0, 9003, 101, 103}, {1, 9004, 102, 104}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // Back to a fixed start first: the previous case has run past midnight, and
        // GetTodayZeroTime() depends on the current server time.
        setServerTime(kServerStart);
        const int midnight = BaseFunc::getInstance()->GetTodayZeroTime() + 86400;
        // Four seconds are left: two for the collect countdown and two for the last-day countdown
        // that follows it.
        setServerTime(midnight - 4);
        ProbeShop* shop = openProbe(1);
        // Collected today with its next reward in 2 s, and on its last day.
        answerBought(shop, {{c.product, 1, 1, now() + 2}});
        EXPECT_TRUE(timerRunning(shop, c.collectTimer));
        EXPECT_EQ("00:00:02", textOf(card(shop, c.card), "btnCollect/txt"));
        // The first countdown takes the last day off, 1 to 0, but keeps the record: a pass with 0
        // days left can still be collected until midnight.
        host.stepSeconds(2);
        EXPECT_FALSE(timerRunning(shop, c.collectTimer));
        ASSERT_NE(nullptr, record(c.product));
        EXPECT_EQ(0, record(c.product)->iDaysLeft);
        // Collectable on its last day: "txtDays" counts down to midnight.
        EXPECT_TRUE(enabled(shop, c.card));
        EXPECT_TRUE(timerRunning(shop, c.lastDayTimer));
        EXPECT_EQ("00:00:02", textOf(card(shop, c.card), "sprLeft/txtDays"));
        // Slightly more than the 2 s left, to be past midnight. The uncollected pass then lapses:
        // its record goes and the card shows the buy button.
        host.stepSeconds(2.1);
        EXPECT_EQ(nullptr, record(c.product));
        EXPECT_FALSE(timerRunning(shop, c.lastDayTimer));
        EXPECT_TRUE(shown(card(shop, c.card), "btnBuy"));
        shop->removeFromParent();
    }
}

TEST_F(LobbyShopLayerTest, ACollectCountdownOnTheLastDayOrAfterItLeavesTheDaysAsTheyAre)
{
    // Collected with no day left, or with a count the server got wrong: the countdown's end makes
    // the card collectable without counting below the last day.
    for (const int days : {0, -1, INT_MIN}) {
        SCOPED_TRACE(days);
        setServerTime(kServerStart);
        ProbeShop* shop = openProbe(1);
        answerBought(shop, {{9003, 1, days, now() + 1}});
        EXPECT_TRUE(timerRunning(shop, LobbyShopLayer::kCollectTimerA));
        host.stepSeconds(1);
        EXPECT_FALSE(timerRunning(shop, LobbyShopLayer::kCollectTimerA));
        ASSERT_NE(nullptr, record(9003));
        EXPECT_EQ(days, record(9003)->iDaysLeft);
        EXPECT_TRUE(enabled(shop, 0));
        EXPECT_EQ("Collect", textOf(card(shop, 0), "btnCollect/txt"));
        // Just the true last day starts the countdown to midnight; a negative count makes the card
        // collectable but gets no such timer.
        EXPECT_EQ(days == 0, timerRunning(shop, LobbyShopLayer::kLastDayTimerA));
        shop->removeFromParent();
    }
}

// Each item has a bit in the flag, set once its offer is used: 0x2 is bit 1, so item 1 shows its
// plain amount while the other five show the doubled one. When the countdown ends, all six must
// look alike again.
TEST_F(LobbyShopLayerTest, TheDoubleOfferFollowsTheBitsAndEndsWithItsCountdown)
{
    GameConfModel* conf = GameConfModel::getInstance();
    conf->m_iDoubleRechargeActive = 1;
    // The offer window began 10 s ago and has 2 s to go, so it is open when the shop builds its
    // items and ends within the test.
    conf->m_iDoubleRechargeStart = now() - 10;
    conf->m_iDoubleRechargeEnd = now() + 2;
    UserInfoModel::getInstance()->m_uDoubleRechargeFlag = 0x2; // item 1 has used its offer
    LobbyShopLayer* shop = openOnScene(0);
    ASSERT_EQ(6u, shop->m_vcItemNode.size());
    EXPECT_EQ("double:00:00:02", textOf(shop->getRootNode(), "imgCenter/imgShopItem/txtDouble"));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool doubled = i != 1;
        // An item on offer has the two animation nodes in place of its plain amount; exactly one
        // of the two forms may be visible.
        EXPECT_EQ(doubled, item(shop, i)->getChildByName("pAniMoney") != nullptr);
        EXPECT_EQ(doubled, item(shop, i)->getChildByName("pAniLine") != nullptr);
        EXPECT_EQ(!doubled, shown(item(shop, i), "txtBMFNowCoinNum"));
    }
    EXPECT_EQ("260K", textOf(item(shop, 1), "txtBMFNowCoinNum"));
    // Item 2 sells 700K, so its label already holds 2 x 700K = 1.4M although the animation covers
    // for it. After the countdown the label must go back to 700K and not just become visible.
    EXPECT_EQ("1.4M", textOf(item(shop, 2), "txtBMFNowCoinNum")); // the doubled amount, hidden
    EXPECT_EQ("5,000", textOf(item(shop, 2), "imgPriceBg/imgPBg/txtBMFPrice"));
    EXPECT_TRUE(shown(shop->getRootNode(), "imgCenter/imgShopItem/imgShadow"));

    host.stepSeconds(2);
    EXPECT_FALSE(timerRunning(shop, LobbyShopLayer::kDoubleTimer));
    EXPECT_EQ("", textOf(shop->getRootNode(), "imgCenter/imgShopItem/txtDouble"));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(nullptr, item(shop, i)->getChildByName("pAniMoney"));
        EXPECT_TRUE(shown(item(shop, i), "txtBMFNowCoinNum"));
    }
    EXPECT_EQ("700K", textOf(item(shop, 2), "txtBMFNowCoinNum"));
}

// Asks for a tab in several situations and checks where the shop ends up. Asking for the weekly
// pass falls back to the coins tab unless the feature is on and the shop was opened from the
// lobby.
TEST_F(LobbyShopLayerTest, TheWeeklyPassTabNeedsItsFeatureAndTheLobby)
{
    struct Case {
        const char* name;
        bool feature;
        bool fromGame;
        int asked;
        int tab;
    };
    const std::vector<Case> cases = {
        {"lobby, on", true, false, 1, 1},
        {"lobby, feature off", false, false, 1, 0},
        {"in game", true, true, 1, 0},
        {"lobby, coins", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfModel::getInstance()->SetGameConfFlag(LobbyShopLayer::kWeekCardFlag, c.feature);
        auto* shop = static_cast<LobbyShopLayer*>(LobbyServices::Get().createLobbyShopLayer(c.asked == 1));
        // Set between creation and addChild, because the shop decides on its tabs when it enters
        // the scene.
        shop->m_bFromGame = c.fromGame;
        scene()->addChild(shop, LobbyShopLayer::kZOrder);
        host.step();
        EXPECT_EQ(c.tab, shop->m_iCurTab);
        EXPECT_EQ(c.feature && !c.fromGame, shown(shop->getRootNode(), "imgLeftTop/nodeTab/btn1"));
        EXPECT_EQ(c.tab == 0, shown(shop->getRootNode(), "imgCenter/imgShopItem"));
        // The banner belongs to the coins tab; on the weekly-pass tab it may be absent or hidden,
        // and both count as not shown.
        EXPECT_EQ(c.tab == 0, shop->m_pBanner && shop->m_pBanner->isVisible());
        EXPECT_EQ(c.tab == 1, shown(shop->getRootNode(), "imgCenter/nodeWeekCard"));
        shop->removeFromParent();
    }
    // The banner's weekly-pass picture and the tab itself switch to the weekly pass.
    GameConfModel::getInstance()->SetGameConfFlag(LobbyShopLayer::kWeekCardFlag, true);
    LobbyShopLayer* shop = openOnScene(0);
    BannerInfo weekly;
    weekly.iBannerType = LobbyShopBanner::kTypeWeekCard;
    shop->CallbackClickBanner(weekly);
    EXPECT_EQ(1, shop->m_iCurTab);
    ASSERT_TRUE(tap(shop->getRootNode(), "imgLeftTop/nodeTab/btn0"));
    EXPECT_EQ(0, shop->m_iCurTab);
    ASSERT_TRUE(tap(shop->getRootNode(), "imgLeftTop/nodeTab/btn1"));
    EXPECT_EQ(1, shop->m_iCurTab);
    // The two ways to the pass are logged apart: the third value is 2 when the banner led there
    // and 0 when the tab did.
    EXPECT_EQ(std::vector<std::string>({"week_pass 5 999 2 0", "week_pass 5 999 0 0"}), behaviourLogs(2));
}

// Feeds refused, cut, miscounted and overflowing replies to the two weekly-pass requests. A reply
// that cannot be used must leave the coins and the list alone, and input must be free again in
// each case.
TEST_F(LobbyShopLayerTest, BoughtProductAndRewardRepliesAreReadWithinTheirLength)
{
    struct Case {
        const char* name;
        int msgType;
        std::string reply;
        std::size_t records; // afterwards
        long long coins;
        std::string toast;
        std::string log;
        // Just the overflow row needs another start, so the default stands for the rest.
        long long startCoins = 10000;
    };
    // A non-zero result is followed by the server's text, closed with a zero byte, and that text
    // is what the toast must show.
    const std::string refused = i32(5) + "Try again later" + '\0';
    const std::vector<Case> cases = {
        {"57 refused", 57, refused, 1, 10000, "Try again later", ""},
        {"57 of 6 bytes", 57, i32(0) + "ab", 1, 10000, "", "shorter than its 8"},
        {"57 counting 1000 in one record", 57, boughtReply({{9004, 0, 3, 0}}, 1000), 1, 10000, "", ""},
        {"57 counting -1", 57, boughtReply({{9004, 0, 3, 0}}, -1), 0, 10000, "", ""},
        {"64 refused", 64, refused, 1, 10000, "Try again later", ""},
        {"64 of 20 bytes", 64, collectReply(9003, "500", 0, 0).substr(0, 20), 1, 10000, "", "not a weekly-pass"},
        {"64 of another product", 64, collectReply(1007, "500", 0, 0), 1, 10000, "", "not a weekly-pass"},
        {"64 with coins not a number", 64, collectReply(9003, "5e9", 0, 0), 1, 10000, "", "not a weekly-pass"},
        {"64 past the 64-bit range", 64, collectReply(9003, "999999999999999999", 0, 0), 1, LLONG_MAX, "", "",
         LLONG_MAX - 5},
    };
    ProbeShop* shop = openProbe(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_lCoins = c.startCoins;
        // Each case starts with one record of 9003, so "1" afterwards means kept, or replaced by
        // the single new record, and "0" means emptied.
        user->m_vcBuyProducts.assign(1, BuyProductInfo());
        user->m_vcBuyProducts[0].iItemID = 9003;
        // Drops the toast of the case before, so an empty expectation really means that this reply
        // showed none.
        LobbyToast::destroyInstance();
        eng::test::LogRecorder log;
        // Taken before anything is sent, so the check at the end can tell the case's own request
        // from one the shop adds.
        const std::size_t boughtBefore = requestsOfType(57).size();
        const int before = shop->replies[c.msgType];
        const int before57 = shop->replies[57];
        backEnd.queueAnswer(c.msgType, c.reply);
        if (c.msgType == 57)
            HttpMgr::getInstance()->SendGetBuyProductInfo(shop);
        else
            shop->OnClickCollectWeekCard(nullptr, 0);
        ASSERT_TRUE(host.pumpUntil([&] { return shop->replies[c.msgType] > before; }));
        host.step();
        EXPECT_EQ(c.records, user->m_vcBuyProducts.size());
        EXPECT_EQ(c.coins, user->m_lCoins);
        EXPECT_EQ(c.toast, lastToast());
        if (!c.log.empty()) {
            EXPECT_TRUE(log.contains(c.log));
        }
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        // A refused reward asks for the list again.
        const bool asksAgain = c.name == std::string("64 refused");
        if (asksAgain) {
            // Waits for the extra request and its reply, so that they do not run into the next
            // case and change its counts.
            ASSERT_TRUE(waitForRequests(57, boughtBefore + 1));
            ASSERT_TRUE(host.pumpUntil([shop, before57] { return shop->replies[57] > before57; }));
            host.step();
        }
        // One more request for a 57 case, which sends it itself, and one more for the refused
        // reward; the other 64 cases add none.
        EXPECT_EQ(boughtBefore + (asksAgain || c.msgType == 57 ? 1 : 0), requestsOfType(57).size());
    }
}

// The bar divides the player's experience by the need of the next level, from zero and not from
// the current level: at level 2 with 750 of 1000 it shows 75. At the top level there is no next
// one, so the top level's own need of 20000 is used.
TEST_F(LobbyShopLayerTest, TheVipBarComputesInSixtyFourBitsAndReportsAMissingLevelAtEachRefresh)
{
    struct Case {
        const char* name;
        int level;
        int exp;
        int progress;
        std::string label;
    };
    const std::vector<Case> cases = {
        {"level 0", 0, 50, 50, "50/100"},
        {"level 2", 2, 750, 75, "750/1000"},
        {"top level", 5, 30000000, 100, "30000000/20000"}, // 3e9 in 32 bits would be negative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfoModel::getInstance()->m_iVipLevel = c.level;
        UserInfoModel::getInstance()->m_iVipExp = c.exp;
        LobbyShopLayer* shop = openOnScene(0);
        ASSERT_NE(nullptr, shop->m_pVipBar);
        EXPECT_EQ(c.progress, shop->m_pVipBar->GetProgressValue());
        EXPECT_EQ(c.label, shop->m_pVipBar->GetLabel() ? shop->m_pVipBar->GetLabel()->getString() : "");
        shop->removeFromParent();
    }

    // Without the next level's record: the top state, a report at each refresh, one VIP button.
    std::vector<VipLevelConf>& levels = GameConfModel::getInstance()->m_vcVipLevels;
    // Removes level 3, the one that a level 2 player looks up next; the records above it stay, so
    // the list has a gap and is not merely shorter.
    levels.erase(levels.begin() + 3);
    UserInfoModel::getInstance()->m_iVipLevel = 2;
    UserInfoModel::getInstance()->m_iVipExp = 700;
    LobbyShopLayer* shop = openOnScene(0);
    // Refreshes the header a second time through the event, and the next line a third time
    // directly; opening the shop was the first.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("onLayerToLogicFixUserInfo");
    shop->initPersonInfo();
    EXPECT_EQ(100, shop->m_pVipBar->GetProgressValue());
    EXPECT_EQ("700/20000", shop->m_pVipBar->GetLabel()->getString());
    // Repeated refreshes must reuse the button and the bar; building them again would stack copies
    // on top of each other.
    EXPECT_EQ(1u, eng::test::findAll(shop, "btnVip").size());
    EXPECT_EQ(1u, eng::test::findAll(shop, "vipBar").size());
    // Three equal entries, one for each refresh, so the report is neither lost nor limited to the
    // first time.
    EXPECT_EQ(std::vector<std::string>(3, "VIP_ERROR 1000 999 3 5"), behaviourLogs(3));
}

// Lets two orders fail in different ways and checks that the item's double display ends even so,
// while the other items keep theirs and the shop is ready for another purchase.
TEST_F(LobbyShopLayerTest, AFailedPurchaseStillEndsTheDoubleDisplayOfItsItem)
{
    struct Case {
        const char* name;
        std::string order;
        int item;
    };
    // The cases use different items because they share one shop: item 0 has lost its display after
    // the first case and could not show the effect again.
    const std::vector<Case> cases = {
        {"refused order (code 1)", i32(9) + field("Out of stock", 64), 0},
        {"order of 4 bytes (code 3)", i32(0), 3},
    };
    GameConfModel* conf = GameConfModel::getInstance();
    conf->m_iDoubleRechargeActive = 1;
    conf->m_iDoubleRechargeStart = now() - 10;
    // An hour ahead, so the offer cannot run out during the test and any display that ends does so
    // because of the failed purchase.
    conf->m_iDoubleRechargeEnd = now() + 3600;
    LobbyShopLayer* shop = openOnScene(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZMessageBox::destroyInstance();
        ASSERT_NE(nullptr, item(shop, c.item)->getChildByName("pAniMoney"));
        backEnd.queueAnswer(15, c.order);
        ASSERT_TRUE(tap(shop->getRootNode(), "imgCenter/imgShopItem/imgItem_" + std::to_string(c.item)));
        host.step(30);
        LobbyThirdPayLayer* picker = childOfType<LobbyThirdPayLayer>(shop);
        ASSERT_NE(nullptr, picker);
        ASSERT_TRUE(host.tapNode("imgCenter/nodeRight/btnChannel201", picker->getRootNode()));
        // The item index goes back to -1 when the attempt is over, which makes it the mark to wait
        // for.
        ASSERT_TRUE(host.pumpUntil([shop] { return shop->m_iCurItemIndex == -1; }));
        host.step(30);
        EXPECT_EQ(nullptr, item(shop, c.item)->getChildByName("pAniMoney"));
        EXPECT_EQ(nullptr, item(shop, c.item)->getChildByName("pAniLine"));
        EXPECT_TRUE(shown(item(shop, c.item), "txtBMFNowCoinNum"));
        EXPECT_NE(nullptr, item(shop, 1)->getChildByName("pAniMoney")) << "the others keep the offer";
        EXPECT_FALSE(shop->m_bRecharging);
    }
}

// Two ways a buy request must come to nothing: while another purchase is waiting for its channel,
// and when the card's product is not in the configured list.
TEST_F(LobbyShopLayerTest, ATapDuringAnAttemptOrOnACardMissingFromTheListStartsNothing)
{
    LobbyShopLayer* shop = openOnScene(0);
    ASSERT_TRUE(tap(shop->getRootNode(), "imgCenter/imgShopItem/imgItem_0"));
    host.step(30);
    ASSERT_EQ(BaseRechargeLayer::Stage::ChoosingChannel, shop->GetStage());
    // Direct calls, since the picker lies over the items. If either got through, it would replace
    // the item id 1007 or the index 0 of the running attempt.
    shop->onItemClick(nullptr, 3);
    shop->OnClickBuyWeekCard(nullptr, 1);
    EXPECT_EQ(1007, shop->m_stRechargeItem.item_id);
    EXPECT_EQ(0, shop->m_iCurItemIndex);
    // Closing the picker must return the shop to Idle; without that, the next check would pass
    // merely because an attempt was still open.
    ASSERT_TRUE(host.tapNode("imgCenter/btnClose", childOfType<LobbyThirdPayLayer>(shop)->getRootNode()));
    host.step(30);
    ASSERT_EQ(BaseRechargeLayer::Stage::Idle, shop->GetStage());

    // With the list emptied after the shop was built, the card is still on the screen but its
    // product can no longer be found.
    GameConfModel::getInstance()->m_vcGiftShopItems.clear();
    shop->OnClickBuyWeekCard(nullptr, 0);
    host.step(30);
    EXPECT_EQ(BaseRechargeLayer::Stage::Idle, shop->GetStage());
    EXPECT_EQ(nullptr, childOfType<LobbyThirdPayLayer>(shop));
    EXPECT_EQ(std::vector<std::string>({"store_buy 5 999 1007 0", "store_buy 5 999 1007 0"}), behaviourLogs(2));
}

TEST_F(LobbyShopLayerTest, HeaderAndBannerButtonsOpenTheirWindows)
{
    GameConfModel::getInstance()->m_strServiceUrl = "https://help.example.com/";
    // Holds each window made, so the first can still be asked for its parent after the second has
    // taken its place.
    std::vector<eng::RefPtr<lobbytest::WindowPlaceholder>> vipWindows;
    LobbyServices::Get().createLobbyVipLayer = [&vipWindows]() -> eng::Node* {
        auto* window = new lobbytest::WindowPlaceholder("LobbyVipLayer", 0);
        window->autorelease();
        vipWindows.push_back(window);
        return window;
    };
    LobbyShopLayer* shop = openOnScene(0);
    ASSERT_TRUE(tap(shop->getRootNode(), "imgRightTop/btnCS"));
    EXPECT_EQ(std::vector<std::string>{"https://help.example.com/"}, shopBridge.opened);

    // The VIP window goes beside the shop, one at a time.
    ASSERT_TRUE(tap(shop->getRootNode(), "imgRightTop/btnVip"));
    shop->OnClickVip(nullptr); // the first window lies over the button now
    // The second call makes a new window and takes the first off the scene, rather than leaving
    // two or refusing to open.
    ASSERT_EQ(2u, vipWindows.size());
    EXPECT_EQ(nullptr, vipWindows[0]->getParent());
    EXPECT_EQ(scene(), vipWindows[1]->getParent());
    EXPECT_EQ(LobbyShopLayer::kZOrder, vipWindows[1]->getLocalZOrder());
    vipWindows[1]->removeFromParent();

    // The banner's gift picture opens the first offer on the shop.
    BannerInfo gift;
    gift.iBannerType = LobbyShopBanner::kTypeGift;
    shop->CallbackClickBanner(gift);
    // The offer hangs on the shop itself, unlike the VIP window, which goes on the scene.
    EXPECT_NE(nullptr, dynamic_cast<Lobby100GiftLayer*>(giftOn(shop)));
    EXPECT_EQ(std::vector<std::string>({"service_click 12 999 1 0", "gift_pop 5 999 3 9020"}), behaviourLogs(2));
}

// The same close is done with the continue mark at 0 and at 1; the relief check must run exactly
// as often as the mark says, so once for 1 and not at all for 0.
TEST_F(LobbyShopLayerTest, BackClosesTheShopAndChecksTheReliefAfterAContinue)
{
    for (int mark : {0, 1}) {
        SCOPED_TRACE(mark);
        LobbyLogic::getInstance()->setContinueGameJudgeStatus(mark);
        LobbyShopLayer* shop = openOnScene(0);
        // Closing removes the shop from the scene; this reference lets isRunning() be read
        // afterwards.
        eng::RefPtr<LobbyShopLayer> held(shop);
        eng::test::LogRecorder log;
        ASSERT_TRUE(tap(shop->getRootNode(), "imgLeftTop/imgLeftTopBg/btnBack"));
        host.step(20);
        EXPECT_FALSE(shop->isRunning());
        EXPECT_EQ(mark, log.count("judgeReliefMoneyStatus"));
    }
    EXPECT_EQ(std::vector<std::string>({"store_pop 5 999 0 0", "store_pop 5 999 0 0"}), behaviourLogs(2));
}

// Replaces the reward window with a recorder, so the test can call the window's `closed` callback
// at a moment of its choosing: once with the shop on the scene and once after it has been removed.
TEST_F(LobbyShopLayerTest, TheCollectedRewardBurstsItsCoinsOnlyWhileTheShopIsOnTheScreen)
{
    std::vector<LobbyServices::RewardPopUp> shownRewards;
    LobbyServices::Get().showReward = [&shownRewards](eng::Node*, const LobbyServices::RewardPopUp& reward) {
        shownRewards.push_back(reward);
    };
    enterHeldLobby();
    for (bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "shop open" : "shop closed");
        UserInfoModel::getInstance()->m_vcBuyProducts.assign(1, BuyProductInfo());
        UserInfoModel::getInstance()->m_vcBuyProducts[0].iItemID = 9003;
        LobbyShopLayer* shop = openOnScene(1);
        // The reward's callback may still use the shop, so the shop is kept alive through the case
        // in which it has already left the scene.
        eng::RefPtr<LobbyShopLayer> held(shop);
        shownRewards.clear();
        backEnd.queueAnswer(64, collectReply(9003, "50000", 0, now() + 100));
        shop->OnClickCollectWeekCard(nullptr, 0);
        ASSERT_TRUE(host.pumpUntil([&shownRewards] { return !shownRewards.empty(); }));
        EXPECT_EQ(0, shownRewards[0].kind);
        EXPECT_EQ(50000, shownRewards[0].coins);
        // Removed before the children are counted, so that the removal itself does not change the
        // difference measured below.
        if (!stays)
            shop->removeFromParent();
        // Adds up the scene and the lobby, so the burst is noticed under either of them. Both
        // counts are taken without a frame between them, so what is added comes from the callback.
        const std::size_t before = scene()->getChildrenCount() + lobby->getChildrenCount();
        shownRewards[0].closed();
        const std::size_t after = scene()->getChildrenCount() + lobby->getChildrenCount();
        EXPECT_EQ(stays, after > before);
        // Lets whatever the callback started run on before the shop is removed or the next case
        // begins.
        host.stepSeconds(5);
        if (stays)
            shop->removeFromParent();
    }
}

} // namespace
