/*
 * Keeps the one shared platform bridge and passes device results on to whichever receivers are
 * attached. The first request creates the bridge as the Android one, and its constructor enters it
 * in a list of live bridges. Receivers are held as plain pointers that the bridge doesn't own, so
 * a receiver's destructor walks that list and clears itself from each bridge. Results go straight
 * to the matching receiver, with null texts turned into empty ones.
 */
#include "backend/QZOsApiBase.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "backend/QZOsApiAndroid.h"
#include "engine/base/Log.h"
#include "engine/files/Settings.h"
#include "framework/TKConf.h"

namespace {
std::unique_ptr<QZOsApiBase>& instance()
{
    static std::unique_ptr<QZOsApiBase> s_api;
    return s_api;
}

// Every live bridge, so that a dying receiver is forgotten by each of them. Never destroyed:
// the shared bridge may be deleted at exit after any static list would be.
std::vector<QZOsApiBase*>& liveBridges()
{
    static auto* s_live = new std::vector<QZOsApiBase*>();
    return *s_live;
}

const char* orEmpty(const char* text) { return text ? text : ""; }
} // namespace

OsApiDelegate::~OsApiDelegate()
{
    for (QZOsApiBase* bridge : liveBridges())
        bridge->ForgetDelegate(this);
}

QZOsApiBase* QZOsApiBase::shareOsApi()
{
    if (!instance())
        instance() = std::make_unique<QZOsApiAndroid>();
    return instance().get();
}

QZOsApiBase* QZOsApiBase::peekOsApi() { return instance().get(); }

void QZOsApiBase::destroyInstance()
{
    // Without this check the uninstall below would be called with null when no bridge was ever
    // created.
    if (!instance())
        return;
    OsApiCommon::uninstall(instance().get());
    instance().reset();
}

QZOsApiBase* QZOsApiBase::current()
{
    // The cast yields null both when nothing is installed and when the installed object is some
    // other kind of OsApiCommon; either way the shared bridge answers instead.
    if (auto* installed = dynamic_cast<QZOsApiBase*>(OsApiCommon::shareOsApiCommon(nullptr)))
        return installed;
    return shareOsApi();
}

QZOsApiBase::QZOsApiBase()
{
    eng::Settings* settings = eng::Settings::getInstance();
    // The first key wins; the second is read only when the first is missing or empty. With neither
    // stored the device id stays empty.
    m_strDeviceId = settings->getStringForKey("Vexa_gaid", "");
    if (m_strDeviceId.empty())
        m_strDeviceId = settings->getStringForKey("Vexa_android_id", "");
    liveBridges().push_back(this);
}

QZOsApiBase::~QZOsApiBase()
{
    std::vector<QZOsApiBase*>& live = liveBridges();
    for (auto it = live.begin(); it != live.end(); ++it) {
        // Compares addresses, and a bridge enters the list once, in its constructor, so the search
        // can stop at the first match.
        if (*it == this) {
            live.erase(it);
            break;
        }
    }
    OsApiCommon::uninstall(this);
}

int QZOsApiBase::GetAgentIDInner()
{
    // The id is kept in a static of the framework class, so it is shared by all bridges. Only a
    // positive id counts as known: a 0 from the configuration is stored too, but the next call
    // reads the file again.
    if (OsApiCommon::m_iAgentID > 0)
        return OsApiCommon::m_iAgentID;
    int value = 0;
    GetConfValue(&value, "agent_id", "agent.txt", "agent_info", "0");
    OsApiCommon::m_iAgentID = value;
    return value;
}

int QZOsApiBase::GetNetStatusID()
{
    const char* name = GetNetStatusName();
    if (!name || !*name || std::strcmp(name, "NO NETWORK") == 0)
        return 0;
    // 0 is no network, 2 is Wi-Fi and 1 is any other name. "WIFI" gives 2, while "4G" or "wifi"
    // gives 1, as the comparison is case-sensitive.
    return std::strcmp(name, "WIFI") == 0 ? 2 : 1;
}

void QZOsApiBase::GameExit() { std::exit(0); }

void QZOsApiBase::ForgetDelegate(const OsApiDelegate* dying)
{
    if (!dying)
        return;
    // The slots have different interface types, so each is converted to the common base before the
    // addresses are compared. Taking the slot by reference lets the lambda clear the member
    // itself. One object may fill several slots, which is why all of them are checked.
    auto forget = [dying](auto*& slot) {
        if (slot && static_cast<const OsApiDelegate*>(slot) == dying)
            slot = nullptr;
    };
    forget(m_pVacView);
    forget(m_pWebView);
    forget(m_pFaceBookAuth);
    forget(m_pGameShare);
    forget(m_pOsDelegate);
    forget(m_pChargeDelegate);
}

void QZOsApiBase::CallbackChargeResult(int result, const char* first, const char* second)
{
    if (m_pChargeDelegate)
        m_pChargeDelegate->CallbackChargeResult(result, orEmpty(first), orEmpty(second));
}

void QZOsApiBase::CallBackVacResult(int result, const char* info, const char* failReason, int code)
{
    if (m_pVacView)
        m_pVacView->CallbackVacRt(result, orEmpty(info), orEmpty(failReason), code);
}

void QZOsApiBase::CallbackWebReturnParam(const char* text)
{
    if (m_pWebView)
        m_pWebView->CallbackWebReturnParam(orEmpty(text));
}

void QZOsApiBase::CallbackFaceBookAuthRt(int result, const char* userId, const char* token)
{
    if (m_pFaceBookAuth)
        m_pFaceBookAuth->CallBackFaceBookAuthRt(result, orEmpty(userId), orEmpty(token));
    else
        eng::log("CallbackFaceBookAuthRt: no receiver, result %d dropped", result);
}

void QZOsApiBase::SendShareLogByPlatformType(int platform, int result, const char* text)
{
    eng::log("isapibse SendShareLogByPlatformType [%d][%d][%s][%d][%d]", platform, result, orEmpty(text),
             m_iShareLogValue, m_pGameShare ? 1 : 0);
    if (m_pGameShare)
        m_pGameShare->SendShareLogReq(platform, result, orEmpty(text));
}

void QZOsApiBase::CallbackGetAFOneLinkInviteUrl(const std::string& link, int result)
{
    if (m_pOsDelegate)
        m_pOsDelegate->CallbackGetAFOneLinkUrl(link, result);
}

void QZOsApiBase::Vibrator(int) { eng::log("Vibrator!!!!!!!!!!!!"); }

void QZOsApiBase::AFTrackEvent(const char* eventName, const char*, const char*, const char*, const char*)
{
    eng::log("[QZOsApiBase][AFTrackEvent][%s]", orEmpty(eventName));
}
