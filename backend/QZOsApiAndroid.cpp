#include "backend/QZOsApiAndroid.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "backend/BackendLobbyServices.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/files/Settings.h"
#include "framework/TKLocalData.h"
#include "platform/JavaBridge.h"
#include "platform/JavaSignature.h"
#include "platform/NativeCallbacks.h"

char g_strPackageName[256] = "com/game/common/CommonSDK";

TKMutexLock QZOsApiAndroid::m_JniLock;
std::vector<QZOsApiAndroid::JniMsg> QZOsApiAndroid::m_vcJniMsg;
std::atomic<std::size_t> QZOsApiAndroid::m_iJniMsgQueued{0};

namespace {

constexpr const char* kScheduleKey = "QZOsApiAndroid::OnEngineSchedulerTimer";
constexpr const char* kUnknownMac = "android_unknown_mac";
constexpr const char* kMacKey = "local_mac_addr";

// A text cut to a field of `width` bytes with its terminating zero.
std::string cut(const std::string& text, std::size_t width)
{
    return text.size() < width ? text : text.substr(0, width - 1);
}

template <std::size_t N>
void setField(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

// How a secret appears in a log line: its length only.
std::string lengthOf(const std::string& text) { return std::to_string(text.size()) + " bytes"; }

// Runs a call with the third-party services' class in g_strPackageName, then puts CommonSDK back.
class ThirdApiScope {
public:
    ThirdApiScope() { setField(g_strPackageName, platform::kCommonThirdApiClass); }
    ~ThirdApiScope() { setField(g_strPackageName, platform::kCommonSdkClass); }
    ThirdApiScope(const ThirdApiScope&) = delete;
    ThirdApiScope& operator=(const ThirdApiScope&) = delete;
};

const char* orEmpty(const char* text) { return text ? text : ""; }

QZOsApiAndroid::JniMsg message(int kind, std::initializer_list<int> ints,
                               std::initializer_list<std::pair<std::string, std::size_t>> texts)
{
    QZOsApiAndroid::JniMsg msg;
    msg.kind = kind;
    std::size_t i = 0;
    for (int value : ints)
        msg.ints[i++] = value;
    i = 0;
    for (const auto& [text, width] : texts)
        msg.texts[i++] = cut(text, width);
    return msg;
}

} // namespace

QZOsApiAndroid::QZOsApiAndroid()
{
    setField(g_strPackageName, platform::kCommonSdkClass);
    InstallNativeHandlers();
}

QZOsApiAndroid::~QZOsApiAndroid()
{
    if (m_bScheduled) {
        if (eng::Director* director = eng::Director::peekInstance())
            director->getScheduler()->unschedule(kScheduleKey, this);
    }
    platform::NativeCallbacks::clearHandlers();
    std::lock_guard<TKMutexLock> lock(m_JniLock);
    m_vcJniMsg.clear();
    m_iJniMsgQueued.store(0);
}

// ---- Java calls ----

std::string QZOsApiAndroid::ReadText(const char* method)
{
    std::string text;
    if (!platform::JavaBridge::getInstance()->callStaticString(g_strPackageName, method, platform::sig::kNoArgString,
                                                               {}, text))
        eng::log("GetStringByJavaNoParam %s error", method);
    return text;
}

int QZOsApiAndroid::ReadNumber(const char* method) { return std::atoi(ReadText(method).c_str()); }

void QZOsApiAndroid::CallJavaStrings(const char* method, const std::vector<std::string>& values)
{
    platform::JavaArgs args;
    for (const std::string& value : values)
        args.emplace_back(value);
    const std::string signature = platform::JavaSignature::strings(static_cast<int>(values.size()),
                                                                   platform::JavaType::Void);
    if (!platform::JavaBridge::getInstance()->callStaticVoid(g_strPackageName, method, signature, args))
        eng::log("CallJavaStringParam %s error", method);
}

void QZOsApiAndroid::CallJavaOneStringParam(const char* method, const std::string& value)
{
    CallJavaStrings(method, {value});
}

template <std::size_t N>
const char* QZOsApiAndroid::ReadUntilSet(char (&member)[N], const char* method)
{
    if (!member[0])
        setField(member, ReadText(method));
    return member;
}

// ---- device facts ----

int QZOsApiAndroid::GetScreenOrientation() { return ReadNumber("GetScreenOrientation"); }

int QZOsApiAndroid::GetScreenWidth() { return ReadNumber("GetScreenWidth"); }

int QZOsApiAndroid::GetScreenHeight() { return ReadNumber("GetScreenHeight"); }

void QZOsApiAndroid::SetScreenOrientation(int orientation)
{
    CallJavaOneStringParam("SetScreenOrientation", std::to_string(orientation));
}

std::string QZOsApiAndroid::GetDeviceName()
{
    if (!m_bDeviceNameRead || m_strDeviceName.empty()) {
        m_strDeviceName = cut(ReadText("getVexaDeviceName"), sizeof(m_szDeviceName));
        m_bDeviceNameRead = true;
    }
    return m_strDeviceName;
}

int QZOsApiAndroid::GetNetStatusID()
{
    const std::string name = GetNetStatusName();
    if (name == "WIFI")
        return 2;
    if (name.empty() || name == "NO NETWORK")
        return 0;
    return 1;
}

const char* QZOsApiAndroid::GetNetStatusName()
{
    setField(m_szNetStatusName, ReadText("GetNetStatusName"));
    return m_szNetStatusName;
}

void QZOsApiAndroid::GameExit() { CallJavaOneStringParam("GameExit", "exit"); }

std::string QZOsApiAndroid::GetFirebaseToken() { return cut(ReadText("GetFireBaseToken"), 256); }

const char* QZOsApiAndroid::GetMacAddr()
{
    if (m_szMacAddr[0])
        return m_szMacAddr;
    const std::string stored = TKLocalData::sharedLocalData()->getStringForKey(kMacKey, "");
    if (stored.size() >= 5 && stored != kUnknownMac) {
        setField(m_szMacAddr, stored);
        return m_szMacAddr;
    }
    std::string asked = ReadText("GetMacAddr");
    if (asked.empty())
        asked = kUnknownMac;
    setField(m_szMacAddr, asked);
    if (asked != kUnknownMac) {
        eng::Settings::getInstance()->setStringForKey(kMacKey, m_szMacAddr);
        eng::Settings::getInstance()->flush();
        TKLocalData::sharedLocalData()->setStringForKey(kMacKey, m_szMacAddr);
        TKLocalData::sharedLocalData()->flush();
    }
    return m_szMacAddr;
}

const char* QZOsApiAndroid::GetWifiMac()
{
    ReadUntilSet(m_szWifiMacAddr, "GetWifiMac");
    return m_szWifiMacAddr[0] ? m_szWifiMacAddr : "null";
}

const char* QZOsApiAndroid::GetOsVersion()
{
    if (!m_bOsVersionRead) {
        setField(m_szOsVersion, cut(ReadText("getOSVersion"), 12));
        m_bOsVersionRead = true;
    }
    return m_szOsVersion;
}

const char* QZOsApiAndroid::GetDeviceModel()
{
    if (!m_bDeviceModelRead) {
        setField(m_szDeviceModel, ReadText("getDeviceModel"));
        m_bDeviceModelRead = true;
    }
    return m_szDeviceModel;
}

const char* QZOsApiAndroid::GetDeviceBrand() { return ReadUntilSet(m_szDeviceBrand, "getDeviceBrand"); }

const char* QZOsApiAndroid::GetProductName() { return ReadUntilSet(m_szProductName, "getVexaProductName"); }

const char* QZOsApiAndroid::GetCpuAbi() { return ReadUntilSet(m_szCpuAbi, "getDeviceCPUABI"); }

const char* QZOsApiAndroid::GetAPKVersion() { return ReadUntilSet(m_szAPKVersion, "GetVersionString"); }

int QZOsApiAndroid::GetBatteryPower() { return ReadNumber("getBatteryLevel"); }

int QZOsApiAndroid::GetBatteryCapacity()
{
    if (m_iBatteryCapacity == 0)
        m_iBatteryCapacity = ReadNumber("getBatteryCapacity");
    return m_iBatteryCapacity;
}

int QZOsApiAndroid::GetDeviceMemory()
{
    if (m_iDeviceMemory == 0)
        m_iDeviceMemory = ReadNumber("getTotalMemory");
    return m_iDeviceMemory;
}

int QZOsApiAndroid::GetDeviceMemoryUnused() { return ReadNumber("getMemoryUnused"); }

int QZOsApiAndroid::GetDeviceStorage()
{
    if (m_iDeviceStorage == 0)
        m_iDeviceStorage = ReadNumber("getDeviceStorage");
    return m_iDeviceStorage;
}

int QZOsApiAndroid::GetDeviceStorageUnused() { return ReadNumber("getDeviceStorageUnused"); }

const char* QZOsApiAndroid::GetSysLanguageName()
{
    const std::string name = ReadText("getSysLanName");
    setField(m_szSysLanguageName, name.find("null") == std::string::npos ? name : std::string());
    return m_szSysLanguageName;
}

const char* QZOsApiAndroid::GetCountryName()
{
    const std::string name = ReadText("getCountryName");
    setField(m_szCountryName, name.find("null") == std::string::npos ? name : std::string());
    return m_szCountryName;
}

const char* QZOsApiAndroid::GetAFUid()
{
    ThirdApiScope third;
    setField(m_szAFUid, ReadText("GetAFUid"));
    return m_szAFUid;
}

std::string QZOsApiAndroid::GetDeviceId()
{
    if (m_strDeviceId.size() <= 3) {
        const std::string asked = ReadText("getDeviceAndroidID");
        if (asked.size() > 3) {
            m_strDeviceId = asked;
            eng::Settings::getInstance()->setStringForKey("Vexa_android_id", asked);
            eng::Settings::getInstance()->flush();
        }
    }
    eng::log("GetDeviceId DeviceId[%s]", m_strDeviceId.c_str());
    return m_strDeviceId;
}

std::string QZOsApiAndroid::GetInstallInviteCode() { return cut(ReadText("GetInstallInviteCode"), 40); }

std::string QZOsApiAndroid::GetSpreaderCode() { return cut(ReadText("GetSpreaderCode"), 40); }

int QZOsApiAndroid::GetNetWorkOperator()
{
    const std::string answer = ReadText("GetNetWorkOperator");
    if (answer.empty() || answer[0] < '1' || answer[0] > '3')
        return 0;
    return answer[0] - '0';
}

bool QZOsApiAndroid::GetSelfVersion(char* out)
{
    if (!out)
        return false;
    const std::string version = cut(ReadText("GetSelfVersion"), 32);
    std::memcpy(out, version.c_str(), version.size() + 1);
    return !version.empty();
}

bool QZOsApiAndroid::GetSelfPackageName(char* out, std::size_t size)
{
    if (!out || size == 0)
        return false;
    const std::string name = cut(ReadText("GetSelfPackageName"), size);
    std::memcpy(out, name.c_str(), name.size() + 1);
    return !name.empty();
}

int QZOsApiAndroid::RestartApplication() { return ReadNumber("RestartApplication"); }

void QZOsApiAndroid::GetAppVersionBegin(const char* text) { setField(m_szVersionQuery, orEmpty(text)); }

bool QZOsApiAndroid::GetAppVersionRt(char* out, std::size_t size)
{
    if (!out || size == 0)
        return false;
    std::string text;
    if (!platform::JavaBridge::getInstance()->callStaticString(g_strPackageName, "GetAppVersionRt",
                                                               platform::sig::kStringToString,
                                                               {std::string(m_szVersionQuery)}, text))
        eng::log("GetStringByJavaOneParam %s error", "GetAppVersionRt");
    text = cut(text, size);
    std::memcpy(out, text.c_str(), text.size() + 1);
    return !text.empty();
}

int QZOsApiAndroid::GetAppVersionCode(const char* text)
{
    std::string answer;
    if (!platform::JavaBridge::getInstance()->callStaticString(g_strPackageName, "GetAppVersionCode",
                                                               platform::sig::kStringToString,
                                                               {std::string(orEmpty(text))}, answer))
        eng::log("GetStringByJavaOneParam %s error", "GetAppVersionCode");
    return std::atoi(answer.c_str());
}

void QZOsApiAndroid::GetAesEncryptStr(const char* text, char* out, std::size_t size, const char* key)
{
    if (!out || size == 0)
        return;
    std::string answer;
    if (!platform::JavaBridge::getInstance()->callStaticString(
            g_strPackageName, "GetAesEncryptStr", platform::sig::kTwoStringsToString,
            {std::string(orEmpty(text)), std::string(orEmpty(key))}, answer))
        eng::log("GetStringByJavaTwoParam %s error", "GetAesEncryptStr");
    answer = cut(answer, size);
    std::memcpy(out, answer.c_str(), answer.size() + 1);
}

int QZOsApiAndroid::CallJavaConvertCode(const char* method, const char* first, const char* second,
                                        const uint8_t* bytes, int length, uint8_t* out, int outSize)
{
    platform::JavaBridge* java = platform::JavaBridge::getInstance();
    platform::MethodInfo info;
    if (!method || !java->getStaticMethodInfo(info, g_strPackageName, method, platform::sig::kConvertBytes)) {
        eng::log("CallJavaConvertCode %s error", orEmpty(method));
        return 0;
    }
    eng::log("CallJavaConvertCode %s find", method);
    const std::vector<uint8_t> input(bytes, bytes && length > 0 ? bytes + length : bytes);
    const std::vector<uint8_t> answer = java->callStaticBytes(
        info, {std::string(orEmpty(first)), std::string(orEmpty(second)), platform::JavaValue(input)});
    const int count = out && outSize > 0 ? static_cast<int>(std::min<std::size_t>(answer.size(), outSize)) : 0;
    if (count > 0)
        std::memcpy(out, answer.data(), static_cast<std::size_t>(count));
    return count;
}

// ---- device actions ----

void QZOsApiAndroid::OpenUrl(const char* url) { CallJavaOneStringParam("openUrl", orEmpty(url)); }

void QZOsApiAndroid::OpenWebView(const char* url) { CallJavaOneStringParam("OpenWebview", orEmpty(url)); }

void QZOsApiAndroid::CopyTextToSysClipBoard(const char* text)
{
    CallJavaOneStringParam("copyToClipboard", orEmpty(text));
}

void QZOsApiAndroid::Vibrator(int milliseconds) { CallJavaOneStringParam("Vibrator", std::to_string(milliseconds)); }

void QZOsApiAndroid::googleVac(const char* first, const char* second)
{
    ThirdApiScope third;
    CallJavaStrings("googleVac", {orEmpty(first), orEmpty(second)});
}

void QZOsApiAndroid::facebookLogin()
{
    ThirdApiScope third;
    CallJavaOneStringParam("facebookLogin", "");
}

void QZOsApiAndroid::closeGoogleVac(const std::string& how)
{
    ThirdApiScope third;
    CallJavaOneStringParam("closeGoogleVac", how);
}

void QZOsApiAndroid::AFTrackEvent(const char* eventName, const char* a, const char* b, const char* c, const char* d)
{
    ThirdApiScope third;
    CallJavaStrings("afTrackEvent", {orEmpty(eventName), orEmpty(a), orEmpty(b), orEmpty(c), orEmpty(d)});
}

void QZOsApiAndroid::GameShare(int kind, const char* a1, const char* a2, const char* a3, const char* a4,
                               const char* a5, const char* a6, const char* a7, int number, const char* trans)
{
    eng::log("GameShare[%d],szTitle[%s],szSharedText[%s],szDownloadUrl[%s],szAppId[%s]szTransParam[%s]", kind,
             orEmpty(a2), orEmpty(a3), orEmpty(a4), orEmpty(a5), orEmpty(trans));
    ThirdApiScope third;
    CallJavaStrings("GameShare", {std::to_string(kind), orEmpty(a1), orEmpty(a2), orEmpty(a3), orEmpty(a4),
                                  orEmpty(a5), orEmpty(a6), orEmpty(a7), std::to_string(number), orEmpty(trans)});
}

void QZOsApiAndroid::GetAFOneLinkInviteUrl(const char* a, const char* b)
{
    ThirdApiScope third;
    CallJavaStrings("CreateInviteUrl", {orEmpty(a), orEmpty(b)});
}

std::string QZOsApiAndroid::sdkThirdGetCommInfo(const std::string& a, const std::string& b)
{
    char before[sizeof(g_strPackageName)];
    std::memcpy(before, g_strPackageName, sizeof(before));
    setField(g_strPackageName, platform::kCommonThirdApiClass);
    std::string text;
    if (!platform::JavaBridge::getInstance()->callStaticString(g_strPackageName, "sdkThirdGetCommInfo",
                                                               platform::sig::kTwoStringsToString, {a, b}, text))
        eng::log("GetStringByJavaTwoParamNew %s error", "sdkThirdGetCommInfo");
    std::memcpy(g_strPackageName, before, sizeof(before));
    return text;
}

// ---- native results ----

void QZOsApiAndroid::PushJniMsg(const JniMsg& msg)
{
    std::lock_guard<TKMutexLock> lock(m_JniLock);
    m_vcJniMsg.push_back(msg);
    m_iJniMsgQueued.store(m_vcJniMsg.size());
}

std::size_t QZOsApiAndroid::PendingJniMsgCount()
{
    std::lock_guard<TKMutexLock> lock(m_JniLock);
    return m_vcJniMsg.size();
}

void QZOsApiAndroid::InstallNativeHandlers()
{
    using Msg = JniMsg;
    platform::NativeCallbacks::Handlers handlers;
    handlers.vacResult = [](int result, const std::string& info, const std::string& failReason, int code) {
        eng::log("nativeCallBackVacResult:iResult[%d],info[%s],failReason[%s]", result, lengthOf(info).c_str(),
                 lengthOf(failReason).c_str());
        PushJniMsg(message(1, {result, code}, {{info, Msg::kInfoWidth}, {failReason, Msg::kInfoWidth}}));
    };
    handlers.googleVacData = [](const std::string& first, const std::string& second, const std::string& third) {
        // The purchase data travels in its own record.
        PushJniMsg(message(2, {}, {{first, Msg::kGoogleOrderWidth}, {second, Msg::kGoogleDataWidth},
                                   {third, Msg::kGoogleExtraWidth}}));
    };
    handlers.fbAuthResult = [](int result, const std::string& userId, const std::string& token) {
        eng::log("nativeCallBackFBAuthReult[%d][%s][%s]", result, cut(userId, Msg::kUserIdWidth).c_str(),
                 lengthOf(token).c_str());
        PushJniMsg(message(3, {result}, {{userId, Msg::kUserIdWidth}, {token, Msg::kTokenWidth}}));
    };
    handlers.shareLog = [](int platformType, int result, const std::string& text) {
        PushJniMsg(message(4, {platformType, result}, {{text, Msg::kTextWidth}}));
    };
    handlers.fireBaseMessaging = [](const std::string& token, int value) {
        PushJniMsg(message(5, {value}, {{token, Msg::kPushTokenWidth}}));
    };
    handlers.webViewReturnParam = [](const std::string& param) {
        eng::log("nativeCallBackWebViewReturnParam:cParam[%s]", lengthOf(param).c_str());
        PushJniMsg(message(6, {}, {{param, Msg::kTextWidth}}));
    };
    handlers.inviteUrl = [](const std::string& link, int result) {
        PushJniMsg(message(7, {result}, {{link, Msg::kLinkWidth}}));
    };
    platform::NativeCallbacks::setHandlers(handlers);
}

void QZOsApiAndroid::StartEngineScheduler()
{
    eng::log("QZOsApiAndroid::StartEngineScheduler");
    eng::Director* director = eng::Director::peekInstance();
    if (!director)
        return;
    eng::Scheduler* scheduler = director->getScheduler();
    scheduler->unschedule(kScheduleKey, this);
    scheduler->schedule([this](float dt) { OnEngineSchedulerTimer(dt); }, this, 0.0f, false, kScheduleKey);
    m_bScheduled = true;
}

void QZOsApiAndroid::OnEngineSchedulerTimer(float)
{
    // A frame with nothing queued leaves the Java threads' lock alone.
    if (m_iJniMsgQueued.load() == 0)
        return;
    JniMsg msg;
    {
        std::lock_guard<TKMutexLock> lock(m_JniLock);
        if (m_vcJniMsg.empty())
            return;
        msg = std::move(m_vcJniMsg.front());
        m_vcJniMsg.erase(m_vcJniMsg.begin());
        m_iJniMsgQueued.store(m_vcJniMsg.size());
    }
    Deliver(msg);
}

void QZOsApiAndroid::Deliver(const JniMsg& msg)
{
    BackendLobbyServices& lobby = BackendLobbyServices::Get();
    switch (msg.kind) {
    case 1:
        CallBackVacResult(msg.ints[0], msg.texts[0].c_str(), msg.texts[1].c_str(), msg.ints[1]);
        break;
    case 2:
        if (lobby.setGoogleDataRes)
            lobby.setGoogleDataRes(msg.texts[0], msg.texts[1], msg.texts[2]);
        if (lobby.sendGoogleData)
            lobby.sendGoogleData(false);
        break;
    case 3:
        CallbackFaceBookAuthRt(msg.ints[0], msg.texts[0].c_str(), msg.texts[1].c_str());
        eng::log("JNI_FaceBookRt:[%d][%s][%s]", msg.ints[0], msg.texts[0].c_str(), lengthOf(msg.texts[1]).c_str());
        break;
    case 4:
        SendShareLogByPlatformType(msg.ints[0], msg.ints[1], msg.texts[0].c_str());
        break;
    case 5:
        if (lobby.uploadFirebaseToken)
            lobby.uploadFirebaseToken(msg.texts[0]);
        break;
    case 6:
        CallbackWebReturnParam(msg.texts[0].c_str());
        break;
    case 7:
        CallbackGetAFOneLinkInviteUrl(msg.texts[0], msg.ints[0]);
        break;
    default:
        break;
    }
}
