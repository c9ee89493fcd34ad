#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextBMFont.h"
#include "framework/TKResourceManage.h"
#include "lobby/activities/LobbyDailySignLayer.h"
#include "lobby/activities/LobbyGetRewardLayer.h"
#include "lobby/activities/LobbyTaskRegistration.h"
#include "lobby/shell/LobbyExplodeCoinLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Recorders.h"
#include "support/ReplyBytes.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace {

using eng::test::WebApiBackEnd;

QZPropInfo Reward(int id, long long amount)
{
    QZPropInfo reward;
    reward.m_iPropId = id;
    reward.m_lPropNum = amount;
    return reward;
}

using eng::test::i32;

constexpr int kPairCount = INT_MIN;

// A sign-in reply: result 0, the day, the count (that of the pairs unless given) and the pairs
// (kind, amount).
std::string signReply(int day, const std::vector<std::pair<int, int>>& pairs, int count = kPairCount)
{
    std::string reply = i32(0) + i32(day) + i32(count == kPairCount ? static_cast<int>(pairs.size()) : count);
    for (const auto& [kind, amount] : pairs)
        reply += i32(kind) + i32(amount);
    return reply;
}

std::string money(long long coins) { return BaseFunc::GetMoneyString(coins, 0, false, ','); }

std::string animationOf(eng::Node* node)
{
    auto* skeleton = dynamic_cast<SkeletonAnimationExtends*>(node);
    return skeleton && skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimationName() : "<none>";
}

// The sign-in window opened by the lobby's pop-up chain or its button, with the real slots of
// its folder and the reward pop-ups recorded.
class LobbyDailySignLayerTest : public lobbytest::LobbyPopupFixture {
protected:
    static constexpr long long kCoins = 10000;

    LobbyDailySignLayerTest()
    {
        RegisterLobbyTaskWindows();
        UserInfoModel* model = user();
        model->m_lCoins = kCoins;
        model->m_vcSignInReward = {Reward(1, 1000),     Reward(1, 2000), Reward(301, 1), Reward(1, 20000000),
                                   Reward(1, 5000),     Reward(1, 6000), Reward(1, 100000)};
        setWeek(2, {1});
        model->m_iNextSignInTime = kServerStart + 3600;
        GameConfModel::getInstance()->SetGameConfFlag(9, true);
    }
    // The window leaves (and logs its close) while the web API client of this test still exists.
    ~LobbyDailySignLayerTest() override
    {
        if (lobby)
            lobby->removeFromParent();
    }
    static UserInfoModel* user() { return UserInfoModel::getInstance(); }
    // Today is `day`; the listed days are collected.
    static void setWeek(int day, const std::vector<int>& collected)
    {
        user()->m_iSignInDay = day;
        for (int d = 1; d <= 7; ++d)
            user()->m_iSignInState[d - 1] = 0;
        for (int d : collected)
            user()->m_iSignInState[d - 1] = 1;
    }
    static std::vector<int> flags() { return std::vector<int>(user()->m_iSignInState, user()->m_iSignInState + 7); }

    // The lobby's chain opens the window 0.8333 s after the screen entered; its boxes follow 0.1 s later.
    LobbyDailySignLayer* openFromChain()
    {
        enterLobby();
        host.stepSeconds(0.9);
        LobbyDailySignLayer* window = shown();
        host.stepSeconds(0.15);
        return window;
    }
    LobbyDailySignLayer* openFromButton()
    {
        if (!lobby) {
            enterLobby();
            host.step();
            lobby->KillTimer(LobbyLayer::kChainTimer);
            lobby->ShowMaskLayout(false);
        }
        logic()->showSignLayer(false);
        host.stepSeconds(0.15);
        return shown();
    }
    LobbyDailySignLayer* shown() const
    {
        if (!lobby)
            return nullptr;
        for (eng::Node* child : lobby->getChildren())
            if (auto* window = dynamic_cast<LobbyDailySignLayer*>(child))
                if (window->isRunning())
                    return window;
        return nullptr;
    }
    static eng::Node* dayNode(LobbyDailySignLayer* window, int index)
    {
        return window->getRootNode()->getChildByName("imgCenter")->getChildByName("nodeAward" + std::to_string(index));
    }
    static bool stamped(eng::Node* node) { return node && node->getChildByName("AniGet") != nullptr; }
    static std::vector<bool> enabled(LobbyDailySignLayer* window)
    {
        std::vector<bool> states;
        for (eng::ui::Button* button : window->m_vcGetButtons)
            states.push_back(button && button->isEnabled());
        return states;
    }
    static std::string pot(LobbyDailySignLayer* window)
    {
        return window->m_pPotLabel ? window->m_pPotLabel->getString() : "<no label>";
    }
    bool collect(LobbyDailySignLayer* window, int index)
    {
        const bool taken = host.click(window->m_vcGetButtons[index]);
        host.step();
        return taken;
    }
    std::vector<WebApiBackEnd::Request> signRequests() const
    {
        std::vector<WebApiBackEnd::Request> list;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == 51)
                list.push_back(request);
        return list;
    }
    // Waits until the window has taken its reply (the clock stands still meanwhile).
    bool replyArrives(LobbyDailySignLayer* window)
    {
        return host.pumpUntil([window] { return window->m_bRewardArrived; });
    }
    // Waits until the reply has reached the window, whatever it did with it.
    bool replyHandled()
    {
        return host.pumpUntil([this] { return !shown() || !shown()->IsRequestPending(); });
    }
    LobbyExplodeCoinLayer* burst() const
    {
        for (eng::Node* child : scene()->getChildren())
            if (auto* coins = dynamic_cast<LobbyExplodeCoinLayer*>(child))
                return coins;
        return nullptr;
    }
};

TEST_F(LobbyDailySignLayerTest, TheChainsWindowLaysOutTheWeek)
{
    setWeek(4, {1, 3});
    LobbyDailySignLayer* window = openFromChain();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(300, window->getLocalZOrder());
    EXPECT_TRUE(window->m_bNotifyLobbyOnClose);
    EXPECT_EQ((std::vector<std::string>{"signin_pop 21 999 1 0"}), behaviourLogs(1));

    const std::vector<std::string> states = {"D1_appear2", "D2_appear3", "D3_appear2", "D4_appear", "D5_appear3",
                                             "D6_appear3"};
    const std::vector<bool> stamps = {true, false, true, false, false, false};
    ASSERT_EQ(6u, window->m_vcDayAnis.size());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(states[i], animationOf(window->m_vcDayAnis[i]));
        EXPECT_EQ(stamps[i], stamped(dayNode(window, i)));
    }
    EXPECT_EQ((std::vector<bool>{false, false, false, true, false, false, false}), enabled(window));
    EXPECT_EQ("appear", animationOf(window->m_pBoxAni));
    host.stepSeconds(0.5);
    EXPECT_EQ("D4_idle", animationOf(window->m_vcDayAnis[3]));
    EXPECT_EQ("idle", animationOf(window->m_pBoxAni)) << "day 7 is not today";
    EXPECT_EQ(money(101000), pot(window)) << "collected coins and day 7's own";
    EXPECT_EQ("01:00:00", window->m_pTimeText->getString());
    host.stepSeconds(1);
    EXPECT_EQ("00:59:59", window->m_pTimeText->getString());
}

// Coin piles sit 45 points low, those of days 4 and 5 also 8 points left; other rewards only low.
TEST_F(LobbyDailySignLayerTest, RewardPicturesSitOnTheirBoxes)
{
    user()->m_vcSignInReward[4] = Reward(301, 1);
    LobbyDailySignLayer* window = openFromButton();
    ASSERT_NE(nullptr, window);
    const struct {
        int index;
        eng::Vec2 at;
        float scale;
    } cases[] = {{0, {0, -45}, 1.0f}, {2, {0, -45}, 1.0f}, {3, {-8, -45}, 0.9f}, {4, {0, -45}, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        eng::Node* picture = eng::test::findOne(window->m_vcDayAnis[c.index], "dayReward");
        ASSERT_NE(nullptr, picture);
        EXPECT_EQ(c.at, picture->getPosition());
        EXPECT_EQ(eng::Vec2(0.5f, 0), picture->getAnchorPoint());
        EXPECT_FLOAT_EQ(c.scale, picture->getScale());
    }
}

// The shop's sheet of coin piles is held by the window while it is on screen and let go when
// it leaves.
TEST_F(LobbyDailySignLayerTest, TheWindowHoldsTheShopSheetWhileOnScreen)
{
    const std::string sheet = "images/lobby_shop.plist";
    TKResourceManage* manage = TKResourceManage::sharedResourceManage();
    const int before = manage->GetPlistUsers(sheet);
    LobbyDailySignLayer* window = openFromButton();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(before + 1, manage->GetPlistUsers(sheet));
    const std::vector<std::string>& held = window->GetPlistList();
    EXPECT_EQ(1, std::count(held.begin(), held.end(), sheet));
    ASSERT_TRUE(host.click(window->m_pCloseButton));
    host.stepSeconds(0.3);
    ASSERT_EQ(nullptr, shown());
    EXPECT_EQ(before, manage->GetPlistUsers(sheet));
}

// Collecting day 2 from the chain: one request of the head alone, the trail into the day-7
// box, the credit, the reward pop-up, the coin burst, and the chain's next window. The reply
// comes while the trail flies, or only after it landed (then the screen is blocked).
TEST_F(LobbyDailySignLayerTest, TodaysBoxGoesFromTheTrailAndReplyToThePopUpBurstAndNextWindow)
{
    for (const bool replyFirst : {true, false}) {
        SCOPED_TRACE(replyFirst ? "reply before landing" : "reply after landing");
        setWeek(2, {1});
        user()->m_lCoins = kCoins;
        user()->m_vcSigninRewardType = {1, 2};
        user()->m_bSigninTurntableUsed = false;
        GameConfModel::getInstance()->SetGameConfFlag(7, true);
        std::fill(std::begin(LobbyLayer::m_iIFLobbyEventAuto), std::end(LobbyLayer::m_iIFLobbyEventAuto), 0);
        rewards.clear();
        if (lobby) {
            lobby->removeFromParent();
            lobby->release();
            lobby = nullptr;
        }
        const std::size_t sentBefore = signRequests().size();
        eng::test::CustomEventRecorder events({"Event_Hide_Redpoint", "onLayerToLogicFixUserInfo"}, true);
        eng::test::LogRecorder log;
        backEnd.queueAnswer(51, signReply(2, {{1, 2000}, {2, 30}}), replyFirst ? "" : "sign");

        LobbyDailySignLayer* window = openFromChain();
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(collect(window, 1));
        EXPECT_FALSE(window->m_vcGetButtons[1]->isEnabled()) << "the tapped button is off";
        collect(window, 1);
        ASSERT_TRUE(host.pumpUntil([&] { return signRequests().size() > sentBefore; }));
        ASSERT_EQ(sentBefore + 1, signRequests().size());
        const WebApiBackEnd::Request request = signRequests().back();
        EXPECT_TRUE(request.headOk && request.signatureOk);
        EXPECT_EQ(148u, request.record.size()) << "the head and nothing else";
        EXPECT_EQ("D2_Click", animationOf(window->m_vcDayAnis[1]));
        eng::Node* trail = window->getRootNode()->getChildByName("imgCenter")->getChildByName("signTrail");
        ASSERT_NE(nullptr, trail);
        EXPECT_GT(-300, trail->getPositionX()) << "on its way from day 2's box";
        EXPECT_FALSE(window->m_pCloseButton->isEnabled());

        if (replyFirst) {
            ASSERT_TRUE(replyArrives(window));
            EXPECT_EQ(kCoins + 2000, user()->m_lCoins);
            EXPECT_TRUE(rewards.empty()) << "the pop-up waits for the landing";
        } else {
            ASSERT_TRUE(backEnd.waitUntilHeld("sign"));
        }
        host.stepSeconds(2.0 / 3.0);
        EXPECT_EQ(eng::Vec2(-33, 100), trail->getPosition());
        EXPECT_EQ("hit", animationOf(window->m_pBoxAni));
        EXPECT_EQ(money(103000), pot(window)) << "day 2's coins join the pot on landing";
        EXPECT_TRUE(stamped(dayNode(window, 1)));
        EXPECT_EQ(!replyFirst, BaseFunc::getInstance()->IsBlocking());
        host.stepSeconds(5.0 / 6.0);
        EXPECT_FALSE(window->m_bFlying);
        if (!replyFirst) {
            EXPECT_TRUE(rewards.empty());
            EXPECT_EQ(kCoins, user()->m_lCoins);
            backEnd.release("sign");
            ASSERT_TRUE(replyArrives(window));
            EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        }

        ASSERT_EQ(1u, rewards.size());
        EXPECT_EQ(lobby, rewards[0].parent);
        EXPECT_EQ(0, rewards[0].reward.kind);
        EXPECT_EQ(2000, rewards[0].reward.coins);
        EXPECT_EQ(3, rewards[0].reward.option);
        EXPECT_EQ(300, rewards[0].reward.zOrder);
        EXPECT_EQ(kCoins + 2000, user()->m_lCoins) << "only kind 1 is coins";
        EXPECT_EQ((std::vector<int>{1, 1, 0, 0, 0, 0, 0}), flags());
        EXPECT_EQ(std::vector<int>{1102}, events.intsOf("Event_Hide_Redpoint"));
        EXPECT_EQ(1, events.count("onLayerToLogicFixUserInfo"));
        EXPECT_FALSE(window->m_bNotifyLobbyOnClose);

        host.stepSeconds(0.2);
        EXPECT_EQ(nullptr, shown()) << "days 1 to 6 with coins close at once";
        EXPECT_EQ(0, log.count("CallBackLobbyEvent=0")) << "its close does not go on with the chain";
        ASSERT_TRUE(rewards[0].reward.closed);
        rewards[0].reward.closed();
        LobbyExplodeCoinLayer* coins = burst();
        ASSERT_NE(nullptr, coins);
        EXPECT_EQ(2000, coins->m_lAmount);
        EXPECT_TRUE(coins->m_bContinueChain);
        ASSERT_TRUE(host.runUntil([this] { return burst() == nullptr; }, 600));
        host.stepSeconds(0.2);
        EXPECT_EQ(1, log.count("CallBackLobbyEvent=0"));
        EXPECT_NE(nullptr, child(lobby, "LobbyTurnTableMainWin")) << "the chain goes on after the burst";
        const std::vector<std::string> logs = behaviourLogs(sentBefore == 0 ? 3 : 6);
        EXPECT_NE(logs.end(), std::find(logs.begin(), logs.end(), "sighin_collect 21 999 2 2000"));
        EXPECT_NE(logs.end(), std::find(logs.begin(), logs.end(), "signin_pop 21 999 0 0"));
        EXPECT_GE(logic()->m_iLastSignShowTime, kServerStart);
    }
}

// Day 7: no trail; the pop-up at once; after it the come-back-tomorrow overlay, then the
// burst and the close when the day brought coins; without coins the window stays.
TEST_F(LobbyDailySignLayerTest, DaySevenShowsThePotThePopUpAndTheOverlay)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> pairs;
        long long shownAmount;
        int option;
        bool closes;
    };
    const Case cases[] = {
        {"coins", {{1, 100000}}, 100000, 3, true},
        {"a prop only", {{301, 2}, {302, 1}}, 3, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWeek(7, {1, 2, 3, 5, 6});
        user()->m_lCoins = kCoins;
        rewards.clear();
        LobbyDailySignLayer* window = openFromButton();
        ASSERT_NE(nullptr, window);
        host.stepSeconds(0.5);
        EXPECT_EQ("show", animationOf(window->m_pBoxAni));
        EXPECT_EQ(money(1000 + 2000 + 5000 + 6000 + 100000), pot(window)) << "day 3 is a prop, day 4 was missed";
        EXPECT_EQ((std::vector<bool>{false, false, false, false, false, false, true}), enabled(window));

        backEnd.queueAnswer(51, signReply(7, c.pairs));
        ASSERT_TRUE(collect(window, 6));
        EXPECT_EQ("Click", animationOf(window->m_pBoxAni));
        EXPECT_TRUE(stamped(window->m_pBoxAni));
        EXPECT_EQ(nullptr, window->getRootNode()->getChildByName("imgCenter")->getChildByName("signTrail"));
        ASSERT_TRUE(replyArrives(window));
        ASSERT_EQ(1u, rewards.size());
        EXPECT_EQ(c.shownAmount, rewards[0].reward.coins);
        EXPECT_EQ(c.option, rewards[0].reward.option);
        EXPECT_EQ(1, user()->m_iSignInState[6]);
        host.stepSeconds(0.5);
        ASSERT_EQ(window, shown()) << "open while the pop-up shows";

        ASSERT_TRUE(rewards[0].reward.closed);
        rewards[0].reward.closed();
        eng::Node* overlay = window->getChildByName("tomorrowTip");
        ASSERT_NE(nullptr, overlay);
        EXPECT_EQ(30, overlay->getLocalZOrder());
        host.stepSeconds(1.0 / 6.0);
        EXPECT_EQ(150, overlay->getOpacity());
        host.stepSeconds(1.0);
        EXPECT_EQ(c.closes, burst() != nullptr);
        host.stepSeconds(0.6);
        EXPECT_EQ(nullptr, window->getChildByName("tomorrowTip"));
        EXPECT_EQ(c.closes, shown() == nullptr);
        if (shown())
            shown()->CloseLayer(false);
        host.runUntil([this] { return burst() == nullptr; }, 600);
        host.step();
    }
}

// A collection without coins: the placeholder picture and the other rewards' sum, no close
// callback, the window stays, and closing it later does not go on with the chain.
TEST_F(LobbyDailySignLayerTest, ACollectionWithoutCoinsLeavesTheWindowOpenAndTheChainAlone)
{
    eng::test::LogRecorder log;
    setWeek(3, {1, 2});
    LobbyDailySignLayer* window = openFromChain();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(window->m_bNotifyLobbyOnClose);
    backEnd.queueAnswer(51, signReply(3, {{301, 1}, {2, 40}}));
    ASSERT_TRUE(collect(window, 2));
    ASSERT_TRUE(replyArrives(window));
    host.stepSeconds(1.6);
    ASSERT_EQ(1u, rewards.size());
    EXPECT_EQ(41, rewards[0].reward.coins);
    EXPECT_EQ(-1, rewards[0].reward.option);
    EXPECT_FALSE(rewards[0].reward.closed);
    EXPECT_EQ(money(103000), pot(window)) << "no coins, the pot stays";
    EXPECT_EQ(kCoins, user()->m_lCoins);
    EXPECT_EQ(window, shown());
    EXPECT_TRUE(window->m_pCloseButton->isEnabled());
    ASSERT_TRUE(host.click(window->m_pCloseButton));
    host.stepSeconds(0.3);
    EXPECT_EQ(nullptr, shown());
    EXPECT_EQ(0, log.count("CallBackLobbyEvent=0"));
}

// A refused reply, a transport failure, a short reply, a day outside 1 to 7 and no reply in
// 5 s close the window and change nothing.
TEST_F(LobbyDailySignLayerTest, FailedCollectionsCloseTheWindowWithNothingChanged)
{
    struct Case {
        const char* name;
        std::function<void(WebApiBackEnd&)> answer;
        const char* toast; // null: any
    };
    const std::vector<Case> cases = {
        {"refused", [](WebApiBackEnd& b) { b.queueResult(51, 5, std::string("busy") + '\0'); }, "busy Code[5]"},
        {"transport failure", [](WebApiBackEnd& b) { b.queueFailure(51); }, nullptr},
        {"short reply", [](WebApiBackEnd& b) { b.queueAnswer(51, i32(0) + i32(2)); }, nullptr},
        {"day 8", [](WebApiBackEnd& b) { b.queueAnswer(51, signReply(8, {{1, 500}})); }, nullptr},
        {"day 0", [](WebApiBackEnd& b) { b.queueAnswer(51, signReply(0, {{1, 500}})); }, nullptr},
        {"an amount below zero", [](WebApiBackEnd& b) { b.queueAnswer(51, signReply(2, {{1, 500}, {1, -9000}})); },
         nullptr},
        {"no reply", [](WebApiBackEnd& b) { b.queueAnswer(51, signReply(2, {{1, 500}}), "late"); },
         "Request time out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWeek(2, {1});
        user()->m_lCoins = kCoins;
        rewards.clear();
        LobbyToast::destroyInstance();
        c.answer(backEnd);
        LobbyDailySignLayer* window = openFromButton();
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(collect(window, 1));
        if (std::string(c.name) == "no reply") {
            ASSERT_TRUE(backEnd.waitUntilHeld("late"));
            host.stepSeconds(5.1);
            backEnd.release("late");
        } else {
            ASSERT_TRUE(replyHandled());
        }
        host.stepSeconds(2);
        EXPECT_EQ(nullptr, shown());
        EXPECT_EQ(kCoins, user()->m_lCoins);
        EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0, 0, 0}), flags());
        EXPECT_TRUE(rewards.empty());
        if (c.toast) {
            EXPECT_EQ(c.toast, lastToast());
        }
        if (std::string(c.name) == "transport failure") {
            EXPECT_EQ(0u, lastToast().find("Network error code[")) << lastToast();
        }
    }
}

// The kept copy holds the pairs that the reply carries, at most 128.
TEST_F(LobbyDailySignLayerTest, ThePairsAreReadWithinTheReplyAndItsRoom)
{
    struct Case {
        const char* name;
        int count;
        int present;
        int kept;
    };
    const Case cases[] = {
        {"count above the pairs", 200, 3, 3},
        {"more than the room", 300, 130, 128},
        {"negative count", -4, 2, 0},
        {"as many as announced", 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setWeek(2, {1});
        user()->m_lCoins = kCoins;
        rewards.clear();
        std::vector<std::pair<int, int>> pairs(static_cast<std::size_t>(c.present), {1, 10});
        backEnd.queueAnswer(51, signReply(2, pairs, c.count));
        LobbyDailySignLayer* window = openFromButton();
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(collect(window, 1));
        ASSERT_TRUE(replyArrives(window));
        EXPECT_EQ(c.kept, window->m_stSignInRes.iCount);
        EXPECT_EQ(kCoins + 10 * c.kept, user()->m_lCoins);
        host.stepSeconds(1.6);
        ASSERT_EQ(1u, rewards.size());
        EXPECT_EQ(10 * c.kept, rewards[0].reward.coins);
        if (shown())
            shown()->CloseLayer(false);
        host.step(2);
    }
}

// Midnight while the window is open: a missed box, the next day's box, the red point; after
// day 7 the week starts again.
TEST_F(LobbyDailySignLayerTest, MidnightTurnsTheDayAndAfterDaySevenTheWeek)
{
    struct Case {
        int day;
        std::vector<int> collected;
        int newDay;
        std::vector<int> flags;
        std::vector<bool> buttons;
    };
    const Case cases[] = {
        {3, {1, 2}, 4, {1, 1, 0, 0, 0, 0, 0}, {false, false, false, true, false, false, false}},
        {6, {1, 2, 3, 4, 5, 6}, 7, {1, 1, 1, 1, 1, 1, 0}, {false, false, false, false, false, false, true}},
        {7, {1, 2, 3, 4, 5, 6}, 1, {0, 0, 0, 0, 0, 0, 0}, {true, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        setWeek(c.day, c.collected);
        user()->m_iNextSignInTime = BaseFunc::getInstance()->GetCurrentServerTime() + 2;
        eng::test::CustomEventRecorder events({"Event_Show_Redpoint"}, true);
        LobbyDailySignLayer* window = openFromButton();
        ASSERT_NE(nullptr, window);
        const int left = window->m_iLeftSeconds;
        ASSERT_LE(1, left);
        host.stepSeconds(left - 1);
        EXPECT_EQ("00:00:01", window->m_pTimeText->getString());
        EXPECT_EQ(c.day, user()->m_iSignInDay);
        host.stepSeconds(1);
        EXPECT_EQ("24:00:00", window->m_pTimeText->getString());
        EXPECT_EQ(c.newDay, user()->m_iSignInDay);
        EXPECT_EQ(c.flags, flags());
        EXPECT_EQ(c.buttons, enabled(window));
        EXPECT_EQ(BaseFunc::getInstance()->GetCurrentServerTime() + 86400, user()->m_iNextSignInTime);
        EXPECT_EQ(std::vector<int>{1102}, events.intsOf("Event_Show_Redpoint"));
        if (c.day == 3) {
            EXPECT_EQ("D3_appear3", animationOf(window->m_vcDayAnis[2])) << "missed";
        }
        if (c.newDay == 7) {
            EXPECT_EQ("show", animationOf(window->m_pBoxAni));
        }
        if (c.day == 7) {
            for (int i = 0; i < 6; ++i)
                EXPECT_FALSE(stamped(dayNode(window, i))) << i;
            EXPECT_EQ("D1_appear", animationOf(window->m_vcDayAnis[0]));
            EXPECT_EQ("D2_appear2", animationOf(window->m_vcDayAnis[1]));
            EXPECT_EQ(money(100000), pot(window)) << "day 7's own reward";
        }
        window->CloseLayer(false);
        host.step(2);
    }
}

TEST_F(LobbyDailySignLayerTest, ThePotAndTheCountdownHoldAtTheEndsOfTheirType)
{
    user()->m_vcSignInReward = {Reward(1, LLONG_MAX), Reward(1, LLONG_MAX), Reward(301, 1), Reward(1, 5),
                                Reward(1, 5),         Reward(1, 5),         Reward(1, LLONG_MAX)};
    setWeek(3, {1, 2});
    user()->m_iNextSignInTime = INT_MIN;
    LobbyDailySignLayer* window = openFromButton();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(LLONG_MAX, window->m_llPotCoins) << "two collected days and day 7";
    EXPECT_EQ(money(LLONG_MAX), pot(window));
    EXPECT_EQ(INT_MIN, window->m_iLeftSeconds) << "a next day long past";
    EXPECT_EQ("00:00:00", window->m_pTimeText->getString());
    host.stepSeconds(1);
    EXPECT_EQ("24:00:00", window->m_pTimeText->getString()) << "the day turns at the next second";
    EXPECT_EQ(4, user()->m_iSignInDay);
    window->CloseLayer(false);
    host.step(2);
}

// The same collection with the real reward pop-up: a tap closes it, the burst plays, and the
// chain's next window follows.
TEST_F(LobbyDailySignLayerTest, TheRealPopUpsCloseStartsTheBurstAndTheChainGoesOn)
{
    LobbyServices::Get().showReward = &LobbyGetRewardLayer::Show;
    user()->m_vcSigninRewardType = {1, 2};
    GameConfModel::getInstance()->SetGameConfFlag(7, true);
    eng::test::LogRecorder log;
    backEnd.queueAnswer(51, signReply(2, {{1, 2000}}));
    LobbyDailySignLayer* window = openFromChain();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(collect(window, 1));
    ASSERT_TRUE(replyArrives(window));
    host.stepSeconds(1.8);
    LobbyGetRewardLayer* popUp = nullptr;
    for (eng::Node* child : lobby->getChildren())
        if (auto* found = dynamic_cast<LobbyGetRewardLayer*>(child))
            popUp = found;
    ASSERT_NE(nullptr, popUp);
    EXPECT_EQ(300, popUp->getLocalZOrder());
    EXPECT_EQ(2000, popUp->m_llRewardCoins);
    EXPECT_EQ(3, popUp->m_iCoinIconIndex);
    EXPECT_EQ(nullptr, shown());
    host.stepSeconds(2);
    ASSERT_TRUE(host.click(popUp->GetSplash()));
    ASSERT_TRUE(host.runUntil([this] { return burst() != nullptr; }, 120));
    ASSERT_TRUE(host.runUntil([this] { return burst() == nullptr; }, 600));
    host.stepSeconds(0.2);
    EXPECT_EQ(1, log.count("CallBackLobbyEvent=0"));
    EXPECT_NE(nullptr, child(lobby, "LobbyTurnTableMainWin"));
}

} // namespace
