#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "platform/CommonSdkFake.h"
#include "PlatformFixture.h"
#include "support/AllocationCount.h"
#include "support/Recorders.h"

using platform::JavaArgs;
using platform::JavaBridge;
using platform::JavaSignature;
using platform::JavaType;
using platform::JavaValue;
using platform::kCommonSdkClass;
using platform::kCommonThirdApiClass;
using platform::MethodInfo;
namespace sig = platform::sig;

namespace {

class JavaBridgeTest : public platformtest::PlatformFixture {};

TEST_F(JavaBridgeTest, DeviceFactsAndVersionsAreAnswered)
{
    struct Case {
        const char* method;
        const char* answer;
    };
    const Case cases[] = {
        {"getDeviceModel", "Pixel 7"},   {"getDeviceBrand", "google"},     {"getOSVersion", "13"},
        {"getBatteryLevel", "85"},       {"getTotalMemory", "8192"},       {"getDeviceStorageUnused", "65536"},
        {"GetNetStatusName", "WIFI"},    {"GetNetWorkOperator", "1"},      {"GetScreenWidth", "1920"},
        {"GetScreenHeight", "1080"},     {"GetScreenOrientation", "2"},    {"GetVersionString", "1.0.0"},
        {"GetSelfPackageName", "com.game.ravenmoor"}, {"GetSpreaderCode", ""}, {"RestartApplication", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ask(c.method), c.answer) << c.method;
    EXPECT_EQ(ask("GetAFUid", kCommonThirdApiClass), "1767225600000-1234567890123456789");

    std::string code;
    ASSERT_TRUE(bridge()->callStaticString(kCommonSdkClass, "GetAppVersionCode", sig::kStringToString,
                                           {"com.game.ravenmoor"}, code));
    EXPECT_EQ(code, "100");

    device()->setNetworkName("NO NETWORK");
    device()->setFact("getDeviceModel", "SM-A515F");
    EXPECT_EQ(ask("GetNetStatusName"), "NO NETWORK");
    EXPECT_EQ(ask("getDeviceModel"), "SM-A515F");
    EXPECT_EQ(device()->sdCardPath(), eng::Files::getInstance()->getWritablePath());
    EXPECT_EQ(device()->sdCardPath(), host.writablePath());
}

TEST_F(JavaBridgeTest, UnknownMethodsFailTheLookup)
{
    MethodInfo info;
    EXPECT_FALSE(bridge()->getStaticMethodInfo(info, kCommonSdkClass, "NoSuchMethod", sig::kNoArgString));
    EXPECT_FALSE(info.found);
    // Known name, other signature or class.
    EXPECT_FALSE(bridge()->getStaticMethodInfo(info, kCommonSdkClass, "GetMacAddr", sig::kStringToString));
    EXPECT_FALSE(bridge()->getStaticMethodInfo(info, kCommonThirdApiClass, "GetMacAddr", sig::kNoArgString));
    // Malformed or unsupported signatures never match.
    bridge()->setAnswer(kCommonSdkClass, "Odd", "(Z)V", JavaValue());
    EXPECT_FALSE(bridge()->getStaticMethodInfo(info, kCommonSdkClass, "Odd", "(Z)V"));
    EXPECT_FALSE(bridge()->getStaticMethodInfo(info, kCommonSdkClass, "GetMacAddr", "()Ljava/lang/String"));
    // A call through a failed lookup does nothing.
    EXPECT_EQ(bridge()->callStaticString(info), "");

    ASSERT_TRUE(bridge()->getStaticMethodInfo(info, "com.game.common.CommonSDK", "GetMacAddr", sig::kNoArgString));
    EXPECT_EQ(bridge()->callStaticString(info), "3c:5a:b4:12:34:56");
    bridge()->removeMethod(kCommonSdkClass, "GetMacAddr", sig::kNoArgString);
    EXPECT_EQ(ask("GetMacAddr"), "<lookup failed>");
    EXPECT_TRUE(bridge()->calls("NoSuchMethod").empty());
}

TEST_F(JavaBridgeTest, NullStringsBecomeEmptyAndShapesCarryTheirArguments)
{
    const std::string five = JavaSignature::strings(5, JavaType::String);
    EXPECT_EQ(five, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)"
                    "Ljava/lang/String;");
    bridge()->setHandler(kCommonSdkClass, "Join", five, [](const JavaArgs& args) {
        std::string joined;
        for (const auto& arg : args)
            joined += "[" + arg.asString() + "]";
        return JavaValue(joined);
    });
    const char* none = nullptr;
    std::string joined;
    ASSERT_TRUE(bridge()->callStaticString(kCommonSdkClass, "Join", five, {"a", none, std::string("c"), "", "e"},
                                           joined));
    EXPECT_EQ(joined, "[a][][c][][e]");
    auto recorded = bridge()->calls("Join");
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].args[1], JavaValue(""));

    JavaArgs ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(std::to_string(i));
    EXPECT_TRUE(bridge()->callStaticVoid(kCommonThirdApiClass, "GameShare", JavaSignature::strings(10, JavaType::Void),
                                         ten));
    EXPECT_TRUE(bridge()->callStaticVoid(kCommonThirdApiClass, "afTrackEvent", JavaSignature::strings(5, JavaType::Void),
                                         {"af_login", "1", none, "", ""}));
    ASSERT_EQ(bridge()->calls("GameShare").size(), 1u);
    EXPECT_EQ(bridge()->calls("GameShare")[0].args, ten);

    MethodInfo convert;
    ASSERT_TRUE(bridge()->getStaticMethodInfo(convert, kCommonSdkClass, platform::kConvertCodeMethod,
                                              sig::kConvertBytes));
    std::vector<uint8_t> bytes = {1, 2, 3, 250, 0};
    std::vector<uint8_t> coded = bridge()->callStaticBytes(convert, {"enc", "k3y", bytes});
    EXPECT_NE(coded, bytes);
    EXPECT_EQ(bridge()->callStaticBytes(convert, {"dec", "k3y", coded}), bytes);
}

TEST_F(JavaBridgeTest, MismatchedArgumentsOrResultsAreRefusedWithALogLine)
{
    eng::test::LogRecorder logs;
    MethodInfo info;
    ASSERT_TRUE(bridge()->getStaticMethodInfo(info, kCommonSdkClass, "openUrl", sig::kStringToVoid));
    bridge()->callStaticVoid(info, {});
    bridge()->callStaticVoid(info, {7});
    EXPECT_EQ(bridge()->callStaticString(info, {"https://x"}), "");
    EXPECT_EQ(bridge()->callCount("openUrl"), 0);
    EXPECT_TRUE(logs.contains("openUrl(Ljava/lang/String;)V called with other types"));

    bridge()->setAnswer(kCommonSdkClass, "Broken", sig::kNoArgString, JavaValue(42));
    EXPECT_EQ(ask("Broken"), "");
    EXPECT_TRUE(logs.contains("Broken answered a int"));

    bridge()->callStaticVoid(info, {"https://x"});
    EXPECT_EQ(bridge()->callCount("openUrl"), 1);
}

TEST_F(JavaBridgeTest, CallsAreRecordedWithTheirThread)
{
    ask("getDeviceModel");
    std::thread::id workerId;
    std::string workerAnswer;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        workerAnswer = ask("getDeviceBrand");
    });
    worker.join();
    EXPECT_EQ(workerAnswer, "google");
    auto calls = bridge()->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].methodName, "getDeviceModel");
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(calls[1].methodName, "getDeviceBrand");
    EXPECT_EQ(calls[1].thread, workerId);
    EXPECT_NE(calls[1].thread, calls[0].thread);
}

TEST_F(JavaBridgeTest, OrientationTurnsAfterKPolls)
{
    for (int k : {0, 1, 3}) {
        SCOPED_TRACE(k);
        host.resetPlatform();
        device()->setOrientationDelay(k);
        ASSERT_EQ(ask("GetScreenOrientation"), "2");
        EXPECT_TRUE(bridge()->callStaticVoid(kCommonSdkClass, "SetScreenOrientation", sig::kStringToVoid, {"1"}));
        // The first k polls (orientation or width) still see landscape.
        for (int i = 0; i < k; ++i) {
            EXPECT_EQ(ask(i % 2 ? "GetScreenWidth" : "GetScreenOrientation"), i % 2 ? "1920" : "2");
            EXPECT_EQ(ask("GetScreenHeight"), "1080");
        }
        EXPECT_EQ(ask("GetScreenOrientation"), "1");
        EXPECT_EQ(ask("GetScreenWidth"), "1080");
        EXPECT_EQ(ask("GetScreenHeight"), "1920");
        // Asking for the orientation the screen already has changes nothing.
        bridge()->callStaticVoid(kCommonSdkClass, "SetScreenOrientation", sig::kStringToVoid, {"1"});
        EXPECT_FALSE(device()->isTurnPending());
    }
    eng::test::LogRecorder logs;
    bridge()->callStaticVoid(kCommonSdkClass, "SetScreenOrientation", sig::kStringToVoid, {"portrait"});
    EXPECT_TRUE(logs.contains("bad orientation"));
    EXPECT_EQ(ask("GetScreenWidth"), "1080");
}

TEST_F(JavaBridgeTest, ActionsReachTheDevice)
{
    bridge()->callStaticVoid(kCommonSdkClass, "copyToClipboard", sig::kStringToVoid, {"INV-42"});
    bridge()->callStaticVoid(kCommonSdkClass, "Vibrator", sig::kStringToVoid, {"300"});
    bridge()->callStaticVoid(kCommonSdkClass, "GameExit", sig::kStringToVoid, {"exit"});
    EXPECT_EQ(device()->lastClipboard(), "INV-42");
    EXPECT_EQ(device()->vibrations(), 1);
    EXPECT_TRUE(device()->exitRequested());
    for (const char* name : {"googleVac", "CreateInviteUrl"})
        EXPECT_TRUE(bridge()->hasMethod(kCommonThirdApiClass, name, sig::kTwoStringsToVoid)) << name;
    for (const char* name : {"closeGoogleVac", "facebookLogin"})
        EXPECT_TRUE(bridge()->hasMethod(kCommonThirdApiClass, name, sig::kStringToVoid)) << name;
    for (const char* name : {"openUrl", "OpenWebview"})
        EXPECT_TRUE(bridge()->hasMethod(kCommonSdkClass, name, sig::kStringToVoid)) << name;
}

TEST_F(JavaBridgeTest, InviteLinkComesBackThroughTheNativeCallback)
{
    std::vector<std::pair<std::string, int>> links;
    platform::NativeCallbacks::Handlers handlers;
    handlers.inviteUrl = [&](const std::string& link, int result) { links.emplace_back(link, result); };
    platform::NativeCallbacks::setHandlers(handlers);
    EXPECT_TRUE(bridge()->callStaticVoid(kCommonThirdApiClass, "CreateInviteUrl", sig::kTwoStringsToVoid,
                                         {"1234567", "AB12"}));
    device()->setInviteLink("", 1);
    bridge()->callStaticVoid(kCommonThirdApiClass, "CreateInviteUrl", sig::kTwoStringsToVoid, {"1", "x"});
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].first, "https://ravenmoor.onelink.me/invite?uid=1234567&code=AB12");
    EXPECT_EQ(links[0].second, 0);
    EXPECT_EQ(links[1], (std::pair<std::string, int>{"", 1}));
    EXPECT_EQ(platform::NativeCallbacks::records("nativeCallbackGetAFOneLinkInviteUrl").size(), 2u);
}

TEST_F(JavaBridgeTest, AesEncryptionIsRealAes)
{
    // FIPS-197 example vector: the first block of the answer.
    std::string key;
    for (int i = 0; i < 16; ++i)
        key += static_cast<char>(i);
    const unsigned char plainBytes[] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                        0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    std::string plain(reinterpret_cast<const char*>(plainBytes), sizeof(plainBytes));
    std::string answer;
    ASSERT_TRUE(bridge()->callStaticString(kCommonSdkClass, "GetAesEncryptStr", sig::kTwoStringsToString,
                                           {plain, key}, answer));
    ASSERT_EQ(answer.size(), 64u); // one block plus a full padding block
    EXPECT_EQ(answer.substr(0, 32), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

// A long session keeps only the latest calls: the record does not grow without end.
TEST_F(JavaBridgeTest, TheCallRecordKeepsTheLatestCallsOnly)
{
    bridge()->clearCalls();
    const int total = static_cast<int>(platform::JavaBridge::kMaxCalls) + 5;
    for (int i = 0; i < total; ++i)
        bridge()->callStaticVoid(kCommonThirdApiClass, "afTrackEvent", JavaSignature::strings(5, JavaType::Void),
                                 {std::to_string(i), "", "", "", ""});
    const std::vector<platform::JavaCall> calls = bridge()->calls();
    ASSERT_EQ(calls.size(), platform::JavaBridge::kMaxCalls);
    EXPECT_EQ(calls.front().args.at(0).asString(), "5");
    EXPECT_EQ(calls.back().args.at(0).asString(), std::to_string(total - 1));
}

} // namespace

namespace {

// The table games read the network status through the bridge at every network notice: once the
// call records are full, a lookup and call by names builds nothing.
TEST_F(JavaBridgeTest, RepeatedCallsByNameAllocateNothingOnceTheRecordsAreFull)
{
    std::string answer;
    for (std::size_t i = 0; i < JavaBridge::kMaxCalls; ++i)
        ASSERT_TRUE(bridge()->callStaticString("com.game.common.CommonSDK", "GetNetStatusName", sig::kNoArgString,
                                               {}, answer));
    bridge()->callStaticString(kCommonSdkClass, "getDeviceModel", sig::kNoArgString, {}, answer);
    eng::test::AllocationCount::start();
    for (int notice = 0; notice < 20; ++notice) {
        bridge()->callStaticString(kCommonSdkClass, "GetNetStatusName", sig::kNoArgString, {}, answer);
        bridge()->callStaticString("com.game.common.CommonSDK", "GetNetStatusName", sig::kNoArgString, {}, answer);
    }
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    EXPECT_EQ("WIFI", answer);
    const std::vector<platform::JavaCall> calls = bridge()->calls();
    ASSERT_EQ(JavaBridge::kMaxCalls, calls.size());
    EXPECT_EQ("getDeviceModel", calls[calls.size() - 41].methodName) << "the records stay oldest first";
    EXPECT_EQ("GetNetStatusName", calls.back().methodName);
    EXPECT_EQ(kCommonSdkClass, calls.back().className);
}

// Before the records are full too: a call records its method by the info kept for it, through
// a name lookup or an info of the caller's, and builds nothing.
TEST_F(JavaBridgeTest, CallsWithoutArgumentsAllocateNothingBeforeTheRecordsAreFull)
{
    JavaBridge::destroyInstance();
    MethodInfo model;
    ASSERT_TRUE(bridge()->getStaticMethodInfo(model, "com.game.common.CommonSDK", "getDeviceModel", sig::kNoArgString));
    std::string answer;
    bridge()->callStaticString(kCommonSdkClass, "GetNetStatusName", sig::kNoArgString, {}, answer);
    bridge()->callStaticString(model);
    eng::test::AllocationCount::start();
    for (int notice = 0; notice < 20; ++notice) {
        bridge()->callStaticString("com.game.common.CommonSDK", "GetNetStatusName", sig::kNoArgString, {}, answer);
        answer = bridge()->callStaticString(model);
    }
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    const std::vector<platform::JavaCall> calls = bridge()->calls();
    ASSERT_EQ(calls.size(), 42u);
    EXPECT_EQ(calls[40].methodName, "GetNetStatusName");
    EXPECT_EQ(calls[40].className, kCommonSdkClass);
    EXPECT_EQ(calls[40].signature, sig::kNoArgString);
    EXPECT_EQ(calls[41].methodName, "getDeviceModel");
    EXPECT_EQ(bridge()->callCount("getDeviceModel"), 21);
}

// A method's info is made once, yet the calls follow the registry: a replaced answer is the one
// given, a removed method fails the lookup, and one registered again answers again.
TEST_F(JavaBridgeTest, CallsByNameFollowMethodsReplacedRemovedAndAddedAgain)
{
    const char* method = "GetNetStatusName";
    EXPECT_EQ("WIFI", ask(method));
    bridge()->setAnswer(kCommonSdkClass, method, sig::kNoArgString, JavaValue("4G"));
    EXPECT_EQ("4G", ask(method));
    bridge()->removeMethod(kCommonSdkClass, method, sig::kNoArgString);
    EXPECT_EQ("<lookup failed>", ask(method));
    MethodInfo info;
    EXPECT_FALSE(bridge()->getStaticMethodInfo(info, kCommonSdkClass, method, sig::kNoArgString));
    EXPECT_FALSE(info.found);
    bridge()->setAnswer("com.game.common.CommonSDK", method, sig::kNoArgString, JavaValue("NO NETWORK"));
    EXPECT_EQ("NO NETWORK", ask(method));
    ASSERT_TRUE(bridge()->getStaticMethodInfo(info, "com.game.common.CommonSDK", method, sig::kNoArgString));
    EXPECT_EQ(kCommonSdkClass, info.className);
    EXPECT_EQ(JavaType::String, info.parsed.result);
    EXPECT_FALSE(bridge()->callStaticVoid(kCommonSdkClass, method, "(I", {}));
}

} // namespace
