#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace eng {
class Action;
class Label;
class Sprite;
namespace ui {
class Layout;
class TextBMFont;
} // namespace ui
} // namespace eng

namespace ns_bgame_qz_game {
class QZBIGameCallBack;
}

namespace ns_bacca_vudu {

// The round's big moments: start and stop banners, the waiting panel, the big-win panel with
// its rolling amount, the floating amount and the task reward flight.
class BaccaVuduEffectLayer : public TKGameLayer {
public:
    static constexpr int kWinDelayTimer = 100;
    static constexpr int kWinStepTimer = 101;
    static constexpr int kNextRoundTimer = 102;
    static constexpr int kWinSteps = 70;

    BaccaVuduEffectLayer();
    ~BaccaVuduEffectLayer() override;
    static BaccaVuduEffectLayer* create();
    const char* GetLogClassName() const override { return "BaccaVuduEffectLayer"; }

    void SetOwner(ns_bgame_qz_game::QZBIGameCallBack* owner) { m_pOwner = owner; }
    void ShowStartBetEffect();
    void ShowStopBetEffect();
    void ShowNextRound(int seconds);
    void ShowWinResult(int64_t amount);
    void OnClickMaskLayout(eng::Ref*);
    void ClearWinAni();
    void ShowFloatMoney(int64_t amount, eng::Vec2 worldPos);
    void PlayGetTaskReward(eng::Vec2 worldPos);
    void OnTimer(int id) override;

    eng::ui::Layout* GetMask() const { return m_pMask; }
    eng::ui::TextBMFont* GetWinLabel() const { return m_pWinLabel; }
    int GetWinStep() const { return m_iWinStep; }
    eng::Node* GetNextRoundPanel() const { return m_pNextRound; }
    eng::Label* GetNextRoundSeconds() const { return m_pNextSeconds; }
    int GetNextRoundSecondsLeft() const { return m_iNextSeconds; }

private:
    void ShowBanner(const char* animation, int aniType, const char* voiceEn, const char* voiceNg);
    void ShowWinStep();
    void ShowNextRoundText();

    // A floating amount: its label, the coin beside it and its rise (ends by removing the label).
    struct FloatMoney {
        eng::RefPtr<eng::Label> label;
        eng::Sprite* coin = nullptr;
        eng::RefPtr<eng::Action> rise;
    };
    static FloatMoney MakeFloatMoney();

    ns_bgame_qz_game::QZBIGameCallBack* m_pOwner = nullptr;
    // Made with the layer and shown again each round; a second one while it floats is made anew.
    FloatMoney m_stFloatMoney;
    eng::ui::Layout* m_pMask = nullptr;
    eng::ui::TextBMFont* m_pWinLabel = nullptr;
    int64_t m_llWinMoney = 0;
    int32_t m_iWinStep = 0;
    eng::Node* m_pNextRound = nullptr;
    eng::Label* m_pNextSeconds = nullptr;
    eng::Label* m_pNextText = nullptr;
    int32_t m_iNextSeconds = 0;
};

} // namespace ns_bacca_vudu
