#pragma once

#include "backend/OsApiDelegates.h"
#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// The account window: set or change the password, bind Facebook (here, through the platform's
// Facebook login and web message 36) or a phone number (the phone window).
class LobbyAccMgr : public BasePopView, public ICallBackFaceBookAuth {
public:
    static constexpr const char* kLayout = "interfaces/LobbyAccMgrLayer.csb";
    static constexpr const char* kGreyButton = "common_btn_Grey.png";
    static constexpr const char* kPwdStatusName = "SetPwdStatus";
    static constexpr int kPhoneZOrder = 300;

    LobbyAccMgr();
    ~LobbyAccMgr() override;

    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int transportCode) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    void CallBackFaceBookAuthRt(int result, const char* id, const char* token) override;
    const char* GetLogClassName() const override { return "LobbyAccMgr"; }

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void initBtnStatus();

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnPwdSetClick(eng::Ref* sender);
    void onClickBindFB(eng::Ref* sender);
    void onClickBindPhone(eng::Ref* sender);

    // The password-status key of a user ("<user id>_SetPwdStatus").
    static std::string PwdStatusKey(int userId);

    bool m_bPwdSet = false;
    // A Facebook login that this window started has not answered yet.
    bool m_bFBLoginPending = false;

private:
    eng::Node* Panel() const;
    void InitBindButton(const char* name, bool bound, long long reward, void (LobbyAccMgr::*handler)(eng::Ref*));
    void OnFacebookBound(char* reply, int length);
};
