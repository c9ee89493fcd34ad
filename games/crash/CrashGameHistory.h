#pragma once

#include <string>
#include <vector>

#include "framework/TKGameLayer.h"

namespace eng {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_crash_game {

// The strip of the last crash multipliers with a panel of the whole history and the two
// highest multipliers.
class CrashGameHistory : public TKGameLayer {
public:
    static constexpr int kMaxChips = 13;
    static constexpr float kChipStep = 72;

    static CrashGameHistory* create();
    const char* GetLogClassName() const override { return "CrashGameHistory"; }
    void onEnter() override;
    // Drops the children's pointers and the chip lists: the next entry builds them again.
    void onExit() override;

    void SetSmallHistoryUi();
    void SetDetailHistorUi();
    void SetMaxRatio(int m1, int m2);
    void OnClickDetailBtn();
    void OnClickCloseDetailBtn();

    // Multiplier texts and chip pictures.
    static std::string RatioText(int ratio);
    static std::string ChipPicture(int ratio);
    // The strip's chip count for a window width (at least one).
    static int StripCount(float width);

    const std::vector<eng::Sprite*>& GetStripChips() const { return m_vcStrip; }
    const std::vector<eng::Sprite*>& GetPanelChips() const { return m_vcPanel; }
    eng::ui::Button* GetMoreButton() const { return m_pBtnMore; }
    eng::Node* GetPanel() const;
    eng::Label* GetMaxLabel(int i) const { return i == 0 ? m_pMax1 : m_pMax2; }

private:
    CrashGameHistory() : TKGameLayer(nullptr) {}
    eng::Sprite* Chip(int ratio, float fontSize);

    eng::ui::Button* m_pBtnMore = nullptr;
    eng::ui::Button* m_pBtnClose = nullptr;
    eng::Sprite* m_pPanel = nullptr;
    std::vector<eng::Sprite*> m_vcStrip;
    std::vector<eng::Sprite*> m_vcPanel;
    eng::Node* m_pChipsNode = nullptr;
    eng::Label* m_pMax1 = nullptr;
    eng::Label* m_pMax2 = nullptr;
};

} // namespace ns_crash_game
