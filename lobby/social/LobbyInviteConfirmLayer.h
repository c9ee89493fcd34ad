#pragma once

#include <functional>
#include <string>

#include "lobby/social/InviteRecords.h"
#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// Who owns the typed referrer code (picture, name, id from the look-up reply), and the last
// question before the code is bound for good; confirming hands the code to `m_confirm`.
class LobbyInviteConfirmLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyInviteConfirmLayer.csb";
    static constexpr float kNameWidth = 280;

    LobbyInviteConfirmLayer();

    void SetUserInfo(const InviteRecords::Referrer& referrer);

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyInviteConfirmLayer"; }

    void onBtnClickConfirm(eng::Ref* sender);
    void onBtnClickClose(eng::Ref* sender);

    std::string m_strCode;
    std::function<void(const std::string& code)> m_confirm;

private:
    eng::Node* Child(const char* name) const;
};
