/*
 * Runs the start of the login screen as a chain of web requests and passes each reply to its
 * handler. The game configuration comes first; once it is stored, the device report and the
 * version check go out one right after the other. The version reply is saved in DataModel, and
 * from it the code either shows the update prompt or goes on with the login. Replies enter through
 * CallBackAsyncHttpRes, which deals with transport errors itself and lets the handlers judge the
 * result code at the start of the reply.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "login/LoginLayer.h"
#include "login/LoginLogic.h"
#include "login/LoginRecords.h"

// ---------------------------------------------------------------- requests

void LoginLayer::SendGetGameConfReq()
{
    FormatLog("SendGetGameConfReq");
    std::vector<char> record(kHeadSize, 0);
    SendRecord(kGameConfMsg, record.data(), kHeadSize);
    StartRequestTimer();
}

void LoginLayer::SendDeviceActiveReq()
{
    FormatLog("SendDeviceActiveReq");
    QZOsApiBase* bridge = QZOsApiBase::current();
    // The five texts fill 32-byte fields from 180 up to 340. PutText silently drops a field that
    // does not fit, so the record size must not fall below 340.
    std::vector<char> record(LoginRecords::kDeviceActiveSize, 0);
    LoginRecords::PutText(record, 180, 32, bridge->GetSysLanguageName());
    LoginRecords::PutText(record, 212, 32, bridge->GetCountryName());
    LoginRecords::PutText(record, 244, 32, bridge->GetSysLanguageName());
    LoginRecords::PutText(record, 276, 32, bridge->GetDeviceBrand());
    LoginRecords::PutText(record, 308, 32, bridge->GetDeviceModel());
    BaseFunc::getInstance()->BlockUI(8);
    SendRecord(kDeviceActiveMsg, record.data(), static_cast<int>(record.size()));
}

void LoginLayer::SendVerCheckReq(eng::Ref*)
{
    FormatLog("SendVerCheckReq");
    // Without the accepted policy no request leaves and the screen is reset. This also stops the
    // chain when HandleGameConf calls here. The unnamed argument is not used, so null is fine.
    if (m_iPolicySelect != 1) {
        resetLogin();
        return;
    }
    BaseFunc::getInstance()->BlockUI(8);
    std::vector<char> record(kHeadSize, 0);
    SendRecord(kVerCheckMsg, record.data(), kHeadSize);
    StartRequestTimer();
}

// ---------------------------------------------------------------- reply dispatch

void LoginLayer::CallBackAsyncHttpRes(char* reply, int length, char*, int msgId, int code)
{
    if (msgId == kIdLoginMsg)
        FormatLog("LoginLayer CallBackAsyncHttpRes iErrorCode[" + std::to_string(code) + "] ");
    else if (msgId == kPhoneLoginMsg)
        FormatLog("LoginLayer CallBackAsyncHttpRes HANDLE_PHONE_LOGIN iErrorCode[" + std::to_string(code) + "] ");
    // Cleared before a handler runs, because HandleGameConf sends further requests from inside the
    // switch; a clear at the end would come after those sends.
    m_bRequestPending = false;
    // This code tells whether the transfer worked; the server's own result is read from the reply
    // below. After a failed transfer the reply bytes are not looked at.
    if (code != 0) {
        ShowNetworkBox("Network error, please try again.Code[" + std::to_string(code) + "]");
        BaseFunc::getInstance()->unBlockUI();
        resetLogin();
        if (msgId == kGameConfMsg)
            SendLoginLog("get_game_config", 1, 0);
        else if (msgId == kVerCheckMsg)
            SendLoginLog("get_version_end", 1, 0);
        return;
    }
    TKByteReader reader(reply, length > 0 ? static_cast<std::size_t>(length) : 0);
    // A reply of fewer than four bytes has no result, so it gets kShortReplyCode and takes the
    // handlers' error path.
    const int result = reader.has(0, 4) ? reader.i32(0) : kShortReplyCode;
    switch (msgId) {
    case kGameConfMsg:
        HandleGameConf(reader, result);
        break;
    case kDeviceActiveMsg:
        HandleDeviceActive(reader, result);
        break;
    case kVerCheckMsg:
        HandleVerCheck(reader, result);
        break;
    case kGuestLoginMsg:
        HandleGuestLogin(reader, result);
        break;
    case kFacebookLoginMsg:
        HandleFacebookLogin(reader, result);
        break;
    case kIdLoginMsg:
        HandleIdLogin(reader, result);
        break;
    case kPhoneLoginMsg:
        HandlePhoneLogin(reader, result);
        break;
    case kRealLoginMsg:
        HttpMgr::getInstance()->SendBehaviourLog("request_test", 999, 999, ElapsedMillis(), 0, "", "", "", "", "",
                                                 true);
        // The raw reply is handed on, since CallbackReceiveLoginMsg builds its own reader and
        // reads the code again.
        CallbackReceiveLoginMsg(reply, length);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- web message 1

void LoginLayer::HandleGameConf(TKByteReader& reader, int code)
{
    if (code != 0) {
        BaseFunc::getInstance()->unBlockUI();
        SendLoginLog("get_game_config", 1, 0);
        resetLogin();
        ShowCodeToast(LoginRecords::ServerText(reader), code);
        return;
    }
    BaseFunc::getInstance()->unBlockUI();
    // The timer has to stop before the next requests, because SendVerCheckReq starts it anew.
    KillTimer(kRequestTimer);
    if (!StoreGameConf(reader)) {
        // A reply that does not hold what it announces changes nothing.
        FormatLog("GetGameConf reply of " + std::to_string(reader.size()) + " bytes does not hold its fields");
        SendLoginLog("get_game_config", 1, 0);
        resetLogin();
        return;
    }
    // Both requests are under way together. The device report starts no timer of its own; the one
    // started by the version check keeps running.
    SendDeviceActiveReq();
    SendVerCheckReq(nullptr);
}

// Returns false without reporting success when the reply does not hold its fields. The success
// log, the config time and the resource version follow only after a complete read.
bool LoginLayer::StoreGameConf(TKByteReader& reader)
{
    GameConfModel* conf = GameConfModel::getInstance();
    GameConfReply reply;
    if (!LoginRecords::ReadGameConf(reader, *conf, reply))
        return false;
    SendLoginLog("get_game_config", 0, 0);
    conf->m_iConfigTime = NowSeconds();
    // Fewer than five VIP levels is reported but does not reject the configuration. The announced
    // count and the count really stored are both sent, so a negative announcement shows up too.
    if (reply.vipCount < 5)
        HttpMgr::getInstance()->SendBehaviourLog("GAME_CONF_VIP_ERROR", 1000, 999, reply.vipCount,
                                                 static_cast<int>(conf->m_vcVipLevels.size()), "", "", "", "", "",
                                                 false);
    FormatLog("GetGameConf FBPageUrl[" + conf->FBPageUrl + "]");
    // Versions of 0 or less are not passed to the resource loaders.
    if (reply.resourceVersion >= 1)
        LoginRecords::HandResourceVersion(reply.resourceVersion);
    return true;
}

// ---------------------------------------------------------------- web message 2

void LoginLayer::HandleDeviceActive(TKByteReader&, int code)
{
    if (code != 0) {
        resetLogin();
        return;
    }
    // Success touches neither the timer nor the UI block, as the version check may still be
    // waiting for its reply.
    DataModel::getInstance()->setDeviceActiveStatus(1);
}

// ---------------------------------------------------------------- web message 3

void LoginLayer::HandleVerCheck(TKByteReader& reader, int code)
{
    if (code != 0) {
        SendLoginLog("get_version_end", 1, 0);
        resetLogin();
        ShowCodeToast(LoginRecords::ServerText(reader), code);
        return;
    }
    KillTimer(kRequestTimer);
    VerCheckInfo info;
    if (!LoginRecords::ReadVerCheck(reader, info)) {
        FormatLog("version reply of " + std::to_string(reader.size()) + " bytes does not hold its lengths");
        SendLoginLog("get_version_end", 1, 0);
        resetLogin();
        ShowNetworkBox("Network error, please try again.Code[" + std::to_string(kShortReplyCode) + "]");
        return;
    }
    SendLoginLog("get_version_end", 0, 0);
    FormatLog("pRes->iUpdateLv=" + std::to_string(info.iUpdateLevel));
    FormatLog("pRes->iUpdateMsgLen=" + std::to_string(info.iMsgLen));
    FormatLog("pRes->iUpdateUrlLen=" + std::to_string(info.iUrlLen));
    FormatLog("pRes->caNowVerNum=" + info.strCurVersion);
    FormatLog("pRes->caNowVerNumLast=" + info.strLastVersion);
    FormatLog("updateUrl.cpUpdateMsg=" + info.strUpdateMsg);
    FormatLog("updateUrl.cpUpdateUrl=" + info.strUpdateUrl);
    BaseFunc::getInstance()->unBlockUI();
    // The record must be stored before the decision, because checkVersion reads it back from
    // DataModel.
    DataModel::getInstance()->setVerCheckData(info);
    TakeUpdateDecision();
}

// The prompt and the login exclude each other here: when the prompt is shown, the login waits
// until it is continued from there.
void LoginLayer::TakeUpdateDecision()
{
    if (ShowUpdatePromptIfDue(m_continueLogin))
        return;
    GoOnLogin(false);
}

// The && makes sure that the prompt is built only when it is due. The result tells the caller to
// stop, since the login must not run on behind the prompt.
bool LoginLayer::ShowUpdatePromptIfDue(int kind)
{
    return UpdatePromptDue() && ShowUpdatePrompt(kind);
}

// The flag is tested first, so once a prompt has been shown the version is not compared again
// while the flag stays false.
bool LoginLayer::UpdatePromptDue() const
{
    return m_bAllowUpdatePrompt && LoginLogic::getInstance()->checkVersion() == 1;
}

// Parks the login: automatic login is switched off and the kind is kept in m_continueLogin, so the
// login can later go on with the same kind. Clearing m_bAllowUpdatePrompt keeps the continued
// login from running into the same prompt again.
bool LoginLayer::ShowUpdatePrompt(int kind)
{
    DataModel::getInstance()->setAutoLoginStatus(0);
    LoginLogic::getInstance()->showLoginUpdateLayer();
    BaseFunc::getInstance()->unBlockUI();
    m_continueLogin = kind;
    resetLogin();
    m_bAllowUpdatePrompt = false;
    return true;
}
