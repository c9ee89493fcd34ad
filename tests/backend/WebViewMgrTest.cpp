/*
 * Checks the in-app web page: how its window is built for a page type, which addresses it loads,
 * which page messages reach the delegate and which addresses are passed on outside the app.
 * WebViewMgr is a singleton, and each test drives it through showWebView, with the web view's
 * simulate calls standing in for the user and the page. A delegate is set after the page is
 * opened, because closing a page clears it. The results are read from the scene, the recorded
 * calls and the requests at the back end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/WebViewMgr.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/WebView.h"
#include "platform/JavaBridge.h"
#include "support/Recorders.h"
#include "support/SheetFrames.h"
#include "tests/backend/BackendFixture.h"

namespace backendtest {
namespace {

using eng::test::WebApiBackEnd;

// Puts closings and messages into one list, so a test can also check their order.
class PageWindow : public IWebView {
public:
    void CallbackCloseWebView() override { seen.push_back("closed"); }
    void CallbackWebReturnParam(const char* param) override { seen.push_back(std::string("message ") + param); }
    std::vector<std::string> seen;
};

class WebViewMgrTest : public BackendFixture {
protected:
    WebViewMgrTest()
    {
        eng::test::addLobbySheets(); // the page frames and buttons
    }
    // Runs before the base fixture is taken down, and gives the next test a manager without the
    // page, delegate or hosts of this one.
    ~WebViewMgrTest() override { WebViewMgr::destroyInstance(); }

    static WebViewMgr* mgr() { return WebViewMgr::getInstance(); }
    // Looked up by name at each call, because a new page replaces the old node and a kept pointer
    // would go stale. The result is null while no page is open.
    eng::Node* page() const { return host.scene()->getChildByName("webViewBg"); }
    eng::Node* frame() const { return page() ? page()->getChildByName("webFrame") : nullptr; }
    static bool shows(eng::Node* node, const std::string& frameName)
    {
        // A null node, or one that is not a sprite, gives false instead of a crash, so a missing
        // child fails the check cleanly.
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        return sprite && sprite->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    }
    eng::ui::WebView* web() const { return mgr()->m_pWebView; }
};

TEST_F(WebViewMgrTest, PageTypesChooseTheirPicturesAndButtons)
{
    // The second page is opened over the first without closing it, which is what the child count
    // after the loop is about.
    struct Case {
        int type;
        const char* frame;
        const char* back;
        bool service;
    } cases[] = {{3, "vexa_web_dk_2.png", "vexa_web_back_2.png", true}, {1, "vexa_web_dk.png", "vexa_web_back_1.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The parameter is a plain char pointer although a literal is passed, so the called code
        // must not write to it.
        mgr()->showWebView(const_cast<char*>("https://pages.example/p"), c.type);
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->getLocalZOrder(), 2000);
        EXPECT_TRUE(shows(frame(), c.frame));
        auto* back = frame()->getChildByName<eng::ui::Button*>("backButton");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getNormalFile(), c.back);
        EXPECT_EQ(frame()->getChildByName("serviceButton") != nullptr, c.service);
        EXPECT_TRUE(shows(frame()->getChildByName("pageTip"), "vexa_web_tip_" + std::to_string(c.type) + ".png"));
        ASSERT_NE(web(), nullptr);
        EXPECT_EQ(web()->getLoadedURL(), "https://pages.example/p");
        EXPECT_EQ(web()->getJavascriptInterfaceScheme(), "cbnative");
        // The height of 720 less 100, plus 15, gives 635.
        EXPECT_EQ(web()->getContentSize().height, 720 - 100 + 15);
    }
    EXPECT_EQ(host.scene()->getChildrenCount(), 1u) << "only the newest page stays";
}

TEST_F(WebViewMgrTest, BackButtonClosesAndLogsTheExchangePage)
{
    PageWindow window;
    for (int type : {3, 1}) {
        mgr()->showWebView(const_cast<char*>("https://pages.example/x"), type);
        // Has to be set again in each round, since closing the page resets it to null.
        mgr()->m_pDelegate = &window;
        mgr()->OnClickBack(nullptr);
        EXPECT_EQ(page(), nullptr);
        EXPECT_EQ(mgr()->m_pDelegate, nullptr);
    }
    EXPECT_EQ(window.seen, (std::vector<std::string>{"closed", "closed"}));
    ASSERT_TRUE(backEnd.waitForTrackingRequests(1));
    // Runs on after the first log has arrived, so that a second one from the other page would have
    // time to show up in the count.
    host.step(10);
    const std::vector<WebApiBackEnd::Request> logged = backEnd.trackingRequests();
    ASSERT_EQ(logged.size(), 1u) << "only the exchange page sends its log";
    // Thirteen bytes cover the twelve letters and the ending zero, so a longer name would fail as
    // well.
    EXPECT_EQ(logged[0].record.substr(148, 13), std::string("exchange_pop\0", 13));
    EXPECT_EQ(WebApiBackEnd::I32At(logged[0].record, 212), 25);
    EXPECT_EQ(WebApiBackEnd::I32At(logged[0].record, 216), 999);
}

// Pages load unless their address reads or runs something on the phone, and never from the
// refused test host.
TEST_F(WebViewMgrTest, LoadingFilter)
{
    // Read at run time and used to build the cases below. The length check ends the test early
    // when the value is missing, since an empty host would turn those cases into something else.
    const std::string refused = mgr()->GetRefusedHost();
    ASSERT_EQ(refused.size(), 21u) << "from the keys file";
    mgr()->showWebView(const_cast<char*>("https://pay.example/start"), 4);
    // The refused host blocks an address wherever it appears, as the host or inside the query, and
    // also in capital letters. Other hosts load over http and https, and an intent address passes
    // too, while file, javascript and data addresses do not.
    struct Case {
        std::string url;
        bool loads;
    } cases[] = {
        {"https://pay.example/next?x=1", true},
        {"intent://scan/#Intent;end", true},
        {"http://other.example/", true},
        {"https://" + refused + "/checkout", false},
        {"https://pay.example/go?back=" + refused, false},
        {"HTTPS://" + std::string("SANDBOX.PAY-TEST.TECH") + "/", false},
        {"file:///data/data/app/secret", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<script>1</script>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(web()->simulateNavigation(c.url), c.loads) << c.url;

    // The first address of a page passes the same filter: a refused one opens the page empty.
    struct Opened {
        std::string url;
        int type;
    } refusedFirst[] = {{"file:///etc/passwd", 1}, {"https://pay.example/again", 4}};
    // From here on pay.example is the refused host, so an address on the host that loaded before
    // is now turned down as the first address of a page.
    mgr()->SetRefusedHost("pay.example");
    for (const Opened& o : refusedFirst) {
        SCOPED_TRACE(o.url);
        mgr()->showWebView(const_cast<char*>(o.url.c_str()), o.type);
        ASSERT_NE(page(), nullptr);
        ASSERT_NE(web(), nullptr);
        EXPECT_TRUE(web()->getLoadedURL().empty()) << "nothing loaded";
        EXPECT_TRUE(shows(frame()->getChildByName("pageTip"), "vexa_web_tip_" + std::to_string(o.type) + ".png"));
        // The type is taken over even though nothing was loaded, so the window still fits the page
        // that was asked for.
        EXPECT_EQ(mgr()->m_iType, o.type);
    }
    EXPECT_EQ(host.scene()->getChildrenCount(), 1u) << "only the newest page stays";
}

TEST_F(WebViewMgrTest, AddressesThePhoneMayBeHanded)
{
    // The scheme decides, without regard to capitals. Blanks and control characters before it are
    // skipped, so " \t\nhttps:" passes and "  javascript:" is still recognised. An address without
    // a scheme, with an empty one or with one that starts with a digit is refused, and so is a tab
    // inside the word.
    struct Case {
        std::string url;
        bool safe;
    } cases[] = {
        {"https://update.example/app.apk", true},
        {"http://pages.example/", true},
        {"MARKET://details?id=x", true},
        {"market://details?id=com.ravenmoor.app", true},
        {"mailto:a@b.c", true},
        {"sms:+15550100", true},
        {"tel:+15550100", true},
        {"whatsapp://send?text=hi", true},
        {"intent://scan/#Intent;scheme=zxing;end", true},
        {"wallet-pay://pay?to=x", true},
        {" \t\nhttps://pages.example/", true},
        {"  javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"\x01\x7fjavascript:alert(1)", false},
        {"java\tscript:alert(1)", false},
        {"File:///etc/passwd", false},
        {"file:relative", false},
        {"content://contacts/people", false},
        {"data:text/html,<b>x</b>", false},
        {"DATA:,x", false},
        {"", false},
        {"   ", false},
        {"pages.example/app", false},
        {"/data/app.apk", false},
        {"://pages.example", false},
        {"1http://pages.example", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebViewMgr::IsSafeExternalUrl(c.url), c.safe) << '"' << c.url << '"';
}

// Page messages reach the window only from the hosts the app opened (or added).
TEST_F(WebViewMgrTest, PageMessagesFromAllowedHostsOnly)
{
    PageWindow window;
    mgr()->showWebView(const_cast<char*>("https://exchange.example/home"), 3);
    // No window is set yet, so this message is dropped and must not turn up later in the list.
    web()->simulatePageMessage("cbnative://nobody");
    mgr()->m_pDelegate = &window;
    web()->simulatePageMessage("cbnative://close");
    // Loading and messaging are separate permissions: the page on the other host opens, but its
    // first message is left out. After AddAllowedHost, which ignores capitals, the next one
    // arrives.
    ASSERT_TRUE(web()->simulateNavigation("https://ads.example/banner"));
    web()->simulatePageMessage("cbnative://buy?all");
    mgr()->AddAllowedHost("ADS.example");
    web()->simulatePageMessage("cbnative://ads");
    // The port is not part of the comparison, so the host that was opened first stays allowed on
    // 8443.
    ASSERT_TRUE(web()->simulateNavigation("https://exchange.example:8443/second"));
    web()->simulatePageMessage("cbnative://again");
    EXPECT_EQ(window.seen, (std::vector<std::string>{"message cbnative://close", "message cbnative://ads",
                                                     "message cbnative://again"}));
    mgr()->CloseWebView();
    EXPECT_EQ(window.seen.back(), "closed");
    EXPECT_EQ(page(), nullptr);
}

TEST_F(WebViewMgrTest, AddressesOpenedOutsideTheApp)
{
    eng::test::LogRecorder logs;
    platform::JavaBridge* java = platform::JavaBridge::getInstance();
    // The bridge is a singleton and may still hold earlier calls, which would spoil the count of
    // two.
    java->clearCalls();
    mgr()->openUrl(const_cast<char*>("https://help.example/delete"));
    mgr()->openUrl(const_cast<char*>(""));
    mgr()->openUrl(const_cast<char*>("market://details?id=x"));
    mgr()->openUrl(const_cast<char*>("file:///etc/passwd"));
    // An empty address opens no window and writes the same log line as openUrl does, hence the
    // count of 2 below.
    mgr()->showWebView(const_cast<char*>(""), 2);
    const auto opened = java->calls("openUrl");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].args[0].asString(), "https://help.example/delete");
    EXPECT_EQ(opened[1].args[0].asString(), "market://details?id=x");
    EXPECT_EQ(opened[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(logs.count("url is None="), 2);
    EXPECT_EQ(logs.count("openUrl: address refused"), 1);
    EXPECT_EQ(page(), nullptr);

    // The customer-service button opens the configured address outside the app.
    mgr()->showWebView(const_cast<char*>("https://pay.example/"), 4);
    // At the first click no service address has been set by this test, and the player sees a toast
    // instead of a page.
    mgr()->OnClickService(nullptr);
    EXPECT_EQ(toasts, std::vector<std::string>{"Network error"});
    GameConfModel::getInstance()->m_strServiceUrl = "javascript:steal()";
    mgr()->OnClickService(nullptr);
    GameConfModel::getInstance()->m_strServiceUrl = "https://service.example/chat";
    mgr()->OnClickService(nullptr);
    // Checked after all three clicks: neither the missing address nor the javascript one was
    // opened, just the last.
    EXPECT_EQ(bridge.openedUrls, std::vector<std::string>{"https://service.example/chat"});
}

} // namespace
} // namespace backendtest
