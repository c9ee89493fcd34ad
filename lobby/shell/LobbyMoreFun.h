/*
 * Declares a view that opens and closes a menu, with one click handler per entry, a touch handler,
 * and a flag plus a timeline kept between calls.
 */
#pragma once

#include "engine/ui/Widget.h"
#include "scene/BaseView.h"

namespace eng {
class Timeline;
}

// The lobby's drop-down menu: log out, rules, redeem code (when offered), account, settings.
class LobbyMoreFun : public BaseView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyMenu.csb";
    static constexpr float kEntryStep = 64;

    LobbyMoreFun();
    ~LobbyMoreFun() override;

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "LobbyMoreFun"; }

    void ShowMenu(eng::Ref* sender);
    void ForceShowMenu();
    void OnTouch(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void onBtnExitClick(eng::Ref* sender);
    void onBtnHelpClick(eng::Ref* sender);
    void OnClickCD(eng::Ref* sender);
    void onBtnAccountClick(eng::Ref* sender);
    void onBtnSettingClick(eng::Ref* sender);

    bool IsMenuShown() const { return m_bMenuShown; }

private:
    void PlayMenu(bool open);
    void LayOutEntries();

    // Starts false, so IsMenuShown() reports a closed menu for a newly built view until other code
    // sets the flag.
    bool m_bMenuShown = false;
    // Null until a timeline is stored here, so code that plays it has to allow for null.
    eng::Timeline* m_pTimeline = nullptr;
};
