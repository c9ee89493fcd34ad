/*
 * Calls the Java entry points with a fake JNI environment and checks what reaches the game's
 * receivers once engine frames run. An entry point only queues its result; later frames hand the
 * results on, so the tests call first, step the host and then read one shared list of received
 * lines. The last four tests go the other way, from the bridge to a simulated device, and check
 * the answers, the Java class a call was made on and what is kept in local storage.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/QZOsApiAndroid.h"
#include "engine/files/Settings.h"
#include "framework/TKLocalData.h"
#include "lobby/LobbyServices.h"
#include "platform/JavaBridge.h"
#include "platform/NativeEntryPoints.h"
#include "platform/SimulatedDevice.h"
#include "support/FakeJni.h"
#include "support/Host.h"
#include "support/Recorders.h"

namespace {

// Receivers of every kind of result, in one order list.
class Receivers : public IVacView, public IWebView, public ICallBackFaceBookAuth, public IGameShare,
                  public IQZOsApiDelegate {
public:
    // Flattens a result into one line, so that one comparison covers both order and content: (1,
    // "order-1", "none", 7) becomes "vac:1:order-1:none:7".
    void CallbackVacRt(int result, const char* order, const char* reason, int code) override
    {
        seen.push_back("vac:" + std::to_string(result) + ":" + order + ":" + reason + ":" + std::to_string(code));
    }
    void CallbackWebReturnParam(const char* param) override { seen.push_back(std::string("web:") + param); }
    void CallBackFaceBookAuthRt(int result, const char* userId, const char* token) override
    {
        seen.push_back("fb:" + std::to_string(result) + ":" + userId);
        // Kept apart from the list, which gets only the result and the user id. A second answer
        // overwrites it.
        lastToken = token;
    }
    void SendShareLogReq(int platformType, int result, const char* text) override
    {
        seen.push_back("share:" + std::to_string(platformType) + ":" + std::to_string(result) + ":" + text);
    }
    void CallbackGetAFOneLinkUrl(std::string link, int result) override
    {
        seen.push_back("invite:" + link + ":" + std::to_string(result));
    }
    std::vector<std::string> seen;
    std::string lastToken;
};

class NativeResultQueueTest : public ::testing::Test {
protected:
    NativeResultQueueTest()
    {
        // The cast is unchecked and relies on shareOsApi() handing out the Android bridge.
        bridge = static_cast<QZOsApiAndroid*>(QZOsApiBase::shareOsApi());
        OsApiCommon::shareOsApiCommon(bridge);
        bridge->SetVacView(&receivers);
        bridge->SetWebViewDeleget(&receivers);
        bridge->SetFaceBookDelegate(&receivers);
        bridge->SetGameShareDeleget(&receivers);
        bridge->SetOsDelegate(&receivers);
        bridge->StartEngineScheduler();
        // Purchase data and push tokens arrive through lobby service slots, not through a
        // delegate. They write to the same list, which keeps one order across all kinds. The
        // lambdas capture the fixture, so the slots must be emptied before it is gone.
        LobbyServices::Get().setGoogleDataRes = [this](const std::string& a, const std::string& b,
                                                       const std::string& c) {
            receivers.seen.push_back("google data:" + a + "," + b + "," + c);
        };
        LobbyServices::Get().sendGoogleData = [this](bool) { receivers.seen.push_back("google send"); };
        LobbyServices::Get().uploadFirebaseToken = [this](const std::string& token) {
            receivers.seen.push_back("push:" + token);
        };
    }
    ~NativeResultQueueTest() override
    {
        // This body runs before the members are destroyed, so the bridge and the slots let go
        // while the receivers and the fake JNI still exist.
        QZOsApiBase::destroyInstance();
        LobbyServices::Reset();
        TKLocalData::destroyInstance();
    }

    jstring str(const std::string& text) { return jni.newString(text); }

    // Members are built in this order and destroyed in reverse, so the host and the JNI
    // environment are ready before the constructor body first touches the bridge.
    eng::test::Host host;
    eng::test::FakeJni jni;
    // Not owned here: the singleton is deleted through QZOsApiBase::destroyInstance().
    QZOsApiAndroid* bridge = nullptr;
    Receivers receivers;
};

TEST_F(NativeResultQueueTest, ResultsOfOneFrameArriveOnePerFrameInOrder)
{
    JNIEnv* env = jni.env();
    jclass sdk = jni.sdkClass();
    Java_com_game_common_CommonSDK_nativeCallBackVacResult(env, sdk, 1, str("order-1"), str("none"), 7);
    Java_com_game_common_CommonSDK_nativeCallBackWebViewReturnParam(env, sdk, str("close"));
    Java_com_game_common_CommonSDK_nativeSendShareLogByPlatformType(env, sdk, 2, 0, str("shared"));
    EXPECT_TRUE(receivers.seen.empty()) << "nothing on the Java thread";
    const std::vector<std::string> expected = {"vac:1:order-1:none:7", "web:close", "share:2:0:shared"};
    for (std::size_t frame = 1; frame <= expected.size(); ++frame) {
        host.step(1);
        // After frame n exactly n lines must be there, so both a skipped frame and two results in
        // one frame fail. The assertion also protects back() from an empty list.
        ASSERT_EQ(receivers.seen.size(), frame);
        EXPECT_EQ(receivers.seen.back(), expected[frame - 1]);
    }
    // Idle frames add nothing: a result is taken off the queue once it has been handed on.
    host.step(3);
    EXPECT_EQ(receivers.seen.size(), 3u);

    Java_com_game_common_CommonSDK_nativeCallbackGetAFOneLinkInviteUrl(env, sdk, str("https://link"), 1);
    // The number 4 does not show up in the expected line, because the token slot takes a text
    // only.
    Java_com_game_common_CommonSDK_nativeCallBackFireBaseMessaging(env, sdk, nullptr, 4);
    host.step(2);
    EXPECT_EQ(receivers.seen, (std::vector<std::string>{expected[0], expected[1], expected[2], "invite:https://link:1",
                                                        "push:"}))
        << "a null Java string is an empty text";
    // Zero open strings means that the characters borrowed from JNI were given back, on the path
    // with the null string too.
    EXPECT_EQ(jni.openUtfChars(), 0);
}

// Texts are cut to the widths of their records.
TEST_F(NativeResultQueueTest, LongTextsAreCutToTheirRecords)
{
    JNIEnv* env = jni.env();
    jclass sdk = jni.sdkClass();
    // The user id keeps 63 of 100 characters and the token 1023 of 2000, one short of 64 and 1024,
    // which leaves room for a closing zero byte.
    Java_com_game_common_CommonSDK_nativeCallBackFBAuthReult(env, sdk, 0, str(std::string(100, 'u')),
                                                             str(std::string(2000, 't')));
    // The order text is kept to 1020 characters, so its limit does not follow the 1023 of the
    // token. The null reason becomes an empty text, seen as the two colons before the final 0.
    Java_com_game_common_CommonSDK_nativeCallBackVacResult(env, sdk, 0, str(std::string(1500, 'i')), nullptr, 0);
    Java_com_game_common_CommonSDK_nativeCallBackFireBaseMessaging(env, sdk, str(std::string(300, 'p')), 0);
    host.step(3);
    ASSERT_EQ(receivers.seen.size(), 3u);
    EXPECT_EQ(receivers.lastToken.size(), 1023u);
    EXPECT_EQ(receivers.seen[0], "fb:0:" + std::string(63, 'u'));
    EXPECT_EQ(receivers.seen[1], "vac:0:" + std::string(1020, 'i') + "::0");
    EXPECT_EQ(receivers.seen[2], "push:" + std::string(255, 'p'));
}

// Two purchases reported before the next frame are both sent, each with its own data.
TEST_F(NativeResultQueueTest, PurchaseDataTravelsInItsRecord)
{
    JNIEnv* env = jni.env();
    jclass sdk = jni.sdkClass();
    // No frame runs between the two reports. If the data were held in one shared place, B would
    // overwrite A and both sends would carry receipt-B.
    Java_com_game_common_CommonSDK_nativeCallBackGoogleVacData(env, sdk, str("receipt-A"), str("sig-A"), str("a"));
    Java_com_game_common_CommonSDK_nativeCallBackGoogleVacData(env, sdk, str("receipt-B"), str("sig-B"), str("b"));
    host.step(4);
    // For each purchase the data must be set before the send, since the send call itself carries
    // no receipt.
    EXPECT_EQ(receivers.seen, (std::vector<std::string>{"google data:receipt-A,sig-A,a", "google send",
                                                        "google data:receipt-B,sig-B,b", "google send"}));
}

TEST_F(NativeResultQueueTest, SecretsNeverReachALogLineWhole)
{
    // Must exist before the first call, so that the lines written on entry are recorded as well as
    // those written on delivery.
    eng::test::LogRecorder logs;
    JNIEnv* env = jni.env();
    jclass sdk = jni.sdkClass();
    const std::string token = "EAAG-facebook-token-0123456789";
    Java_com_game_common_CommonSDK_nativeCallBackFBAuthReult(env, sdk, 1, str("fb-user-7"), str(token));
    Java_com_game_common_CommonSDK_nativeCallBackVacResult(env, sdk, 0, str("purchase-receipt-xyz"),
                                                           str("card declined for 4111"), 3);
    Java_com_game_common_CommonSDK_nativeCallBackWebViewReturnParam(env, sdk, str("session=secret-page-param"));
    host.step(3);
    // Shows that the token was delivered whole; its absence from the log is then not explained by
    // a lost result.
    ASSERT_EQ(receivers.lastToken, token);
    // Pieces of the texts are searched for, not just whole messages. A log line cut off after
    // "card declined" would still be caught.
    for (const std::string& secret : {token, std::string("purchase-receipt-xyz"), std::string("card declined"),
                                      std::string("secret-page-param")})
        EXPECT_EQ(logs.count(secret), 0) << secret;
    // The token is represented by its length, 30 characters here, while the result and the user id
    // are written out.
    EXPECT_TRUE(logs.contains("nativeCallBackFBAuthReult[1][fb-user-7][30 bytes]"));
    EXPECT_TRUE(logs.contains("JNI_FaceBookRt:[1][fb-user-7][30 bytes]"));
}

TEST_F(NativeResultQueueTest, ThirdPartyCallsPutTheDefaultClassBack)
{
    platform::SimulatedDevice::getInstance()->setFact("GetMacAddr", "aa:bb:cc:dd:ee");
    // This call is made on CommonThirdApi, and g_strPackageName must name CommonSDK again
    // afterwards. Otherwise the next ordinary call, GetMacAddr below, would go to the wrong Java
    // class.
    bridge->AFTrackEvent("login_game", "1", "2", "3", "4");
    EXPECT_STREQ(g_strPackageName, "com/game/common/CommonSDK");
    EXPECT_STREQ(bridge->GetMacAddr(), "aa:bb:cc:dd:ee");
    platform::JavaBridge* java = platform::JavaBridge::getInstance();
    const auto events = java->calls("afTrackEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(platform::JavaBridge::normalizeClassName(events[0].className), "com/game/common/CommonThirdApi");
    ASSERT_EQ(java->calls("GetMacAddr").size(), 1u);
    EXPECT_EQ(platform::JavaBridge::normalizeClassName(java->calls("GetMacAddr")[0].className),
              "com/game/common/CommonSDK");
    // The address the device gave is also written to the local data.
    EXPECT_EQ(TKLocalData::sharedLocalData()->getStringForKey("local_mac_addr", ""), "aa:bb:cc:dd:ee");

    bridge->GameShare(3, "a1", "title", "text", "url", "app", "a6", "a7", 9, "trans");
    ASSERT_EQ(java->calls("GameShare").size(), 1u);
    // All ten arguments reach Java in the order given: 3 is found at index 0 and 9 at index 8.
    ASSERT_EQ(java->calls("GameShare")[0].args.size(), 10u);
    EXPECT_EQ(java->calls("GameShare")[0].args[0].asString(), "3");
    EXPECT_EQ(java->calls("GameShare")[0].args[8].asString(), "9");
    EXPECT_STREQ(g_strPackageName, "com/game/common/CommonSDK");
}

TEST_F(NativeResultQueueTest, StoredUnknownMacIsAskedAgain)
{
    // This text marks an address that is not known, so finding it stored must not count as having
    // one.
    TKLocalData::sharedLocalData()->setStringForKey("local_mac_addr", "android_unknown_mac");
    // The local data may live in the stored settings (it does when its folder is the writable one).
    const std::string before = eng::Settings::getInstance()->getStringForKey("local_mac_addr", "none");
    platform::SimulatedDevice::getInstance()->setFact("GetMacAddr", "");
    EXPECT_STREQ(bridge->GetMacAddr(), "android_unknown_mac");
    EXPECT_EQ(platform::JavaBridge::getInstance()->calls("GetMacAddr").size(), 1u) << "the device was asked";
    EXPECT_EQ(eng::Settings::getInstance()->getStringForKey("local_mac_addr", "none"), before)
        << "the unknown answer is not stored";
    EXPECT_EQ(TKLocalData::sharedLocalData()->getStringForKey("local_mac_addr", ""), "android_unknown_mac");
}

TEST_F(NativeResultQueueTest, NetworkOperatorFromTheFirstCharacter)
{
    struct Case {
        const char* answer;
        // Just the first character decides: "2xx" gives 2, while "x1" gives 0 although it contains
        // a valid digit. "4" and an empty answer also give 0.
        int expected;
    } cases[] = {{"2xx", 2}, {"1", 1}, {"3", 3}, {"4", 0}, {"", 0}, {"x1", 0}};
    for (const Case& c : cases) {
        platform::SimulatedDevice::getInstance()->setNetworkOperator(c.answer);
        EXPECT_EQ(bridge->GetNetWorkOperator(), c.expected) << c.answer;
    }
}

TEST_F(NativeResultQueueTest, VersionQueriesAndByteConversion)
{
    platform::SimulatedDevice* device = platform::SimulatedDevice::getInstance();
    platform::JavaBridge* java = platform::JavaBridge::getInstance();
    device->setFact("GetSelfVersion", "2.4.1");
    // GetSelfVersion is given no size, so the caller has to provide enough room.
    char version[32];
    EXPECT_TRUE(bridge->GetSelfVersion(version));
    EXPECT_STREQ(version, "2.4.1");
    // An empty answer from the device is reported as a failure, not as an empty version.
    device->setFact("GetSelfVersion", "");
    EXPECT_FALSE(bridge->GetSelfVersion(version));

    // The name is remembered here and sent with the later GetAppVersionRt call, so this has to
    // come first. Of its 90 characters 70 are kept.
    bridge->GetAppVersionBegin(std::string(90, 'q').c_str());
    char answer[8];
    device->setFact("GetAppVersionRt", "1.2.3.4.5.6.7.8");
    EXPECT_TRUE(bridge->GetAppVersionRt(answer, sizeof(answer)));
    EXPECT_STREQ(answer, "1.2.3.4") << "cut to the destination";
    const auto asked = java->calls("GetAppVersionRt");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].args[0].asString(), std::string(70, 'q'));

    const uint8_t plain[5] = {1, 2, 3, 4, 5};
    uint8_t coded[5] = {};
    uint8_t back[3] = {};
    // Returns the number of bytes written. The simulated conversion undoes itself when applied
    // twice with the same texts.
    EXPECT_EQ(QZOsApiAndroid::CallJavaConvertCode("ConvertCode", "a", "k", plain, 5, coded, 5), 5);
    // Five coded bytes go into room for three, so the count is 3 and the first three plain bytes
    // come back.
    EXPECT_EQ(QZOsApiAndroid::CallJavaConvertCode("ConvertCode", "a", "k", coded, 5, back, 3), 3);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 3), (std::vector<uint8_t>{1, 2, 3}));
    // A method the Java side does not have yields 0 bytes.
    EXPECT_EQ(QZOsApiAndroid::CallJavaConvertCode("NoSuchMethod", "a", "k", plain, 5, coded, 5), 0);
}

} // namespace
