#pragma once

#include "framework/TKGameLayer.h"

namespace eng {
struct Vec2;
}

namespace ns_klong {

class Klong_GameCallBack;

// Base of the Klondike windows: the dimming, the swallowing touch listener, the table as
// callback and the click sound under the table's effect switch.
class Klong_WindowLayer : public TKGameLayer {
public:
    static constexpr int kDimOpacity = 150;

    void onExit() override;
    bool onTouchBegan(eng::Touch*, eng::Event*) override { return true; }
    Klong_GameCallBack* CallBack() const { return m_pCallBack; }

protected:
    void AddDimming();
    void InstallSwallowingTouches();
    void ClickSound() const;
    // Landscape when the device's frame is wider than high.
    static bool LandscapeFrame();
    static eng::Vec2 Mid();

    Klong_GameCallBack* m_pCallBack = nullptr;
};

} // namespace ns_klong
