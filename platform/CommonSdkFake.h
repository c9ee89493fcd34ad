#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class JavaBridge;

// Registers the CommonSDK and CommonThirdApi methods the app calls, answered from the
// SimulatedDevice: device facts, network, screen (SetScreenOrientation turns the screen),
// version strings and codes; actions are noted on the device; CreateInviteUrl answers through
// the invite-link native callback, GameShare through the share-result one when the device has
// a share answer.
void registerCommonSdkFake(JavaBridge& bridge);

// The name of the byte-array conversion helper, (String,String,[B)[B: XORs the bytes with the
// second String (so converting twice gives the bytes back).
constexpr const char* kConvertCodeMethod = "ConvertCode";

// The fake's GetAesEncryptStr: AES-128-ECB (PKCS#7 padding) of text under the key (its bytes
// zero-padded or cut to 16), as lowercase hex.
std::string fakeAesEncrypt(const std::string& text, const std::string& key);
std::vector<uint8_t> fakeConvertCode(const std::vector<uint8_t>& bytes, const std::string& key);

// One answer of the scripted Google Play billing, sent from a Java thread.
struct GoogleBillingAnswer {
    enum class Kind { Silence, Data, Result };
    Kind kind = Kind::Silence;
    // Data: the three purchase texts (nativeCallBackGoogleVacData).
    std::string first, second, third;
    // Result: nativeCallBackVacResult's arguments.
    int result = 0;
    std::string info, reason;
    int code = 0;

    static GoogleBillingAnswer Data(const std::string& first, const std::string& second, const std::string& third);
    static GoogleBillingAnswer Result(int result, const std::string& info, const std::string& reason, int code);
};

// The Google Play billing behind CommonThirdApi's googleVac and closeGoogleVac: each googleVac
// takes the next scripted answer (silence when none is left) and sends it from a Java thread
// before it returns; closeGoogleVac is recorded. A fresh bridge starts a fresh script.
class FakeGoogleBilling {
public:
    struct Purchase {
        std::string orderId;
        std::string chargeId;
    };

    static FakeGoogleBilling& instance();

    void script(const GoogleBillingAnswer& answer);
    std::vector<Purchase> purchases() const;
    std::vector<std::string> closes() const;
    // Sends an answer now from a Java thread (a repeat, or one after the window closed).
    void send(const GoogleBillingAnswer& answer);
    // Sends the last answer that googleVac gave again; false when it gave none.
    bool repeatLast();
    void reset();

    // The bridge's handlers.
    void onGoogleVac(const std::string& orderId, const std::string& chargeId);
    void onCloseGoogleVac(const std::string& how);

private:
    static void ensureBridge();

    mutable std::mutex m_mutex;
    std::deque<GoogleBillingAnswer> m_script;
    std::vector<Purchase> m_purchases;
    std::vector<std::string> m_closes;
    GoogleBillingAnswer m_last;
    bool m_answered = false;
};

// One answer of the scripted Facebook login: nativeCallBackFBAuthReult's arguments, or silence.
struct FacebookAnswer {
    bool silent = true;
    int result = 0;
    std::string userId, token;

    static FacebookAnswer Success(const std::string& userId, const std::string& token);
    static FacebookAnswer Failure();
};

// The Facebook login behind CommonThirdApi's facebookLogin: each login takes the next scripted
// answer (silence when none is left) and sends it from a Java thread before it returns. A fresh
// bridge starts a fresh script.
class FakeFacebookLogin {
public:
    static FakeFacebookLogin& instance();

    void script(const FacebookAnswer& answer);
    int logins() const;
    // Sends an answer now from a Java thread (a repeat, or one after the window closed).
    void send(const FacebookAnswer& answer);
    // Sends the last answer that a login gave again; false when it gave none.
    bool repeatLast();
    void reset();

    // The bridge's handler.
    void onFacebookLogin();

private:
    mutable std::mutex m_mutex;
    std::deque<FacebookAnswer> m_script;
    int m_iLogins = 0;
    FacebookAnswer m_last;
};

} // namespace platform
