/*
 * Checks which lobby window comes up by itself, in what order and how often. Some tests call
 * JudgeAutoLobbyEvent by hand and compare the code it returns; others enter the lobby screen and
 * let its timer run the chain, then look at the windows, logs and requests that result. Both ways
 * share the static marks, the user and configuration singletons and the last-show times, so
 * whatever one call leaves behind shapes the next. Event codes sent straight to CallBackLobbyEvent
 * cover the opening half on its own.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "framework/BaseLogicServices.h"
#include "lobby/shell/LobbyGuideGWExchange.h"
#include "lobby/shell/LobbyGuideLayer.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace {

using lobbytest::LobbyPopupFixture;
using lobbytest::WindowPlaceholder;

// The array is static in LobbyLayer, so marks outlive a lobby screen. The fixture's constructor
// zeroes them for each test.
int32_t* marks() { return LobbyLayer::m_iIFLobbyEventAuto; }
UserInfoModel* user() { return UserInfoModel::getInstance(); }
GameConfModel* conf() { return GameConfModel::getInstance(); }

class LobbyPopupChainTest : public LobbyPopupFixture {
protected:
    // Starts every test with an agent other than 10180112, so flag 3 alone does not bring up code
    // 102.
    LobbyPopupChainTest() { otherAgent(); }
    static void otherAgent() { BaseLogicServices::Get().getAgentID = [] { return 20000000; }; }
    // What the sign-in window writes when it closes.
    static void signInClosed() { LobbyLogic::getInstance()->m_iLastSignShowTime = BaseFunc::getInstance()->GetCurrentServerTime(); }
    // A lobby screen whose chain has not fired yet.
    LobbyLayer& judge()
    {
        // The screen is built on first use, and its timer is killed so that only explicit calls
        // run the chain. Entering the lobby clears mark 5, so a test that needs that mark must set
        // it after this call.
        if (!lobby) {
            enterLobby();
            lobby->KillTimer(LobbyLayer::kChainTimer);
        }
        return *lobby;
    }
    // Not a plain query: a call can change marks, show times and the count of optional windows, so
    // two calls in a row may give different codes.
    int next() { return judge().JudgeAutoLobbyEvent(); }
    // Today's sign-in reward not taken, with its list.
    static void signInDue()
    {
        // Day 1 goes with state index 0. Each call appends another reward to the list, and flag 9
        // must be on as well.
        user()->m_iSignInDay = 1;
        user()->m_iSignInState[0] = 0;
        user()->m_vcSignInReward.push_back(QZPropInfo());
        conf()->SetGameConfFlag(9, true);
    }
    static void wheelDue()
    {
        user()->m_vcSigninRewardType = {1, 2};
        conf()->SetGameConfFlag(7, true);
    }
    // Daily tasks due through player flag bit 1.
    static void tasksDue() { user()->SetFlagOne(1, true); }
    // A hand-back does not run the chain inside the call but shortly after; 0.1 s is enough for it
    // to fire.
    void stepChain() { host.stepSeconds(0.1); }

    // When the timer runs the chain there is no return value to look at, so the logged
    // "JudgeAutoLobbyEvent=" lines show what was decided.
    eng::test::LogRecorder logs;
};

// Rules 1 to 7, each alone: the code it gives and the marks it leaves.
TEST_F(LobbyPopupChainTest, EachLeadingRuleGivesItsCodeAndMarks)
{
    // All cases run on one lobby screen within one login, so each must be undone before the next
    // is arranged.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"deletion pending", [] { user()->m_iAccountState = 3; }, 4,
         [] { EXPECT_EQ(1, marks()[4]); }},
        {"referral code", [this] {
             // The code and flag 10 are set together; the code comes from the platform bridge,
             // hence the capture of the fixture.
             urls.spreaderCode = "KOL42";
             conf()->SetGameConfFlag(10, true);
         }, 20, [] {}},
        {"exchange agent", [] {
             BaseLogicServices::Get().getAgentID = [] { return 10180112; };
             conf()->SetGameConfFlag(3, true);
         }, 102, [] {}},
        {"exchange after a result", [] {
             // Same flag as the case before but with the ordinary agent: mark 12 then selects code
             // 12 and is used up by it.
             conf()->SetGameConfFlag(3, true);
             marks()[12] = 1;
         }, 12, [] { EXPECT_EQ(0, marks()[12]); }},
        {"password prompt", [] {
             marks()[9] = 1;
             user()->m_iAllGameNum = 5;
         }, 9, [] {
             // The prompt trades mark 9 for mark 10, which makes the menu guide next in line, and
             // leaves a stored setting that outlasts the marks.
             EXPECT_EQ(0, marks()[9]);
             EXPECT_EQ(1, marks()[10]);
             EXPECT_TRUE(eng::Settings::getInstance()->getBoolForKey("4711_SHOW_PASSWORD_GUIDE"));
         }},
        {"menu guide", [] { marks()[10] = 1; }, 10, [] { EXPECT_EQ(0, marks()[10]); }},
        {"relief", [] {
             conf()->m_iReliefLimit = 20000;
             user()->m_iReliefLeft = 1;
         }, 22, [] { EXPECT_EQ(1, LobbyLogic::getInstance()->m_iLobbyReliefMark); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(c.code, next());
        c.check();
        EXPECT_FALSE(lobby->GetMaskLayout()->isVisible());
        EXPECT_TRUE(lobby->m_bAutoEventStarted);
        // Undo the case for the next one.
        user()->m_iAccountState = 0;
        urls.spreaderCode.clear();
        // The agent case replaced the getter. Left in place, the next case would turn flag 3 into
        // 102 instead of 12.
        otherAgent();
        conf()->m_uConfFlag = 0;
        conf()->m_iReliefLimit = 0;
        // Some rules leave marks set, such as 4 after the deletion prompt and 10 after the
        // password prompt; clearing them keeps the cases independent.
        std::fill(marks(), marks() + LobbyLayer::kEventMarks, 0);
        lobby->m_iAutoEventCount = 0;
    }
    EXPECT_TRUE(logs.contains("JudgeAutoLobbyEvent=22"));
    EXPECT_TRUE(logs.contains("ShowMaskLayout[0]"));
    EXPECT_TRUE(logs.contains("checkAccDelStatus"));
    // The request reaches the back end asynchronously, so it is waited for. Relief has to stay the
    // last case, because its request is looked up as the latest one.
    ASSERT_TRUE(backEnd.waitForRequests(1));
    EXPECT_EQ(10, backEnd.requests().back().msgType) << "the chain's relief request";
}

TEST_F(LobbyPopupChainTest, MarkedRulesShowOncePerLoginAndThePasswordPromptOncePerUser)
{
    user()->m_iAccountState = 3;
    EXPECT_EQ(4, next());
    EXPECT_EQ(0, next()) << "the deletion prompt once per login";

    user()->m_iAccountState = 0;
    marks()[9] = 1;
    user()->m_iAllGameNum = 4;
    // A refused check does not use up mark 9: it is set once above, survives this 0 and the next
    // one, and still gives code 9 at the fifth game.
    EXPECT_EQ(0, next()) << "fewer than 5 games";
    user()->m_iAllGameNum = 5;
    user()->SetFlagOne(2, true);
    EXPECT_EQ(0, next()) << "the player has a password";
    user()->SetFlagOne(2, false);
    EXPECT_EQ(9, next());
    EXPECT_EQ(10, next()) << "the menu guide follows the prompt";
    // The prompt cleared this mark, so it is set again to show that the stored setting alone holds
    // the prompt back.
    marks()[9] = 1;
    EXPECT_EQ(0, next()) << "once per user";

    // Logging out clears mark 4, not the account state, which this test had reset itself and so
    // sets again.
    LobbyLogic::getInstance()->onLogout();
    EXPECT_EQ(0, marks()[4]);
    user()->m_iAccountState = 3;
    EXPECT_EQ(4, next()) << "after a logout the prompt comes back";
}

TEST_F(LobbyPopupChainTest, AtMostTwoOptionalWindowsACycle)
{
    signInDue();
    wheelDue();
    tasksDue();
    EXPECT_EQ(7, next());
    // No window is really opened here, so its closing time is written by hand. Sign-in then has to
    // wait 901 s and the wheel gets its turn.
    signInClosed();
    EXPECT_EQ(18, next());
    EXPECT_EQ(2, lobby->m_iAutoEventCount);
    // Tasks are still due, but sign-in and the wheel have brought the count to 2, which is the
    // limit.
    EXPECT_EQ(0, next()) << "tasks wait for the next cycle";

    // The next cycle: a new lobby screen.
    lobby->removeFromParent();
    // The fixture owns the reference from `new`, apart from the scene's. Nulling the pointer
    // afterwards makes judge() build a new screen with a fresh count, and keeps the destructor
    // from releasing the old one again.
    lobby->release();
    lobby = nullptr;
    EXPECT_EQ(21, next());
    // Tasks are stamped by the judging itself, unlike sign-in, whose time is written when its
    // window closes.
    EXPECT_EQ(kServerStart, LobbyServices::Get().iLastDailyTaskAutoShowTime);
    EXPECT_EQ(0, next()) << "tasks again only after 301 s";
}

TEST_F(LobbyPopupChainTest, ExchangeGuideAfterAResultEndsTheOptionalPart)
{
    signInDue();
    conf()->SetGameConfFlag(3, true);
    marks()[12] = 1;
    EXPECT_EQ(12, next());
    // The first call used up mark 12, so this one gets past that rule; sign-in is due and is still
    // not offered.
    EXPECT_EQ(0, next()) << "no optional window after the exchange guide";
}

TEST_F(LobbyPopupChainTest, OptionalWindowsComeBackAfterTheirIntervals)
{
    // `stamp` writes the time a window was last shown and `interval` is the smallest age at which
    // it may return. For tasks, 300 s ago gives 0 and 301 s ago gives 21.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(int when)> stamp;
        int interval;
        int code;
    };
    LobbyLogic* logic = LobbyLogic::getInstance();
    const std::vector<Case> cases = {
        {"sign-in", [] { signInDue(); marks()[7] = 1; }, [logic](int t) { logic->m_iLastSignShowTime = t; }, 901, 7},
        {"tasks", [] { tasksDue(); }, [](int t) { LobbyServices::Get().iLastDailyTaskAutoShowTime = t; }, 301, 21},
        {"invite", [this] {
             user()->m_iReferrerTaskState = 0;
             // The button's visibility is a member of the test lobby, so the screen must exist
             // before it can be set.
             judge();
             lobby->inviteVisible = true;
         }, [logic](int t) { logic->m_iLastInviteShowTime = t; }, 301, 16},
        {"bingo", [] {
             user()->m_iBingoSwitch = 1;
             user()->m_bBingoFinalClaimable = true;
         }, [logic](int t) { logic->m_iLastBingoShowTime = t; }, 301, 8},
        {"bulletins", [] { LobbyServices::Get().ifShowPopBullListLayer = [] { return true; }; },
         [](int t) { LobbyServices::Get().iLastBullShowTime = t; }, 301, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        c.stamp(kServerStart - c.interval + 1);
        EXPECT_EQ(0, next()) << "one second too early";
        // A chain that finds nothing due ends its cycle with the count at 2. Without this reset
        // the second call would be refused for the count, whatever the interval.
        lobby->m_iAutoEventCount = 0;
        c.stamp(kServerStart - c.interval);
        EXPECT_EQ(c.code, next());
        EXPECT_EQ(1, lobby->m_iAutoEventCount);

        // Destroying the model drops the rewards, flags and bingo state of the case in one go.
        // Later user() calls get a new instance, so no pointer to the old one may be kept; the id
        // and coins are filled in again.
        UserInfoModel::destroyInstance();
        user()->m_iUserID = lobbytest::kOwnId;
        user()->m_lCoins = 10000;
        conf()->m_uConfFlag = 0;
        LobbyServices::Get().ifShowPopBullListLayer = nullptr;
        lobby->m_iAutoEventCount = 0;
        lobby->inviteVisible = false;
    }
}

TEST_F(LobbyPopupChainTest, BulletinsOncePerLobbyEntryThenTheBankruptGift)
{
    LobbyServices::Get().ifShowPopBullListLayer = [] { return true; };
    EXPECT_EQ(5, next());
    EXPECT_EQ(kServerStart, LobbyServices::Get().iLastBullShowTime);
    // 400 s is past the 301 s interval, so the time no longer holds the bulletins back and only
    // the mark does.
    advance(400);
    EXPECT_EQ(0, next()) << "mark 5 holds for this lobby visit";

    // A bankrupt gift that can be bought but is not on offer yet.
    lobby->m_iAutoEventCount = 0;
    // The clock has already moved 400 s, which leaves the gift 3200 s before it expires.
    user()->m_iBankruptGiftExpireTime = kServerStart + 3600;
    EXPECT_EQ(6, next());
    EXPECT_EQ(0, next()) << "offered once per login";
    // The once-per-login mark is taken back so that it cannot be the reason for the 0 below.
    marks()[6] = 0;
    user()->m_iVipExp = 100;
    EXPECT_EQ(0, next()) << "an offer already showing stops the chain";
}

// The chain played on the lobby screen: timer 101, the windows it opens and their hand-back.
TEST_F(LobbyPopupChainTest, TheChainStepsThroughMarkedWindowsAsTheyClose)
{
    signInDue();
    wheelDue();
    enterLobby();
    host.step();
    EXPECT_TRUE(lobby->GetMaskLayout()->isVisible());
    // One step plus 0.8 s still falls short of 0.8333 s; the further 0.1 s takes it past.
    host.stepSeconds(0.8);
    EXPECT_EQ(nullptr, child(lobby, "LobbyDailySignLayer")) << "the chain starts after 0.8333 s";
    host.stepSeconds(0.1);
    WindowPlaceholder* sign = child(lobby, "LobbyDailySignLayer");
    ASSERT_NE(nullptr, sign);
    EXPECT_EQ(LobbyLayer::kWindowZOrder, sign->getLocalZOrder());
    EXPECT_TRUE(sign->m_bNotifyLobbyOnClose);
    EXPECT_FALSE(lobby->GetMaskLayout()->isVisible());
    // Both windows are due, yet the chain waits for a hand-back and not for time to pass.
    host.stepSeconds(2);
    EXPECT_EQ(nullptr, child(lobby, "LobbyTurnTableMainWin")) << "one window at a time";

    // The stamp comes before the close because closing resumes the chain; with the old time,
    // sign-in would still count as due.
    signInClosed();
    closeWindow(sign, false);
    stepChain();
    WindowPlaceholder* wheel = child(lobby, "LobbyTurnTableMainWin");
    ASSERT_NE(nullptr, wheel);
    EXPECT_EQ(LobbyLayer::kWindowZOrder, wheel->getLocalZOrder());
    const std::vector<std::string> sent = behaviourLogs(1);
    EXPECT_EQ(std::vector<std::string>{"wheel_pop 36 999 0 0"}, sent);

    // The wheel hands back itself; then the cycle ends.
    LobbyLogic::getInstance()->CallBackLobbyEvent(0, nullptr, nullptr, 0);
    // Code 0 opens nothing and only resumes the chain. Two optional windows have been shown by
    // now, so the judging gives 0.
    stepChain();
    EXPECT_TRUE(logs.contains("JudgeAutoLobbyEvent=0"));
    EXPECT_EQ((std::vector<std::string>{"LobbyDailySignLayer:0", "LobbyTurnTableMainWin:0"}), opened());
}

TEST_F(LobbyPopupChainTest, APendingDeletionStopsTheChainAfterItsPrompt)
{
    user()->m_iAccountState = 3;
    signInDue();
    enterLobby();
    host.stepSeconds(1);
    EXPECT_TRUE(logs.contains("JudgeAutoLobbyEvent=4"));
    EXPECT_EQ(nullptr, child(lobby, "LobbyDailySignLayer"));
    host.stepSeconds(3);
    // The prefix matches any code, so a count of 1 means that nothing at all was judged in the
    // three seconds after the prompt.
    EXPECT_EQ(1, logs.count("JudgeAutoLobbyEvent=")) << "the prompt hands nothing back by itself";
}

TEST_F(LobbyPopupChainTest, ThePasswordPromptIsPlayedByItsButtons)
{
    marks()[9] = 1;
    user()->m_iAllGameNum = 7;
    enterLobby();
    host.stepSeconds(1);
    QZMessageBox* box = QZMessageBox::getInstance();
    ASSERT_TRUE(box->isShowing());
    EXPECT_EQ(MESSAGE_TYPE_WIDE2, box->GetMessageType());
    // The box hangs on the scene, not on the lobby, so child lookups on the lobby would miss it
    // and taps go through its own root node.
    EXPECT_EQ(scene(), box->getParent());
    EXPECT_EQ(QZMessageBox::kZOrder, box->getLocalZOrder());
    host.stepSeconds(0.5);

    // Closing it goes on with the menu guide.
    ASSERT_TRUE(host.tapNode("imgCenter/btnClose", box->getRootNode()));
    // Closing resumes the chain, and mark 10, left by the prompt, makes it choose the menu guide.
    stepChain();
    EXPECT_TRUE(logs.contains("Click Close"));
    EXPECT_EQ(std::vector<std::string>{"menu"}, lobby->calls);
    LobbyGuideLayer* guide = nullptr;
    // The guide is the real class and not a placeholder, so child() cannot find it; the lobby's
    // children are searched by type instead.
    for (eng::Node* node : lobby->getChildren())
        if (auto* found = dynamic_cast<LobbyGuideLayer*>(node))
            guide = found;
    ASSERT_NE(nullptr, guide);
    EXPECT_EQ(LobbyLayer::kWindowZOrder, guide->getLocalZOrder());
    EXPECT_TRUE(guide->m_bNotifyLobbyOnClose);
    EXPECT_EQ(std::vector<std::string>{"psw_guide 19 999 1 0"}, behaviourLogs(1));

    // The same prompt confirmed: the set-password window, which carries the chain on.
    marks()[9] = 1;
    eng::Settings::getInstance()->setBoolForKey("4711_SHOW_PASSWORD_GUIDE", false);
    // Sent directly, code 9 shows the prompt without going through the judging. The box is a
    // singleton, so the pointer taken earlier serves again.
    LobbyLogic::getInstance()->CallBackLobbyEvent(9, nullptr, nullptr, 0);
    host.stepSeconds(0.5);
    ASSERT_TRUE(host.tapNode("imgCenter/btnBigConfirm", box->getRootNode()));
    WindowPlaceholder* setPwd = child(lobby, "LobbyAccSetPwd");
    ASSERT_NE(nullptr, setPwd);
    EXPECT_EQ(0, setPwd->m_iArg);
    EXPECT_TRUE(setPwd->m_bNotifyLobbyOnClose);
}

// Lobby event codes: the window each opens, on which parent and at which z-order.
TEST_F(LobbyPopupChainTest, EventCodesOpenTheirWindows)
{
    // Only the reward list is filled; flags 7 and 9 stay off. The event codes open the sign-in and
    // wheel windows without asking whether the chain would find them due.
    user()->m_vcSignInReward.push_back(QZPropInfo());
    judge();
    struct Case {
        int code;
        std::string kind;
        bool onLobby;
        int value;
    };
    const std::vector<Case> cases = {
        {5, "QZ_BullListLayer", true, 0},       {6, "LobbyBankruptGiftLayer", false, 2},
        {7, "LobbyDailySignLayer", true, 0},    {8, "LobbyBingoLayer", true, 0},
        {13, "LobbyShopLayer", false, 0},       {14, "LobbyCDKeyLayer", false, 0},
        {15, "LobbyAccMgr", true, 0},           {17, "LobbyShopLayer", false, 1},
        {18, "LobbyTurnTableMainWin", true, 0}, {19, "LobbyWeekCardGuideLayer", true, 0},
        {101, "LobbyTaskGuide", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        LobbyLogic::getInstance()->CallBackLobbyEvent(c.code, nullptr, nullptr, 0);
        host.step();
        // The cast gives both branches of the conditional the same pointer type.
        WindowPlaceholder* window = child(c.onLobby ? static_cast<eng::Node*>(lobby) : scene(), c.kind);
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.value, window->m_iArg);
        EXPECT_EQ(LobbyLayer::kWindowZOrder, window->getLocalZOrder());
        // Removed instead of closed, so no hand-back restarts the chain. Codes 13 and 17 open the
        // same kind: if the first shop stayed, the lookup for 17 could find it with argument 0
        // instead of 1.
        window->removeFromParent();
    }
    // Codes 16, 20 and 21 act as the lobby's own buttons with a null sender, which the test lobby
    // records without the word "tap".
    for (int code : {16, 20, 21, 22, 50})
        LobbyLogic::getInstance()->CallBackLobbyEvent(code, nullptr, nullptr, 0);
    EXPECT_EQ((std::vector<std::string>{"invite", "kol", "task"}), lobby->calls);
    EXPECT_EQ(cases.size(), opened().size()) << "22 and unknown codes open nothing";
    EXPECT_EQ((std::vector<std::string>{"news_pop 3 999 1 0", "gift_pop 5 999 6 9002", "bingo_pop 26 999 2 0",
                                        "store_pop 5 999 5 0", "week_pass 5 999 1 0", "wheel_pop 36 999 0 0"}),
              behaviourLogs(6));
}

TEST_F(LobbyPopupChainTest, WithoutALobbyScreenTheScreenCodesDoNothing)
{
    for (int code : {0, 10, 12, 16, 19, 20, 21})
        LobbyLogic::getInstance()->CallBackLobbyEvent(code, nullptr, nullptr, 0);
    // Longer than the 0.8333 s start delay, so a chain started late by one of these codes would
    // show up in the log.
    host.stepSeconds(1);
    EXPECT_TRUE(opened().empty());
    EXPECT_FALSE(logs.contains("JudgeAutoLobbyEvent"));
}

TEST_F(LobbyPopupChainTest, AddressesLeaveTheAppUnlessTheyReadOrRunOnThePhone)
{
    LobbyLogic* logic = LobbyLogic::getInstance();
    // Of the codes 0 to 102 just 1 and 99 count as leading outside the app.
    for (int code = 0; code <= 102; ++code)
        EXPECT_EQ(code == 1 || code == 99, logic->JudgeLobbyEventOutSide(code)) << code;

    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/news?id=1", true}, {"http://example.com/", true},  {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},          {"intent://scan/#Intent", true}, {"", false},
        {"data:text/html,x", false},
    };
    for (const Case& c : cases) {
        urls.opened.clear();
        // The handler takes a char*, so the literal has to be cast. That holds only while the
        // handler does not write to it, since changing a string literal is undefined.
        logic->CallBackLobbyEvent(99, const_cast<char*>(c.url), nullptr, 0);
        EXPECT_EQ(c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>(), urls.opened) << c.url;
    }
    // Has no expectation of its own: a null address merely has to get through without a crash.
    logic->CallBackLobbyEvent(99, nullptr, nullptr, 0);

    urls.opened.clear();
    conf()->m_strServiceUrl = "file:///sdcard/chat.html";
    // Code 1 takes its address from the configuration, not from the argument. All three clicks are
    // logged below, while the file address is not opened.
    logic->CallBackLobbyEvent(1, nullptr, nullptr, 0);
    conf()->m_strServiceUrl = "market://details?id=x";
    logic->CallBackLobbyEvent(1, nullptr, nullptr, 0);
    conf()->m_strServiceUrl = "https://help.example/chat";
    logic->CallBackLobbyEvent(1, nullptr, nullptr, 0);
    EXPECT_EQ((std::vector<std::string>{"market://details?id=x", "https://help.example/chat"}), urls.opened);
    EXPECT_EQ((std::vector<std::string>{"service_click 1 999 2 0", "service_click 1 999 2 0",
                                        "service_click 1 999 2 0"}),
              behaviourLogs(3));

    logic->CallBackLobbyEvent(100, const_cast<char*>("https://pages.example/notice"), nullptr, 0);
    EXPECT_EQ(1, WebViewMgr::getInstance()->m_iType);
    // An empty page address goes to the web view too, which only logs it.
    WebViewMgr::getInstance()->m_iType = 0;
    // The type was set back to 0 first, so finding 1 again proves that this call reached the web
    // view.
    logic->CallBackLobbyEvent(100, nullptr, nullptr, 0);
    EXPECT_EQ(1, WebViewMgr::getInstance()->m_iType);
    EXPECT_TRUE(logs.contains("url is None="));
}

TEST_F(LobbyPopupChainTest, EventThreeStartsTheTutorialOnALaterFrameElseTheChainGoesOn)
{
    judge();
    LobbyLogic::getInstance()->CallBackLobbyEvent(3, nullptr, nullptr, 0);
    // The game view must not exist yet when the call returns; it appears while the host is
    // stepped.
    EXPECT_EQ(nullptr, GameSceneBase::m_pGameView);
    host.stepSeconds(0.2);
    ASSERT_NE(nullptr, GameSceneBase::m_pGameView);
    EXPECT_EQ(1, GameViewBase::m_GlobalInfo.m_bNewbieGuide);

    // With 1 stored, the tutorial is not started again and the chain is resumed instead. judge()
    // itself logs no decision, so the line found below comes from that resumption.
    LobbyLogic::getInstance()->SetUserLocalDefaultInfoInt("GameVuduNewbieGuide", 1);
    LobbyLogic::getInstance()->showLobbyNewbieGuideLayer();
    stepChain();
    EXPECT_TRUE(logs.contains("JudgeAutoLobbyEvent="));
}

TEST_F(LobbyPopupChainTest, EventTwelveAndTheExchangeGuideEvent)
{
    judge();
    LobbyLogic::getInstance()->CallBackLobbyEvent(102, nullptr, nullptr, 0);
    LobbyGWExchangeGuideLayer* guide = nullptr;
    for (eng::Node* node : lobby->getChildren())
        if (auto* found = dynamic_cast<LobbyGWExchangeGuideLayer*>(node))
            guide = found;
    ASSERT_NE(nullptr, guide);
    EXPECT_EQ(LobbyLayer::kGuideZOrder, guide->getLocalZOrder());
    // Showing the guide also stores that it was shown, in the user's local settings.
    EXPECT_EQ(1, LobbyLogic::getInstance()->GetUserLocalDefaultInfoInt("SHOW_EXCHANGE_GUIDE"));
    EXPECT_EQ(lobby, guide->m_pWebViewDelegate);
}

TEST_F(LobbyPopupChainTest, ALogoutClearsTheMarksOfTheChain)
{
    // Everything starts out set, so each 0 or false found afterwards is the work of the logout.
    std::fill(marks(), marks() + LobbyLayer::kEventMarks, 1);
    LobbyServices::Get().bSendBullListReq = true;
    LobbyServices::Get().bLoadBullListInfo = true;
    LobbyServices::Get().bLoadBullClickInfo = true;
    LobbyLogic::getInstance()->onLogout();
    for (int i = 0; i < 20; ++i) {
        // Marks 0, 8, 13 to 17 and 19 keep their value through a logout. For example, index 8
        // still reads 1 while 18 reads 0.
        const bool cleared = (i >= 1 && i <= 7) || (i >= 9 && i <= 12) || i == 18;
        EXPECT_EQ(cleared ? 0 : 1, marks()[i]) << i;
    }
    EXPECT_FALSE(LobbyServices::Get().bSendBullListReq);
    EXPECT_FALSE(LobbyServices::Get().bLoadBullListInfo);
    EXPECT_FALSE(LobbyServices::Get().bLoadBullClickInfo);
}

TEST_F(LobbyPopupChainTest, ALobbyEntryClearsTheBulletinMarkAndAReturnStartsANewCycle)
{
    marks()[5] = 1;
    enterLobby();
    EXPECT_EQ(0, marks()[5]);
    host.stepSeconds(1);
    // Ending a cycle sets the count to the limit of two even though no window was shown, so
    // optional windows wait until something resets it.
    EXPECT_EQ(2, lobby->m_iAutoEventCount) << "nothing due: the cycle is over";
    // Coming back from a game resets the count and starts the chain again, which is why sign-in,
    // made due only afterwards, opens within a second.
    lobby->CallbackQuitGame(false);
    EXPECT_EQ(0, lobby->m_iAutoEventCount);
    signInDue();
    host.stepSeconds(1);
    EXPECT_NE(nullptr, child(lobby, "LobbyDailySignLayer"));

    // Shown again: one mask, the same marks.
    const eng::RefPtr<LobbyLayer> held(lobby); // the scene holds the only other reference
    lobby->removeFromParent();
    // LobbyLogic's pointer follows the screen in and out of the scene, so events arriving in
    // between find no lobby.
    EXPECT_EQ(nullptr, LobbyLogic::getInstance()->m_pLobbyLayer);
    scene()->addChild(lobby);
    EXPECT_EQ(lobby, LobbyLogic::getInstance()->m_pLobbyLayer);
    // Entering a second time must reuse the mask; a second one would show up here as a count of 2.
    int masks = 0;
    for (eng::Node* node : lobby->getChildren())
        masks += node->getName() == "maskLayout" ? 1 : 0;
    EXPECT_EQ(1, masks);
}

} // namespace
