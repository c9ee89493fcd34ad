/*
 * Declares the crash menu on top of the shared betting-game menu, adding its own click handlers
 * and entry builder while the child pointers stay in the base.
 */
#pragma once

#include "games/betting_frame/QZBGameMenu.h"

namespace ns_crash_game {

// The crash screen's drop-down menu: settings, rules and exit.
class CrashGameMenu : public ns_bgame_qz_game::QZBGameMenu {
public:
    explicit CrashGameMenu(int gameId) : QZBGameMenu(gameId) {}
    // The result is autoreleased, so the caller has to add it to a parent or retain it to keep it.
    static CrashGameMenu* create(int gameId, ns_bgame_qz_game::QZBIGameCallBack* owner);
    const char* GetLogClassName() const override { return "CrashGameMenu"; }
    void onEnter() override;

    void OnClickBtnBG(eng::Ref*);
    void OnClickBtnMenu(eng::Ref*);
    void OnClickBtnSetting(eng::Ref*);
    void OnClickBtnRule(eng::Ref*);
    void OnClickBtnExit(eng::Ref*);
    void SetBGBtnOffest(eng::Vec2 offset);
    void CloseMenuLayer();

private:
    void Toggle();
    void Hide();
    eng::ui::Button* AddCrashEntry(const char* picture, const char* name, float y, void (CrashGameMenu::*click)(eng::Ref*));
};

} // namespace ns_crash_game
