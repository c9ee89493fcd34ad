// Behaviour log and device report: records for the tracking address, whose replies are
// never read.
#include <cstdio>

#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/base/Clock.h"
#include "net/TKWebClient.h"

namespace {

// Builds two fixed-size tracking records and hands them to the web client for the tracking
// address. A record starts zeroed, its body is written by byte offset from 148 on, then the shared
// HttpMgr fills the head and signs it last. A record that cannot be signed is not sent, and the
// caller is not told.
constexpr int kBehaviourLogMsg = 18;
constexpr int kBehaviourLogSize = 636;
constexpr int kDeviceInfoMsg = 136;
constexpr int kDeviceInfoSize = 1128;
constexpr int kTrackingReplySize = 1024;

// The login kind as the device report names it.
std::string loginKindText(int kind)
{
    // Kinds 0 and 1 change places: 0 is reported as "1" and 1 as "0". Other kinds keep their
    // number, so 2 gives "2".
    if (kind == 0)
        return "1";
    if (kind == 1)
        return "0";
    return std::to_string(kind);
}

} // namespace

void HttpMgr::SendBehaviourLog(const char* eventName, int eventType, int gameId, int value1, int value2,
                               const char* text1, const char* text2, const char* text3, const char* text4,
                               const char* text5, bool queued)
{
    using namespace WebRecord;
    // The text limits are one below the room of their field, which leaves a zero byte at the end:
    // the name has 64 bytes from 148 to 212 and takes 63.
    char record[kBehaviourLogSize] = {};
    PutText(record, 148, eventName, 63);
    PutI32(record, 212, eventType);
    PutI32(record, 216, gameId);
    PutI32(record, 220, value1);
    PutI32(record, 224, value2);
    PutText(record, 228, text1, 11);
    PutText(record, 240, text2, 11);
    char money[128];
    // The coin balance and text3 share one field: 500 coins and "abc" give "500,abc". A null text3
    // gives "500,", and a longer text is cut at 127 characters.
    std::snprintf(money, sizeof(money), "%lld,%s", static_cast<long long>(UserInfoModel::getInstance()->m_lCoins),
                  text3 ? text3 : "");
    PutText(record, 252, money, 127);
    PutText(record, 380, text4, 127);
    PutText(record, 508, text5, 127);

    HttpMgr* mgr = getInstance();
    mgr->FillPreWebMsgHead(kBehaviourLogMsg, record, 0);
    if (!mgr->Signature(record, kBehaviourLogSize))
        return;
    TKWebClient* web = TKWebClient::shareWebClient();
    if (queued) {
        // HttpMgr is the layer of this request, so the reply comes to CallBackAsyncHttpRes, which
        // knows it by its address and drops it.
        web->AsyncGetWebsiteContent(s_szHttpDadianUrl, mgr, kBehaviourLogMsg, record, kBehaviourLogSize);
        return;
    }
    // The blocking call needs room for a reply, but its content and result are ignored. The caller
    // waits until the call returns.
    char reply[kTrackingReplySize];
    int replyLen = 0;
    web->BlockGetWebsiteContent(s_szHttpDadianUrl, reply, kTrackingReplySize, replyLen, record, kBehaviourLogSize);
}

void HttpMgr::ReportDeviceInfo()
{
    using namespace WebRecord;
    QZOsApiBase* bridge = QZOsApiBase::current();
    UserInfoModel* user = UserInfoModel::getInstance();
    char record[kDeviceInfoSize] = {};
    PutText(record, 148, bridge->GetSysLanguageName(), 31);
    PutText(record, 180, bridge->GetDeviceId(), 31);
    PutText(record, 216, bridge->GetDeviceBrand(), 31);
    PutText(record, 248, bridge->GetDeviceModel(), 31);
    PutText(record, 280, bridge->GetDeviceName(), 31);
    PutText(record, 312, bridge->GetProductName(), 31);
    PutText(record, 344, bridge->GetCpuAbi(), 31);
    PutI32(record, 636, bridge->GetDeviceMemoryUnused());
    PutI32(record, 640, bridge->GetDeviceStorageUnused());
    PutI32(record, 644, bridge->GetBatteryPower());
    PutI32(record, 648, bridge->GetBatteryCapacity());
    PutI32(record, 652, bridge->GetDeviceMemory());
    PutI32(record, 656, bridge->GetDeviceStorage());
    PutText(record, 660, bridge->GetNetStatusName(), 31);
    PutI32(record, 756, static_cast<int32_t>(eng::Clock::getInstance().nowTimeT()));
    PutText(record, 808, bridge->GetAFUid(), 63);
    // The device id is written twice, at 180 with up to 31 characters and here with up to 63.
    PutText(record, 908, bridge->GetDeviceId(), 63);
    PutI32(record, 972, user->m_bNewAccount ? 1 : 0);
    PutText(record, 1028, loginKindText(user->m_iLoginType), 99);

    HttpMgr* mgr = getInstance();
    mgr->FillPreWebMsgHead(kDeviceInfoMsg, record, 0);
    if (!mgr->Signature(record, kDeviceInfoSize))
        return;
    TKWebClient::shareWebClient()->AsyncGetWebsiteContent(s_szHttpDadianUrl, mgr, kDeviceInfoMsg, record,
                                                          kDeviceInfoSize);
}
