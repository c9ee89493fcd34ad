/*
 * Drives a WebView through page loads, navigation requests and page messages without a real
 * browser, and compares the callbacks with an ordered journal. A load only notes its address; the
 * finish callback arrives when the host steps a frame with the view on screen. Page messages reach
 * the script callback at once instead. The tests also cover loads that are refused, fail or wait
 * off screen, and callbacks that remove the view calling them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Scene.h"
#include "engine/ui/WebView.h"
#include "support/Host.h"

using eng::ui::WebView;

namespace {

// A web view on screen with every callback noted as "<kind> <url>".
class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture keeps a plain pointer. The view is held by the scene once host.add has run,
        // so a test that removes it must not use the pointer after further frames.
        view = WebView::create();
        view->setContentSize({1280, 600});
        view->setAnchorPoint({0.5f, 0.0f});
        view->setName("m_WebView");
        view->setJavascriptInterfaceScheme("cbnative");
        view->setOnJSCallback([this](WebView* sender, const std::string& url) {
            EXPECT_EQ(sender, view);
            events.push_back("js " + url);
        });
        view->setOnDidFinishLoading([this](const std::string& url) { events.push_back("finish " + url); });
        view->setOnDidFailLoading([this](const std::string& url) { events.push_back("fail " + url); });
        host.add(view);
    }

    eng::test::Host host;
    WebView* view = nullptr;
    std::vector<std::string> events;
};

TEST_F(WebViewTest, LoadFinishesInTheNextFrame)
{
    EXPECT_EQ(host.scene()->getChildByName("m_WebView"), view);
    view->loadURL("https://pay.example.com/start");
    EXPECT_EQ(view->getLoadedURL(), "https://pay.example.com/start");
    EXPECT_TRUE(view->isLoading());
    EXPECT_TRUE(events.empty());
    host.step();
    EXPECT_EQ(events, std::vector<std::string>{"finish https://pay.example.com/start"});
    view->reload();
    // Three frames but only one more event: a finished load is reported once, not in each frame.
    // The reload also adds its own entry to the history.
    host.step(3);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(view->getLoadHistory().size(), 2u);
}

TEST_F(WebViewTest, FilterDecidesAndJsSchemeGoesToTheJsCallback)
{
    std::vector<std::string> asked;
    // Returning false refuses the page. The list of asked addresses is kept apart from the events
    // to show when the filter is consulted at all.
    view->setOnShouldStartLoading([&](const std::string& url) {
        asked.push_back(url);
        return url.find("sandbox.pay.test") == std::string::npos;
    });
    struct Case {
        const char* url;
        bool loads;
        const char* event; // after a frame, "" for none
    };
    // The scheme matches in any letter case and must end at the colon, so "CBNATIVE:pay_ok" is a
    // message even without slashes, while "cbnativex" is an ordinary page. The callback gets the
    // address as written, with its case unchanged.
    const Case cases[] = {
        {"https://www.example.com/help", true, "finish https://www.example.com/help"},
        {"https://sandbox.pay.test/checkout", false, ""},
        {"cbnative://close?x=1", false, "js cbnative://close?x=1"},
        {"CBNATIVE:pay_ok", false, "js CBNATIVE:pay_ok"},
        {"cbnativex://not-it", true, "finish cbnativex://not-it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        events.clear();
        asked.clear();
        // Copied before navigating, as a refused address must leave exactly this one in place.
        std::string before = view->getLoadedURL();
        EXPECT_EQ(view->simulateNavigation(c.url), c.loads);
        host.step();
        EXPECT_EQ(events, c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{});
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test.
        bool isJs = std::string(c.event).rfind("js ", 0) == 0;
        // The filter never sees page messages; a refused page leaves the old address.
        EXPECT_EQ(asked.size(), isJs ? 0u : 1u);
        EXPECT_EQ(view->getLoadedURL(), c.loads ? std::string(c.url) : before);
    }
}

TEST_F(WebViewTest, PageMessagesAndFailures)
{
    view->simulatePageMessage("cbnative://param?order=7");
    // No frame is stepped first, so the message must have been delivered within the call itself.
    EXPECT_EQ(events, std::vector<std::string>{"js cbnative://param?order=7"});
    events.clear();
    view->loadURL("https://down.example.com/");
    // The failure comes before the frame that would have finished the load. Two frames follow to
    // show that no finish event trails behind it.
    view->simulateLoadFailure();
    host.step(2);
    EXPECT_EQ(events, std::vector<std::string>{"fail https://down.example.com/"});
    EXPECT_FALSE(view->isLoading());
}

TEST_F(WebViewTest, CallbacksMayRemoveTheView)
{
    // The view is removed while its own code is calling this function, so it must stay usable
    // until the callback returns. This form takes the address alone; the setup uses the one that
    // also passes the sender.
    view->setOnJSCallback([this](const std::string&) { view->removeFromParent(); });
    view->simulatePageMessage("cbnative://close");
    EXPECT_EQ(host.scene()->getChildByName("m_WebView"), nullptr);

    WebView* other = WebView::create();
    // The same for a removal from inside the host's frame, where the scene's children change while
    // the frame runs.
    other->setOnDidFinishLoading([other](const std::string&) { other->removeFromParent(); });
    host.add(other);
    other->loadURL("https://example.com/");
    host.step(2);
    EXPECT_EQ(host.scene()->getChildren().size(), 0u);
}

TEST_F(WebViewTest, LoadWaitsWhileOffScreen)
{
    WebView* offscreen = WebView::create();
    // With no parent to hold it, the view would go when the first step drains the autorelease
    // pool. The reference is given back only after the scene has taken the view.
    offscreen->retain();
    std::vector<std::string> finished;
    offscreen->setOnDidFinishLoading([&](const std::string& url) { finished.push_back(url); });
    offscreen->loadURL("https://example.com/later");
    host.step(3);
    EXPECT_TRUE(finished.empty());
    host.add(offscreen);
    offscreen->release();
    host.step();
    EXPECT_EQ(finished, std::vector<std::string>{"https://example.com/later"});
}

} // namespace
