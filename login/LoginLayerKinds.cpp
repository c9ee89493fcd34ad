/*
 * Carries a guest, Facebook, account or phone login from the tap to stored credentials and then to
 * SendRealLoginReq(). A send method keeps what it sent in members such as m_iGuestSlot,
 * m_iAccountId or m_iPhoneMode, fills a zeroed record and starts the request timer. The matching
 * reply handler reads those members again, because they decide what is stored and under which key.
 * New credentials are written only after TakeLoginReply() has accepted the reply. GoOnLogin()
 * enters the same path without a tap, choosing the kind from m_continueLogin and the stored last
 * login.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/actions/Actions.h"
#include "engine/files/Settings.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "login/LoginCredentials.h"
#include "login/LoginLayer.h"
#include "login/LoginRecords.h"
#include "login/LoginAccountLayer.h"

namespace {
// Kinds 0 to 3 are the guest slots, so the other logins start at 4. The reply handlers store these
// numbers as text under kLastLoginType ("4", "5", "6"), so the constants and those literals have
// to change together. They are not the 0 to 3 that TakeLoginReply() puts into m_iLoginType.
constexpr int kFacebookKind = 4;
constexpr int kAccountKind = 5;
constexpr int kPhoneKind = 6;

bool isGuestKind(int kind) { return kind >= 0 && kind <= 3; }

// Copies a text into a fixed field, always terminated.
template <std::size_t N>
void copyField(char (&field)[N], const std::string& text)
{
    // Clearing the whole field first leaves no tail of a longer earlier text behind and supplies
    // the terminator: a 70-character text in a 64-byte field is cut to 63 characters and byte 63
    // stays zero.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

eng::Settings* settings() { return eng::Settings::getInstance(); }

// "LastLoginType" as a number; -1 when it is empty.
int lastLoginKind()
{
    // Text that is not a number comes out of atoi as 0, which is guest slot 0; GoOnLogin() still
    // requires that slot's stored record to match before it counts as confirmed.
    const std::string text = settings()->getStringForKey(LoginLayer::kLastLoginType);
    return text.empty() ? -1 : std::atoi(text.c_str());
}

// A stored guest slot "slot||access code||user id" of the slot it is stored for.
struct StoredGuest {
    bool matches = false;
    std::string accessCode;
    int userId = 0;
};

// Parses what HandleGuestLogin() wrote. For slot 2, "2||abc||1001" gives the code abc and user id
// 1001; an empty record, fewer than three parts or another leading slot number gives matches =
// false with the other fields at their defaults.
StoredGuest readGuestSlot(int slot)
{
    StoredGuest guest;
    const std::string stored = LoginCredentials::Read(LoginLayer::AccessCodeKey(slot));
    if (stored.empty())
        return guest;
    const std::vector<std::string> parts = BaseFunc::stringSplit(stored, "||");
    if (parts.size() < 3 || std::atoi(parts[0].c_str()) != slot)
        return guest;
    guest.matches = true;
    // 63 characters plus the terminator fill the 64 bytes that the guest login record reserves for
    // the code.
    guest.accessCode = parts[1].substr(0, 63);
    guest.userId = std::atoi(parts[2].c_str());
    return guest;
}

void runNextFrame(eng::Node* node, const std::function<void()>& call)
{
    // The call runs from an action of the node, after the current handler has returned. Callers
    // here pass the screen both as the node and as the captured this.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create(call)));
}
} // namespace

// ---------------------------------------------------------------- buttons

void LoginLayer::onClickGuestLogin1(eng::Ref*) { SendGuestLogin(1); }
void LoginLayer::onClickGuestLogin2(eng::Ref*) { SendGuestLogin(2); }
void LoginLayer::onClickGuestLogin3(eng::Ref*) { SendGuestLogin(3); }

// Slots 1 to 3 go straight to the request; only slot 0 runs through the start-up steps and the
// update prompt first.
void LoginLayer::SendGuestLogin(int slot)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_iPolicySelect != 1) {
        ShowTermsToast();
        return;
    }
    BaseFunc::getInstance()->BlockUI(10);
    // Remembered so that GoOnLogin() knows which kind the player asked for if the login is
    // continued later.
    m_continueLogin = slot;
    LoadGuestSlot(slot);
    SendGuestLoginReq(slot);
}

void LoginLayer::onClickGuestLogin0(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    SendLoginLog("yk_login", 0, 0);
    if (m_iPolicySelect != 1) {
        ShowTermsToast();
        return;
    }
    BaseFunc::getInstance()->BlockUI(10);
    m_continueLogin = 0;
    LoadGuestSlot(0);
    // The order matters: when a start-up request was sent, the || skips the update prompt, and
    // either one ends the tap here. The configuration is due when it is more than 1800 seconds
    // old, so one taken at 1000 is still good at 2800 and due at 2801.
    if (SendMissingStartUpStep(NowSeconds() - GameConfModel::getInstance()->m_iConfigTime > kConfigMaxAge) ||
        ShowUpdatePromptIfDue(0))
        return;
    runNextFrame(this, [this] { SendGuestLoginReq(0); });
}

bool LoginLayer::SendMissingStartUpStep(bool configurationDue)
{
    // Each reply of the start-up chain goes on to the login (web message 2 only records the
    // activation; the player taps again).
    if (configurationDue) {
        // At most one request leaves per call: configuration, then activation, then version check.
        // The caller must stop on true, since the login itself has not been sent.
        SendGetGameConfReq();
        return true;
    }
    const int active = DataModel::getInstance()->getDeviceActiveStatus();
    FormatLog("activeStatus=" + std::to_string(active));
    if (active != 1) {
        SendDeviceActiveReq();
        return true;
    }
    // An empty current version is taken as the sign that the version check is still to be done.
    if (DataModel::getInstance()->getVerCheckData().strCurVersion.empty()) {
        // True is returned before this request has gone out; it is sent from the deferred action.
        runNextFrame(this, [this] { SendVerCheckReq(nullptr); });
        return true;
    }
    return false;
}

void LoginLayer::onClickFBLogin(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    SendLoginLog("fb_login", 0, 0);
    if (m_iPolicySelect != 1) {
        ShowTermsToast();
        return;
    }
    m_continueLogin = kFacebookKind;
    BaseFunc::getInstance()->BlockUI(10);
    // Here the configuration counts as due when the service URL is empty, not by its age as for
    // guest slot 0.
    if (SendMissingStartUpStep(GameConfModel::getInstance()->m_strServiceUrl.empty()) ||
        ShowUpdatePromptIfDue(kFacebookKind))
        return;
    // Status 0 is treated as having no network. That path has to lift the block set above, because
    // no reply will arrive to do it.
    if (QZOsApiBase::current()->GetNetStatusID() != 0) {
        StartFacebookPlatformLogin();
        return;
    }
    BaseLogic::getInstance()->ShowToast("Network error, please try again.");
    BaseFunc::getInstance()->unBlockUI();
    resetLogin();
}

void LoginLayer::onClickLoginID(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    SendLoginLog("psw_login", 0, 0);
    if (m_iPolicySelect != 1) {
        ShowTermsToast();
        return;
    }
    auto* window = new LoginAccountLayer();
    window->setName("LoginAccountLayer");
    window->SetConfirmCallback(
        [this](int accountId, const char* password) { OnAccountConfirmed(accountId, password); });
    addChild(window);
    // addChild() holds its own reference, so this gives up the one from new and leaves the window
    // to its parent. Releasing before addChild() would destroy the window.
    window->release();
}

void LoginLayer::onClickPhone(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onClickPhoneLogin");
    // Calling an empty std::function throws std::bad_function_call, so the test has to come before
    // the call.
    if (!s_openPhoneWindow) {
        FormatLog("the phone login window is not available");
        return;
    }
    s_openPhoneWindow(this, [this](const char* phone, const char* text, bool isPassword) {
        OnPhoneConfirmed(phone, text, isPassword);
    });
}

void LoginLayer::OnAccountConfirmed(int accountId, const char* password)
{
    if (ShowUpdatePromptIfDue(kAccountKind))
        return;
    SendIDLoginReq(accountId, password);
}

void LoginLayer::OnPhoneConfirmed(const char* phone, const char* text, bool isPassword)
{
    // Asking and showing are separate steps here, so that the typed values are already in the
    // members when the prompt appears; GoOnLogin() reads them from there.
    if (UpdatePromptDue()) {
        // The screen holds on to what was typed for the login after the prompt.
        m_strPhoneNumber = phone ? phone : "";
        m_strPhoneCode = text ? text : "";
        ShowUpdatePrompt(kPhoneKind);
        return;
    }
    // Mode 2 is a password and mode 0 a code. Mode 1, the stored token, is used only by
    // GoOnLogin().
    SendPhoneLoginReq(phone, text, isPassword ? 2 : 0);
}

void LoginLayer::LoadGuestSlot(int slot)
{
    // SendGuestLoginReq() takes the access code from the user model and not from its argument, so
    // a stored slot has to be loaded here before the request is built.
    const StoredGuest guest = readGuestSlot(slot);
    if (!guest.matches)
        return;
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_iUserID = guest.userId;
    copyField(user->m_szAccessCode, guest.accessCode);
    user->m_iLoginType = 0;
}

void LoginLayer::StartFacebookPlatformLogin()
{
    QZOsApiBase* bridge = QZOsApiBase::current();
    // The delegate is set before the login starts, so that the result reaches
    // CallBackFaceBookAuthRt() on this screen.
    bridge->SetFaceBookDelegate(this);
    bridge->facebookLogin();
}

void LoginLayer::CallBackFaceBookAuthRt(int result, const char* openId, const char* token)
{
    FormatLog("CallBackFaceBookAuthRt result[" + std::to_string(result) + "] openId[" + (openId ? openId : "") + "]");
    // Result 1 goes on to the server login and 0 reports a failure; other values are only logged.
    // Null texts become empty strings, as a std::string must not be built from a null pointer.
    if (result == 1) {
        SendFacebookInfoReq(openId ? openId : "", token ? token : "");
    } else if (result == 0) {
        BaseFunc::getInstance()->unBlockUI();
        // After an automatic login the screen's touch blocker is still up.
        if (IsBusy())
            resetLogin();
        ShowNetworkBox("Facebook login failed, please try it later");
        SendLoginLog("fb_login", 1, 0);
    }
}

// ---------------------------------------------------------------- requests

void LoginLayer::BeginLoginRequest()
{
    BaseFunc::getInstance()->BlockUI(10);
    // The time is read once, so the log entry and s_iSendLoginTime hold the same second. The
    // request timer is not started here: each send method starts it after SendRecord().
    const int now = NowSeconds();
    SendLoginLog("login_time", 0, now);
    DataModel::s_iSendLoginTime = now;
}

void LoginLayer::SendGuestLoginReq(int slot)
{
    FormatLog("SendGuestLoginReq slot[" + std::to_string(slot) + "]");
    // The reply handler stores the new credentials under this slot, so it has to be the slot the
    // request was made for.
    m_iGuestSlot = slot;
    // Taken before the record is built; HandleGuestLogin() reports the time that has passed since
    // then.
    m_lRequestStart = MonotonicNanos();
    BeginLoginRequest();
    UserInfoModel* user = UserInfoModel::getInstance();
    std::vector<char> record(LoginRecords::kGuestLoginSize, 0);
    // strnlen keeps the read within 64 bytes even if no terminator is found. The code takes 148 to
    // 211, so the device model follows at 212.
    LoginRecords::PutText(record, 148, 64, std::string(user->m_szAccessCode, strnlen(user->m_szAccessCode, 64)));
    LoginRecords::PutText(record, 212, 32, QZOsApiBase::current()->GetDeviceModel());
    SendRecord(kGuestLoginMsg, record.data(), static_cast<int>(record.size()));
    StartRequestTimer();
}

void LoginLayer::SendFacebookInfoReq(std::string openId, std::string token)
{
    FormatLog("SendFacebookInfoReq");
    // Kept until the reply, because HandleFacebookLogin() stores this pair for the next automatic
    // login.
    m_strFBOpenId = openId;
    m_strFBToken = token;
    BeginLoginRequest();
    std::vector<char> record(LoginRecords::kFacebookLoginSize, 0);
    LoginRecords::PutText(record, 148, 64, openId);
    LoginRecords::PutText(record, 212, 1024, token);
    SendRecord(kFacebookLoginMsg, record.data(), static_cast<int>(record.size()));
    StartRequestTimer();
}

void LoginLayer::SendIDLoginReq(int accountId, const char* password)
{
    FormatLog("SendIDLoginReq id[" + std::to_string(accountId) + "]");
    m_iAccountId = accountId;
    // The typed text is kept, cut to 63 characters, and the value sent is made from this copy.
    // HandleIdLogin() stores the same copy, so a later automatic login sends the same value again.
    copyField(m_szAccountPwd, password ? password : "");
    BeginLoginRequest();
    std::vector<char> record(LoginRecords::kIdLoginSize, 0);
    LoginRecords::PutText(record, 148, 64, BaseFunc::GetMD5Passward(m_szAccountPwd));
    // The account id is not written into the record here; it goes along as the user id argument of
    // SendRecord().
    SendRecord(kIdLoginMsg, record.data(), static_cast<int>(record.size()), accountId);
    StartRequestTimer();
}

void LoginLayer::SendPhoneLoginReq(const char* phone, const char* text, int mode)
{
    FormatLog("SendPhoneLoginReq mode[" + std::to_string(mode) + "]");
    m_iPhoneMode = mode;
    m_strPhoneNumber = phone ? phone : "";
    const std::string secret = text ? text : "";
    BeginLoginRequest();
    std::vector<char> record(LoginRecords::kPhoneLoginSize, 0);
    // The fields lie end to end: number 148 to 167, code 168 to 179, token 180 to 243, password
    // 244 to 307, device model 308 to 339. Each mode fills only its own secret field, and the
    // others stay zero.
    LoginRecords::PutText(record, 148, 20, m_strPhoneNumber);
    if (mode == 0) {
        LoginRecords::PutText(record, 168, 12, secret);
        LoginRecords::PutText(record, 308, 32, QZOsApiBase::current()->GetDeviceModel());
    } else if (mode == 1) {
        LoginRecords::PutText(record, 180, 64, secret);
    } else if (mode == 2) {
        LoginRecords::PutText(record, 244, 64, BaseFunc::GetMD5Passward(secret.c_str()));
    }
    SendRecord(kPhoneLoginMsg, record.data(), static_cast<int>(record.size()));
    StartRequestTimer();
}

// ---------------------------------------------------------------- continuation and auto login

void LoginLayer::GoOnLogin(bool)
{
    // A stored kind counts as confirmed if it is 4, 5 or 6, or a guest slot whose record matches.
    // For example, last = 2 with a matching slot 2 and nothing pending (-1) logs slot 2 in, while
    // the same record with 4 pending goes to Facebook.
    const int last = lastLoginKind();
    FormatLog("GoOnLogin lastLoginIndex [" + std::to_string(last) + "] m_continueLogin[" +
              std::to_string(m_continueLogin) + "]");
    StoredGuest stored;
    int confirmed = -1;
    if (isGuestKind(last)) {
        stored = readGuestSlot(last);
        confirmed = stored.matches ? last : -1;
    } else if (last == kFacebookKind || last == kAccountKind || last == kPhoneKind) {
        confirmed = last;
    }
    // Copied once, so the test after resetLogin() below still sees the kind that was pending on
    // entry.
    const int c = m_continueLogin;
    bool accountSent = false;
    if (isGuestKind(confirmed) ? (c != kFacebookKind && c != kAccountKind) : isGuestKind(c)) {
        if (stored.matches && !stored.accessCode.empty()) {
            FormatLog("GoOnLogin guest uid[" + std::to_string(stored.userId) + "]");
            UserInfoModel* user = UserInfoModel::getInstance();
            user->m_iUserID = stored.userId;
            copyField(user->m_szAccessCode, stored.accessCode);
            user->m_iLoginType = 0;
            SendLoginLog("auto_login", 1, 0);
            SendGuestLoginReq(last);
            return;
        }
        // No usable access code is stored. A pending guest slot is requested after the reset, so
        // that the reset cannot undo the new request; the return then skips the reset at the end.
        resetLogin();
        if (isGuestKind(c)) {
            SendGuestLoginReq(c);
            return;
        }
    } else if ((confirmed == kFacebookKind && c != kAccountKind) || c == kFacebookKind) {
        // HandleFacebookLogin() writes "openId|token". With fewer than two parts there is nothing
        // to send, and the player goes through the platform login instead.
        const std::vector<std::string> parts = BaseFunc::stringSplit(LoginCredentials::Read(kFacebookInfo), "|");
        if (parts.size() < 2) {
            StartFacebookPlatformLogin();
        } else {
            SendFacebookInfoReq(parts[0], parts[1]);
            SendLoginLog("auto_login", 2, 0);
        }
    } else if (confirmed == kFacebookKind || confirmed == kAccountKind || c == kAccountKind) {
        // An account id still held by the screen wins over the stored one. Id and password are
        // replaced as a pair, so a held id is never sent with a stored password.
        int accountId = m_iAccountId;
        std::string password(m_szAccountPwd, strnlen(m_szAccountPwd, sizeof m_szAccountPwd));
        if (accountId == 0) {
            accountId = settings()->getIntegerForKey(kAccountId, 0);
            password = LoginCredentials::Read(kAccountPwd);
        }
        if (accountId < 1) {
            resetLogin();
        } else {
            SendIDLoginReq(accountId, password.c_str());
            accountSent = true;
        }
    } else if (c == kPhoneKind || confirmed == kPhoneKind) {
        if (m_strPhoneNumber.empty()) {
            const std::string number = settings()->getStringForKey(kPhoneNumber);
            // Mode 1 sends the token from the last successful phone login, so the player types
            // nothing.
            SendPhoneLoginReq(number.c_str(), LoginCredentials::Read(kPhoneToken).c_str(), 1);
        } else {
            // SendPhoneLoginReq() assigns to m_strPhoneNumber, so it is given a copy and not a
            // pointer into that same string.
            const std::string number = m_strPhoneNumber;
            SendPhoneLoginReq(number.c_str(), m_strPhoneCode.c_str(), 0);
        }
    }
    // Idle again without a confirmed kind; an account request under way keeps its id and
    // password, which its reply stores.
    if (confirmed < 0 && !accountSent)
        resetLogin();
}

// ---------------------------------------------------------------- replies

bool LoginLayer::TakeLoginReply(TKByteReader& reader, int loginKind, LoginReply& reply)
{
    // Indexed by loginKind without a range check; the four handlers pass 0 to 3. The same number
    // becomes m_iLoginType, so a phone login is 3 here but "6" under kLastLoginType.
    static const LoginRecords::Kind kinds[] = {LoginRecords::Kind::Guest, LoginRecords::Kind::Facebook,
                                               LoginRecords::Kind::Account, LoginRecords::Kind::Phone};
    // Runs before the user model is touched, so a reply that is too short leaves it unchanged. The
    // handlers return on false, before they store anything.
    if (!LoginRecords::ReadLogin(reader, kinds[loginKind], reply)) {
        FormatLog("login reply of " + std::to_string(reader.size()) + " bytes is too short");
        ShowNetworkBox("Network error, please try again.Code[" + std::to_string(kShortReplyCode) + "]");
        resetLogin();
        return false;
    }
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_iUserID = reply.userId;
    copyField(user->m_szToken, reply.token);
    // Only guest and Facebook replies replace the access code; account and phone logins leave the
    // one in the user model alone.
    if (loginKind <= 1)
        copyField(user->m_szAccessCode, reply.accessCode);
    user->m_iLoginType = loginKind;
    return true;
}

void LoginLayer::HandleGuestLogin(TKByteReader& reader, int code)
{
    if (code != 0) {
        ShowNetworkBox(LoginRecords::ServerText(reader));
        BaseFunc::getInstance()->unBlockUI();
        resetLogin();
        return;
    }
    HttpMgr::getInstance()->SendBehaviourLog("request_test", 999, 999, ElapsedMillis(), 1, "", "", "", "", "", true);
    KillTimer(kRequestTimer);
    UserInfoModel* user = UserInfoModel::getInstance();
    // Has to be read before TakeLoginReply(), which overwrites the access code. It tells a login
    // with a known code (logged as 20) from one without (-1).
    const bool heldCode = user->m_szAccessCode[0] != 0;
    LoginReply reply;
    if (!TakeLoginReply(reader, 0, reply))
        return;
    FormatLog("Guest Login Success uid=" + std::to_string(user->m_iUserID));
    SendLoginLog("yk_login", heldCode ? 20 : -1, 0);
    char stored[160];
    // Must keep the layout readGuestSlot() expects. Two ints of up to 11 characters, a
    // 63-character code and the separators come to 89 characters, which fits the buffer.
    std::snprintf(stored, sizeof stored, "%d||%s||%d", m_iGuestSlot, user->m_szAccessCode, user->m_iUserID);
    LoginCredentials::Write(AccessCodeKey(m_iGuestSlot), stored);
    // Written after the slot's credentials, so the last login kind points to a slot that has
    // already been filled.
    settings()->setStringForKey(kLastLoginType, std::to_string(m_iGuestSlot));
    SendRealLoginReq();
}

void LoginLayer::HandleFacebookLogin(TKByteReader& reader, int code)
{
    // The server wants a fresh platform login. The timer stops meanwhile; the new result comes in
    // through CallBackFaceBookAuthRt(), whose request starts it again.
    if (code == kFacebookRetry) {
        KillTimer(kRequestTimer);
        SendLoginLog("fb_login", 2, 0);
        QZOsApiBase::current()->facebookLogin();
        return;
    }
    if (code != 0) {
        resetLogin();
        ShowCodeToast(LoginRecords::ServerText(reader), code);
        return;
    }
    KillTimer(kRequestTimer);
    SendLoginLog("fb_login", 20, 0);
    LoginReply reply;
    if (!TakeLoginReply(reader, 1, reply))
        return;
    FormatLog("Facebook Login Success uid=" + std::to_string(UserInfoModel::getInstance()->m_iUserID));
    LoginCredentials::Write(kFacebookInfo, m_strFBOpenId + "|" + m_strFBToken);
    settings()->setStringForKey(kLastLoginType, "4");
    m_strFBOpenId.clear();
    m_strFBToken.clear();
    SendRealLoginReq();
}

void LoginLayer::HandleIdLogin(TKByteReader& reader, int code)
{
    if (code == 0) {
        KillTimer(kRequestTimer);
        SendLoginLog("psw_login", 20, 0);
        m_continueLogin = kAccountKind;
        LoginReply reply;
        if (!TakeLoginReply(reader, 2, reply))
            return;
        // This is the id that was sent, not the user id from the reply, because the next automatic
        // login has to send it again.
        settings()->setIntegerForKey(kAccountId, m_iAccountId);
        const std::string password(m_szAccountPwd, strnlen(m_szAccountPwd, sizeof m_szAccountPwd));
        LoginCredentials::Write(kAccountPwd, password);
        settings()->setStringForKey(kLastLoginType, "5");
        SendRealLoginReq();
        return;
    }
    if (code == kWrongPassword)
        SendLoginLog("psw_login", 1, 0);
    BaseFunc::getInstance()->unBlockUI();
    ShowCodeToast(LoginRecords::ServerText(reader), code);
    // This comes before resetLogin() because it compares the stored id with m_iAccountId, which
    // must still be the id that was refused.
    if (code == kRefusedCredentials || code == kRefusedCredentials2)
        ClearRefusedCredentials(false);
    resetLogin();
}

void LoginLayer::HandlePhoneLogin(TKByteReader& reader, int code)
{
    if (code != 0) {
        // Failures are logged as 1 for a code and 2 for a password; a refused stored token (mode
        // 1) logs nothing here.
        if (m_iPhoneMode == 0 || m_iPhoneMode == 2)
            SendLoginLog("phone_login", m_iPhoneMode == 0 ? 1 : 2, 0);
        BaseFunc::getInstance()->unBlockUI();
        ShowCodeToast(LoginRecords::ServerText(reader), code);
        if (code == kRefusedCredentials || code == kRefusedCredentials2)
            ClearRefusedCredentials(true);
        resetLogin();
        return;
    }
    KillTimer(kRequestTimer);
    if (m_iPhoneMode == 0) {
        SendLoginLog("phone_login", 20, 1);
        SendLoginLog("phone_login", 1, 1);
    } else if (m_iPhoneMode == 1) {
        SendLoginLog("phone_login", 20, 2);
    } else if (m_iPhoneMode == 2) {
        SendLoginLog("phone_login", 20, 2);
        SendLoginLog("phone_login", 2, 1);
    }
    m_continueLogin = kPhoneKind;
    LoginReply reply;
    if (!TakeLoginReply(reader, 3, reply))
        return;
    settings()->setStringForKey(kPhoneNumber, m_strPhoneNumber);
    // The token from the reply is stored, not the typed code or password; GoOnLogin() sends it
    // next time in mode 1.
    LoginCredentials::Write(kPhoneToken, reply.phoneToken);
    settings()->setStringForKey(kLastLoginType, "6");
    settings()->flush();
    SendRealLoginReq();
}

void LoginLayer::ClearRefusedCredentials(bool phone)
{
    // Read before the next line overwrites it with "-1"; afterwards the comparisons below could
    // not match. With -1 stored, GoOnLogin() finds no confirmed kind.
    const int last = lastLoginKind();
    settings()->setStringForKey(kLastLoginType, "-1");
    const bool sameAccount = settings()->getIntegerForKey(kAccountId, 0) == m_iAccountId;
    if (phone) {
        // The screen keeps no account id during a phone login.
        if (last == kPhoneKind && sameAccount)
            LoginCredentials::Write(kPhoneToken, std::string());
        return;
    }
    // The stored pair goes only if it is the one refused: with 1001 stored, a refusal of a typed
    // 2002 leaves the id and password of 1001 in place.
    if (last == kAccountKind && sameAccount) {
        settings()->setIntegerForKey(kAccountId, 0);
        LoginCredentials::Write(kAccountPwd, std::string());
    }
}
