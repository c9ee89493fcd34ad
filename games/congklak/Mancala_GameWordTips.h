#pragma once

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

#include "engine/2d/Scale9Sprite.h"

namespace ns_mancala {

enum GameWordTipsType { GAME_WORD_TIPS_NORMAL = 0, GAME_WORD_TIPS_ROBOT = 1 };

// The table's short text tip: centred lines on a panel that fades in, stays some seconds and
// fades out. One object for the process, moved from parent to parent and never destroyed.
class Mancala_GameWordTips : public TKGameLayer {
public:
    static constexpr int kCountdownTimer = 100;
    static constexpr float kWrapWidth = 670;
    static constexpr const char* kPanelName = "Panel";

    static Mancala_GameWordTips* sharedGameWordTips();
    // Frees the held object (tests).
    static void destroyInstance();

    ~Mancala_GameWordTips() override;

    // `parent` may be null: the owner is the parent then; nothing shows on a parent off screen.
    void ShowGameWordTips(const char* text, GameWordTipsType type, TKGameLayer* owner, float seconds,
                          eng::Vec2 position, int zOrder, TKGameLayer* parent);
    void CloseGameWordTips(bool fade);
    void CallFuncClose();
    void OnTimer(int id) override;
    const char* GetLogClassName() const override { return "Mancala_GameWordTips"; }

    eng::Scale9Sprite* GetPanel() const { return m_pPanel.get(); }
    float GetSecondsLeft() const { return m_fSeconds; }

private:
    Mancala_GameWordTips();

    char m_szPanel[64] = "CKK_game_tips_bg.png";
    char m_szRobotPanel[64] = "CKK_game_tg_bg.png";
    float m_fWidth = kWrapWidth;
    float m_fFontSize = 26;
    eng::Color3B m_colour{195, 255, 203};
    float m_fSeconds = 0;
    // Held: the tip moves between parents and may be left by its panel's fade.
    eng::RefPtr<eng::Scale9Sprite> m_pPanel;
    TKGameLayer* m_pOwner = nullptr;
    TKGameLayer* m_pParent = nullptr;
};

} // namespace ns_mancala
