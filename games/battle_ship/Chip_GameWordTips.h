#pragma once

#include "engine/base/Types.h"
#include "games/table_frame/TableWordTips.h"

namespace eng::ui {
class Layout;
}

namespace ns_battle_ship {

enum GameWordTipsType { WORD_TIPS_TYPE0 = 0, WORD_TIPS_TYPE1 = 1 };

// A timed text box over the battle-ship view; a modal tip shields the screen from touches and
// stays after its seconds until it is closed. One per process, never released.
class Chip_GameWordTips : public TableWordTips {
public:
    static constexpr float kMaxLineWidth = 670.0f;
    static constexpr float kFontSize = 28.0f;
    static constexpr float kPadding = 120.0f;
    static constexpr const char* kShieldName = "word_tips_shield";

    static Chip_GameWordTips* sharedGameWordTips();

    void ShowGameWordTips(const char* text, GameWordTipsType type, TKGameLayer* owner, float seconds,
                          eng::Vec2 position, int zOrder, TKGameLayer* parent, bool modal);
    const char* GetLogClassName() const override { return "Chip_GameWordTips"; }
    void OnTimer(int id) override;

    bool IsModal() const { return m_bModal; }
    eng::ui::Layout* GetShield() const;

private:
    Chip_GameWordTips();
    void OnHolderStored() override;

    char m_szBgFrame[2][64];
    eng::Color3B m_Color{243, 248, 255};
    bool m_bModal = false;
};

extern Chip_GameWordTips* g_pGameWordTips;

} // namespace ns_battle_ship
