/*
 * Opens the lobby's guide pop-ups, drives them with simulated taps and stepped time, and checks
 * what each leads to. Apart from the layout test, which builds its layer directly, a guide is
 * raised by a lobby event number, by ShowGWGuide or by a guide event kind, then looked up by type
 * among the lobby's children. Its outcome is read from the next layer or window, the web page
 * manager, the opened addresses and the logs. The line JudgeAutoLobbyEvent= marks the pop-up chain
 * going on, and its count adds up over a whole test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/GLView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/WebView.h"
#include "lobby/shell/LobbyGuideGW.h"
#include "lobby/shell/LobbyGuideGWExchange.h"
#include "lobby/shell/LobbyGuideLayer.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace {

using lobbytest::LobbyPopupFixture;
using lobbytest::WindowPlaceholder;

UserInfoModel* user() { return UserInfoModel::getInstance(); }
GameConfModel* conf() { return GameConfModel::getInstance(); }

// Looks at direct children only and returns the first running match, or null. A node that has been
// created but is not on the running scene is skipped, so a null result also proves that a
// dismissed guide has left the lobby.
template <typename T>
T* childOf(eng::Node* parent)
{
    for (eng::Node* node : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(node))
            if (found->isRunning())
                return found;
    return nullptr;
}

class LobbyGuideTest : public LobbyPopupFixture {
protected:
    // The lobby takes one step before its chain timer is killed. With the timer stopped, the chain
    // lines counted later come from what the test does and not from the lobby's own timing.
    LobbyGuideTest()
    {
        enterLobby();
        host.step();
        lobby->KillTimer(LobbyLayer::kChainTimer);
        lobby->ShowMaskLayout(false);
    }
    // A tap in the middle of a pop-up's backdrop.
    bool tapBackdrop(BasePopView* pop) { return host.tapNode("splash", pop); }
    // Meets the voucher condition exactly: 50 vouchers against a threshold of 50 are enough, while
    // the once-a-day test drops to 49 to fall below it.
    void guideDue()
    {
        conf()->SetGameConfFlag(6, true);
        conf()->m_iVoucherThreshold = 50;
        user()->m_iVoucher = 50;
    }
    // The event carries the address of this parameter, which is gone when the function returns, so
    // a listener has to read the kind during the dispatch.
    void postGuideEvent(int kind)
    {
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LobbyLayer::kGWGuideEvent, &kind);
    }

    // As a member it is built before the constructor body runs, so it already exists while the
    // lobby is entered. The tests that expect a count of 0 therefore cover the entry too.
    eng::test::LogRecorder logs;
};

TEST_F(LobbyGuideTest, TheMenuGuideTipStandsByTheWindowWidth)
{
    // At 1280 the panel stands half of the 400 units lacking from 1680 further left: 700 - 200 =
    // 500. At 1920 it stays at 700, so extra width beyond 1680 does not move it.
    struct Case {
        float width;
        float x;
    } cases[] = {{1280, 500}, {1680, 700}, {1920, 700}};
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The size is set before the layer is built, because the position is read straight after
        // addChild with no step in between. Frame and design size are equal, which keeps the scale
        // at 1.
        view->setFrameSize(c.width, 720);
        view->setDesignResolutionSize(c.width, 720, eng::ResolutionPolicy::SHOW_ALL);
        auto* guide = new LobbyGuideLayer();
        lobby->addChild(guide, LobbyLayer::kWindowZOrder);
        // The parent now holds the only reference, so removeFromParent below destroys the layer
        // and the pointer must not be used after it.
        guide->release();
        ASSERT_NE(nullptr, guide->GetTipPanel());
        EXPECT_FLOAT_EQ(c.x, guide->GetTipPanel()->getPositionX());
        EXPECT_FLOAT_EQ(181, guide->GetTipPanel()->getPositionY());
        EXPECT_NE(nullptr, guide->GetTipText());
        guide->removeFromParent();
    }
}

TEST_F(LobbyGuideTest, TheMenuGuideContinuesTheChainOnlyWhenDismissed)
{
    LobbyLogic::getInstance()->CallBackLobbyEvent(10, nullptr, nullptr, 0);
    LobbyGuideLayer* guide = childOf<LobbyGuideLayer>(lobby);
    ASSERT_NE(nullptr, guide);
    EXPECT_EQ(1.0f, guide->GetContentNode()->getScale()) << "it appears at once";
    host.step(); // drawn once, so it is over the game buttons for touches
    ASSERT_TRUE(tapBackdrop(guide));
    host.stepSeconds(0.1);
    EXPECT_EQ(nullptr, childOf<LobbyGuideLayer>(lobby));
    EXPECT_EQ(1, logs.count("JudgeAutoLobbyEvent="));

    // The menu button: the account window, and the chain waits.
    LobbyLogic::getInstance()->CallBackLobbyEvent(10, nullptr, nullptr, 0);
    // The first guide is gone by now, so its pointer has to be looked up afresh.
    guide = childOf<LobbyGuideLayer>(lobby);
    ASSERT_NE(nullptr, guide);
    const eng::Vec2 button = guide->GetMenuButton()->getPosition();
    EXPECT_EQ(eng::Vec2(-67, -179), button);
    host.step();
    ASSERT_TRUE(host.tapNode("contentNode/btnMenu", guide));
    host.stepSeconds(1);
    EXPECT_EQ(nullptr, childOf<LobbyGuideLayer>(lobby));
    EXPECT_NE(nullptr, child(lobby, "LobbyAccMgr"));
    // Still 1, the line left by the backdrop tap above: opening the account window added none.
    EXPECT_EQ(1, logs.count("JudgeAutoLobbyEvent="));
}

TEST_F(LobbyGuideTest, TheExchangeCurrencyGuideWaitsASecondThenAsksForThePassword)
{
    guideDue();
    LobbyLogic::getInstance()->CallBackLobbyEvent(12, nullptr, nullptr, 0);
    LobbyGWGuideLayer* guide = childOf<LobbyGWGuideLayer>(lobby);
    ASSERT_NE(nullptr, guide);
    host.stepSeconds(0.5);
    // The assertion only says that the tap was delivered. At 0.5 s the guide ignores it and is
    // still there at 0.8 s; at 1.1 s MayClose turns true and the same tap works.
    ASSERT_TRUE(tapBackdrop(guide));
    host.stepSeconds(0.3);
    EXPECT_EQ(guide, childOf<LobbyGWGuideLayer>(lobby)) << "not within its first second";
    host.stepSeconds(0.3);
    EXPECT_TRUE(guide->MayClose());

    ASSERT_TRUE(tapBackdrop(guide));
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, childOf<LobbyGWGuideLayer>(lobby));
    WindowPlaceholder* setPwd = child(lobby, "LobbyAccSetPwd");
    ASSERT_NE(nullptr, setPwd);
    EXPECT_EQ(1, setPwd->m_iArg);
    EXPECT_EQ((std::vector<std::string>{"guide_start 28 999 0 0", "guide_psw 28 999 0 0"}), behaviourLogs(2));
    EXPECT_EQ(0, logs.count("JudgeAutoLobbyEvent=")) << "the guide never continues the chain";
}

TEST_F(LobbyGuideTest, WithAPasswordTheGuideLeadsToTheDownloadGuide)
{
    guideDue();
    // With this flag set, the dismissal leads to the download layer. The test above leaves it
    // alone and gets the password window from the same tap.
    user()->SetFlagOne(2, true);
    lobby->ShowGWGuide();
    LobbyGWGuideLayer* guide = childOf<LobbyGWGuideLayer>(lobby);
    ASSERT_NE(nullptr, guide);
    // Just past the guide's first second, before which a backdrop tap does not close it.
    host.stepSeconds(1.1);
    ASSERT_TRUE(tapBackdrop(guide));
    host.step();
    LobbyGWDownloadLayer* download = childOf<LobbyGWDownloadLayer>(lobby);
    ASSERT_NE(nullptr, download);
    EXPECT_EQ(LobbyLayer::kGuideZOrder, download->getLocalZOrder());
}

TEST_F(LobbyGuideTest, TheGuideShowsOnceADayElseTheExchangePageOpens)
{
    guideDue();
    conf()->m_strExchangeUrl = "https://exchange.example/page";
    std::snprintf(user()->m_szToken, sizeof user()->m_szToken, "%s", "tok123");
    lobby->ShowGWGuide();
    ASSERT_NE(nullptr, childOf<LobbyGWGuideLayer>(lobby));
    // Showing the guide stores the current time under this key, which is what makes the second
    // call on the same day open the exchange page instead.
    const int stored = LobbyLogic::getInstance()->GetUserLocalDefaultInfoInt("GW_GUIDE_CD_TIME");
    EXPECT_EQ(static_cast<int>(eng::Clock::getInstance().nowTimeT()), stored);

    // Removed directly rather than by a tap, so the follow-up of a dismissal does not run and the
    // next lookup can only find a newly shown guide.
    childOf<LobbyGWGuideLayer>(lobby)->removeFromParent();
    lobby->ShowGWGuide();
    EXPECT_EQ(nullptr, childOf<LobbyGWGuideLayer>(lobby)) << "the same day";
    EXPECT_TRUE(logs.contains("ShowGWGuide onClickExchange "));
    WebViewMgr* pages = WebViewMgr::getInstance();
    EXPECT_EQ(3, pages->m_iType);
    EXPECT_EQ(lobby, pages->m_pDelegate);
    ASSERT_NE(nullptr, pages->m_pWebView);

    user()->m_iVoucher = 49;
    // A full day is added so that the daily limit no longer holds the guide back. That leaves the
    // 49 vouchers as the reason it stays away.
    advance(86400);
    pages->CloseWebView();
    lobby->ShowGWGuide();
    EXPECT_EQ(nullptr, childOf<LobbyGWGuideLayer>(lobby)) << "below the voucher threshold";
}

TEST_F(LobbyGuideTest, TheDownloadGuideOpensItsAddressUnlessItReadsOrRunsOnThePhone)
{
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://download.example/companion-app-with-a-long-name-that-runs-past-sixty-four-characters.apk", true},
        {"market://details?id=companion", true},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each case, so an address opened by an earlier case cannot satisfy this one.
        urls.opened.clear();
        conf()->m_strDownloadUrl = c.url;
        postGuideEvent(1);
        LobbyGWDownloadLayer* download = childOf<LobbyGWDownloadLayer>(lobby);
        ASSERT_NE(nullptr, download);
        host.stepSeconds(0.5);
        ASSERT_TRUE(host.tapNode("contentNode/rootNode/imgCenter/btnDownload", download));
        host.stepSeconds(0.5);
        EXPECT_EQ(nullptr, childOf<LobbyGWDownloadLayer>(lobby));
        // The address is cut to the 63 characters its field holds.
        const std::string kept = std::string(c.url).substr(0, 63);
        EXPECT_EQ(c.opens ? std::vector<std::string>{kept} : std::vector<std::string>(), urls.opened);
    }
    postGuideEvent(1);
    LobbyGWDownloadLayer* download = childOf<LobbyGWDownloadLayer>(lobby);
    host.stepSeconds(0.5);
    ASSERT_TRUE(host.tapNode("contentNode/rootNode/imgCenter/btnClose", download));
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, childOf<LobbyGWDownloadLayer>(lobby));
    EXPECT_EQ(0, logs.count("JudgeAutoLobbyEvent="));
    // Five lines: one for each of the four download taps and one for the close button. The third
    // number tells them apart, 0 for download in sent[0] and 1 for close in sent[4].
    const std::vector<std::string> sent = behaviourLogs(5);
    ASSERT_EQ(5u, sent.size());
    EXPECT_EQ("guide_finish 28 999 0 0", sent[0]);
    EXPECT_EQ("guide_finish 28 999 1 0", sent[4]);

    postGuideEvent(7);
    host.step();
    EXPECT_EQ(nullptr, childOf<LobbyGWDownloadLayer>(lobby)) << "other kinds do nothing";
}

TEST_F(LobbyGuideTest, TheExchangeButtonGuideStandsOnTheLobbysButton)
{
    auto* button = eng::ui::Button::create("images/null.png");
    button->setPosition(eng::Vec2(1100, 620));
    lobby->addChild(button);
    // The guide takes its place from this pointer, so the test puts its own button at a known
    // spot, (1100, 620), before raising the guide.
    lobby->m_pBtnExchange = button;
    conf()->m_strExchangeUrl = "https://exchange.example/page";

    LobbyLogic::getInstance()->CallBackLobbyEvent(102, nullptr, nullptr, 0);
    LobbyGWExchangeGuideLayer* guide = childOf<LobbyGWExchangeGuideLayer>(lobby);
    ASSERT_NE(nullptr, guide);
    eng::ui::Button* copy = guide->GetExchangeButton();
    ASSERT_NE(nullptr, copy);
    // A position is relative to the parent, so the copy's is turned into world coordinates before
    // it is compared with the lobby button's.
    const eng::Vec2 at = copy->getParent()->convertToWorldSpace(copy->getPosition());
    EXPECT_NEAR(1100, at.x, 0.01);
    EXPECT_NEAR(620, at.y, 0.01);
    EXPECT_EQ(eng::Size(80, 80), copy->getContentSize());
    ASSERT_NE(nullptr, guide->GetBubble());
    // Read before any time passes, because the bubble moves: it starts 100 below the copy and is
    // 95 below it after half a second, a rise of 5.
    const float bubbleY = guide->GetBubble()->getPositionY();
    EXPECT_NEAR(copy->getPositionY() - 100, bubbleY, 0.01);
    host.stepSeconds(0.5);
    EXPECT_NEAR(copy->getPositionY() - 95, guide->GetBubble()->getPositionY(), 0.01) << "the bubble bobs";

    // Dismissed: the chain goes on.
    ASSERT_TRUE(tapBackdrop(guide));
    host.stepSeconds(0.2);
    EXPECT_EQ(nullptr, childOf<LobbyGWExchangeGuideLayer>(lobby));
    EXPECT_EQ(1, logs.count("JudgeAutoLobbyEvent="));

    // Its button: the exchange page for the lobby screen, and no chain step.
    postGuideEvent(2);
    guide = childOf<LobbyGWExchangeGuideLayer>(lobby);
    ASSERT_NE(nullptr, guide);
    host.step();
    ASSERT_TRUE(host.tapNode("contentNode/btnExchange", guide));
    host.stepSeconds(0.2);
    EXPECT_EQ(nullptr, childOf<LobbyGWExchangeGuideLayer>(lobby));
    EXPECT_EQ(1, logs.count("JudgeAutoLobbyEvent="));
    WebViewMgr* pages = WebViewMgr::getInstance();
    EXPECT_EQ(3, pages->m_iType);
    EXPECT_EQ(lobby, pages->m_pDelegate);
}

TEST_F(LobbyGuideTest, TheExchangePageCarriesThePlayer)
{
    conf()->m_strExchangeUrl = "https://exchange.example/page";
    // The whole field is zeroed first, so that the 32 characters written next are followed by
    // zeros wherever the field is longer.
    std::memset(user()->m_szToken, 0, sizeof user()->m_szToken);
    std::memset(user()->m_szToken, 'T', 32); // a token of the full 32 characters
    OpenExchangePage(lobby);
    WebViewMgr* pages = WebViewMgr::getInstance();
    ASSERT_NE(nullptr, pages->m_pWebView);
    const std::string url = pages->m_pWebView->getLoadedURL();
    // A find result of 0 means that the address starts with this text, which fixes the order of
    // the parameters. The platform's value is left open, and countryId is only checked for being
    // there.
    EXPECT_EQ(0u, url.find("https://exchange.example/page?userId=4711&userToken=" + std::string(32, 'T') +
                           "&platform="));
    EXPECT_NE(std::string::npos, url.find("&countryId="));
}

} // namespace
