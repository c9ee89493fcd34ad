#pragma once

#include <cstdint>

#include "engine/2d/Node.h"

namespace eng {
class ParticleSystem;
class ProgressTimer;
class Sprite;
namespace ui {
class TextBMFont;
}
} // namespace eng

namespace ns_battle_ship {

// The nearest whole number, halves away from zero.
int CheckNum(double x);

// A blue and a red bar meeting where the two shares of a total meet, each with its number and a
// spark at its front. Nothing in a match creates it.
class Chip_GameProgress : public eng::Node {
public:
    static constexpr const char* kLayout = "Chip_GameProgress.csb";
    static constexpr float kMove = 0.25f;

    static Chip_GameProgress* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    void SetLeftBlue(bool leftBlue);
    void SetPercent(unsigned left, unsigned right);
    void AddParticle(bool leftIsBlue);

    eng::ProgressTimer* GetBar(int side) const { return side == 0 ? m_pLeftBar : m_pRightBar; }
    eng::ui::TextBMFont* GetNumber(int side) const { return side == 0 ? m_pLeftNum : m_pRightNum; }
    eng::ParticleSystem* GetSpark(int side) const { return side == 0 ? m_pLeftSpark : m_pRightSpark; }
    eng::Sprite* GetLight() const { return m_pLight; }
    bool IsLeftBlue() const { return m_bLeftBlue != 0; }

private:
    eng::ProgressTimer* WrapBar(const char* name, bool mirrored);

    eng::ProgressTimer* m_pLeftBar = nullptr;
    eng::ProgressTimer* m_pRightBar = nullptr;
    eng::ui::TextBMFont* m_pLeftNum = nullptr;
    eng::ui::TextBMFont* m_pRightNum = nullptr;
    uint8_t m_bLeftBlue = 0;
    uint32_t m_uLeft = 0;
    uint32_t m_uRight = 0;
    eng::ParticleSystem* m_pLeftSpark = nullptr;
    eng::ParticleSystem* m_pRightSpark = nullptr;
    eng::Sprite* m_pLight = nullptr;
    eng::Node* m_pRoot = nullptr;
};

} // namespace ns_battle_ship
