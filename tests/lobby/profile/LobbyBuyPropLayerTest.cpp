#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "tests/lobby/profile/DecorateFixture.h"

namespace {

using lobbytest::DecorateFixture;
namespace replies = lobbytest::propreplies;

class LobbyBuyPropLayerTest : public DecorateFixture {
protected:
    LobbyBuyPropLayerTest()
    {
        GameConfModel::getInstance()->m_iReliefLimit = kRelief;
        user()->m_iVipLevel = 0;
    }
    // The tab on the frames' page with 303 expired and bought by its options, selected, and
    // its buy window open.
    LobbyBuyPropLayer* openWindow(const std::string& prices)
    {
        own(303, now() - 100, 1, prices);
        openTab();
        EXPECT_TRUE(select(303));
        EXPECT_TRUE(shown(tab, "btnBuy"));
        EXPECT_TRUE(tap(tab, "btnBuy"));
        LobbyBuyPropLayer* window = buyWindow();
        EXPECT_NE(nullptr, window);
        host.stepSeconds(0.3);
        return window;
    }
    LobbyBuyPropLayer* buyWindow() const
    {
        for (eng::Node* child : tab->getChildren())
            if (auto* window = dynamic_cast<LobbyBuyPropLayer*>(child))
                if (window->isRunning())
                    return window;
        return nullptr;
    }
    bool confirm(LobbyBuyPropLayer* window) { return tap(window, "btnBuy"); }

    static constexpr int kRelief = 1000000;
};

TEST_F(LobbyBuyPropLayerTest, ShowsItsOptionsAndSelectsTheFirst)
{
    LobbyBuyPropLayer* window = openWindow("1#5000#86400|2#30#604800");
    EXPECT_EQ(0, window->GetSelectIndex());
    EXPECT_EQ((std::vector<int32_t>{5000, 30}), window->GetPrices());
    EXPECT_EQ((std::vector<int32_t>{86400, 604800}), window->GetSeconds());
    EXPECT_EQ((std::vector<int32_t>{1, 2}), window->GetCurrencies());
    EXPECT_TRUE(shown(window, "btn0"));
    EXPECT_TRUE(shown(window, "btn1"));
    EXPECT_FALSE(shown(window, "btn2"));
    EXPECT_EQ("Ocean wave", textOf(window, "txtName"));
    eng::Node* first = eng::test::findOne(window, "btn0");
    eng::Node* second = eng::test::findOne(window, "btn1");
    EXPECT_EQ("1", textOf(first, "Text_2"));
    EXPECT_FLOAT_EQ(61, first->getChildByName("Text_2")->getPositionX());
    EXPECT_EQ("7", textOf(second, "Text_2"));
    EXPECT_FLOAT_EQ(59, second->getChildByName("Text_2")->getPositionX());
    EXPECT_EQ("5K", textOf(first, "txtPrice"));
    EXPECT_EQ("30", textOf(second, "txtPrice"));
    EXPECT_FLOAT_EQ(0.85f, first->getChildByName("sprIcon")->getScale());
    EXPECT_FLOAT_EQ(0.42f, second->getChildByName("sprIcon")->getScale());
    EXPECT_TRUE(first->getChildByName("sprSelect")->isVisible());
    EXPECT_FALSE(second->getChildByName("sprSelect")->isVisible());
    ASSERT_NE(nullptr, eng::test::findOne(window, "userIcon")) << "a frame previews on the player's head";

    ASSERT_TRUE(tap(window, "btn1"));
    EXPECT_EQ(1, window->GetSelectIndex());
    EXPECT_FALSE(first->getChildByName("sprSelect")->isVisible());
    EXPECT_TRUE(second->getChildByName("sprSelect")->isVisible());
    const std::vector<std::string> logs = behaviourLogs(1);
    EXPECT_NE(logs.end(), std::find(logs.begin(), logs.end(), "decorate_buy 35 999 303 0"));
}

TEST_F(LobbyBuyPropLayerTest, BalanceDecidesWhatIsSent)
{
    struct Case {
        const char* name;
        std::string prices;
        long long coins;
        int vouchers;
        std::string toast; // empty: sent
    };
    const std::vector<Case> cases = {
        {"vouchers equal to the price", "2#30#604800", 10, 30, ""},
        {"vouchers one short", "2#30#604800", 50000000, 29, "Insufficient vouchers!"},
        {"coins below the price", "1#5000#86400", 4999, 0, "Insufficient coins!"},
        {"all coins", "1#5000#86400", 5000, 0, "Not enough coins! Keep at least 1M after buy."},
        {"one coin under the threshold left", "1#5000#86400", kRelief + 4999, 0,
         "Not enough coins! Keep at least 1M after buy."},
        {"exactly the threshold left", "1#5000#86400", kRelief + 5000, 0, ""},
        {"no option read", "1#5000", 50000000, 100, ""},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->m_vcProps.clear();
        if (tab)
            tab->removeFromParent();
        LobbyToast::destroyInstance();
        user()->m_lCoins = c.coins;
        user()->m_iVoucher = c.vouchers;
        LobbyBuyPropLayer* window = openWindow(c.prices);
        ASSERT_NE(nullptr, window);
        backEnd.queueFailure(85);
        ASSERT_TRUE(confirm(window));
        settleWeb();
        const bool noOption = window->GetPrices().empty();
        if (c.toast.empty() && !noOption) {
            ASSERT_EQ(++sent, bodiesOf(85).size());
            const std::string body = bodiesOf(85).back();
            ASSERT_EQ(184u - 148u, body.size());
            EXPECT_EQ(303, i32At(body, 0));
            EXPECT_EQ(1, i32At(body, 4));
            const PropPriceOption option = LobbyPropRules::ParsePriceOptions(c.prices)[0];
            EXPECT_EQ(option.iCurrency, i32At(body, 8));
            EXPECT_EQ(option.iSeconds, i32At(body, 12));
            EXPECT_EQ(lobbytest::propreplies::text(std::to_string(option.iPrice), 20), body.substr(16));
            EXPECT_EQ(0u, lastToast().find("Network error code[")) << "a transport failure closes it";
        } else {
            EXPECT_EQ(sent, bodiesOf(85).size());
            if (!noOption) {
                EXPECT_EQ(c.toast, lastToast());
            }
            EXPECT_TRUE(window->isRunning()) << "the window stays open";
        }
        EXPECT_EQ(c.coins, user()->m_lCoins);
    }
}

TEST_F(LobbyBuyPropLayerTest, ThePurchaseTakesTheServersBalances)
{
    user()->m_lCoins = 50000000;
    user()->m_iVoucher = 100;
    LobbyBuyPropLayer* window = openWindow("1#5000#86400|2#30#604800");
    ASSERT_TRUE(tap(window, "btn1"));
    eng::test::CustomEventRecorder events({"EVENT_GET_NEW_PROP", LobbyLogic::kFixUserInfoEvent});
    const int expiry = now() + 7 * kDay;
    backEnd.queueAnswer(85, replies::buy(303, expiry, 0, "61234567", "77"));
    ASSERT_TRUE(confirm(window));
    settleWeb();
    EXPECT_EQ(2, i32At(bodiesOf(85).at(0), 8));
    EXPECT_EQ(61234567, user()->m_lCoins) << "the server's coins, not the local ones";
    EXPECT_EQ(77, user()->m_iVoucher);
    const VexaPropInfo bought = user()->GetPropInfoByID(303);
    EXPECT_EQ(expiry, bought.iExpireTime);
    EXPECT_EQ(1, bought.iCount) << "never below 1";
    EXPECT_EQ(1, events.count("EVENT_GET_NEW_PROP"));
    EXPECT_EQ(1, events.count(LobbyLogic::kFixUserInfoEvent));
    ASSERT_EQ(1u, rewards.size());
    EXPECT_EQ(tab, rewards[0].parent);
    EXPECT_EQ(4, rewards[0].reward.kind);
    EXPECT_EQ(300, rewards[0].reward.zOrder);
    ASSERT_EQ(1u, rewards[0].reward.items.size());
    EXPECT_EQ(303, rewards[0].reward.items[0].m_iPropId);
    EXPECT_EQ(1, rewards[0].reward.items[0].m_lPropNum);
    EXPECT_NEAR(7 * kDay, rewards[0].reward.items[0].m_iExtValue, 2);
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, buyWindow()) << "closed";
    EXPECT_EQ("Owned", tagOf(303)) << "the tab rebuilt";
    EXPECT_EQ("61,234,567", textOf(tab, "txtGold"));
    EXPECT_EQ("77", textOf(tab, "txtLottery"));
}

TEST_F(LobbyBuyPropLayerTest, FailedAndUnreadableRepliesChangeNothingAndClose)
{
    struct Case {
        const char* name;
        bool transport;
        std::string reply;
        std::string toast;
    };
    const int expiry = 1900000000;
    const std::string whole = replies::buy(303, expiry, 2, "1", "2");
    const std::vector<Case> cases = {
        {"refused", false, replies::i32(17) + "Sold out", "Sold out Code[17]"},
        {"transport failure", true, "", "Network error code["},
        {"short of its vouchers", false, whole.substr(0, 55), "Network error code[-1]"},
        {"coins not a number", false, replies::buy(303, expiry, 2, "12x", "2"), "Network error code[-1]"},
        {"coins beyond 64 bits", false, replies::buy(303, expiry, 2, "99999999999999999999", "2"),
         "Network error code[-1]"},
        {"vouchers beyond 32 bits", false, replies::buy(303, expiry, 2, "1", "2147483648"),
         "Network error code[-1]"},
        {"negative coins", false, replies::buy(303, expiry, 2, "-5", "2"), "Network error code[-1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user()->m_vcProps.clear();
        if (tab)
            tab->removeFromParent();
        user()->m_lCoins = 50000000;
        user()->m_iVoucher = 100;
        LobbyBuyPropLayer* window = openWindow("1#5000#86400");
        eng::test::CustomEventRecorder events({"EVENT_GET_NEW_PROP"});
        if (c.transport)
            backEnd.queueFailure(85);
        else
            backEnd.queueAnswer(85, c.reply);
        ASSERT_TRUE(confirm(window));
        settleWeb();
        EXPECT_EQ(0u, lastToast().find(c.toast)) << lastToast();
        EXPECT_EQ(50000000, user()->m_lCoins);
        EXPECT_EQ(100, user()->m_iVoucher);
        EXPECT_NE(expiry, user()->GetPropInfoByID(303).iExpireTime);
        EXPECT_EQ(0, events.count("EVENT_GET_NEW_PROP"));
        EXPECT_TRUE(rewards.empty());
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking()) << "the block is lifted";
        host.stepSeconds(0.5);
        EXPECT_EQ(nullptr, buyWindow()) << "closed";
    }
}

} // namespace
