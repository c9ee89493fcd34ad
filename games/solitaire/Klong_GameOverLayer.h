#pragma once

#include "games/solitaire/Klong_WindowLayer.h"

namespace eng::ui {
class Button;
}
class SkeletonAnimationExtends;

namespace ns_klong {

// The game-over window: no move is left; back (to the chooser) or retry. TriPeaks' twin
// answers its two buttons itself.
class Klong_GameOverLayer : public Klong_WindowLayer {
public:
    static Klong_GameOverLayer* create();

    void initGameOverLayer(Klong_GameCallBack* callBack) { m_pCallBack = callBack; }
    void onEnter() override;
    void onExit() override;
    virtual void onBtnUndo();
    virtual void onBtnReStart();
    eng::ui::Button* BackButton() const { return m_pBtnBack; }
    eng::ui::Button* RetryButton() const { return m_pBtnRetry; }

private:
    eng::ui::Button* m_pBtnBack = nullptr;
    eng::ui::Button* m_pBtnRetry = nullptr;
    SkeletonAnimationExtends* m_pLoseAnim = nullptr;
};

} // namespace ns_klong
