/*
 * Declares a window that keeps no switch state of its own: it forwards presses to the table and
 * shows what it is told.
 */
#pragma once

#include "games/solitaire/Klong_WindowLayer.h"

namespace ns_klong {

// TriPeaks' settings window: music and sound switches, close and quit.
class Klong_TripeaksSettingLayer : public Klong_WindowLayer {
public:
    static Klong_TripeaksSettingLayer* create();

    // Call it before the window is added to a running table, because onEnter pauses the game
    // through this pointer. Klong_WindowLayer::onExit clears it again.
    void initSettingLayer(Klong_TripeaksCallBack* callBack) { m_pTriCallBack = callBack; }
    void onEnter() override;
    void onExit() override;
    void onBtnContinue();
    void onBtnBack();
    void onBtnBackGruondMusic();
    void onBtnEffectMusic();
    // The table's answers: the switch shows the new state.
    void SetBackGroundMusic(bool on) { ShowSwitch(m_pBtnMusic, on); }
    // Does nothing before onEnter or after onExit, when the button pointer is null.
    void SeEffectSound(bool on) { ShowSwitch(m_pBtnEffect, on); }

    eng::ui::Button* MusicButton() const { return m_pBtnMusic; }
    eng::ui::Button* EffectButton() const { return m_pBtnEffect; }
    eng::ui::Button* CloseButton() const { return m_pBtnClose; }
    eng::ui::Button* QuitButton() const { return m_pBtnQuit; }

private:
    // Set in onEnter and cleared in onExit; the node tree holds the buttons, not these pointers.
    eng::ui::Button* m_pBtnMusic = nullptr;
    eng::ui::Button* m_pBtnEffect = nullptr;
    eng::ui::Button* m_pBtnClose = nullptr;
    eng::ui::Button* m_pBtnQuit = nullptr;
};

} // namespace ns_klong
