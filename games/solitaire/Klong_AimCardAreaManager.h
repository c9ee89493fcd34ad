#pragma once

#include <array>

#include "framework/TKGameLayer.h"
#include "games/solitaire/Klong_PileTouch.h"

namespace ns_klong {

class Klong_AimCardArea;

// The four foundations: presses, drags and taps on their top cards, and the win check.
class Klong_AimCardAreaManager : public TKGameLayer, public Klong_PileTouch {
public:
    static constexpr int kAreas = 4;

    explicit Klong_AimCardAreaManager(Klong_MainGame* game);
    static Klong_AimCardAreaManager* create(Klong_MainGame* game);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event*) override { return Began(touch); }
    void onTouchMoved(eng::Touch* touch, eng::Event*) override { Moved(touch); }
    void onTouchEnded(eng::Touch* touch, eng::Event*) override { Ended(touch); }
    void onTouchCancelled(eng::Touch* touch, eng::Event*) override { Ended(touch); }

    Klong_AimCardArea* GetAimCardAreaByPos(const eng::Vec2& point) const;
    Klong_AimCardArea* Area(int i) const { return i >= 0 && i < kAreas ? m_pAreas[i] : nullptr; }
    bool GameWin() const;
    bool AllEmpty() const;
    void ChangeScreenRefresh_AimCard(bool portrait);
    // The foundation a value may go to (first non-empty fit, or first empty for an ace), or null.
    Klong_AimCardArea* FindTarget(int value) const;

protected:
    Klong_OneCard* PickCard(const eng::Vec2& point) override;
    void OnTap() override;
    void OnDrop() override;
    void BeforeRelease() override;

private:
    std::array<Klong_AimCardArea*, kAreas> m_pAreas{};
    Klong_AimCardArea* m_pPressArea = nullptr;
    bool m_bWinReported = false;
};

} // namespace ns_klong
