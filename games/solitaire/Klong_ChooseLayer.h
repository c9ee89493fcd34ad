/*
 * Declares a lobby layer that reports the player's choice through a callback object and keeps
 * pointers to its labels, icons and buttons, so that scores can be refreshed in place.
 */
#pragma once

#include <vector>

#include "framework/TKGameLayer.h"

namespace eng {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_klong {

class Klong_GameCallBack;

// The chooser between "KLONDIKE" and "TRIPEAKS", with the stored best scores.
class Klong_ChooseLayer : public TKGameLayer {
public:
    // Right edge of the text rows, in the coordinates of the button that holds them.
    static constexpr float kRowRight = 553;

    static Klong_ChooseLayer* create();

    // Keeps the plain pointer, so the callback object must outlive its use here.
    void initChooseLayer(Klong_GameCallBack* callBack) { m_pCallBack = callBack; }
    void InitInfo();
    void onEnter() override;
    void onExit() override;
    void RefreshInfo();
    void onBtnEnterGame(eng::Ref* sender, int game);
    void onQuitGame(eng::Ref* sender);

    // Gives null for an index outside the list, which is also the case before onEnter has built
    // the buttons.
    eng::ui::Button* GameButton(int i) const { return i >= 0 && i < static_cast<int>(m_vcButtons.size()) ? m_vcButtons[i] : nullptr; }
    eng::ui::Button* BackButton() const { return m_pBtnBack; }
    const std::vector<eng::Label*>& ScoreLabels() const { return m_vcScoreLabel; }
    const std::vector<eng::Label*>& RecordLabels() const { return m_vcRecordLabel; }
    const std::vector<eng::Label*>& NameLabels() const { return m_vcNameLabel; }
    const std::vector<eng::Sprite*>& BestIcons() const { return m_vcBestIcon; }

private:
    void PlaceRow(std::size_t i);

    Klong_GameCallBack* m_pCallBack = nullptr;
    // Score, record and icon lists run in parallel: one index means one row.
    std::vector<eng::Label*> m_vcScoreLabel;
    std::vector<eng::Label*> m_vcRecordLabel;
    std::vector<eng::Sprite*> m_vcBestIcon;
    std::vector<eng::Label*> m_vcNameLabel;
    std::vector<eng::ui::Button*> m_vcButtons;
    eng::ui::Button* m_pBtnBack = nullptr;
};

} // namespace ns_klong
