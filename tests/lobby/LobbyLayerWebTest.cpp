#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/WebView.h"
#include "lobby/shell/LobbyGuideGWExchange.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace {

using lobbytest::LobbyPopupFixture;

UserInfoModel* user() { return UserInfoModel::getInstance(); }
GameConfModel* conf() { return GameConfModel::getInstance(); }
WebViewMgr* pages() { return WebViewMgr::getInstance(); }

constexpr const char* kExchange = "https://exchange.example/page";
// Holds the separators of a query, a space and a percent sign, so a missing or doubled encoding
// changes the address: "/" has to become %2F and "%" has to become %25.
constexpr const char* kToken = "tok/+&=?# %end";

// A bridge whose device has a MAC address that needs encoding.
class MacBridge : public lobbytest::UrlBridge {
public:
    // The colon and the space have to arrive as %3A and %20, giving "aa%3Abb%20cc".
    const char* GetMacAddr() override { return "aa:bb cc"; }
};

// The lobby screen entered with its chain held, the exchange page's base address and a token
// holding characters that have a meaning in addresses.
class LobbyLayerWebTest : public LobbyPopupFixture {
protected:
    // The lobby is entered only after the bridge, the user data and the gift hook are in place.
    // The pop-up chain is then stopped and the mask hidden, so that no other window gets in the
    // way of the page.
    LobbyLayerWebTest()
    {
        OsApiCommon::shareOsApiCommon(&mac);
        conf()->m_strExchangeUrl = kExchange;
        std::snprintf(user()->m_szToken, sizeof user()->m_szToken, "%s", kToken);
        user()->m_lCoins = 500;
        user()->m_iVoucher = 7;
        // Replaces the opening of the gift window with a record of its arguments, which is all the
        // recharge test needs.
        LobbyServices::Get().openVipGift = [this](TKGameLayer* view, int level) {
            vipGifts.push_back({view, level});
        };
        enterLobby();
        host.step();
        lobby->KillTimer(LobbyLayer::kChainTimer);
        lobby->ShowMaskLayout(false);
    }
    ~LobbyLayerWebTest() override { OsApiCommon::uninstall(&mac); }

    // The exchange page opened from the lobby's button, as the player does.
    eng::ui::WebView* openExchange()
    {
        // Returns null when the screen refused to open the page, which the address test relies on.
        lobby->onClickExchange(nullptr);
        return pages()->m_pWebView;
    }
    // A return string sent by the page now showing.
    void pageSays(const std::string& text)
    {
        // A failed assertion leaves only this helper; the test that called it carries on with the
        // failure recorded.
        ASSERT_NE(nullptr, pages()->m_pWebView);
        pages()->m_pWebView->simulatePageMessage("cbnative://" + text);
        // The message takes effect on a frame, so results are read after this step.
        host.step();
    }

    struct VipGift {
        TKGameLayer* view;
        int level;
    };
    MacBridge mac;
    eng::test::LogRecorder logs;
    std::vector<VipGift> vipGifts;
};

TEST_F(LobbyLayerWebTest, TheExchangeAddressIsEncodedAndNeverLogged)
{
    eng::ui::WebView* page = openExchange();
    ASSERT_NE(nullptr, page);
    // Type 3 marks the exchange page; the screen accepts return strings only for this type.
    EXPECT_EQ(3, pages()->m_iType);
    EXPECT_EQ(lobby, pages()->m_pDelegate);
    const std::string url = page->getLoadedURL();
    EXPECT_EQ(0u, url.find(std::string(kExchange) + "?userId=4711&userToken=tok%2F%2B%26%3D%3F%23%20%25end&platform="))
        << url;
    EXPECT_NE(std::string::npos, url.find("&mac=aa%3Abb%20cc&agentId="));
    EXPECT_NE(std::string::npos, url.find("&countryId="));
    EXPECT_EQ(std::string::npos, url.find(' '));
    // The token must not appear in a log in its plain form, in its encoded form or under its
    // parameter name.
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(std::string::npos, line.find("userToken")) << line;
        EXPECT_EQ(std::string::npos, line.find("tok/")) << line;
        EXPECT_EQ(std::string::npos, line.find("tok%2F")) << line;
    }
    EXPECT_EQ(std::vector<std::string>{"exchange_pop 25 999 1 0"}, behaviourLogs(1));
}

// The scheme is compared without regard to case, and a host must follow it. The last case is a
// proper https address of 505 characters, refused only for its length.
TEST_F(LobbyLayerWebTest, OnlyAnHttpsBaseOpensTheExchangePage)
{
    const std::string longBase = "https://exchange.example/" + std::string(480, 'p');
    struct Case {
        std::string base;
        bool opens;
    } cases[] = {
        {"HTTPS://Exchange.Example/page", true},
        {"http://exchange.example/page", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
        {longBase, false}, // the player's parameters would be cut off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // Starts each case without a page; otherwise the view opened by an earlier case would look
        // like a success.
        WebViewMgr::destroyInstance();
        conf()->m_strExchangeUrl = c.base;
        logs.clear();
        openExchange();
        EXPECT_EQ(c.opens, pages()->m_pWebView != nullptr);
        EXPECT_EQ(c.opens ? 0 : 1, logs.count("exchange page not opened"));
        for (const std::string& line : logs.lines())
            EXPECT_EQ(std::string::npos, line.find("userToken")) << line;
    }
}

TEST_F(LobbyLayerWebTest, ReturnCommandsUpdateTheBalancesShown)
{
    // A repeated key takes its last value, so 900 is replaced by 1200. A value that is not a plain
    // number, or 4294967296, which does not fit the 32 bits of the lottery balance, leaves the old
    // value but still refreshes. "update_gold" without parameters does nothing, while
    // "update_info" refreshes even then. Only the part after the last slash names the command.
    struct Case {
        const char* text;
        long long coins;
        int lottery;
        int refreshes;
    } cases[] = {
        {"update_gold?num=900&num=1200", 1200, 7, 1},
        {"update_gold", 500, 7, 0},
        {"update_gold?num=12ab", 500, 7, 1},
        {"update_gold?num=9223372036854775807", 9223372036854775807LL, 7, 1},
        {"update_lottery?num=42", 500, 42, 1},
        {"update_lottery?num=4294967296", 500, 7, 1},
        {"update_info?gold=61&lottery=3&other=1", 61, 3, 1},
        {"update_info", 500, 7, 1},
        {"wallet/update_gold?num=5", 5, 7, 1},
        {"nothing_known?num=5", 500, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        user()->m_lCoins = 500;
        user()->m_iVoucher = 7;
        int refreshes = 0;
        auto* listener = eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            LobbyLogic::kFixUserInfoEvent, [&refreshes](eng::EventCustom*) { ++refreshes; });
        openExchange();
        pageSays(c.text);
        // The listener holds a reference to this round's counter, so it has to go before the round
        // ends.
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        EXPECT_EQ(c.coins, user()->m_lCoins);
        EXPECT_EQ(c.lottery, user()->m_iVoucher);
        EXPECT_EQ(c.refreshes, refreshes);
        EXPECT_NE(nullptr, pages()->m_pWebView) << "the page stays open";
    }
}

TEST_F(LobbyLayerWebTest, QuickStartClosesThePageAndStartsTheQuickMatch)
{
    openExchange();
    // The text after the first question mark is parameters, so the second command inside it is not
    // run and the coins stay at 500.
    pageSays("quick_start?x=1&update_gold?num=1");
    EXPECT_EQ(nullptr, pages()->m_pWebView);
    EXPECT_EQ(100, logic()->GetUserLocalDefaultInfoInt("LastGameSelectNew"));
    EXPECT_EQ(1, logs.count("onClickQuickStartGame"));
    EXPECT_EQ(500, user()->m_lCoins) << "only the first command word counts";
}

TEST_F(LobbyLayerWebTest, OpenRechargeOpensTheVipGiftOnlyForItsId)
{
    openExchange();
    // Neither value is 9015; 90150 merely begins with it, so a comparison of prefixes would open
    // the gift by mistake.
    pageSays("open_recharge?rechargeId=9016&rechargeId=90150");
    EXPECT_TRUE(vipGifts.empty());
    EXPECT_NE(nullptr, pages()->m_pWebView);

    pageSays("open_recharge?rechargeId=9015");
    EXPECT_EQ(nullptr, pages()->m_pWebView);
    ASSERT_EQ(1u, vipGifts.size());
    EXPECT_EQ(lobby, vipGifts[0].view);
    EXPECT_EQ(2, vipGifts[0].level);
    const std::vector<std::string> sent = behaviourLogs(2);
    ASSERT_EQ(2u, sent.size());
    // The first log is the one for opening the exchange page.
    EXPECT_EQ("gift_pop 5 999 9 9016", sent[1]);
}

TEST_F(LobbyLayerWebTest, BehaviourLogModeWritesOneRecordWithItsKeysCut)
{
    openExchange();
    // Seven characters more than the 63 that fit the record's state field with its closing zero.
    const std::string state(70, 's');
    pageSays("behaviour_log?state=" + state + "&type=44&gameID=101&tempA=-3&tempB=x&tempC=abcdefghijklmn&tempD=d&" +
             "tempE=eeeeeeeeeeeeeee&unknown=1&type=45&quick_start");
    pageSays("behaviour_log");
    // The logs are sent in the background, so the record bodies are read only after four requests
    // have arrived.
    backEnd.waitForTrackingRequests(4);
    std::vector<std::string> bodies;
    // The body starts at byte 148 of a record. With the lobby's own entry record left out, the
    // page's opening is at index 0 and the two logs written here are at 1 and 2.
    for (const auto& request : backEnd.trackingRequests())
        if (request.msgType == 18 && request.record.compare(148, 8, "lobby_in") != 0)
            bodies.push_back(request.record.substr(148));
    ASSERT_EQ(3u, bodies.size());
    const std::string& record = bodies[1];
    EXPECT_EQ(std::string(63, 's'), std::string(record.c_str()));
    EXPECT_EQ(45, eng::test::WebApiBackEnd::I32At(record, 64)) << "a repeated key overwrites";
    EXPECT_EQ(101, eng::test::WebApiBackEnd::I32At(record, 68));
    EXPECT_EQ(-3, eng::test::WebApiBackEnd::I32At(record, 72));
    EXPECT_EQ(0, eng::test::WebApiBackEnd::I32At(record, 76)) << "not a number: the default";
    // The text fields at 80 and 92 are 12 bytes apart, so 11 characters and a closing zero fit;
    // the letters after "k" are cut.
    EXPECT_EQ("abcdefghijk", std::string(record.c_str() + 80));
    EXPECT_EQ("d", std::string(record.c_str() + 92));
    // The coins and a comma are put in front of tempE, and the joined text is then cut to 15
    // characters.
    EXPECT_EQ("500,eeeeeeeeeee", std::string(record.c_str() + 104));
    EXPECT_NE(nullptr, pages()->m_pWebView) << "log mode does not run quick_start";

    const std::string& defaults = bodies[2];
    EXPECT_EQ("", std::string(defaults.c_str()));
    EXPECT_EQ(0, eng::test::WebApiBackEnd::I32At(defaults, 64));
    // Without a game id the record carries 999, while the other numbers default to 0.
    EXPECT_EQ(999, eng::test::WebApiBackEnd::I32At(defaults, 68));
}

TEST_F(LobbyLayerWebTest, ReturnsAreRefusedUnlessTheExchangePageShowsOnItsHost)
{
    // Resets the coins before each attempt, so 500 means refused and any other value means the
    // string was run.
    const auto coinsAfter = [this](const std::function<void()>& send) {
        user()->m_lCoins = 500;
        send();
        host.step();
        return user()->m_lCoins;
    };
    // No page at all: a string handed straight to the screen.
    EXPECT_EQ(500, coinsAfter([this] { lobby->CallbackWebReturnParam("update_gold?num=1"); }));

    // Another in-app page, opened by the app for this screen on another host.
    pages()->m_pDelegate = lobby;
    pages()->showWebView("https://pages.example/terms", 1);
    EXPECT_EQ(500, coinsAfter([this] { pageSays("update_gold?num=3"); }));
    // A page of the exchange's type whose host is not the configured one.
    pages()->m_pDelegate = lobby;
    pages()->showWebView("https://pages.example/exchange", 3);
    EXPECT_EQ(500, coinsAfter([this] { pageSays("update_gold?num=4"); }));

    // The exchange page that navigated away to another allowed host.
    openExchange();
    // Without this the navigation itself would be blocked. Being allowed to show a host is not
    // enough to send commands: the host must also be that of the configured exchange address.
    pages()->AddAllowedHost("pages.example");
    ASSERT_TRUE(pages()->m_pWebView->simulateNavigation("https://pages.example/away"));
    EXPECT_EQ(500, coinsAfter([this] { pageSays("update_gold?num=5"); }));
    EXPECT_EQ(4, logs.count("CallbackWebReturnParam dropped"));
    // Each string is logged as it arrives, before the check.
    EXPECT_EQ(1, logs.count("------------ update_gold?num=1"));
    // A string from a page still carries its scheme in this line, while one handed straight to the
    // screen does not.
    EXPECT_EQ(1, logs.count("------------ cbnative://update_gold?num=4"));

    // The exchange page itself: accepted.
    openExchange();
    EXPECT_EQ(6, coinsAfter([this] { pageSays("update_gold?num=6"); }));
}

TEST_F(LobbyLayerWebTest, NoReturnReachesTheScreenAfterItLeft)
{
    eng::ui::WebView* page = openExchange();
    ASSERT_NE(nullptr, page);
    // The bridge holds a delegate of its own beside the manager's, and leaving has to clear both.
    mac.SetWebViewDeleget(lobby);
    lobby->removeFromParent();
    host.step();
    EXPECT_EQ(nullptr, pages()->m_pDelegate);
    EXPECT_EQ(nullptr, mac.GetWebViewDeleget());
    page->simulatePageMessage("cbnative://update_gold?num=1");
    host.step();
    EXPECT_EQ(500, user()->m_lCoins);
    // A delegate installed by someone else stays.
    IWebView other;
    mac.SetWebViewDeleget(&other);
    pages()->m_pDelegate = &other;
    // Only pointers to this screen are cleared, so a delegate that someone else has installed in
    // the meantime keeps working.
    lobby->ClearWebViewDelegates();
    EXPECT_EQ(&other, mac.GetWebViewDeleget());
    EXPECT_EQ(&other, pages()->m_pDelegate);
    // `other` ends with this test, but the manager is a singleton and would keep pointing to it.
    pages()->m_pDelegate = nullptr;
}

TEST_F(LobbyLayerWebTest, TheExchangeButtonGuideHandsTheScreenAsDelegateUntilItLeaves)
{
    int kind = 2;
    // The event carries a pointer to the kind of guide; the layer it creates becomes a child of
    // the lobby, where the loop below finds it.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLayer::kGWGuideEvent, &kind);
    LobbyGWExchangeGuideLayer* guide = nullptr;
    for (eng::Node* node : lobby->getChildren())
        if (auto* found = dynamic_cast<LobbyGWExchangeGuideLayer*>(node))
            guide = found;
    ASSERT_NE(nullptr, guide);
    EXPECT_EQ(lobby, guide->m_pWebViewDelegate);
    EXPECT_EQ(1, logic()->GetUserLocalDefaultInfoInt("SHOW_EXCHANGE_GUIDE"));
    // The guide keeps its own copy of the delegate pointer, so clearing the manager and the bridge
    // alone would leave it pointing to a screen that has gone.
    lobby->ClearWebViewDelegates();
    EXPECT_EQ(nullptr, guide->m_pWebViewDelegate);
}

} // namespace
