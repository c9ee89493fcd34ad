/*
 * Drives the shop from its open button through whole purchases against a scripted back end, and
 * checks what the player ends up with: balance, props, pop-ups, item display and behaviour logs.
 * Replies are queued before the tap that needs them, then the host is stepped while the flow runs.
 * One purchase pays through a web page; the other two use the fake Google billing, and one of
 * those is refused. Request counts matter as much as final values, because a repeated order or
 * confirmation shows up there.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/WebViewMgr.h"
#include "engine/base/Clock.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/shop/LobbyShopGetRewardLayer.h"
#include "lobby/shop/LobbyVipUpgradeLayer.h"
#include "platform/CommonSdkFake.h"
#include "support/PlatformRecorders.h"
#include "support/Recorders.h"
#include "tests/lobby/shop/LobbyShopFixture.h"

namespace {

using namespace shoptest;
using platform::FakeGoogleBilling;
using platform::GoogleBillingAnswer;
using Stage = BaseRechargeLayer::Stage;

// Reply 67: the pay channels, each of 72 bytes.
std::string channelsReply(const std::vector<int>& channels, int payType)
{
    std::string reply = i32(0) + i32(static_cast<int>(channels.size()));
    // One channel takes 4 + 4 + 64 bytes, so two channels after the 8-byte head make 8 + 2 * 72 =
    // 152 bytes.
    for (int channel : channels)
        reply += i32(channel) + i32(payType) + std::string(64, '\0');
    return reply;
}

class LobbyShopPurchaseTest : public LobbyShopFixture {
protected:
    LobbyShopPurchaseTest()
    {
        GameConfModel* conf = GameConfModel::getInstance();
        // The window runs from 100 s before kServerStart to 3600 s after it, so a test that sets
        // the server time to kServerStart falls inside it.
        conf->m_iDoubleRechargeActive = 1;
        conf->m_iDoubleRechargeStart = kServerStart - 100;
        conf->m_iDoubleRechargeEnd = kServerStart + 3600;
    }
};

TEST_F(LobbyShopPurchaseTest, AnExternalPaymentFromTheShopButtonCreditsOnceWithItsPopUps)
{
    // The wall time is pinned because the order record carries it as text, compared below with
    // "1767225600".
    eng::Clock::getInstance().setWall(1767225600);
    setServerTime(kServerStart);
    backEnd.queueAnswer(67, channelsReply({201, 202}, 2));
    HttpMgr::getInstance()->GetThirdInfullType();
    // The map key 2 is the pay type given to both channels. Waiting here makes sure the channels
    // are loaded before the shop opens and the picker needs them.
    ASSERT_TRUE(host.pumpUntil([] { return DataModel::getInstance()->m_mapPayChannels[2].size() == 2; }));

    LobbyShopLayer* shop = openFromShopButton();
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(300, shop->getLocalZOrder());
    eng::Node* bought = item(shop, 2);
    ASSERT_NE(nullptr, bought);
    // During the double recharge the item carries its animation and hides the plain coin number;
    // the checks after the purchase expect the reverse.
    EXPECT_NE(nullptr, bought->getChildByName("pAniMoney"));
    EXPECT_FALSE(shown(bought, "txtBMFNowCoinNum"));

    backEnd.queueAnswer(15, orderReply("T-SHOP-1", "https://pay.example.com/p?token=secret"));
    // The first state keeps the polling going at 10000 coins. The second ends it with 710000 coins
    // and flag 4, which is 1 << 2 for item 2.
    backEnd.queueAnswer(18, orderState(0, 10000, 0));
    backEnd.queueAnswer(18, orderState(150, 710000, 4));
    eng::test::CustomEventRecorder events({"EVENT_SHOP_RECHARGE_SUCCESS"});
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(bought)));
    host.step(30);
    LobbyThirdPayLayer* picker = childOfType<LobbyThirdPayLayer>(shop);
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(host.tapNode("imgCenter/nodeRight/btnChannel202", picker->getRootNode()));
    ASSERT_TRUE(host.pumpUntil([shop] { return shop->GetStage() == Stage::PaymentPage; }));

    const std::vector<WebApiBackEnd::Request> orders = requestsOfType(15);
    ASSERT_EQ(1u, orders.size());
    ASSERT_EQ(244u, orders[0].record.size());
    // The tail is 4 + 4 + 4 + 20 + 64 = 96 bytes and fills the record from 148 to 244; the channel
    // tapped in the picker, 202, is its second number.
    EXPECT_EQ(i32(1009) + i32(202) + i32(999) + field("1767225600", 20) + std::string(64, '\0'),
              orders[0].record.substr(148));
    ASSERT_TRUE(pageOpen());
    ASSERT_TRUE(host.tapNode("webViewBg/webFrame/backButton"));
    host.stepSeconds(0.2);
    // This makes 5.1 s since the back tap with no state request. The next 0.2 s brings it to 5.3
    // s, after which one has to come.
    host.stepSeconds(4.9);
    EXPECT_TRUE(requestsOfType(18).empty());
    host.stepSeconds(0.2);
    ASSERT_TRUE(waitForRequests(18, 1));
    pollUntilDone(shop);
    EXPECT_EQ(2u, requestsOfType(18).size());

    UserInfoModel* user = UserInfoModel::getInstance();
    EXPECT_EQ(710000, user->m_lCoins);
    EXPECT_EQ(1, user->m_iVipLevel);
    EXPECT_EQ(4u, user->m_uDoubleRechargeFlag);
    EXPECT_EQ(1, user->GetPropInfoByID(301).iCount);
    EXPECT_EQ(1, user->GetPropInfoByID(501).iCount);
    EXPECT_EQ(1, events.count("EVENT_SHOP_RECHARGE_SUCCESS"));
    EXPECT_EQ(std::vector<std::string>({"first_recharge 4.99", "game_recharge 4.99"}), shopBridge.tracked);
    EXPECT_EQ("710K", textOf(shop->getRootNode(), "imgRightTop/imgGoldBg/txtCoin"));
    // The bought item is back to its normal display.
    EXPECT_EQ(nullptr, bought->getChildByName("pAniMoney"));
    EXPECT_EQ(nullptr, bought->getChildByName("pAniLine"));
    EXPECT_TRUE(shown(bought, "txtBMFNowCoinNum"));
    EXPECT_EQ("700K", textOf(bought, "txtBMFNowCoinNum"));
    EXPECT_EQ(-1, shop->m_iCurItemIndex);

    // The purchase reward pop-up refuses taps for 2 s; the VIP level-up follows its close.
    auto* reward = childOfType<LobbyShopGetRewardLayer>(shop);
    ASSERT_NE(nullptr, reward);
    // The pop-up shows the gain, 710000 - 10000 = 700000, not the new balance.
    EXPECT_EQ(700000, reward->m_llRewardCoins);
    EXPECT_EQ(3, reward->m_iAniIndex);
    // The extra reference keeps the layer alive after it closes, since isRunning() is read on it
    // then.
    eng::RefPtr<LobbyShopGetRewardLayer> held(reward);
    reward->onBtnCloseClick(reward);
    host.step();
    EXPECT_TRUE(reward->isRunning());
    EXPECT_EQ(nullptr, childOfType<LobbyVipUpgradeLayer>(shop));
    advance(2);
    reward->onBtnCloseClick(reward);
    host.step(20);
    EXPECT_FALSE(reward->isRunning());
    auto* upgrade = childOfType<LobbyVipUpgradeLayer>(shop);
    ASSERT_NE(nullptr, upgrade);
    EXPECT_EQ(0, upgrade->m_iOldVip);
    EXPECT_EQ(1, upgrade->m_iNewVip);
    // Read again after the reward has closed and the level-up is up: showing them must not grant
    // the prop a second time.
    EXPECT_EQ(1, user->GetPropInfoByID(301).iCount);

    EXPECT_EQ(std::vector<std::string>({"gift_pop 5 999 4 9020", "store_pop 5 999 1 0", "store_buy 5 999 1009 0",
                                        "store_buy 5 999 1009 0", "buy_success 5 999 1009 51"}),
              behaviourLogs(5));
}

TEST_F(LobbyShopPurchaseTest, GooglePlayFromTheShopButtonCreditsOnce)
{
    googleAgent();
    FakeGoogleBilling::instance().reset();
    LobbyShopLayer* shop = openFromShopButton();
    ASSERT_NE(nullptr, shop);
    backEnd.queueAnswer(15, i32(0) + field("G-ORDER", 64));
    backEnd.answerResult(16, 0);
    backEnd.answer(18, orderState(100, 130000, 1));
    FakeGoogleBilling::instance().script(GoogleBillingAnswer::Data("GPA.5", "receipt", "signature"));
    // The purchase goes to the platform's own bridge and its Java side.
    OsApiCommon::uninstall(&shopBridge);
    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(item(shop, 0))));
    // No step comes between the tap and this check, so the purchase has to start within the tap
    // itself.
    EXPECT_NE(Stage::Idle, shop->GetStage());
    host.step(2);
    ASSERT_TRUE(host.pumpUntil([shop] { return shop->GetStage() != Stage::GooglePurchase; }));
    host.step(2);
    pollUntilDone(shop);
    // The extra 12 s give a leftover poll or a repeated confirmation time to appear before the
    // requests and pop-ups are counted.
    host.stepSeconds(12);

    EXPECT_EQ(130000, UserInfoModel::getInstance()->m_lCoins);
    EXPECT_EQ(1u, requestsOfType(15).size());
    EXPECT_EQ(1u, requestsOfType(16).size());
    EXPECT_EQ(1u, requestsOfType(18).size());
    int popUps = 0;
    // Goes through all the children, because finding one pop-up would not rule out a second.
    for (eng::Node* child : shop->getChildren())
        popUps += dynamic_cast<LobbyShopGetRewardLayer*>(child) ? 1 : 0;
    EXPECT_EQ(1, popUps);
    EXPECT_EQ(nullptr, item(shop, 0)->getChildByName("pAniMoney"));
    EXPECT_EQ(std::vector<std::string>({"gift_pop 5 999 4 9020", "store_pop 5 999 1 0", "store_buy 5 999 1007 0",
                                        "store_buy 5 999 1007 0", "buy_success 5 999 1007 51"}),
              behaviourLogs(5));
}

TEST_F(LobbyShopPurchaseTest, AGooglePurchaseTheCheckGivesUpLeavesTheShopSellingAgain)
{
    googleAgent();
    FakeGoogleBilling::instance().reset();
    LobbyShopLayer* shop = openFromShopButton();
    ASSERT_NE(nullptr, shop);
    OsApiCommon::uninstall(&shopBridge);
    eng::ui::Widget* coins = dynamic_cast<eng::ui::Widget*>(item(shop, 0));
    ASSERT_NE(nullptr, coins);
    backEnd.queueAnswer(15, i32(0) + field("G-ORDER-1", 64));
    // Result 2, against 0 in the successful purchase, makes the check give up. The zero byte is
    // appended on its own because building a std::string from the literal drops its terminator.
    backEnd.queueResult(16, 2, std::string("refused") + '\0');
    FakeGoogleBilling::instance().script(GoogleBillingAnswer::Data("GPA.6", "receipt", "signature"));
    ASSERT_TRUE(host.click(coins));
    ASSERT_TRUE(waitForRequests(16, 1));
    host.step(4);
    EXPECT_EQ(std::vector<std::string>({"1"}), FakeGoogleBilling::instance().closes());
    EXPECT_EQ(Stage::Idle, shop->GetStage());
    // Both the stage and this flag have to be reset for the shop to count as free again.
    EXPECT_FALSE(shop->m_bRecharging);
    EXPECT_EQ(nullptr, childOfType<QZMessageBox>(shop)) << "the player is not told";

    // The next tap on the item starts a new purchase.
    backEnd.queueAnswer(15, i32(0) + field("G-ORDER-2", 64));
    ASSERT_TRUE(host.click(coins));
    // The count includes the refused order, so 2 means exactly one new order from this tap.
    EXPECT_EQ(2u, requestsOfType(15).size());
    EXPECT_EQ(Stage::GooglePurchase, shop->GetStage());
}

} // namespace
