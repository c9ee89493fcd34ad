#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/lobby/LobbyPopupFixture.h"

namespace {

using lobbytest::LobbyPopupFixture;
using lobbytest::WindowPlaceholder;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

class LobbyGiftRechargeTest : public LobbyPopupFixture {
protected:
    LobbyLogic* logic() { return LobbyLogic::getInstance(); }
    // Offers the caller learnt of: "bought" or "not bought".
    std::function<void(bool)> recorder()
    {
        return [this](bool bought) { answers.push_back(bought ? "bought" : "not bought"); };
    }
    static void buyOneCoinGift() { user()->m_iInfullFlag |= 1u << UserInfoModel::RechargeBit(9020); }
    void timeSaleOn() { user()->m_mapSaleGiftExpireTime[9002] = kServerStart + 3600; }
    // Closes the newest placeholder of a kind; false when none is open.
    bool close(eng::Node* parent, const std::string& kind, bool bought)
    {
        WindowPlaceholder* window = child(parent, kind);
        if (!window)
            return false;
        closeWindow(window, bought);
        host.step(2);
        return true;
    }

    std::vector<std::string> answers;
};

TEST_F(LobbyGiftRechargeTest, TheLobbyTriggerShowsOneOfferPer900Seconds)
{
    enterLobby();
    host.step();
    EXPECT_TRUE(logic()->showGiftRechargeLayer(4, recorder(), false, nullptr));
    WindowPlaceholder* gift = child(scene(), "Lobby100GiftLayer");
    ASSERT_NE(nullptr, gift);
    EXPECT_EQ(4, gift->m_iArg);
    EXPECT_EQ(LobbyLayer::kWindowZOrder, gift->getLocalZOrder());
    EXPECT_FALSE(gift->m_bNotifyLobbyOnClose);
    EXPECT_EQ(kServerStart, LobbyLogic::s_iLastShowGiftTime);

    // Within 900 s: the week-card guide instead, on the lobby screen.
    advance(899);
    EXPECT_TRUE(logic()->showGiftRechargeLayer(4, recorder(), false, nullptr));
    WindowPlaceholder* guide = child(lobby, "LobbyWeekCardGuideLayer");
    ASSERT_NE(nullptr, guide);
    EXPECT_EQ(LobbyLayer::kWindowZOrder, guide->getLocalZOrder());
    EXPECT_EQ(2u, opened().size()) << "no second gift";
    EXPECT_TRUE(answers.empty());
    closeWindow(guide, false);
    EXPECT_EQ(std::vector<std::string>{"not bought"}, answers);

    // A third call within the same 900 s shows nothing.
    EXPECT_FALSE(logic()->showGiftRechargeLayer(4, recorder(), false, nullptr));
    EXPECT_EQ((std::vector<std::string>{"not bought", "not bought"}), answers);
    EXPECT_EQ(2u, opened().size());

    // 900 s after the first offer the gift shows again; the guide's own 900 s run on.
    advance(1);
    EXPECT_TRUE(logic()->showGiftRechargeLayer(4, recorder(), false, nullptr));
    EXPECT_EQ("Lobby100GiftLayer:4", opened().back());
    advance(10);
    EXPECT_FALSE(logic()->showGiftRechargeLayer(4, recorder(), false, nullptr)) << "the guide was shown 11 s ago";
    EXPECT_EQ(3u, opened().size());
    EXPECT_EQ((std::vector<std::string>{"gift_pop 5 999 4 9020", "gift_pop 5 999 4 9020"}), behaviourLogs(2));
}

TEST_F(LobbyGiftRechargeTest, OtherTriggersAreNotLimitedAndTheWeekCardGuideTimeIsTakenWithoutALobbyScreen)
{
    EXPECT_TRUE(logic()->showGiftRechargeLayer(4, recorder(), false, nullptr));
    EXPECT_TRUE(logic()->showGiftRechargeLayer(4, recorder(), false, nullptr)) << "no lobby screen for the guide";
    EXPECT_EQ(kServerStart, LobbyLogic::s_iLastShowWeekCardTime);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(1u, opened().size());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(logic()->showGiftRechargeLayer(1, recorder(), true, nullptr));
    EXPECT_EQ(4u, opened().size());
}

TEST_F(LobbyGiftRechargeTest, WithinTheLimitTheWeekCardGuide)
{
    struct Case {
        const char* name;
        bool lobbyScreen;
        int guideAgo; // seconds since the guide was last shown
        bool shown;   // the call returns true and takes the guide's time
        bool window;  // the guide opens on the lobby screen
    } cases[] = {
        {"lobby screen, guide due", true, 900, true, true},
        {"no lobby screen, guide due", false, 900, true, false},
        {"lobby screen, guide shown 899 s ago", true, 899, false, false},
        {"no lobby screen, guide shown 899 s ago", false, 899, false, false},
    };
    enterLobby();
    host.step();
    LobbyLayer* const screen = logic()->m_pLobbyLayer;
    ASSERT_NE(nullptr, screen);
    const int now = kServerStart;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        built.clear();
        answers.clear();
        logic()->m_pLobbyLayer = c.lobbyScreen ? screen : nullptr;
        LobbyLogic::s_iLastShowGiftTime = now - 899;
        LobbyLogic::s_iLastShowWeekCardTime = now - c.guideAgo;
        EXPECT_EQ(c.shown, logic()->showGiftRechargeLayer(4, recorder(), false, nullptr));
        EXPECT_EQ(c.shown ? now : now - c.guideAgo, LobbyLogic::s_iLastShowWeekCardTime);
        EXPECT_EQ(now - 899, LobbyLogic::s_iLastShowGiftTime) << "the guide does not take the offer's time";
        WindowPlaceholder* guide = child(lobby, "LobbyWeekCardGuideLayer");
        EXPECT_EQ(c.window, guide != nullptr);
        EXPECT_EQ(c.window ? std::vector<std::string>{"LobbyWeekCardGuideLayer:0"} : std::vector<std::string>{},
                  opened());
        EXPECT_EQ(c.shown ? std::vector<std::string>{} : std::vector<std::string>{"not bought"}, answers);
        if (guide) {
            closeWindow(guide, false);
            EXPECT_EQ(std::vector<std::string>{"not bought"}, answers) << "the guide calls back when closed";
            guide->removeFromParent();
        }
    }
    logic()->m_pLobbyLayer = screen;
}

TEST_F(LobbyGiftRechargeTest, WhichOfferATriggerGets)
{
    struct Case {
        const char* name;
        int type;
        bool oneCoinBought;
        int recharged;
        const char* offer; // null: none
        bool continues;
    } cases[] = {
        {"one-coin gift first", 1, false, 0, "Lobby100GiftLayer:1", false},
        {"the shop's sequence never offers the one-coin gift", 3, false, 0, nullptr, false},
        {"first recharge needs a recharge", 1, true, 0, nullptr, false},
        {"first recharge", 1, true, 50, "LobbyFirstRechargeLayer:1", false},
        {"first recharge from the shop continues the chain", 3, false, 50, "LobbyFirstRechargeLayer:3", true},
    };
    eng::Node* shop = eng::Node::create();
    scene()->addChild(shop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        built.clear();
        answers.clear();
        user()->m_iInfullFlag = c.oneCoinBought ? 1u << UserInfoModel::RechargeBit(9020) : 0u;
        user()->m_iVipExp = c.recharged;
        EXPECT_EQ(c.offer != nullptr, logic()->showGiftRechargeLayer(c.type, recorder(), false, shop));
        if (!c.offer) {
            EXPECT_TRUE(opened().empty());
            EXPECT_EQ(std::vector<std::string>{"not bought"}, answers);
            continue;
        }
        ASSERT_EQ(std::vector<std::string>{c.offer}, opened());
        WindowPlaceholder* window = dynamic_cast<WindowPlaceholder*>(shop->getChildren().back());
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(LobbyLayer::kWindowZOrder, window->getLocalZOrder());
        EXPECT_EQ(c.continues, window->m_bNotifyLobbyOnClose);
        closeWindow(window, true);
        EXPECT_EQ(std::vector<std::string>{"bought"}, answers);
        window->removeFromParent();
    }
    EXPECT_EQ(0, LobbyLogic::s_iLastShowGiftTime) << "only trigger 4 is stamped";
}

TEST_F(LobbyGiftRechargeTest, AnActiveTimeSaleShowsOncePerCallChain)
{
    buyOneCoinGift();
    timeSaleOn();
    EXPECT_TRUE(logic()->showGiftRechargeLayer(4, recorder(), false, nullptr));
    ASSERT_NE(nullptr, child(scene(), "LobbyBankruptGiftLayer"));
    EXPECT_EQ("LobbyBankruptGiftLayer:2", opened().back());
    EXPECT_EQ(kServerStart, LobbyLogic::s_iLastShowGiftTime);
    ASSERT_TRUE(close(scene(), "LobbyBankruptGiftLayer", false));
    EXPECT_EQ(std::vector<std::string>{"not bought"}, answers) << "index 1 reports (false, true)";
    EXPECT_EQ(1u, opened().size());

    // Bought: the caller learns it.
    advance(900);
    EXPECT_TRUE(logic()->showGiftRechargeLayer(4, recorder(), false, nullptr));
    ASSERT_TRUE(close(scene(), "LobbyBankruptGiftLayer", true));
    EXPECT_EQ((std::vector<std::string>{"not bought", "bought"}), answers);

    // Every product of the offer bought: no time sale any more.
    user()->m_iInfullFlag |= (1u << 7) | (1u << 24) | (1u << 25);
    std::vector<std::pair<bool, bool>> reports;
    EXPECT_FALSE(logic()->ShowTimeSaleGift(0, [&](bool b, bool s) { reports.emplace_back(b, s); }, 1));
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{false, false}}), reports);
}

TEST_F(LobbyGiftRechargeTest, WithoutATimeSaleTheBankruptGiftReturnsUpToIndexSeven)
{
    buyOneCoinGift();
    user()->m_iVipExp = 100;
    user()->m_lCoins = 10;
    GameConfModel::getInstance()->m_iReliefLimit = 1000;
    std::vector<std::pair<bool, bool>> reports;
    EXPECT_TRUE(logic()->ShowTimeSaleGift(0, [&](bool b, bool s) { reports.emplace_back(b, s); }, 1));
    int shown = 1;
    while (close(scene(), "LobbyBankruptGiftLayer", false))
        shown += child(scene(), "LobbyBankruptGiftLayer") ? 1 : 0;
    EXPECT_EQ(8, shown) << "indexes 0 to 7";
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{false, true}}), reports);

    // Nothing possible at index 0: the caller is not told, and the first recharge follows.
    user()->m_lCoins = 5000;
    EXPECT_TRUE(logic()->showGiftRechargeLayer(1, recorder(), false, nullptr));
    EXPECT_EQ("LobbyFirstRechargeLayer:1", opened().back());
    EXPECT_TRUE(answers.empty());
}

TEST_F(LobbyGiftRechargeTest, TheShopSequenceWalksTheOpenOffers)
{
    timeSaleOn();
    user()->m_iVipExp = 100;
    auto* shop = new TKGameLayer();
    shop->init();
    scene()->addChild(shop);
    shop->release();
    ASSERT_TRUE(logic()->ShowAllGift(0, shop));
    ASSERT_TRUE(close(shop, "Lobby100GiftLayer", false));
    ASSERT_TRUE(close(shop, "LobbyBankruptGiftLayer", false));
    WindowPlaceholder* first = child(shop, "LobbyFirstRechargeLayer");
    ASSERT_NE(nullptr, first);
    EXPECT_FALSE(first->m_bNotifyLobbyOnClose);
    EXPECT_EQ((std::vector<std::string>{"Lobby100GiftLayer:3", "LobbyBankruptGiftLayer:3", "LobbyFirstRechargeLayer:3"}),
              opened());
    EXPECT_FALSE(logic()->ShowAllGift(3, nullptr)) << "past the end of the list";

    // Buying stops the sequence.
    built.clear();
    ASSERT_TRUE(logic()->ShowAllGift(1, shop));
    ASSERT_TRUE(close(shop, "LobbyBankruptGiftLayer", true));
    EXPECT_EQ(std::vector<std::string>{"LobbyBankruptGiftLayer:3"}, opened());
    EXPECT_EQ((std::vector<std::string>{"gift_pop 5 999 3 9020", "gift_pop 5 999 3 9002", "gift_pop 5 999 3 9021",
                                        "gift_pop 5 999 3 9002"}),
              behaviourLogs(4));
}

TEST_F(LobbyGiftRechargeTest, EventElevenOpensTheShopWhenNothingWasBought)
{
    enterLobby();
    host.step();
    LobbyLogic::getInstance()->CallBackLobbyEvent(11, nullptr, nullptr, 0);
    ASSERT_TRUE(close(scene(), "Lobby100GiftLayer", false));
    WindowPlaceholder* shop = child(lobby, "LobbyShopLayer");
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(LobbyLayer::kWindowZOrder, shop->getLocalZOrder());
    EXPECT_EQ((std::vector<std::string>{"gift_pop 5 999 4 9020", "store_pop 5 999 5 0"}), behaviourLogs(2));
}

TEST_F(LobbyGiftRechargeTest, TheServicesSlotReachesTheOffers)
{
    std::vector<std::string> got;
    LobbyServices::ShowGiftRechargeLayer(1, [&](bool b) { got.push_back(b ? "bought" : "not bought"); }, false,
                                         nullptr);
    ASSERT_TRUE(close(scene(), "Lobby100GiftLayer", true));
    EXPECT_EQ(std::vector<std::string>{"bought"}, got);

    logic()->setContinueGameJudgeStatus(1);
    EXPECT_EQ(1, logic()->getContinueGameJudgeStatus());
}

} // namespace
