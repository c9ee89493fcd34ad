#pragma once

#include <array>

#include "games/solitaire/Klong_WindowLayer.h"

namespace eng::ui {
class Button;
}

namespace ns_klong {

// The settings window: music, sound and tap-to-move switches, continue and quit.
class Klong_SettingLayer : public Klong_WindowLayer {
public:
    enum Switch { kMusic = 0, kSound = 1, kTap = 2 };

    static Klong_SettingLayer* create();

    void initSettingLayer(Klong_GameCallBack* callBack) { m_pCallBack = callBack; }
    void onEnter() override;
    void onExit() override;
    // The table's answer: the switch shows on or off.
    void SetSwitch(Switch which, bool on);
    bool IsSwitchOn(Switch which) const;
    eng::ui::Button* SwitchButton(Switch which) const { return m_pSwitches[which]; }
    eng::ui::Button* CloseButton() const { return m_pBtnClose; }
    eng::ui::Button* QuitButton() const { return m_pBtnQuit; }

    void onBtnContinue();
    void onBtnBack();
    void onBtnDianjTuoz();
    void onBtnBackGruondMusic();
    void onBtnEffectMusic();

private:
    std::array<eng::ui::Button*, 3> m_pSwitches{};
    eng::ui::Button* m_pBtnClose = nullptr;
    eng::ui::Button* m_pBtnQuit = nullptr;
};

} // namespace ns_klong
