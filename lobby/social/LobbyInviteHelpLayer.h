#pragma once

#include <string>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// The invitation activity's rules: five numbered paragraphs, the fourth with the activity's
// start date in the device's local time.
class LobbyInviteHelpLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyInviteHelpLayer.csb";
    static constexpr int kFirstText = 582;
    static constexpr int kDatedText = 585;

    LobbyInviteHelpLayer();
    ~LobbyInviteHelpLayer() override;

    // The activity's date as the rules show it, "%d/%d/%d %02d:%02d(UTC+%d)".
    static std::string DateText(int serverSeconds);
    // `text` with every "xxxxx" replaced by `date`.
    static std::string WithDate(const std::string& text, const std::string& date);

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyInviteHelpLayer"; }

    void onBtnClickClose(eng::Ref* sender);
};
