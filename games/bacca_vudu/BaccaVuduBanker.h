#pragma once

#include "framework/TKGameLayer.h"

namespace eng {
class Node;
namespace ui {
class ImageView;
class Text;
} // namespace ui
} // namespace eng

namespace ns_bgame_qz_game {
class QZBIGameCallBack;
}

namespace ns_bacca_vudu {

// The banker: the phase word with its dots, the countdown of the phase and the hint bubble.
class BaccaVuduBanker : public TKGameLayer {
public:
    static constexpr int kCountdownTimer = 100;

    BaccaVuduBanker();
    ~BaccaVuduBanker() override;
    static BaccaVuduBanker* create();
    const char* GetLogClassName() const override { return "BaccaVuduBanker"; }

    void onEnter() override;
    void onExit() override;
    void ChangeState(int state, int seconds);
    void ChangeBetTipsState(int state);
    void OnTimer(int id) override;
    void SetOwner(ns_bgame_qz_game::QZBIGameCallBack* owner) { m_pOwner = owner; }

    int GetCountdown() const { return m_iCountdown; }
    eng::Node* GetWordBoard() const { return m_pWordBoard; }
    eng::Node* GetWordLabel() const { return m_pWordLabel; }
    eng::Node* GetTimeLabel() const { return m_pTimeLabel; }
    eng::ui::ImageView* GetHintBubble() const { return m_pHintBubble; }

    // The phase word of a state followed by 3 - (countdown mod 3) dots.
    static std::string Word(int state, int countdown);
    // Where the time label stands for a countdown.
    static float TimeLabelX(int countdown) { return countdown == 11 || countdown == 1 ? 18.5f : 20.5f; }

private:
    void ShowTime();
    void SetWord(const std::string& word);

    int m_iCountdown = 0;
    eng::Node* m_pWordBoard = nullptr;
    eng::Node* m_pWordLabel = nullptr;
    eng::Node* m_pTimeLabel = nullptr;
    eng::ui::Text* m_pHintText = nullptr;
    eng::ui::ImageView* m_pHintBubble = nullptr;
    ns_bgame_qz_game::QZBIGameCallBack* m_pOwner = nullptr;
    bool m_bFirstHint = true;
};

} // namespace ns_bacca_vudu
