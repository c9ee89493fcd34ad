#include "backend/HttpMgr.h"

#include <cstdio>
#include <cstring>

#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebMsgHead.h"
#include "backend/WebRecord.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKConf.h"
#include "framework/TKKeys.h"
#include "net/TKWebClient.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"

HttpMgr* HttpMgr::m_sharedHttpMgr = nullptr;
char HttpMgr::s_szHttpUrl[HttpMgr::kUrlSize] = {};
char HttpMgr::s_szHttpDadianUrl[HttpMgr::kUrlSize] = {};
char HttpMgr::s_szHttpResUrl[HttpMgr::kUrlSize] = {};

namespace {

constexpr int kEngineTimeOutSeconds = 5;
constexpr const char* kNetworkError = "Network error, please try again.";

void setEngineTimeOuts()
{
    eng::HttpClient* http = eng::HttpClient::getInstance();
    http->setTimeoutForConnect(kEngineTimeOutSeconds);
    http->setTimeoutForRead(kEngineTimeOutSeconds);
}

} // namespace

HttpMgr* HttpMgr::getInstance()
{
    if (!m_sharedHttpMgr) {
        m_sharedHttpMgr = new HttpMgr();
        initBaseInfo();
        // Never on the screen, but its timers and next-frame tasks run.
        m_sharedHttpMgr->onEnter();
    }
    return m_sharedHttpMgr;
}

void HttpMgr::destroyInstance()
{
    HttpMgr* mgr = m_sharedHttpMgr;
    if (!mgr)
        return;
    m_sharedHttpMgr = nullptr;
    mgr->m_vcPendingFailures.clear();
    if (TKWebClient::hasInstance())
        TKWebClient::shareWebClient()->AsyncTKGameLayerDestory(mgr);
    mgr->onExit();
    mgr->release();
}

const char* HttpMgr::SectionName() { return BaseLogic::getInstance()->getEnv() != 0 ? "release" : "test"; }

void HttpMgr::RegisterUrl(const char* url)
{
    TKWebClient* web = TKWebClient::shareWebClient();
    web->AddUrlUseHex(url);
    web->setUrlUseSSL(url, true);
}

void HttpMgr::initBaseInfo()
{
    TKWebClient* web = TKWebClient::shareWebClient();
    int gameId = 0;
    GetConfValue(&gameId, "game_id", "agent.txt", "agent_info", "0");
    if (gameId >= 1)
        web->IniGameID(gameId);
    TKWebClient::SetHttpsBlockMethodType(1);
    const char* section = SectionName();
    GetConfValue(s_szHttpUrl, kUrlSize, "http_url", "server.conf", section, "");
    GetConfValue(s_szHttpDadianUrl, kUrlSize, "http_dadian_url", "server.conf", section, "");
    GetConfValue(s_szHttpResUrl, kUrlSize, "resource_url", "server.conf", section, "");
    RegisterUrl(s_szHttpUrl);
    RegisterUrl(s_szHttpDadianUrl);
    RegisterUrl(s_szHttpResUrl);
}

void HttpMgr::GetUrl(char* dst, int dstSize, const char* key, const char* confFile)
{
    if (!dst || dstSize < 1)
        return;
    GetConfValue(dst, dstSize, key, confFile, SectionName(), "");
    RegisterUrl(dst);
}

std::string HttpMgr::GetSurveyCode(int env)
{
    std::string code;
    if (!TKKeys::getInstance()->getText("web_survey", env != 0 ? "release_code" : "test_code", code) || code.empty())
        code = env != 0 ? "a91c07be" : "qenbutso";
    return code;
}

void HttpMgr::SetRequestTimeOut(int seconds)
{
    TKWebClient::shareWebClient()->SetAsyncTimeOut(seconds);
    setEngineTimeOuts();
}

void HttpMgr::FillPreWebMsgHead(int msgType, char* record, int userId)
{
    using namespace WebMsgHead;
    if (!record)
        return;
    std::memset(record + kHeadLen, 0, kSize - kHeadLen);
    QZOsApiBase* bridge = QZOsApiBase::current();
    UserInfoModel* user = UserInfoModel::getInstance();
    WebRecord::PutI32(record, kHeadLen, static_cast<int32_t>(kSize));
    WebRecord::PutI32(record, kMsgType, msgType);
    WebRecord::PutI32(record, kTime, BaseFunc::getInstance()->GetCurrentServerTime());
    WebRecord::PutText(record, kMac, bridge->GetMacAddr(), kMacLen);
    WebRecord::PutI32(record, kPlatform, BaseFunc::getInstance()->getPlatform());
    WebRecord::PutI32(record, kAgentID, bridge->GetAgentIDInner());
    WebRecord::PutText(record, kVersion, BaseFunc::getVersion(), kVersionLen - 1);
    WebRecord::PutI32(record, kOsVersion, BaseFunc::getOSVersion());
    WebRecord::PutI32(record, kCountryID, BaseFunc::getInstance()->getCountryID());
    WebRecord::PutI32(record, kUserID, userId > 0 ? userId : user->m_iUserID);
    if (user->m_iLoginType >= 0)
        WebRecord::PutText(record, kUserToken, WebRecord::FieldText(user->m_szToken),
                           kUserTokenLen);
    WebRecord::PutI32(record, kLanguage, BaseFunc::getInstance()->getSysLangType());
}

bool HttpMgr::Signature(char* record, int len)
{
    using namespace WebMsgHead;
    if (!record || len < static_cast<int>(kSize) || len > static_cast<int>(kMaxRecord)) {
        FormatLog("Signature: record of " + std::to_string(len) + " bytes refused");
        return false;
    }
    BaseFunc::getSecretKey(m_secret);
    const std::string& secret = m_secret;
    if (secret.size() != kSecretLen) {
        FormatLog("Signature: no signing constant in the keys file");
        return false;
    }
    char area[kSignArea];
    const std::size_t signedLen = static_cast<std::size_t>(len) - kSignLen;
    std::memcpy(area, record + kSignLen, signedLen);
    std::memcpy(area + signedLen, secret.data(), kSecretLen);
    char digest[kSignLen + 1] = {};
    MakeMD5(area, static_cast<int>(signedLen + kSecretLen), digest);
    std::memcpy(record + kSign, digest, kSignLen);
    return true;
}

void HttpMgr::ShowFailureBox(const std::string& text, bool backToLogin)
{
    MsgBoxAction action;
    if (backToLogin) {
        action = [] {
            if (GameSceneBase::m_pGameScene)
                GameSceneBase::m_pGameScene->ShowLoginLayer();
        };
    }
    const SceneServices& slots = SceneServices::Get();
    if (!slots.showMessage) {
        eng::log("[framework][HttpMgr] message box: %s", text.c_str());
        return;
    }
    slots.showMessage(1, text, GameSceneBase::m_pGameScene, action, MsgBoxAction(), "TIP", "Cancel", "Confirm",
                      kMessageBoxZOrder, MsgBoxAction(), "Custom Service");
}

int HttpMgr::SendSyncRequest(int msgType, char* record, int len, char* reply, int replyCapacity, bool showError,
                             int userId)
{
    HttpMgr* mgr = getInstance();
    BaseFunc* base = BaseFunc::getInstance();
    mgr->FillPreWebMsgHead(msgType, record, userId);
    if (!mgr->Signature(record, len) || !reply || replyCapacity < 1) {
        base->unBlockUI();
        return -2;
    }
    if (QZOsApiBase::current()->GetNetStatusID() == 0) {
        if (showError)
            ShowFailureBox(kNetworkError, false);
        base->unBlockUI();
        return -1;
    }
    int replyLen = 0;
    const int transport =
        TKWebClient::shareWebClient()->BlockGetWebsiteContent(s_szHttpUrl, reply, replyCapacity, replyLen, record, len);
    TKByteReader answer(reply, replyLen > 0 ? static_cast<std::size_t>(std::min(replyLen, replyCapacity)) : 0);
    if (transport != 0 || !answer.has(0, 4)) {
        const int code = transport != 0 ? transport : -2;
        if (showError) {
            char text[96];
            std::snprintf(text, sizeof(text), "%sCode[%d]", kNetworkError, code);
            ShowFailureBox(text, false);
        }
        base->unBlockUI();
        return -2;
    }
    const int result = answer.i32(0);
    if (result == 0)
        return 0;
    base->unBlockUI();
    const std::string serverText = answer.text(4, answer.size() - 4);
    if (result == kResultSessionLost) {
        ShowFailureBox(serverText, true);
    } else if (showError) {
        char text[64];
        std::snprintf(text, sizeof(text), " Code[%d]", result);
        BaseLogic::getInstance()->ShowToast(serverText + text);
    }
    return result;
}

int HttpMgr::SendAsyncRequest(int msgType, char* record, int len, TKGameLayer* layer, bool showError, int userId)
{
    HttpMgr* mgr = getInstance();
    if (!layer)
        layer = mgr;
    if (QZOsApiBase::current()->GetNetStatusID() == 0 && showError) {
        BaseLogic::getInstance()->ShowToast("Network error");
        BaseFunc::getInstance()->unBlockUI();
        return -1;
    }
    mgr->FillPreWebMsgHead(msgType, record, userId);
    if (!mgr->Signature(record, len)) {
        mgr->FormatLog("SendAsyncRequest: msgType[" + std::to_string(msgType) + "] not signed, answered as failed");
        mgr->AnswerLater(layer, msgType, kCodeNotSigned);
        return -1;
    }
    TKWebClient* web = TKWebClient::shareWebClient();
    web->SetAsyncTimeOut(kAsyncTimeOutSeconds);
    setEngineTimeOuts();
    // Without network the web client answers with its no-network code on a later frame.
    web->AsyncGetWebsiteContent(s_szHttpUrl, layer, msgType, record, len);
    return 0;
}

void HttpMgr::AnswerLater(TKGameLayer* layer, int msgType, int code)
{
    // On a later frame, never inside the send.
    m_vcPendingFailures.push_back({eng::RefPtr<TKGameLayer>(layer), msgType, code});
    AddNextFrmaeToDoNew([](eng::Ref*) {
        if (m_sharedHttpMgr)
            m_sharedHttpMgr->DeliverFailures();
    }, nullptr);
}

void HttpMgr::RefreshClientUserInfo()
{
    char record[WebMsgHead::kSize] = {};
    FillPreWebMsgHead(18, record, 0);
    if (!Signature(record, sizeof(record))) {
        AnswerLater(this, 18, kCodeNotSigned);
        return;
    }
    TKWebClient::shareWebClient()->AsyncGetWebsiteContent(s_szHttpUrl, this, 18, record, sizeof(record));
}

void HttpMgr::DeliverFailures()
{
    std::vector<PendingFailure> pending;
    pending.swap(m_vcPendingFailures);
    for (PendingFailure& failure : pending)
        failure.layer->CallBackAsyncHttpRes(nullptr, 0, s_szHttpUrl, failure.msgType, failure.code);
}

void HttpMgr::CancelAllAsyncRequest(TKGameLayer* layer)
{
    if (!layer)
        return;
    for (auto it = m_vcPendingFailures.begin(); it != m_vcPendingFailures.end();) {
        if (it->layer.get() == layer)
            it = m_vcPendingFailures.erase(it);
        else
            ++it;
    }
    if (TKWebClient::hasInstance())
        TKWebClient::shareWebClient()->AsyncTKGameLayerDestory(layer);
}

void HttpMgr::OnTimer(int id)
{
    if (id == kGameListRetryTimer) {
        KillTimer(kGameListRetryTimer);
        SendGetGameListReq();
        return;
    }
    if (id != kHistoryTimer)
        return;
    m_bHistoryRequested = false;
    KillTimer(kHistoryTimer);
}

void HttpMgr::onEnter() { TKGameLayer::onEnter(); }

void HttpMgr::onExit()
{
    TKGameLayer::onExit();
    FormatLog("onExit");
}

void HttpMgr::FormatLog(const std::string& text) { TKGameLayer::FormatLog(text.c_str()); }
