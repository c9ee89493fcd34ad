#pragma once

#include <cstdint>

#include "framework/TKGameLayer.h"

namespace eng {
class Label;
class Ref;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_mancala {

class Mancala_GameCallBack;

// The touch layer over the board: seven invisible buttons over the own pits, each with its
// highlight, and the seed counts of every pit and store of both rows.
class Mancala_TableLayer : public TKGameLayer {
public:
    static constexpr int kPitTag = 2000;

    static Mancala_TableLayer* create();
    ~Mancala_TableLayer() override;

    void onEnter() override;
    // The layer claims no touch of its own: the pit buttons below take them.
    bool onTouchBegan(eng::Touch*, eng::Event*) override { return false; }
    void onTouchMoved(eng::Touch*, eng::Event*) override {}
    void onTouchEnded(eng::Touch*, eng::Event*) override {}
    void onTouchCancelled(eng::Touch*, eng::Event*) override {}
    void InitTable(Mancala_GameCallBack* callBack) { m_pGameCallBack = callBack; }
    // An own pit without seeds stays disabled, whatever is asked.
    void setMancalaBtnEnabled(bool enabled);
    void HideBtnLight(float = 0);
    // Rows 0-1, pits 0-7; others are ignored.
    void setCardLeftNum(char row, char pit, int count);
    void Reset();
    void onTouchCatch(eng::Ref* sender);

    eng::ui::Button* GetPitButton(int pit) const { return pit >= 0 && pit < 7 ? m_pBtn[pit] : nullptr; }
    eng::Label* GetCountLabel(int row, int pit) const;
    int GetCount(int row, int pit) const;

private:
    void Build();

    Mancala_GameCallBack* m_pGameCallBack = nullptr;
    eng::ui::Button* m_pBtn[7] = {};
    eng::Label* m_pNum[2][8] = {};
    int32_t m_iNum[2][8] = {};
};

} // namespace ns_mancala
