#pragma once

#include "framework/TKGameLayer.h"

namespace ns_battle_ship {

// The full-screen rules window; a tap anywhere on it or on its close image closes it.
class Chip_RuleLayer : public TKGameLayer {
public:
    static constexpr const char* kLayout = "BattleChip_RuleLayer.csb";

    static Chip_RuleLayer* create();
    const char* GetLogClassName() const override { return "Chip_RuleLayer"; }

    void onEnter() override;
    void ShowRuleLayer(bool show) { setVisible(show); }
    void Close();
};

} // namespace ns_battle_ship
