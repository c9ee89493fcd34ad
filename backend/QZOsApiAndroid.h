#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/QZOsApiBase.h"
#include "framework/TKMutexLock.h"

// The Java class that the call helpers use (CommonSDK unless a third-party service call runs).
extern char g_strPackageName[256];

// The bridge to the Android side's static methods, and the queue of the results that the Java
// side sends back on its own threads: each is copied into a record, queued under a lock and
// handed to its receiver on the main thread, one record per frame.
class QZOsApiAndroid : public QZOsApiBase {
public:
    // One result of a native entry point. Texts are cut to the widths of the Java side's
    // records (the terminating zero included).
    struct JniMsg {
        static constexpr std::size_t kInfoWidth = 1021;   // at most 1,020 characters
        static constexpr std::size_t kUserIdWidth = 64;
        static constexpr std::size_t kTokenWidth = 1024;
        static constexpr std::size_t kTextWidth = 1024;
        static constexpr std::size_t kPushTokenWidth = 256;
        static constexpr std::size_t kLinkWidth = 512;
        // Google Play purchase data: the widths of the purchase check that carries it.
        static constexpr std::size_t kGoogleOrderWidth = 64;
        static constexpr std::size_t kGoogleDataWidth = 2048;
        static constexpr std::size_t kGoogleExtraWidth = 512;

        int kind = 0; // 1 purchase, 2 purchase data, 3 Facebook, 4 share, 5 push token, 6 web view, 7 invite
        int ints[2] = {};
        std::string texts[3];
    };

    QZOsApiAndroid();
    ~QZOsApiAndroid() override;

    // Device facts.
    int GetScreenOrientation() override;
    int GetScreenWidth() override;
    int GetScreenHeight() override;
    void SetScreenOrientation(int orientation) override;
    std::string GetDeviceName() override;
    int GetNetStatusID() override;
    void GameExit() override;
    std::string GetFirebaseToken() override;
    const char* GetMacAddr() override;
    const char* GetNetStatusName() override;
    const char* GetOsVersion() override;
    const char* GetWifiMac() override;
    const char* GetSysLanguageName() override;
    const char* GetDeviceModel() override;
    const char* GetDeviceBrand() override;
    const char* GetProductName() override;
    const char* GetCpuAbi() override;
    int GetBatteryPower() override;
    int GetBatteryCapacity() override;
    int GetDeviceMemory() override;
    int GetDeviceMemoryUnused() override;
    int GetDeviceStorage() override;
    int GetDeviceStorageUnused() override;
    const char* GetAFUid() override;
    const char* GetAPKVersion() override;
    const char* GetCountryName() override;
    std::string GetDeviceId() override;
    std::string GetInstallInviteCode() override;
    std::string GetSpreaderCode() override;
    int GetNetWorkOperator() override;
    // The app's version into `out` (32 bytes); true when not empty.
    bool GetSelfVersion(char* out) override;
    bool GetSelfPackageName(char* out, std::size_t size);
    int RestartApplication();
    // The text of the next version query (at most 70 characters).
    void GetAppVersionBegin(const char* text);
    bool GetAppVersionRt(char* out, std::size_t size);
    int GetAppVersionCode(const char* text);
    void GetAesEncryptStr(const char* text, char* out, std::size_t size, const char* key) override;
    // The bytes that the Java method returns, at most outSize of them; their count, 0 when the
    // method is missing.
    static int CallJavaConvertCode(const char* method, const char* first, const char* second, const uint8_t* bytes,
                                   int length, uint8_t* out, int outSize);

    // Device actions.
    void OpenUrl(const char* url) override;
    void OpenWebView(const char* url) override;
    void CopyTextToSysClipBoard(const char* text) override;
    void Vibrator(int milliseconds) override;
    void googleVac(const char* first, const char* second) override;
    void facebookLogin() override;
    // "0" finishes the purchase, "1" gives it up.
    void closeGoogleVac(const std::string& how);
    void AFTrackEvent(const char* eventName, const char* a, const char* b, const char* c, const char* d) override;
    void GameShare(int kind, const char* a1, const char* a2, const char* a3, const char* a4, const char* a5,
                   const char* a6, const char* a7, int number, const char* trans) override;
    void GetAFOneLinkInviteUrl(const char* a, const char* b) override;
    std::string sdkThirdGetCommInfo(const std::string& a, const std::string& b);

    // The queue of native results.
    static void PushJniMsg(const JniMsg& msg);
    static std::size_t PendingJniMsgCount();
    void StartEngineScheduler() override;
    // Hands the oldest queued result to its receiver (main thread, once per frame).
    void OnEngineSchedulerTimer(float dt);

    // The Java side's results, queued by the native entry points (any thread).
    static void InstallNativeHandlers();

private:
    static std::string ReadText(const char* method);
    static int ReadNumber(const char* method);
    static void CallJavaStrings(const char* method, const std::vector<std::string>& values);
    static void CallJavaOneStringParam(const char* method, const std::string& value);
    void Deliver(const JniMsg& msg);
    // Reads a fact into its member until the answer is not empty.
    template <std::size_t N>
    const char* ReadUntilSet(char (&member)[N], const char* method);

    std::string m_strDeviceName;
    bool m_bDeviceNameRead = false;
    bool m_bOsVersionRead = false;
    bool m_bDeviceModelRead = false;
    bool m_bScheduled = false;
    char m_szVersionQuery[71] = {};

    static TKMutexLock m_JniLock;
    static std::vector<JniMsg> m_vcJniMsg;
    static std::atomic<std::size_t> m_iJniMsgQueued; // m_vcJniMsg's size, written under its lock
};
