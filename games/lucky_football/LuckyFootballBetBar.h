#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace eng::ui {
class ImageView;
}

namespace ns_lucky_football {

// The multiplier bar: five points labelled with the current mode's multipliers and a fill that
// grows to the reached step, the ball on the reached point.
class LuckyFootballBetBar : public TKGameLayer {
public:
    static constexpr const char* kLayout = "csb/LuckyFootballBetBar.csb";
    static constexpr const char* kSkeleton = "eff_spine_penalty_Progressbar";
    static constexpr const char* kBallName = "football";
    static constexpr int kFillTimer = 10;
    static constexpr int kPoints = 5;
    static constexpr float kTick = 1.0f / 30.0f;

    LuckyFootballBetBar();
    static LuckyFootballBetBar* create();
    const char* GetLogClassName() const override { return "LuckyFootballBetBar"; }

    void onEnter() override;
    void onExit() override;
    void OnTimer(int id) override;

    void SetBetMag();
    // Steps outside 0 to 5 are held within them.
    void SetBetProgressIndex(int step);
    void SetBallEffect(int point);

    // The label text of a multiplier in tenths: "x%.f" in mode 2, else "x%.1f" (at most 9 characters).
    static std::string MagText(int mode, int tenths);

    float GetShowIndex() const { return m_fShowIndex; }
    float GetTargetIndex() const { return m_fTargetIndex; }
    eng::ui::ImageView* GetProgress() const { return m_pBarProgress; }
    const eng::Size& GetBarSize() const { return m_BarSize; }
    eng::Node* GetPoint(int number) const;

private:
    void SetFillWidth(float shown);

    eng::Node* m_pBarRoot = nullptr;
    eng::Node* m_pBarBG = nullptr;
    eng::ui::ImageView* m_pBarProgress = nullptr;
    float m_fTargetIndex = 0;
    float m_fShowIndex = 0;
    eng::Size m_BarSize;
    eng::Size m_ProgressSize;
    std::vector<eng::Node*> m_vcPoint;
};

} // namespace ns_lucky_football
