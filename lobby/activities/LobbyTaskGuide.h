#pragma once

#include <string>

#include "scene/BasePopView.h"

namespace eng {
class Ref;
}

// The small pop-up that points to the daily tasks and offers a quick Vudu plus match; it keeps
// the local day on which it was last shown.
class LobbyTaskGuide : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyTaskGuide.csb";
    static constexpr const char* kShownKey = "LobbyTaskGuide";
    static constexpr int kVuduPlusGameId = 101;

    LobbyTaskGuide();

    // The stored key of the user ("<user id>_LobbyTaskGuide") and today's local date as eight digits.
    static std::string ShownKey();
    static std::string Today();
    // Not shown yet on today's local date.
    static bool ShouldShowToday();

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyTaskGuide"; }

    void onBtnCloseClick(eng::Ref* sender);
    void onBtnGotoClick(eng::Ref* sender);
};
