/*
 * Declares the phone window together with the constants for its layout, messages and timers. The
 * creator sets m_iPhoneMode, and for a login also m_phoneLoginCallback, before the window is used;
 * onEnter then fills the control pointers. The class never deletes those controls, and its code
 * tests most of the pointers before use, since layout nodes may be missing.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/EditBox.h"
#include "scene/BasePopView.h"

namespace eng {
class Ref;
namespace ui {
class Button;
class TextBMFont;
} // namespace ui
} // namespace eng

// The phone window: a phone number and a one-time code (web message 25 asks for it). Mode 3
// binds the number to the account (web message 36); mode 1 hands the number and the code, or
// a password, to the login screen.
class LobbyPhoneLayer : public BasePopView, public eng::ui::EditBoxDelegate {
public:
    using PhoneLoginCallback = std::function<void(char* phone, char* codeOrPassword, bool isPassword)>;

    static constexpr const char* kLayout = "interfaces/LobbyPhoneLayer.csb";
    static constexpr const char* kBoxPicture = "images/null.png";
    static constexpr const char* kGreyButton = "common_btn_Grey.png";
    static constexpr const char* kGreenButton = "common_btn_green.png";
    static constexpr const char* kOtpPicture = "images/lobby_main/lobby_login_otp.png";
    static constexpr const char* kPwdPicture = "images/lobby_main/lobby_login_pwd.png";
    static constexpr const char* kCountDownFont = "images/lobby_font/common_btn_04.fnt";
    static constexpr const char* kSendFont = "images/lobby_font/common_btn_05.fnt";
    // Settings key of the number: written after a binding, read to prefill the login.
    static constexpr const char* kPhoneNumberKey = "LOGIN_PHONE_NUMBER";
    static constexpr int kModeLogin = 1;
    static constexpr int kModeBind = 3;
    static constexpr int kCodeMsg = 25;
    // Ends right after the last integer: offset 184 plus four bytes.
    static constexpr int kCodeRecordSize = 188;
    // Tells the countdown apart from other timers that reach OnTimer.
    static constexpr int kCountDownTimer = 100;
    static constexpr int kCountDownSeconds = 60;
    static constexpr int kShortCountDownSeconds = 5;
    // Reply code that starts the short countdown instead of the full one.
    static constexpr int kShortCountDownCode = 211;
    static constexpr int kSendCoolMs = 500;
    static constexpr int kTimeOutSeconds = 5;
    static constexpr float kBlockSeconds = 10;

    LobbyPhoneLayer();
    ~LobbyPhoneLayer() override;

    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int transportCode) override;
    void OnTimer(int id) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    void editBoxTextChanged(eng::ui::EditBox* box, const std::string& text) override;
    // Needs no action, because editBoxTextChanged already keeps the code up to date while it is
    // typed.
    void editBoxReturn(eng::ui::EditBox*) override {}
    const char* GetLogClassName() const override { return "LobbyPhoneLayer"; }

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnConfirmClick(eng::Ref* sender);
    void onClickSend(eng::Ref* sender);
    void onClickChange(eng::Ref* sender);
    void UpdateLabelTime();

    // Read in onEnter for titles, button and prefill, and again on sending and confirming, so it
    // should not change while the window is open.
    int m_iPhoneMode = 0;
    int m_iCountDown = 0;
    // Mirror of the code box, changed only through editBoxTextChanged; the confirm check and both
    // ways of submitting read it.
    std::string m_strOTP;
    std::string m_strBindPhone;
    // May stay empty in binding mode, which does not call it.
    PhoneLoginCallback m_phoneLoginCallback;
    // Also marks the first entry: while it is null, onEnter builds the controls.
    eng::ui::EditBox* m_pEditPhone = nullptr;
    eng::ui::EditBox* m_pEditOTP = nullptr;
    eng::ui::EditBox* m_pEditPwd = nullptr;
    // One entry per code digit in order, null where the layout lacks the label.
    std::vector<eng::ui::TextBMFont*> m_vcOTPLabels;
    eng::ui::Button* m_pBtnSend = nullptr;
    eng::ui::TextBMFont* m_pLabelBtn = nullptr;

private:
    eng::Node* Child(const char* name) const;
    void InitPhoneBox();
    void InitCodeBox();
    void InitPasswordBox();
    // Removes the blanks from the phone box; the number as it then reads.
    std::string CleanNumber();
    bool PasswordMode() const;
    void ClearCode();
    // Starts or restarts the lock on the send button; OnTimer ends it at zero.
    void StartCountDown(int seconds);
    void SendBinding(const std::string& number);
    void HandOverLogin(const std::string& number);
    void OnCodeReply(const char* reply, int length, int transportCode);
    void OnBindReply(char* reply, int length, int transportCode);
};
