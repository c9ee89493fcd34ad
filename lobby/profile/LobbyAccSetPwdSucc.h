#pragma once

#include <string>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// What the success window shows: the account id in decimal and the password as typed.
struct AccInfo {
    std::string strAccID;
    std::string strPwd;
};

// Shown once after a password was set: the account id and the new password.
class LobbyAccSetPwdSucc : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyAccPwdSetSuccLayer.csb";

    LobbyAccSetPwdSucc();
    ~LobbyAccSetPwdSucc() override;

    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyAccSetPwdSucc"; }

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void showAccountInfo(AccInfo info);
    void onBtnCloseClick(eng::Ref* sender);

    bool m_bGuideMode = false;
    eng::Node* m_pTxtAccID = nullptr;
    eng::Node* m_pTxtPwd = nullptr;
};
