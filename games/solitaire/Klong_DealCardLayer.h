#pragma once

#include "games/solitaire/Klong_CardBase.h"
#include "games/solitaire/Klong_PileTouch.h"

namespace eng {
class Sprite;
}

namespace ns_klong {

// The stock (the table's value list, drawn as one back) and the waste (face-up cards, the top
// three fanned to the left).
class Klong_DealCardLayer : public Klong_CardBase, public Klong_PileTouch {
public:
    static constexpr float kFanStep = 35;
    static constexpr float kShiftTime = 0.1f;

    explicit Klong_DealCardLayer(Klong_MainGame* game);
    static Klong_DealCardLayer* create(Klong_MainGame* game);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override;
    void onTouchMoved(eng::Touch* touch, eng::Event*) override { Moved(touch); }
    void onTouchEnded(eng::Touch* touch, eng::Event*) override { Ended(touch); }
    void onTouchCancelled(eng::Touch* touch, eng::Event*) override { Ended(touch); }

    void RemoveCard(int value) override { RemoveCard(value, true); }
    void RemoveCard(int value, bool shift);
    // Added with relayout: the new top card lies on the waste at once, the cards under it slide.
    void RefreshPosition() override;
    // Every waste card at its fan place, animated or at once.
    void ShiftFan(bool animated);
    bool IfAllCardBeDealed() const;
    void setBottomBtn(bool show);
    bool IsShowSolveBtn() const;
    void ShowStockBack(bool show);
    bool IsStockBackShown() const;
    void ChangeScreenRefresh_DealCard(bool portrait);
    eng::Sprite* StockBack() const { return m_pStockBack; }
    eng::Sprite* EmptyFrame() const { return m_pEmptyFrame; }
    eng::Sprite* SolveButton() const { return m_pSolveBtn; }
    eng::Sprite* RecycleMark() const { return m_pRecycleMark; }
    bool IsTurning() const { return m_bTurning; }

protected:
    Klong_OneCard* PickCard(const eng::Vec2& point) override;
    void OnTap() override;
    void OnDrop() override;

private:
    void PressStock();
    void Recycle();
    void TurnStockCard();
    float FanX(std::size_t fromTop) const;
    void WasteLanded(Klong_CardBase* target, int value, int score, const char* sound);

    eng::Sprite* m_pStockBack = nullptr;
    eng::Sprite* m_pEmptyFrame = nullptr;
    eng::Sprite* m_pRecycleMark = nullptr;
    eng::Sprite* m_pSolveBtn = nullptr;
    bool m_bTurning = false;
};

} // namespace ns_klong
