#pragma once

#include "scene/BasePopView.h"

// The VIP customer-service pop-up: the service's QR code and a close button.
class LobbyVipQRCodeLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyVipQRCodeLayer.csb";
    static constexpr const char* kQRCode = "lobby_vip_ewm.png";

    LobbyVipQRCodeLayer();

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyVipQRCodeLayer"; }

    void onBtnCloseClick(eng::Ref* sender);
};
