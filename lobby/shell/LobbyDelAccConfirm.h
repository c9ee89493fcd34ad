#pragma once

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// Shown after a login while the account deletion is still pending: keep the deletion (log
// out) or cancel it (web message 22).
class LobbyDelAccConfirm : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyDelAccConfirmLayer.csb";
    static constexpr int kCancelDeletionMsg = 22;
    static constexpr int kReplySize = 51200;

    LobbyDelAccConfirm();
    ~LobbyDelAccConfirm() override;

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyDelAccConfirm"; }

    void onBtnClickConfirm(eng::Ref* sender);
    void onBtnClickCancel(eng::Ref* sender);
    void onBtnClickClose(eng::Ref* sender);
    int SendCancelDelAccReq();
};
