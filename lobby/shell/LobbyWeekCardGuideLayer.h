#pragma once

#include <functional>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// Advertises the week card: confirm opens the week-card window, close reports back to the
// recharge offers (a close callback) or lets the lobby's pop-up chain go on.
class LobbyWeekCardGuideLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyWeekCardGuideLayer.csb";
    static constexpr const char* kShownKey = "LAST_SHOW_WEEKCARD_GUIDE";

    explicit LobbyWeekCardGuideLayer(const std::function<void()>& closed = std::function<void()>());

    using BasePopView::onEnter;
    void onEnter() override;
    const char* GetLogClassName() const override { return "LobbyWeekCardGuideLayer"; }

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnConfirmClick(eng::Ref* sender);

    std::function<void()> m_closeCallback;
};
