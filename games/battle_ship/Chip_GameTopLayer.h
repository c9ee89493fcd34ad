#pragma once

#include "framework/TKGameLayer.h"

namespace eng {
namespace ui {
class Button;
}
} // namespace eng

namespace ns_battle_ship {

class Chip_GameCallBack;

// The head-up layer over the battle-ship boards: it holds the guides and pop-ups that the view
// puts over the match. One is current per process; the view creates its own.
class Chip_GameTopLayer : public TKGameLayer {
public:
    static constexpr int kZOrder = 14;
    static constexpr const char* kRuleLayer = "rulelayer";
    static constexpr const char* kGameMenu = "m_pGameMenu";
    static constexpr int kRuleZOrder = 110;

    Chip_GameTopLayer();
    ~Chip_GameTopLayer() override;
    static Chip_GameTopLayer* create();
    // The current layer; a bare one (autoreleased, not attached) when there is none.
    static Chip_GameTopLayer* sharedGameTopLayer();
    const char* GetLogClassName() const override { return "Chip_GameTopLayer"; }

    void initGameTopLayer(Chip_GameCallBack* callback);
    void onEnter() override;
    void OneGameReset() { ShowRule(false); }
    // Closes the rules window when open; with `show` a new one is opened.
    void ShowRule(bool show);
    // The menu button: opens the drop-down menu, or closes it when open.
    void OnBtnMenu(eng::Ref* sender);
    Chip_GameCallBack* GetCallBack() const { return m_pCallBack; }
    eng::ui::Button* GetMenuButton() const { return m_pBtnMenu; }

private:
    Chip_GameCallBack* m_pCallBack = nullptr;
    eng::ui::Button* m_pBtnMenu = nullptr;
};

} // namespace ns_battle_ship
