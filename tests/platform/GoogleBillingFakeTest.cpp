#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CommonSdkFake.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using platform::FakeGoogleBilling;
using platform::GoogleBillingAnswer;
using platform::NativeCallbacks;

class GoogleBillingFakeTest : public platformtest::PlatformFixture {
protected:
    static void googleVac(const std::string& order, const std::string& charge)
    {
        ASSERT_TRUE(bridge()->callStaticVoid(platform::kCommonThirdApiClass, "googleVac",
                                             platform::sig::kTwoStringsToVoid, {order, charge}));
    }
    static void closeGoogleVac(const std::string& how)
    {
        ASSERT_TRUE(bridge()->callStaticVoid(platform::kCommonThirdApiClass, "closeGoogleVac",
                                             platform::sig::kStringToVoid, {how}));
    }
    static FakeGoogleBilling& billing() { return FakeGoogleBilling::instance(); }
};

TEST_F(GoogleBillingFakeTest, EachPurchaseTakesTheNextScriptedAnswerFromAJavaThread)
{
    billing().script(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
    billing().script(GoogleBillingAnswer::Result(0, "GPA.2", "cancelled", 1));
    googleVac("ORD-1", "coins_1");
    googleVac("ORD-2", "coins_2");
    googleVac("ORD-3", "coins_3"); // nothing scripted: silence

    const std::vector<platform::NativeCallbackRecord> all = NativeCallbacks::records();
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ("nativeCallBackGoogleVacData", all[0].name);
    EXPECT_EQ(std::vector<std::string>({"GPA.1", "receipt", "signature"}), all[0].texts);
    EXPECT_EQ("nativeCallBackVacResult", all[1].name);
    EXPECT_EQ(std::vector<int>({0, 1}), all[1].ints);
    EXPECT_EQ(std::vector<std::string>({"GPA.2", "cancelled"}), all[1].texts);
    for (const platform::NativeCallbackRecord& record : all)
        EXPECT_NE(std::this_thread::get_id(), record.thread);

    const std::vector<FakeGoogleBilling::Purchase> purchases = billing().purchases();
    ASSERT_EQ(3u, purchases.size());
    EXPECT_EQ("ORD-3", purchases[2].orderId);
    EXPECT_EQ("coins_3", purchases[2].chargeId);
}

TEST_F(GoogleBillingFakeTest, ClosesAreRecordedAndTheLastAnswerCanBeSentAgain)
{
    EXPECT_FALSE(billing().repeatLast());
    billing().script(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
    googleVac("ORD-1", "coins_1");
    closeGoogleVac("0");
    closeGoogleVac("1");
    ASSERT_TRUE(billing().repeatLast());
    billing().send(GoogleBillingAnswer::Data("GPA.late", "", ""));

    EXPECT_EQ(std::vector<std::string>({"0", "1"}), billing().closes());
    const std::vector<platform::NativeCallbackRecord> data = NativeCallbacks::records("nativeCallBackGoogleVacData");
    ASSERT_EQ(3u, data.size());
    EXPECT_EQ(data[0].texts, data[1].texts);
    EXPECT_EQ("GPA.late", data[2].texts[0]);
}

TEST_F(GoogleBillingFakeTest, AFreshBridgeStartsAFreshScript)
{
    billing().script(GoogleBillingAnswer::Data("GPA.1", "receipt", "signature"));
    googleVac("ORD-1", "coins_1");
    billing().script(GoogleBillingAnswer::Data("GPA.2", "receipt", "signature"));
    platform::JavaBridge::destroyInstance();
    NativeCallbacks::clearRecords();
    googleVac("ORD-2", "coins_2");
    EXPECT_TRUE(NativeCallbacks::records().empty());
    ASSERT_EQ(1u, billing().purchases().size());
    EXPECT_TRUE(billing().closes().empty());
}

} // namespace
