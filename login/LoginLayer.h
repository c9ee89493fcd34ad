#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "backend/OsApiDelegates.h"
#include "scene/BaseView.h"

class TKByteReader;
struct LoginReply;

namespace eng {
class Ref;
namespace ui {
class Button;
class ImageView;
} // namespace ui
} // namespace eng

// The first screen of the app and the one a logout returns to: the login kinds (guest,
// Facebook, account id, phone), offline play, the terms tick and its links, customer service;
// the start-up requests (web messages 1, 2, 3), the login requests (4, 5, 32, 48) and the real
// login (6), whose reply fills the user model and asks the scene for the lobby loading.
// Sources: LoginLayer.cpp (screen, buttons, timers), LoginLayerStartUp.cpp (messages 1 to 3),
// LoginLayerKinds.cpp (login kinds and auto login), LoginLayerRealLogin.cpp (message 6).
class LoginLayer : public BaseView, public ICallBackFaceBookAuth {
public:
    static constexpr const char* kLayout = "interfaces/LoginLayer.csb";
    static constexpr int kGameConfMsg = 1;
    static constexpr int kDeviceActiveMsg = 2;
    static constexpr int kVerCheckMsg = 3;
    static constexpr int kGuestLoginMsg = 4;
    static constexpr int kFacebookLoginMsg = 5;
    static constexpr int kRealLoginMsg = 6;
    static constexpr int kPhoneLoginMsg = 32;
    static constexpr int kIdLoginMsg = 48;
    static constexpr int kHeadSize = 148;
    static constexpr int kStayTimer = 100;
    static constexpr int kRequestTimer = 99;
    static constexpr float kRequestSeconds = 5.0f;
    static constexpr int kConfigMaxAge = 1800;
    static constexpr int kLobbyGameId = 9999;
    static constexpr int kOfflineGameId = 100;
    static constexpr int kMsgBoxZOrder = 10086;
    // Results of the account and phone logins that refuse the stored credentials.
    static constexpr int kRefusedCredentials = 314;
    static constexpr int kRefusedCredentials2 = 318;
    static constexpr int kFacebookRetry = 203;
    static constexpr int kWrongPassword = 207;
    static constexpr const char* kTermsToast =
        "Please read & agree to the Terms of Service\xe3\x80\x81Privacy Policy first!";

    LoginLayer();
    ~LoginLayer() override;

    // Own virtual operations.
    void CallBackFaceBookAuthRt(int result, const char* openId, const char* token) override;
    virtual void StartRequestTimer();

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgId, int code) override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LoginLayer"; }

    void initBaseInfo();
    void resetUI();
    void resetLogin();
    void NextFrameExec(eng::Node* node);
    void checkIsPlayBgMusic();

    // Start-up requests.
    void SendGetGameConfReq();
    void SendDeviceActiveReq();
    void SendVerCheckReq(eng::Ref* sender);

    // Buttons.
    void onClickGuestLogin0(eng::Ref* sender);
    void onClickGuestLogin1(eng::Ref* sender);
    void onClickGuestLogin2(eng::Ref* sender);
    void onClickGuestLogin3(eng::Ref* sender);
    void onClickFBLogin(eng::Ref* sender);
    void onClickLoginID(eng::Ref* sender);
    void onClickPhone(eng::Ref* sender);
    void onClickSelectProxy(eng::Ref* sender);
    void onClickPolicy(eng::Ref* sender);
    void onClickTService(eng::Ref* sender);
    void onClickService(eng::Ref* sender);
    void onClickStartGame(eng::Ref* sender);

    // Login kinds.
    void GoOnLogin(bool fromUpdatePrompt);
    void SendGuestLoginReq(int slot);
    void SendFacebookInfoReq(std::string openId, std::string token);
    void SendIDLoginReq(int accountId, const char* password);
    void SendPhoneLoginReq(const char* phone, const char* text, int mode);
    // Callbacks of the account and phone windows.
    void OnAccountConfirmed(int accountId, const char* password);
    void OnPhoneConfirmed(const char* phone, const char* text, bool isPassword);

    // Real login.
    void SendRealLoginReq();
    void CallbackReceiveLoginMsg(char* reply, int length);

    // State (tests and the update prompt).
    int GetPolicySelect() const { return m_iPolicySelect; }
    int GetContinueLogin() const { return m_continueLogin; }
    bool IsUpdatePromptAllowed() const { return m_bAllowUpdatePrompt; }
    int GetStayTicks() const { return m_iStayTicks; }
    bool IsBusy() const;
    // True once a real login asked the scene for the lobby loading.
    bool HasAskedForLobby() const { return m_bAskedForLobby; }
    eng::ui::ImageView* GetDisLayer() const { return m_pImgDisLayer; }

    static bool s_bFirstInit;
    // The phone window of the profile windows: given the screen and the confirm callback (phone,
    // code or password, true for a password), it adds itself as a child of the screen in its
    // login mode. Filled by the part that owns the window; while empty the button only logs.
    using PhoneConfirm = std::function<void(const char* phone, const char* text, bool isPassword)>;
    static std::function<void(LoginLayer* screen, const PhoneConfirm& confirm)> s_openPhoneWindow;
    // Stored settings of the login state.
    static constexpr const char* kLastLoginType = "LastLoginType";
    static constexpr const char* kAccessCodeKey = "LoginAccessCode";
    static constexpr const char* kFacebookInfo = "FB_LOGIN_INFO";
    static constexpr const char* kAccountId = "LOGIN_ID_INFO_ID";
    static constexpr const char* kAccountPwd = "LOGIN_ID_INFO_PWD";
    static constexpr const char* kPhoneNumber = "LOGIN_PHONE_NUMBER";
    static constexpr const char* kPhoneToken = "LOGIN_PHONE_TOKEN";
    static constexpr const char* kPolicySelect = "LoginPolicySelect";
    static constexpr const char* kRegTime = "VEXA_REG_TIME";
    static constexpr const char* kResolutionTimes = "KES_TROVA_SEND_RESOLUTION_TIMES";
    // "LoginAccessCode_<slot>".
    static std::string AccessCodeKey(int slot);

private:
    void WireWidgets();
    void PlaceAgentGroup();
    eng::ui::Button* BindButton(eng::Node* parent, const char* name, void (LoginLayer::*handler)(eng::Ref*),
                                bool scales);
    void OpenLink(const std::string& configured, const char* confKey, int webViewType);
    void BlockLogin(float seconds);
    void ShowNetworkBox(const std::string& text);
    void ShowTermsToast();
    void ShowCodeToast(const std::string& text, int code);
    void SendLoginLog(const char* event, int value, int value2, bool queued = true);
    void SendGuestLogin(int slot);
    bool ShowUpdatePromptIfDue(int kind);
    bool UpdatePromptDue() const;
    bool ShowUpdatePrompt(int kind);
    // The start-up request a login button still needs first; true when one was sent.
    bool SendMissingStartUpStep(bool configurationDue);
    // Common around every login request: block, "login_time", the send time, the request timer.
    void BeginLoginRequest();
    int SendRecord(int msgId, char* record, int size, int userId = 0);
    static int NowSeconds();
    static int64_t MonotonicNanos();
    int ElapsedMillis() const;

    // Start-up replies.
    void HandleGameConf(TKByteReader& reader, int code);
    void HandleDeviceActive(TKByteReader& reader, int code);
    void HandleVerCheck(TKByteReader& reader, int code);
    bool StoreGameConf(TKByteReader& reader);
    void TakeUpdateDecision();

    // Login replies.
    void HandleGuestLogin(TKByteReader& reader, int code);
    void HandleFacebookLogin(TKByteReader& reader, int code);
    void HandleIdLogin(TKByteReader& reader, int code);
    void HandlePhoneLogin(TKByteReader& reader, int code);
    void ClearRefusedCredentials(bool phone);
    void LoadGuestSlot(int slot);
    void StartFacebookPlatformLogin();
    // Takes the user id, token and login kind of a login reply; false when it is too short.
    bool TakeLoginReply(TKByteReader& reader, int loginKind, LoginReply& reply);

    // Real-login reply.
    bool CopyPlayerRecord(TKByteReader& reader);
    void RecordRegistration();
    void ReadSignInFields(TKByteReader& reader);
    void ReadEquippedProps(TKByteReader& reader);
    void ReadIntegerMap(TKByteReader& reader);
    void ReportLoginEvents();
    void ReportResolution();
    void AskForLobbyLoading();

    int m_iPolicySelect = 0;
    eng::ui::ImageView* m_pImgDisLayer = nullptr;
    int m_continueLogin = -1;
    int m_iGuestSlot = 0;
    std::string m_strFBOpenId;
    std::string m_strFBToken;
    int m_iAccountId = 0;
    char m_szAccountPwd[64] = {};
    bool m_bAllowUpdatePrompt = true;
    std::string m_strPhoneNumber;
    std::string m_strPhoneCode;
    int m_iPhoneMode = 0;
    int64_t m_lRequestStart = 0;
    int m_iStayTicks = 0;
    bool m_bAskedForLobby = false;
};
