/*
 * Runs the real lobby screen and checks its buttons, side panels, red dots and coin bursts against
 * the state of the user and configuration models. The fixture replaces the factories in
 * LobbyServices, so a tapped button produces a recorded placeholder whose kind, argument and
 * z-order can be compared. A test sets the models first and then calls enter(), since much of the
 * screen is decided while it is built; later changes need a refresh call or an event. Taps go
 * through the host at a button's world position, and logs and requests arrive through workers that
 * have to be pumped.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/GLView.h"
#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/spine/SkeletonData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/QZGameBaseText.h"
#include "lobby/shell/LobbyExplodeCoinLayer.h"
#include "lobby/shell/LobbyMoreFun.h"
#include "scene/QZ_CommonRedPoint.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaBigPrizeBull.h"
#include "support/Host.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace {

using lobbytest::LobbyPopupFixture;
using lobbytest::WindowPlaceholder;
using lobbytest::timerRunning;

UserInfoModel* user() { return UserInfoModel::getInstance(); }
GameConfModel* conf() { return GameConfModel::getInstance(); }

constexpr int kDay = 86400;

// The real lobby screen (not the fixture's recording one) with the windows and panels of the
// later folders as placeholders.
class LobbyLayerButtonsTest : public LobbyPopupFixture {
protected:
    // Loads the base texts, which the toast test compares against, and installs the factories. The
    // lambdas capture this fixture, so they may only be called while it is alive.
    LobbyLayerButtonsTest()
    {
        QZGameBaseText::ReadGameBaseText(0);
        LobbyServices& s = LobbyServices::Get();
        s.createLobbyHomeLayer = [this](int tab) { return placeholder("LobbyHomeLayer", tab); };
        s.createLobbyVipLayer = [this] { return placeholder("LobbyVipLayer"); };
        s.createLobbyDailyTaskLayer = [this] { return placeholder("LobbyDailyTaskLayer"); };
        // The bool becomes the placeholder's argument, 0 or 1. A tap thus shows as
        // LobbyInviteActLayer:0@0 and a call from code as LobbyInviteActLayer:1@0.
        s.createLobbyInviteActLayer = [this](bool autoOpen) { return placeholder("LobbyInviteActLayer", autoOpen); };
        s.createLobbyKOLInviteLayer = [this](bool autoOpen) { return placeholder("LobbyKOLInviteLayer", autoOpen); };
        s.createLobbySmallRank = [this](int mode) {
            eng::Node* rank = placeholder("LobbySmallRank", mode);
            rank->setContentSize(eng::Size(180, 300));
            return rank;
        };
        // Only records the panel it was asked to refresh, so a test can count the refreshes.
        s.refreshLobbySmallRank = [this](eng::Node* rank) { refreshed.push_back(rank); };
        s.createLobby_SmallChatLayer = [this] {
            eng::Node* chat = placeholder("Lobby_SmallChatLayer");
            chat->setContentSize(eng::Size(300, 120));
            return chat;
        };
        user()->m_iRegTime = kServerStart - 10 * kDay;
        user()->m_vcSignInReward.resize(1);
    }
    // This body runs before the members and the base fixture are torn down, so the screen goes
    // while the factories and lists it may reach still exist.
    ~LobbyLayerButtonsTest() override
    {
        if (screen)
            screen->removeFromParent();
    }

    // A new lobby screen on the scene, its pop-up chain held.
    LobbyLayer* enter()
    {
        // The previous screen is removed first, so a test can call this once per case and named()
        // searches only the newest screen. Pointers to the old screen or its nodes are void
        // afterwards.
        if (screen)
            screen->removeFromParent();
        screen = new LobbyLayer();
        scene()->addChild(screen);
        // Leaves the scene as the only owner, so removing the screen destroys it and the screen
        // member is a plain observer.
        screen->release();
        host.step();
        // Killed after the first step, so that the chain cannot open pop-ups over the buttons
        // under test.
        screen->KillTimer(LobbyLayer::kChainTimer);
        screen->ShowMaskLayout(false);
        return screen;
    }
    // Every optional top button offered.
    void offerEverything()
    {
        // The end times lie ahead of the server's start, a day for the invite activity and 600
        // seconds for the time sale, so both still run when the screen is built. Call it before
        // enter().
        for (int bit : {1, 3, 5, 7, 9, 10})
            conf()->SetGameConfFlag(bit, true);
        user()->m_iBingoSwitch = 1;
        user()->m_iInviteSwitch = 1;
        user()->m_iInviteValues[3] = kServerStart + kDay;
        user()->m_vcSigninRewardType = {1, 2};
        user()->m_iVipExp = 100;
        user()->m_iBankruptGiftExpireTime = kServerStart + 600;
    }
    eng::Node* named(const std::string& name) const
    {
        // Takes the first node of that name anywhere below the screen, hidden ones included, and
        // gives null when there is none. The screen must have been entered.
        const std::vector<eng::Node*> all = eng::test::findAll(screen, name);
        return all.empty() ? nullptr : all.front();
    }
    eng::ui::Widget* widget(const std::string& name) const { return dynamic_cast<eng::ui::Widget*>(named(name)); }
    // A touch on the middle of a shown button. The menu's full-window catcher lies over the
    // top row without swallowing, so the touch goes through as on the device.
    bool tap(const std::string& name)
    {
        // False means that the button is absent, not a widget or hidden, and no touch is sent.
        // True means only that the touch was sent, so callers check the effect themselves.
        eng::ui::Widget* button = widget(name);
        if (!button || !button->isVisible())
            return false;
        const eng::Rect area = eng::test::worldRect(button);
        host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
        return true;
    }
    // The placeholder windows of a kind on the lobby screen, as "kind:argument@z".
    std::vector<std::string> windowsOnScreen() const
    {
        // For example, the decorate button's window reads LobbyHomeLayer:1@300 and the head
        // picture's LobbyHomeLayer:0@300. Placeholders with another parent, or none, are left out.
        std::vector<std::string> open;
        for (const WindowPlaceholder* window : openWindows())
            if (window->getParent() == screen)
                open.push_back(window->m_strKind + ":" + std::to_string(window->m_iArg) + "@" +
                               std::to_string(window->getLocalZOrder()));
        return open;
    }
    // Null stands for two cases, no such button or a button without a dot. The button's visibility
    // does not matter, so dots on hidden buttons are found too.
    QZ_CommonRedPoint* redPointOf(const std::string& button) const
    {
        eng::Node* node = named(button);
        if (!node)
            return nullptr;
        for (eng::Node* child : node->getChildren())
            if (auto* dot = dynamic_cast<QZ_CommonRedPoint*>(child))
                return dot;
        return nullptr;
    }
    // Changes the window but lays nothing out again, so call it before creating whatever depends
    // on the width. The height stays 720 and frame and design size match, so one unit is one
    // pixel.
    void resize(float width)
    {
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        view->setFrameSize(width, 720);
        view->setDesignResolutionSize(width, 720, eng::ResolutionPolicy::SHOW_ALL);
    }

    // The behaviour logs once every wanted line has reached the tracking address (workers pumped
    // until then); the wanted lines that came, in their order of arrival.
    std::vector<std::string> arrivedOf(const std::vector<std::string>& wanted)
    {
        std::vector<std::string> ours;
        // Each try rebuilds the list from all the lines so far, so a line is not added again by
        // the next try. One that arrived twice is kept twice and fails the caller's comparison.
        const auto collect = [&] {
            ours.clear();
            for (const std::string& line : trackedLogs(false))
                if (std::find(wanted.begin(), wanted.end(), line) != wanted.end())
                    ours.push_back(line);
            return ours.size() >= wanted.size();
        };
        // The result is not looked at: if some lines do not come, the shorter list goes back and
        // the caller's comparison shows which are absent.
        host.pumpUntil(collect);
        return ours;
    }

    // The last coin burst added to the scene; null when none.
    static LobbyExplodeCoinLayer* burstOnScene()
    {
        // Bursts are children of the scene, not of the lobby screen. Later matches overwrite
        // earlier ones, so the last in child order wins.
        LobbyExplodeCoinLayer* burst = nullptr;
        for (eng::Node* node : scene()->getChildren())
            if (auto* found = dynamic_cast<LobbyExplodeCoinLayer*>(node))
                burst = found;
        return burst;
    }

    // Not owned: the scene holds the reference. A test that removes the screen itself must set
    // this to null, or the destructor and enter() would use a dead pointer.
    LobbyLayer* screen = nullptr;
    std::vector<eng::Node*> refreshed;
    eng::test::LogRecorder logs;

private:
    eng::Node* placeholder(const std::string& kind, int arg = 0)
    {
        auto* window = new WindowPlaceholder(kind, arg);
        // The creating reference passes to the autorelease pool, so the lobby just adds the window
        // to a parent and does not release it.
        window->autorelease();
        built.push_back(window);
        return window;
    }
};

TEST_F(LobbyLayerButtonsTest, TheTopButtonsFollowTheOffersAndTheSwitches)
{
    // Visible buttons close up from -146 leftwards in steps of 100, except that btnCountGift takes
    // 110. In the time sale case it stands at -246, so btnSend follows at -356; a hidden button
    // leaves no gap.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::vector<std::pair<std::string, float>> shown; // right to left
    } cases[] = {
        {"nothing offered", [] { user()->m_iInfullFlag = 1u << 8; }, {{"btnCS", -146}}},
        {"the one-coin gift", [] {}, {{"btnCS", -146}, {"btnOffer", -246}}},
        {"bought, first recharge open after a recharge",
         [] {
             user()->m_iInfullFlag = 1u << 8;
             user()->m_iVipExp = 1;
             conf()->SetGameConfFlag(9, true);
         },
         {{"btnCS", -146}, {"btnOffer", -246}, {"btnSign", -346}}},
        {"time sale takes 110",
         [] {
             user()->m_iInfullFlag = (1u << 8) | (1u << 17);
             user()->m_iVipExp = 1;
             user()->m_iBankruptGiftExpireTime = kServerStart + 600;
             conf()->SetGameConfFlag(5, true);
         },
         {{"btnCS", -146}, {"btnCountGift", -246}, {"btnSend", -356}}},
        {"everything",
         [this] { offerEverything(); },
         {{"btnCS", -146},
          {"btnOffer", -246},
          {"btnCountGift", -346},
          {"btnSign", -456},
          {"btnExchange", -556},
          {"btnBingo", -656},
          {"btnInvite", -756},
          {"btnSend", -856},
          {"btnTurnTable", -956},
          {"btnKOL", -1056}}},
        {"an ended invite activity, a bound spreader, a waiting wheel whose time has passed",
         [this] {
             // Starts from every offer and takes some away: the invite activity ends at the
             // server's start, referrer 77 removes btnKOL, and the used wheel's time ran out five
             // seconds ago. The remaining buttons move up, so btnSign goes from -456 to -246.
             offerEverything();
             user()->m_iInfullFlag = 1u << 8;
             user()->m_iVipExp = 0;
             user()->m_iInviteValues[3] = kServerStart;
             user()->m_iReferrerID = 77;
             user()->m_bSigninTurntableUsed = true;
             user()->m_iTurntableEndTime = kServerStart - 5;
         },
         {{"btnCS", -146}, {"btnSign", -246}, {"btnExchange", -346}, {"btnBingo", -446}, {"btnSend", -546}}},
    };
    // Listed in the order the buttons stand from right to left. The visible ones are collected in
    // this order, which lets the result be compared directly with a case's list.
    const char* all[] = {"btnCS",     "btnOffer",  "btnCountGift", "btnSign",      "btnSurvey", "btnExchange",
                         "btnBingo",  "btnInvite", "btnSend",      "btnTurnTable", "btnKOL"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both models are thrown away so that no offer leaks from one case into the next. The own
        // id and registration time are therefore set again, and the lambdas fetch the model anew
        // rather than keeping a pointer.
        UserInfoModel::destroyInstance();
        GameConfModel::destroyInstance();
        user()->m_iUserID = lobbytest::kOwnId;
        user()->m_iRegTime = kServerStart - 10 * kDay;
        c.set();
        enter();
        std::vector<std::pair<std::string, float>> shown;
        for (const char* name : all) {
            eng::Node* button = named(name);
            ASSERT_NE(nullptr, button) << name;
            if (button->isVisible())
                shown.emplace_back(name, button->getPositionX());
        }
        EXPECT_EQ(c.shown, shown);
        bool sale = false;
        for (const auto& button : c.shown)
            sale = sale || button.first == "btnCountGift";
        // The sale's countdown timer must run exactly when its button is shown, so cases without a
        // sale check that it is stopped.
        EXPECT_EQ(sale, timerRunning(screen, LobbyLayer::kSaleGiftTimer));
    }
}

TEST_F(LobbyLayerButtonsTest, EachFunctionButtonReachesItsWindow)
{
    offerEverything();
    conf()->m_strServiceUrl = "https://help.example/chat";
    conf()->m_strExchangeUrl = "https://exchange.example/page";
    enter();
    host.step();
    LobbyLogic::s_iLastShowGiftTime = kServerStart; // no offer or guide before the shop
    LobbyLogic::s_iLastShowWeekCardTime = kServerStart;
    // Most windows open at z 300, while the two invite windows come in at 0. Each case starts with
    // no placeholder open, because the previous one is removed at the end of the loop.
    struct Case {
        const char* button;
        std::vector<std::string> windows;
    } cases[] = {
        {"btnMail", {"LobbyMailLayer:0@300"}},
        {"btnNotice", {"QZ_BullListLayer:0@300"}},
        {"btnVip", {"LobbyVipLayer:0@300"}},
        {"btnDecorate", {"LobbyHomeLayer:1@300"}},
        {"btnTask", {"LobbyDailyTaskLayer:0@300"}},
        {"btnOffer", {"Lobby100GiftLayer:0@300"}},
        {"btnSign", {"LobbyDailySignLayer:0@300"}},
        {"btnBingo", {"LobbyBingoLayer:0@300"}},
        {"btnInvite", {"LobbyInviteActLayer:0@0"}},
        {"btnSend", {"LobbySendMainWin:0@300"}},
        {"btnTurnTable", {"LobbyTurnTableMainWin:0@300"}},
        {"btnKOL", {"LobbyKOLInviteLayer:0@0"}},
        {"btnShop", {"LobbyShopLayer:0@300"}},
        {"imgHead", {"LobbyHomeLayer:0@300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(tap(c.button));
        host.step();
        EXPECT_EQ(c.windows, windowsOnScreen());
        for (WindowPlaceholder* window : openWindows())
            window->removeFromParent();
        BaseFunc::getInstance()->unBlockUI(); // the send-coins request's overlay
    }
    // Left behind by the tap on btnKOL in the loop above.
    EXPECT_EQ(1, logic()->GetUserLocalDefaultInfoInt("SHOW_KOL_INVITE"));

    // These two buttons open no placeholder: the service address goes to the outside opener, while
    // the exchange page appears in the web view with the screen as its delegate.
    ASSERT_TRUE(tap("btnCS"));
    EXPECT_EQ(std::vector<std::string>{"https://help.example/chat"}, urls.opened);
    ASSERT_TRUE(tap("btnExchange"));
    ASSERT_NE(nullptr, WebViewMgr::getInstance()->m_pWebView);
    EXPECT_EQ(screen, WebViewMgr::getInstance()->m_pDelegate);
    WebViewMgr::getInstance()->CloseWebView();

    // In the order of the taps, with service and exchange last. Taps without an entry here, such
    // as btnMail or btnVip, are not judged, since arrivedOf drops every line that is not wanted.
    const std::vector<std::string> expected = {
        "news_pop 3 999 2 0",   "decorate_pop 35 999 0 0", "task_pop 37 999 0 0",   "gift_pop 5 999 2 9020",
        "bingo_pop 26 999 1 0", "invite_pop 31 999 1 0",   "send_pop 27 999 1 0",   "wheel_pop 36 999 1 0",
        "store_pop 5 999 1 0",  "service_click 12 999 2 0", "exchange_pop 25 999 1 0"};
    EXPECT_EQ(expected, arrivedOf(expected));
}

TEST_F(LobbyLayerButtonsTest, TheFunctionButtonsLoopTheirSkeletonsBehindThem)
{
    offerEverything();
    // Makes the wheel wait for 65 seconds more, which gives it the skeleton eff_spine_a_zp2 in the
    // table below. The other skeleton is checked after the turn has come.
    user()->m_bSigninTurntableUsed = true;
    user()->m_iTurntableEndTime = kServerStart + 65;
    enter();
    struct Case {
        const char* button;
        const char* child;
        const char* skeleton;
        const char* animation;
        eng::Vec2 at;
    } cases[] = {
        {"btnCS", "btnAni", "eff_spine_a_xtb", "service", {40, 42}},
        {"btnCountGift", "btnAni", "eff_spine_a_flashsale", "animation", {40, 42}},
        {"btnExchange", "btnAni", "eff_spine_a_exchange", "exchange", {40, 42}},
        {"btnBingo", "btnAni", "eff_spine_a_bingo", "bingo", {40, 42}},
        {"btnInvite", "btnAni", "eff_spine_a_invite", "animation", {40, 42}},
        {"btnSend", "btnAni", "eff_spine_a_send", "send", {40, 42}},
        {"btnKOL", "btnAni", "eff_spine_a_invite2", "animation", {37, 28}},
        {"btnTurnTable", "turnTableAni", "eff_spine_a_zp2", "animation", {40, 42}},
    };
    // Gives null when the button or the child is absent, or when the child is not a skeleton, so a
    // single assertion covers all three.
    const auto skeletonOf = [this](const char* button, const char* child) {
        eng::Node* node = named(button);
        return node ? dynamic_cast<SkeletonAnimationExtends*>(node->getChildByName(child)) : nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SkeletonAnimationExtends* skeleton = skeletonOf(c.button, c.child);
        ASSERT_NE(nullptr, skeleton);
        EXPECT_EQ(c.skeleton, skeleton->getSkeletonData()->getName());
        // A negative z-order places the skeleton behind the button it belongs to.
        EXPECT_EQ(-1, skeleton->getLocalZOrder());
        EXPECT_EQ(c.at, skeleton->getPosition());
        ASSERT_NE(nullptr, skeleton->getCurrent(0));
        EXPECT_EQ(c.animation, skeleton->getCurrent(0)->getAnimationName());
        EXPECT_TRUE(skeleton->getCurrent(0)->getLoop());
    }
    // The waiting wheel's bitmap countdown; its own skeleton once the turn came, never two.
    ASSERT_NE(nullptr, screen->m_pTurnTableTime);
    EXPECT_FLOAT_EQ(-3, screen->m_pTurnTableTime->getAdditionalKerning());
    EXPECT_FLOAT_EQ(0.9f, screen->m_pTurnTableTime->getScale());
    EXPECT_EQ(eng::Vec2(40, 12), screen->m_pTurnTableTime->getPosition());
    user()->m_bSigninTurntableUsed = false;
    // Changing the model alone does nothing to the screen; this call reads it again and swaps the
    // wheel's skeleton.
    screen->refreshTopBtnsPosition();
    SkeletonAnimationExtends* wheel = skeletonOf("btnTurnTable", "turnTableAni");
    ASSERT_NE(nullptr, wheel);
    EXPECT_EQ("eff_spine_a_zp", wheel->getSkeletonData()->getName());
    // getChildByName stops at the first match and would hide a leftover, so the children of that
    // name are counted as well.
    EXPECT_EQ(1u, eng::test::findAll(named("btnTurnTable"), "turnTableAni").size());
    for (const char* titled : {"btnBingo", "btnInvite"})
        EXPECT_EQ("", dynamic_cast<eng::ui::Button*>(named(titled))->getTitleText()) << titled;
}

TEST_F(LobbyLayerButtonsTest, LockedTasksCarryTheLockOnTheirButton)
{
    // Registers the lock's frame name with an 8 by 8 cut of another picture, so that a lookup by
    // that name succeeds. The test looks only at whether the lock is there and where it stands.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::create("images/lobby_main/lobby_icon_mask.png", eng::Rect(0, 0, 8, 8)),
        "images/lobby_main/lobby_icon_lock.png");
    // The tasks are locked only while the required days exceed the days since registration: one
    // more locks them, an equal number already opens them.
    struct Case {
        int unlockAfter;
        bool locked;
    } cases[] = {{1, true}, {0, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockAfter);
        conf()->m_iUnlockDays = user()->GetRegDays() + c.unlockAfter;
        enter();
        eng::Node* lock = named("btnTask")->getChildByName("sprLock");
        EXPECT_EQ(c.locked, lock != nullptr);
        if (lock) {
            EXPECT_EQ(eng::Vec2(62, 37), lock->getPosition());
        }
    }
}

TEST_F(LobbyLayerButtonsTest, SendingCoinsAsksForItsInformationOncePerScreen)
{
    offerEverything();
    enter();
    ASSERT_TRUE(tap("btnSend"));
    host.step();
    // The second tap must not lead to a second request: the screen remembers in
    // m_bGoldGiftInfoSent that it has asked.
    ASSERT_TRUE(tap("btnSend"));
    host.stepSeconds(0.5);
    EXPECT_TRUE(screen->m_bGoldGiftInfoSent);
    EXPECT_TRUE(timerRunning(screen, LobbyLayer::kSendInfoTimer));
    EXPECT_TRUE(host.pumpUntil([this] { return requestsOf(68) >= 1; }));
    // One request has arrived by now. The extra half second gives a wrongly sent second one time
    // to show up before the exact count.
    host.stepSeconds(0.5);
    EXPECT_EQ(1u, requestsOf(68));
}

TEST_F(LobbyLayerButtonsTest, AWaitingWheelCountsDownToItsNextTurn)
{
    offerEverything();
    user()->m_bSigninTurntableUsed = true;
    user()->m_iTurntableEndTime = kServerStart + 65;
    enter();
    eng::Node* wheel = named("btnTurnTable");
    ASSERT_NE(nullptr, wheel);
    EXPECT_TRUE(wheel->isVisible());
    EXPECT_FALSE(wheel->getChildByName("btnTurnTableText")->isVisible());
    ASSERT_NE(nullptr, screen->m_pTurnTableTime);
    EXPECT_EQ(wheel, screen->m_pTurnTableTime->getParent());
    // Checked after the single step taken by enter(), while the countdown still reads its full 65
    // seconds.
    EXPECT_EQ(BaseFunc::secondsToTimeString(65), screen->m_pTurnTableTime->getString());
    EXPECT_TRUE(timerRunning(screen, LobbyLayer::kTurnTableTimer));

    // Its turn came: the caption again, the countdown hidden.
    user()->m_bSigninTurntableUsed = false;
    // The refresh works on the existing nodes, so the wheel pointer taken earlier stays good: the
    // caption returns and the countdown label is hidden, not removed.
    screen->refreshTopBtnsPosition();
    EXPECT_TRUE(wheel->getChildByName("btnTurnTableText")->isVisible());
    EXPECT_FALSE(screen->m_pTurnTableTime->isVisible());
    EXPECT_TRUE(wheel->isVisible());
}

TEST_F(LobbyLayerButtonsTest, CalledByCodeTheEntriesOpenAsAutomatic)
{
    enter();
    // A null sender marks a call from code. The invite windows then get argument 1 instead of 0,
    // and the third number in the logs changes: 2 instead of 1 for the invite, 1 instead of 0 for
    // the tasks.
    screen->OnClickInvite(nullptr);
    screen->OnClickKOL(nullptr);
    screen->OnClickBtnTask(nullptr);
    EXPECT_EQ((std::vector<std::string>{"LobbyInviteActLayer:1@0", "LobbyKOLInviteLayer:1@0", "LobbyDailyTaskLayer:0@300"}),
              windowsOnScreen());
    EXPECT_EQ((std::vector<std::string>{"invite_pop 31 999 2 0", "task_pop 37 999 1 0"}), behaviourLogs(2));
}

TEST_F(LobbyLayerButtonsTest, LockedTasksToastTheDaysLeft)
{
    const int regDays = user()->GetRegDays();
    std::string withThree = QZGameBaseText::GetText(595);
    // Text 595 must contain %d, since replace throws when find comes back without a position. The
    // 2 is the length of that mark.
    withThree.replace(withThree.find("%d"), 2, "3");
    struct Case {
        int unlockDays;
        std::string toast;
    } cases[] = {
        {regDays + 3, withThree},
        {regDays + 1, QZGameBaseText::GetText(600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockDays);
        conf()->m_iUnlockDays = c.unlockDays;
        enter();
        ASSERT_TRUE(tap("btnTask"));
        host.step();
        EXPECT_EQ(c.toast, lastToast());
        EXPECT_TRUE(windowsOnScreen().empty());
    }
}

TEST_F(LobbyLayerButtonsTest, TheBottomBarStepsCloserOnNarrowWindows)
{
    struct Case {
        float width;
        float step;
        float line;
    } cases[] = {{1280, 125, 98}, {1680, 140, 113}, {1920, 140, 113}};
    const char* bar[] = {"btnMail", "btnShop", "btnNotice", "btnVip", "btnDecorate", "btnTask"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        resize(c.width);
        enter();
        for (int i = 0; i < 6; ++i) {
            eng::Node* button = named(bar[i]);
            ASSERT_NE(nullptr, button) << bar[i];
            // The first button stays at 1288 and the rest follow to its left. The sixth stands at
            // 1288 - 5 * 125 = 663 in a 1280 window and at 1288 - 5 * 140 = 588 in a wide one.
            EXPECT_FLOAT_EQ(1288 - i * c.step, button->getPositionX()) << bar[i];
            if (i > 0) {
                ASSERT_NE(nullptr, button->getChildByName("sprLine")) << bar[i];
                // The line moves with the step and stays 27 short of it: 125 - 27 = 98 and 140 -
                // 27 = 113. The first button is not checked for one.
                EXPECT_FLOAT_EQ(c.line, button->getChildByName("sprLine")->getPositionX()) << bar[i];
            }
        }
    }
}

TEST_F(LobbyLayerButtonsTest, RedDotsStartAsTheModelSays)
{
    offerEverything();
    user()->m_iVoucher = 0;
    urls.spreaderCode = "SPREAD1";
    enter();
    // Built after enter(), so the expectations that ask the model see the same state as the
    // finished screen. An id of -1 is expected for btnSurvey, whose dot shows all the same.
    struct Case {
        const char* button;
        int id;
        bool shown;
    } cases[] = {
        {"btnMail", 1103, user()->IfShowMailRedPoint()},
        {"btnShop", 1107, user()->IfShowShopRedPoint()},
        {"btnNotice", 1101, false},
        {"btnDecorate", 1106, false},
        {"btnTask", 1110, false},
        {"btnSign", 1102, user()->HasSignInAward()},
        {"btnSurvey", -1, true},
        {"btnBingo", 1104, false},
        {"btnInvite", 1105, user()->IfShowInviteActRedPoint()},
        {"btnTurnTable", 1108, true},
        {"btnKOL", 1109, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QZ_CommonRedPoint* dot = redPointOf(c.button);
        ASSERT_NE(nullptr, dot);
        EXPECT_EQ(c.id, dot->GetRedPointID());
        EXPECT_EQ(c.shown, dot->IsShowRedPoint());
    }
    // The dots follow their events afterwards.
    int32_t id = 1103;
    // The event passes the id by address, and 1103 is the one btnMail's dot carries in the table
    // above. The dot reacts during the dispatch, with no step needed.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(QZ_CommonRedPoint::kShowEvent, &id);
    EXPECT_TRUE(redPointOf("btnMail")->IsShowRedPoint());
}

TEST_F(LobbyLayerButtonsTest, TheSidePanelsSlideInOnce)
{
    enter();
    EXPECT_EQ(nullptr, screen->m_pSmallRank) << "no VIP ranks yet";
    screen->ShowSmallRank(true);
    ASSERT_NE(nullptr, screen->m_pSmallRank);
    eng::Node* rank = screen->m_pSmallRank;
    // Read before any step, so this is the starting place left of the edge; 0.2 seconds later the
    // panel has moved 184 to the right.
    EXPECT_EQ(eng::Vec2(-92, 0), rank->getPosition());
    host.stepSeconds(0.2);
    EXPECT_EQ(eng::Vec2(92, 0), rank->getPosition());
    EXPECT_EQ(1, static_cast<WindowPlaceholder*>(rank)->m_iArg);
    screen->ShowSmallRank(true);
    screen->ShowSmallRank(false);
    EXPECT_EQ(rank, screen->m_pSmallRank);
    // Two further calls keep the same panel, and between them they ask for just one refresh.
    EXPECT_EQ(std::vector<eng::Node*>{rank}, refreshed);

    // The screen was built at another width, but the chat's place is worked out when ShowSmallChat
    // is called, so resizing here is early enough.
    resize(1280);
    screen->ShowSmallChat(1.0f / 6);
    ASSERT_NE(nullptr, screen->m_pSmallChat);
    eng::Node* chat = screen->m_pSmallChat;
    EXPECT_EQ(eng::Vec2(-1535, 130), chat->getPosition()) << "left of a 1280 window";
    host.stepSeconds(0.1);
    EXPECT_EQ(eng::Vec2(-1535, 130), chat->getPosition()) << "it waits 1/6 s";
    // 0.4 seconds have passed in all, the first 1/6 of them waiting. The slide is over by then:
    // -1535 + 315 = -1220.
    host.stepSeconds(0.3);
    EXPECT_EQ(eng::Vec2(-1220, 130), chat->getPosition());
    screen->ShowSmallChat(0);
    EXPECT_EQ(chat, screen->m_pSmallChat);

    ASSERT_NE(nullptr, screen->m_pBigPrizeBull);
    EXPECT_FLOAT_EQ(-215, screen->m_pBigPrizeBull->getPositionY());
}

TEST_F(LobbyLayerButtonsTest, TheSmallChatStartsJustOffTheLeftEdgeOfTheWindow)
{
    // The start is minus the width minus 255, with the width counted up to 1680: 1280 gives -1535,
    // 1400 gives -1655 and 1920 gives -(1680 + 255) = -1935. The panel stands at height 130 in the
    // 1280 window and at 40 in the two wider ones.
    struct Case {
        float width;
        eng::Vec2 start;
    } cases[] = {{1280, {-1535, 130}}, {1400, {-1655, 40}}, {1920, {-1935, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        resize(c.width);
        enter();
        screen->ShowSmallChat(0);
        ASSERT_NE(nullptr, screen->m_pSmallChat);
        EXPECT_EQ(c.start, screen->m_pSmallChat->getPosition());
        host.stepSeconds(0.2);
        // The slide covers 315 at every width, so the 1400 window ends at -1655 + 315 = -1340.
        EXPECT_EQ(c.start + eng::Vec2(315, 0), screen->m_pSmallChat->getPosition());
    }
}

TEST_F(LobbyLayerButtonsTest, TheSmallLeaderboardComesWithTheScreenWhenItsRanksAreThere)
{
    // The ranks alone are not enough; switch 1 has to be on as well. The second enter() is there
    // because the panel is expected straight from building a screen.
    DataModel::getInstance()->m_vcVipRank.resize(3);
    enter();
    EXPECT_EQ(nullptr, screen->m_pSmallRank) << "switch 1 is off";
    conf()->SetGameConfFlag(1, true);
    enter();
    EXPECT_NE(nullptr, screen->m_pSmallRank);
}

TEST_F(LobbyLayerButtonsTest, TheMenuOpensWhenForced)
{
    enter();
    ASSERT_NE(nullptr, screen->m_pMoreFun);
    EXPECT_EQ(eng::Vec2(-3, 65), screen->m_pMoreFun->getPosition());
    screen->ForceShowMenu();
    // Gives the menu time to open before its state is read.
    host.stepSeconds(0.5);
    EXPECT_TRUE(screen->m_pMoreFun->IsMenuShown());
}

TEST_F(LobbyLayerButtonsTest, TheCoinBurstFliesToItsCounterUnderTheMask)
{
    // Narrow windows shift the target by half of what they lack to 1680, which is 200 at 1280:
    // kind 2 goes from -5 to -205. Kind 3 has the same offset as kind 1 but flies without the
    // mask.
    struct Case {
        float width;
        int kind;
        eng::Vec2 offset;
        bool maskWhileFlying;
    } cases[] = {
        {1680, 0, {-31, 0}, true}, {1280, 1, {169, 0}, true},  {1920, 2, {-5, -4}, true},
        {1280, 2, {-205, -4}, true}, {1280, 3, {169, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " kind " + std::to_string(c.kind));
        resize(c.width);
        enter();
        screen->showExplodeCoinEffect(5000, false, c.kind, eng::Vec2(200, 200), eng::Vec2(100, 660));
        LobbyExplodeCoinLayer* burst = burstOnScene();
        ASSERT_NE(nullptr, burst);
        // Keeps the burst alive after it leaves the scene, because the wait below reads its parent
        // until that becomes null.
        const eng::RefPtr<LobbyExplodeCoinLayer> held(burst);
        EXPECT_EQ(300, burst->getLocalZOrder());
        EXPECT_EQ(5000, burst->m_lAmount);
        EXPECT_EQ(c.kind, burst->m_iKind);
        EXPECT_EQ(c.offset, burst->m_ptMoveOffset);
        EXPECT_EQ(c.maskWhileFlying, screen->GetMaskLayout()->isVisible());
        EXPECT_TRUE(host.runUntil([&] { return burst->getParent() == nullptr; }, 600));
        EXPECT_FALSE(screen->GetMaskLayout()->isVisible()) << "the mask goes with the burst";
    }
}

TEST_F(LobbyLayerButtonsTest, AChainedCoinBurstLeavesTheMaskToTheChain)
{
    enter();
    screen->showExplodeCoinEffect(10, true, 0, eng::Vec2(), eng::Vec2());
    LobbyExplodeCoinLayer* burst = burstOnScene();
    ASSERT_NE(nullptr, burst);
    EXPECT_TRUE(burst->m_bContinueChain);
    EXPECT_TRUE(screen->GetMaskLayout()->isVisible());
    // With no finish callback the burst does not lift the mask by itself, unlike the unchained
    // bursts above; m_bContinueChain hands that on to the chain.
    EXPECT_FALSE(burst->m_finishCallback);
}

TEST_F(LobbyLayerButtonsTest, ACoinBurstOutlivingTheScreenTouchesNothingOfIt)
{
    enter();
    screen->showExplodeCoinEffect(10, false, 1, eng::Vec2(), eng::Vec2());
    LobbyExplodeCoinLayer* burst = burstOnScene();
    ASSERT_NE(nullptr, burst);
    const eng::RefPtr<LobbyExplodeCoinLayer> held(burst);
    // Destroys the screen while the burst flies on as a child of the scene. Running it to its end
    // then exercises whatever it does on finishing, with no lobby left to reach.
    screen->removeFromParent();
    // Keeps the fixture's destructor from calling removeFromParent on the destroyed screen.
    screen = nullptr;
    EXPECT_TRUE(host.runUntil([&] { return burst->getParent() == nullptr; }, 600));
}

} // namespace
