#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/QZOsApiAndroid.h"
#include "backend/WebViewMgr.h"
#include "framework/BaseFunc.h"
#include "engine/base/Clock.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseLogicServices.h"
#include "lobby/LobbyServices.h"
#include "lobby/shop/BaseRechargeLayer.h"
#include "lobby/shop/LobbyThirdPayLayer.h"
#include "lobby/shop/QZGooglePay.h"
#include "platform/CommonSdkFake.h"
#include "support/FileFixtures.h"
#include "support/PlatformRecorders.h"
#include "support/Recorders.h"
#include "support/ReplyBytes.h"
#include "support/SheetFrames.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using platform::FakeGoogleBilling;
using platform::GoogleBillingAnswer;
using Stage = BaseRechargeLayer::Stage;

// A selling window as small as the base allows: credits a coins entry above the user's coins.
class SellingWindow : public BaseRechargeLayer {
public:
    SellingWindow() { init(); }
    const char* GetLogClassName() const override { return "SellingWindow"; }

    bool CallbackRechargeSuccess(RefreshInfullRes* res, bool totalChanged) override
    {
        states.push_back(*res);
        changed.push_back(totalChanged);
        for (const RefreshInfullEntry& entry : res->entries) {
            const long long coins = std::atoll(entry.num);
            if (entry.iPropType == 1 && coins > UserInfoModel::getInstance()->m_lCoins) {
                UserInfoModel::getInstance()->m_lCoins = coins;
                ++credits;
                return true;
            }
        }
        return false;
    }
    void FinishRecharge(int code) override
    {
        BaseRechargeLayer::FinishRecharge(code);
        codes.push_back(code);
    }

    std::vector<RefreshInfullRes> states;
    std::vector<bool> changed;
    std::vector<int> codes;
    int credits = 0;
};

using eng::test::i32;
using eng::test::field;

std::string orderReply(const std::string& orderId, const std::string& address)
{
    return i32(0) + field(orderId, 64) + field(address, 256) + i32(3) + "abc";
}

struct Entry {
    int type;
    std::string num;
};
std::string orderState(int vipExp, const std::vector<Entry>& entries, unsigned doubleFlag = 0)
{
    std::string reply = i32(0) + i32(vipExp) + i32(7) + i32(static_cast<int>(entries.size()));
    for (const Entry& entry : entries)
        reply += i32(entry.type) + field(entry.num, 20);
    return reply + i32(static_cast<int>(doubleFlag));
}

class BaseRechargeLayerTest : public lobbytest::LobbyWindowFixture {
protected:
    BaseRechargeLayerTest()
    {
        android()->StartEngineScheduler();
        eng::test::addLobbySheets(); // the pay tabs and channel buttons
        for (int channel : {201, 202}) {
            ThirdPayChannel offered;
            offered.iChannelID = channel;
            offered.iPayType = 2;
            DataModel::getInstance()->m_mapPayChannels[2].push_back(offered);
            eng::test::addSheetFrame("vexa_charge_logo_" + std::to_string(channel) + ".png", eng::Size(200, 60));
        }
        GameConfModel* conf = GameConfModel::getInstance();
        for (int level = 0; level <= 2; ++level) {
            VipLevelConf vip;
            vip.iLevel = level;
            vip.iNeedExp = level * 100;
            vip.iReserved = level + 1; // relief count
            conf->m_vcVipLevels.push_back(vip);
        }
        externalAgent();
        window = new SellingWindow();
        window->m_stRechargeItem.item_id = 1003;
        std::strcpy(window->m_stRechargeItem.charge_id, "coins_3");
        window->m_stRechargeItem.now_price = 800;
        window->m_stRechargeItem.price_usd = 199;
        scene()->addChild(window, 300);
        window->release();
        host.step();
    }
    ~BaseRechargeLayerTest() override
    {
        QZGooglePay::destroyInstance();
        WebViewMgr::destroyInstance();
    }

    static QZOsApiAndroid* android() { return static_cast<QZOsApiAndroid*>(QZOsApiBase::shareOsApi()); }
    static FakeGoogleBilling& billing() { return FakeGoogleBilling::instance(); }
    static void externalAgent() { BaseLogicServices::Get().getAgentID = [] { return 20000000; }; }
    static void googleAgent() { BaseLogicServices::Get().getAgentID = [] { return 10000019; }; }

    std::vector<WebApiBackEnd::Request> requestsOfType(int msgType) const
    {
        std::vector<WebApiBackEnd::Request> list;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == msgType)
                list.push_back(request);
        return list;
    }

    LobbyThirdPayLayer* picker() const
    {
        for (eng::Node* child : window->getChildren())
            if (auto* found = dynamic_cast<LobbyThirdPayLayer*>(child))
                return found;
        return nullptr;
    }
    // Buys through the picker's channel and waits for the order reply.
    void orderThroughChannel(int channel, Stage until)
    {
        window->StartRecharge();
        host.step(30);
        LobbyThirdPayLayer* shown = picker();
        ASSERT_NE(nullptr, shown);
        ASSERT_TRUE(host.tapNode("imgCenter/nodeRight/btnChannel" + std::to_string(channel), shown->getRootNode()));
        ASSERT_TRUE(host.pumpUntil([this, until] { return window->GetStage() == until; }));
    }
    bool pageOpen() const
    {
        return WebViewMgr::m_sharedWebViewMgr && WebViewMgr::m_sharedWebViewMgr->m_pLayer &&
               WebViewMgr::m_sharedWebViewMgr->m_pLayer->getParent();
    }
    void closePage()
    {
        ASSERT_TRUE(pageOpen());
        ASSERT_TRUE(host.tapNode("webViewBg/webFrame/backButton"));
    }
    // The box on the screen: title and body; empty when none.
    static std::string box()
    {
        QZMessageBox* shown = QZMessageBox::s_pMessageBox;
        if (!shown || !shown->isShowing())
            return std::string();
        std::string title, body;
        findText(shown, "textTitle", title);
        findText(shown, "txtContent", body);
        return title + "|" + body;
    }
    static void findText(eng::Node* node, const std::string& name, std::string& out)
    {
        for (eng::Node* child : node->getChildren()) {
            if (child->getName() == name) {
                if (auto* text = dynamic_cast<eng::ui::Text*>(child))
                    out = text->getString();
                else if (auto* bm = dynamic_cast<eng::ui::TextBMFont*>(child))
                    out = bm->getString();
                return;
            }
            findText(child, name, out);
        }
    }
    // One poll tick of 5 s; waits until the window has taken the order state it asked for.
    void tick()
    {
        const std::size_t before = window->states.size();
        host.stepSeconds(5);
        ASSERT_TRUE(host.pumpUntil([this, before] {
            return window->states.size() > before || window->GetStage() != Stage::Polling;
        }));
        host.step();
    }
    // Ticks until the window stops polling (at most `limit` ticks).
    void pollUntilDone(int limit = 5)
    {
        for (int i = 0; i < limit && window->GetStage() != Stage::Idle; ++i)
            tick();
    }

    SellingWindow* window = nullptr;
};

TEST_F(BaseRechargeLayerTest, AnExternalPaymentGoesFromChannelAndPageToPollsAndOneCredit)
{
    eng::Clock::getInstance().setWall(1767225600);
    backEnd.queueAnswer(15, orderReply("T-ORDER-1", "https://pay.example.com/p?token=secret"));
    backEnd.queueAnswer(18, orderState(0, {{1, "9000"}}));
    backEnd.queueAnswer(18, orderState(150, {{1, "25000"}, {301, "1"}}, 4));
    eng::test::LogRecorder log;
    eng::test::JavaCallRecorder java;
    orderThroughChannel(202, Stage::PaymentPage);
    EXPECT_TRUE(window->m_bRecharging);

    const std::vector<WebApiBackEnd::Request> orders = requestsOfType(15);
    ASSERT_EQ(1u, orders.size());
    const std::string& record = orders[0].record;
    ASSERT_EQ(244u, record.size());
    EXPECT_EQ(i32(1003) + i32(202) + i32(999) + field("1767225600", 20) + std::string(64, '\0'), record.substr(148));
    EXPECT_STREQ("T-ORDER-1", window->m_szThirdOrderID);
    EXPECT_TRUE(pageOpen());
    EXPECT_EQ(window, WebViewMgr::getInstance()->m_pDelegate);
    EXPECT_TRUE(log.contains("thrid url = [pay.example.com]"));
    EXPECT_FALSE(log.contains("secret"));

    closePage();
    host.stepSeconds(0.2);
    host.stepSeconds(4.7);
    EXPECT_TRUE(requestsOfType(18).empty());
    host.stepSeconds(0.4);
    ASSERT_TRUE(host.pumpUntil([this] { return window->states.size() == 1; }));
    EXPECT_EQ(1u, window->states.size());
    EXPECT_EQ(std::vector<bool>({false}), window->changed);
    host.stepSeconds(4.8);
    EXPECT_EQ(1u, requestsOfType(18).size());
    host.stepSeconds(0.2);
    ASSERT_TRUE(host.pumpUntil([this] { return window->states.size() == 2; }));

    EXPECT_EQ(1, window->credits);
    EXPECT_EQ(std::vector<int>({0}), window->codes);
    EXPECT_EQ(std::vector<bool>({false, true}), window->changed);
    EXPECT_EQ(2, window->states[1].iQueryOrderSize);
    EXPECT_EQ(4u, window->states[1].iDoubleRechargeFlag);
    UserInfoModel* user = UserInfoModel::getInstance();
    EXPECT_EQ(150, user->m_iVipExp);
    EXPECT_EQ(1, user->m_iVipLevel);
    EXPECT_EQ(0, user->m_iLastVipLevel);
    EXPECT_EQ(1, user->m_iReliefLeft);
    EXPECT_FALSE(window->m_bRecharging);
    EXPECT_EQ(0, window->m_stRechargeItem.item_id);
    EXPECT_EQ(2, java.count("afTrackEvent")); // first_recharge and game_recharge
    host.stepSeconds(20);
    EXPECT_EQ(2u, requestsOfType(18).size());
    EXPECT_EQ("", box());
}

TEST_F(BaseRechargeLayerTest, GooglePlayAnswersDecideCreditSilenceOrTheFailureBox)
{
    struct Case {
        const char* name;
        std::vector<int> answers;
        int credits;
        std::string box;
        std::size_t reports;
    };
    const std::vector<Case> cases = {
        {"accepted", {0}, 1, "", 0},
        {"given up", {2}, 0, "", 0},
        {"retried then accepted", {1, 0}, 1, "", 0},
        {"refused twice", {1, 1}, 0,
         "PAYMENT FAILURE| If you have any problem,\n please contact our custom service.", 1},
    };
    googleAgent();
    eng::test::LogRecorder log;
    long long coins = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        billing().reset();
        QZMessageBox::destroyInstance();
        window->codes.clear();
        window->credits = 0;
        window->m_stRechargeItem.item_id = 1003;
        std::strcpy(window->m_stRechargeItem.charge_id, "coins_3");
        coins += 1000;
        backEnd.queueAnswer(15, i32(0) + field("G-ORDER", 64));
        for (int answer : c.answers)
            backEnd.queueResult(16, answer, std::string("try later") + '\0');
        backEnd.queueAnswer(18, orderState(0, {{1, std::to_string(coins)}}));
        const std::size_t reportsBefore = requestsOfType(17).size();
        billing().script(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
        window->StartRecharge();
        EXPECT_EQ(Stage::GooglePurchase, window->GetStage());
        host.step(2);
        host.stepSeconds(3.5);
        host.step(2);
        if (c.credits) {
            ASSERT_NE(Stage::Idle, window->GetStage());
            pollUntilDone();
        }
        EXPECT_EQ(c.credits, window->credits);
        EXPECT_EQ(c.box, box());
        ASSERT_TRUE(host.pumpUntil([&] { return requestsOfType(17).size() >= reportsBefore + c.reports; }));
        EXPECT_EQ(reportsBefore + c.reports, requestsOfType(17).size());
        if (c.reports) {
            const std::string record = requestsOfType(17).back().record;
            ASSERT_EQ(340u, record.size());
            EXPECT_EQ(field("GPA.1", 64) + field("try later", 128), record.substr(148));
        }
        if (c.credits || c.reports) {
            EXPECT_FALSE(window->m_bRecharging);
        }
        if (!c.credits && !c.reports) {
            // The check was given up: no result and no box, but the attempt is over, so the
            // window sells again (the next case starts at once).
            EXPECT_EQ(Stage::Idle, window->GetStage());
            EXPECT_FALSE(window->m_bRecharging);
            EXPECT_TRUE(log.contains("the purchase check gave the Google purchase up"));
            backEnd.queueAnswer(18, orderState(0, {})); // unused
        }
    }
}

TEST_F(BaseRechargeLayerTest, RepeatsAndLateArrivalsCreditOnceAndShowNoBox)
{
    // Google Play: the purchase data twice, and the platform's success twice.
    googleAgent();
    backEnd.queueAnswer(15, i32(0) + field("G-ORDER", 64));
    backEnd.answerResult(16, 0);
    backEnd.answer(18, orderState(0, {{1, "20000"}}));
    billing().script(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
    eng::test::LogRecorder log;
    window->StartRecharge();
    host.step(2);
    ASSERT_TRUE(billing().repeatLast());
    host.step(2);
    window->CallbackVacRt(1, "", "", 0);
    host.stepSeconds(0.2);
    pollUntilDone();
    window->CallbackVacRt(1, "", "", 0);
    host.stepSeconds(12);
    EXPECT_EQ(1, window->credits);
    EXPECT_EQ(std::vector<int>({0}), window->codes);
    EXPECT_EQ(1u, requestsOfType(16).size());
    EXPECT_EQ(1u, requestsOfType(18).size());
    EXPECT_TRUE(log.contains("platform result: no attempt waits for it, dropped"));
    EXPECT_EQ("", box());

    // The payment page closed twice.
    externalAgent();
    window->m_stRechargeItem.item_id = 1004;
    window->m_stRechargeItem.now_price = 800;
    backEnd.queueAnswer(15, orderReply("T-2", "https://pay.example.com/"));
    backEnd.answer(18, orderState(0, {{1, "30000"}}));
    orderThroughChannel(201, Stage::PaymentPage);
    closePage();
    window->CallbackCloseWebView();
    host.stepSeconds(0.2);
    pollUntilDone();
    window->CallbackCloseWebView();
    host.stepSeconds(12);
    EXPECT_EQ(2, window->credits);
    EXPECT_EQ(2u, requestsOfType(18).size());
    EXPECT_TRUE(log.contains("payment page close: no attempt waits for it, dropped"));
    EXPECT_EQ("", box());
}

TEST_F(BaseRechargeLayerTest, AnOrderStateHeldUntilTheWindowLeftReachesNothing)
{
    backEnd.queueAnswer(15, orderReply("T-3", "https://pay.example.com/"));
    backEnd.queueAnswer(18, orderState(0, {{1, "50000"}}), "held");
    orderThroughChannel(201, Stage::PaymentPage);
    closePage();
    host.stepSeconds(5.2);
    ASSERT_TRUE(backEnd.waitUntilHeld("held"));
    eng::RefPtr<SellingWindow> keep(window);
    window->removeFromParent();
    EXPECT_FALSE(window->m_bRecharging);
    EXPECT_EQ(nullptr, android()->GetVacView());
    backEnd.release("held");
    host.pumpUntil([this] { return backEnd.queuedAnswers(18) == 0; });
    host.step(10);
    host.stepSeconds(10);
    EXPECT_EQ(0, window->credits);
    EXPECT_TRUE(window->states.empty());
    EXPECT_EQ(10000, UserInfoModel::getInstance()->m_lCoins);
    EXPECT_EQ(1u, requestsOfType(18).size());
    window->CallbackCloseWebView();
    window->CallbackVacRt(1, "", "", 0);
    host.stepSeconds(6);
    EXPECT_EQ(1u, requestsOfType(18).size());
    EXPECT_EQ("", box());
}

TEST_F(BaseRechargeLayerTest, RefusedAndShortRepliesEndTheAttemptWithTheirCode)
{
    struct Case {
        const char* name;
        std::string order;
        std::string state; // empty: no order state (the order reply ends it)
        int code;
        std::string box;
    };
    const std::vector<Case> cases = {
        {"15 refused", i32(9) + field("Out of stock", 64), "", 1, "TIP|Out of stock"},
        {"15 of 4 bytes", i32(0), "", 3, ""},
        {"15 of 2 bytes", std::string("\0\0", 2), "", 3, ""},
        {"page not https", orderReply("T", "http://pay.example.com/"), "", 1, "TIP|The payment page cannot be opened."},
        {"18 refused", orderReply("T", "https://pay.example.com/"), i32(4) + "Order unknown" + '\0', 1,
         "TIP|Order unknown"},
        {"18 shorter than its fixed part", orderReply("T", "https://pay.example.com/"), i32(0) + i32(5), 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZMessageBox::destroyInstance();
        window->codes.clear();
        window->m_stRechargeItem.item_id = 1003;
        window->m_stRechargeItem.now_price = 800;
        backEnd.queueAnswer(15, c.order);
        if (!c.state.empty())
            backEnd.queueAnswer(18, c.state);
        orderThroughChannel(201, c.state.empty() ? Stage::Idle : Stage::PaymentPage);
        if (!c.state.empty()) {
            closePage();
            host.stepSeconds(5.2);
            ASSERT_TRUE(host.pumpUntil([this] { return window->GetStage() == Stage::Idle; }));
        }
        host.step();
        EXPECT_EQ(std::vector<int>({c.code}), window->codes);
        EXPECT_EQ(c.box, box());
        EXPECT_FALSE(window->m_bRecharging);
        EXPECT_EQ(0, window->m_stRechargeItem.item_id);
        EXPECT_TRUE(window->states.empty());
    }
}

TEST_F(BaseRechargeLayerTest, AnOrderStateCountIsCutToTheEntriesItHolds)
{
    std::string state = i32(0) + i32(20) + i32(7) + i32(1000) + i32(1) + field("123456789012345678901234", 20);
    ASSERT_EQ(40u, state.size());
    RefreshInfullRes res;
    ASSERT_TRUE(BaseRechargeLayer::ReadOrderState(state.data(), static_cast<int>(state.size()), res));
    EXPECT_EQ(1, res.iQueryOrderSize);
    ASSERT_EQ(1u, res.entries.size());
    EXPECT_STREQ("1234567890123456789", res.entries[0].num);
    EXPECT_EQ(0u, res.iDoubleRechargeFlag);

    backEnd.queueAnswer(15, orderReply("T", "https://pay.example.com/"));
    backEnd.queueAnswer(18, state);
    orderThroughChannel(201, Stage::PaymentPage);
    closePage();
    host.stepSeconds(5.2);
    ASSERT_TRUE(host.pumpUntil([this] { return !window->states.empty(); }));
    EXPECT_EQ(1, window->states[0].iQueryOrderSize);
    EXPECT_EQ(1, window->credits);
}

TEST_F(BaseRechargeLayerTest, HundredSecondsUnansweredEndWithCodeTwoAfterNineteenRequests)
{
    backEnd.queueAnswer(15, orderReply("T", "https://pay.example.com/"));
    backEnd.answer(18, orderState(0, {}));
    eng::test::LogRecorder log;
    orderThroughChannel(201, Stage::PaymentPage);
    window->m_iRewardAniIndex = 3;
    closePage();
    host.stepSeconds(0.2);
    for (int tick = 1; tick < 20; ++tick) {
        host.stepSeconds(5);
        ASSERT_TRUE(host.pumpUntil([this, tick] { return window->states.size() == static_cast<std::size_t>(tick); }));
    }
    EXPECT_TRUE(window->codes.empty());
    host.stepSeconds(5);
    EXPECT_EQ(19u, requestsOfType(18).size());
    EXPECT_EQ(std::vector<int>({2}), window->codes);
    EXPECT_EQ("PAYMENT FAILURE| If you have any problem,\n please contact our custom service.Code[2]", box());
    EXPECT_FALSE(window->m_bRecharging);
    EXPECT_EQ(1003, window->m_stRechargeItem.item_id);
    EXPECT_EQ(3, window->m_iRewardAniIndex);
    EXPECT_EQ(1, log.count("[framework][BaseRechargeLayer] LobbyShopLayer m_iRefreshReqCount[20] >= m_iMaxJudgeNum[20] "));
    EXPECT_EQ(0, log.count("FinishRecharge")) << "finishing writes no line of its own";
    host.stepSeconds(20);
    EXPECT_EQ(19u, requestsOfType(18).size());

    // The box's wide button opens the customer-service link.
    GameConfModel::getInstance()->m_strServiceUrl = "https://help.example.com/";
    eng::test::JavaCallRecorder java;
    ASSERT_TRUE(host.tapNode("imgCenter/btnBigConfirm", QZMessageBox::s_pMessageBox->getRootNode()));
    host.step(30);
    EXPECT_EQ(1, java.count("openUrl"));
    const std::vector<std::string> logs = behaviourLogs(2);
    EXPECT_EQ(" service_click 1 999 2 0", logs.back());
}

TEST_F(BaseRechargeLayerTest, APollLimitAfterAGooglePurchaseLeavesItsScreenBlockToRunOut)
{
    googleAgent();
    backEnd.queueAnswer(15, i32(0) + field("G-ORDER", 64));
    backEnd.queueResult(16, 0, std::string("ok") + '\0');
    backEnd.answer(18, orderState(0, {}));
    billing().script(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
    window->StartRecharge();
    host.step(4);
    ASSERT_EQ(Stage::PollDelay, window->GetStage());
    host.stepSeconds(0.2);
    for (int tick = 1; tick < 20; ++tick) {
        host.stepSeconds(5);
        ASSERT_TRUE(host.pumpUntil([this, tick] { return window->states.size() == static_cast<std::size_t>(tick); }));
    }
    host.stepSeconds(5);
    ASSERT_EQ(std::vector<int>({2}), window->codes);
    EXPECT_EQ("PAYMENT FAILURE| If you have any problem,\n please contact our custom service.Code[2]", box());
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking()) << "the 120 s block of the start still runs";
    host.stepSeconds(20);
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
}

TEST_F(BaseRechargeLayerTest, TheOrderStateMovesVipLevelPropsAndReliefByTheLevels)
{
    struct Case {
        const char* name;
        int startLevel;
        int vipExp;
        int newLevel;
        int records; // new records of 301 and of 501 each
        int relief;
    };
    // Every record of the prop, not only the first one found by id.
    const auto recordsOf = [](int id) {
        const std::vector<VexaPropInfo>& props = UserInfoModel::getInstance()->m_vcProps;
        return std::count_if(props.begin(), props.end(), [id](const VexaPropInfo& prop) { return prop.iPropID == id; });
    };
    // Relief counts of levels 0, 1 and 2: 1, 2 and 3.
    const std::vector<Case> cases = {
        {"0 to 1", 0, 150, 1, 1, 5 + 1},
        {"1 to 2", 1, 250, 2, 0, 5 + 1},
        {"2 to 2", 2, 260, 2, 0, 5},
    };
    long long coins = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_iVipLevel = c.startLevel;
        user->m_iVipExp = c.startLevel * 100 + 10;
        user->m_iReliefLeft = 5;
        user->m_iReliefAllowed = 5;
        const long records301 = recordsOf(301);
        const long records501 = recordsOf(501);
        window->m_stRechargeItem.item_id = 1003;
        window->m_stRechargeItem.now_price = 800;
        coins += 1000;
        backEnd.queueAnswer(15, orderReply("T", "https://pay.example.com/"));
        backEnd.queueAnswer(18, orderState(c.vipExp, {{1, std::to_string(coins)}}));
        orderThroughChannel(201, Stage::PaymentPage);
        closePage();
        host.stepSeconds(0.2);
        pollUntilDone();
        EXPECT_EQ(c.newLevel, user->m_iVipLevel);
        EXPECT_EQ(c.startLevel, user->m_iLastVipLevel);
        EXPECT_EQ(c.vipExp, user->m_iVipExp);
        EXPECT_EQ(c.records, recordsOf(301) - records301);
        EXPECT_EQ(c.records, recordsOf(501) - records501);
        EXPECT_EQ(c.relief, user->m_iReliefLeft);
        EXPECT_EQ(c.relief, user->m_iReliefAllowed);
    }
    EXPECT_EQ(1, recordsOf(301));
    EXPECT_EQ(1, recordsOf(501));
    EXPECT_EQ(1, UserInfoModel::getInstance()->GetPropInfoByID(501).iCount);
}

TEST_F(BaseRechargeLayerTest, AnOrderStateAsksTheChatToRefreshTheUserOnlyWhileItIsConnected)
{
    std::vector<int> reasons;
    bool connected = false;
    LobbyServices& services = LobbyServices::Get();
    services.isChatMainSocketConnect = [&] { return connected; };
    services.sendChatRefreshUserInfo = [&](int reason) { reasons.push_back(reason); };
    long long coins = 10000;
    for (bool up : {false, true}) {
        SCOPED_TRACE(up ? "connected" : "not connected");
        connected = up;
        reasons.clear();
        window->m_stRechargeItem.item_id = 1003;
        window->m_stRechargeItem.now_price = 800;
        coins += 1000;
        backEnd.queueAnswer(15, orderReply("T", "https://pay.example.com/"));
        backEnd.queueAnswer(18, orderState(150, {{1, std::to_string(coins)}}));
        orderThroughChannel(201, Stage::PaymentPage);
        closePage();
        host.stepSeconds(0.2);
        pollUntilDone();
        EXPECT_EQ(up ? std::vector<int>{2} : std::vector<int>{}, reasons);
    }
    services.isChatMainSocketConnect = nullptr;
    services.sendChatRefreshUserInfo = nullptr;
}

TEST_F(BaseRechargeLayerTest, APlatformFailureLogsItEndsTheAttemptAndReportsTheOrder)
{
    googleAgent();
    backEnd.queueAnswer(15, i32(0) + field("G-ORDER", 64));
    billing().script(GoogleBillingAnswer::Result(0, "GPA.7", "user cancelled", 1));
    eng::test::LogRecorder log;
    window->StartRecharge();
    host.step(3);
    EXPECT_EQ("TIP|user cancelled", box());
    EXPECT_TRUE(log.contains("LobbyCommonVac:CallbackVacRt[0],pSDKOrder[GPA.7],pFailReason[user cancelled],iReturnCode[1]"));
    EXPECT_FALSE(window->m_bRecharging);
    EXPECT_EQ(Stage::Idle, window->GetStage());
    EXPECT_EQ(QZGooglePay::Stage::Idle, QZGooglePay::shareGooglePay()->GetStage());
    ASSERT_TRUE(host.pumpUntil([this] { return requestsOfType(17).size() == 1; }));
    EXPECT_EQ(field("GPA.7", 64) + field("user cancelled", 128), requestsOfType(17)[0].record.substr(148));
    EXPECT_EQ(std::vector<std::string>({"store_buy 5 999 1003 0", "buy_fail 5 999 1003 51"}), behaviourLogs(2));
}

TEST_F(BaseRechargeLayerTest, NoNetworkOrAClosedPickerEndTheAttempt)
{
    LobbyThirdPayLayer* shown = nullptr;
    window->StartRecharge();
    host.step(30);
    shown = picker();
    ASSERT_NE(nullptr, shown);
    ASSERT_TRUE(host.tapNode("imgCenter/btnClose", shown->getRootNode()));
    host.step(30);
    EXPECT_FALSE(window->m_bRecharging);
    EXPECT_EQ(Stage::Idle, window->GetStage());

    host.setNetwork("NO NETWORK");
    window->StartRecharge();
    host.step(30);
    shown = picker();
    ASSERT_NE(nullptr, shown);
    ASSERT_TRUE(host.tapNode("imgCenter/nodeRight/btnChannel201", shown->getRootNode()));
    host.step(5);
    EXPECT_TRUE(requestsOfType(15).empty());
    EXPECT_FALSE(window->m_bRecharging);
    EXPECT_EQ(Stage::Idle, window->GetStage());
}

} // namespace
