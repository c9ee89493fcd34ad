#pragma once

#include <functional>

#include "framework/TKGameLayer.h"

namespace eng {
class Label;
struct Vec2;
namespace ui {
class Button;
}
} // namespace eng
class SkeletonAnimationExtends;

namespace ns_klong {

class Klong_GameCallBack;
class Klong_TripeaksCallBack;

// Base of the solitaire windows: the dimming, the swallowing touch listener, the table as
// callback (Klondike or TriPeaks) and the click sound under the table's effect switch.
class Klong_WindowLayer : public TKGameLayer {
public:
    static constexpr int kDimOpacity = 150;

    void onExit() override;
    bool onTouchBegan(eng::Touch*, eng::Event*) override { return true; }
    Klong_GameCallBack* CallBack() const { return m_pCallBack; }
    Klong_TripeaksCallBack* TriCallBack() const { return m_pTriCallBack; }
    bool IsSwallowing() const;
    // A window leaving from inside its own button stays alive until the frame ends.
    static void RemoveWindow(eng::Node* window);
    // The picture of a music or sound switch.
    static void ShowSwitch(eng::ui::Button* button, bool on);
    static bool IsSwitchShownOn(const eng::ui::Button* button);

protected:
    void AddDimming();
    // The swallowing listener; a TriPeaks table is paused.
    void InstallSwallowingTouches();
    void StopSwallowing();
    void ClickSound() const;
    // A settings row: the plate at `at`, the caption 250 left, the switch 180 right (order 100).
    eng::ui::Button* AddSwitchRow(const eng::Vec2& at, const char* caption, const std::function<void()>& onClick);
    // The end windows' animation at `at`: `first` once, then `loop` after 1 s.
    SkeletonAnimationExtends* AddEndAnimation(eng::Node* parent, const eng::Vec2& at, int z, const char* first,
                                              const char* loop);
    // The win windows' head: the dimming, a holder at the middle (120 + offset up, scaled) with
    // the win animation (into anim), the panel 508 wide and `height` high on its slot at (0, -20)
    // and the two title pictures. The panel.
    eng::Node* AddWinPanel(float offset, float scale, float height, SkeletonAnimationExtends*& anim);
    // A number label in a bitmap font; Arial 28 when the font cannot be read.
    static eng::Label* NumberLabel(const char* font);
    // A picture on a slot of the animation; on the parent when the slot is missing.
    static void AttachToSlot(SkeletonAnimationExtends* anim, eng::Node* parent, const char* slot, eng::Node* node,
                             const eng::Vec2& at);
    // Landscape when the device's frame is wider than high.
    static bool LandscapeFrame();
    static eng::Vec2 Mid();

    Klong_GameCallBack* m_pCallBack = nullptr;
    Klong_TripeaksCallBack* m_pTriCallBack = nullptr;
};

} // namespace ns_klong
