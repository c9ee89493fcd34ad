#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/QZOsApiAndroid.h"
#include "lobby/shop/QZGooglePay.h"
#include "lobby/shop/RechargeTimeText.h"
#include "platform/CommonSdkFake.h"
#include "platform/JavaBridge.h"
#include "platform/NativeCallbacks.h"
#include "engine/base/Clock.h"
#include "support/Recorders.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using platform::FakeGoogleBilling;
using platform::GoogleBillingAnswer;

// Stands for the purchase window: the results that reach it.
class VacWindow : public IVacView {
public:
    void CallbackVacRt(int result, const char* order, const char* reason, int code) override
    {
        seen.push_back(std::to_string(result) + "|" + order + "|" + reason + "|" + std::to_string(code));
    }
    std::vector<std::string> seen;
};

std::string zText(const std::string& text) { return text + std::string(1, '\0'); }

// The driver against the loopback back end and the scripted Google Play billing, the native
// results pumped one per frame by the Android bridge.
class QZGooglePayTest : public lobbytest::LobbyWindowFixture {
protected:
    QZGooglePayTest()
    {
        android()->StartEngineScheduler();
        backEnd.answerResult(QZGooglePay::kOrderMsg, 0, zText("ORD-1"));
    }
    ~QZGooglePayTest() override { QZGooglePay::destroyInstance(); }

    static QZOsApiAndroid* android() { return static_cast<QZOsApiAndroid*>(QZOsApiBase::shareOsApi()); }
    static FakeGoogleBilling& billing() { return FakeGoogleBilling::instance(); }
    static QZGooglePay* driver() { return QZGooglePay::shareGooglePay(); }
    bool start() { return driver()->StartRecharge(1003, "coins_3", "800", &window); }

    std::vector<WebApiBackEnd::Request> requestsOfType(int msgType) const
    {
        std::vector<WebApiBackEnd::Request> list;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == msgType)
                list.push_back(request);
        return list;
    }

    VacWindow window;
};

TEST_F(QZGooglePayTest, TheOrderCarriesItemPayTypeAndTimeAndLaunchesTheJavaPurchase)
{
    eng::Clock::getInstance().setWall(1767225600);
    ASSERT_TRUE(start());
    const std::vector<WebApiBackEnd::Request> orders = requestsOfType(QZGooglePay::kOrderMsg);
    ASSERT_EQ(1u, orders.size());
    const std::string& record = orders[0].record;
    ASSERT_EQ(static_cast<std::size_t>(QZGooglePay::kOrderSize), record.size());
    EXPECT_EQ(1003, WebApiBackEnd::I32At(record, 148));
    EXPECT_EQ(1, WebApiBackEnd::I32At(record, 152));
    EXPECT_EQ(999, WebApiBackEnd::I32At(record, 156));
    EXPECT_EQ(zText("1767225600") + std::string(9, '\0'), record.substr(160, 20));
    EXPECT_EQ(std::string(64, '\0'), record.substr(180));

    ASSERT_EQ(1u, billing().purchases().size());
    EXPECT_EQ("ORD-1", billing().purchases()[0].orderId);
    EXPECT_EQ("coins_3", billing().purchases()[0].chargeId);
    EXPECT_EQ(&window, android()->GetVacView());
    EXPECT_EQ(QZGooglePay::Stage::WaitingData, driver()->GetStage());
}

TEST_F(QZGooglePayTest, TheOrderIdIsTakenWholeUpToItsZero)
{
    const std::string longId = "GP-" + std::string(120, '7');
    backEnd.queueAnswer(QZGooglePay::kOrderMsg, WebApiBackEnd::ResultReply(0, zText(longId) + "tail"));
    ASSERT_TRUE(start());
    ASSERT_EQ(1u, billing().purchases().size());
    EXPECT_EQ(longId, billing().purchases()[0].orderId);
    EXPECT_EQ(longId, driver()->GetOrderId());
}

TEST_F(QZGooglePayTest, ARefusedOrEmptyOrderLaunchesNothingAndSetsNoWindow)
{
    struct Case {
        const char* name;
        std::string reply;
        bool transport;
    };
    const std::vector<Case> cases = {
        {"refused", WebApiBackEnd::ResultReply(5, zText("no stock")), false},
        {"no order id", WebApiBackEnd::ResultReply(0, std::string()), false},
        {"transport failure", std::string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.transport)
            backEnd.queueFailure(QZGooglePay::kOrderMsg);
        else
            backEnd.queueAnswer(QZGooglePay::kOrderMsg, c.reply);
        EXPECT_FALSE(start());
        EXPECT_TRUE(billing().purchases().empty());
        EXPECT_EQ(nullptr, android()->GetVacView());
        EXPECT_EQ(QZGooglePay::Stage::Idle, driver()->GetStage());
    }
}

TEST_F(QZGooglePayTest, TheCheckCutsTheTextsAndItsAnswersDecideCloseAndResult)
{
    struct Case {
        const char* name;
        std::vector<int> answers; // -1: transport failure
        std::vector<std::string> closes;
        std::vector<std::string> seen;
        std::size_t checks;
    };
    const std::vector<Case> cases = {
        {"accepted", {0}, {"0"}, {"1|||0"}, 1},
        {"given up", {2}, {"1"}, {}, 1},
        {"retried then accepted", {1, 0}, {"0"}, {"1|||0"}, 2},
        {"refused twice", {1, 1}, {"1"}, {"0|GPA.1|try later|0"}, 2},
        {"failed in transport twice", {-1, -1}, {"1"}, {"0|GPA.1||0"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.seen.clear();
        billing().reset();
        const std::size_t before = requestsOfType(QZGooglePay::kCheckMsg).size();
        for (int answer : c.answers) {
            if (answer < 0)
                backEnd.queueFailure(QZGooglePay::kCheckMsg);
            else
                backEnd.queueResult(QZGooglePay::kCheckMsg, answer, zText("try later"));
        }
        billing().script(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
        ASSERT_TRUE(start());
        host.step(2);
        EXPECT_EQ(before + 1, requestsOfType(QZGooglePay::kCheckMsg).size());
        host.stepSeconds(2.9);
        EXPECT_EQ(before + 1, requestsOfType(QZGooglePay::kCheckMsg).size());
        host.stepSeconds(0.2);
        host.stepSeconds(10);
        EXPECT_EQ(before + c.checks, requestsOfType(QZGooglePay::kCheckMsg).size());
        EXPECT_EQ(c.closes, billing().closes());
        EXPECT_EQ(c.seen, window.seen);
        EXPECT_EQ(QZGooglePay::Stage::Idle, driver()->GetStage());
        EXPECT_EQ(0u, backEnd.queuedAnswers(QZGooglePay::kCheckMsg));
    }
}

TEST_F(QZGooglePayTest, TheCheckRecordCutsTheTextsTo63And2047And511)
{
    backEnd.queueResult(QZGooglePay::kCheckMsg, 0);
    const std::string order(80, 'o'), data(3000, 'd'), extra(600, 'e');
    billing().script(GoogleBillingAnswer::Data(order, data, extra));
    eng::test::LogRecorder log;
    ASSERT_TRUE(start());
    host.step(2);
    const std::vector<WebApiBackEnd::Request> checks = requestsOfType(QZGooglePay::kCheckMsg);
    ASSERT_EQ(1u, checks.size());
    const std::string& record = checks[0].record;
    ASSERT_EQ(static_cast<std::size_t>(QZGooglePay::kCheckSize), record.size());
    EXPECT_EQ(std::string(63, 'o') + std::string(1, '\0'), record.substr(148, 64));
    EXPECT_EQ(std::string(2047, 'd') + std::string(1, '\0'), record.substr(212, 2048));
    EXPECT_EQ(std::string(511, 'e') + std::string(1, '\0'), record.substr(2260, 512));
    // The purchase texts never reach the log, only their lengths.
    EXPECT_FALSE(log.contains("ooooo"));
    EXPECT_FALSE(log.contains("ddddd"));
    EXPECT_FALSE(log.contains("eeeee"));
}

TEST_F(QZGooglePayTest, ShortTextsArePaddedWithZerosAndAMissingTextKeepsTheOldOne)
{
    backEnd.answerResult(QZGooglePay::kCheckMsg, 0);
    billing().script(GoogleBillingAnswer::Data("GPA.1", "receipt-1", "sig-1"));
    ASSERT_TRUE(start());
    host.step(2);
    billing().script(GoogleBillingAnswer::Data("GPA.2", "", "sig-2"));
    ASSERT_TRUE(start());
    host.step(2);
    const std::vector<WebApiBackEnd::Request> checks = requestsOfType(QZGooglePay::kCheckMsg);
    ASSERT_EQ(2u, checks.size());
    const std::string& record = checks[1].record;
    EXPECT_EQ(zText("GPA.2") + std::string(58, '\0'), record.substr(148, 64));
    EXPECT_EQ(zText("receipt-1") + std::string(2038, '\0'), record.substr(212, 2048));
    EXPECT_EQ(zText("sig-2") + std::string(506, '\0'), record.substr(2260, 512));
}

TEST_F(QZGooglePayTest, RepeatedAndLateDataIsDroppedSoOnePurchaseIsReportedOnce)
{
    backEnd.answerResult(QZGooglePay::kCheckMsg, 0);
    billing().script(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
    eng::test::LogRecorder log;
    ASSERT_TRUE(start());
    host.step(2);
    ASSERT_TRUE(billing().repeatLast());
    host.step(2);
    billing().send(GoogleBillingAnswer::Data("GPA.9", "other", "other"));
    host.step(2);
    EXPECT_EQ(1u, requestsOfType(QZGooglePay::kCheckMsg).size());
    EXPECT_EQ(std::vector<std::string>({"0"}), billing().closes());
    EXPECT_EQ(std::vector<std::string>({"1|||0"}), window.seen);
    EXPECT_EQ("GPA.1", QZGooglePay::m_GoogleDataRes.strSdkOrder);
    EXPECT_EQ(2, log.count("no purchase waits for data, dropped"));
}

TEST_F(QZGooglePayTest, DataDuringTheRetryWaitIsDroppedAndTheRetrySendsTheSameTexts)
{
    backEnd.queueResult(QZGooglePay::kCheckMsg, 1);
    backEnd.queueResult(QZGooglePay::kCheckMsg, 0);
    billing().script(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
    ASSERT_TRUE(start());
    host.step(2);
    ASSERT_EQ(QZGooglePay::Stage::RetryPending, driver()->GetStage());
    billing().send(GoogleBillingAnswer::Data("GPA.2", "changed", "changed"));
    host.step(2);
    host.stepSeconds(3.5);
    const std::vector<WebApiBackEnd::Request> checks = requestsOfType(QZGooglePay::kCheckMsg);
    ASSERT_EQ(2u, checks.size());
    EXPECT_EQ(checks[0].record.substr(148), checks[1].record.substr(148));
    EXPECT_EQ(std::vector<std::string>({"1|||0"}), window.seen);
}

TEST_F(QZGooglePayTest, AResultAfterTheWindowLeftReachesNoWindow)
{
    backEnd.answerResult(QZGooglePay::kCheckMsg, 0);
    ASSERT_TRUE(start());
    // The window leaves while the Java purchase runs; its data still finishes the purchase.
    android()->SetVacView(nullptr);
    billing().send(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
    host.step(2);
    EXPECT_EQ(1u, requestsOfType(QZGooglePay::kCheckMsg).size());
    EXPECT_EQ(std::vector<std::string>({"0"}), billing().closes());
    EXPECT_TRUE(window.seen.empty());
}

TEST_F(QZGooglePayTest, ThePlatformsOwnResultGoesToTheWindowFromAJavaThread)
{
    billing().script(GoogleBillingAnswer::Result(0, "GPA.1", "user cancelled", 1));
    ASSERT_TRUE(start());
    host.step(2);
    EXPECT_EQ(std::vector<std::string>({"0|GPA.1|user cancelled|1"}), window.seen);
    const std::vector<platform::NativeCallbackRecord> results =
        platform::NativeCallbacks::records("nativeCallBackVacResult");
    ASSERT_EQ(1u, results.size());
    EXPECT_NE(std::this_thread::get_id(), results[0].thread);
}

TEST(RechargeTimeTextTest, SecondsMillisecondsAndMicroseconds)
{
    struct Case {
        long long in;
        const char* out;
    };
    const std::vector<Case> cases = {
        {1767225600LL, "1767225600"},
        {209999999LL, "209999999000"},
        {210000000LL, "210000000"},
        {210000000000LL, "210000000000"},
        {1767225600123LL, "176722560012"},
        {1767225600123456LL, "176722560012"},
        {0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, RechargeTimeText(c.in)) << c.in;

    // Each value above the ceiling is logged as it is, before it is divided.
    eng::test::LogRecorder log;
    RechargeTimeText(1767225600123456LL);
    EXPECT_EQ(std::vector<std::string>({"1767225600123456", "176722560012345", "17672256001234", "1767225600123"}),
              log.lines());
}


TEST_F(QZGooglePayTest, WithoutNetworkNoOrderIsSentAndNothingIsLaunched)
{
    host.setNetwork("NO NETWORK");
    std::vector<std::string> boxes;
    SceneServices::Get().showMessage = [&boxes](int, const std::string& text, eng::Node*, const MsgBoxAction&,
                                                const MsgBoxAction&, const std::string&, const std::string&,
                                                const std::string&, int, const MsgBoxAction&,
                                                const std::string&) { boxes.push_back(text); };
    EXPECT_FALSE(start());
    EXPECT_TRUE(requestsOfType(QZGooglePay::kOrderMsg).empty());
    EXPECT_TRUE(billing().purchases().empty());
    EXPECT_EQ(std::vector<std::string>({"Network error, please try again."}), boxes);
}

TEST_F(QZGooglePayTest, ACheckHeldAtTheGateWaitsForItsReply)
{
    backEnd.queueResult(QZGooglePay::kCheckMsg, 0, std::string(), "check");
    ASSERT_TRUE(start());
    std::thread server([this] {
        if (backEnd.waitUntilHeld("check"))
            backEnd.release("check");
    });
    billing().send(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
    host.step(2);
    server.join();
    EXPECT_EQ(std::vector<std::string>({"0"}), billing().closes());
    EXPECT_EQ(std::vector<std::string>({"1|||0"}), window.seen);
}


TEST_F(QZGooglePayTest, AnEndedAttemptTakesNoDataAndNoRetry)
{
    struct Case {
        const char* name;
        bool dataFirst; // the first check fails, the attempt ends while the retry waits
    };
    for (const Case& c : {Case{"ended while waiting for data", false}, Case{"ended while the retry waits", true}}) {
        SCOPED_TRACE(c.name);
        billing().reset();
        window.seen.clear();
        const std::size_t before = requestsOfType(QZGooglePay::kCheckMsg).size();
        ASSERT_TRUE(start());
        if (c.dataFirst) {
            backEnd.queueResult(QZGooglePay::kCheckMsg, 1);
            billing().send(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
            host.step(2);
        }
        driver()->EndAttempt();
        billing().send(GoogleBillingAnswer::Data("GPA.2", "receipt", "signature"));
        host.step(2);
        host.stepSeconds(4);
        EXPECT_EQ(before + (c.dataFirst ? 1 : 0), requestsOfType(QZGooglePay::kCheckMsg).size());
        EXPECT_TRUE(billing().closes().empty());
        EXPECT_TRUE(window.seen.empty());
        EXPECT_EQ(QZGooglePay::Stage::Idle, driver()->GetStage());
    }
}

} // namespace
