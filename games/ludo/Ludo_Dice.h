#pragma once

#include "scene/BaseView.h"

namespace eng {
class Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_ludo {

class Ludo_CallBack;

// The local player's dice below the board: the roll prompt, the tap that asks for a roll and
// the roll that ends on the server's value, whose end the game view waits for.
class Ludo_Dice : public BaseView {
public:
    static constexpr float kRollFrameTime = 1.0f / 60;

    static Ludo_Dice* create();
    Ludo_Dice();
    ~Ludo_Dice() override;

    void onEnter() override;
    void onExit() override;

    void Init(Ludo_CallBack* callback) { m_pCallBack = callback; }
    void OnClickBtnRoll(eng::Ref* sender);
    // The prompt when false; true stops it.
    void PlayDiceAnim(bool stop);
    void PlayRollAnim(int value);
    void PlayRollEndAnim();
    void SetDiceNum(int value);
    void SetDiceTouchEnabled(bool enabled);

    eng::Sprite* GetDice() const { return m_pSprDice; }
    eng::ui::Button* GetRollButton() const { return m_pBtnRoll; }
    eng::Node* GetDiceNode() const { return m_pNodeDice; }
    eng::Node* GetLight() const;

private:
    void ReportRollEnd();

    Ludo_CallBack* m_pCallBack = nullptr;
    eng::Sprite* m_pSprDice = nullptr;
    eng::ui::Button* m_pBtnRoll = nullptr;
    eng::Node* m_pNodeDice = nullptr;
    bool m_bLoaded = false;
};

} // namespace ns_ludo
