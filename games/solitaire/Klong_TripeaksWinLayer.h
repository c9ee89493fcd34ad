#pragma once

#include <vector>

#include "games/solitaire/Klong_WindowLayer.h"

namespace eng {
class Label;
class Sprite;
} // namespace eng

namespace ns_klong {

// TriPeaks' score window: six totals counting up, the best mark and the stored best.
class Klong_TripeaksWinLayer : public Klong_WindowLayer {
public:
    static constexpr int kValues = 6;

    static Klong_TripeaksWinLayer* create();

    void initGameWinLayer(Klong_TripeaksCallBack* callBack, int base, int bonus, int boards, int run, int peaks,
                          int score);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onBtnBack();
    void onBtnNewGame();
    // The count-up step of a value: a fiftieth of it when that is 2 or more, else 1.
    static int StepOf(int value);

    const std::vector<eng::Label*>& NumberLabels() const { return m_vcNumLab; }
    const std::vector<int>& ShownNumbers() const { return m_vcShowNum; }
    eng::Sprite* BestMark() const { return m_pBestMark; }
    eng::ui::Button* BackButton() const { return m_pBtnBack; }
    eng::ui::Button* NewGameButton() const { return m_pBtnNew; }
    SkeletonAnimationExtends* WinSpine() const { return m_pWinSpine; }

private:
    void BuildRows(eng::Node* panel);
    void BuildTotalBar(eng::Node* panel);

    std::vector<eng::Label*> m_vcNumLab;
    std::vector<int> m_vcTargetNum;
    std::vector<int> m_vcShowNum;
    std::vector<int> m_vcStepNum;
    SkeletonAnimationExtends* m_pWinSpine = nullptr;
    eng::Sprite* m_pBestMark = nullptr;
    eng::ui::Button* m_pBtnBack = nullptr;
    eng::ui::Button* m_pBtnNew = nullptr;
};

} // namespace ns_klong
