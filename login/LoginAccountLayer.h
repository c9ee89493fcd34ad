#pragma once

#include <functional>
#include <string>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
namespace ui {
class EditBox;
}
} // namespace eng

// The account login window: an account id and a password, checked here and handed to the
// login screen's callback, which sends the login. The window sends nothing itself.
class LoginAccountLayer : public BasePopView {
public:
    using ConfirmCallback = std::function<void(int accountId, const char* password)>;

    static constexpr const char* kLayout = "interfaces/LobbyAccountLoginLayer.csb";
    static constexpr const char* kBoxPicture = "images/null.png";
    static constexpr const char* kStoredIdKey = "LOGIN_ID_INFO_ID";
    static constexpr const char* kStoredPasswordKey = "LOGIN_ID_INFO_PWD";
    static constexpr int kConfirmCoolSeconds = 2;
    static constexpr int kIdMaxLength = 9;
    static constexpr int kPasswordMaxLength = 20;
    static constexpr std::size_t kIdCheckLength = 19;
    static constexpr std::size_t kPasswordLimit = 63;
    static constexpr int kBoxFontSize = 32;

    LoginAccountLayer();
    ~LoginAccountLayer() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LoginAccountLayer"; }

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnConfirmClick(eng::Ref* sender);
    void onBtForgetClick(eng::Ref* sender);
    void initBaseInfo();
    int checkPwdStyle();
    void SendPwdSettingReq(eng::Ref* sender);

    void SetConfirmCallback(const ConfirmCallback& callback) { m_confirmCallback = callback; }

    // The stored password, opened with the device's key (a plain value of an earlier version as it is).
    static std::string ReadStoredPassword();
    // The account id of a text of decimal digits only (at most its first 19 characters are
    // looked at); false for anything else or a number too large for an account id.
    static bool ParseAccountId(const std::string& text, int& accountId);

    int m_iLastConfirmTime = 0;
    eng::ui::EditBox* m_pIdBox = nullptr;
    eng::ui::EditBox* m_pPasswordBox = nullptr;
    ConfirmCallback m_confirmCallback;

private:
    eng::ui::EditBox* AddInputBox(float y, const char* placeholder, int maxLength);
};
