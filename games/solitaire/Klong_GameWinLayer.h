/*
 * Declares the win window, whose shown numbers chase separate target numbers. Call
 * initGameWinLayer before adding the window to the scene, because onEnter already uses the
 * callback to fetch the result.
 */
#pragma once

#include "games/solitaire/Klong_WindowLayer.h"

namespace eng {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace eng
class SkeletonAnimationExtends;

namespace ns_klong {

// The win window: score, time bonus, time and total counting up, and the new-record badge.
class Klong_GameWinLayer : public Klong_WindowLayer {
public:
    static Klong_GameWinLayer* create();

    // Keeps a bare pointer; the callback object has to outlive the window.
    void initGameWinLayer(Klong_GameCallBack* callBack) { m_pCallBack = callBack; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void SetPata(int total, int seconds, int timeBonus, int score);
    void RefreshScoreData();
    void onBtnBack();
    void onBtnNewGame();

    eng::Label* ScoreLabel() const { return m_pScoreLabel; }
    eng::Label* TimeBonusLabel() const { return m_pTimeBonusLabel; }
    eng::Label* TimeLabel() const { return m_pTimeLabel; }
    eng::Label* TotalLabel() const { return m_pTotalLabel; }
    eng::Sprite* BestSprite() const { return m_pBestSprite; }
    eng::ui::Button* BackButton() const { return m_pBtnBack; }
    eng::ui::Button* NewGameButton() const { return m_pBtnNew; }
    // The value on display at this moment, which trails the target until the count ends.
    int TotalShown() const { return m_iTotalShown; }
    int TimeShown() const { return m_iTimeShown; }

private:
    void InitInfo();

    // The labels and the badge are child nodes, so these pointers don't own them. They are null
    // before onEnter and again after onExit.
    eng::Label* m_pScoreLabel = nullptr;
    eng::Label* m_pTimeBonusLabel = nullptr;
    eng::Label* m_pTimeLabel = nullptr;
    eng::Label* m_pTotalLabel = nullptr;
    eng::Sprite* m_pBestSprite = nullptr;
    eng::ui::Button* m_pBtnBack = nullptr;
    eng::ui::Button* m_pBtnNew = nullptr;
    // Each target is set once by SetPata, while its shown partner climbs in update and stops at
    // it.
    int m_iTimeTarget = 0;
    int m_iTimeShown = 0;
    int m_iTimeBonusTarget = 0;
    int m_iTimeBonusShown = 0;
    int m_iScoreTarget = 0;
    int m_iScoreShown = 0;
    int m_iTotalTarget = 0;
    int m_iTotalShown = 0;
    SkeletonAnimationExtends* m_pWinAnim = nullptr;
};

} // namespace ns_klong
