#pragma once

#include "framework/TKGameLayer.h"

namespace eng {
class Scale9Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_battle_ship {

class Chip_GameCallBack;

// The drop-down menu under the top layer's menu button: back to the lobby (during a match the
// wish to leave when it ends, toggled) and the rules.
class BattleChip_GameMenu : public TKGameLayer {
public:
    static BattleChip_GameMenu* create();
    const char* GetLogClassName() const override { return "BattleChip_GameMenu"; }

    void initAGameMenu(Chip_GameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void OnClickLobby(eng::Ref* sender);
    void OnClickRule(eng::Ref* sender);

    eng::ui::Button* GetLobbyButton() const { return m_pBtnLobby; }
    eng::ui::Button* GetMarkedLobbyButton() const { return m_pBtnLobbyMarked; }
    eng::ui::Button* GetRuleButton() const { return m_pBtnRule; }

private:
    void CloseSoon();

    Chip_GameCallBack* m_pCallBack = nullptr;
    eng::Scale9Sprite* m_pBackground = nullptr;
    eng::ui::Button* m_pBtnLobby = nullptr;
    eng::ui::Button* m_pBtnLobbyMarked = nullptr;
    eng::ui::Button* m_pBtnRule = nullptr;
};

} // namespace ns_battle_ship
