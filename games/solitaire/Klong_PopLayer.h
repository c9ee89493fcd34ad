#pragma once

#include "games/solitaire/Klong_WindowLayer.h"

namespace eng {
class Label;
class Scale9Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_klong {

// The tip window: six pages of tips and, on the last, a check box that ends the tips; TriPeaks'
// twin changes its game, its pages and its closing.
class Klong_PopLayer : public Klong_WindowLayer {
public:
    static constexpr int kGameId = 105;
    static constexpr int kLastPage = 5;

    static Klong_PopLayer* create();

    void initPopLayer(Klong_GameCallBack* callBack) { m_pCallBack = callBack; }
    void onEnter() override;
    void onExit() override;
    void AddContentByType();
    void onBtnBack();
    void onBtnContinue();
    void onBtnNoMoreTips();
    void onBtnNoMoreTips2();

    int Page() const { return m_iPage; }
    eng::Label* ContentLabel() const { return m_pContentLabel; }
    eng::Label* NoMoreTipsLabel() const { return m_pNoMoreTipsLabel; }
    eng::ui::Button* TickBox() const { return m_pBtnNoMoreTips; }
    eng::ui::Button* TickedBox() const { return m_pBtnNoMoreTips2; }
    eng::ui::Button* CloseButton() const { return m_pBtnClose; }
    eng::ui::Button* NextButton() const { return m_pBtnNext; }

protected:
    // The game whose "klong_newGuide_" the tick box stores, the text line of a page, closing.
    virtual int TipsGame() const { return 1; }
    virtual int PageTextLine(int page) const { return page < kLastPage ? page + 2 : 7; }
    virtual void Close();

private:
    void InitInfo();

    eng::Scale9Sprite* m_pPanel = nullptr;
    int m_iPage = 0;
    eng::ui::Button* m_pBtnNoMoreTips = nullptr;
    eng::ui::Button* m_pBtnNoMoreTips2 = nullptr;
    eng::ui::Button* m_pBtnClose = nullptr;
    eng::ui::Button* m_pBtnNext = nullptr;
    eng::Label* m_pContentLabel = nullptr;
    eng::Label* m_pNoMoreTipsLabel = nullptr;
};

} // namespace ns_klong
