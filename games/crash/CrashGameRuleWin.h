#pragma once

#include "scene/BasePopView.h"

namespace ns_crash_game {

// The rules pop-up of the crash game.
class CrashGameRuleWin : public BasePopView {
public:
    static constexpr const char* kLayout = "csb/CrashGameRuleWin.csb";
    static CrashGameRuleWin* create();
    CrashGameRuleWin();
    const char* GetLogClassName() const override { return "CrashGameRuleWin"; }
    using BasePopView::onEnter;
    void onEnter() override;
    // Drops the layout's pointers: the next entry loads it again.
    void onExit() override;
    void OnClickCloseBtn();
};

} // namespace ns_crash_game
