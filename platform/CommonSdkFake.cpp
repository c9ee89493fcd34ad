#include "platform/CommonSdkFake.h"

#include <cstdlib>
#include <thread>

#include <mbedtls/aes.h>

#include "engine/base/Log.h"
#include "platform/JavaBridge.h"
#include "platform/NativeCallbacks.h"
#include "platform/SimulatedDevice.h"

namespace platform {

namespace {
SimulatedDevice* device() { return SimulatedDevice::getInstance(); }

// ()String methods answered by the device fact of the same name.
const char* const kSdkFacts[] = {
    "GetMacAddr", "GetWifiMac", "getOSVersion", "getDeviceModel", "getDeviceBrand", "getVexaDeviceName",
    "getVexaProductName", "getDeviceCPUABI", "getBatteryLevel", "getBatteryCapacity", "getTotalMemory",
    "getMemoryUnused", "getDeviceStorage", "getDeviceStorageUnused", "getDeviceAndroidID", "getSysLanName",
    "getCountryName", "GetNetStatusName", "GetNetWorkOperator", "GetVersionString", "GetSelfVersion",
    "GetSelfPackageName", "RestartApplication", "GetFireBaseToken", "GetInstallInviteCode", "GetSpreaderCode",
};

// (String)V actions with nothing to answer (the bridge records the call).
const char* const kSdkActions[] = {"openUrl", "OpenWebview"};

JavaBridge::Handler factAnswer(const std::string& name)
{
    return [name](const JavaArgs&) { return JavaValue(device()->fact(name)); };
}

JavaBridge::Handler nothing()
{
    return [](const JavaArgs&) { return JavaValue(); };
}

void registerSdkFacts(JavaBridge& bridge)
{
    for (const char* name : kSdkFacts)
        bridge.setHandler(kCommonSdkClass, name, sig::kNoArgString, factAnswer(name));
    bridge.setHandler(kCommonSdkClass, "GetAppVersionRt", sig::kStringToString, factAnswer("GetAppVersionRt"));
    bridge.setHandler(kCommonSdkClass, "GetAppVersionCode", sig::kStringToString, factAnswer("GetAppVersionCode"));
}

void registerScreen(JavaBridge& bridge)
{
    bridge.setHandler(kCommonSdkClass, "GetScreenWidth", sig::kNoArgString,
                      [](const JavaArgs&) { return JavaValue(std::to_string(device()->pollWidth())); });
    bridge.setHandler(kCommonSdkClass, "GetScreenHeight", sig::kNoArgString,
                      [](const JavaArgs&) { return JavaValue(std::to_string(device()->pollHeight())); });
    bridge.setHandler(kCommonSdkClass, "GetScreenOrientation", sig::kNoArgString,
                      [](const JavaArgs&) { return JavaValue(std::to_string(device()->pollOrientation())); });
    bridge.setHandler(kCommonSdkClass, "SetScreenOrientation", sig::kStringToVoid, [](const JavaArgs& args) {
        const std::string& text = args[0].asString();
        char* end = nullptr;
        long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || !end || *end != '\0')
            eng::log("SetScreenOrientation: bad orientation \"%s\"", text.c_str());
        else
            device()->requestOrientation(static_cast<int>(value));
        return JavaValue();
    });
}

void registerSdkActions(JavaBridge& bridge)
{
    for (const char* name : kSdkActions)
        bridge.setHandler(kCommonSdkClass, name, sig::kStringToVoid, nothing());
    bridge.setHandler(kCommonSdkClass, "copyToClipboard", sig::kStringToVoid, [](const JavaArgs& args) {
        device()->noteClipboard(args[0].asString());
        return JavaValue();
    });
    bridge.setHandler(kCommonSdkClass, "Vibrator", sig::kStringToVoid, [](const JavaArgs&) {
        device()->noteVibration();
        return JavaValue();
    });
    bridge.setHandler(kCommonSdkClass, "GameExit", sig::kStringToVoid, [](const JavaArgs&) {
        device()->noteExit();
        return JavaValue();
    });
    bridge.setHandler(kCommonSdkClass, "GetAesEncryptStr", sig::kTwoStringsToString, [](const JavaArgs& args) {
        return JavaValue(fakeAesEncrypt(args[0].asString(), args[1].asString()));
    });
    bridge.setHandler(kCommonSdkClass, kConvertCodeMethod, sig::kConvertBytes, [](const JavaArgs& args) {
        return JavaValue(fakeConvertCode(args[2].asBytes(), args[1].asString()));
    });
}

void registerThirdApi(JavaBridge& bridge)
{
    bridge.setHandler(kCommonThirdApiClass, "GetAFUid", sig::kNoArgString, factAnswer("GetAFUid"));
    bridge.setHandler(kCommonThirdApiClass, "sdkThirdGetCommInfo", sig::kTwoStringsToString,
                      factAnswer("sdkThirdGetCommInfo"));
    bridge.setHandler(kCommonThirdApiClass, "googleVac", sig::kTwoStringsToVoid, [](const JavaArgs& args) {
        FakeGoogleBilling::instance().onGoogleVac(args[0].asString(), args[1].asString());
        return JavaValue();
    });
    bridge.setHandler(kCommonThirdApiClass, "closeGoogleVac", sig::kStringToVoid, [](const JavaArgs& args) {
        FakeGoogleBilling::instance().onCloseGoogleVac(args[0].asString());
        return JavaValue();
    });
    bridge.setHandler(kCommonThirdApiClass, "facebookLogin", sig::kStringToVoid, [](const JavaArgs&) {
        FakeFacebookLogin::instance().onFacebookLogin();
        return JavaValue();
    });
    bridge.setHandler(kCommonThirdApiClass, "afTrackEvent", JavaSignature::strings(5, JavaType::Void), nothing());
    bridge.setHandler(kCommonThirdApiClass, "GameShare", JavaSignature::strings(10, JavaType::Void),
                      [](const JavaArgs&) {
                          int platformType = 0;
                          int result = 0;
                          std::string text;
                          if (device()->shareAnswer(platformType, result, text))
                              NativeCallbacks::deliverShareLog(platformType, result, text);
                          return JavaValue();
                      });
    bridge.setHandler(kCommonThirdApiClass, "CreateInviteUrl", sig::kTwoStringsToVoid, [](const JavaArgs& args) {
        NativeCallbacks::deliverInviteUrl(device()->inviteLinkFor(args[0].asString(), args[1].asString()),
                                          device()->inviteResult());
        return JavaValue();
    });
}
} // namespace

void registerCommonSdkFake(JavaBridge& bridge)
{
    FakeGoogleBilling::instance().reset();
    FakeFacebookLogin::instance().reset();
    registerSdkFacts(bridge);
    registerScreen(bridge);
    registerSdkActions(bridge);
    registerThirdApi(bridge);
}

std::string fakeAesEncrypt(const std::string& text, const std::string& key)
{
    unsigned char keyBytes[16] = {0};
    for (std::size_t i = 0; i < key.size() && i < sizeof(keyBytes); ++i)
        keyBytes[i] = static_cast<unsigned char>(key[i]);
    std::vector<unsigned char> data(text.begin(), text.end());
    std::size_t pad = 16 - data.size() % 16;
    data.insert(data.end(), pad, static_cast<unsigned char>(pad));

    mbedtls_aes_context aes;
    mbedtls_aes_init(&aes);
    mbedtls_aes_setkey_enc(&aes, keyBytes, 128);
    static const char* hex = "0123456789abcdef";
    std::string out;
    unsigned char block[16];
    for (std::size_t offset = 0; offset < data.size(); offset += 16) {
        mbedtls_aes_crypt_ecb(&aes, MBEDTLS_AES_ENCRYPT, data.data() + offset, block);
        for (unsigned char byte : block) {
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    mbedtls_aes_free(&aes);
    return out;
}

std::vector<uint8_t> fakeConvertCode(const std::vector<uint8_t>& bytes, const std::string& key)
{
    std::vector<uint8_t> out = bytes;
    if (key.empty())
        return out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<uint8_t>(out[i] ^ static_cast<uint8_t>(key[i % key.size()]));
    return out;
}

GoogleBillingAnswer GoogleBillingAnswer::Data(const std::string& first, const std::string& second,
                                              const std::string& third)
{
    GoogleBillingAnswer answer;
    answer.kind = Kind::Data;
    answer.first = first;
    answer.second = second;
    answer.third = third;
    return answer;
}

GoogleBillingAnswer GoogleBillingAnswer::Result(int result, const std::string& info, const std::string& reason,
                                                int code)
{
    GoogleBillingAnswer answer;
    answer.kind = Kind::Result;
    answer.result = result;
    answer.info = info;
    answer.reason = reason;
    answer.code = code;
    return answer;
}

void FakeGoogleBilling::ensureBridge()
{
    // A bridge made later would start a fresh script.
    JavaBridge::getInstance();
}

FakeGoogleBilling& FakeGoogleBilling::instance()
{
    static FakeGoogleBilling s_billing;
    return s_billing;
}

void FakeGoogleBilling::script(const GoogleBillingAnswer& answer)
{
    ensureBridge();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script.push_back(answer);
}

std::vector<FakeGoogleBilling::Purchase> FakeGoogleBilling::purchases() const
{
    ensureBridge();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_purchases;
}

std::vector<std::string> FakeGoogleBilling::closes() const
{
    ensureBridge();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closes;
}

void FakeGoogleBilling::send(const GoogleBillingAnswer& answer)
{
    if (answer.kind == GoogleBillingAnswer::Kind::Silence)
        return;
    // The Java side answers on a thread of its own; joined so the answer is queued on return.
    std::thread java([answer] {
        if (answer.kind == GoogleBillingAnswer::Kind::Data)
            NativeCallbacks::deliverGoogleVacData(answer.first, answer.second, answer.third);
        else
            NativeCallbacks::deliverVacResult(answer.result, answer.info, answer.reason, answer.code);
    });
    java.join();
}

bool FakeGoogleBilling::repeatLast()
{
    ensureBridge();
    GoogleBillingAnswer last;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_answered)
            return false;
        last = m_last;
    }
    send(last);
    return true;
}

void FakeGoogleBilling::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script.clear();
    m_purchases.clear();
    m_closes.clear();
    m_last = GoogleBillingAnswer();
    m_answered = false;
}

void FakeGoogleBilling::onGoogleVac(const std::string& orderId, const std::string& chargeId)
{
    GoogleBillingAnswer answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_purchases.push_back({orderId, chargeId});
        if (!m_script.empty()) {
            answer = m_script.front();
            m_script.pop_front();
        }
        m_last = answer;
        m_answered = answer.kind != GoogleBillingAnswer::Kind::Silence;
    }
    send(answer);
}

void FakeGoogleBilling::onCloseGoogleVac(const std::string& how)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_closes.push_back(how);
}

FacebookAnswer FacebookAnswer::Success(const std::string& userId, const std::string& token)
{
    FacebookAnswer answer;
    answer.silent = false;
    answer.result = 1;
    answer.userId = userId;
    answer.token = token;
    return answer;
}

FacebookAnswer FacebookAnswer::Failure()
{
    FacebookAnswer answer;
    answer.silent = false;
    return answer;
}

FakeFacebookLogin& FakeFacebookLogin::instance()
{
    static FakeFacebookLogin s_login;
    return s_login;
}

void FakeFacebookLogin::script(const FacebookAnswer& answer)
{
    JavaBridge::getInstance(); // a bridge made later would start a fresh script
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script.push_back(answer);
}

int FakeFacebookLogin::logins() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_iLogins;
}

void FakeFacebookLogin::send(const FacebookAnswer& answer)
{
    if (answer.silent)
        return;
    // Joined so the answer is queued on return.
    std::thread java([answer] { NativeCallbacks::deliverFBAuthResult(answer.result, answer.userId, answer.token); });
    java.join();
}

bool FakeFacebookLogin::repeatLast()
{
    FacebookAnswer last;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        last = m_last;
    }
    send(last);
    return !last.silent;
}

void FakeFacebookLogin::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script.clear();
    m_iLogins = 0;
    m_last = FacebookAnswer();
}

void FakeFacebookLogin::onFacebookLogin()
{
    FacebookAnswer answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_iLogins;
        if (!m_script.empty()) {
            answer = m_script.front();
            m_script.pop_front();
        }
        m_last = answer;
    }
    send(answer);
}

} // namespace platform
