#pragma once

#include "framework/TKGameLayer.h"

namespace eng {
class LayerColor;
namespace spine {
class SkeletonAnimation;
}
} // namespace eng

class SkeletonAnimationExtends;

namespace ns_battle_ship {

// The treasure box of a match's end: it shows after a delay, bursts on its "baojiang" event
// into the coins and tickets won, closes by a touch after 3 s and by itself after 7 s.
// Nothing in a match creates it.
class Chip_ResultAward : public TKGameLayer {
public:
    static constexpr const char* kBox = "eff_spine_JA_boxjs";
    static constexpr const char* kBurstJson = "eff_spine_JA_boxjs.json";
    static constexpr const char* kBurstAtlas = "eff_spine_JA_boxjs.atlas";
    static constexpr const char* kNumberFont = "fnt/JA_result_num.fnt";
    static constexpr float kCloseLock = 3.0f;
    static constexpr float kLifeTime = 7.0f;

    static Chip_ResultAward* create();
    void SetInfo(int coins, int tickets, float delay);
    void onEnter() override;
    void ShowView();
    void BoxBoom();
    void update(float dt) override;
    const char* GetLogClassName() const override { return "Chip_ResultAward"; }

    eng::spine::SkeletonAnimation* GetBox() const { return m_pBox; }
    SkeletonAnimationExtends* GetBurst() const { return m_pBurst; }
    eng::LayerColor* GetBackground() const { return m_pBg; }
    float GetCloseLock() const { return m_fCloseLock; }

private:
    Chip_ResultAward() : TKGameLayer(nullptr) {}
    // A picture and its number on the next free slot pair; false when the picture is missing.
    void AttachReward(int pair, const char* picture, const std::string& number);

    eng::spine::SkeletonAnimation* m_pBox = nullptr;
    eng::LayerColor* m_pBg = nullptr;
    SkeletonAnimationExtends* m_pBurst = nullptr;
    int m_iCoins = 0;
    int m_iTickets = 0;
    float m_fDelay = 0;
    float m_fCloseLock = 0;
};

} // namespace ns_battle_ship
