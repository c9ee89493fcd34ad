#pragma once

#include "games/betting_frame/QZBGameMenu.h"

namespace ns_lucky_football {

// The lucky-football drop-down menu: settings, rules and leaving; it stays shut while the auto
// bet runs.
class LuckyFootballMenu : public ns_bgame_qz_game::QZBGameMenu {
public:
    static constexpr float kPanelWidth = 74;
    static constexpr float kPanelHeight = 350;
    static constexpr float kPanelRestY = 40;

    explicit LuckyFootballMenu(int gameId) : QZBGameMenu(gameId) {}
    static LuckyFootballMenu* create(int gameId, ns_bgame_qz_game::QZBIGameCallBack* owner);
    const char* GetLogClassName() const override { return "LuckyFootballMenu"; }

    void onEnter() override;
    void onExit() override;
    void OnTimer(int) override {}

    void OnClickBtnMenu(eng::Ref*);
    void OnClickBtnBG(eng::Ref*);
    void CloseMenuLayer();
    bool IsOpen() const;

private:
    void Toggle();
};

} // namespace ns_lucky_football
